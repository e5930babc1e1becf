// The undo history's memory in the settings file: "Configuration" / "AnnulationMo", in megabytes.
#include <gtest/gtest.h>

#include <string>

#include "platform/program_settings.h"
#include "test_support.h"

namespace {

TEST(UndoBudgetSetting, MegabytesFromOneTo4095ElseTheDefault64) {
  const std::string ini = MakeTestFolder() + "/P.INI";
  struct Case {
    const char* stored;
    int read;
  };
  // Values outside 1 to 4095 are not pulled to the nearest bound: 4096 reads as 64, not 4095. A
  // word and an empty value take the same path.
  for (const Case c : {Case{"1", 1}, Case{"16", 16}, Case{"4095", 4095}, Case{"0", 64}, Case{"-5", 64},
                       Case{"4096", 64}, Case{"beaucoup", 64}, Case{"", 64}}) {
    SCOPED_TRACE(c.stored);
    WriteWholeFile(ini, std::string("[Configuration]\r\nAnnulationMo=") + c.stored + "\r\n");
    EXPECT_EQ(ReadProgramSettings(ini).undoBudgetMegabytes, c.read);
  }
  WriteWholeFile(ini, std::string("[Configuration]\r\nDisclaimer=113\r\n"));
  EXPECT_EQ(ReadProgramSettings(ini).undoBudgetMegabytes, 64);
  // The second MakeTestFolder call in one test empties and returns the same folder, so P.INI is
  // gone here as well.
  EXPECT_EQ(ReadProgramSettings(MakeTestFolder() + "/absent.ini").undoBudgetMegabytes, 64);
}

}  // namespace
