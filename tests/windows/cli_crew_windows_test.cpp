// velarik-cli.exe's crew commands in the Windows build, on a stand-in installation: the
// preparation through the Win32 file system, its .old copies and the pitcrew image kind.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/file_checksum.h"
#include "game_test_support.h"
#include "graphics/jam_names.h"
#include "platform/file_system.h"
#include "text/text_encoding.h"
#include "win_test_support.h"

namespace {

// Runs the command line as a separate program on a freshly made installation and judges it by exit
// code, printed text and the files it leaves behind. CliCrew returns the output even when the exit
// code differs, because EXPECT_EQ records a failure without ending the test. The order of the
// steps matters, as each crew command works on what the one before left on disk.
std::string CliCrew(const std::wstring& arguments, int expectedExit) {
  std::string output;
  EXPECT_EQ(RunBinProgram(L"velarik-cli.exe", arguments, &output), expectedExit) << output;
  return output;
}

}  // namespace

TEST(CliCrewWindows, PrepareRestoreAndThePitCrewKind) {
  const std::wstring folder = MakeTestFolderW() + L"\\Zarvora";
  const std::string game = Utf16ToCp1252(std::u16string(folder.begin(), folder.end()));
  WriteStandinW(folder);
  const std::string texture = JamPath(game, JAM_ID_GENERIC_CREW_FIRST + 4, VARIANT_SOFTWARE);
  std::vector<uint8_t> original, now;
  // Read before anything is prepared: the .old copy and the restored texture are both compared
  // with these bytes.
  ASSERT_TRUE(ReadWholeFile(texture, original));
  const std::string dry = CliCrew(L"crew prepare " + QuotedW(folder) + L" --dry-run", 0);
  EXPECT_NE(dry.find("104\tmain\\PC-JACK\tto prepare"), std::string::npos) << dry;
  CliCrew(L"crew prepare " + QuotedW(folder), 0);
  EXPECT_TRUE(VerifyFileChecksum(texture));
  EXPECT_TRUE(ReadWholeFile(texture + ".old", now) && now == original);
  // After the real run a dry run must list nothing more, so npos is the passing result here.
  EXPECT_EQ(CliCrew(L"crew prepare " + QuotedW(folder) + L" --dry-run", 0).find("to prepare"), std::string::npos);
  CliCrew(L"crew restore " + QuotedW(folder), 0);
  EXPECT_TRUE(ReadWholeFile(texture, now) && now == original);
  EXPECT_FALSE(FileExists(texture + ".old"));

  const std::string colours = CliCrew(L"crew colours " + QuotedW(folder) + L" 0", 0);
  // With position 0, rfind can match only at the very start, so the colours must open the output.
  EXPECT_EQ(colours.rfind("3 14 24 48 96 136 96 1 96 136 176 168 96 56 120 96", 0), 0u) << colours;
  const std::wstring bmp = QuotedW(folder + L"\\crew.bmp");
  // Picture 7 goes into slot 1 and comes out again; the two files must then match byte for byte.
  CliCrew(L"game get " + QuotedW(folder) + L" pitcrew 7 hardware " + bmp, 0);
  CliCrew(L"game put " + QuotedW(folder) + L" pitcrew 1 hardware " + bmp, 0);
  CliCrew(L"game get " + QuotedW(folder) + L" pitcrew 1 hardware " + QuotedW(folder + L"\\back.bmp"), 0);
  std::vector<uint8_t> a, b;
  ASSERT_TRUE(ReadWholeFile(game + "\\crew.bmp", a));
  ASSERT_TRUE(ReadWholeFile(game + "\\back.bmp", b));
  EXPECT_TRUE(a == b);
}
