// The game palette, PackedDib headers and blank images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/game_palette.h"
#include "graphics/packed_dib.h"

namespace {

// The game's palette as its colour chart lists it: the first number of a row is the index of its
// first colour, then sixteen RRGGBB colours.
const char* const PALETTE_CHART[] = {
    "0 3F6767 000000 101010 181818 202020 282828 303030 383838 404040 484848 4C4C4C 505050 545454 585858 5C5C5C 606060",
    "16 646464 686868 6C6C6C 707070 747474 787878 7C7C7C 808080 848484 8C8C8C 949494 9C9C9C A4A4A4 ACACAC B4B4B4 BCBCBC",
    "32 C4C4C4 CCCCCC D4D4D4 DCDCDC E4E4E4 ECECEC F4F4F4 FCFCFC 404030 555441 696752 7E7A63 928D76 A7A088 BBB29C D0C5AF",
    "48 3C0904 480A05 540B06 600C07 6C0D09 780D0A 840E0C 900E0D 9C0F10 A81114 B41318 C0151C CC1721 D81926 E41B2C F01E31",
    "64 515401 5D5F02 696A03 757604 818006 8C8A07 979409 A29D0B AEA70D B9B00F C4B911 CFC214 DACA16 E5D319 F1DB1C FCE41F",
    "80 376C16 3E731A 457A1F 4D8124 558729 5D8E2E 659534 6D9C3A 684532 7A543D 8B6348 9D7353 AF8360 C1946C D2A57A E4B787",
    "96 090D48 0D1352 11195C 162166 1C2971 22327B 293C85 31468F 395199 425DA3 4C69AD 5675B7 6182C2 6C8FCC 789DD6 85ABE0",
    "112 89ADE0 8CAFE0 90B1E0 93B3E0 97B5E0 9BB7E0 9EBAE0 A2BCE0 A6BEE0 A9C0E0 ADC2E0 B1C4E0 B4C6E0 B8C9E0 BCCBE0 BFCDE0",
    "128 C3CFE0 C7D1E0 CAD3E0 CED5E0 D2D8E0 D5DAE0 D9DCE0 DCDEE0 0E1815 14261F 183328 1B412D 1C4F30 1C5D30 1A6A2C 167823",
    "144 26381A 33511E 3C6B1C 428415 0C140C 1B331A 255125 2C702E 2C4811 395E1F 477331 588947 6C9E61 84B47F 283C1A 334B24",
    "160 3F592F 4C683C 8BA069 98A876 A5B084 B2B893 BDC0A2 C7C8B2 511A14 641E1A 772320 8A2726 9E2C2D B13237 C43942 D7404D",
    "176 626415 75761B 878620 999626 ABA52D BDB434 CFC23B E1D043 48752C 558035 638B3F 71964A 765846 93725B AF8D71 CBAA88",
    "192 1C215A 262F6A 323E7A 40508A 4F639A 6077AB 728CBB 87A2CB 67322D 843D3B A04A4C BD5961 737430 8F8E3E AAA54D C5BB5C",
    "208 5D7F45 738F56 866E5F B19983 363C6C 4D5785 66769D 8497B5 734C48 865655 9A6264 AD7074 7B7C4C 8E8D58 A09D65 B2AC73",
    "224 6C835B 7B8E69 88786D A59688 4F5377 616887 747E97 8995A7 846D6C 987D7E 89896E 9B987F 808A77 918A84 717485 868B96",
    "240 484823 58582B FC3B00 B00000 FCCF00 D8610A 172B94 6380CC 8C8C62 84845D 787245 5C6430 07D000 048C00 9F00A0 FFFFFF",
};

// Gives each colour as 0x00RRGGBB at its palette index. Slots start as 0xFFFFFFFF, which six hex
// digits can't produce, so an index the chart failed to cover would fail the comparison in the
// tests instead of passing as a real colour.
std::vector<uint32_t> ChartColours() {
  std::vector<uint32_t> colours(256, 0xFFFFFFFFu);
  for (const char* row : PALETTE_CHART) {
    std::istringstream in(row);
    int first = 0;
    in >> first;
    std::string hex;
    // Stops after sixteen colours or at the end of the row, whichever comes first. The row index
    // is read as decimal, the colours as hex: the row starting "48 3C0904" puts 0x3C0904 at index
    // 48, and its last colour F01E31 lands at 48 + 15 = 63.
    for (int i = 0; i < 16 && in >> hex; ++i) colours[first + i] = static_cast<uint32_t>(std::strtoul(hex.c_str(), nullptr, 16));
  }
  return colours;
}

}  // namespace

TEST(GamePalette, EveryEntryMatchesTheColourChart) {
  const std::vector<uint32_t> chart = ChartColours();
  for (int i = 0; i < 256; ++i) EXPECT_EQ(GAME_PALETTE[i], chart[i]) << "index " << i;
}

// Ties the named indices to literal colours, so this test doesn't depend on the chart parser. In
// the chart these four colours stand at 0, 16, 39 and 255.
TEST(GamePalette, NamedEntries) {
  EXPECT_EQ(GAME_PALETTE[PALETTE_TRANSPARENT], 0x3F6767u);
  EXPECT_EQ(GAME_PALETTE[PALETTE_GREY], 0x646464u);
  EXPECT_EQ(GAME_PALETTE[PALETTE_NEAR_WHITE], 0xFCFCFCu);
  EXPECT_EQ(GAME_PALETTE[255], 0xFFFFFFu);
}

TEST(GamePalette, ColourTableIsBlueGreenRedZero) {
  // 1024 bytes are 256 entries of four. The 0xAA fill makes the fourth byte count: if
  // WriteGamePaletteTable skipped it, the comparison with 0 below would fail.
  std::vector<uint8_t> table(1024, 0xAA);
  WriteGamePaletteTable(table.data());
  const std::vector<uint32_t> chart = ChartColours();
  for (int i = 0; i < 256; ++i) {
    // Blue comes first, so the colour's low byte goes to the lowest address. Index 63, F01E31,
    // becomes 31 1E F0 00 at bytes 252 to 255.
    EXPECT_EQ(table[4 * i + 0], chart[i] & 0xFF);
    EXPECT_EQ(table[4 * i + 1], (chart[i] >> 8) & 0xFF);
    // No mask is needed as long as the chart filled the slot, because the top byte of a parsed
    // colour is zero.
    EXPECT_EQ(table[4 * i + 2], chart[i] >> 16);
    EXPECT_EQ(table[4 * i + 3], 0);
  }
}

// Checks the size rule: rows are padded to a multiple of four bytes, software images have 40
// header bytes plus a 1024-byte colour table, hardware images only the 40. For 13x2 the software
// row is 13 padded to 16, the hardware row 39 padded to 40. A zero or negative dimension gives
// size 0.
TEST(PackedDib, SizesOfThePagesImages) {
  struct Case { int w, h; GraphicsVariant v; size_t size; };
  const Case cases[] = {
      {256, 384, VARIANT_SOFTWARE, 99368},  {256, 384, VARIANT_HARDWARE, 294952},
      {256, 64, VARIANT_SOFTWARE, 17448},   {256, 256, VARIANT_HARDWARE, 196648},
      {256, 176, VARIANT_SOFTWARE, 46120},  {256, 176, VARIANT_HARDWARE, 135208},
      {256, 330, VARIANT_SOFTWARE, 85544},  {256, 330, VARIANT_HARDWARE, 253480},
      {172, 508, VARIANT_SOFTWARE, 88440},  {172, 508, VARIANT_HARDWARE, 262168},
      {200, 189, VARIANT_SOFTWARE, 38864},  {256, 512, VARIANT_SOFTWARE, 132136},
      {512, 960, VARIANT_HARDWARE, 1474600}, {256, 400, VARIANT_HARDWARE, 307240},
      {13, 2, VARIANT_SOFTWARE, 1064 + 2 * 16}, {13, 2, VARIANT_HARDWARE, 40 + 2 * 40},
      {0, 10, VARIANT_SOFTWARE, 0},         {10, -1, VARIANT_HARDWARE, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(DibSize(c.w, c.h, c.v), c.size) << c.w << "x" << c.h;
}

TEST(PackedDib, EightBitHeaderIsByteExact) {
  // The 0xCC fill tells written bytes from untouched ones, both for header fields that must be
  // zero and for the first pixel.
  std::vector<uint8_t> block(DibSize(256, 384, VARIANT_SOFTWARE), 0xCC);
  WriteDibHeader(block.data(), 256, 384, VARIANT_SOFTWARE);
  // Fields are little-endian: width 256 is 0, 1, 0, 0 and height 384 (0x180) is 0x80, 1, 0, 0.
  // Then come one plane, 8 bits per pixel, no compression and an image size left at 0. The last
  // two fields give 256 colours used and 256 important.
  const uint8_t expected[40] = {40, 0, 0, 0,  0, 1, 0, 0,  0x80, 1, 0, 0,  1, 0,  8, 0,
                                0, 0, 0, 0,   0, 0, 0, 0,  0, 0, 0, 0,     0, 0, 0, 0,
                                0, 1, 0, 0,   0, 1, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 40), std::vector<uint8_t>(expected, expected + 40));
  // The colour table follows: entry 0 is 3F6767 as blue, green, red, 0; entry 255 is white.
  EXPECT_EQ(block[40], 0x67); EXPECT_EQ(block[41], 0x67); EXPECT_EQ(block[42], 0x3F); EXPECT_EQ(block[43], 0);
  // Entry 255 starts at 4 * 255 = 1020 within the table, and 1023 is its zero fourth byte.
  EXPECT_EQ(block[40 + 1020], 0xFF); EXPECT_EQ(block[40 + 1023], 0);
  EXPECT_EQ(block[1064], 0xCC) << "pixels are not touched";
}

TEST(PackedDib, TwentyFourBitHeaderIsByteExact) {
  std::vector<uint8_t> block(DibSize(13, 7, VARIANT_HARDWARE), 0xCC);
  WriteDibHeader(block.data(), 13, 7, VARIANT_HARDWARE);
  // The width stays 13 although rows are padded to 40 bytes; the padding shows only in DibSize.
  // Both colour counts are 0, as no table follows.
  const uint8_t expected[40] = {40, 0, 0, 0,  13, 0, 0, 0,  7, 0, 0, 0,  1, 0,  24, 0,
                                0, 0, 0, 0,   0, 0, 0, 0,   0, 0, 0, 0,  0, 0, 0, 0,
                                0, 0, 0, 0,   0, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 40), std::vector<uint8_t>(expected, expected + 40));
  // Without a colour table the pixels begin right after the header, so byte 40 must still hold the
  // fill.
  EXPECT_EQ(block[40], 0xCC);
  DibShape shape;
  ASSERT_TRUE(ReadDibShape(block.data(), shape));
  EXPECT_EQ(shape.width, 13);
  EXPECT_EQ(shape.height, 7);
  EXPECT_EQ(shape.bitCount, 24);
}

TEST(PackedDib, ForeignHeadersAreNotTakenForImages) {
  std::vector<uint8_t> block(DibSize(4, 4, VARIANT_HARDWARE));
  WriteDibHeader(block.data(), 4, 4, VARIANT_HARDWARE);
  DibShape shape;
  // Overwrites one little-endian 32-bit field in a copy, so each case differs from the valid
  // header in that field alone. The returned temporary lives until the end of the full expression,
  // which keeps its data() pointer valid during the call.
  auto withField = [&](size_t at, uint32_t value) {
    std::vector<uint8_t> b = block;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(value >> (8 * i));
    return b;
  };
  // 0xFFFFFFFC is -4 as a signed height, which in a bitmap header means the rows run from top to
  // bottom.
  EXPECT_FALSE(ReadDibShape(withField(8, 0xFFFFFFFCu).data(), shape)) << "top-down";
  EXPECT_FALSE(ReadDibShape(withField(16, 1).data(), shape)) << "compressed";
  EXPECT_FALSE(ReadDibShape(withField(0, 124).data(), shape)) << "other header size";
  std::vector<uint8_t> b16 = block;
  // The bit count is a 16-bit field at offset 14; its high byte is already 0, so changing the low
  // byte turns 24 into 16.
  b16[14] = 16;
  EXPECT_FALSE(ReadDibShape(b16.data(), shape));
  // A readable header isn't enough for DibMatches: the same 4x4 block is refused when the other
  // variant is asked for.
  EXPECT_FALSE(DibMatches(block.data(), 4, 4, VARIANT_SOFTWARE));
  EXPECT_TRUE(DibMatches(block.data(), 4, 4, VARIANT_HARDWARE));
}

TEST(PackedDib, BlankImagesFillEveryPixelAndZeroThePadding) {
  std::vector<uint8_t> hw(DibSize(5, 3, VARIANT_HARDWARE), 0xCC);
  // Red, green and blue all differ here, so a swapped pair of channels would show. The hardware
  // image must take the colour, not the index 9. Its rows are 15 bytes padded to 16.
  ASSERT_TRUE(MakeBlankImage(hw.data(), 5, 3, MakeColourRef(0x3F, 0x67, 0x68), 9, VARIANT_HARDWARE));
  for (int y = 0; y < 3; ++y) {
    const uint8_t* row = hw.data() + 40 + 16 * y;
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(row[3 * x + 0], 0x68);
      EXPECT_EQ(row[3 * x + 1], 0x67);
      EXPECT_EQ(row[3 * x + 2], 0x3F);
    }
    EXPECT_EQ(row[15], 0) << "padding";
  }
  std::vector<uint8_t> sw(DibSize(5, 3, VARIANT_SOFTWARE), 0xCC);
  // In the software image the index 254 must fill the pixels and the colour is not used. Rows are
  // 5 bytes padded to 8, so bytes 5 to 7 are padding.
  ASSERT_TRUE(MakeBlankImage(sw.data(), 5, 3, 0, 254, VARIANT_SOFTWARE));
  for (int y = 0; y < 3; ++y) {
    const uint8_t* row = sw.data() + 1064 + 8 * y;
    for (int x = 0; x < 5; ++x) EXPECT_EQ(row[x], 254);
    EXPECT_EQ(row[5], 0);
    EXPECT_EQ(row[7], 0);
  }
  EXPECT_TRUE(DibMatches(sw.data(), 5, 3, VARIANT_SOFTWARE));
  EXPECT_EQ(sw[40], 0x67) << "game palette";
}
