// The tyre pages' half bitmaps as PNG files: written and read back as the BMP of the same
// half is, for the Hardware texture and the rain tyre.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/bitmap_file.h"
#include "graphics/packed_dib.h"
#include "graphics/png_file.h"
#include "livery/tyres.h"
#include "test_support.h"

// Fills one image per graphic with a byte pattern, writes each half through the same function
// under a .bmp and a .png name, and reads both files into equal empty images. The two results must
// match completely.
TEST(TyrePng, HalfBitmapsWriteAndReadAsPngLikeTheirBmp) {
  const std::string folder = MakeTestFolder();
  for (TyreGraphic graphic : {TYRE_HARDWARE_TEXTURE, TYRE_RAIN_TEXTURE}) {
    const int w = TyreGraphicWidth(graphic), h = TyreGraphicHeight(graphic);
    std::vector<uint8_t> image(TyreGraphicSize(graphic));
    WriteDibHeader(image.data(), w, h, VARIANT_HARDWARE);
    // The pattern starts after the 40-byte header and wraps at 256, so neighbouring bytes and rows
    // differ and a shifted row would show.
    for (size_t i = 40; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7 / 5);
    for (int half : {TYRE_HALF_TOP, TYRE_HALF_BOTTOM}) {
      const std::string name = folder + "/half" + std::to_string(graphic) + "_" + std::to_string(half);
      ASSERT_TRUE(WriteTyreHalfBitmap(name + ".bmp", graphic, 1, half, image.data()));
      ASSERT_TRUE(WriteTyreHalfBitmap(name + ".png", graphic, 1, half, image.data()));
      const std::vector<uint8_t> png = ReadWholeFile(name + ".png");
      ASSERT_TRUE(IsPngData(png.data(), png.size())) << "a PNG file under a .png name";
      // Both images start with zero pixels and the same header, so the half that is not read
      // cannot cause a difference.
      std::vector<uint8_t> fromBmp(image.size(), 0), fromPng(image.size(), 0);
      WriteDibHeader(fromBmp.data(), w, h, VARIANT_HARDWARE);
      WriteDibHeader(fromPng.data(), w, h, VARIANT_HARDWARE);
      // A successful read returns the half it filled.
      EXPECT_EQ(ReadTyreHalfBitmap(name + ".bmp", graphic, half, fromBmp.data()), half);
      EXPECT_EQ(ReadTyreHalfBitmap(name + ".png", graphic, half, fromPng.data()), half);
      EXPECT_EQ(fromPng, fromBmp) << graphic << " half " << half;
    }
  }
}
