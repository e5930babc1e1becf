// Dithering into the game palette: a gradient gets nearer its source on average than the plain
// nearest-colour conversion, and the transparent-index rules hold exactly as without it.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/conversion.h"
#include "graphics/game_palette.h"
#include "graphics/packed_dib.h"
#include "graphics/picture_error.h"

namespace {

constexpr int W = 64, H = 48;

// A smooth gradient with a 3F6767 (transparent colour) frame two pixels wide.
std::vector<uint8_t> FramedGradient() {
  std::vector<uint8_t> image(DibSize(W, H, VARIANT_HARDWARE));
  WriteDibHeader(image.data(), W, H, VARIANT_HARDWARE);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      uint8_t* p = DibPixels(image.data()) + DibStride(W, 24) * y + 3 * x;
      const bool frame = x < 2 || y < 2 || x >= W - 2 || y >= H - 2;
      p[0] = frame ? 0x67 : static_cast<uint8_t>(40 + 3 * y);
      p[1] = frame ? 0x67 : static_cast<uint8_t>(60 + 2 * x);
      p[2] = frame ? 0x3F : static_cast<uint8_t>(200 - x - y);
    }
  return image;
}

uint8_t IndexAt(const std::vector<uint8_t>& sw, int x, int y) { return DibPixels(sw.data())[DibStride(W, 8) * y + x]; }

}  // namespace

TEST(Dithering, BringsBlocksNearerTheirSourceThanNearestColours) {
  const std::vector<uint8_t> hw = FramedGradient();
  std::vector<uint8_t> plain(DibSize(W, H, VARIANT_SOFTWARE)), dithered(plain.size());
  ASSERT_TRUE(HardwareToSoftware(hw.data(), W, H, plain.data(), false, CONVERSION_NEAREST));
  ASSERT_TRUE(HardwareToSoftware(hw.data(), W, H, dithered.data(), false, CONVERSION_DITHER));
  EXPECT_NE(plain, dithered);
  EXPECT_LT(MeanBlockError(hw.data(), dithered.data(), W, H, 8), MeanBlockError(hw.data(), plain.data(), W, H, 8));
  EXPECT_TRUE(std::equal(plain.begin(), plain.begin() + 1064, dithered.begin())) << "the same header and palette";
}

TEST(Dithering, KeepsTheTransparentIndexRules) {
  const std::vector<uint8_t> hw = FramedGradient();
  for (bool keepZero : {false, true}) {
    std::vector<uint8_t> sw(DibSize(W, H, VARIANT_SOFTWARE), 0xCC);
    ASSERT_TRUE(HardwareToSoftware(hw.data(), W, H, sw.data(), keepZero, CONVERSION_DITHER));
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        const bool frame = x < 2 || y < 2 || x >= W - 2 || y >= H - 2;
        const uint8_t i = IndexAt(sw, x, y);
        EXPECT_NE(i, 255) << "255 is never written";
        if (keepZero && frame) EXPECT_EQ(i, 0) << "a transparent background stays transparent";
        else if (keepZero) EXPECT_NE(i, 0) << "no picture pixel becomes transparent: " << x << "," << y;
        else if (frame) EXPECT_EQ(i, PALETTE_GREY) << "without keep-zero the transparent colour is grey";
        else EXPECT_NE(i, 0) << x << "," << y;
      }
    }
  }
}

TEST(Dithering, AColourOfThePaletteStaysExactlyItself) {
  // No error to spread: a picture of palette colours gives the same indexes either way.
  std::vector<uint8_t> hw(DibSize(W, H, VARIANT_HARDWARE));
  WriteDibHeader(hw.data(), W, H, VARIANT_HARDWARE);
  // The palette colours that the colour cube gives back as themselves (a few lie too near another).
  std::vector<int> exact;
  for (int i = 1; i < 255; ++i) {
    const uint8_t bgr[3] = {PaletteBlue(i), PaletteGreen(i), PaletteRed(i)};
    uint8_t back = 0;
    ConvertPixelsToSoftware(bgr, 1, &back, false);
    if (back == i) exact.push_back(i);
  }
  ASSERT_GT(exact.size(), 200u);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int i = exact[(x + y * W) % exact.size()];
      uint8_t* p = DibPixels(hw.data()) + DibStride(W, 24) * y + 3 * x;
      p[0] = PaletteBlue(i), p[1] = PaletteGreen(i), p[2] = PaletteRed(i);
    }
  std::vector<uint8_t> plain(DibSize(W, H, VARIANT_SOFTWARE)), dithered(plain.size());
  ASSERT_TRUE(HardwareToSoftware(hw.data(), W, H, plain.data(), false, CONVERSION_NEAREST));
  ASSERT_TRUE(HardwareToSoftware(hw.data(), W, H, dithered.data(), false, CONVERSION_DITHER));
  EXPECT_EQ(plain, dithered);
}
