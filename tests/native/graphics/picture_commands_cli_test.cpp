// Every command that reads a picture file takes a PNG as it takes the BMP of the same pixels, and
// every command that writes one writes a PNG under a ".png" name, for every kind of picture of the
// stand-in game. ImageMagick makes the files a modder's editor would, and reads ours back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "imagemagick.h"
#include "test_support.h"

namespace {

std::string Quote(const std::string& text) { return "'" + text + "'"; }

int Cli(const std::string& arguments, std::string* output = nullptr) {
  return RunBuiltProgram("velarik-cli", arguments, output);
}

// The pixels of a picture file as ImageMagick reads them, red-green-blue bytes.
std::vector<uint8_t> PixelsOf(const std::string& folder, const std::string& path) {
  const std::string raw = folder + "/pixels.rgb";
  EXPECT_TRUE(Convert(Quote(path) + " -alpha off rgb:" + Quote(raw))) << path;
  return ReadWholeFile(raw);
}

// The PNG colour type (3 palette, 2 red-green-blue) of a PNG file, -1 when it is none.
int PngColourType(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (bytes.size() < 26 || !std::equal(signature, signature + 8, bytes.begin())) return -1;
  return bytes[25];
}

struct PictureKind {
  const char* slot;     // KIND [N] of the commands
  const char* variant;  // software or hardware
};

const PictureKind KINDS[] = {
    {"car 3", "software"},     {"car 3", "hardware"},     {"cockpit 2", "software"}, {"cockpit 2", "hardware"},
    {"helmet 4", "software"},  {"helmet 4", "hardware"},  {"helmets", "software"},   {"helmets", "hardware"},
    {"tyre 0", "software"},    {"tyre 1", "hardware"},    {"rain 1", "hardware"},    {"pitcrew 2", "software"},
    {"pitcrew 2", "hardware"}, {"pitstands", "software"}, {"pitstand 5", "hardware"}, {"menu 3", "hardware"},
};

// The files an editor would save of one picture: 24-bit, 32-bit opaque, 16 bits a channel and
// interlaced, grey made colour by the reader (ImageMagick keeps colour pictures in colour).
const char* const PNG_FORMS[] = {"PNG24:", "-alpha opaque PNG32:", "-depth 16 -interlace PNG PNG48:"};

class PictureCommandsCli : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = MakeTestFolder();
    game = folder + "/game";
    std::string output;
    ASSERT_EQ(RunBuiltProgram("velarik-standin", Quote(game), &output), 0) << output;
  }
  std::string Get(const PictureKind& kind, const std::string& out) {
    std::string output;
    EXPECT_EQ(Cli("game get " + Quote(game) + " " + kind.slot + " " + kind.variant + " " + Quote(out), &output), 0)
        << kind.slot << " " << kind.variant << "\n" << output;
    return out;
  }
  std::string folder, game;
};

}  // namespace

TEST_F(PictureCommandsCli, EveryWriterWritesAPngUnderAPngName) {
  REQUIRE_IMAGEMAGICK();
  for (const PictureKind& kind : KINDS) {
    const std::string what = std::string(kind.slot) + " " + kind.variant;
    const std::string png = Get(kind, folder + "/out.png"), bmp = Get(kind, folder + "/out.bmp");
    EXPECT_EQ(PngColourType(png), kind.variant[0] == 's' ? 3 : 2) << what;
    EXPECT_EQ(PngColourType(bmp), -1) << what << ": any other name is a BMP file";
    EXPECT_EQ(PixelsOf(folder, png), PixelsOf(folder, bmp)) << what;
  }
  // The car set's pictures and a JAM file's, the same way.
  const std::string carset = folder + "/set.zrv";
  ASSERT_EQ(Cli("import " + Quote(game) + " -o " + Quote(carset) + " --only car:3,cockpit:2"), 0);
  for (const PictureKind& kind : {KINDS[0], KINDS[3]}) {
    const std::string get = "carset get " + Quote(carset) + " " + kind.slot + " " + kind.variant + " ";
    ASSERT_EQ(Cli(get + Quote(folder + "/set.png")), 0) << kind.slot;
    ASSERT_EQ(Cli(get + Quote(folder + "/set.bmp")), 0) << kind.slot;
    EXPECT_EQ(PngColourType(folder + "/set.png"), kind.variant[0] == 's' ? 3 : 2) << kind.slot;
    EXPECT_EQ(PixelsOf(folder, folder + "/set.png"), PixelsOf(folder, folder + "/set.bmp")) << kind.slot;
  }
  const std::string jam = Quote(game + "/ZRVJAMS/Liveries/FERRAR98.JAM");
  ASSERT_EQ(Cli("jam to-bmp " + jam + " " + Quote(folder + "/jam.png") + " --rows 384"), 0);
  ASSERT_EQ(Cli("jam to-bmp " + jam + " " + Quote(folder + "/jam.bmp") + " --rows 384"), 0);
  EXPECT_EQ(PngColourType(folder + "/jam.png"), 3);
  EXPECT_EQ(PixelsOf(folder, folder + "/jam.png"), PixelsOf(folder, folder + "/jam.bmp"));
}

TEST_F(PictureCommandsCli, EveryReaderTakesAPngAsTheBmpOfTheSamePixels) {
  REQUIRE_IMAGEMAGICK();
  for (const PictureKind& kind : KINDS) {
    const std::string what = std::string(kind.slot) + " " + kind.variant;
    const std::string put = "game put " + Quote(game) + " " + kind.slot + " " + kind.variant + " ";
    // The game's own picture mirrored, as an editor saves it: so that the put changes the game.
    const std::string source = Get(kind, folder + "/source.bmp");
    ASSERT_TRUE(Convert(Quote(source) + " -flop -type TrueColor BMP3:" + Quote(folder + "/in.bmp"))) << what;
    ASSERT_EQ(Cli(put + Quote(folder + "/in.bmp")), 0) << what;
    const std::vector<uint8_t> expected = ReadWholeFile(Get(kind, folder + "/expected.bmp"));
    for (const char* form : PNG_FORMS) {
      ASSERT_EQ(Cli(put + Quote(source)), 0) << what << ": the game as it was";
      ASSERT_TRUE(Convert(Quote(source) + " -flop " + form + Quote(folder + "/in.png"))) << what << " " << form;
      std::string said;
      ASSERT_EQ(Cli(put + Quote(folder + "/in.png"), &said), 0) << what << " " << form << "\n" << said;
      EXPECT_EQ(ReadWholeFile(Get(kind, folder + "/got.bmp")), expected) << what << " " << form;
    }
  }
}

TEST_F(PictureCommandsCli, TheOtherReadersTakeAPngToo) {
  REQUIRE_IMAGEMAGICK();
  const PictureKind car = KINDS[0], crew = KINDS[11];
  const std::string source = Get(car, folder + "/car.bmp");
  ASSERT_TRUE(Convert(Quote(source) + " -flop -type TrueColor BMP3:" + Quote(folder + "/in.bmp")));
  ASSERT_TRUE(Convert(Quote(source) + " -flop PNG24:" + Quote(folder + "/in.png")));
  struct Reader {
    const char* name;
    std::string command;  // "IN" is the picture file
    std::string after;    // a command that reads back what it made, or empty
    std::string result;   // the file it makes
  };
  const std::string carset = folder + "/set.zrv";
  ASSERT_EQ(Cli("carset new " + Quote(carset)), 0);
  const Reader readers[] = {
      {"bmp convert", "bmp convert IN " + Quote(folder + "/converted.bmp") + " --to software --dither",
       "", folder + "/converted.bmp"},
      {"carset put", "carset put " + Quote(carset) + " car 3 software IN -o " + Quote(folder + "/put.zrv"),
       "", folder + "/put.zrv"},
      {"jam put", "jam put " + Quote(game) + " 3 software IN",
       "game get " + Quote(game) + " car 3 software " + Quote(folder + "/jam.bmp"), folder + "/jam.bmp"},
  };
  for (const Reader& reader : readers) {
    std::vector<uint8_t> results[2];
    for (int png = 0; png < 2; ++png) {
      std::string command = reader.command;
      command.replace(command.find("IN"), 2, Quote(folder + (png ? "/in.png" : "/in.bmp")));
      std::string said;
      ASSERT_EQ(Cli(command, &said), 0) << reader.name << "\n" << said;
      if (!reader.after.empty()) ASSERT_EQ(Cli(reader.after), 0) << reader.name;
      results[png] = ReadWholeFile(reader.result);
    }
    EXPECT_FALSE(results[0].empty()) << reader.name;
    EXPECT_EQ(results[1], results[0]) << reader.name;
  }
  // The crew recolouring takes an 8-bit picture in the game palette, kept by index in either file.
  const std::string starts = " 16 32 48 64 80 96 112 128 144 160 176 192 208 224 176 192";
  Get(crew, folder + "/crew.bmp");
  Get(crew, folder + "/crew.png");
  ASSERT_EQ(Cli("crew recolour " + Quote(folder + "/crew.bmp") + " " + Quote(folder + "/r1.bmp") + starts), 0);
  ASSERT_EQ(Cli("crew recolour " + Quote(folder + "/crew.png") + " " + Quote(folder + "/r2.bmp") + starts), 0);
  EXPECT_EQ(ReadWholeFile(folder + "/r2.bmp"), ReadWholeFile(folder + "/r1.bmp"));
}

TEST_F(PictureCommandsCli, HalvesAndPartsOfAPictureTakeAPngToo) {
  REQUIRE_IMAGEMAGICK();
  struct Part {
    PictureKind kind;
    const char* size;  // the part's own size, which the put recognises
  };
  const Part parts[] = {
      {{"tyre 1", "hardware"}, "640x480"},   // a texture half
      {{"rain 0", "hardware"}, "320x200"},   // a tread half
      {{"helmets", "software"}, "256x180"},  // the first helmet file's part of the sheet
      {{"helmets", "hardware"}, "256x150"},  // the second's
  };
  for (const Part& part : parts) {
    const std::string what = std::string(part.kind.slot) + " " + part.kind.variant + " " + part.size;
    const std::string put = "game put " + Quote(game) + " " + part.kind.slot + " " + part.kind.variant + " ";
    const std::string source = std::string("-size ") + part.size + " gradient:#f0a000-#2020c0 ";
    ASSERT_TRUE(Convert(source + "-type TrueColor BMP3:" + Quote(folder + "/part.bmp"))) << what;
    ASSERT_TRUE(Convert(Quote(folder + "/part.bmp") + " PNG24:" + Quote(folder + "/part.png"))) << what;
    const std::vector<uint8_t> original = ReadWholeFile(Get(part.kind, folder + "/original.bmp"));
    ASSERT_EQ(Cli(put + Quote(folder + "/part.bmp")), 0) << what;
    const std::vector<uint8_t> fromBmp = ReadWholeFile(Get(part.kind, folder + "/from-bmp.bmp"));
    EXPECT_NE(fromBmp, original) << what << ": the put changed the game";
    ASSERT_EQ(Cli(put + Quote(folder + "/original.bmp")), 0) << what << ": the game as it was";
    std::string said;
    ASSERT_EQ(Cli(put + Quote(folder + "/part.png"), &said), 0) << what << "\n" << said;
    EXPECT_EQ(ReadWholeFile(Get(part.kind, folder + "/from-png.bmp")), fromBmp) << what;
  }
}
