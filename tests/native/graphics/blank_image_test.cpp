// A blank image is one colour (or palette index) over every pixel, with zero row padding and the
// block's own header, whatever its width: the rows are filled by copying, so each padding width
// and a single row are checked.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/packed_dib.h"

namespace {

TEST(MakeBlankImage, EveryPixelAndPaddingForEachWidth) {
  const ColourRef colour = MakeColourRef(0x11, 0x22, 0x33);
  for (GraphicsVariant variant : {VARIANT_SOFTWARE, VARIANT_HARDWARE}) {
    const int bytesPerPixel = variant == VARIANT_SOFTWARE ? 1 : 3;
    for (int width = 1; width <= 9; ++width) {
      for (int height : {1, 2, 7}) {
        std::vector<uint8_t> image(DibSize(width, height, variant), 0xEE);  // stale bytes to cover
        ASSERT_TRUE(MakeBlankImage(image.data(), width, height, colour, 201, variant));
        std::vector<uint8_t> header(DibPixelOffset(VariantBitCount(variant)));
        WriteDibHeader(header.data(), width, height, variant);
        EXPECT_TRUE(std::equal(header.begin(), header.end(), image.begin())) << width << "x" << height;
        const size_t stride = DibStride(width, VariantBitCount(variant));
        const uint8_t* pixels = DibPixels(image.data());
        const std::vector<uint8_t> pixel =
            variant == VARIANT_SOFTWARE ? std::vector<uint8_t>{201} : std::vector<uint8_t>{0x33, 0x22, 0x11};
        for (int y = 0; y < height; ++y) {
          const uint8_t* row = pixels + stride * static_cast<size_t>(y);
          for (int x = 0; x < width; ++x)
            for (int c = 0; c < bytesPerPixel; ++c)
              ASSERT_EQ(row[x * bytesPerPixel + c], pixel[c]) << variant << " " << width << "x" << height << " at " << x << "," << y;
          for (size_t p = static_cast<size_t>(width * bytesPerPixel); p < stride; ++p)
            ASSERT_EQ(row[p], 0) << "padding of " << width << "x" << height << " row " << y;
        }
      }
    }
  }
}

TEST(MakeBlankImage, RefusesSidesOutOfRange) {
  std::vector<uint8_t> image(DibSize(4, 4, VARIANT_HARDWARE));
  EXPECT_FALSE(MakeBlankImage(image.data(), 0, 4, 0, 0, VARIANT_HARDWARE));
  EXPECT_FALSE(MakeBlankImage(image.data(), 4, -1, 0, 0, VARIANT_SOFTWARE));
  EXPECT_FALSE(MakeBlankImage(nullptr, 4, 4, 0, 0, VARIANT_SOFTWARE));
}

}  // namespace
