// A modder's round trip through the command line: pictures saved by an image editor as PNG files
// of every sort (red-green-blue, 8-bit in a palette of its own, 16-bit grey, with see-through
// pixels), put on slots of different kinds with and without dithering into a car set imported
// from the game, the car set saved and reopened by each command, then exported: the game holds
// exactly the chosen pictures, and every other picture of it is as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/bitmap_file.h"
#include "graphics/imagemagick.h"
#include "graphics/packed_dib.h"
#include "transfer_fixture.h"

namespace {

std::string Cli(const std::string& arguments, int expectedExit = 0) {
  std::string output;
  EXPECT_EQ(RunBuiltProgram("velarik-cli", arguments, &output), expectedExit) << arguments << "\n" << output;
  return output;
}

struct Choice {
  const char* slot;     // KIND [N]
  const char* variant;  // software or hardware
  const char* editor;   // ImageMagick's making of the modder's picture (the file name follows)
  const char* dither;   // "" or " --dither"
  int width, height;
};

// What each slot's picture is, as an editor would save it.
const Choice CHOICES[] = {
    {"car 3", "software", "-size 256x384 gradient:#20c0ff-#ff60a0 PNG24:", " --dither", 256, 384},
    {"car 5", "software", "-size 256x384 gradient:#ffffff-#20c0ff PNG24:", "", 256, 384},
    {"cockpit 2", "hardware", "-size 256x256 gradient:#ffff00-#0040ff -colors 12 PNG8:", "", 256, 256},
    {"tyre 1", "hardware", "-size 512x960 gradient:black-white -colorspace Gray -depth 16 -define png:color-type=0 PNG:",
     "", 512, 960},
    {"helmet 4", "software", "-size 128x30 xc:none -fill '#e02020' -draw \"circle 64,15 64,3\" PNG32:", " --dither",
     128, 30},
    {"pitcrew 2", "software", "-size 172x508 xc:none -fill '#30a0ff' -draw \"rectangle 40,20 130,480\" PNG32:", "",
     172, 508},
};

// Every picture of the game that the round trip must leave alone, and the chosen ones.
const char* const GAME_PICTURES[][2] = {
    {"car 0", "software"},   {"car 3", "hardware"},     {"car 5", "hardware"},    {"car 7", "software"},
    {"cockpit 2", "software"}, {"cockpit 4", "hardware"}, {"helmet 5", "software"}, {"helmet 4", "hardware"},
    {"tyre 0", "hardware"},  {"tyre 1", "software"},    {"rain 1", "hardware"},   {"pitcrew 6", "software"},
    {"pitstands", "hardware"}, {"menu 3", "hardware"},
};

// "car 3" -> "car-3": the files kept of a choice.
std::string Base(const Choice& choice) {
  std::string name = choice.slot;
  std::replace(name.begin(), name.end(), ' ', '-');
  return name;
}

struct ModderRoundTripCliTest : TransferTest {
  std::vector<uint8_t> GameGet(const char* slot, const char* variant, const std::string& out) {
    Cli("game get " + Quoted(game) + " " + slot + " " + variant + " " + Quoted(out));
    return ReadWholeFile(out);
  }
  std::string GameGetPath(const char* slot, const char* variant) {
    GameGet(slot, variant, Path("game.bmp"));
    return Path("game.bmp");
  }
  // The 8-bit pixels of a Software picture file (rows from the bottom, as in memory).
  std::vector<uint8_t> Indexes(const std::string& path, int w, int h) {
    std::vector<uint8_t> image(DibSize(w, h, VARIANT_SOFTWARE));
    EXPECT_TRUE(LoadBitmapFile(path, w, h, VARIANT_SOFTWARE, image.data())) << path;
    return std::vector<uint8_t>(DibPixels(image.data()), DibPixels(image.data()) + DibStride(w, 8) * h);
  }
  // ImageMagick's red-green-blue(-alpha) bytes of a picture file.
  std::vector<uint8_t> Pixels(const std::string& path, const char* form) {
    const std::string raw = Path("pixels.raw");
    EXPECT_TRUE(Convert(Quoted(path) + " -depth 8 " + form + ":" + Quoted(raw))) << path;
    return ReadWholeFile(raw);
  }
};

}  // namespace

TEST_F(ModderRoundTripCliTest, ThePngsChosenAreExactlyWhatTheGameHoldsAfterTheExportAndNothingElseChanged) {
  REQUIRE_IMAGEMAGICK();
  UseStandin();
  const std::string carset = Path("mod.zrv");
  Cli("import " + Quoted(game) + " -o " + Quoted(carset));
  std::vector<std::vector<uint8_t>> untouched;
  for (const auto& picture : GAME_PICTURES) untouched.push_back(GameGet(picture[0], picture[1], Path("before.bmp")));

  for (const Choice& choice : CHOICES) {
    const std::string png = Path("chosen.png");
    ASSERT_TRUE(Convert(std::string(choice.editor) + Quoted(png))) << choice.slot;
    Cli("carset put " + Quoted(carset) + " " + choice.slot + " " + choice.variant + " " + Quoted(png) + " -o " +
        Quoted(carset) + choice.dither);
    // What the modder sees of it, kept beside for after the export.
    const std::string kept = Path(Base(choice) + ".png");
    std::rename(png.c_str(), kept.c_str());
    GameGet(choice.slot, choice.variant, Path(Base(choice) + "-before.bmp"));
  }
  const auto before = SnapshotFolder(game);
  // Every picture of the car set offered to the export (not the tables: their own rules may
  // change a value on the way, such as a crew colour read as a special value).
  Cli("export " + Quoted(carset) + " " + Quoted(game) + " --only car,cockpit,crew,menu,helmets,tyre,rain,stand");

  for (const Choice& choice : CHOICES) {
    const std::string what = std::string(choice.slot) + " " + choice.variant;
    const std::string kept = Path(Base(choice) + ".png");
    Cli("carset get " + Quoted(carset) + " " + choice.slot + " " + choice.variant + " " + Quoted(Path("held.bmp")));
    GameGet(choice.slot, choice.variant, Path("game.bmp"));
    if (std::string(choice.variant) == "hardware") {
      EXPECT_EQ(ReadWholeFile(Path("game.bmp")), ReadWholeFile(Path("held.bmp")))
          << what << ": the game holds what the reopened car set holds";
      // A Hardware picture keeps its colours but the low bits the game's 5-6-5 drops.
      const std::vector<uint8_t> chosen = Pixels(kept, "rgb"), got = Pixels(Path("game.bmp"), "rgb");
      ASSERT_EQ(chosen.size(), got.size()) << what;
      int worst = 0;
      for (size_t i = 0; i < chosen.size(); ++i) worst = std::max(worst, std::abs(chosen[i] - got[i]));
      EXPECT_LE(worst, 7) << what;
      continue;
    }
    // A Software picture: the car set's indexes wherever the game's file has room for a pixel (a
    // car's JAM file has none beside its narrower front view: index 0 there, before and after);
    // no car pixel at index 0, a helmet's or a mechanic's see-through background exactly index 0.
    const bool car = std::string(choice.slot).rfind("car", 0) == 0;
    const int w = choice.width, h = choice.height;
    const std::vector<uint8_t> inGame = Indexes(Path("game.bmp"), w, h), held = Indexes(Path("held.bmp"), w, h),
                               before = Indexes(Path(Base(choice) + "-before.bmp"), w, h);
    const std::vector<uint8_t> alpha = Pixels(kept, "rgba");
    int outside = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t at = DibStride(w, 8) * (h - 1 - y) + x;
        if (car && before[at] == 0) {
          ++outside;
          ASSERT_EQ(inGame[at], 0) << what << " at " << x << "," << y;
          continue;
        }
        ASSERT_EQ(inGame[at], held[at]) << what << " at " << x << "," << y;
        const bool seeThrough = !car && alpha[4 * (static_cast<size_t>(y) * w + x) + 3] < 128;
        ASSERT_EQ(held[at] == 0, seeThrough) << what << " at " << x << "," << y;
      }
    EXPECT_LT(outside, w * h / 16) << what;
  }

  // The rest of the game is as it was: every other picture, and no file beside the pictures'.
  for (size_t i = 0; i < untouched.size(); ++i)
    EXPECT_EQ(GameGet(GAME_PICTURES[i][0], GAME_PICTURES[i][1], Path("after.bmp")), untouched[i])
        << GAME_PICTURES[i][0] << " " << GAME_PICTURES[i][1];
  // The files written are the chosen pictures' (the helmet sheet as its two files, a Hardware tyre texture as its two halves).
  std::vector<std::string> changed;
  for (const std::string& name : SnapshotDifferences(before, SnapshotFolder(game)))
    if (name.find("ournal") == std::string::npos && name.find("OURNAL") == std::string::npos) changed.push_back(name);
  std::sort(changed.begin(), changed.end());
  const std::vector<std::string> chosenFiles = {
      "ZRVJAMS/Liveries/HELMETSD.JAM", "ZRVJAMS/Liveries/HELMETSE.JAM", "ZRVJAMS/Liveries/MCLARE98.JAM",
      "ZRVJAMS/Liveries/PROST98.JAM",  "ZRVJAMS/main/JM-BENE1.JAM",     "ZRVJAMS/main/JM-BENET.JAM",
      "ZRVJAMSH/Liveries/Pa_benet.JAM", "ZRVJAMSH/TechJam/Whbridg0.bmp", "ZRVJAMSH/TechJam/Whbridg1.bmp"};
  EXPECT_EQ(changed, chosenFiles);
}

TEST_F(ModderRoundTripCliTest, ASoftwarePictureConvertedWithDitheringIsExportedDithered) {
  REQUIRE_IMAGEMAGICK();
  UseStandin();
  const std::string carset = Path("mod.zrv"), png = Path("car.png");
  ASSERT_TRUE(Convert("-size 256x384 gradient:#20c0ff-#ff60a0 PNG24:" + Quoted(png)));
  Cli("carset new " + Quoted(carset));
  Cli("carset put " + Quoted(carset) + " car 3 hardware " + Quoted(png) + " -o " + Quoted(carset));
  Cli("carset convert " + Quoted(carset) + " car 3 --to software -o " + Quoted(carset) + " --dither");
  for (const char* dither : {"", " --dither"}) {
    Cli("carset get " + Quoted(carset) + " car 3 software " + Quoted(Path("held.bmp")) + dither);
    Cli("export " + Quoted(carset) + " " + Quoted(game) + " --only car:3:software" + dither);
    const std::vector<uint8_t> held = Indexes(Path("held.bmp"), 256, 384);
    const std::vector<uint8_t> inGame = Indexes(GameGetPath("car 3", "software"), 256, 384);
    int differing = 0;
    for (size_t i = 0; i < held.size(); ++i) differing += held[i] != inGame[i] && inGame[i] != 0;
    EXPECT_EQ(differing, 0) << "export" << dither << ": the game holds the conversion made the same way";
  }
}
