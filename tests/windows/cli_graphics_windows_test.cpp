// velarik-cli.exe's jam and bmp commands in the Windows build, against a stand-in installation made
// by velarik-standin.exe: the same files, read and written by the Win32 file system.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_test_support.h"
#include "graphics/bitmap_file.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "text/text_encoding.h"
#include "win_test_support.h"

namespace {

std::string CliGraphics(const std::wstring& arguments, int expectedExit) {
  std::string output;
  EXPECT_EQ(RunBinProgram(L"velarik-cli.exe", arguments, &output), expectedExit) << output;
  return output;
}

}  // namespace

TEST(CliGraphicsWindows, InfoToBmpPutAndConvert) {
  const std::wstring folder = MakeTestFolderW() + L"\\Zarvora";
  const std::string game = Utf16ToCp1252(std::u16string(folder.begin(), folder.end()));
  WriteStandinW(folder);
  const std::wstring livery = QuotedW(folder + L"\\ZRVJAMS\\liveries\\willia98.jam");  // any letter case
  const std::string info = CliGraphics(L"jam info " + livery + L" --json", 0);
  EXPECT_EQ(info.rfind("{\"variant\":\"software\",\"images\":3,\"rows\":384,", 0), 0u) << info;
  const std::wstring hardware = QuotedW(folder + L"\\ZRVJAMSH\\Liveries\\WILLIA98.JAM");
  EXPECT_NE(CliGraphics(L"jam info " + hardware, 0).find("variant: hardware"), std::string::npos);

  const std::wstring bmp = folder + L"\\livery.bmp";
  CliGraphics(L"jam to-bmp " + hardware + L" " + QuotedW(bmp) + L" --rows 384", 0);
  std::vector<uint8_t> fromCli(DibSize(256, 384, VARIANT_HARDWARE)), direct(fromCli.size());
  ASSERT_TRUE(LoadBitmapFile(game + "\\livery.bmp", 256, 384, VARIANT_HARDWARE, fromCli.data()));
  ASSERT_TRUE(JamRead(game, 0, VARIANT_HARDWARE, 384, 3, direct.data()));
  EXPECT_EQ(fromCli, direct);

  // Put the Hardware livery of team 0 into team 1's file, then read it back.
  CliGraphics(L"jam put " + QuotedW(folder) + L" 1 hardware " + QuotedW(bmp), 0);
  std::vector<uint8_t> team1(direct.size());
  ASSERT_TRUE(JamRead(game, 1, VARIANT_HARDWARE, 384, 3, team1.data()));
  EXPECT_EQ(team1, direct);
  CliGraphics(L"jam put " + QuotedW(folder) + L" 35 hardware " + QuotedW(bmp), 1);  // a cockpit has 256 rows

  const std::wstring software = folder + L"\\livery8.bmp";
  CliGraphics(L"bmp convert " + QuotedW(bmp) + L" " + QuotedW(software) + L" --to software", 0);
  BitmapFileInfo converted;
  ASSERT_TRUE(ProbeBitmapFile(game + "\\livery8.bmp", converted));
  EXPECT_EQ(converted.bitCount, 8);
  EXPECT_EQ(converted.width, 256);
  EXPECT_EQ(converted.height, 384);
  CliGraphics(L"bmp convert " + QuotedW(bmp), 2);
}
