// The archive's token streams, byte for byte: runs of the encoder, grid pictures, the copies of the
// decoder in the 800-wide distance raster, damaged streams.
#include <gtest/gtest.h>

#include <vector>

#include "menuarchive/menu_archive.h"

namespace {

constexpr uint16_t K = ARCHIVE_KEY_COLOUR;

// The buffer is exactly the expanded size, two bytes a pixel, which is the most an encoding may
// take. A failed encoding comes back empty; pass ok to see the verdict itself.
std::vector<uint8_t> Encode(int index, int w, int h, const std::vector<uint16_t>& pixels, bool* ok = nullptr) {
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 2, 0xEE);
  size_t length = 0;
  const bool done = EncodeExpanded(index, w, h, pixels.data(), out.data(), length);
  if (ok) *ok = done;
  out.resize(done ? length : 0);
  return out;
}

// The 0xABCD filling makes a pixel the decoder left out show up when the caller compares. The
// verdict is checked here without stopping the test.
std::vector<uint16_t> Decode(const std::vector<uint8_t>& data, int w, int h, bool expectOk = true) {
  std::vector<uint16_t> pixels(static_cast<size_t>(w) * h, 0xABCD);
  EXPECT_EQ(DecodeEntryData(data.data(), data.size(), w, h, pixels.data()), expectOk);
  return pixels;
}

// A copy token: distance d, length code, direction.
std::vector<uint8_t> CopyToken(int d, int code, int direction) {
  // The distance has 17 bits: bits 2 to 9 fill the first byte, 10 to 16 the second, and the lowest
  // two the top of the third. Distance 12800 with code 6 and direction 2 gives 0x80, 0x8C, 0x32.
  // The top bit of the second byte marks a copy; a literal's 15-bit colour leaves it clear.
  return {static_cast<uint8_t>(d >> 2), static_cast<uint8_t>(0x80 | d >> 10),
          static_cast<uint8_t>((d & 3) << 6 | code << 3 | direction)};
}

std::vector<uint8_t> Literals(const std::vector<uint16_t>& values) {
  std::vector<uint8_t> out;
  for (uint16_t v : values) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  }
  return out;
}

std::vector<uint8_t> Cat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST(ArchiveEncoder, RunsOf65And66KeyPixelsAndRowsBreakingRuns) {
  struct Case {
    const char* what;
    int w, h;
    std::vector<uint16_t> pixels;
    std::vector<uint8_t> expected;
  };
  // The encoder ends a run at 65 pixels, count 64, although the decoder takes counts up to 255.
  // These two rows sit on either side of that limit: the 66th pixel needs a token of its own with
  // count 0.
  std::vector<uint16_t> row65(65, K), row66(66, K);
  std::vector<uint16_t> twoRows = {0x0001, K, K, K, K, 0x0002};  // 3 x 2: K K ends row 0, K K starts row 1
  const Case cases[] = {
      {"two key pixels: the first makes the count 0, the second 1", 2, 1, {K, K}, {0x1F, 0x7C, 0x01}},
      {"65 in a row: one run, count 64", 65, 1, row65, {0x1F, 0x7C, 64}},
      {"66 in a row: runs of 64 and 0", 66, 1, row66, {0x1F, 0x7C, 64, 0x1F, 0x7C, 0}},
      {"end of one row and start of the next: two runs", 3, 2, twoRows,
       {0x01, 0x00, 0x1F, 0x7C, 1, 0x1F, 0x7C, 1, 0x02, 0x00}},
      {"literals low byte first, a pixel closes a run", 4, 1, {0x1234, K, K, 0x7FFF},
       {0x34, 0x12, 0x1F, 0x7C, 1, 0xFF, 0x7F}},
  };
  for (const Case& c : cases) {
    bool ok = false;
    // Entry 500 is a team picture outside the grid pictures, so its key pixels are run-coded.
    EXPECT_EQ(Encode(600 - 100, c.w, c.h, c.pixels, &ok), c.expected) << c.what;
    EXPECT_TRUE(ok) << c.what;
    // ReadExpanded gives the pixels back, with the padding after the encoding never read.
    std::vector<uint8_t> stored = c.expected;
    // An expanded entry keeps its full size however short its encoding is. Here the 3 bytes for
    // two key pixels grow to 4, and reading has to stop at the last pixel, not at the last byte.
    stored.resize(c.pixels.size() * 2, 0x1F);
    std::vector<uint16_t> back(c.pixels.size());
    EXPECT_TRUE(ReadExpanded(500, c.w, c.h, stored.data(), stored.size(), back.data())) << c.what;
    EXPECT_EQ(back, c.pixels) << c.what;
  }
}

TEST(ArchiveEncoder, GridPicturesArePlainValuesWhileOtherTeamPicturesMakeRuns) {
  // Run-coded, row 0 takes 3 bytes and row 1 takes 2 + 3. That is 8 bytes, exactly the 2 x 2 x 2
  // allowed, so an encoding that just fits has to pass.
  const std::vector<uint16_t> pixels = {K, K, 0x0421, K};
  const std::vector<uint8_t> plain = {0x1F, 0x7C, 0x1F, 0x7C, 0x21, 0x04, 0x1F, 0x7C};
  for (int grid : {422, 427, 432}) {
    EXPECT_EQ(Encode(grid, 2, 2, pixels), plain) << grid;
    std::vector<uint16_t> back(4);
    ASSERT_TRUE(ReadExpanded(grid, 2, 2, plain.data(), plain.size(), back.data()));
    EXPECT_EQ(back, pixels) << "a key-colour pixel is an ordinary pixel in grid picture " << grid;
  }
  for (int other : {421, 433, 445}) {
    EXPECT_EQ(Encode(other, 2, 2, pixels), (std::vector<uint8_t>{0x1F, 0x7C, 1, 0x21, 0x04, 0x1F, 0x7C, 0}))
        << other;
    // The grid's plain bytes read as another picture: 0x7C1F, 0x1F is a run of 32, cut at 4 pixels.
    std::vector<uint16_t> back(4, 0);
    ASSERT_TRUE(ReadExpanded(other, 2, 2, plain.data(), plain.size(), back.data()));
    EXPECT_EQ(back, (std::vector<uint16_t>{K, K, K, K}));
  }
}

TEST(ArchiveEncoder, AnEncodingLongerThanTheExpandedSizeFails) {
  // Isolated key pixels cost 3 bytes each against 2.
  bool ok = true;
  EXPECT_TRUE(Encode(500, 4, 1, {K, 1, K, 1}, &ok).empty());
  EXPECT_FALSE(ok);
  EXPECT_TRUE(Encode(500, 3, 1, {K, 1, 1}, &ok).empty());  // 3 + 2 + 2 > 6
  EXPECT_FALSE(ok);
  Encode(500, 3, 1, {K, K, 1}, &ok);  // 3 + 2 = 5 <= 6
  EXPECT_TRUE(ok);
}

TEST(ArchiveDecoder, ReadsLiteralsRunsUpTo256AndStopsAtTheLastPixel) {
  const std::vector<uint8_t> data = {0x34, 0x12, 0x1F, 0x7C, 255, 0x01, 0x00};
  std::vector<uint16_t> pixels = Decode(data, 258, 1);
  EXPECT_EQ(pixels[0], 0x1234);
  for (int i = 1; i <= 256; ++i) ASSERT_EQ(pixels[i], K) << i;
  EXPECT_EQ(pixels[257], 0x0001);
  // A run longer than what is left produces only up to the last pixel.
  pixels = Decode({0x1F, 0x7C, 200}, 3, 1);
  EXPECT_EQ(pixels, (std::vector<uint16_t>{K, K, K}));
}

TEST(ArchiveDecoder, AVerticalStripCopiedFromTheRowsAbove) {
  // 4 x 20: 16 rows of distinct literals, then at (0, 16) a copy with direction 2 (step W) and
  // length 14 from (0, 0): distance 800 x 16 in the 800-wide raster.
  std::vector<uint16_t> rows;
  for (int i = 0; i < 64; ++i) rows.push_back(static_cast<uint16_t>(0x100 + i));
  const std::vector<uint8_t> data = Cat(Cat(Literals(rows), CopyToken(12800, 6, 2)), Literals({7, 7}));
  const std::vector<uint16_t> pixels = Decode(data, 4, 20);
  // The distance counts in rows of 800, but each step is one row of the picture, 4 pixels here.
  // The source therefore walks down column 0, and the 14th pixel comes from (0, 13) with value
  // 0x134.
  for (int k = 0; k < 14; ++k) EXPECT_EQ(pixels[64 + k], 0x100 + 4 * k) << k;
  EXPECT_EQ(pixels[78], 7);
}

TEST(ArchiveDecoder, CopiesInEveryDirection) {
  // 4 pixels wide; nine literals 0x100..0x108, so the copy's destination is (1, 2), pixel 9.
  std::vector<uint16_t> first;
  for (int i = 0; i < 9; ++i) first.push_back(static_cast<uint16_t>(0x100 + i));
  struct Case {
    const char* what;
    std::vector<uint8_t> copy;
    std::vector<uint16_t> expected;  // pixels 9 on
  };
  // In the raster the destination (1, 2) is 2 x 800 + 1 = 1601. Distance 1598 leads to 3, which is
  // (3, 0), and 798 leads to 803, which is (3, 1). The W-1 copy then reads pixels 3, 6 and 9, so
  // pixels must be written one by one: 9 is the one it has just produced.
  const Case cases[] = {
      {"direction 0, distance 1: the previous pixel repeated", CopyToken(1, 3, 0),
       {0x108, 0x108, 0x108, 0x108, 0x108}},
      {"direction 1 (W+1) from (0, 0)", CopyToken(1601, 0, 1), {0x100, 0x105}},
      {"direction 3 (W-1) from (3, 0), reading its own first pixel", CopyToken(1598, 1, 3), {0x103, 0x106, 0x103}},
      {"direction 4 (-1), length 7, from (3, 1)", CopyToken(798, 5, 4),
       {0x107, 0x106, 0x105, 0x104, 0x103, 0x102, 0x101}},
      {"direction 5 (-W-1) from (3, 1)", CopyToken(798, 0, 5), {0x107, 0x102}},
      {"direction 6 (-W) from (1, 1)", CopyToken(800, 0, 6), {0x105, 0x101}},
      {"direction 7 (-W+1) from (0, 1)", CopyToken(801, 0, 7), {0x104, 0x101}},
  };
  for (const Case& c : cases) {
    const int total = 9 + static_cast<int>(c.expected.size());
    // Rounded up to whole rows and filled with literals, because a stream that ends before the
    // picture fails. A two-pixel copy makes 11 pixels: 3 rows with one literal of padding.
    const int h = (total + 3) / 4;
    std::vector<uint16_t> padding(static_cast<size_t>(4 * h - total), 0x0777);
    const std::vector<uint16_t> pixels = Decode(Cat(Cat(Literals(first), c.copy), Literals(padding)), 4, h);
    EXPECT_EQ(std::vector<uint16_t>(pixels.begin() + 9, pixels.begin() + total), c.expected) << c.what;
  }
}

TEST(ArchiveDecoder, EveryLengthCodeAndACopyCutAtTheLastPixel) {
  const int lengths[8] = {2, 3, 4, 5, 6, 7, 14, 28};
  for (int code = 0; code < 8; ++code) {
    // The copy has to fill the picture exactly. A code read as fewer pixels would leave the stream
    // ending early, and the decode would fail.
    const int total = 1 + lengths[code];
    const std::vector<uint8_t> data = Cat(Literals({0x0042}), CopyToken(1, code, 0));
    EXPECT_EQ(Decode(data, total, 1), std::vector<uint16_t>(total, 0x0042)) << code;
  }
  // A 28-pixel copy with only 3 pixels left stops there and the stream is complete.
  EXPECT_EQ(Decode(Cat(Literals({0x0042}), CopyToken(1, 7, 0)), 4, 1), std::vector<uint16_t>(4, 0x0042));
}

TEST(ArchiveDecoder, DamagedStreamsFail) {
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    int w, h;
  };
  // The first copy stands at pixel 1 with distance 2, so it starts at -1. The second steps 3
  // pixels at a time from pixel 0, and its third source would be pixel 6 of a six-pixel picture.
  // The fourth starts well at pixel 0 and steps to -1. Checking only where a copy starts is
  // therefore not enough.
  const Case cases[] = {
      {"a copy from before the picture", Cat(Literals({1}), CopyToken(2, 0, 0)), 4, 1},
      {"a copy stepping past the picture's end", Cat(Literals({1, 2}), CopyToken(800, 2, 1)), 2, 3},
      {"a copy from a row above the first (negative q)", CopyToken(900, 0, 0), 4, 1},
      {"a copy stepping before pixel 0", Cat(Literals({1, 2}), CopyToken(2, 2, 4)), 6, 1},
      {"the stream ends before the picture", Literals({1, 2}), 3, 1},
      {"a run without its count", {0x1F, 0x7C}, 3, 1},
      {"a copy without its third byte", {0x04, 0x80}, 3, 1},
      {"an odd byte at the end", {0x01, 0x00, 0x02}, 2, 1},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> pixels(static_cast<size_t>(c.w) * c.h);
    EXPECT_FALSE(DecodeEntryData(c.data.data(), c.data.size(), c.w, c.h, pixels.data())) << c.what;
  }
  std::vector<uint16_t> pixels(3);
  EXPECT_FALSE(ReadExpanded(500, 3, 1, Literals({1, 2}).data(), 4, pixels.data())) << "expanded data too short";
}

TEST(ArchiveEntries, TeamOfEntryCoversTheFortyFiveEntriesOfEachTeam) {
  std::vector<int> count(12, 0);
  for (int i = 0; i < ARCHIVE_ENTRY_COUNT; ++i) ++count[TeamOfEntry(i)];
  // The other 345 are entries 0 to 9, 340 to 399, 444 and 566 to 839, which give 0.
  EXPECT_EQ(count[0], 840 - 11 * 45);
  for (int t = 1; t <= 11; ++t) EXPECT_EQ(count[t], 45) << t;
  for (int i : {0, 9, 340, 399, 444, 566, 839}) EXPECT_EQ(TeamOfEntry(i), 0) << i;
  struct Pin {
    int entry, team;
  };
  // The pins sit at the edges of the groups: 30 entries a team from 10, one a team from each of
  // 400, 411, 422 and 433, four from 445, six from 489 and one from 555.
  for (Pin p : {Pin{10, 1}, {39, 1}, {40, 2}, {339, 11}, {400, 1}, {410, 11}, {411, 1}, {422, 1}, {432, 11},
                {433, 1}, {443, 11}, {445, 1}, {448, 1}, {449, 2}, {488, 11}, {489, 1}, {494, 1}, {554, 11},
                {555, 1}, {565, 11}})
    EXPECT_EQ(TeamOfEntry(p.entry), p.team) << p.entry;
  int entries[MENU_PICTURES_PER_TEAM];
  // Teams count from 0 here but from 1 in TeamOfEntry, so team 3 gives 4 below. Its groups start
  // at 10 + 30 x 3 = 100, 445 + 4 x 3 = 457 and 489 + 6 x 3 = 507.
  TeamEntries(3, entries);
  EXPECT_EQ(entries[0], 100);
  EXPECT_EQ(entries[29], 129);
  EXPECT_EQ(entries[30], 403);
  EXPECT_EQ(entries[33], 436);
  EXPECT_EQ(entries[34], 457);
  EXPECT_EQ(entries[38], 507);
  EXPECT_EQ(entries[44], 558);
  for (int k = 0; k < MENU_PICTURES_PER_TEAM; ++k) EXPECT_EQ(TeamOfEntry(entries[k]), 4);
}

TEST(ArchiveEntries, PackedMeansAnyStoredSizeButWidthTimesHeightTimesTwo) {
  ArchiveEntry e;
  e.width = 10;
  e.height = 3;
  e.storedSize = 60;
  EXPECT_FALSE(IsEntryPacked(e));
  e.storedSize = 59;
  EXPECT_TRUE(IsEntryPacked(e));
  e.width = 0x80000000u;  // W x H x 2 overflows 32 bits: never equal to a stored size
  e.height = 2;
  // Cut to 32 bits the product would be 0 and equal this size, and the entry would pass for
  // expanded. The comparison needs a wider type.
  e.storedSize = 0;
  EXPECT_TRUE(IsEntryPacked(e));
}
