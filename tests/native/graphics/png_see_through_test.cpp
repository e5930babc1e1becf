// A see-through PNG pixel read as Software for a kind whose index 0 is see-through (helmets, pit
// crew) is index 0, with or without dithering; for every other kind it stays the grey that stands
// for the transparent colour, and no other pixel becomes index 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/bitmap_file.h"
#include "graphics/packed_dib.h"
#include "imagemagick.h"
#include "test_support.h"

TEST(PngSeeThrough, SeeThroughPixelsAreIndexZeroOnlyWhereTheKindSeesThroughIndexZero) {
  REQUIRE_IMAGEMAGICK();
  constexpr int W = 64, H = 20;
  const std::string folder = MakeTestFolder(), png = folder + "/helmet.png";
  // A red-to-blue disc on a see-through ground, its edge half transparent as editors smooth it.
  ASSERT_TRUE(Convert("-size 64x20 xc:none -fill '#e03020' -draw \"circle 32,10 32,2\" -fill '#2040e0' "
                      "-draw \"rectangle 40,0 63,19\" PNG32:" + png));
  const std::string alphaFile = folder + "/alpha.gray";
  ASSERT_TRUE(Convert(png + " -alpha extract -depth 8 gray:" + alphaFile));
  const std::vector<uint8_t> alpha = ReadWholeFile(alphaFile);
  ASSERT_EQ(alpha.size(), static_cast<size_t>(W * H));
  for (bool seeThrough : {false, true})
    for (SoftwareConversion conversion : {CONVERSION_NEAREST, CONVERSION_DITHER}) {
      PictureReadOptions options;
      options.conversion = conversion;
      options.seeThroughIsIndexZero = seeThrough;
      std::vector<uint8_t> image(DibSize(W, H, VARIANT_SOFTWARE));
      ASSERT_TRUE(LoadBitmapFile(png, W, H, VARIANT_SOFTWARE, image.data(), options));
      int ground = 0;
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          const uint8_t index = DibPixels(image.data())[DibStride(W, 8) * (H - 1 - y) + x];
          const bool clear = alpha[y * W + x] < 128;
          ground += clear;
          ASSERT_EQ(index == 0, seeThrough && clear) << x << "," << y << " dither " << conversion;
          if (clear && !seeThrough) ASSERT_EQ(index, 16) << "the grey of the transparent colour";
        }
      EXPECT_GT(ground, W * H / 4);
    }
}
