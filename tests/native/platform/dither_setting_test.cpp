// The "Tramage" choice in the settings file: off unless it reads exactly 1, written as 1 or 0.
#include <gtest/gtest.h>

#include <string>

#include "platform/program_settings.h"
#include "test_support.h"

TEST(DitherSetting, ReadAsWrittenAndOffUnlessOne) {
  const std::string dir = MakeTestFolder();
  const std::string ini = dir + "/V.INI";
  EXPECT_EQ(ReadProgramSettings(ini).ditherConversions, 0) << "no file: plain nearest colours";
  // The file does not exist yet, so this write also has to create it.
  ASSERT_TRUE(WriteDitherSetting(ini, true));
  EXPECT_EQ(ReadProgramSettings(ini).ditherConversions, 1);
  ASSERT_TRUE(WriteDitherSetting(ini, false));
  EXPECT_EQ(ReadProgramSettings(ini).ditherConversions, 0);
  // 2 and -1 would count as on for a reader that took nonzero as true; oui holds no number, and
  // the last case leaves nothing after the equals sign.
  for (const char* value : {"2", "-1", "oui", ""}) {
    WriteWholeFile(ini, std::string("[Configuration]\r\nTramage=") + value + "\r\n");
    EXPECT_EQ(ReadProgramSettings(ini).ditherConversions, 0) << value;
  }
}
