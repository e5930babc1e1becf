// The command line takes and writes PNG files where it takes BMP files, and dithers on request,
// against the stand-in game.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "graphics/bitmap_file.h"
#include "graphics/conversion.h"
#include "graphics/packed_dib.h"
#include "graphics/png_file.h"
#include "graphics/rle16.h"
#include "test_support.h"

namespace {

std::string Quote(const std::string& text) { return "'" + text + "'"; }

// A wrong exit code is reported with EXPECT, since googletest's ASSERT macros need a function
// returning void; the test goes on and still gets the output.
std::string Cli(const std::string& arguments, int expectedExit) {
  std::string output;
  EXPECT_EQ(RunBuiltProgram("velarik-cli", arguments, &output), expectedExit) << arguments << "\n" << output;
  return output;
}

constexpr int CAR_W = 256, CAR_H = 384;

// A smooth picture: what bands without dithering.
std::vector<uint8_t> Gradient(int w, int h) {
  // w and h must be at least 2, because the ramps below divide by w - 1 and h - 1.
  std::vector<uint8_t> image(DibSize(w, h, VARIANT_HARDWARE));
  WriteDibHeader(image.data(), w, h, VARIANT_HARDWARE);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = DibPixels(image.data()) + DibStride(w, 24) * y + 3 * x;
      p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
      p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
      // At 256x384 this runs from 33 (x 0, y 383: 128 - 95) to 191 (x 255, y 0: 128 + 63), so it
      // fits a byte; x - y reaching 512 would wrap.
      p[2] = static_cast<uint8_t>(128 + (x - y) / 4);
    }
  return image;
}

// The game's Hardware files and the car set keep 5-6-5 pixels: what a 24-bit picture is after them.
std::vector<uint8_t> Reduced565(std::vector<uint8_t> image, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = DibPixels(image.data()) + DibStride(w, 24) * y + 3 * x;
      // PackPixel565 has read the pixel before UnpackPixel565 overwrites it, so it can be changed
      // in place; image is a copy, and the caller's picture stays as it was.
      UnpackPixel565(PackPixel565(p), p);
    }
  return image;
}

std::vector<uint8_t> Load(const std::string& path, int w, int h, GraphicsVariant v) {
  std::vector<uint8_t> image(DibSize(w, h, v));
  EXPECT_TRUE(LoadBitmapFile(path, w, h, v, image.data())) << path;
  return image;
}

PngFileInfo PngInfoOf(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  PngFileInfo info;
  EXPECT_TRUE(CheckPngFile(bytes.data(), bytes.size(), info)) << path;
  return info;
}

class PictureCli : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = MakeTestFolder();
    game = folder + "/game";
    std::string output;
    // A fatal failure in SetUp makes googletest skip the test body, so no command runs against a
    // game that was not made.
    ASSERT_EQ(RunBuiltProgram("velarik-standin", Quote(game), &output), 0) << output;
    const std::vector<uint8_t> picture = Gradient(CAR_W, CAR_H);
    ASSERT_TRUE(SaveBitmapFile(folder + "/car.bmp", picture.data(), CAR_W, CAR_H));
    ASSERT_TRUE(SaveBitmapFile(folder + "/car.png", picture.data(), CAR_W, CAR_H));
  }
  std::string folder, game;
};

}  // namespace

TEST_F(PictureCli, BmpConvertReadsAndWritesPngAsItDoesBmp) {
  for (const char* dither : {"", " --dither"}) {
    Cli("bmp convert " + Quote(folder + "/car.png") + " " + Quote(folder + "/sw.png") + " --to software" + dither, 0);
    Cli("bmp convert " + Quote(folder + "/car.bmp") + " " + Quote(folder + "/sw.bmp") + " --to software" + dither, 0);
    EXPECT_EQ(PngInfoOf(folder + "/sw.png").colourType, 3) << "a Software picture is a palette file";
    EXPECT_TRUE(PngInfoOf(folder + "/sw.png").gamePalette);
    EXPECT_EQ(Load(folder + "/sw.png", CAR_W, CAR_H, VARIANT_SOFTWARE), Load(folder + "/sw.bmp", CAR_W, CAR_H, VARIANT_SOFTWARE))
        << dither;
    Cli("bmp convert " + Quote(folder + "/sw.png") + " " + Quote(folder + "/hw.png") + " --to hardware", 0);
    EXPECT_EQ(PngInfoOf(folder + "/hw.png").colourType, 2) << "a Hardware picture is a red-green-blue file";
  }
  // The loop compares PNG with BMP and would pass even if --dither did nothing in both; these two
  // files show that it changes the picture.
  Cli("bmp convert " + Quote(folder + "/car.png") + " " + Quote(folder + "/plain.bmp") + " --to software", 0);
  Cli("bmp convert " + Quote(folder + "/car.png") + " " + Quote(folder + "/dithered.bmp") + " --to software --dither", 0);
  const std::vector<uint8_t> plain = Load(folder + "/plain.bmp", CAR_W, CAR_H, VARIANT_SOFTWARE);
  const std::vector<uint8_t> dithered = Load(folder + "/dithered.bmp", CAR_W, CAR_H, VARIANT_SOFTWARE);
  EXPECT_NE(plain, dithered);
  // 1064 is the 40-byte header plus 256 palette entries of 4 bytes. At a width of 256 the 8-bit
  // rows have no padding, so a zero found here is a real pixel of index 0.
  for (size_t i = 1064; i < dithered.size(); ++i) ASSERT_NE(dithered[i], 0) << "no pixel of a car becomes index 0";
  // A damaged PNG is refused with the bitmap message and writes nothing.
  std::vector<uint8_t> damaged = ReadWholeFile(folder + "/car.png");
  // One flipped bit is enough: a PNG chunk carries a CRC-32 over its type and data, which catches
  // a single-bit change.
  damaged[damaged.size() / 2] ^= 0x40;
  WriteWholeFile(folder + "/damaged.png", damaged);
  const std::string said = Cli("bmp convert " + Quote(folder + "/damaged.png") + " " + Quote(folder + "/no.bmp") + " --to software", 1);
  EXPECT_NE(said.find("Echech lors de l'ouverture du bitmap!"), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists(folder + "/no.bmp"));
}

TEST_F(PictureCli, GamePutTakesAPngAndGameGetWritesOne) {
  // The game keeps what the PNG gives exactly as it keeps what the BMP of the same pixels gives.
  for (const char* variant : {"software", "hardware"})
    for (const char* dither : {"", " --dither"}) {
      // With the option this is "software --dither", so the file names below hold a space and need
      // Quote; the check after the loops reads two of these files by name.
      const std::string what = std::string(variant) + dither;
      Cli("game put " + Quote(game) + " car 3 " + variant + " " + Quote(folder + "/car.bmp") + dither, 0);
      Cli("game get " + Quote(game) + " car 3 " + variant + " " + Quote(folder + "/" + what + "-bmp.bmp"), 0);
      // This put replaces the same slot, so the BMP's result has to be fetched before it.
      Cli("game put " + Quote(game) + " car 3 " + variant + " " + Quote(folder + "/car.png") + dither, 0);
      Cli("game get " + Quote(game) + " car 3 " + variant + " " + Quote(folder + "/" + what + "-png.png"), 0);
      const GraphicsVariant v = variant[0] == 's' ? VARIANT_SOFTWARE : VARIANT_HARDWARE;
      EXPECT_EQ(PngInfoOf(folder + "/" + what + "-png.png").colourType, v == VARIANT_SOFTWARE ? 3 : 2) << what;
      EXPECT_EQ(Load(folder + "/" + what + "-png.png", CAR_W, CAR_H, v), Load(folder + "/" + what + "-bmp.bmp", CAR_W, CAR_H, v))
          << what;
    }
  EXPECT_NE(Load(folder + "/software-png.png", CAR_W, CAR_H, VARIANT_SOFTWARE),
            Load(folder + "/software --dither-png.png", CAR_W, CAR_H, VARIANT_SOFTWARE))
      << "--dither reaches the game";
}

TEST_F(PictureCli, CarSetPutConvertAndExtractWithPng) {
  const std::string carset = folder + "/set.zrv";
  Cli("carset new " + Quote(carset), 0);
  Cli("carset put " + Quote(carset) + " car 0 hardware " + Quote(folder + "/car.png") + " -o " + Quote(carset), 0);
  Cli("carset convert " + Quote(carset) + " car 0 --to software -o " + Quote(folder + "/plain.zrv"), 0);
  Cli("carset convert " + Quote(carset) + " car 0 --to software -o " + Quote(folder + "/dithered.zrv") + " --dither", 0);
  // The car set keeps the Hardware picture; its Software conversion is made when it is fetched.
  Cli("carset get " + Quote(folder + "/plain.zrv") + " car 0 software " + Quote(folder + "/plain.png"), 0);
  // --dither is given again because the conversion happens in this fetch, not in the convert
  // command above.
  Cli("carset get " + Quote(folder + "/dithered.zrv") + " car 0 software " + Quote(folder + "/dithered.png") + " --dither", 0);
  // The expected pictures must start from the 5-6-5 pixels the car set holds; converting the full
  // 24-bit colours could pick other palette entries.
  const std::vector<uint8_t> hardware = Reduced565(Load(folder + "/car.png", CAR_W, CAR_H, VARIANT_HARDWARE), CAR_W, CAR_H);
  std::vector<uint8_t> plain(DibSize(CAR_W, CAR_H, VARIANT_SOFTWARE)), dithered(plain.size());
  ASSERT_TRUE(HardwareToSoftware(hardware.data(), CAR_W, CAR_H, plain.data(), false, CONVERSION_NEAREST));
  ASSERT_TRUE(HardwareToSoftware(hardware.data(), CAR_W, CAR_H, dithered.data(), false, CONVERSION_DITHER));
  EXPECT_EQ(Load(folder + "/plain.png", CAR_W, CAR_H, VARIANT_SOFTWARE), plain);
  EXPECT_EQ(Load(folder + "/dithered.png", CAR_W, CAR_H, VARIANT_SOFTWARE), dithered);
  const std::string listed = Cli("carset extract " + Quote(folder + "/dithered.zrv") + " " + Quote(folder + "/out") + " --png", 0);
  EXPECT_NE(listed.find(".png"), std::string::npos) << listed;
  EXPECT_EQ(listed.find(".bmp"), std::string::npos) << listed;
}
