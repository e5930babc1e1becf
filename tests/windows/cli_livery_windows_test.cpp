// velarik-cli.exe's image family with the livery kinds, and its pitorder and numbers commands, in
// the Windows build against a stand-in installation made by velarik-standin.exe.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_test_support.h"
#include "graphics/bitmap_file.h"
#include "graphics/jam_file.h"
#include "graphics/packed_dib.h"
#include "text/text_encoding.h"
#include "win_test_support.h"

namespace {

std::string CliLivery(const std::wstring& arguments, int expectedExit) {
  std::string output;
  EXPECT_EQ(RunBinProgram(L"velarik-cli.exe", arguments, &output), expectedExit) << output;
  return output;
}

std::vector<uint8_t> PixelsOf(const std::vector<uint8_t>& dib) {
  DibShape shape;
  EXPECT_TRUE(ReadDibShape(dib.data(), shape));
  return std::vector<uint8_t>(DibPixels(dib.data()),
                              DibPixels(dib.data()) + DibStride(shape.width, shape.bitCount) * shape.height);
}

}  // namespace

TEST(CliLiveryWindows, GameAndCarSetImagesPitOrderAndNumbers) {
  const std::wstring folder = MakeTestFolderW() + L"\\Zarvora";
  const std::string game = Utf16ToCp1252(std::u16string(folder.begin(), folder.end()));
  WriteStandinW(folder);
  const std::wstring g = QuotedW(folder);

  // game get: what the cars page's "Importer" reads.
  const std::wstring car = folder + L"\\car.bmp";
  CliLivery(L"game get " + g + L" car 2 hardware " + QuotedW(car), 0);
  std::vector<uint8_t> fromCli(DibSize(256, 384, VARIANT_HARDWARE)), direct(fromCli.size());
  ASSERT_TRUE(LoadBitmapFile(game + "\\car.bmp", 256, 384, VARIANT_HARDWARE, fromCli.data()));
  ASSERT_TRUE(JamRead(game, 2, VARIANT_HARDWARE, 384, 3, direct.data()));
  EXPECT_EQ(PixelsOf(fromCli), PixelsOf(direct));

  // game put into team 6, then read back.
  CliLivery(L"game put " + g + L" car 6 hardware " + QuotedW(car), 0);
  std::vector<uint8_t> team6(direct.size());
  ASSERT_TRUE(JamRead(game, 6, VARIANT_HARDWARE, 384, 3, team6.data()));
  EXPECT_EQ(PixelsOf(team6), PixelsOf(direct));

  // A car set: the cockpit put, converted to Software and read back, without index 0.
  const std::wstring empty = folder + L"\\empty.zrv", set = folder + L"\\set.zrv", conv = folder + L"\\conv.zrv";
  const std::wstring cockpit = folder + L"\\cockpit.bmp", back = folder + L"\\back.bmp";
  CliLivery(L"game get " + g + L" cockpit 1 hardware " + QuotedW(cockpit), 0);
  CliLivery(L"carset new " + QuotedW(empty), 0);
  CliLivery(L"carset put " + QuotedW(empty) + L" cockpit 1 hardware " + QuotedW(cockpit) + L" -o " + QuotedW(set), 0);
  CliLivery(L"carset convert " + QuotedW(set) + L" cockpit 1 --to software -o " + QuotedW(conv) + L" --game " + g, 0);
  CliLivery(L"carset get " + QuotedW(conv) + L" cockpit 1 software " + QuotedW(back) + L" --game " + g, 0);
  std::vector<uint8_t> strip(DibSize(256, 64, VARIANT_SOFTWARE));
  ASSERT_TRUE(LoadBitmapFile(game + "\\back.bmp", 256, 64, VARIANT_SOFTWARE, strip.data()));
  for (uint8_t v : PixelsOf(strip)) ASSERT_NE(v, 0);
  // The wrong size: the program's message, exit 1.
  EXPECT_NE(CliLivery(L"game put " + g + L" car 3 software " + QuotedW(back), 1).find("Echech"), std::string::npos);

  // The pit-lane order and the number placement in ZRV.EXE.
  EXPECT_EQ(CliLivery(L"pitorder get " + g, 0), "1 0 3 2 4 5 7 6 8 10 9\r\n");
  CliLivery(L"pitorder set " + g + L" 0 1 2 3 4 5 6 7 8 9 10", 0);
  EXPECT_EQ(CliLivery(L"pitorder get " + g, 0), "0 1 2 3 4 5 6 7 8 9 10\r\n");
  CliLivery(L"pitorder set " + g + L" 0 1 2 3 4 5 6 7 8 9 9", 1);
  EXPECT_NE(CliLivery(L"numbers get " + g + L" 0 --json", 0).find("{\"team\":0,\"destinations\":[{\"x\":165,\"y\":108}"),
            std::string::npos);
}
