// Conversions between the Software and Hardware variants.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/conversion.h"
#include "graphics/game_palette.h"
#include "graphics/packed_dib.h"

namespace {

// Colours are 0xRRGGBB in memory order, so the first w of them fill the bottom row of the picture.
// rgb must hold at least w * h values.
std::vector<uint8_t> HardwareImage(int w, int h, const std::vector<uint32_t>& rgb) {
  std::vector<uint8_t> image(DibSize(w, h, VARIANT_HARDWARE));
  WriteDibHeader(image.data(), w, h, VARIANT_HARDWARE);
  const size_t stride = DibStride(w, 24);
  for (int i = 0; i < w * h; ++i) {
    // Skips the 40-byte header, then whole padded rows. At width 5 the stride is 16, so i = 7 is
    // row 1, column 2: 40 + 16 + 6 = 62.
    uint8_t* at = image.data() + 40 + (i / w) * stride + 3 * (i % w);
    // Pixels are stored blue, green, red; the narrowing cast drops the higher channels.
    at[0] = static_cast<uint8_t>(rgb[i]);
    at[1] = static_cast<uint8_t>(rgb[i] >> 8);
    at[2] = static_cast<uint8_t>(rgb[i] >> 16);
  }
  return image;
}

uint8_t SoftwarePixel(const std::vector<uint8_t>& image, int w, int i) {
  // The pixels start at 1064, after the 40-byte header and a table of 256 four-byte colours. At
  // width 5, i = 7 is at 1064 + 8 + 2.
  return image[1064 + (i / w) * DibStride(w, 8) + i % w];
}

}  // namespace

TEST(HardwareToSoftware, TheReplacementRules) {
  struct Case { uint32_t rgb; bool keepZero; uint8_t index; };
  // 3F6767 is the colour of entry 0, which survives only with keepZero and otherwise becomes
  // PALETTE_GREY. 406868 gives 16 here although its plain cube entry is 0. White gives 39 either
  // way.
  const Case cases[] = {
      {0x3F6767, false, PALETTE_GREY}, {0x3F6767, true, 0},   {0x406868, false, 16},
      {0xFFFFFF, false, 39},           {0xFFFFFF, true, 39},   {0x000000, false, 1},
      {0x090D48, false, 96},           {0xFC3B00, false, 242}, {0x07D000, true, 252},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> source = HardwareImage(1, 1, {c.rgb});
    std::vector<uint8_t> out(DibSize(1, 1, VARIANT_SOFTWARE));
    ASSERT_TRUE(HardwareToSoftware(source.data(), 1, 1, out.data(), c.keepZero));
    EXPECT_EQ(SoftwarePixel(out, 1, 0), c.index) << std::hex << c.rgb << " keepZero " << c.keepZero;
    EXPECT_TRUE(DibMatches(out.data(), 1, 1, VARIANT_SOFTWARE));
    EXPECT_EQ(out[40], 0x67) << "the result carries the game palette";
  }
}

TEST(HardwareToSoftware, PaddedRowsOfAnOddWidth) {
  // 5 x 2: Hardware rows of 15 bytes padded to 16, Software rows of 5 padded to 8.
  std::vector<uint32_t> colours = {0x000000, 0x101010, 0x181818, 0x202020, 0x282828,
                                   0xFFFFFF, 0xFC3B00, 0xB00000, 0xFCCF00, 0xD8610A};
  std::vector<uint8_t> source = HardwareImage(5, 2, colours);
  // The 0xCC fill makes the padding checks below mean something: those bytes are zero only if the
  // conversion writes them.
  std::vector<uint8_t> out(DibSize(5, 2, VARIANT_SOFTWARE), 0xCC);
  ASSERT_TRUE(HardwareToSoftware(source.data(), 5, 2, out.data(), false));
  const uint8_t expected[] = {1, 2, 3, 4, 5, 39, 242, 243, 244, 245};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(SoftwarePixel(out, 5, i), expected[i]) << i;
  // The first padding byte of row 0, then the last one of row 1, which is also the final byte of
  // the image.
  EXPECT_EQ(out[1064 + 5], 0);
  EXPECT_EQ(out[1064 + 8 + 7], 0);
}

TEST(HardwareToSoftware, RefusesAnotherShapeAndLeavesTheDestination) {
  std::vector<uint8_t> source = HardwareImage(4, 4, std::vector<uint32_t>(16, 0x123456));
  std::vector<uint8_t> out(DibSize(4, 4, VARIANT_SOFTWARE), 0xCC);
  EXPECT_FALSE(HardwareToSoftware(source.data(), 4, 5, out.data(), false));
  // At 24 bits a row of 3 pixels pads to 12 bytes, the same as a row of 4, so the image size
  // cannot give this mismatch away; the width in the header has to.
  EXPECT_FALSE(HardwareToSoftware(source.data(), 3, 4, out.data(), false));
  std::vector<uint8_t> eight(DibSize(4, 4, VARIANT_SOFTWARE));
  WriteDibHeader(eight.data(), 4, 4, VARIANT_SOFTWARE);
  // The dimensions match here, but the source is an 8-bit image, so the variant alone must cause
  // the refusal.
  EXPECT_FALSE(HardwareToSoftware(eight.data(), 4, 4, out.data(), false));
  for (uint8_t b : out) ASSERT_EQ(b, 0xCC);
}

TEST(SoftwareToHardware, TakesTheColoursOfTheSourcesOwnTable) {
  std::vector<uint8_t> source(DibSize(3, 2, VARIANT_SOFTWARE));
  WriteDibHeader(source.data(), 3, 2, VARIANT_SOFTWARE);
  const uint8_t pixels[2][3] = {{0, 16, 255}, {39, 96, 0}};
  // Rows are written and read in memory order on both sides, so the conversion must not flip them.
  // Strides at width 3 are 4 bytes for Software and 12 for Hardware.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) source[1064 + 4 * y + x] = pixels[y][x];
  std::vector<uint8_t> out(DibSize(3, 2, VARIANT_HARDWARE), 0xCC);
  ASSERT_TRUE(SoftwareToHardware(source.data(), 3, 2, out.data()));
  EXPECT_TRUE(DibMatches(out.data(), 3, 2, VARIANT_HARDWARE));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      const uint8_t* at = out.data() + 40 + 12 * y + 3 * x;
      const uint32_t rgb = GAME_PALETTE[pixels[y][x]];
      EXPECT_EQ(at[0], rgb & 0xFF);
      EXPECT_EQ(at[1], (rgb >> 8) & 0xFF);
      EXPECT_EQ(at[2], rgb >> 16);
    }
    for (int pad = 9; pad < 12; ++pad) EXPECT_EQ(out[40 + 12 * y + pad], 0);
  }
  // The crew pictures change entry 0 of the table before converting: the result follows it.
  source[40] = 0xF8; source[41] = 0xFC; source[42] = 0x00;
  ASSERT_TRUE(SoftwareToHardware(source.data(), 3, 2, out.data()));
  // Pixel 0 uses index 0, so it must show the bytes just put into table entry 0. Table entries and
  // pixels both start blue, green, red.
  EXPECT_EQ(out[40 + 0], 0xF8);
  EXPECT_EQ(out[40 + 1], 0xFC);
  EXPECT_EQ(out[40 + 2], 0x00);
}

TEST(SoftwareToHardware, AndBackKeepsEveryPaletteIndexButTheReplacedOnes) {
  std::vector<uint8_t> source(DibSize(16, 16, VARIANT_SOFTWARE));
  WriteDibHeader(source.data(), 16, 16, VARIANT_SOFTWARE);
  // A width of 16 needs no padding, so pixel i sits at 1064 + i and holds index i.
  for (int i = 0; i < 256; ++i) source[1064 + i] = static_cast<uint8_t>(i);
  std::vector<uint8_t> hw(DibSize(16, 16, VARIANT_HARDWARE));
  std::vector<uint8_t> back(DibSize(16, 16, VARIANT_SOFTWARE));
  ASSERT_TRUE(SoftwareToHardware(source.data(), 16, 16, hw.data()));
  // keepZero is set so that index 0 can come back as itself instead of grey.
  ASSERT_TRUE(HardwareToSoftware(hw.data(), 16, 16, back.data(), true));
  int kept = 0;
  for (int i = 0; i < 256; ++i) kept += back[1064 + i] == i;
  EXPECT_EQ(back[1064 + 255], 39);
  EXPECT_EQ(back[1064 + 0], 0) << "keep-zero";
  // At most 15 of the 256 indexes may change on the way there and back.
  EXPECT_GT(kept, 240) << "palette colours convert back to themselves unless a lower index ties";
}
