// velarik-cli.exe's archive commands and its `menu N` kind in the Windows build, against a stand-in
// installation made by velarik-standin.exe.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_test_support.h"
#include "platform/file_system.h"
#include "text/text_encoding.h"
#include "win_test_support.h"

namespace {

std::string Cli(const std::wstring& arguments, int expectedExit) {
  std::string output;
  EXPECT_EQ(RunBinProgram(L"velarik-cli.exe", arguments, &output), expectedExit) << output;
  return output;
}

}  // namespace

TEST(CliMenuWindows, ArchiveExpandAndMenuSheets) {
  const std::wstring folder = MakeTestFolderW() + L"\\Zarvora";
  const std::string game = Utf16ToCp1252(std::u16string(folder.begin(), folder.end()));
  WriteStandinW(folder, L"--jams none");
  const std::wstring quoted = QuotedW(folder);
  EXPECT_NE(Cli(L"archive info " + quoted + L" --json", 0).find("\"teamPacked\":495"), std::string::npos);
  // The count that was 495 before must drop to 0, and the rebuild must be reported.
  EXPECT_NE(Cli(L"archive expand " + quoted + L" --json", 0).find("\"teamPacked\":0,\"rebuilt\":true"),
            std::string::npos);
  EXPECT_TRUE(FileExists(game + "\\BITMAPS\\ZRVART5.BIN.old"));
  // Expanding twice is allowed: the second run still exits with 0 and only says so.
  EXPECT_NE(Cli(L"archive expand " + quoted, 0).find("already expanded"), std::string::npos);

  const std::wstring sheet = folder + L"\\menu2.bmp", again = folder + L"\\menu7.bmp";
  Cli(L"game get " + quoted + L" menu 2 hardware " + QuotedW(sheet), 0);
  Cli(L"game put " + quoted + L" menu 7 hardware " + QuotedW(sheet), 0);
  Cli(L"game get " + quoted + L" menu 7 hardware " + QuotedW(again), 0);
  std::vector<uint8_t> a, b;
  ASSERT_TRUE(ReadWholeFile(game + "\\menu2.bmp", a));
  ASSERT_TRUE(ReadWholeFile(game + "\\menu7.bmp", b));
  // The fixed size keeps two equal but empty or truncated files from passing the comparison below.
  EXPECT_EQ(a.size(), 1996854u);
  EXPECT_TRUE(a == b);
  // Menu 11 is refused with exit code 2, not the 1 used for failures.
  Cli(L"game get " + quoted + L" menu 11 hardware " + QuotedW(again), 2);
}
