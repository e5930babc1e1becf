// BMP files: what is accepted, how pixels arrive in each variant, and what is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "bmp_fixtures.h"
#include "graphics/bitmap_file.h"
#include "graphics/conversion.h"
#include "graphics/game_palette.h"
#include "graphics/packed_dib.h"
#include "platform/file_system.h"
#include "test_support.h"

namespace {

// In a 13 x 5 picture the largest value is 12 * 7 + 4 * 31 = 208, so nothing wraps and no two
// pixels share a value. A swapped row or column therefore shows up as a wrong index.
uint32_t Pattern8(int x, int y) { return static_cast<uint32_t>((x * 7 + y * 31) & 0xFF); }
// Red follows x, green follows y and blue follows their sum, so exchanged channels or axes give a
// different colour. Pixel (12, 4) is 0xE4C890.
uint32_t Pattern24(int x, int y) {
  return static_cast<uint32_t>(((x * 19) & 0xFF) << 16 | ((y * 50) & 0xFF) << 8 | (((x + y) * 9) & 0xFF));
}

// Returns the decoder's own verdict, and on a refusal also checks that the output buffer still
// holds its 0xCC fill. Callers thus test both the answer and the rule that a refused file writes
// nothing.
bool Decodes(const std::vector<uint8_t>& file, int w, int h, GraphicsVariant v) {
  std::vector<uint8_t> image(DibSize(w, h, v), 0xCC);
  const bool ok = DecodeBitmapFile(file.data(), file.size(), w, h, v, image.data());
  if (!ok)
    for (uint8_t b : image)
      if (b != 0xCC) {
        // Records the failure without ending the test, and the break keeps it to one message per
        // image instead of one per changed byte.
        ADD_FAILURE() << "a refused file changed the image";
        break;
      }
  return ok;
}

// The pixels of an 8-bit block start at 1064, after the 40-byte header and 256 palette entries of
// 4 bytes. Row 0 is the bottom row, and for width 13 rows lie 16 bytes apart.
uint8_t Index(const std::vector<uint8_t>& image, int w, int x, int y) { return image[1064 + y * DibStride(w, 8) + x]; }
// A 24-bit block has no palette, so pixels follow the 40-byte header directly. Bytes are stored
// blue, green, red and are put together as 0xRRGGBB, the form that Pattern24 and the fixture
// tables use.
uint32_t Colour(const std::vector<uint8_t>& image, int w, int x, int y) {
  const uint8_t* at = &image[40 + y * DibStride(w, 24) + 3 * x];
  return static_cast<uint32_t>(at[2] << 16 | at[1] << 8 | at[0]);
}

}  // namespace

TEST(LoadBitmapFile, AcceptanceRules) {
  struct Case {
    const char* what;
    BmpFields fields;
    bool accepted;
  };
  // Each case starts from the defaults, a valid 13 x 5 8-bit file, and changes just what its label
  // names. A new case should do the same, so that its result can be traced to that change.
  auto fields = [](auto change) {
    BmpFields s;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"8-bit", fields([](BmpFields&) {}), true},
      {"24-bit", fields([](BmpFields& s) { s.bits = 24; }), true},
      {"type BA", fields([](BmpFields& s) { s.type[1] = 'A'; }), false},
      {"another width", fields([](BmpFields& s) { s.width = 14; }), false},
      {"another height", fields([](BmpFields& s) { s.height = 6; }), false},
      {"top-down", fields([](BmpFields& s) { s.height = -5; }), false},
      {"1 bit", fields([](BmpFields& s) { s.bits = 1; s.tableEntries = 2; }), false},
      {"4 bits", fields([](BmpFields& s) { s.bits = 4; s.tableEntries = 16; }), false},
      {"16 bits", fields([](BmpFields& s) { s.bits = 16; }), false},
      {"32 bits", fields([](BmpFields& s) { s.bits = 32; }), false},
      {"RLE8", fields([](BmpFields& s) { s.compression = 1; }), false},
      {"RLE4", fields([](BmpFields& s) { s.compression = 2; }), false},
      {"bit fields", fields([](BmpFields& s) { s.bits = 24; s.compression = 3; }), false},
      {"core header", fields([](BmpFields& s) { s.infoSize = 12; }), false},
      {"more than 256 colours", fields([](BmpFields& s) { s.coloursUsed = 300; }), false},
      {"pixels inside the table", fields([](BmpFields& s) { s.pixelOffset = 600; }), false},
      {"a 16-colour table", fields([](BmpFields& s) { s.tableEntries = 16; s.coloursUsed = 16; }), true},
      {"a version 5 header", fields([](BmpFields& s) { s.bits = 24; s.infoSize = 124; }), true},
      {"a version 4 header, 8-bit", fields([](BmpFields& s) { s.infoSize = 108; }), true},
      {"pixels after a gap", fields([](BmpFields& s) { s.pixelOffset = 1200; }), true},
  };
  // Each file is decoded to both variants, because acceptance must depend on the file alone and
  // not on the format asked for.
  for (const Case& c : cases) {
    const std::vector<uint8_t> file = MakeBmp(c.fields, c.fields.bits == 8 ? Pattern8 : Pattern24);
    EXPECT_EQ(Decodes(file, 13, 5, VARIANT_SOFTWARE), c.accepted) << c.what;
    EXPECT_EQ(Decodes(file, 13, 5, VARIANT_HARDWARE), c.accepted) << c.what;
  }
}

// The whole files are 1158 bytes (8-bit) and 254 bytes (24-bit), and every shorter cut tried must
// be refused without touching the image.
TEST(LoadBitmapFile, TruncatedFilesAreRefused) {
  for (int bits : {8, 24}) {
    BmpFields s;
    s.bits = bits;
    const std::vector<uint8_t> file = MakeBmp(s, bits == 8 ? Pattern8 : Pattern24);
    // The cuts fall at an empty file, after the type, inside the info header, one byte before its
    // end and exactly at its end. Half the file ends inside the colour table for 8 bits (579) but
    // inside the pixels for 24 bits (127). The last cut loses a single byte of row padding, and
    // even that is refused.
    for (size_t cut : {size_t{0}, size_t{2}, size_t{20}, size_t{53}, size_t{54}, file.size() / 2, file.size() - 1}) {
      std::vector<uint8_t> part(file.begin(), file.begin() + static_cast<long>(cut));
      EXPECT_FALSE(Decodes(part, 13, 5, VARIANT_SOFTWARE)) << bits << " bits cut at " << cut;
      EXPECT_FALSE(Decodes(part, 13, 5, VARIANT_HARDWARE)) << bits << " bits cut at " << cut;
    }
  }
}

TEST(LoadBitmapFile, EightBitWithAnotherTableIsBroughtToTheGamePaletteByItsColours) {
  // Red alone makes all 256 entries distinct. Index 7, for example, is 0xF81540: red 248, green
  // 21, blue 0x40.
  auto table = [](int i) { return static_cast<uint32_t>((255 - i) << 16 | (i * 3 & 0xFF) << 8 | 0x40); };
  const std::vector<uint8_t> file = MakeBmp(BmpFields{}, Pattern8, table);
  std::vector<uint8_t> sw(DibSize(13, 5, VARIANT_SOFTWARE));
  ASSERT_TRUE(DecodeBitmapFile(file.data(), file.size(), 13, 5, VARIANT_SOFTWARE, sw.data()));
  std::vector<uint8_t> palette(1024);
  WriteGamePaletteTable(palette.data());
  EXPECT_TRUE(std::equal(palette.begin(), palette.end(), sw.begin() + 40)) << "the game palette replaces the file's";
  std::vector<uint8_t> hw(DibSize(13, 5, VARIANT_HARDWARE));
  ASSERT_TRUE(DecodeBitmapFile(file.data(), file.size(), 13, 5, VARIANT_HARDWARE, hw.data()));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 13; ++x) {
      const uint32_t colour = table(static_cast<int>(Pattern8(x, y)));
      EXPECT_EQ(Colour(hw, 13, x, y), colour) << "the file's own colours";
      // The converter takes blue first, so the 0xRRGGBB value is split from its low byte upwards.
      const uint8_t bgr[3] = {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                              static_cast<uint8_t>(colour >> 16)};
      uint8_t nearest = 0;
      // Converting the one colour by itself gives the expected index, so this test holds no
      // palette numbers of its own and follows the converter if its matching changes.
      ConvertPixelsToSoftware(bgr, 1, &nearest, false);
      EXPECT_EQ(Index(sw, 13, x, y), nearest) << "the colour's nearest game colour, not the file's index";
    }
  // Offset 13 is the first of the three padding bytes in the bottom row, whose stride is 16.
  EXPECT_EQ(sw[1064 + 13], 0) << "row padding is zero";
}

// Matching by colour could move an index when two palette entries lie close together, so exact
// equality shows that indexes are carried over as they are. A table holding just the first 200
// game colours must count as the game palette too.
TEST(LoadBitmapFile, EightBitWithTheGamePaletteKeepsItsIndexesExactly) {
  BmpFields full, prefix;
  prefix.tableEntries = 200;
  prefix.coloursUsed = 200;
  // The remainder keeps every index inside the shorter table: pixel (12, 4) would be 208 and
  // becomes 8.
  auto pixel = [](int x, int y) { return Pattern8(x, y) % 200; };
  for (const BmpFields& fields : {full, prefix}) {
    const std::vector<uint8_t> file =
        MakeBmp(fields, pixel, [](int i) { return GAME_PALETTE[i]; });
    std::vector<uint8_t> sw(DibSize(13, 5, VARIANT_SOFTWARE));
    ASSERT_TRUE(DecodeBitmapFile(file.data(), file.size(), 13, 5, VARIANT_SOFTWARE, sw.data()));
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 13; ++x) EXPECT_EQ(Index(sw, 13, x, y), pixel(x, y)) << fields.tableEntries;
  }
}

// With four entries the table ends and the pixels begin at 14 + 40 + 16 = 70, not at 1078, so a
// reader that assumed 256 entries would take pixels for colours.
TEST(LoadBitmapFile, AShortColourTableIsReadWhereTheFileSaysAndUnlistedIndexesAreBlack) {
  BmpFields s;
  s.tableEntries = 4;
  s.coloursUsed = 4;
  auto pixel = [](int x, int y) { return static_cast<uint32_t>((x + y) % 6); };  // 4 and 5 are not in the table
  // The entries are 0x102030, 0x204060, 0x306090 and 0x4080C0; none is black, so a black pixel can
  // only come from an unlisted index.
  const std::vector<uint8_t> file = MakeBmp(s, pixel, [](int i) { return 0x102030u * (i + 1); });
  std::vector<uint8_t> hw(DibSize(13, 5, VARIANT_HARDWARE));
  ASSERT_TRUE(DecodeBitmapFile(file.data(), file.size(), 13, 5, VARIANT_HARDWARE, hw.data()));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 13; ++x) {
      const uint32_t v = pixel(x, y);
      EXPECT_EQ(Colour(hw, 13, x, y), v < 4 ? 0x102030u * (v + 1) : 0u);
    }
}

TEST(LoadBitmapFile, TwentyFourBitAsSoftwareConvertsWithoutTransparency) {
  BmpFields s;
  s.bits = 24;
  s.width = 3;
  s.height = 1;
  const uint32_t colours[] = {0x3F6767, 0xFFFFFF, 0x000000};
  const std::vector<uint8_t> file = MakeBmp(s, [&](int x, int) { return colours[x]; });
  std::vector<uint8_t> sw(DibSize(3, 1, VARIANT_SOFTWARE));
  ASSERT_TRUE(DecodeBitmapFile(file.data(), file.size(), 3, 1, VARIANT_SOFTWARE, sw.data()));
  // The transparent colour 3F6767 gets an ordinary index here, and black below gets 1, so neither
  // ends up as the transparent index 0.
  EXPECT_EQ(Index(sw, 3, 0, 0), 16);
  EXPECT_EQ(Index(sw, 3, 1, 0), 39);
  EXPECT_EQ(Index(sw, 3, 2, 0), 1);
}

TEST(LoadBitmapFile, FromDiskAndFailures) {
  const std::string folder = MakeTestFolder();
  BmpFields s;
  s.bits = 24;
  const std::vector<uint8_t> file = MakeBmp(s, Pattern24);
  WriteWholeFile(folder + "/Picture.BMP", file);
  std::vector<uint8_t> hw(DibSize(13, 5, VARIANT_HARDWARE), 0xCC);
  // The request differs from the stored name in its separator as well as its case, and both must
  // be resolved for the file to be found.
  ASSERT_TRUE(LoadBitmapFile(folder + "\\picture.bmp", 13, 5, VARIANT_HARDWARE, hw.data())) << "case ignored";
  EXPECT_EQ(Colour(hw, 13, 12, 4), Pattern24(12, 4));
  // One buffer serves all the refused loads below, and the loop at the end proves that none of
  // them wrote to it.
  std::vector<uint8_t> untouched(DibSize(13, 5, VARIANT_HARDWARE), 0xCC);
  EXPECT_FALSE(LoadBitmapFile(folder + "/missing.bmp", 13, 5, VARIANT_HARDWARE, untouched.data()));
  WriteWholeFile(folder + "/short.bmp", std::vector<uint8_t>(file.begin(), file.end() - 1));
  EXPECT_FALSE(LoadBitmapFile(folder + "/short.bmp", 13, 5, VARIANT_HARDWARE, untouched.data()));
  // A pixel offset far past the end is refused without reading or allocating for it.
  std::vector<uint8_t> far = file;
  // Offset 10 is the header field that says where the pixels start.
  BmpPut32(far, 10, 0xFFFFFF00u);
  WriteWholeFile(folder + "/far.bmp", far);
  EXPECT_FALSE(LoadBitmapFile(folder + "/far.bmp", 13, 5, VARIANT_HARDWARE, untouched.data()));
  for (uint8_t b : untouched) ASSERT_EQ(b, 0xCC);
}

TEST(SaveBitmapFile, HeadersAreByteExactAndPixelsFollow) {
  const std::string folder = MakeTestFolder();
  for (GraphicsVariant v : {VARIANT_SOFTWARE, VARIANT_HARDWARE}) {
    std::vector<uint8_t> image(DibSize(13, 5, v));
    // The software image is filled with index 77 and the hardware image with the colour, so each
    // variant uses one of the two arguments.
    MakeBlankImage(image.data(), 13, 5, MakeColourRef(1, 2, 3), 77, v);
    const std::string path = folder + (v == VARIANT_SOFTWARE ? "/s.bmp" : "/h.bmp");
    ASSERT_TRUE(SaveBitmapFile(path, image.data(), 13, 5));
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    // 1078 is 14 + 40 + 1024 with the palette, and 54 is 14 + 40 without it.
    const uint32_t offset = v == VARIANT_SOFTWARE ? 1078 : 54;
    // Five rows of 16 or 40 bytes give 1158 or 254 in total, so two size bytes are enough in the
    // expected header and the upper two are zero.
    const uint32_t size = offset + 5 * (v == VARIANT_SOFTWARE ? 16 : 40);
    const uint8_t header[14] = {'B', 'M', static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8), 0, 0,
                                0, 0, 0, 0, static_cast<uint8_t>(offset), static_cast<uint8_t>(offset >> 8), 0, 0};
    ASSERT_EQ(bytes.size(), size);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 14), std::vector<uint8_t>(header, header + 14));
    EXPECT_TRUE(std::equal(image.begin(), image.end(), bytes.begin() + 14)) << "the block in one piece";
    EXPECT_EQ(BitmapFileHeaders(13, 5, v), std::vector<uint8_t>(bytes.begin(), bytes.begin() + offset));
    std::vector<uint8_t> back(image.size());
    ASSERT_TRUE(LoadBitmapFile(path, 13, 5, v, back.data()));
    // The whole block is compared, header and padding included. The software image survives
    // because its table is the game palette, which keeps indexes unchanged.
    EXPECT_EQ(back, image);
  }
}

// Three kinds of failure are tried: a missing parent folder, a size that contradicts the block,
// and a target name already held by a directory.
TEST(SaveBitmapFile, AFailedSaveLeavesNoFile) {
  const std::string folder = MakeTestFolder();
  std::vector<uint8_t> image(DibSize(4, 4, VARIANT_HARDWARE));
  MakeBlankImage(image.data(), 4, 4, 0, 0, VARIANT_HARDWARE);
  EXPECT_FALSE(SaveBitmapFile(folder + "/no such folder/x.bmp", image.data(), 4, 4));
  EXPECT_FALSE(std::filesystem::exists(folder + "/no such folder"));
  EXPECT_FALSE(SaveBitmapFile(folder + "/wrong.bmp", image.data(), 4, 5)) << "block and size disagree";
  EXPECT_FALSE(std::filesystem::exists(folder + "/wrong.bmp"));
  std::filesystem::create_directory(folder + "/taken.bmp");
  EXPECT_FALSE(SaveBitmapFile(folder + "/taken.bmp", image.data(), 4, 4));
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/taken.bmp"));
  size_t entries = 0;
  // Counts whatever is in the folder besides the directory made above, so a leftover is caught
  // under any name.
  for (const auto& e : std::filesystem::directory_iterator(folder)) entries += e.path().filename() != "taken.bmp";
  EXPECT_EQ(entries, 0u) << "no temporary file stays behind";
}

TEST(SaveBitmapFile, HeadersWrittenToAnOpenFile) {
  const std::string folder = MakeTestFolder();
  FileHandle* file = OpenFile(folder + "/tyre.bmp", FILE_CREATE);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(WriteDibHeaderToFile(file, 640, 480, VARIANT_HARDWARE));
  // The file is closed before it is read back, so that the written bytes can be seen through the
  // second opening.
  CloseFile(file);
  const std::vector<uint8_t> bytes = ReadWholeFile(folder + "/tyre.bmp");
  ASSERT_EQ(bytes.size(), 54u);
  BitmapFileInfo info;
  // The info can be read from the headers alone, although no pixel follows them.
  ASSERT_TRUE(ReadBitmapFileInfo(bytes.data(), bytes.size(), info));
  EXPECT_EQ(info.width, 640);
  EXPECT_EQ(info.height, 480);
  EXPECT_EQ(info.bitCount, 24);
  EXPECT_EQ(info.pixelOffset, 54u);
  // The size field already counts the pixels still to be written. Rows of 640 * 3 = 1920 bytes
  // need no padding, so it is 921654, which fits in the three bytes read here.
  EXPECT_EQ(bytes[2] | bytes[3] << 8 | bytes[4] << 16, 54 + 1920 * 480);
}
