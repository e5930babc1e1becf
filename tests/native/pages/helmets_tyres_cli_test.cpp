// velarik-cli's helmet and tyre kinds and `tyres names`, run as the built program on the stand-in
// game and on real car-set files: they give what the pages' operations give.
#include <gtest/gtest.h>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "helmets_tyres_fixture.h"
#include "livery/helmets.h"
#include "livery/tyres.h"

namespace {

struct HelmetsTyresCliTest : GameCarSetTest {
  int Cli(const std::string& arguments, std::string* output = nullptr) {
    std::string text;
    const int code = RunBuiltProgram("velarik-cli", arguments, &text);
    if (output) *output = text;
    return code;
  }
  std::string Q(const std::string& path) const { return ShellQuote(path); }
};

TEST_F(HelmetsTyresCliTest, GameHelmetsAndSheets) {
  // game get helmet 13: the first row of the game's HELMETSE, right column.
  ASSERT_EQ(Cli("game get " + Q(game) + " helmet 13 hardware " + Q(Path("h13.bmp"))), 0);
  Bytes helmet(HelmetImageSize(VARIANT_HARDWARE));
  // Helmets are 30 rows high and lie two to a row, so the 180-row HELMETSD holds 6 * 2 = 12 of
  // them, numbers 0 to 11. Helmet 13 is therefore the second one of HELMETSE.
  ASSERT_TRUE(LoadBitmapFile(Path("h13.bmp"), 128, 30, VARIANT_HARDWARE, helmet.data()));
  Bytes part(DibSize(256, 150, VARIANT_HARDWARE));
  ASSERT_TRUE(JamRead(game, JAM_ID_HELMETS_E, VARIANT_HARDWARE, 150, 10, part.data()));
  // A row of 128 pixels takes 128 * 3 = 384 bytes in the hardware form, so the right column runs
  // from byte 384 to the row's end at 768.
  for (int y = 0; y < 30; ++y) ASSERT_EQ(std::memcmp(PictureRow(helmet.data(), y), PictureRow(part.data(), y) + 384, 384), 0);
  // game put helmets with a 256 x 180 bitmap: HELMETSD rewritten, HELMETSE untouched.
  const Bytes top = TestImage(256, 180, VARIANT_SOFTWARE, 4);
  ASSERT_TRUE(SaveBitmapFile(Path("d.bmp"), top.data(), 256, 180));
  // Taken before the command runs, so that the comparison below covers the whole file and not just
  // its picture.
  const Bytes e = GameFile(JamPath(game, JAM_ID_HELMETS_E, VARIANT_SOFTWARE));
  ASSERT_EQ(Cli("game put " + Q(game) + " helmets software " + Q(Path("d.bmp"))), 0);
  EXPECT_EQ(GameFile(JamPath(game, JAM_ID_HELMETS_E, VARIANT_SOFTWARE)), e);
  Bytes d(DibSize(256, 180, VARIANT_SOFTWARE));
  ASSERT_TRUE(JamRead(game, JAM_ID_HELMETS_D, VARIANT_SOFTWARE, 180, 12, d.data()));
  EXPECT_EQ(PixelsOf(d), PixelsOf(top));
  // Usage errors and failures.
  EXPECT_EQ(Cli("game get " + Q(game) + " helmet 22 hardware " + Q(Path("x.bmp"))), 2);
  EXPECT_EQ(Cli("game get " + Q(game) + " rain 0 software " + Q(Path("x.bmp"))), 2);
  std::string output;
  const Bytes odd = TestImage(100, 10, VARIANT_SOFTWARE, 1);
  ASSERT_TRUE(SaveBitmapFile(Path("odd.bmp"), odd.data(), 100, 10));
  // The command line is well formed but the picture is not 256 pixels wide, so this is a failure
  // (1) with a message, not a usage error (2).
  EXPECT_EQ(Cli("game put " + Q(game) + " helmets software " + Q(Path("odd.bmp")), &output), 1);
  EXPECT_NE(output.find("Echech lors de l'ouverture du bitmap!"), std::string::npos) << output;
}

TEST_F(HelmetsTyresCliTest, CarSetTyresRainAndNames) {
  // Tyre sets count from 0 here and in the put and get commands, while the plain list of names
  // counts from 1: set 1 prints as "2 Pluie forte".
  ASSERT_TRUE(SetTyreSetName(app, 1, "Pluie forte"));
  ASSERT_EQ(SaveCarSet(app, Path("in.zrv")), CARSET_SAVED);
  const Bytes rain = TestImage(256, 400, VARIANT_HARDWARE, 6);
  ASSERT_TRUE(SaveBitmapFile(Path("rain.bmp"), rain.data(), 256, 400));
  ASSERT_EQ(Cli("carset put " + Q(Path("in.zrv")) + " rain 1 hardware " + Q(Path("rain.bmp")) + " -o " + Q(Path("out.zrv"))), 0);
  ASSERT_EQ(Cli("carset get " + Q(Path("out.zrv")) + " rain 1 hardware " + Q(Path("back.bmp"))), 0);
  Bytes back(TyreGraphicSize(TYRE_RAIN_TEXTURE));
  ASSERT_TRUE(LoadBitmapFile(Path("back.bmp"), 256, 400, VARIANT_HARDWARE, back.data()));
  EXPECT_EQ(back, rain);
  // The Software texture of the game into the car set, then the helmet sheet converted.
  ASSERT_EQ(Cli("game get " + Q(game) + " tyre 0 software " + Q(Path("t0.bmp"))), 0);
  // The input is the previous output, so out2.zrv must carry the rain graphic of set 1 as well as
  // the new texture of set 0. Both are checked after loading.
  ASSERT_EQ(Cli("carset put " + Q(Path("out.zrv")) + " tyre 0 software " + Q(Path("t0.bmp")) + " -o " + Q(Path("out2.zrv"))), 0);
  ASSERT_TRUE(LoadCarSet(app, Path("out2.zrv")));
  EXPECT_EQ(app.tyres[0].textureState[0], SLOT_CARSET);
  EXPECT_EQ(app.tyres[1].rainState, SLOT_CARSET);
  // An empty slot has nothing to give.
  EXPECT_EQ(Cli("carset get " + Q(Path("out2.zrv")) + " rain 0 hardware " + Q(Path("none.bmp"))), 1);
  // A failed get must not leave a bitmap behind that could pass for a result.
  EXPECT_FALSE(FileExists(Path("none.bmp")));
  std::string output;
  ASSERT_EQ(Cli("tyres names " + Q(Path("out2.zrv")) + " --json", &output), 0);
  EXPECT_EQ(output, "{\"names\":[\"Pneu 1\",\"Pluie forte\"]}\n");
  ASSERT_EQ(Cli("tyres names " + Q(Path("out2.zrv")), &output), 0);
  EXPECT_EQ(output, "1 Pneu 1\n2 Pluie forte\n");
  EXPECT_EQ(Cli("tyres list " + Q(Path("out2.zrv"))), 2);
}

TEST_F(HelmetsTyresCliTest, CarSetHelmetSheetConvertKeepsTheTransparentColour) {
  Bytes sheet(HelmetSheetSize(VARIANT_HARDWARE));
  MakeEmptyHelmetSheet(sheet.data(), VARIANT_HARDWARE);
  // 300 bytes of 0xFF make 100 white pixels at 3 bytes each, so column 50 of row 100 is painted
  // and row 101 stays empty.
  std::memset(PictureRow(sheet.data(), 100), 0xFF, 300);
  ASSERT_TRUE(SaveBitmapFile(Path("sheet.bmp"), sheet.data(), 256, 330));
  // The car set is saved without the new sheet; it enters through the put command alone, and the
  // software sheet read at the end comes from the convert command.
  ASSERT_EQ(SaveCarSet(app, Path("in.zrv")), CARSET_SAVED);
  ASSERT_EQ(Cli("carset put " + Q(Path("in.zrv")) + " helmets hardware " + Q(Path("sheet.bmp")) + " -o " + Q(Path("a.zrv"))), 0);
  ASSERT_EQ(Cli("carset convert " + Q(Path("a.zrv")) + " helmets --to software -o " + Q(Path("b.zrv"))), 0);
  ASSERT_TRUE(LoadCarSet(app, Path("b.zrv")));
  ASSERT_EQ(app.helmetsPresent[0], 1u);
  const uint8_t* software = HelmetSheet(app, VARIANT_SOFTWARE);
  EXPECT_EQ(PictureRow(software, 0)[0], 0);
  // Painted and empty pixels must stay apart after the conversion: 39 in the white row, 0 in the
  // row below it.
  EXPECT_EQ(PictureRow(software, 100)[50], 39);
  EXPECT_EQ(PictureRow(software, 101)[50], 0);
}

}  // namespace
