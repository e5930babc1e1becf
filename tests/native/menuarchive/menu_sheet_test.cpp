// Menu sheets: the blank sheet, pictures in their places, team sheets read from and written into
// the expanded stand-in archive, and the sheet bitmap file byte for byte.
#include "graphics/packed_dib.h"
#include "menuarchive/archive_fixture.h"

namespace {

std::vector<uint8_t> Sheet() { return std::vector<uint8_t>(MENU_SHEET_SIZE); }

// Three bytes a pixel, blue first.
std::vector<uint8_t> Bgr(const std::vector<uint8_t>& sheet, int x, int y) {
  const uint8_t* p = SheetPixel(sheet.data(), x, y);
  return {p[0], p[1], p[2]};
}

// The key colour 0x7C1F has 31 in its blue and red fields, and 31 x 8 = 248. GREEN uses the full
// 255, which no archive pixel turns into, since five bits times 8 end at 248.
const std::vector<uint8_t> KEY = {248, 0, 248}, BLACK = {0, 0, 0}, GREEN = {0, 255, 0};

// A bitmap file header for a sheet file with one field changed.
std::vector<uint8_t> SheetFileWith(size_t at, std::vector<uint8_t> value) {
  // Starts from a file the writer itself made, so the changed field is the only thing wrong with
  // it. The replacement bytes are given as they lie in the file, low byte first.
  std::vector<uint8_t> sheet = Sheet();
  NewSheet(sheet.data());
  const std::string path = MakeTestFolder() + "/s.bmp";
  EXPECT_TRUE(SaveSheetBitmap(path, sheet.data()));
  std::vector<uint8_t> bytes = ReadWholeFile(path);
  for (size_t k = 0; k < value.size(); ++k) bytes.at(at + k) = value[k];
  return bytes;
}

}  // namespace

TEST(MenuSheet, ABlankSheetHasTheOverlayAreaInKeyColourAndSixGreenMarks) {
  std::vector<uint8_t> sheet = Sheet();
  NewSheet(sheet.data());
  EXPECT_TRUE(DibMatches(sheet.data(), 948, 650, VARIANT_HARDWARE));
  EXPECT_EQ(Bgr(sheet, 0, 0), BLACK);
  // The area runs from column 1 to 479 and row 570 to 647. These two are its opposite corners, and
  // the three black pixels after them lie just outside its left, right and lower edges.
  EXPECT_EQ(Bgr(sheet, 1, 570), KEY);
  EXPECT_EQ(Bgr(sheet, 479, 647), KEY);
  EXPECT_EQ(Bgr(sheet, 0, 600), BLACK);
  EXPECT_EQ(Bgr(sheet, 480, 600), BLACK);
  EXPECT_EQ(Bgr(sheet, 100, 648), BLACK);
  for (int x : {1, 80, 160, 238, 320, 402}) EXPECT_EQ(Bgr(sheet, x, 569), GREEN) << x;
  EXPECT_EQ(Bgr(sheet, 2, 569), BLACK);
}

TEST(MenuSheet, PicturesGoInsideTheSheetOnly) {
  std::vector<uint8_t> sheet = Sheet();
  NewSheet(sheet.data());
  ArchiveEntry e;
  e.width = 2;
  e.height = 1;
  const uint16_t pixels[2] = {0x7C1F, static_cast<uint16_t>(1 | 2 << 5 | 3 << 10)};
  // Flush with the last column and row: 946 + 2 = 948 and 649 + 1 = 650, so a picture that just
  // fits is accepted. The second pixel has blue 1, green 2 and red 3, which become 8, 16 and 24.
  ASSERT_TRUE(PutPicture(e, sheet.data(), pixels, 946, 649));
  EXPECT_EQ(Bgr(sheet, 946, 649), KEY);
  EXPECT_EQ(Bgr(sheet, 947, 649), (std::vector<uint8_t>{8, 16, 24}));
  uint16_t back[2] = {};
  ASSERT_TRUE(GetPicture(e, sheet.data(), back, 946, 649));
  EXPECT_EQ(back[0], pixels[0]);
  EXPECT_EQ(back[1], pixels[1]);
  // The low three bits of each channel are dropped on the way back.
  SheetPixel(sheet.data(), 946, 649)[0] = 255;
  ASSERT_TRUE(GetPicture(e, sheet.data(), back, 946, 649));
  // Blue went from 248 to 255, and both give 31 when divided by 8.
  EXPECT_EQ(back[0], 0x7C1F);
  struct Place {
    int x, y;
    uint32_t w, h;
  };
  // Each place breaks one limit: 947 + 2 passes column 948, row 650 is one too low, -1 is left of
  // the sheet, then a picture too wide, one reaching row 651, and one ending at 832 + 140 = 972.
  for (Place p : {Place{947, 0, 2, 1}, {0, 650, 1, 1}, {-1, 0, 1, 1}, {0, 0, 949, 1}, {0, 1, 1, 650},
                  {832, 124, 140, 117}}) {
    e.width = p.w;
    e.height = p.h;
    std::vector<uint16_t> many(static_cast<size_t>(p.w) * p.h);
    const std::vector<uint8_t> before = sheet;
    EXPECT_FALSE(PutPicture(e, sheet.data(), many.data(), p.x, p.y)) << p.x << "," << p.y;
    EXPECT_FALSE(GetPicture(e, sheet.data(), many.data(), p.x, p.y)) << p.x << "," << p.y;
    // A refused picture is not cut to fit; the sheet must not change at all.
    EXPECT_TRUE(sheet == before);
  }
}

TEST(MenuSheet, TeamSheetsComeFromTheExpandedArchiveAndGoBackInPlace) {
  ArchiveGame g;
  // Kept from before the rebuild, so the expected pixels come from the packed streams and not from
  // the code that wrote the expanded ones.
  const std::vector<uint8_t> packed = g.Archive();
  ASSERT_TRUE(g.Ensure());
  std::vector<uint8_t> sheet = Sheet();
  ASSERT_TRUE(ReadTeamSheet(g.game, sheet.data(), g.Buffers(), 2));
  // Each picture at its place, as the game's packed picture decodes.
  int entries[MENU_PICTURES_PER_TEAM];
  TeamEntries(2, entries);
  // One or two pictures from most of the entry groups; 32 is the grid picture, stored without
  // runs.
  for (int k : {0, 20, 30, 32, 34, 38, 44}) {
    const ArchiveEntry e = EntryIn(packed, entries[k]);
    const std::vector<uint16_t> pixels = DecodedPixels(packed, entries[k]);
    std::vector<uint16_t> fromSheet(pixels.size());
    ASSERT_TRUE(GetPicture(e, sheet.data(), fromSheet.data(), SHEET_PLACES[k].x, SHEET_PLACES[k].y));
    EXPECT_EQ(fromSheet, pixels) << "picture " << k;
  }
  EXPECT_EQ(Bgr(sheet, 1, 569), GREEN) << "what no picture covers keeps the blank sheet";

  // Team 2's sheet written as team 5's: only team 5's data changes, and it reads back the same.
  const std::vector<uint8_t> before = g.Archive();
  // Sheets count teams from 0, so team 5 owns the entries for which TeamOfEntry gives 6.
  ASSERT_TRUE(WriteTeamSheet(g.game, sheet.data(), g.Buffers(), 5));
  const std::vector<uint8_t> after = g.Archive();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + ARCHIVE_DATA_OFFSET, after.begin())) << "directory";
  for (int i = 0; i < ARCHIVE_ENTRY_COUNT; ++i)
    if (TeamOfEntry(i) != 6) {
      ASSERT_TRUE(StoredBytes(after, EntryIn(after, i)) == StoredBytes(before, EntryIn(before, i))) << i;
    }
  std::vector<uint8_t> back = Sheet();
  ASSERT_TRUE(ReadTeamSheet(g.game, back.data(), g.Buffers(), 5));
  EXPECT_TRUE(back == sheet);
}

TEST(MenuSheet, ATeamSheetFailsOnAPictureLeavingTheSheetOrAPackedArchive) {
  ArchiveGame g;
  std::vector<uint8_t> sheet = Sheet();
  std::vector<uint8_t> blank = Sheet();
  NewSheet(blank.data());
  EXPECT_FALSE(WriteTeamSheet(g.game, blank.data(), g.Buffers(), 0)) << "packed pictures have no room in place";
  const std::vector<uint8_t> packed = g.Archive();
  EXPECT_TRUE(g.Archive() == packed);
  ASSERT_TRUE(g.Ensure());
  // Logo frame 20 of team 0 (entry 30, at (832, 124)) made 140 pixels wide, within its stored bytes.
  std::vector<uint8_t> bytes = g.Archive();
  const size_t at = ARCHIVE_DIRECTORY_OFFSET + ARCHIVE_ENTRY_SIZE * 30;
  const ArchiveEntry e = EntryIn(bytes, 30);
  // The new size has to fit the bytes already stored, or the reading could fail for lack of data.
  // This way the only thing wrong is the place: 832 + 140 = 972 passes column 948.
  ASSERT_GE(e.width * e.height, 140u * 88u);
  Put32Le(bytes, at + 8, 140);
  Put32Le(bytes, at + 12, 88);
  WriteWholeFile(ArchiveOf(g.game), bytes);
  EXPECT_FALSE(ReadTeamSheet(g.game, sheet.data(), g.Buffers(), 0));
  // The damage stays with the team that owns the entry. Teams run from 0 to 10, so 11 is refused.
  EXPECT_TRUE(ReadTeamSheet(g.game, sheet.data(), g.Buffers(), 1));
  EXPECT_FALSE(ReadTeamSheet(g.game, sheet.data(), g.Buffers(), 11));
  std::filesystem::remove(ArchiveOf(g.game));
  EXPECT_FALSE(ReadTeamSheet(g.game, sheet.data(), g.Buffers(), 1));
}

TEST(MenuSheet, ASheetBitmapRoundTripsByteForByte) {
  ArchiveGame g;
  ASSERT_TRUE(g.Ensure());
  std::vector<uint8_t> sheet = Sheet();
  ASSERT_TRUE(ReadTeamSheet(g.game, sheet.data(), g.Buffers(), 7));
  const std::string path = g.root + "/menu.bmp";
  ASSERT_TRUE(SaveSheetBitmap(path, sheet.data()));
  const std::vector<uint8_t> file = ReadWholeFile(path);
  ASSERT_EQ(file.size(), 1996854u);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(GetLe32(file, 2), 1996854u);
  EXPECT_EQ(GetLe32(file, 10), 54u);
  // The file is wider than the 948-column sheet. Sheet pixels take 948 x 3 = 2844 bytes of each
  // 3072-byte row, and the rest is filler.
  EXPECT_EQ(GetLe32(file, 18), 1024u);
  EXPECT_EQ(GetLe32(file, 22), 650u);
  // Columns 948..1023 of every row are black.
  for (int r : {0, 325, 649})
    for (size_t c = 2844; c < 3072; ++c) ASSERT_EQ(file[54 + 3072 * r + c], 0) << r;
  std::vector<uint8_t> back = Sheet();
  ASSERT_TRUE(LoadSheetBitmap(path, back.data()));
  // The comparison takes in the sheet's header as well, which the load has to write itself, since
  // back starts as zeros.
  EXPECT_TRUE(back == sheet);
}

TEST(MenuSheet, SheetBitmapsOfAnotherShapeOrFormAreRefused) {
  struct Case {
    const char* what;
    size_t at;
    std::vector<uint8_t> value;
  };
  // The offsets are those of the bitmap headers: 18 width, 22 height, 28 bits per pixel, 30
  // compression. 0xFF, 0x03 is 1023, and 0x76, 0xFD, 0xFF, 0xFF is -650, the form for rows stored
  // top first.
  const Case cases[] = {
      {"width 1023", 18, {0xFF, 0x03, 0, 0}},
      {"width 1025", 18, {0x01, 0x04, 0, 0}},
      {"height -650 (top-down)", 22, {0x76, 0xFD, 0xFF, 0xFF}},
      {"8 bits", 28, {8, 0}},
      {"32 bits", 28, {32, 0}},
      {"RLE compression", 30, {1, 0, 0, 0}},
      {"not BM", 0, {'M', 'B'}},
  };
  std::vector<uint8_t> sheet = Sheet();
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = SheetFileWith(c.at, c.value);
    // Checked in memory and again through a file, so both ways in refuse the same shapes.
    EXPECT_FALSE(DecodeSheetBitmap(bytes.data(), bytes.size(), sheet.data())) << c.what;
    const std::string path = MakeTestFolder() + "/wrong.bmp";
    WriteWholeFile(path, bytes);
    EXPECT_FALSE(LoadSheetBitmap(path, sheet.data())) << c.what;
  }
  // Writing 'B' over the 'B' already there changes nothing, so this file is a good one. It shows
  // that the refusals above come from the changed fields.
  std::vector<uint8_t> good = SheetFileWith(0, {'B'});
  EXPECT_TRUE(DecodeSheetBitmap(good.data(), good.size(), sheet.data()));
  good.pop_back();
  EXPECT_FALSE(DecodeSheetBitmap(good.data(), good.size(), sheet.data())) << "a file short of its last row";
  EXPECT_FALSE(LoadSheetBitmap(MakeTestFolder() + "/none.bmp", sheet.data()));
}
