// The expanded-form reader and the picture-to-sheet conversion against plain reference loops kept
// here: the same result and the same bytes left in the output, for valid, cut and random streams
// and for pictures at every edge of the sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "menuarchive/menu_archive.h"
#include "menuarchive/menu_sheet.h"

namespace {

// Checks the optimised readers and converters by running each twice, with the plain-path switch
// off and on, against slow loops written here. Random streams and pictures come from fixed seeds,
// the reference loop fills an expected buffer, and the function under test must give the same
// return value and the same buffer, even when it refuses its input. UsePlainMenuPathsForTesting
// sets state that outlives the call, so each user here puts it back to false before the test ends.
constexpr uint16_t KEY = ARCHIVE_KEY_COLOUR;
// Fills the output buffers before a read. Elements nobody wrote keep it, so comparing whole
// buffers also shows how far a failing read got and whether anything was written past the picture.
constexpr uint16_t POISON = 0xBEEF;

// --- Reference: one value at a time ------------------------------------------------------------

bool ReferenceReadExpanded(int index, int width, int height, const uint8_t* data, size_t size,
                           uint16_t* pixels) {
  // Negative sizes must be refused before the casts to size_t below, which would turn them into
  // huge totals.
  if (width < 0 || height < 0) return false;
  const size_t total = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Entries of the grid range have no runs: there the key colour is an ordinary value with no
  // count byte after it.
  const bool plain = index >= ARCHIVE_GRID_FIRST && index <= ARCHIVE_GRID_LAST;
  size_t n = 0, at = 0;
  while (n < total) {
    // A cut stream fails only here or at a missing count byte, and the pixels read so far stay
    // written. Bytes left over once the picture is full are not looked at.
    if (at + 2 > size) return false;
    const uint16_t value = static_cast<uint16_t>(data[at] | data[at + 1] << 8);
    at += 2;
    if (value == KEY && !plain) {
      if (at >= size) return false;
      // The count byte holds one less than the run length, so 0 gives one pixel and 255 gives 256.
      // A run longer than the rest of the picture is cut at its end and is no error.
      const size_t count = data[at++] + 1u;
      for (size_t k = 0; k < count && n < total; ++k) pixels[n++] = KEY;
    } else {
      pixels[n++] = value;
    }
  }
  return true;
}

// The packed decoder as plainly as it can be said: every copy pixel by pixel, its place divided out.
bool ReferenceDecodeEntryData(const uint8_t* data, size_t size, int width, int height, uint16_t* pixels) {
  if (width < 0 || height < 0) return false;
  const size_t total = static_cast<size_t>(width) * static_cast<size_t>(height);
  // A copy may read ahead of the pixels decoded so far, and it must find 0 there. It also means
  // that a stream failing halfway leaves zeros, not the caller's old values, in the rest of the
  // picture.
  for (size_t i = 0; i < total; ++i) pixels[i] = 0;
  const int lengths[8] = {2, 3, 4, 5, 6, 7, 14, 28};
  const long w = width;
  // Index steps in a picture stored row by row, clockwise from right: right, down-right, down,
  // down-left, left, up-left, up, up-right. They are signed because half of them go backwards.
  const long steps[8] = {1, w + 1, w, w - 1, -1, -w - 1, -w, -w + 1};
  size_t n = 0, at = 0;
  while (n < total) {
    if (at + 2 > size) return false;
    const uint8_t b0 = data[at], b1 = data[at + 1];
    at += 2;
    // The top bit of the second byte tells a copy from a literal or run, so literals carry only 15
    // bits.
    if ((b1 & 0x80) == 0) {
      if (b0 == 0x1F && b1 == 0x7C) {
        if (at >= size) return false;
        const size_t count = data[at++] + 1u;
        for (size_t k = 0; k < count && n < total; ++k) pixels[n++] = KEY;
      } else {
        pixels[n++] = static_cast<uint16_t>(b1 << 8 | b0);
      }
      continue;
    }
    if (at >= size) return false;
    const uint8_t b2 = data[at++];
    // The distance has 17 bits: seven from b1, eight from b0 and the top two of b2, at most 127 *
    // 1024 + 255 * 4 + 3 = 131071.
    const long distance = static_cast<long>(b1 & 0x7F) * 1024 + static_cast<long>(b0) * 4 + (b2 >> 6);
    // The division is safe for width 0, because total is then 0 and the loop is never entered.
    const long x = static_cast<long>(n % static_cast<size_t>(width)), y = static_cast<long>(n / static_cast<size_t>(width));
    // Distances count in rows of 800 pixels whatever the picture's width. At width 40 and n = 85,
    // x is 5 and y is 2; distance 800 gives q = 805, which is row 1, column 5, so source is 45,
    // the pixel directly above. A negative q always gives a negative source, which the check below
    // refuses.
    const long q = 800 * y + x - distance;
    const long source = (q / 800) * w + q % 800;
    const long step = steps[b2 & 7];
    // The length is cut to the pixels still missing before the range check, so a source place that
    // only the cut part would have read cannot make the copy fail.
    const long count = std::min<long>(lengths[(b2 >> 3) & 7], static_cast<long>(total - n));
    // All source places are checked before the first pixel is written, so a refused copy leaves no
    // part of itself in the output.
    for (long k = 0; k < count; ++k) {
      const long from = source + step * k;
      if (from < 0 || static_cast<size_t>(from) >= total) return false;
    }
    // The order matters when source and target overlap: with the source one pixel back and step 1,
    // each pixel read is the one just written, so the last colour is repeated.
    for (long k = 0; k < count; ++k) pixels[n + k] = pixels[source + step * k];
    n += static_cast<size_t>(count);
  }
  return true;
}

// Each five-bit channel becomes one byte, the lowest bits first, times 8: 0x7FFF gives 248, 248,
// 248. Bit 15 is dropped. The loop does not check the sheet's edges, so callers must know that the
// picture fits.
void ReferencePutPicture(const ArchiveEntry& entry, uint8_t* sheet, const uint16_t* pixels, int x, int y) {
  for (uint32_t row = 0; row < entry.height; ++row)
    for (uint32_t column = 0; column < entry.width; ++column) {
      const uint16_t p = *pixels++;
      uint8_t* out = SheetPixel(sheet, x + static_cast<int>(column), y + static_cast<int>(row));
      out[0] = static_cast<uint8_t>((p & 31) * 8);
      out[1] = static_cast<uint8_t>(((p >> 5) & 31) * 8);
      out[2] = static_cast<uint8_t>(((p >> 10) & 31) * 8);
    }
}

// The way back keeps the top five bits of each byte, so 248 to 255 all become 31, and bit 15 of
// the result is 0. As with the put loop, the caller checks the fit.
void ReferenceGetPicture(const ArchiveEntry& entry, const uint8_t* sheet, uint16_t* pixels, int x, int y) {
  for (uint32_t row = 0; row < entry.height; ++row)
    for (uint32_t column = 0; column < entry.width; ++column) {
      const uint8_t* in = SheetPixel(sheet, x + static_cast<int>(column), y + static_cast<int>(row));
      *pixels++ = static_cast<uint16_t>((in[0] / 8) | (in[1] / 8) << 5 | (in[2] / 8) << 10);
    }
}

// --- Streams ---------------------------------------------------------------------------------

void PutValue(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

// Literals and runs in random mixtures; `keyShare` in 256ths decides how often a run starts.
std::vector<uint8_t> RandomStream(std::mt19937& random, size_t values, unsigned keyShare) {
  std::vector<uint8_t> out;
  // Counts tokens, not pixels: one run can stand for up to 256 pixels, so a stream often holds
  // more than the picture needs.
  for (size_t k = 0; k < values; ++k) {
    if (random() % 256 < keyShare) {
      PutValue(out, KEY);
      // One run in three has the greatest length, 256 pixels; the others have 1 to 70.
      out.push_back(static_cast<uint8_t>(random() % 3 == 0 ? 255 : random() % 70));
    } else {
      // Values that share a byte with the key, so a half match is met often.
      const uint16_t near[] = {0x7C00, 0x001F, 0x1F7C, 0x7C1E, 0x7D1F, 0xFC1F};
      PutValue(out, random() % 4 == 0 ? near[random() % 6] : static_cast<uint16_t>(random()));
    }
  }
  return out;
}

// Packed streams: literals, runs and copies of every direction and length, with distances that
// reach the pixel before, the row above (800 back) and its neighbours, and far outside.
std::vector<uint8_t> RandomPackedStream(std::mt19937& random, size_t tokens) {
  std::vector<uint8_t> out;
  const int distances[] = {1, 2, 3, 4, 5, 799, 800, 801, 1599, 1600, 1601, 2400, 7, 131071};
  for (size_t k = 0; k < tokens; ++k) {
    const unsigned kind = random() % 10;
    if (kind < 4) {
      // The mask keeps the top bit clear, otherwise the value would be read as a copy.
      PutValue(out, static_cast<uint16_t>(random() & 0x7FFF));
    } else if (kind < 5) {
      PutValue(out, KEY);
      out.push_back(static_cast<uint8_t>(random() % 40));
    } else {
      const int d = random() % 8 == 0 ? static_cast<int>(random() % 131072) : distances[random() % 14];
      const int code = static_cast<int>(random() % 8), direction = random() % 3 == 0 ? static_cast<int>(random() % 8) : 0;
      // Splits the distance the way the decoder joins it: 801 gives 200 here, no bits in the next
      // byte and 1 in the top two bits of the third, and 200 * 4 + 1 is 801.
      out.push_back(static_cast<uint8_t>(d >> 2));
      out.push_back(static_cast<uint8_t>(0x80 | d >> 10));
      out.push_back(static_cast<uint8_t>((d & 3) << 6 | code << 3 | direction));
    }
  }
  return out;
}

// Compares both paths with one reference result, for the first `size` bytes of data. A failed
// assertion leaves only this helper, so the calling test goes on to its next cut.
void ExpectSameRead(int index, int width, int height, const std::vector<uint8_t>& data, size_t size) {
  const size_t total = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<uint16_t> expected(total + 8, POISON);
  const bool expectedOk = ReferenceReadExpanded(index, width, height, data.data(), size, expected.data());
  for (const bool plain : {false, true}) {
    UsePlainMenuPathsForTesting(plain);
    std::vector<uint16_t> got(total + 8, POISON);
    const bool ok = ReadExpanded(index, width, height, data.data(), size, got.data());
    // Reset before the assertions, because a failing one returns at once and would leave the plain
    // path on for later tests.
    UsePlainMenuPathsForTesting(false);
    ASSERT_EQ(ok, expectedOk) << "entry " << index << " " << width << "x" << height << " size " << size << " plain " << plain;
    ASSERT_EQ(got, expected) << "entry " << index << " " << width << "x" << height << " size " << size << " plain " << plain;
  }
}

}  // namespace

TEST(MenuFastPaths, ReadExpandedMatchesTheValueByValueReaderOnEveryCut) {
  std::mt19937 random(20270102);
  struct Case {
    int width, height;
    unsigned keyShare;
  };
  const Case cases[] = {{0, 0, 40}, {1, 1, 0},  {1, 1, 255}, {3, 1, 40},  {4, 1, 0},  {5, 3, 60}, {7, 7, 10},
                        {8, 2, 128}, {17, 5, 3}, {64, 4, 30}, {65, 2, 200}, {128, 128, 8}, {33, 9, 0}};
  for (const Case& c : cases)
    for (const int index : {0, 400, ARCHIVE_GRID_FIRST, ARCHIVE_GRID_LAST, ARCHIVE_GRID_LAST + 1}) {
      const size_t total = static_cast<size_t>(c.width) * c.height;
      // Streams shorter, as long as and longer than the picture needs, cut at every length.
      for (const size_t values : {total / 2, total, total + 5}) {
        const std::vector<uint8_t> data = RandomStream(random, values, c.keyShare);
        const size_t step = data.size() > 600 ? 37 : 1;
        for (size_t size = 0; size <= data.size(); size += step) ExpectSameRead(index, c.width, c.height, data, size);
        // The step of 37 can jump over the full length: 700 bytes are cut at 666 and then not
        // again. The whole stream is therefore compared separately.
        ExpectSameRead(index, c.width, c.height, data, data.size());
      }
    }
}

TEST(MenuFastPaths, ReadExpandedMatchesOnKeyValuesAtEveryPlaceOfAFourValueGroup) {
  // A run opened at value k of an otherwise literal stream, for k across two groups of four, and a
  // stream that ends in the key value without its count.
  for (int k = 0; k < 10; ++k) {
    std::vector<uint8_t> data;
    for (int j = 0; j < k; ++j) PutValue(data, static_cast<uint16_t>(0x1234 + j));
    PutValue(data, KEY);
    // Three key pixels, so the stream holds k + 12 pixels for a picture of 18: it runs short for k
    // up to 5 and fills the picture from 6 on.
    data.push_back(2);
    for (int j = 0; j < 9; ++j) PutValue(data, static_cast<uint16_t>(0x4321 + j));
    ExpectSameRead(0, 6, 3, data, data.size());
    ExpectSameRead(0, 6, 3, data, 2 * static_cast<size_t>(k) + 2);
    // In a grid entry the count byte is no count but the low half of the next value, so every
    // later value is read one byte out of step.
    ExpectSameRead(ARCHIVE_GRID_FIRST, 6, 3, data, data.size());
  }
}

TEST(MenuFastPaths, PutAndGetPictureMatchThePixelByPixelConversionsAtEveryEdge) {
  for (const bool plain : {false, true}) {
    UsePlainMenuPathsForTesting(plain);
    // Seeded anew for each path, so both get the same sheets and pictures.
    std::mt19937 random(948650);
    struct Case {
      uint32_t width, height;
      int x, y;
    };
    const Case cases[] = {{0, 0, 0, 0},     {0, 5, 3, 3},     {5, 0, 3, 3},     {1, 1, 0, 0},
                          {1, 1, 947, 649}, {2, 3, 946, 0},   {3, 2, 0, 648},   {128, 128, 820, 522},
                          {948, 1, 0, 0},   {948, 650, 0, 0}, {7, 9, 100, 200}, {1, 650, 947, 0},
                          {949, 1, 0, 0},   {4, 4, 945, 10},  {4, 4, -1, 10},   {4, 4, 10, 647},
                          {8, 3, 940, 5},   {9, 2, 939, 0},   {15, 1, 933, 649}, {16, 2, 932, 7},
                          {17, 3, 1, 1},    {23, 5, 925, 640}, {24, 1, 924, 0},  {31, 2, 0, 0}};
    std::vector<uint8_t> expected(MENU_SHEET_SIZE), got(MENU_SHEET_SIZE);
    for (const Case& c : cases) {
      for (uint8_t& b : expected) b = static_cast<uint8_t>(random());
      // Starting from equal sheets makes a byte changed outside the picture show, and a refused
      // put must leave the sheet as it was.
      got = expected;
      std::vector<uint16_t> pixels(static_cast<size_t>(c.width) * c.height);
      for (uint16_t& p : pixels) p = static_cast<uint16_t>(random());
      ArchiveEntry entry;
      entry.width = c.width;
      entry.height = c.height;
      // The start needs its own check, since a picture of width 0 at the right edge would pass the
      // sum. The casts keep the sums signed, so an x of -1 stays negative.
      const bool fits = c.x >= 0 && c.y >= 0 && c.x + static_cast<int64_t>(c.width) <= MENU_SHEET_WIDTH &&
                        c.y + static_cast<int64_t>(c.height) <= MENU_SHEET_HEIGHT && c.x < MENU_SHEET_WIDTH &&
                        c.y < MENU_SHEET_HEIGHT;
      if (fits) ReferencePutPicture(entry, expected.data(), pixels.data(), c.x, c.y);
      EXPECT_EQ(PutPicture(entry, got.data(), pixels.data(), c.x, c.y), fits) << c.width << "x" << c.height;
      EXPECT_TRUE(got == expected) << c.width << "x" << c.height << " at " << c.x << "," << c.y << " plain " << plain;
      // And back from the random sheet: every value as the plain loop cuts it, nothing past the picture.
      for (uint8_t& b : got) b = static_cast<uint8_t>(random());
      // When the picture does not fit, both buffers stay at the fill value, so a refused get must
      // write nothing.
      std::vector<uint16_t> cut(pixels.size() + 8, POISON), plainCut(pixels.size() + 8, POISON);
      if (fits) ReferenceGetPicture(entry, got.data(), plainCut.data(), c.x, c.y);
      EXPECT_EQ(GetPicture(entry, got.data(), cut.data(), c.x, c.y), fits) << c.width << "x" << c.height;
      EXPECT_TRUE(cut == plainCut) << c.width << "x" << c.height << " at " << c.x << "," << c.y << " plain " << plain;
    }
  }
  UsePlainMenuPathsForTesting(false);
}

TEST(MenuFastPaths, DecodeEntryDataMatchesThePixelByPixelDecoder) {
  std::mt19937 random(13107);
  int decoded = 0;
  for (int round = 0; round < 3000; ++round) {
    // Every fiftieth round has width 0, where a decode must succeed without reading or writing.
    const int width = round % 50 == 0 ? 0 : 1 + static_cast<int>(random() % 40);
    const int height = 1 + static_cast<int>(random() % 12);
    const size_t total = static_cast<size_t>(width) * height;
    const std::vector<uint8_t> data = RandomPackedStream(random, 4 + total / 2);
    // At least four tokens are made, so size() - 1 cannot wrap below zero.
    for (const size_t size : {data.size(), data.size() / 2, data.size() - 1}) {
      std::vector<uint16_t> expected(total + 8, POISON);
      const bool expectedOk = ReferenceDecodeEntryData(data.data(), size, width, height, expected.data());
      decoded += expectedOk;
      for (const bool plain : {false, true}) {
        UsePlainMenuPathsForTesting(plain);
        std::vector<uint16_t> got(total + 8, POISON);
        const bool ok = DecodeEntryData(data.data(), size, width, height, got.data());
        UsePlainMenuPathsForTesting(false);
        ASSERT_EQ(ok, expectedOk) << round << " plain " << plain;
        ASSERT_EQ(got, expected) << round << " " << width << "x" << height << " size " << size << " plain " << plain;
      }
    }
  }
  // The empty pictures give 60 * 3 = 180 successes at most, so the limit cannot be reached without
  // real ones.
  EXPECT_GT(decoded, 500) << "too few streams decode whole to compare complete pictures";
}
