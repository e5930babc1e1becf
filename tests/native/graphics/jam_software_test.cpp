// Software JAM files: decoding, rewriting and refusing.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "graphics/bitmap_file.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "graphics/jam_scramble.h"
#include "graphics/jam_software.h"
#include "graphics/packed_dib.h"
#include "jam_fixtures.h"
#include "platform/file_system.h"
#include "test_support.h"

namespace {

// Builds descrambled Software JAM files in memory and checks decoding, rewriting and refusal, both
// directly and through the path-based calls. A file is a 4-byte header with count and rows,
// 32-byte entries, colour tables, then 256 pixel bytes per row. Inside a rectangle with a table a
// stored byte is an index into that table; without one it is the palette index. DecodeSoftwareJam
// and EncodeSoftwareJam take descrambled bytes, so InstallSoftware scrambles a file before JamRead
// or JamWrite meets it. JamWrite rewrites an existing file, which has to be installed first.
constexpr int ROWS = 40;

// Two images: a 100 x 10 one with the table 5, 6, 7 and a 50 x 5 one without a table; every stored
// byte is (x + 3y) mod 4 inside the first, x + y outside.
std::vector<uint8_t> TwoImageFile(const std::vector<uint8_t>& trailing = {}) {
  std::vector<uint8_t> pixels(256 * ROWS);
  for (int y = 0; y < ROWS; ++y)
    for (int x = 0; x < 256; ++x)
      pixels[y * 256 + x] = static_cast<uint8_t>(x < 100 && y < 10 ? (x + 3 * y) % 4 : x + y);
  // The pixels of this rectangle hold 0 to 3 but the table has three colours, so index 3 lies just
  // past its end.
  FixtureEntry a{0, 0, 100, 10, {5, 6, 7}};
  FixtureEntry b{100, 20, 50, 5, {}};
  return SoftwareJamBytes(ROWS, {a, b}, pixels, trailing);
}

// Takes descrambled bytes and writes them scrambled, as JamRead expects. The returned path is in
// JamPath's own form, so a test passes it through HostPath before it opens the file itself.
std::string InstallSoftware(const std::string& folder, int jamId, const std::vector<uint8_t>& descrambled) {
  std::filesystem::create_directories(folder + "/ZRVJAMS/Liveries");
  std::filesystem::create_directories(folder + "/ZRVJAMS/main");
  std::filesystem::create_directories(folder + "/ZRVJAMS/GenJam");
  const std::string path = JamPath(folder, jamId, VARIANT_SOFTWARE);
  WriteWholeFile(HostPath(path), Scrambled(descrambled));
  return path;
}

struct ProgressLog {
  std::vector<std::pair<int, int>> counters;
  int steps = 0;
  std::string file;
};

// The lambdas capture nothing and reach the log through context, so log must outlive the reporter
// and stay at the same address.
ProgressReporter Reporter(ProgressLog& log) {
  ProgressReporter r;
  r.context = &log;
  r.setFile = [](void* c, const char* path, unsigned) { static_cast<ProgressLog*>(c)->file = path; };
  r.setCounter = [](void* c, int n, int total) { static_cast<ProgressLog*>(c)->counters.push_back({n, total}); };
  r.step = [](void* c, int delta) { static_cast<ProgressLog*>(c)->steps += delta; };
  return r;
}

}  // namespace

TEST(SoftwareJam, DecodesTablesRawEntriesAndEmptySpace) {
  const std::vector<uint8_t> file = TwoImageFile();
  std::vector<uint8_t> image = SoftwareSheet(ROWS);
  ASSERT_TRUE(DecodeSoftwareJam(file.data(), file.size(), ROWS, 2, image.data()));
  EXPECT_TRUE(DibMatches(image.data(), 256, ROWS, VARIANT_SOFTWARE));
  const uint8_t table[] = {5, 6, 7, 0};  // a stored index equal to the count decodes to 0
  for (int y = 0; y < ROWS; ++y)
    for (int x = 0; x < 256; ++x) {
      // Outside both rectangles the result is 0 even though the file stores x + y there.
      uint8_t expected = 0;
      // At (3, 0) the stored index 3 gives 0, and at (1, 1) the stored index is 4 % 4 = 0, which
      // gives 5.
      if (x < 100 && y < 10) expected = table[(x + 3 * y) % 4];
      if (x >= 100 && x < 150 && y >= 20 && y < 25) expected = static_cast<uint8_t>(x + y);
      ASSERT_EQ(SheetPixel(image, ROWS, x, y), expected) << x << "," << y;
    }
}

TEST(SoftwareJam, RectanglesPastTheSheetAreCut) {
  std::vector<uint8_t> pixels(256 * 4, 1);
  // The rectangle claims columns 200 to 499 and rows 2 to 101 of a 256 x 4 sheet, so columns 200
  // to 255 of rows 2 and 3 remain. The checks below sit at its far corner and just outside its
  // left and top edges.
  const std::vector<uint8_t> file = SoftwareJamBytes(4, {FixtureEntry{200, 2, 300, 100, {9, 9}}}, pixels);
  std::vector<uint8_t> image = SoftwareSheet(4);
  ASSERT_TRUE(DecodeSoftwareJam(file.data(), file.size(), 4, JAM_ANY_COUNT, image.data()));
  EXPECT_EQ(SheetPixel(image, 4, 255, 3), 9);
  EXPECT_EQ(SheetPixel(image, 4, 199, 3), 0);
  EXPECT_EQ(SheetPixel(image, 4, 200, 1), 0);
}

TEST(SoftwareJam, CountAndHeightChecks) {
  const std::string folder = MakeTestFolder();
  const std::string path = InstallSoftware(folder, 0, TwoImageFile());
  std::vector<uint8_t> image = HardwareSheet(ROWS);
  EXPECT_TRUE(JamRead(folder, 0, VARIANT_SOFTWARE, ROWS, 2, image.data()));
  EXPECT_FALSE(JamRead(folder, 0, VARIANT_SOFTWARE, ROWS, 3, image.data())) << "another count, by JamId";
  EXPECT_EQ(JamReadFile(path, ROWS, image.data()), JAM_READ_SOFTWARE) << "any count, by path";
  EXPECT_FALSE(JamRead(folder, 0, VARIANT_SOFTWARE, ROWS + 1, 2, image.data()));
  EXPECT_EQ(JamReadFile(path, ROWS + 1, image.data()), JAM_READ_NEITHER);
  EXPECT_FALSE(JamRead(folder, 1, VARIANT_SOFTWARE, ROWS, 2, image.data())) << "missing file";
}

TEST(SoftwareJam, TrailingBytesAreReadPastAndDroppedOnWrite) {
  const std::string folder = MakeTestFolder();
  const std::vector<uint8_t> plain = TwoImageFile();
  const std::string path = InstallSoftware(folder, 0, TwoImageFile({1, 2, 3, 4, 5, 6, 7}));
  std::vector<uint8_t> withTrailer = SoftwareSheet(ROWS), without = SoftwareSheet(ROWS);
  ASSERT_TRUE(JamRead(folder, 0, VARIANT_SOFTWARE, ROWS, 2, withTrailer.data()));
  ASSERT_TRUE(DecodeSoftwareJam(plain.data(), plain.size(), ROWS, 2, without.data()));
  EXPECT_EQ(withTrailer, without);
  ASSERT_TRUE(JamWrite(withTrailer.data(), ROWS, 2, folder, 0, VARIANT_SOFTWARE));
  // Table of the first image: the distinct values 0 (the cut index), 5, 6, 7.
  EXPECT_EQ(ReadWholeFile(HostPath(path)).size(), 4 + 32 * 2 + 4 * 4 + 256 * ROWS);
}

TEST(SoftwareJam, WriteThenReadGivesTheImageInsideEveryRectangle) {
  const std::string folder = MakeTestFolder();
  InstallSoftware(folder, 59, TwoImageFile());
  std::vector<uint8_t> image = SoftwareSheet(ROWS);
  for (int y = 0; y < ROWS; ++y)
    for (int x = 0; x < 256; ++x) SheetPixel(image, ROWS, x, y) = static_cast<uint8_t>(x * 7 + y * 13 + 1);
  ASSERT_TRUE(JamWrite(image.data(), ROWS, 2, folder, 59, VARIANT_SOFTWARE));
  std::vector<uint8_t> back = SoftwareSheet(ROWS);
  ASSERT_TRUE(JamRead(folder, 59, VARIANT_SOFTWARE, ROWS, 2, back.data()));
  for (int y = 0; y < ROWS; ++y)
    for (int x = 0; x < 256; ++x) {
      const bool first = x < 100 && y < 10;
      const bool second = x >= 100 && x < 150 && y >= 20 && y < 25;
      // A read gives 0 outside the rectangles whatever the file stores there, so the round trip is
      // exact inside them and nowhere promised beyond.
      ASSERT_EQ(SheetPixel(back, ROWS, x, y), first || second ? SheetPixel(image, ROWS, x, y) : 0) << x << "," << y;
    }
}

TEST(SoftwareJam, TablesAreSortedPackedAndWrittenFourTimes) {
  std::vector<uint8_t> pixels(256 * 8, 0);
  const std::vector<uint8_t> old = SoftwareJamBytes(8, {FixtureEntry{0, 0, 4, 1, {1}}, FixtureEntry{0, 4, 256, 1, {2}},
                                                        FixtureEntry{0, 6, 8, 1, {}}}, pixels, {9, 9});
  std::vector<uint8_t> image = SoftwareSheet(8);
  // Three distinct colours sort to 3, 40, 200, so 40 is stored as 1, 3 as 0 and 200 as 2; the
  // repeated 40 takes no second place in the table.
  const uint8_t firstRow[] = {40, 3, 40, 200};
  for (int x = 0; x < 4; ++x) SheetPixel(image, 8, x, 0) = firstRow[x];
  // The row runs backwards through the 256 byte values. Its sorted table is then 0 to 255, the
  // largest a table can be, and each local index equals its colour.
  for (int x = 0; x < 256; ++x) SheetPixel(image, 8, x, 4) = static_cast<uint8_t>(255 - x);
  for (int x = 0; x < 8; ++x) SheetPixel(image, 8, x, 6) = static_cast<uint8_t>(100 + x);
  SheetPixel(image, 8, 10, 7) = 77;  // outside every rectangle: written as it is
  std::vector<uint8_t> out;
  ASSERT_TRUE(EncodeSoftwareJam(old.data(), old.size(), image.data(), 8, 3, false, out));
  SoftwareJamLayout layout;
  ASSERT_TRUE(ParseSoftwareJam(out.data(), out.size(), layout));
  ASSERT_EQ(layout.entries.size(), 3u);
  EXPECT_EQ(layout.entries[0].tableCount, 3);
  EXPECT_EQ(layout.entries[0].tableOffset, 0);
  EXPECT_EQ(layout.entries[1].tableCount, 256) << "256 distinct colours";
  // Four copies of a three-colour table take 12 bytes, so the next table starts at 12; four copies
  // of 256 colours take 1024, so the third entry points to 1036.
  EXPECT_EQ(layout.entries[1].tableOffset, 12);
  EXPECT_EQ(layout.entries[2].tableCount, 0);
  EXPECT_EQ(layout.entries[2].tableOffset, 12 + 1024) << "moved to the end of the tables";
  const size_t area = 4 + 32 * 3;
  EXPECT_EQ(std::vector<uint8_t>(out.begin() + area, out.begin() + area + 12),
            (std::vector<uint8_t>{3, 40, 200, 3, 40, 200, 3, 40, 200, 3, 40, 200}));
  for (int copy = 0; copy < 4; ++copy)
    for (int v = 0; v < 256; ++v) ASSERT_EQ(out[area + 12 + 256 * copy + v], v);
  EXPECT_EQ(layout.pixelOffset, area + 12 + 1024);
  EXPECT_EQ(out.size(), area + 12 + 1024 + 256 * 8) << "the trailing bytes are gone";
  const uint8_t* stored = out.data() + layout.pixelOffset;
  EXPECT_EQ(stored[0], 1);  // 40 is the second of 3, 40, 200
  EXPECT_EQ(stored[1], 0);
  EXPECT_EQ(stored[3], 2);
  EXPECT_EQ(stored[4 * 256 + 0], 255) << "local index of 255";
  EXPECT_EQ(stored[6 * 256 + 3], 103) << "no table: the palette index";
  EXPECT_EQ(stored[7 * 256 + 10], 77);
  // The uninterpreted bytes of the entries are preserved.
  for (size_t i = 0; i < 3; ++i)
    for (size_t k : {3u, 8u, 9u, 10u, 11u, 14u, 15u, 18u, 31u}) ASSERT_EQ(out[4 + 32 * i + k], old[4 + 32 * i + k]);
}

TEST(SoftwareJam, AFileWhoseLastEntryHasNoTableReadsBackAfterItsTablesChange) {
  // The pixels follow (last entry's table offset + 4 x its count): when the tables before it grow,
  // its offset must follow them.
  std::vector<uint8_t> pixels(256 * 4, 0);
  const std::vector<uint8_t> old = SoftwareJamBytes(4, {FixtureEntry{0, 0, 16, 1, {1}}, FixtureEntry{0, 2, 16, 1, {}}}, pixels);
  std::vector<uint8_t> image = SoftwareSheet(4);
  for (int x = 0; x < 16; ++x) SheetPixel(image, 4, x, 0) = static_cast<uint8_t>(x + 1);
  for (int x = 0; x < 16; ++x) SheetPixel(image, 4, x, 2) = static_cast<uint8_t>(200 + x);
  std::vector<uint8_t> out;
  // The new table of 16 colours takes 4 * 16 = 64 bytes, so the pixels start at 4 + 64 + 64 = 132.
  // The last entry has count 0 and must carry offset 64 to lead there; with a stale offset the
  // rows would be read from the wrong place.
  ASSERT_TRUE(EncodeSoftwareJam(old.data(), old.size(), image.data(), 4, 2, false, out));
  std::vector<uint8_t> back = SoftwareSheet(4);
  ASSERT_TRUE(DecodeSoftwareJam(out.data(), out.size(), 4, 2, back.data()));
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(SheetPixel(back, 4, x, 0), x + 1);
    EXPECT_EQ(SheetPixel(back, 4, x, 2), 200 + x);
  }
}

TEST(SoftwareJam, WheelTexturesGetTheIdentityTable) {
  const std::string folder = MakeTestFolder();
  std::vector<uint8_t> pixels(256 * 256, 0);
  const std::string path = InstallSoftware(folder, 50, SoftwareJamBytes(256, {FixtureEntry{0, 0, 256, 256, {4, 5}}}, pixels));
  std::vector<uint8_t> image = SoftwareSheet(256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) SheetPixel(image, 256, x, y) = static_cast<uint8_t>(x ^ y);
  ASSERT_TRUE(JamWrite(image.data(), 256, 1, folder, 50, VARIANT_SOFTWARE));
  std::vector<uint8_t> file = ReadWholeFile(HostPath(path));
  // The file on disk is scrambled, and the call that scrambles also restores it, after which fixed
  // offsets can be checked.
  JamScramble(file.data(), file.size());
  ASSERT_EQ(file.size(), 4 + 32 + 1024 + 256 * 256u);
  EXPECT_EQ(file[4 + 16] | file[4 + 17] << 8, 256);
  // Four copies of 0 to 255 start at 36, after the 4-byte header and one 32-byte entry.
  for (int i = 0; i < 1024; ++i) ASSERT_EQ(file[36 + i], i % 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) ASSERT_EQ(file[36 + 1024 + y * 256 + x], x ^ y) << "pixels keep their indexes";
}

TEST(SoftwareJam, BadFilesAreRefusedAndTheImageIsUntouched) {
  const std::vector<uint8_t> good = TwoImageFile();
  auto refused = [](const std::vector<uint8_t>& file, const char* what) {
    std::vector<uint8_t> image(DibSize(256, ROWS, VARIANT_SOFTWARE), 0xCC);
    EXPECT_FALSE(DecodeSoftwareJam(file.data(), file.size(), ROWS, JAM_ANY_COUNT, image.data())) << what;
    for (uint8_t b : image) ASSERT_EQ(b, 0xCC) << what;
  };
  // The header, both entries and the table end at 4 + 64 + 12 = 80, so single steps up to 200
  // break off each field there. Beyond that the cuts fall in the pixels, and steps of 997 keep the
  // loop short.
  for (size_t cut = 0; cut < good.size(); cut += cut < 200 ? 1 : 997)
    refused(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)), "truncated");
  std::vector<uint8_t> pixels(256 * ROWS);
  std::vector<uint8_t> farTable = good;
  // The table offset sits 12 bytes into an entry; 65535 lies beyond the 10320 bytes of the file.
  FixturePut16(farTable, 4 + 12, 0xFFFF);
  refused(farTable, "table offset outside the file");
  std::vector<uint8_t> farPixels = good;
  // The second entry is the last, and the pixels are found from its offset plus four times its
  // count, so 4 + 64 + 65535 puts them past the end.
  FixturePut16(farPixels, 4 + 32 + 12, 0xFFFF);
  refused(farPixels, "pixels past the end (the last entry's offset)");
  refused(SoftwareJamBytes(ROWS, {FixtureEntry{0, 0, 1, 1, std::vector<uint8_t>(257, 1)}}, pixels), "count above 256");
  std::vector<uint8_t> manyEntries = good;
  manyEntries[0] = 0xFF;
  manyEntries[1] = 0xFF;
  refused(manyEntries, "a directory longer than the file");
  std::vector<uint8_t> noRows = good;
  noRows[2] = noRows[3] = 0;
  refused(noRows, "no rows");
  // The table of an earlier entry may point anywhere the file has bytes; past the end it fails.
  refused(SoftwareJamBytes(ROWS, {FixtureEntry{0, 0, 1, 1, {1}, 0xFFFF, 1}, FixtureEntry{0, 0, 1, 1, {}}}, pixels),
          "an earlier table past the end");
}

TEST(SoftwareJam, AFailedWriteLeavesTheGamesFileAsItWas) {
  const std::string folder = MakeTestFolder();
  const std::string path = InstallSoftware(folder, 0, TwoImageFile());
  const std::vector<uint8_t> before = ReadWholeFile(HostPath(path));
  std::vector<uint8_t> image = SoftwareSheet(ROWS);
  EXPECT_FALSE(JamWrite(image.data(), ROWS, 3, folder, 0, VARIANT_SOFTWARE)) << "another count";
  EXPECT_FALSE(JamWrite(image.data(), ROWS + 1, 2, folder, 0, VARIANT_SOFTWARE)) << "other rows";
  // JamWrite gets a bare pointer, so the image's own header is what can tell a 24-bit image from
  // an 8-bit one.
  std::vector<uint8_t> hardware = HardwareSheet(ROWS);
  EXPECT_FALSE(JamWrite(hardware.data(), ROWS, 2, folder, 0, VARIANT_SOFTWARE)) << "a 24-bit image";
  EXPECT_FALSE(JamWrite(image.data(), ROWS, 2, folder, 1, VARIANT_SOFTWARE)) << "no file to rewrite";
  EXPECT_FALSE(std::filesystem::exists(HostPath(JamPath(folder, 1, VARIANT_SOFTWARE)))) << "never created";
  EXPECT_EQ(ReadWholeFile(HostPath(path)), before);
  // A leftover working file next to the installed one would raise the count above 1.
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder + "/ZRVJAMS/Liveries")) files += e.is_regular_file();
  EXPECT_EQ(files, 1u) << "no temporary file is left";
}

TEST(SoftwareJam, ProgressPerEntry) {
  const std::string folder = MakeTestFolder();
  const std::string path = InstallSoftware(folder, 0, TwoImageFile());
  ProgressLog log;
  const ProgressReporter reporter = Reporter(log);
  std::vector<uint8_t> image = SoftwareSheet(ROWS);
  ASSERT_TRUE(JamRead(folder, 0, VARIANT_SOFTWARE, ROWS, 2, image.data(), &reporter));
  EXPECT_EQ(log.file, path);
  // The counter starts at 1 and is sent once per entry with the number of entries as its total;
  // the steps add up to the same number.
  EXPECT_EQ(log.counters, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
  EXPECT_EQ(log.steps, 2);
  // Assigning keeps the object in place, so the context pointer in reporter stays valid.
  log = ProgressLog{};
  ASSERT_TRUE(JamWrite(image.data(), ROWS, 2, folder, 0, VARIANT_SOFTWARE, &reporter));
  EXPECT_EQ(log.counters.size(), 2u);
  EXPECT_EQ(log.steps, 2);
}

TEST(SoftwareJam, ABitmapPathTakesTheSoftwareResultInsteadOfTheImage) {
  const std::string folder = MakeTestFolder();
  InstallSoftware(folder, 0, TwoImageFile());
  std::vector<uint8_t> image(DibSize(256, ROWS, VARIANT_SOFTWARE), 0xCC);
  const std::string bmp = folder + "/out.bmp";
  // With a bitmap path the pixels go to that file, so the 0xCC filling has to survive. Loading the
  // bitmap must then give the same sheet as a plain read.
  ASSERT_TRUE(JamRead(folder, 0, VARIANT_SOFTWARE, ROWS, 2, image.data(), nullptr, bmp.c_str()));
  for (uint8_t b : image) ASSERT_EQ(b, 0xCC);
  std::vector<uint8_t> fromBmp = SoftwareSheet(ROWS), direct = SoftwareSheet(ROWS);
  ASSERT_TRUE(LoadBitmapFile(bmp, 256, ROWS, VARIANT_SOFTWARE, fromBmp.data()));
  ASSERT_TRUE(JamRead(folder, 0, VARIANT_SOFTWARE, ROWS, 2, direct.data()));
  EXPECT_EQ(fromBmp, direct);
}

TEST(SoftwareJam, OverlappingRectanglesReadBackAsTheLaterEntrySays) {
  // An entry with a table, then one without that covers part of it, then one with a table again.
  std::vector<uint8_t> pixels(256 * 4, 0);
  const std::vector<uint8_t> old = SoftwareJamBytes(
      4, {FixtureEntry{0, 0, 64, 4, {1}}, FixtureEntry{32, 1, 64, 2, {}}, FixtureEntry{80, 0, 40, 1, {2}}}, pixels);
  std::vector<uint8_t> image = SoftwareSheet(4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 256; ++x) SheetPixel(image, 4, x, y) = static_cast<uint8_t>(100 + x + y);
  std::vector<uint8_t> out;
  // The first rectangle holds the colours 100 to 166, so the 141 at (40, 1) is stored as index 41
  // of its table. The second rectangle covers that pixel too but has no table, and reading it raw
  // would give 41 back. The two rectangles with tables do not overlap, so no pixel needs an index
  // into both.
  ASSERT_TRUE(EncodeSoftwareJam(old.data(), old.size(), image.data(), 4, 3, false, out));
  std::vector<uint8_t> back = SoftwareSheet(4);
  ASSERT_TRUE(DecodeSoftwareJam(out.data(), out.size(), 4, 3, back.data()));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 256; ++x) {
      const bool inside = x < 64 || (x >= 32 && x < 96 && y >= 1 && y < 3) || (x >= 80 && x < 120 && y == 0);
      ASSERT_EQ(SheetPixel(back, 4, x, y), inside ? SheetPixel(image, 4, x, y) : 0) << x << "," << y;
    }
}

TEST(SoftwareJam, ARectangleWithoutATableNeverOverridesOneWithATable) {
  // A table entry over columns 0-63, then a later entry without a table over columns 32-95: the
  // overlap is decoded through the table, the rest of the second rectangle keeps its indexes.
  std::vector<uint8_t> pixels(256 * 2);
  for (int x = 0; x < 256; ++x) pixels[x] = pixels[256 + x] = static_cast<uint8_t>(x % 2);
  const std::vector<uint8_t> file =
      SoftwareJamBytes(2, {FixtureEntry{0, 0, 64, 2, {70, 71}}, FixtureEntry{32, 0, 64, 2, {}}}, pixels);
  std::vector<uint8_t> image = SoftwareSheet(2);
  ASSERT_TRUE(DecodeSoftwareJam(file.data(), file.size(), 2, 2, image.data()));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 128; ++x) {
      // Column 40 lies in both rectangles and gives 70, column 81 lies in the second alone and
      // keeps its index 1, and column 100 lies in neither and gives 0.
      const int expected = x < 64 ? 70 + x % 2 : x < 96 ? x % 2 : 0;
      ASSERT_EQ(SheetPixel(image, 2, x, y), expected) << x << "," << y;
    }

  // Rewriting stores the overlap as local indexes of the table entry's new table.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 256; ++x) SheetPixel(image, 2, x, y) = static_cast<uint8_t>(x < 48 ? 90 : 91);
  std::vector<uint8_t> out;
  ASSERT_TRUE(EncodeSoftwareJam(file.data(), file.size(), image.data(), 2, 2, false, out));
  const size_t pixelOffset = 4 + 2 * 32 + 4 * 2;  // one table of two colours, four copies
  ASSERT_EQ(out.size(), pixelOffset + 2 * 256);
  EXPECT_EQ(out[4 + 32 * 0 + 16], 2);
  EXPECT_EQ(out[pixelOffset + 40], 0);   // 90, inside both rectangles
  // The new table is 90, 91, so 91 is stored as 1 at column 50; a stored 91 would point past its
  // two colours and decode to 0.
  EXPECT_EQ(out[pixelOffset + 50], 1);   // 91, inside both rectangles
  EXPECT_EQ(out[pixelOffset + 80], 91);  // only in the rectangle without a table
}
