// Reading JAM files whole: the kept buffer of a thread, a read inside a read, sizes around the
// first buffer and the largest file read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "graphics/jam_file.h"
#include "graphics/jam_file_bytes.h"
#include "graphics/jam_names.h"
#include "graphics/jam_software.h"
#include "graphics/packed_dib.h"
#include "jam_fixtures.h"
#include "platform/file_system.h"
#include "test_support.h"

namespace {

// Byte i is i * 7 + i / 251 modulo 256. The product alone repeats after 256 bytes; the quotient
// breaks that, so data moved by one such block is noticed: byte 0 is 0, while byte 256 is 1792 +
// 1, stored as 1.
std::vector<uint8_t> Numbered(size_t n) {
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
  return bytes;
}

// A Software sheet of `rows` rows whose one full-width image has the table `table`.
std::vector<uint8_t> OneImageFile(int rows, std::vector<uint8_t> table) {
  std::vector<uint8_t> pixels(256 * static_cast<size_t>(rows));
  // The remainder keeps each index inside the table, which must not be empty. It has to be taken
  // before the table is moved into the entry below.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % table.size());
  return SoftwareJamBytes(rows, {FixtureEntry{0, 0, 256, rows, std::move(table)}}, pixels);
}

// Writes the file under the built-in key, as Scrambled passes none. Only the Liveries folder is
// created, so `jamId` must be one whose path lies there.
std::string Install(const std::string& folder, int jamId, const std::vector<uint8_t>& descrambled) {
  std::filesystem::create_directories(folder + "/ZRVJAMS/Liveries");
  const std::string path = JamPath(folder, jamId, VARIANT_SOFTWARE);
  WriteWholeFile(HostPath(path), Scrambled(descrambled));
  return path;
}

}  // namespace

TEST(JamFileBytes, FilesOfEverySizeAroundTheBuffersAreReadWhole) {
  const std::string folder = MakeTestFolder();
  JamFileBytes bytes;
  // Shrinking and growing again in one buffer: nothing of a longer earlier file is kept.
  for (size_t n : {size_t{0}, size_t{1}, size_t{262143}, size_t{262144}, size_t{262145}, size_t{600000}, size_t{5},
                   size_t{1048577}}) {
    const std::string path = folder + "/f" + std::to_string(n);
    const std::vector<uint8_t> content = Numbered(n);
    WriteWholeFile(path, content);
    ASSERT_TRUE(ReadJamFileBytes(path, bytes)) << n;
    // The size has to match before the comparison below, which reads n bytes from the buffer.
    ASSERT_EQ(bytes.size, n);
    ASSERT_TRUE(std::equal(content.begin(), content.end(), bytes.data())) << n;
  }
  EXPECT_FALSE(ReadJamFileBytes(folder + "/missing", bytes));
  EXPECT_FALSE(ReadJamFileBytes(folder, bytes)) << "a folder is not a file";
}

TEST(JamFileBytes, AFileLargerThanAnySheetIsNotRead) {
  const std::string folder = MakeTestFolder();
  const std::string path = folder + "/huge";
  WriteWholeFile(path, std::vector<uint8_t>{});
  // Growing the empty file sets its length without building the content in memory. The limit is
  // inclusive: one byte more is refused, the exact size is read.
  std::filesystem::resize_file(path, JAM_MAX_FILE_SIZE + 1);
  JamFileBytes bytes;
  EXPECT_FALSE(ReadJamFileBytes(path, bytes));
  std::filesystem::resize_file(path, JAM_MAX_FILE_SIZE);
  EXPECT_TRUE(ReadJamFileBytes(path, bytes));
  EXPECT_EQ(bytes.size, JAM_MAX_FILE_SIZE);
}

// The first progress call of the outer read starts a second read on the same thread. If both
// shared one buffer, the inner file would replace bytes the outer read still needs; the two tables
// have no value in common, so a mix-up shows in the pixels.
TEST(JamFileBytes, AReadStartedFromAnotherReadsProgressGetsItsOwnBuffer) {
  const std::string folder = MakeTestFolder();
  Install(folder, 0, OneImageFile(384, {10, 20, 30}));
  Install(folder, 11, OneImageFile(180, {40, 50}));
  struct Inner {
    std::string folder;
    std::vector<uint8_t> image = std::vector<uint8_t>(DibSize(256, 180, VARIANT_SOFTWARE));
    bool read = false;
    int calls = 0;
  } inner{folder};
  ProgressReporter progress;
  progress.context = &inner;
  progress.setFile = [](void* c, const char*, unsigned) {
    Inner& in = *static_cast<Inner*>(c);
    // Only the first call starts a read, however often progress is reported. The inner read gets
    // no reporter, so it cannot come back here.
    if (in.calls++ == 0) in.read = JamRead(in.folder, 11, VARIANT_SOFTWARE, 180, 1, in.image.data());
  };
  std::vector<uint8_t> outer(DibSize(256, 384, VARIANT_SOFTWARE));
  ASSERT_TRUE(JamRead(folder, 0, VARIANT_SOFTWARE, 384, 1, outer.data(), &progress));
  // Also proves that the callback ran, since the flag starts false.
  ASSERT_TRUE(inner.read);
  const uint8_t* outerPixels = DibPixels(outer.data());
  const uint8_t* innerPixels = DibPixels(inner.image.data());
  const uint8_t outerTable[] = {10, 20, 30}, innerTable[] = {40, 50};
  // Bottom-up rows: file pixel i of row y sits at (rows - 1 - y) * 256 + x.
  for (size_t i = 0; i < 256 * 384; ++i)
    ASSERT_EQ(outerPixels[(383 - i / 256) * 256 + i % 256], outerTable[i % 3]) << i;
  // For example, i = 257 is x = 1 of file row 1: it lands in row 178 of the bitmap and must be
  // innerTable[1], 50.
  for (size_t i = 0; i < 256 * 180; ++i)
    ASSERT_EQ(innerPixels[(179 - i / 256) * 256 + i % 256], innerTable[i % 2]) << i;
}
