// The fast Software JAM decoding and rewriting against plain ones written for clarity: the same
// image and file bytes, the same refusals and an untouched image on failure, for random and
// awkward files, with the wide table mapping and with the plain one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "graphics/jam_software.h"
#include "graphics/jam_table_map.h"
#include "graphics/jam_wide_paths.h"
#include "graphics/packed_dib.h"

namespace {

constexpr uint8_t UNTOUCHED = 0xA5;

unsigned Get16(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }

void Put16(std::vector<uint8_t>& b, size_t at, unsigned v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

struct PlainEntry {
  unsigned x, y, w, h, offset, count;
};

struct PlainLayout {
  unsigned n = 0, rows = 0;
  size_t tableArea = 0, pixels = 0;
  std::vector<PlainEntry> entries;
};

// The file's layout as the format describes it; false for a file that does not hold it.
bool PlainParse(const std::vector<uint8_t>& file, PlainLayout& layout) {
  if (file.size() < 4) return false;
  layout.n = Get16(file, 0);
  layout.rows = Get16(file, 2);
  layout.tableArea = 4 + 32 * static_cast<size_t>(layout.n);
  if (layout.rows < 1 || file.size() < layout.tableArea) return false;
  for (unsigned i = 0; i < layout.n; ++i) {
    const size_t at = 4 + 32 * static_cast<size_t>(i);
    const PlainEntry e{file[at], Get16(file, at + 1), Get16(file, at + 4), Get16(file, at + 6), Get16(file, at + 12),
                       Get16(file, at + 16)};
    if (e.count > 256) return false;
    if (e.count > 0 && layout.tableArea + e.offset + e.count > file.size()) return false;
    layout.entries.push_back(e);
  }
  const PlainEntry* last = layout.n ? &layout.entries.back() : nullptr;
  layout.pixels = layout.tableArea + (last ? last->offset + 4 * static_cast<size_t>(last->count) : 0);
  return layout.pixels + 256 * static_cast<size_t>(layout.rows) <= file.size();
}

// Calls `f(x, y)` for every pixel of the entry's rectangle that lies on the sheet.
template <typename F>
void ForEachPixel(const PlainEntry& e, unsigned rows, F&& f) {
  for (unsigned y = e.y; y < e.y + e.h && y < rows; ++y)
    for (unsigned x = e.x; x < e.x + e.w && x < 256; ++x) f(x, y);
}

// The decoding as the file format describes it, one pixel at a time.
bool PlainDecode(const std::vector<uint8_t>& file, int rows, int count, std::vector<uint8_t>& image) {
  PlainLayout layout;
  if (!PlainParse(file, layout) || static_cast<int>(layout.rows) != rows) return false;
  if (count != JAM_ANY_COUNT && static_cast<int>(layout.n) != count) return false;
  WriteDibHeader(image.data(), 256, rows, VARIANT_SOFTWARE);
  uint8_t* sheet = DibPixels(image.data());
  std::fill(sheet, sheet + 256 * static_cast<size_t>(rows), 0);
  auto at = [&](unsigned x, unsigned y) { return sheet + (static_cast<size_t>(rows) - 1 - y) * 256 + x; };
  for (int withTables = 0; withTables < 2; ++withTables)
    for (const PlainEntry& e : layout.entries) {
      if ((e.count > 0) != (withTables == 1)) continue;
      ForEachPixel(e, layout.rows, [&](unsigned x, unsigned y) {
        const uint8_t v = file[layout.pixels + y * 256 + x];
        *at(x, y) = e.count == 0 ? v : v < e.count ? file[layout.tableArea + e.offset + v] : 0;
      });
    }
  return true;
}

// The rewriting as the format describes it: each table the sorted distinct values of its
// rectangle (or the identity), packed in directory order, four copies each, then the pixels.
bool PlainEncode(const std::vector<uint8_t>& old, const std::vector<uint8_t>& image, int rows, int count,
                 bool identity, std::vector<uint8_t>& out) {
  PlainLayout layout;
  if (!PlainParse(old, layout) || static_cast<int>(layout.rows) != rows || static_cast<int>(layout.n) != count ||
      !DibMatches(image.data(), 256, rows, VARIANT_SOFTWARE))
    return false;
  std::vector<uint8_t> picture(256 * static_cast<size_t>(rows));
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < 256; ++x) picture[y * 256 + x] = DibPixels(image.data())[(rows - 1 - y) * 256 + x];
  std::vector<uint8_t> stored = picture, tables;
  out.assign(old.begin(), old.begin() + static_cast<long>(layout.tableArea));
  for (size_t i = 0; i < layout.entries.size(); ++i) {
    if (tables.size() > 0xFFFF) return false;
    const PlainEntry& e = layout.entries[i];
    std::vector<uint8_t> table;
    if (e.count != 0) {
      for (int v = 0; v < 256; ++v) {
        bool present = identity;
        ForEachPixel(e, layout.rows, [&](unsigned x, unsigned y) { present = present || picture[y * 256 + x] == v; });
        if (present) table.push_back(static_cast<uint8_t>(v));
      }
      ForEachPixel(e, layout.rows, [&](unsigned x, unsigned y) {
        const uint8_t v = picture[y * 256 + x];
        stored[y * 256 + x] = static_cast<uint8_t>(std::find(table.begin(), table.end(), v) - table.begin());
      });
      Put16(out, 4 + 32 * i + 16, static_cast<unsigned>(table.size()));
    }
    Put16(out, 4 + 32 * i + 12, static_cast<unsigned>(tables.size()));
    for (int copy = 0; copy < 4; ++copy) tables.insert(tables.end(), table.begin(), table.end());
  }
  out.insert(out.end(), tables.begin(), tables.end());
  out.insert(out.end(), stored.begin(), stored.end());
  return true;
}

struct Shape {
  int x, y, w, h, count;
};

// A well-formed file with the entries given (tables of random palette indexes packed in order),
// random pixels that mostly fall inside their tables, and a few trailing bytes.
std::vector<uint8_t> FileOf(int rows, const std::vector<Shape>& shapes, std::mt19937& random) {
  std::vector<uint8_t> file(4 + 32 * shapes.size());
  Put16(file, 0, static_cast<unsigned>(shapes.size()));
  Put16(file, 2, static_cast<unsigned>(rows));
  std::vector<uint8_t> tables;
  for (size_t i = 0; i < shapes.size(); ++i) {
    const Shape& s = shapes[i];
    const size_t at = 4 + 32 * i;
    for (size_t k = 0; k < 32; ++k) file[at + k] = static_cast<uint8_t>(random());
    file[at] = static_cast<uint8_t>(s.x);
    Put16(file, at + 1, static_cast<unsigned>(s.y));
    Put16(file, at + 4, static_cast<unsigned>(s.w));
    Put16(file, at + 6, static_cast<unsigned>(s.h));
    Put16(file, at + 12, static_cast<unsigned>(tables.size()));
    Put16(file, at + 16, static_cast<unsigned>(s.count));
    for (int k = 0; k < 4 * s.count; ++k) tables.push_back(static_cast<uint8_t>(random()));
  }
  file.insert(file.end(), tables.begin(), tables.end());
  for (int i = 0; i < 256 * rows; ++i) {
    const unsigned r = random();
    file.push_back(static_cast<uint8_t>(r % 8 == 0 ? r >> 8 : (r >> 8) % 24));
  }
  for (unsigned k = random() % 4; k > 0; --k) file.push_back(static_cast<uint8_t>(random()));
  return file;
}

Shape RandomShape(int rows, std::mt19937& random) {
  const int counts[] = {0, 1, 2, 15, 16, 17, 24, 64, 127, 128, 129, 200, 255, 256};
  Shape s;
  s.x = static_cast<int>(random() % 256);
  s.y = static_cast<int>(random() % (rows + 4));
  s.w = static_cast<int>(random() % 5 == 0 ? 256 + random() % 300 : random() % 257);
  s.h = static_cast<int>(random() % (rows + 4));
  s.count = counts[random() % std::size(counts)];
  return s;
}

// Up to `most` entries of random shapes.
std::vector<Shape> RandomDirectory(int rows, unsigned most, std::mt19937& random) {
  std::vector<Shape> shapes;
  for (unsigned n = random() % (most + 1); n > 0; --n) shapes.push_back(RandomShape(rows, random));
  return shapes;
}

// Decodes with the program's code and the plain one into images that start alike, and compares
// the outcome and every byte.
void ExpectSameDecoding(const std::vector<uint8_t>& file, int rows, int count, const char* what) {
  std::vector<uint8_t> fast(DibSize(256, rows, VARIANT_SOFTWARE), UNTOUCHED), plain = fast;
  const bool fastOk = DecodeSoftwareJam(file.data(), file.size(), rows, count, fast.data());
  const bool plainOk = PlainDecode(file, rows, count, plain);
  ASSERT_EQ(fastOk, plainOk) << what;
  ASSERT_TRUE(fast == plain) << what;
}

class SoftwareJamSameBytes : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { AllowJamWidePaths(GetParam()); }
  void TearDown() override { AllowJamWidePaths(true); }
};

TEST_P(SoftwareJamSameBytes, RandomDirectoriesDecodeAsThePlainWay) {
  std::mt19937 random(GetParam() ? 7 : 11);
  int decoded = 0;
  for (int round = 0; round < 300; ++round) {
    const int rows = 1 + static_cast<int>(random() % 70);
    const std::vector<Shape> shapes = RandomDirectory(rows, 6, random);
    const std::vector<uint8_t> file = FileOf(rows, shapes, random);
    ExpectSameDecoding(file, rows, JAM_ANY_COUNT, "random file");
    decoded += DecodeSoftwareJam(file.data(), file.size(), rows, JAM_ANY_COUNT,
                                 std::vector<uint8_t>(DibSize(256, rows, VARIANT_SOFTWARE)).data());
  }
  EXPECT_GT(decoded, 250);  // the rounds reach the decoding, not only the refusals
}

TEST_P(SoftwareJamSameBytes, EveryStretchWidthAndPlaceOfOneRectangle) {
  std::mt19937 random(3);
  for (int count : {1, 16, 128, 129, 256})
    for (int x : {0, 1, 63, 64, 100, 192, 255})
      for (int w : {1, 2, 7, 8, 9, 63, 64, 65, 127, 128, 129, 191, 255, 256}) {
        const int rows = 3;
        const std::vector<uint8_t> file = FileOf(rows, {{x, 1, w, 2, count}}, random);
        ExpectSameDecoding(file, rows, 1, "one rectangle");
      }
}

TEST_P(SoftwareJamSameBytes, OverlapsIdentityTablesAndSheetsNoRectangleCovers) {
  std::mt19937 random(5);
  const std::vector<std::vector<Shape>> directories = {
      {},                                                     // nothing covered: all cleared
      {{0, 0, 256, 384, 256}},                                // the whole sheet
      {{0, 0, 128, 30, 40}, {128, 0, 128, 30, 50}},           // helmets side by side
      {{10, 5, 100, 20, 0}, {50, 10, 100, 20, 30}},           // a table over a raw rectangle
      {{50, 10, 100, 20, 30}, {10, 5, 100, 20, 0}},           // the same in the other order
      {{0, 0, 256, 10, 20}, {0, 5, 256, 10, 200}},            // the later table wins
      {{255, 383, 1, 1, 1}, {0, 0, 1, 1, 0}},                 // single corner pixels
      {{0, 380, 256, 100, 17}, {200, 0, 300, 2, 128}},        // rectangles past the sheet
  };
  for (const std::vector<Shape>& shapes : directories) {
    std::vector<uint8_t> file = FileOf(384, shapes, random);
    ExpectSameDecoding(file, 384, static_cast<int>(shapes.size()), "listed directory");
    // The same with identity tables (the wheel textures): a stored value decodes to itself.
    for (size_t i = 0, offset = 4 + 32 * shapes.size(); i < shapes.size(); offset += 4 * shapes[i].count, ++i)
      for (int k = 0; k < 4 * shapes[i].count; ++k) file[offset + k] = static_cast<uint8_t>(k % shapes[i].count);
    ExpectSameDecoding(file, 384, static_cast<int>(shapes.size()), "identity tables");
  }
}

TEST_P(SoftwareJamSameBytes, DamagedFilesAreRefusedAlikeAndLeaveTheImage) {
  std::mt19937 random(9);
  const std::vector<uint8_t> good = FileOf(20, {{0, 0, 256, 10, 100}, {0, 10, 256, 10, 7}}, random);
  ExpectSameDecoding(good, 20, 2, "good");
  ExpectSameDecoding(good, 21, 2, "other rows");
  ExpectSameDecoding(good, 20, 3, "other count");
  for (size_t cut : {size_t{0}, size_t{3}, size_t{4}, size_t{40}, size_t{68}, good.size() - 256 * 20 - 5})
    ExpectSameDecoding(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)), 20, 2, "cut");
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> bad = good;
    for (unsigned n = 1 + random() % 3; n > 0; --n) bad[random() % 100] = static_cast<uint8_t>(random());
    ExpectSameDecoding(bad, 20, JAM_ANY_COUNT, "damaged directory");
  }
}

// Rewrites with the program's code and the plain one and compares the outcome and every byte.
void ExpectSameRewriting(const std::vector<uint8_t>& old, const std::vector<uint8_t>& image, int rows, int count,
                         bool identity, const char* what) {
  std::vector<uint8_t> fast{1, 2, 3}, plain{1, 2, 3};
  const bool fastOk = EncodeSoftwareJam(old.data(), old.size(), image.data(), rows, count, identity, fast);
  const bool plainOk = PlainEncode(old, image, rows, count, identity, plain);
  ASSERT_EQ(fastOk, plainOk) << what;
  if (fastOk) ASSERT_TRUE(fast == plain) << what;
}

// A sheet whose pixels come from a few colours, with runs, so that rectangles hold from one to
// all 256 of them.
std::vector<uint8_t> RandomSheet(int rows, std::mt19937& random) {
  std::vector<uint8_t> image(DibSize(256, rows, VARIANT_SOFTWARE));
  WriteDibHeader(image.data(), 256, rows, VARIANT_SOFTWARE);
  const unsigned colours = 1 + random() % 256;
  uint8_t* pixels = DibPixels(image.data());
  for (size_t i = 0; i < 256 * static_cast<size_t>(rows);) {
    const uint8_t v = static_cast<uint8_t>(random() % colours);
    for (unsigned run = 1 + random() % 9; run > 0 && i < 256 * static_cast<size_t>(rows); --run) pixels[i++] = v;
  }
  return image;
}

TEST_P(SoftwareJamSameBytes, RewritingRandomDirectoriesGivesThePlainFile) {
  std::mt19937 random(GetParam() ? 19 : 23);
  int rewritten = 0;
  for (int round = 0; round < 200; ++round) {
    const int rows = 1 + static_cast<int>(random() % 40);
    const std::vector<Shape> shapes = RandomDirectory(rows, 5, random);
    const std::vector<uint8_t> old = FileOf(rows, shapes, random);
    const std::vector<uint8_t> image = RandomSheet(rows, random);
    const int count = static_cast<int>(shapes.size());
    for (bool identity : {false, true}) ExpectSameRewriting(old, image, rows, count, identity, "random directory");
    std::vector<uint8_t> out;
    rewritten += EncodeSoftwareJam(old.data(), old.size(), image.data(), rows, count, false, out);
  }
  EXPECT_GT(rewritten, 150);
}

TEST_P(SoftwareJamSameBytes, RewritingListedDirectoriesAndRefusals) {
  std::mt19937 random(29);
  const std::vector<std::vector<Shape>> directories = {
      {{0, 0, 256, 384, 1}},                                            // one table over the whole sheet
      {{0, 0, 128, 30, 5}, {128, 0, 128, 30, 5}, {0, 30, 256, 2, 0}},    // side by side, then raw pixels
      {{10, 5, 100, 20, 3}, {50, 10, 100, 20, 30}},                     // overlapping tables
      {{255, 383, 1, 1, 1}, {3, 400, 10, 10, 9}, {250, 0, 0, 5, 4}},    // a corner, off the sheet, no width
  };
  for (const std::vector<Shape>& shapes : directories) {
    const std::vector<uint8_t> old = FileOf(384, shapes, random);
    const std::vector<uint8_t> image = RandomSheet(384, random);
    const int count = static_cast<int>(shapes.size());
    for (bool identity : {false, true}) ExpectSameRewriting(old, image, 384, count, identity, "listed directory");
    ExpectSameRewriting(old, image, 384, count + 1, false, "another count");
    ExpectSameRewriting(old, RandomSheet(383, random), 384, count, false, "another shape of image");
    ExpectSameRewriting(std::vector<uint8_t>(old.begin(), old.end() - 300), image, 384, count, false, "cut file");
  }
}

INSTANTIATE_TEST_SUITE_P(WideAndPlain, SoftwareJamSameBytes, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Wide" : "Plain"; });

// The mapping itself, row by row, against out[x] = map[in[x]].
TEST(SheetRowMapping, BothPathsGiveTheTableOfEveryPixel) {
  std::mt19937 random(13);
  std::vector<uint8_t> in(256 * 4), identity(256), scattered(256);
  for (uint8_t& b : in) b = static_cast<uint8_t>(random());
  for (int v = 0; v < 256; ++v) identity[v] = static_cast<uint8_t>(v), scattered[v] = static_cast<uint8_t>(random());
  for (bool wide : {true, false}) {
    AllowJamWidePaths(wide);
    for (const std::vector<uint8_t>* map : {&identity, &scattered})
      for (int width : {1, 5, 8, 63, 64, 65, 128, 200, 256}) {
        std::vector<uint8_t> out(256 * 4, 0x77), expected = out;
        // Bottom-up output rows, as in a bitmap: row 0 of `in` lands in the last row of `out`.
        MapSheetRows(in.data() + 1, 256, out.data() + 3 * 256 + 2, -256, 3, std::min(width, 254), map->data());
        for (int y = 0; y < 3; ++y)
          for (int x = 0; x < std::min(width, 254); ++x)
            expected[(3 - y) * 256 + 2 + x] = (*map)[in[1 + y * 256 + x]];
        EXPECT_TRUE(out == expected) << "wide " << wide << " width " << width;
      }
  }
  AllowJamWidePaths(true);
}

}  // namespace
