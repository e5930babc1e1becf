// velarik-cli.exe's helmet, tyre and rain kinds and `tyres names` in the Windows build, against a
// stand-in installation: the same files, read and written through the Win32 file system.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "carset_file/carset_save.h"
#include "document/app_state_lifetime.h"
#include "document/new_car_set.h"
#include "game_test_support.h"
#include "graphics/bitmap_file.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "livery/tyres.h"
#include "text/text_encoding.h"
#include "win_test_support.h"

namespace {

std::string Cli(const std::wstring& arguments, int expectedExit) {
  std::string output;
  EXPECT_EQ(RunBinProgram(L"velarik-cli.exe", arguments, &output), expectedExit) << output;
  return output;
}

std::string Ansi(const std::wstring& text) { return Utf16ToCp1252(std::u16string(text.begin(), text.end())); }

}  // namespace

TEST(HelmetsTyresCliWindows, HelmetRainAndNames) {
  const std::wstring folder = MakeTestFolderW() + L"\\Zarvora";
  WriteStandinW(folder);
  const std::string game = Ansi(folder);
  // A helmet of the game, as the helmets page's "Importer" then "Enregistrer sous..." give it.
  const std::wstring helmet = folder + L"\\h13.bmp";
  Cli(L"game get " + QuotedW(folder) + L" helmet 13 software " + QuotedW(helmet), 0);
  std::vector<uint8_t> image(DibSize(128, 30, VARIANT_SOFTWARE)), part(DibSize(256, 150, VARIANT_SOFTWARE));
  ASSERT_TRUE(LoadBitmapFile(Ansi(helmet), 128, 30, VARIANT_SOFTWARE, image.data()));
  ASSERT_TRUE(JamRead(game, JAM_ID_HELMETS_E, VARIANT_SOFTWARE, 150, 10, part.data()));
  for (int y = 0; y < 30; ++y)  // helmet 13: HELMETSE's first row, right column
    ASSERT_EQ(std::memcmp(DibPixels(image.data()) + 128 * y, DibPixels(part.data()) + 256 * (120 + y) + 128, 128), 0) << y;

  // The rain texture of set 1 through a bitmap and back into the game, tread files and all.
  const std::wstring rain = folder + L"\\rain.bmp";
  Cli(L"game get " + QuotedW(folder) + L" rain 1 hardware " + QuotedW(rain), 0);
  std::vector<uint8_t> before;
  ASSERT_TRUE(ReadWholeFile(TreadFilePath(game, 1, 2, 3), before));
  Cli(L"game put " + QuotedW(folder) + L" rain 1 hardware " + QuotedW(rain), 0);
  std::vector<uint8_t> after;
  ASSERT_TRUE(ReadWholeFile(TreadFilePath(game, 1, 2, 3), after));
  EXPECT_EQ(after.size(), 12800u);
  Cli(L"game get " + QuotedW(folder) + L" rain 1 software " + QuotedW(rain), 2);

  // The names of a car set's tyre sets.
  AppState app{};
  ASSERT_TRUE(AllocateAppState(app, "C:\\Velarik\\Velarik.exe", TimeOfDay{1, 2, 3, 4}));
  NewCarSet(app);
  const std::wstring carSet = folder + L"\\season.zrv";
  ASSERT_EQ(SaveCarSet(app, Ansi(carSet)), CARSET_SAVED);
  FreeAppState(app);
  EXPECT_EQ(Cli(L"tyres names " + QuotedW(carSet) + L" --json", 0), "{\"names\":[\"Pneu 1\",\"Pneu 2\"]}\r\n");  // text-mode standard output
}
