// PNG files: every colour type a modder's editor writes reads as the BMP with the same pixels would,
// a damaged file is refused as a whole, and the files Velarik writes read back exactly (in
// ImageMagick too, an independent reader).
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
#include "graphics/png_file.h"
#include "imagemagick.h"
#include "test_support.h"

namespace {

// Checks PNG reading and writing by comparing whole packed DIBs in memory. Small pictures are
// built as colours or palette indexes, written by SaveBitmapFile or by ImageMagick, loaded through
// LoadBitmapFile and set against what HardwareOf or FromBmp gives for the same pixels. FindChunk
// finds the places in a written PNG where the later tests break it or rebuild its palette. Tests
// that run ImageMagick start with REQUIRE_IMAGEMAGICK; the others need only the library. The last
// test builds an 8-bit BMP by hand to check when indexes are kept.
constexpr int W = 21, H = 11;  // rows of 63 bytes in 24-bit and 21 in 8-bit: both padded

// A picture of many colours (more than a palette file of 256 could hold is not needed: 120).
std::vector<uint8_t> SourceRgb() {
  std::vector<uint8_t> rgb;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int i = (x * 5 + y * 11) % 120;
      // i is below 120, so red and green fit a byte and blue wraps: i 90 gives 180, 160 and 3330
      // mod 256 = 2. Green stays within 131 to 250, so no source pixel equals either see-through
      // colour used below (green 103 and 252).
      rgb.insert(rgb.end(), {static_cast<uint8_t>(i * 2), static_cast<uint8_t>(250 - i), static_cast<uint8_t>(i * 37)});
    }
  return rgb;
}

void WritePpm(const std::string& path, const std::vector<uint8_t>& rgb) {
  std::string bytes = "P6\n" + std::to_string(W) + " " + std::to_string(H) + "\n255\n";
  // The pixels follow the text header as raw bytes, zeros included, so they are appended as a
  // range and not as a C string.
  bytes.append(rgb.begin(), rgb.end());
  WriteWholeFile(path, bytes);
}

// A 24-bit PackedDib of top-down red-green-blue pixels.
std::vector<uint8_t> HardwareOf(const std::vector<uint8_t>& rgb) {
  // The zero fill also sets the padding byte at the end of each 64-byte row, which counts because
  // whole buffers are compared.
  std::vector<uint8_t> image(DibSize(W, H, VARIANT_HARDWARE), 0);
  WriteDibHeader(image.data(), W, H, VARIANT_HARDWARE);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // A DIB stores its bottom row first and its pixels as blue, green, red. The top row, y 0,
      // therefore goes to row 10, at byte 640 of the pixels.
      uint8_t* at = DibPixels(image.data()) + DibStride(W, 24) * (H - 1 - y) + 3 * x;
      const uint8_t* in = &rgb[3 * (y * W + x)];
      at[0] = in[2];
      at[1] = in[1];
      at[2] = in[0];
    }
  return image;
}

std::vector<uint8_t> Load(const std::string& path, GraphicsVariant variant, const PictureReadOptions& options = {}) {
  // The 0xCC fill makes a byte the loader forgets to write show up as a difference. A refused file
  // gives an empty vector instead of an image.
  std::vector<uint8_t> image(DibSize(W, H, variant), 0xCC);
  if (!LoadBitmapFile(path, W, H, variant, image.data(), options)) return {};
  return image;
}

// What the same pixels give from a 24-bit BMP: the reference every PNG colour type must meet.
std::vector<uint8_t> FromBmp(const std::string& folder, const std::vector<uint8_t>& rgb, GraphicsVariant variant,
                             const PictureReadOptions& options = {}) {
  // Each call overwrites this file, so a test must not keep a picture of its own under the name.
  const std::string bmp = folder + "/reference.bmp";
  EXPECT_TRUE(SaveBitmapFile(bmp, HardwareOf(rgb).data(), W, H));
  return Load(bmp, variant, options);
}

uint32_t BigEndian32(const std::vector<uint8_t>& b, size_t at) {
  // The first byte is cast before its shift because a value of 0x80 or more shifted by 24 does not
  // fit a signed int. The caller must make sure that four bytes are there.
  return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 | b[at + 2] << 8 | b[at + 3];
}

// Offset of the first chunk of a type, or 0.
size_t FindChunk(const std::vector<uint8_t>& png, const char* type) {
  // Chunks start after the 8-byte signature, and each takes 12 bytes (length, type, CRC) besides
  // its data: a 13-byte IHDR at 8 puts the next chunk at 33. The offset returned is that of the
  // length field, so the type is at +4 and the data at +8. 0 can mean "not found" because the
  // signature stands there.
  for (size_t at = 8; at + 12 <= png.size(); at += 12 + BigEndian32(png, at))
    if (std::equal(type, type + 4, png.begin() + static_cast<long>(at) + 4)) return at;
  return 0;
}

// A Software picture of every index but 0's neighbours, as a game-palette image.
std::vector<uint8_t> SoftwarePicture() {
  std::vector<uint8_t> image(DibSize(W, H, VARIANT_SOFTWARE), 0);
  WriteDibHeader(image.data(), W, H, VARIANT_SOFTWARE);
  // The values wrap past 255: x 20, y 10 gives 490, stored as 234. Index 0 occurs at x 0, y 0, so
  // the tests that write this picture cover it too.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) DibPixels(image.data())[DibStride(W, 8) * y + x] = static_cast<uint8_t>((x * 13 + y * 23) & 0xFF);
  return image;
}

}  // namespace

TEST(PngFile, EveryColourTypeReadsAsTheBmpWithTheSamePixels) {
  REQUIRE_IMAGEMAGICK();
  const std::string folder = MakeTestFolder();
  const std::vector<uint8_t> rgb = SourceRgb();
  WritePpm(folder + "/src.ppm", rgb);
  std::vector<uint8_t> grey;
  // Red is written three times per pixel, so a one-channel grey file loses nothing and can be held
  // to the same exact comparison.
  for (size_t i = 0; i < rgb.size(); i += 3) grey.insert(grey.end(), 3, rgb[i]);
  WritePpm(folder + "/grey.ppm", grey);
  struct Case {
    const char* name;
    std::string arguments;
    int colourType, bitDepth;
    bool interlaced;
    // Points to the picture the case must read as; rgb and grey are not changed after this, so the
    // pointers stay valid.
    const std::vector<uint8_t>* pixels;
  } cases[] = {
      {"palette", "src.ppm -type Palette PNG8:", 3, 8, false, &rgb},
      {"rgb", "src.ppm -type TrueColor PNG24:", 2, 8, false, &rgb},
      {"rgba", "src.ppm -alpha on -type TrueColorAlpha PNG32:", 6, 8, false, &rgb},
      {"grey", "grey.ppm -type Grayscale -define png:color-type=0 -depth 8 PNG:", 0, 8, false, &grey},
      {"sixteen", "src.ppm -depth 16 PNG48:", 2, 16, false, &rgb},
      {"interlaced", "src.ppm -interlace PNG -type TrueColor PNG24:", 2, 8, true, &rgb},
      {"interlaced-palette", "src.ppm -interlace PNG -type Palette PNG8:", 3, 8, true, &rgb},
  };
  for (const Case& c : cases) {
    const std::string png = folder + "/" + c.name + ".png";
    // The arguments start with the source's name and end with ImageMagick's format prefix, to
    // which the output path is joined directly: "PNG8:" plus the path.
    ASSERT_TRUE(Convert(folder + "/" + c.arguments + png)) << c.name;
    const std::vector<uint8_t> file = ReadWholeFile(png);
    PngFileInfo info;
    ASSERT_TRUE(CheckPngFile(file.data(), file.size(), info)) << c.name;
    ASSERT_EQ(info.colourType, c.colourType) << c.name << ": ImageMagick wrote the kind asked for";
    ASSERT_EQ(info.bitDepth, c.bitDepth) << c.name;
    ASSERT_EQ(info.interlaced, c.interlaced) << c.name;
    // None of these palettes is the game's, so a Software load has to match pixels by colour, as
    // it does for the 24-bit reference.
    EXPECT_FALSE(info.gamePalette) << c.name;
    for (GraphicsVariant v : {VARIANT_HARDWARE, VARIANT_SOFTWARE})
      for (SoftwareConversion conversion : {CONVERSION_NEAREST, CONVERSION_DITHER}) {
        PictureReadOptions options;
        options.conversion = conversion;
        const std::vector<uint8_t> loaded = Load(png, v, options);
        // FromBmp also returns an empty vector when its load fails, so without this check two
        // refused files would compare as equal.
        ASSERT_FALSE(loaded.empty()) << c.name;
        EXPECT_EQ(loaded, FromBmp(folder, *c.pixels, v, options)) << c.name << " variant " << v << " conversion " << conversion;
      }
  }
}

TEST(PngFile, SeeThroughPixelsBecomeTheTransparentColourOrTheKindsKey) {
  REQUIRE_IMAGEMAGICK();
  const std::string folder = MakeTestFolder();
  const std::vector<uint8_t> rgb = SourceRgb();
  WritePpm(folder + "/src.ppm", rgb);
  // The left third fully transparent, the middle third at alpha 127 (still see-through), the rest at 128.
  const std::string png = folder + "/alpha.png";
  // Columns 0 to 6 get alpha 0, 7 to 13 get 127 and 14 to 20 get 128, which puts the last two
  // groups on either side of the threshold.
  ASSERT_TRUE(Convert(folder + "/src.ppm -alpha set -channel A -fx \"i<7 ? 0 : (i<14 ? 127/255 : 128/255)\" +channel PNG32:" + png));
  std::vector<uint8_t> expected = rgb;
  // The first 14 columns are the two see-through groups; the rest must keep their source colour,
  // although their alpha is just 128.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < 14; ++x) {
      uint8_t* at = &expected[3 * (y * W + x)];
      at[0] = 0x3F, at[1] = 0x67, at[2] = 0x67;
    }
  EXPECT_EQ(Load(png, VARIANT_HARDWARE), HardwareOf(expected)) << "the game's transparent colour 3F6767";
  EXPECT_EQ(Load(png, VARIANT_SOFTWARE), FromBmp(folder, expected, VARIANT_SOFTWARE))
      << "as Software, what 3F6767 becomes in a load: grey 16, never index 0";
  PictureReadOptions key;
  key.transparentColour = MakeColourRef(0, 252, 248);
  // Repaints the same columns over the first colour, so the checks against the default colour have
  // to come before this.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < 14; ++x) {
      uint8_t* at = &expected[3 * (y * W + x)];
      at[0] = 0, at[1] = 252, at[2] = 248;
    }
  EXPECT_EQ(Load(png, VARIANT_HARDWARE, key), HardwareOf(expected)) << "a kind's own key colour";
}

TEST(PngFile, WrittenFilesReadBackExactlyInBothVariants) {
  REQUIRE_IMAGEMAGICK();
  const std::string folder = MakeTestFolder();
  const std::vector<uint8_t> software = SoftwarePicture();
  const std::vector<uint8_t> hardware = HardwareOf(SourceRgb());
  ASSERT_TRUE(SaveBitmapFile(folder + "/sw.PNG", software.data(), W, H)) << "the ending in any case";
  ASSERT_TRUE(SaveBitmapFile(folder + "/hw.png", hardware.data(), W, H));
  const std::vector<uint8_t> swFile = ReadWholeFile(folder + "/sw.PNG");
  PngFileInfo info;
  ASSERT_TRUE(CheckPngFile(swFile.data(), swFile.size(), info));
  EXPECT_EQ(info.colourType, 3);
  EXPECT_EQ(info.paletteEntries, 256);
  EXPECT_TRUE(info.gamePalette);
  EXPECT_NE(FindChunk(swFile, "tRNS"), 0u) << "index 0 marked see-through for editors";
  const std::vector<uint8_t> hwFile = ReadWholeFile(folder + "/hw.png");
  ASSERT_TRUE(CheckPngFile(hwFile.data(), hwFile.size(), info));
  EXPECT_EQ(info.colourType, 2);
  EXPECT_EQ(Load(folder + "/sw.PNG", VARIANT_SOFTWARE), software) << "every index exactly, 0 included";
  EXPECT_EQ(Load(folder + "/hw.png", VARIANT_HARDWARE), hardware);
  // Built by the library's own conversion, so reading a palette PNG as Hardware must give the same
  // bytes as converting the picture in memory.
  std::vector<uint8_t> converted(DibSize(W, H, VARIANT_HARDWARE));
  ASSERT_TRUE(SoftwareToHardware(software.data(), W, H, converted.data()));
  EXPECT_EQ(Load(folder + "/sw.PNG", VARIANT_HARDWARE), converted) << "its colours through the palette";
  // ImageMagick reads the same pixels (index 0 comes out see-through, so compare its colour only).
  ASSERT_TRUE(Convert(folder + "/hw.png -depth 8 rgb:" + folder + "/hw.rgb"));
  EXPECT_EQ(ReadWholeFile(folder + "/hw.rgb"), SourceRgb());
  ASSERT_TRUE(Convert(folder + "/sw.PNG -alpha off -depth 8 rgb:" + folder + "/sw.rgb"));
  const std::vector<uint8_t> swRgb = ReadWholeFile(folder + "/sw.rgb");
  // Guards the indexing below: 21 x 11 pixels of 3 bytes make 693.
  ASSERT_EQ(swRgb.size(), static_cast<size_t>(3 * W * H));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // ImageMagick's rows run from the top and the DIB's from the bottom, hence H - 1 - y.
      const uint8_t index = DibPixels(software.data())[DibStride(W, 8) * (H - 1 - y) + x];
      EXPECT_EQ(swRgb[3 * (y * W + x)], PaletteRed(index));
      EXPECT_EQ(swRgb[3 * (y * W + x) + 2], PaletteBlue(index));
    }
  EXPECT_FALSE(std::filesystem::exists(folder + "/sw.bmp"));
  // The comma operator saves the file first, drops the result and then passes the path on to be
  // read.
  std::vector<uint8_t> bmp = ReadWholeFile((SaveBitmapFile(folder + "/plain.bmp", software.data(), W, H), folder + "/plain.bmp"));
  EXPECT_EQ(bmp[0], 'B') << "any other name is still a BMP file";
}

TEST(PngFile, ADamagedOrWrongSizedFileIsRefusedAndChangesNothing) {
  const std::string folder = MakeTestFolder();
  const std::vector<uint8_t> hardware = HardwareOf(SourceRgb());
  ASSERT_TRUE(SaveBitmapFile(folder + "/good.png", hardware.data(), W, H));
  const std::vector<uint8_t> good = ReadWholeFile(folder + "/good.png");
  const size_t idat = FindChunk(good, "IDAT");
  ASSERT_NE(idat, 0u);
  const size_t idatLength = BigEndian32(good, idat);
  struct Damage {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Damage> damaged;
  // The closing IEND chunk is 12 bytes long, so cutting 20 also takes 8 bytes from the chunk
  // before it, while cutting 12 removes IEND alone.
  damaged.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.end() - 20)});
  damaged.push_back({"no end chunk", std::vector<uint8_t>(good.begin(), good.end() - 12)});
  std::vector<uint8_t> flipped = good;
  flipped[idat + 8 + idatLength / 2] ^= 0x10;
  damaged.push_back({"a flipped data byte", flipped});
  std::vector<uint8_t> badCrc = good;
  // The first CRC byte directly follows the data, so here the data is intact and the stored CRC is
  // wrong, the reverse of the case above.
  badCrc[idat + 8 + idatLength] ^= 0x01;
  damaged.push_back({"a bad chunk CRC", badCrc});
  // A changed data byte with a CRC made to match: only the zlib checksum can tell.
  std::vector<uint8_t> forged = good;
  forged[idat + 8 + idatLength - 1] ^= 0x01;  // a byte of the Adler-32 trailer itself
  {
    uint32_t c = 0xFFFFFFFFu;
    // The CRC covers the type and the data but not the length field, hence the start at +4. It
    // begins with all ones, is inverted at the end and is stored with the high byte first.
    for (size_t i = idat + 4; i < idat + 8 + idatLength; ++i) {
      c ^= forged[i];
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    c ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) forged[idat + 8 + idatLength + i] = static_cast<uint8_t>(c >> (24 - 8 * i));
  }
  damaged.push_back({"a wrong zlib checksum under a right CRC", forged});
  for (const Damage& d : damaged) {
    const std::string path = folder + "/damaged.png";
    WriteWholeFile(path, d.bytes);
    for (GraphicsVariant v : {VARIANT_SOFTWARE, VARIANT_HARDWARE}) {
      // The fill shows even a partial write: the loader must have accepted the whole file before
      // it touches the caller's image.
      std::vector<uint8_t> image(DibSize(W, H, v), 0xCC);
      EXPECT_FALSE(LoadBitmapFile(path, W, H, v, image.data())) << d.name;
      EXPECT_EQ(image, std::vector<uint8_t>(image.size(), 0xCC)) << d.name << ": the image is untouched";
    }
  }
  // One column more and one row less than the file has: an intact PNG must be refused too, not
  // cropped or padded to the size asked for.
  for (const auto& [w, h] : {std::pair{W + 1, H}, std::pair{W, H - 1}}) {
    std::vector<uint8_t> image(DibSize(w, h, VARIANT_HARDWARE), 0xCC);
    EXPECT_FALSE(LoadBitmapFile(folder + "/good.png", w, h, VARIANT_HARDWARE, image.data())) << "another size";
    EXPECT_EQ(image, std::vector<uint8_t>(image.size(), 0xCC));
  }
  BitmapFileInfo probed;
  ASSERT_TRUE(ProbeBitmapFile(folder + "/good.png", probed));
  EXPECT_EQ(probed.width, W);
  EXPECT_EQ(probed.height, H);
  EXPECT_EQ(probed.bitCount, 24);
}

TEST(PngFile, AGamePaletteFileWithAShortPaletteKeepsItsIndexes) {
  // Editors often write only the palette entries a picture uses.
  const std::string folder = MakeTestFolder();
  std::vector<uint8_t> software = SoftwarePicture();
  // This runs over the row padding as well (24 x 11 = 264 bytes), which is zero and stays zero.
  // Indexes are now below 100, so a 100-entry palette covers them all.
  for (size_t i = 0; i < DibStride(W, 8) * H; ++i) DibPixels(software.data())[i] %= 100;
  ASSERT_TRUE(SaveBitmapFile(folder + "/full.png", software.data(), W, H));
  const std::vector<uint8_t> full = ReadWholeFile(folder + "/full.png");
  const size_t plte = FindChunk(full, "PLTE");
  const size_t trns = FindChunk(full, "tRNS");
  ASSERT_NE(plte, 0u);
  // Rebuild the file with a 100-entry PLTE and its CRC.
  std::vector<uint8_t> shortened(full.begin(), full.begin() + static_cast<long>(plte));
  // The length is 1 x 256 + 44 = 300 bytes, for 100 entries of 3 bytes.
  std::vector<uint8_t> chunk = {0, 0, 1, 44, 'P', 'L', 'T', 'E'};
  chunk.insert(chunk.end(), full.begin() + static_cast<long>(plte) + 8, full.begin() + static_cast<long>(plte) + 8 + 300);
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 4; i < chunk.size(); ++i) {
    c ^= chunk[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  c ^= 0xFFFFFFFFu;
  for (int i = 0; i < 4; ++i) chunk.push_back(static_cast<uint8_t>(c >> (24 - 8 * i)));
  shortened.insert(shortened.end(), chunk.begin(), chunk.end());
  // The copy resumes at tRNS, which leaves out the old PLTE; the chunks from there on keep their
  // own valid CRCs. PNG allows tRNS no more entries than the palette has, so the one written must
  // not exceed 100.
  shortened.insert(shortened.end(), full.begin() + static_cast<long>(trns), full.end());
  WriteWholeFile(folder + "/short.png", shortened);
  PngFileInfo info;
  ASSERT_TRUE(CheckPngFile(shortened.data(), shortened.size(), info));
  EXPECT_EQ(info.paletteEntries, 100);
  EXPECT_TRUE(info.gamePalette);
  // The expected image has the full palette in its header, so the loader must supply the entries
  // that the file leaves out, besides keeping the indexes.
  EXPECT_EQ(Load(folder + "/short.png", VARIANT_SOFTWARE), software);
}

TEST(PictureData, AnEightBitFileOfDataKeepsItsValuesWhateverItsTable) {
  // A grey table is no game palette: as a picture its pixels are mapped by colour, as data kept.
  const std::string folder = MakeTestFolder();
  // A 14-byte file header, a 40-byte info header, 256 table entries of 4 bytes and two rows of 3
  // pixels padded to 4: 1086 bytes.
  std::vector<uint8_t> file(14 + 40 + 1024 + 4 * 2, 0);
  // The pixel offset 1078 is 0x436, stored with the low byte first as 0x36 and 0x04.
  file[0] = 'B', file[1] = 'M', file[10] = static_cast<uint8_t>((14 + 40 + 1024) & 0xFF), file[11] = static_cast<uint8_t>((14 + 40 + 1024) >> 8);
  // Header size 40, width 3, height 2, one plane and 8 bits per pixel; the values fit the low byte
  // of their fields, and the zero fill supplies the rest.
  file[14] = 40, file[18] = 3, file[22] = 2, file[26] = 1, file[28] = 8;
  for (int i = 0; i < 256; ++i) file[54 + 4 * i] = file[55 + 4 * i] = file[56 + 4 * i] = static_cast<uint8_t>(i);
  const uint8_t values[6] = {252, 254, 7, 252, 254, 200};
  // The file and the packed DIB share the same row order, so the values can be compared below
  // without turning the rows over.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) file[1078 + 4 * y + x] = values[3 * y + x];
  WriteWholeFile(folder + "/template.bmp", file);
  PictureReadOptions data;
  data.keepIndexes = true;
  std::vector<uint8_t> kept(DibSize(3, 2, VARIANT_SOFTWARE)), mapped(kept.size());
  // The same file is loaded twice and just the options differ, so a difference between kept and
  // mapped comes from keepIndexes.
  ASSERT_TRUE(LoadBitmapFile(folder + "/template.bmp", 3, 2, VARIANT_SOFTWARE, kept.data(), data));
  ASSERT_TRUE(LoadBitmapFile(folder + "/template.bmp", 3, 2, VARIANT_SOFTWARE, mapped.data()));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(DibPixels(kept.data())[4 * y + x], values[3 * y + x]);
  EXPECT_NE(kept, mapped);
}
