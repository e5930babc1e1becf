// Hardware JAM files: the directory walk, the implied first control, rewriting and refusing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "graphics/jam_file.h"
#include "graphics/jam_hardware.h"
#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "graphics/rle16.h"
#include "jam_fixtures.h"
#include "platform/file_system.h"
#include "test_support.h"

namespace {

// Builds small Hardware JAM files in memory from a picture, three directory records and an RLE
// stream, then checks parsing, decoding, rewriting and refusal. Records puts the value F into its
// last record, and F decides whether the stream keeps its first control byte or leaves it out, so
// a test must pair F with a matching stream. Tests that use JamRead, JamWrite or JamReadFile
// install the bytes in a test folder first, because a write starts from the file already there.
constexpr int ROWS = 3;

// A picture of 5-6-5-exact colours, so that it survives the stream unchanged.
std::vector<uint8_t> Picture() {
  std::vector<uint8_t> image = HardwareSheet(ROWS);
  for (int y = 0; y < ROWS; ++y)
    for (int x = 0; x < 256; ++x) {
      uint8_t* at = HardwarePixel(image, ROWS, x, y);
      // The outer two bytes carry five bits and the middle one six, with zeros below, so the 5-6-5
      // round trip loses nothing. At y = 2, x = 255 the middle byte is (40 + 3) << 2 = 172.
      at[0] = static_cast<uint8_t>((x / 16) << 3);
      at[1] = static_cast<uint8_t>(((y * 20 + x / 64) & 0x3F) << 2);
      at[2] = static_cast<uint8_t>((x % 3 == 0 ? 31 : 2) << 3);
    }
  return image;
}

// A sheet stores its bottom row first after a 40-byte header, while the stream runs from the top.
// With rows = 3, output row 0 is copied from 40 + 768 * 2 = 1576; 768 is 256 pixels of three
// bytes.
std::vector<uint8_t> TopDown(const std::vector<uint8_t>& image, int rows) {
  std::vector<uint8_t> out(768 * static_cast<size_t>(rows));
  for (int y = 0; y < rows; ++y) std::memcpy(&out[768 * y], &image[40 + 768 * (rows - 1 - y)], 768);
  return out;
}

std::vector<uint8_t> StoredStream(const std::vector<uint8_t>& image, int rows) {
  std::vector<uint8_t> stream;
  const std::vector<uint8_t> pixels = TopDown(image, rows);
  Rle16Encode(pixels.data(), 256 * static_cast<size_t>(rows), &stream);
  return stream;
}

// Three records with different k; the last one's c gives F.
std::vector<std::vector<uint8_t>> Records(int f) {
  // The first name is split after \xFF because the hex escape would otherwise take the 1 as a
  // further digit.
  return {HardwareRecord("car\xFF" "1", 2, 0x11), HardwareRecord("nose", 9, 0x12, 0),
          HardwareRecord("side", 4, ControlByteFor(f, 4))};
}

// JamPath gives backslashes, so HostPath converts the path for the host, while the returned string
// keeps the game's form for JamReadFile. The jamId must be one whose file lives in Liveries, such
// as 0.
std::string InstallHardware(const std::string& folder, int jamId, const std::vector<uint8_t>& bytes) {
  const std::string path = JamPath(folder, jamId, VARIANT_HARDWARE);
  std::filesystem::create_directories(folder + "/ZRVJAMSH/Liveries");
  WriteWholeFile(HostPath(path), bytes);
  return path;
}

}  // namespace

TEST(HardwareJam, TheDirectoryWalk) {
  const std::vector<uint8_t> stream = StoredStream(Picture(), ROWS);
  const auto records = Records(7);
  const std::vector<uint8_t> file = HardwareJamBytes(3, ROWS, records, stream);
  HardwareJamLayout layout;
  ASSERT_TRUE(ParseHardwareJam(file.data(), file.size(), layout));
  ASSERT_EQ(layout.records.size(), 3u);
  size_t at = 8;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(layout.records[i].start, at);
    at += records[i].size();
    EXPECT_EQ(layout.records[i].end, at) << "record " << i;
  }
  EXPECT_EQ(layout.records[0].marker, 8u + 6) << "a lone 0xFF in the name is not a marker";
  EXPECT_EQ(layout.records[1].k, 9) << "k = 9 starts the scan before p + 9";
  EXPECT_EQ(layout.pixelOffset, at);
  EXPECT_EQ(layout.firstControl, 7);
}

TEST(HardwareJam, DecodesWithAndWithoutAnImpliedFirstControl) {
  const std::vector<uint8_t> picture = Picture();
  const std::vector<uint8_t> stored = StoredStream(picture, ROWS);
  ASSERT_GT(stored[0], 128) << "the picture starts with a literal group";
  // F > 128: the first control is not in the file.
  const std::vector<uint8_t> implied(stored.begin() + 1, stored.end());
  // The cast makes the three pairs one type, which the braced list needs. 128 is the last value
  // that still means a stored first control, so 0 and 128 go with the complete stream.
  for (const auto& [f, stream] : {std::pair{static_cast<int>(stored[0]), implied}, std::pair{0, stored}, std::pair{128, stored}}) {
    const std::vector<uint8_t> file = HardwareJamBytes(3, ROWS, Records(f), stream);
    std::vector<uint8_t> image(DibSize(256, ROWS, VARIANT_HARDWARE));
    ASSERT_TRUE(DecodeHardwareJam(file.data(), file.size(), ROWS, 3, image.data())) << "F " << f;
    EXPECT_EQ(image, picture) << "F " << f;
  }
}

TEST(HardwareJam, WritingSetsFTo128AndEndsTheFileAfterTheStream) {
  const std::string folder = MakeTestFolder();
  const std::vector<uint8_t> old = Picture();
  const std::vector<uint8_t> stored = StoredStream(old, ROWS);
  const auto records = Records(stored[0]);
  // The old file uses the implied form: its F is above 128 and its stream lacks one byte. A
  // rewrite has to change both together, because F = 128 with the control left out would misread
  // the pixels from the first byte.
  std::vector<uint8_t> file = HardwareJamBytes(3, ROWS, records, std::vector<uint8_t>(stored.begin() + 1, stored.end()));
  file.insert(file.end(), {1, 2, 3, 4, 5});  // bytes after the stream are dropped
  const std::string path = InstallHardware(folder, 0, file);
  std::vector<uint8_t> image = HardwareSheet(ROWS);
  for (int y = 0; y < ROWS; ++y)
    for (int x = 0; x < 256; ++x) HardwarePixel(image, ROWS, x, y)[1] = static_cast<uint8_t>((x & 0x3F) << 2);
  ASSERT_TRUE(JamWrite(image.data(), ROWS, 3, folder, 0, VARIANT_HARDWARE));
  const std::vector<uint8_t> written = ReadWholeFile(HostPath(path));
  HardwareJamLayout layout;
  ASSERT_TRUE(ParseHardwareJam(written.data(), written.size(), layout));
  EXPECT_EQ(layout.firstControl, 128);
  const size_t last = layout.records.back().marker;
  // c sits nine bytes after the marker and this record's k is 4, so F = 128 is written as 129.
  EXPECT_EQ(written[last + 9], (133 - 4) & 0xFF);
  const std::vector<uint8_t> newStream = StoredStream(image, ROWS);
  EXPECT_EQ(written.size(), layout.pixelOffset + newStream.size()) << "ends exactly after the stream";
  EXPECT_TRUE(std::equal(newStream.begin(), newStream.end(), written.begin() + static_cast<long>(layout.pixelOffset)))
      << "every control stored";
  // Everything before the changed byte and the stream is the old file's.
  for (size_t i = 0; i < layout.pixelOffset; ++i) {
    if (i == last + 9) continue;
    ASSERT_EQ(written[i], file[i]) << i;
  }
  std::vector<uint8_t> back = HardwareSheet(ROWS);
  ASSERT_TRUE(JamRead(folder, 0, VARIANT_HARDWARE, ROWS, 3, back.data()));
  EXPECT_EQ(back, image);
}

TEST(HardwareJam, CountAndHeightChecks) {
  const std::string folder = MakeTestFolder();
  const std::string path = InstallHardware(folder, 0, HardwareJamBytes(3, ROWS, Records(0), StoredStream(Picture(), ROWS)));
  std::vector<uint8_t> image = HardwareSheet(ROWS);
  EXPECT_TRUE(JamRead(folder, 0, VARIANT_HARDWARE, ROWS, 3, image.data()));
  EXPECT_FALSE(JamRead(folder, 0, VARIANT_HARDWARE, ROWS, 2, image.data()));
  EXPECT_EQ(JamReadFile(path, ROWS, image.data()), JAM_READ_HARDWARE);
  EXPECT_EQ(JamReadFile(path, ROWS + 1, image.data()), JAM_READ_NEITHER);
  EXPECT_FALSE(JamWrite(image.data(), ROWS, 2, folder, 0, VARIANT_HARDWARE)) << "the count is compared when writing";
  EXPECT_FALSE(JamRead(folder, 0, VARIANT_SOFTWARE, ROWS, 3, image.data())) << "not a Software file";
}

TEST(HardwareJam, BadFilesAreRefusedAndTheImageIsUntouched) {
  const std::vector<uint8_t> stream = StoredStream(Picture(), ROWS);
  const std::vector<uint8_t> good = HardwareJamBytes(3, ROWS, Records(0), stream);
  auto refused = [](const std::vector<uint8_t>& file, const char* what) {
    // The 0xCC filling reveals even a partial decode, and JAM_ANY_COUNT takes the count comparison
    // out of play, so the refusal has to come from the file's own contents.
    std::vector<uint8_t> image(DibSize(256, ROWS, VARIANT_HARDWARE), 0xCC);
    EXPECT_FALSE(DecodeHardwareJam(file.data(), file.size(), ROWS, JAM_ANY_COUNT, image.data())) << what;
    for (uint8_t b : image) ASSERT_EQ(b, 0xCC) << what;
  };
  for (size_t cut = 0; cut < good.size(); ++cut)
    refused(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)), "truncated");
  std::vector<uint8_t> magic = good;
  magic[0] ^= 1;
  refused(magic, "wrong magic");
  std::vector<uint8_t> negative = good;
  // Bytes 4 and 5 hold the count, low byte first, so 0x80 in byte 5 sets the sign bit of a 16-bit
  // value.
  negative[5] = 0x80;
  refused(negative, "negative count");
  std::vector<uint8_t> more = good;
  more[4] = 200;
  refused(more, "more records than the directory holds");
  // A record whose scan start lies before the file (k large) or whose end is not after its marker.
  refused(HardwareJamBytes(1, ROWS, {{0xFF, 0xFF, 1, 2, 3, 4, 200, 5, 6, 7, 0x20}}, stream), "scan before the file");
  refused(HardwareJamBytes(1, ROWS, {{0x20, 0, 0, 0xFF, 0xFF, 1, 2, 3, 4, 12, 5, 6, 7}}, stream), "record ends before its marker");
  refused(HardwareJamBytes(3, ROWS, Records(0), std::vector<uint8_t>(stream.begin(), stream.end() - 1)), "stream ends early");
  refused(HardwareJamBytes(3, ROWS, Records(0), {128, 0, 0}), "a stream far too short to allocate for");
  std::vector<uint8_t> tall = good;
  // The header now agrees with the 32000 rows asked for, so the stream has to give the file away:
  // it codes 3 * 256 = 768 pixels where 8,192,000 are needed.
  FixturePut16(tall, 6, 32000);
  std::vector<uint8_t> image(DibSize(256, 32000, VARIANT_HARDWARE));
  EXPECT_FALSE(DecodeHardwareJam(tall.data(), tall.size(), 32000, JAM_ANY_COUNT, image.data()));
}

// With no last record there is no c to take F from, so the stream keeps its first control and a
// rewrite has no directory byte to patch. Encoding the same picture must then reproduce the file
// exactly.
TEST(HardwareJam, AFileWithoutRecords) {
  const std::vector<uint8_t> picture = Picture();
  const std::vector<uint8_t> file = HardwareJamBytes(0, ROWS, {}, StoredStream(picture, ROWS));
  std::vector<uint8_t> image = HardwareSheet(ROWS);
  ASSERT_TRUE(DecodeHardwareJam(file.data(), file.size(), ROWS, 0, image.data()));
  EXPECT_EQ(image, picture);
  std::vector<uint8_t> out;
  ASSERT_TRUE(EncodeHardwareJam(file.data(), file.size(), picture.data(), ROWS, 0, out));
  EXPECT_EQ(out, file);
}

TEST(HardwareJam, ARewriteThatWouldMoveTheDirectoryIsRefused) {
  // k = 101 makes the new c (133 - k) the 0x20 byte, and the scan of this record starts before it:
  // writing it would end the record early and shift the pixels.
  std::vector<uint8_t> record = {'x', 0xFF, 0xFF, 1, 2, 3, 4, 101, 5, 6, 7};
  record.resize(record.size() + 200, 0x41);
  record.push_back(0x20);
  const std::vector<uint8_t> prefix(200, 0x42);
  std::vector<uint8_t> both = prefix;
  both.insert(both.end(), record.begin(), record.end());
  const std::vector<uint8_t> picture = Picture();
  const std::vector<uint8_t> file = HardwareJamBytes(1, ROWS, {both}, StoredStream(picture, ROWS));
  HardwareJamLayout layout;
  ASSERT_TRUE(ParseHardwareJam(file.data(), file.size(), layout));
  std::vector<uint8_t> out;
  // Within the record the marker is at 201, c at 210 and the closing 0x20 at 411. With c = 32 the
  // scan would stop at 210, and the pixels would be looked for 201 bytes too early.
  EXPECT_FALSE(EncodeHardwareJam(file.data(), file.size(), picture.data(), ROWS, 1, out));
}

TEST(HardwareJam, ABitmapPathGetsTheHardwareResultToo) {
  const std::string folder = MakeTestFolder();
  const std::string path = InstallHardware(folder, 0, HardwareJamBytes(3, ROWS, Records(0), StoredStream(Picture(), ROWS)));
  std::vector<uint8_t> image = HardwareSheet(ROWS);
  const std::string bmp = folder + "/hw.bmp";
  ASSERT_EQ(JamReadFile(path, ROWS, image.data(), bmp.c_str()), JAM_READ_HARDWARE);
  EXPECT_EQ(image, Picture());
  const std::vector<uint8_t> bytes = ReadWholeFile(bmp);
  // The bitmap is a 14-byte file header followed by the packed image as it is.
  ASSERT_EQ(bytes.size(), 14 + image.size());
  EXPECT_TRUE(std::equal(image.begin(), image.end(), bytes.begin() + 14));
}
