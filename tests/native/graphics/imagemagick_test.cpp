// BMP files exchanged with ImageMagick, an independent reader and writer of the format: files it
// makes load as they should, and files Velarik writes read back in it with the same pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/bitmap_file.h"
#include "graphics/conversion.h"
#include "graphics/game_palette.h"
#include "graphics/packed_dib.h"
#include "imagemagick.h"
#include "test_support.h"

namespace {

// A w x h picture of 40 colours (enough for ImageMagick to write 8 bits per pixel), top row first,
// red, green, blue.
std::vector<uint8_t> SourceRgb(int w, int h) {
  // Red is different for each of the 40 values of i (0 to 234 in steps of 6), so no two of the
  // colours coincide even though blue wraps at 256.
  std::vector<uint8_t> rgb;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pixel (1, 0) has i = 3 and so the colour 18, 240, 111. The unequal steps for x and y make
      // a mirrored or transposed picture differ from the source.
      const int i = (x * 3 + y * 5) % 40;
      rgb.push_back(static_cast<uint8_t>(i * 6));
      rgb.push_back(static_cast<uint8_t>(255 - i * 5));
      rgb.push_back(static_cast<uint8_t>(i * 37));
    }
  return rgb;
}

void WritePpm(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb) {
  // Binary PPM is a short text header followed by raw bytes, top row first and without row
  // padding, which is exactly the order SourceRgb produces. The single newline after 255 ends the
  // header.
  std::string bytes = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  bytes.append(rgb.begin(), rgb.end());
  WriteWholeFile(path, bytes);
}

// Red, green, blue of pixel (x, y from the top) of a 24-bit PackedDib.
std::vector<uint8_t> RgbOf(const std::vector<uint8_t>& image, int w, int h) {
  // The result has the same layout as SourceRgb, so a loaded image can be compared with its source
  // directly.
  std::vector<uint8_t> rgb;
  const size_t stride = DibStride(w, 24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows are stored from the bottom up, so the top row of a picture 7 high is stored row 6.
      const uint8_t* at = &image[40 + (h - 1 - y) * stride + 3 * x];
      rgb.insert(rgb.end(), {at[2], at[1], at[0]});
    }
  return rgb;
}

// The highest byte is made unsigned before it is shifted by 24, since a value of 0x80 or more
// would otherwise reach the sign bit of an int.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

}  // namespace

TEST(ImageMagickBmp, ItsTrueColourFilesLoadWithTheirPixels) {
  REQUIRE_IMAGEMAGICK();
  const std::string folder = MakeTestFolder();
  for (int w : {13, 14, 15, 16}) {  // rows of 39, 42, 45 and 48 bytes: padding of 1, 2, 3 and 0
    const int h = 7;
    const std::vector<uint8_t> rgb = SourceRgb(w, h);
    WritePpm(folder + "/src.ppm", w, h, rgb);
    for (const std::string format : {"BMP3:", ""}) {  // version 3 header, and ImageMagick's default (version 5)
      // Width and header version are both in the name, so a failure message shows which
      // combination went wrong.
      const std::string bmp = folder + "/t" + std::to_string(w) + (format.empty() ? "v5" : "v3") + ".bmp";
      // TrueColor is requested because 40 colours would also fit a palette file. The format prefix
      // must touch the file name, as ImageMagick reads the two as one argument.
      ASSERT_TRUE(Convert(folder + "/src.ppm -type TrueColor " + format + bmp));
      std::vector<uint8_t> image(DibSize(w, h, VARIANT_HARDWARE));
      ASSERT_TRUE(LoadBitmapFile(bmp, w, h, VARIANT_HARDWARE, image.data())) << bmp;
      EXPECT_EQ(RgbOf(image, w, h), rgb) << bmp;
    }
  }
}

// ImageMagick chooses the order of its own colour table, so the test compares colours and never
// the file's indexes.
TEST(ImageMagickBmp, ItsPaletteFilesGiveTheirColoursInBothVariants) {
  REQUIRE_IMAGEMAGICK();
  const std::string folder = MakeTestFolder();
  const int w = 13, h = 7;
  const std::vector<uint8_t> rgb = SourceRgb(w, h);
  WritePpm(folder + "/src.ppm", w, h, rgb);
  for (const std::string format : {"BMP3:", ""}) {
    const std::string bmp = folder + (format.empty() ? "/p8v5.bmp" : "/p8.bmp");
    // Compression is turned off explicitly because the loader refuses run-length encoded files.
    ASSERT_TRUE(Convert(folder + "/src.ppm -type Palette -compress None " + format + bmp));
    const std::vector<uint8_t> file = ReadWholeFile(bmp);
    // Byte 28 is the low byte of the bit count. Without this check the test could pass on a file
    // that never used a colour table.
    ASSERT_EQ(file[28], 8) << "ImageMagick wrote 8 bits per pixel";
    std::vector<uint8_t> hw(DibSize(w, h, VARIANT_HARDWARE));
    ASSERT_TRUE(LoadBitmapFile(bmp, w, h, VARIANT_HARDWARE, hw.data())) << bmp;
    EXPECT_EQ(RgbOf(hw, w, h), rgb) << "colours from the file's own table";
    std::vector<uint8_t> sw(DibSize(w, h, VARIANT_SOFTWARE));
    ASSERT_TRUE(LoadBitmapFile(bmp, w, h, VARIANT_SOFTWARE, sw.data())) << bmp;
    // Its palette is not the game's: each pixel is the game colour nearest to its own colour.
    const size_t stride = DibStride(w, 8);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Here y counts from the bottom as in the block, while the source starts at the top. For x
        // = 2, y = 0 the source offset is 3 * (6 * 13 + 2) = 240.
        const uint8_t* source = &rgb[3 * ((h - 1 - y) * w + x)];
        const uint8_t bgr[3] = {source[2], source[1], source[0]};
        uint8_t nearest = 0;
        ConvertPixelsToSoftware(bgr, 1, &nearest, false);
        ASSERT_EQ(sw[1064 + y * stride + x], nearest) << x << "," << y;
      }
    std::vector<uint8_t> palette(1024);
    WriteGamePaletteTable(palette.data());
    EXPECT_TRUE(std::equal(palette.begin(), palette.end(), sw.begin() + 40)) << "the game palette, not the file's";
  }
}

TEST(ImageMagickBmp, CompressedTopDownAndFourBitFilesAreRefused) {
  REQUIRE_IMAGEMAGICK();
  const std::string folder = MakeTestFolder();
  const int w = 13, h = 7;
  WritePpm(folder + "/src.ppm", w, h, SourceRgb(w, h));
  ASSERT_TRUE(Convert(folder + "/src.ppm -type Palette -compress RLE BMP3:" + folder + "/rle.bmp"));
  // Offset 30 is the compression field; checking it shows that the later refusal really concerns a
  // compressed file.
  ASSERT_EQ(Le32(ReadWholeFile(folder + "/rle.bmp"), 30), 1u) << "ImageMagick wrote RLE8";
  // Eight colours fit in 4 bits per pixel, which is the depth this file is meant to have.
  ASSERT_TRUE(Convert(folder + "/src.ppm -colors 8 -type Palette -compress None BMP3:" + folder + "/four.bmp"));
  ASSERT_TRUE(Convert(folder + "/src.ppm -type TrueColor BMP3:" + folder + "/t24.bmp"));
  // The same picture made top-down: negative height, rows reversed.
  std::vector<uint8_t> file = ReadWholeFile(folder + "/t24.bmp");
  const size_t stride = DibStride(w, 24);
  std::vector<uint8_t> flipped = file;
  // Rows are copied whole with their padding, from the untouched file into the copy, so no row is
  // overwritten before it is read. The pixels start at 54 because a 24-bit version 3 file has no
  // colour table.
  for (int y = 0; y < h; ++y) std::copy_n(&file[54 + y * stride], stride, &flipped[54 + (h - 1 - y) * stride]);
  const int32_t negative = -h;
  // The height field is at offset 22; -7 is stored in two's complement, low byte first, as F9 FF
  // FF FF.
  for (int i = 0; i < 4; ++i) flipped[22 + i] = static_cast<uint8_t>(static_cast<uint32_t>(negative) >> (8 * i));
  WriteWholeFile(folder + "/topdown.bmp", flipped);
  std::vector<uint8_t> check;
  // ImageMagick must be able to read the altered file, so that its refusal below is due to the row
  // order and not to damage done while flipping it.
  ASSERT_TRUE(Convert(folder + "/topdown.bmp -depth 8 rgb:" + folder + "/topdown.rgb")) << "ImageMagick reads it";
  for (const char* name : {"/rle.bmp", "/four.bmp", "/topdown.bmp"})
    for (GraphicsVariant v : {VARIANT_SOFTWARE, VARIANT_HARDWARE}) {
      std::vector<uint8_t> image(DibSize(w, h, v), 0xCC);
      EXPECT_FALSE(LoadBitmapFile(folder + name, w, h, v, image.data())) << name;
    }
}

TEST(ImageMagickBmp, ReadsEveryBmpVelarikWritesWithTheSamePixels) {
  REQUIRE_IMAGEMAGICK();
  const std::string folder = MakeTestFolder();
  // Software rows get 3, 2 and 0 bytes of padding at these widths, and hardware rows 1, 2 and 0.
  for (int w : {13, 14, 256}) {
    const int h = 9;
    // Software: every palette index somewhere; ImageMagick sees the game palette's colours.
    std::vector<uint8_t> sw(DibSize(w, h, VARIANT_SOFTWARE));
    // This supplies the header, the palette and the zero padding; the loop then replaces the
    // pixels alone.
    MakeBlankImage(sw.data(), w, h, 0, 0, VARIANT_SOFTWARE);
    std::vector<uint8_t> expected8;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // The cast wraps at 256. As 11 is odd, each row of the 256-wide picture runs through all
        // the palette indexes.
        const uint8_t v = static_cast<uint8_t>(x * 11 + y * 29);
        sw[1064 + (h - 1 - y) * DibStride(w, 8) + x] = v;
        expected8.insert(expected8.end(), {PaletteRed(v), PaletteGreen(v), PaletteBlue(v)});
      }
    // Hardware: arbitrary colours.
    std::vector<uint8_t> hw(DibSize(w, h, VARIANT_HARDWARE));
    MakeBlankImage(hw.data(), w, h, 0, 0, VARIANT_HARDWARE);
    std::vector<uint8_t> expected24;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // The block is filled from the bottom row up while the expected bytes grow from the top
        // row down, in red, green, blue order.
        uint8_t* at = &hw[40 + (h - 1 - y) * DibStride(w, 24) + 3 * x];
        at[0] = static_cast<uint8_t>(x * 3);
        at[1] = static_cast<uint8_t>(y * 17 + x);
        at[2] = static_cast<uint8_t>(255 - x);
        expected24.insert(expected24.end(), {at[2], at[1], at[0]});
      }
    // The tuples hold pointers, so the images and expected bytes are not copied, and both variants
    // share one save and compare path.
    for (const auto& [image, expected, name] :
         {std::tuple{&sw, &expected8, std::string("/v8_")}, std::tuple{&hw, &expected24, std::string("/v24_")}}) {
      const std::string bmp = folder + name + std::to_string(w) + ".bmp";
      // No variant is passed, so the bit depth has to come from the block itself.
      ASSERT_TRUE(SaveBitmapFile(bmp, image->data(), w, h));
      const std::string rgb = folder + name + std::to_string(w) + ".rgb";
      ASSERT_TRUE(Convert(bmp + " -depth 8 rgb:" + rgb)) << bmp;
      // The raw output has no header or padding, so this compares the number of pixels as well as
      // their values.
      EXPECT_EQ(ReadWholeFile(rgb), *expected) << bmp;
    }
  }
}
