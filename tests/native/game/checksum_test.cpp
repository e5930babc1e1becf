// The game-file checksum trailer: byte sum and rotating checksum of everything before the last
// four bytes, little-endian, sum first.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "game/file_checksum.h"
#include "game_fixture.h"

namespace {

// The data excludes the trailer; each test adds or computes the four bytes itself.
struct TrailerCase {
  const char* name;
  std::vector<uint8_t> data;
  uint16_t sum, rotating;  // worked out by hand (and by an independent script)
};

// For every byte the rotating value turns left by three within 16 bits and then adds the byte. In
// TopBitRotatesRound the zeros only rotate: 0x80, 0x400, 0x2000, 1, 8, 0x40. Empty data leaves
// both values at zero.
const TrailerCase TRAILER_CASES[] = {
    {"Nothing", {}, 0x0000, 0x0000},
    {"OneTwoThree", {1, 2, 3}, 0x0006, 0x0053},  // 1 -> 8+2=10 -> 80+3=83
    {"TopBitRotatesRound", {0x80, 0, 0, 0, 0, 0}, 0x0080, 0x0040},  // 0x2000 << 3 wraps to 1
    {"SixFF", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0x05FA, 0xB748},  // additions carry past 16 bits
    {"Text", {'Z', 'a', 'r', 'v', 'o', 'r', 'a'}, 0x02E5, 0xAD51},
};

class KnownTrailer : public ::testing::TestWithParam<TrailerCase> {};

TEST_P(KnownTrailer, UpdateWritesTheTrailerBytesAndVerifyAcceptsThem) {
  const TrailerCase& c = GetParam();
  const std::string path = MakeTestFolder() + "/file.bin";
  std::vector<uint8_t> bytes = c.data;
  // Update overwrites the last four bytes and does not append, so room for a trailer must already
  // be there. This filler matches none of the expected trailers, which is why the first
  // verification has to fail.
  bytes.insert(bytes.end(), {0xDE, 0xAD, 0xBE, 0xEF});
  WriteWholeFile(path, bytes);
  EXPECT_FALSE(VerifyFileChecksum(path));
  ASSERT_TRUE(UpdateFileChecksum(path));
  std::vector<uint8_t> expected = c.data;
  expected.insert(expected.end(), {static_cast<uint8_t>(c.sum), static_cast<uint8_t>(c.sum >> 8),
                                   static_cast<uint8_t>(c.rotating), static_cast<uint8_t>(c.rotating >> 8)});
  // Comparing the whole file also proves that the data and the length did not change.
  EXPECT_EQ(ReadWholeFile(path), expected);
  EXPECT_TRUE(VerifyFileChecksum(path));
}

TEST_P(KnownTrailer, ChecksumOfBytesMatches) {
  const TrailerCase& c = GetParam();
  // For the empty case data() may be null, so a size of zero must be enough to keep ChecksumOf
  // from reading.
  const ChecksumTrailer trailer = ChecksumOf(c.data.data(), c.data.size());
  EXPECT_EQ(trailer.byteSum, c.sum);
  EXPECT_EQ(trailer.rotating, c.rotating);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Checksum, KnownTrailer, ::testing::ValuesIn(TRAILER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes its argument by value, so the caller's bytes stay as they are and the trailer goes onto
// the copy.
std::vector<uint8_t> Sealed(std::vector<uint8_t> data) {
  const ChecksumTrailer t = ChecksumOf(data.data(), data.size());
  data.insert(data.end(), {static_cast<uint8_t>(t.byteSum), static_cast<uint8_t>(t.byteSum >> 8),
                           static_cast<uint8_t>(t.rotating), static_cast<uint8_t>(t.rotating >> 8)});
  return data;
}

TEST(Checksum, AWrongSumOrAWrongRotatingValueAloneFailsVerification) {
  const std::string folder = MakeTestFolder();
  for (size_t flipped : {0u, 1u, 2u, 3u}) {  // each byte of the trailer
    std::vector<uint8_t> bytes = Sealed({1, 2, 3});
    // The three data bytes put the trailer at indexes 3 to 6: 06 00 for the sum, 53 00 for the
    // rotating value. Flipping one bit makes exactly one of the two wrong, so a check that looked
    // at only one of them would be caught.
    bytes[3 + flipped] ^= 0x01;
    const std::string path = folder + "/f" + std::to_string(flipped);
    WriteWholeFile(path, bytes);
    EXPECT_FALSE(VerifyFileChecksum(path)) << "trailer byte " << flipped;
  }
}

TEST(Checksum, ASwappedTrailerDoesNotVerify) {
  // sum 6, rotating 0x53 stored the other way round
  const std::string path = MakeTestFolder() + "/swapped.bin";
  WriteWholeFile(path, std::vector<uint8_t>{1, 2, 3, 0x53, 0x00, 0x06, 0x00});
  EXPECT_FALSE(VerifyFileChecksum(path));
}

TEST(Checksum, FilesShorterThanATrailerNeitherVerifyNorGrow) {
  const std::string folder = MakeTestFolder();
  // All sizes are below the four trailer bytes. A file of exactly four is valid and is covered by
  // the Nothing case.
  for (size_t size : {0u, 1u, 3u}) {
    const std::string path = folder + "/short" + std::to_string(size);
    const std::vector<uint8_t> bytes(size, 0);
    WriteWholeFile(path, bytes);
    EXPECT_FALSE(VerifyFileChecksum(path)) << size;
    EXPECT_FALSE(UpdateFileChecksum(path)) << size;
    EXPECT_EQ(ReadWholeFile(path), bytes) << size;
  }
}

TEST(Checksum, AMissingFileFails) {
  const std::string path = MakeTestFolder() + "/absent.bin";
  EXPECT_FALSE(VerifyFileChecksum(path));
  EXPECT_FALSE(UpdateFileChecksum(path));
  // A failed update must not leave a new file behind.
  EXPECT_FALSE(FileExists(path));
}

TEST(Checksum, LongFilesAreSummedAcrossReadChunks) {
  // Longer than two of the reader's chunks and not a multiple of them.
  std::vector<uint8_t> data(200003);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>((i * 7919u) >> 3);
  uint16_t sum = 0, rotating = 0;
  // A second, independent calculation to compare with. The casts cut each step back to 16 bits,
  // since the arithmetic itself is done in int. The rotating value depends on byte order and on
  // all earlier bytes, so a reader that restarted it at a chunk boundary would give another
  // result.
  for (uint8_t b : data) {
    sum = static_cast<uint16_t>(sum + b);
    rotating = static_cast<uint16_t>(((rotating << 3) | (rotating >> 13)) + b);
  }
  const std::string path = MakeTestFolder() + "/long.bin";
  // Room for the trailer is added after the loop, so these four bytes are not part of the expected
  // sums.
  data.resize(data.size() + 4, 0);
  WriteWholeFile(path, data);
  ASSERT_TRUE(UpdateFileChecksum(path));
  const std::vector<uint8_t> written = ReadWholeFile(path);
  ASSERT_EQ(written.size(), data.size());
  EXPECT_EQ(GetLe16(written, written.size() - 4), sum);
  EXPECT_EQ(GetLe16(written, written.size() - 2), rotating);
}

TEST(Checksum, ReadChecksumTrailerGivesStoredAndComputedValues) {
  const std::string path = MakeTestFolder() + "/f.bin";
  WriteWholeFile(path, std::vector<uint8_t>{1, 2, 3, 0x34, 0x12, 0x78, 0x56});
  ChecksumTrailer stored, computed;
  // Returns true although the stored and computed values differ: it only reports them, and the
  // comparison is left to the caller.
  ASSERT_TRUE(ReadChecksumTrailer(path, stored, computed));
  EXPECT_EQ(stored.byteSum, 0x1234);
  EXPECT_EQ(stored.rotating, 0x5678);
  EXPECT_EQ(computed.byteSum, 0x0006);
  EXPECT_EQ(computed.rotating, 0x0053);
}

TEST(Checksum, UpdateClearsTheReadOnlyAttributeFirst) {
  const std::string path = MakeTestFolder() + "/ro.bin";
  WriteWholeFile(path, std::vector<uint8_t>{1, 2, 3, 0, 0, 0, 0});
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  ASSERT_TRUE(UpdateFileChecksum(path));
  EXPECT_TRUE(VerifyFileChecksum(path));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mode is checked as well because a test run as root could write to the file despite 0444,
  // and the update alone would then prove nothing.
  EXPECT_TRUE(st.st_mode & S_IWUSR);
}

TEST(Checksum, TheStandInSaveStateFileCarriesACorrectTrailer) {
  for (const char* layout : {"0", "1"}) {
    const std::string folder = MakeStandin(std::string("--save-layout ") + layout);
    EXPECT_TRUE(VerifyFileChecksum(SaveOf(folder))) << layout;
  }
}

}  // namespace

TEST(ChecksumUpdate, ASaveStateFileOfAnotherSizeIsNotSealed) {
  const std::string dir = MakeTestFolder();
  for (const char* name : {"F1GSTATE.SAV", "f1gstate.sav"}) {
    const std::string path = dir + "/" + name;
    // The size rule goes by the file name, in either case. The same call succeeds below with 88334
    // bytes, and a refusal must leave the contents untouched.
    WriteWholeFile(path, std::vector<uint8_t>(88137, 7));
    EXPECT_FALSE(UpdateFileChecksum(path)) << name;
    EXPECT_EQ(ReadWholeFile(path), std::vector<uint8_t>(88137, 7));
    WriteWholeFile(path, std::vector<uint8_t>(88334, 7));
    EXPECT_TRUE(UpdateFileChecksum(path)) << name;
    EXPECT_TRUE(VerifyFileChecksum(path));
    std::remove(path.c_str());
  }
  // Only the last path component counts, with backslashes accepted as separators and case ignored.
  // The whole name has to match, so an added suffix makes it another file.
  EXPECT_TRUE(IsSaveStateFileName("Z:\\Jeux\\Zarvora\\F1gState.Sav"));
  EXPECT_FALSE(IsSaveStateFileName("F1GSTATE.SAV.bak"));
}
