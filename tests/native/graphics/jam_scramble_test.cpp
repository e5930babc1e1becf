// Software JAM scrambling.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/jam_scramble.h"

namespace {

// Checks that JamScramble XORs a buffer, four bytes at a time, with a chain of 32-bit keys: the
// first is the start value with its low bit set, each next one the previous times the multiplier,
// modulo 2^32. Scrambling zeros exposes the keys themselves, and Word reads them back low byte
// first. Because XOR undoes itself, one function serves both directions.
uint32_t Word(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is widened before the shift, since 0x80 or more moved up 24 bits would not fit a
  // signed int.
  return static_cast<uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

}  // namespace

TEST(JamScramble, KeysAreTheStartValueTimesTheMultiplier) {
  std::vector<uint8_t> zeros(12, 0);
  JamScramble(zeros.data(), zeros.size());
  const uint32_t k0 = JAM_SCRAMBLE_START | 1u;
  EXPECT_EQ(Word(zeros, 0), k0);
  EXPECT_EQ(Word(zeros, 4), static_cast<uint32_t>(k0 * JAM_SCRAMBLE_MULTIPLIER));
  EXPECT_EQ(Word(zeros, 8), static_cast<uint32_t>(k0 * JAM_SCRAMBLE_MULTIPLIER * JAM_SCRAMBLE_MULTIPLIER));
  EXPECT_EQ(k0 & 1u, 1u);
}

TEST(JamScramble, EveryWordOfALargeBlockFollowsTheChain) {
  // Blocks from well below to well above a megabyte, the last with a trailing byte.
  for (const size_t size : {size_t{4000}, size_t{262140}, size_t{262144}, size_t{262148}, size_t{1100001}}) {
    std::vector<uint8_t> zeros(size, 0);
    JamScramble(zeros.data(), zeros.size());
    uint32_t key = JAM_SCRAMBLE_START | 1u;
    // Counting mismatches gives one failure per size instead of up to 275000.
    size_t wrong = 0;
    for (size_t at = 0; at + 4 <= size; at += 4, key *= JAM_SCRAMBLE_MULTIPLIER) wrong += Word(zeros, at) != key;
    EXPECT_EQ(wrong, 0u) << size;
    if (size % 4) {
      // After the loop, key belongs to the next word, and 1100001 / 4 * 4 = 1100000 is the single
      // leftover byte.
      EXPECT_EQ(zeros[size / 4 * 4], static_cast<uint8_t>(key)) << size;
    }
  }
}

TEST(JamScramble, ALengthNotAMultipleOfFourChangesOnlyTheFirstTrailingByte) {
  for (size_t tail = 1; tail <= 3; ++tail) {
    std::vector<uint8_t> bytes(8 + tail, 0x5A);
    JamScramble(bytes.data(), bytes.size());
    std::vector<uint8_t> keys(12, 0);
    JamScramble(keys.data(), keys.size());
    EXPECT_EQ(bytes[8], 0x5A ^ keys[8]) << "the low byte of the next key";
    for (size_t i = 9; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0x5A) << "tail " << tail;
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(bytes[i], 0x5A ^ keys[i]);
  }
}

TEST(JamScramble, IsItsOwnInverse) {
  std::vector<uint8_t> bytes(1001);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 13 + 7);
  const std::vector<uint8_t> original = bytes;
  JamScramble(bytes.data(), bytes.size());
  EXPECT_NE(bytes, original);
  JamScramble(bytes.data(), bytes.size());
  EXPECT_EQ(bytes, original);
  JamScramble(nullptr, 0);  // nothing to do
}

TEST(JamScramble, AHardwareFileNeverPassesForASoftwareSheet) {
  // The Hardware magic descrambled gives the same image count and rows every time; they must not
  // be the rows of any sheet, so that a Hardware file is never taken for a Software one.
  std::vector<uint8_t> magic = {0x7F, 0x96, 0x98, 0x00};
  JamScramble(magic.data(), magic.size());
  // A Software file's first word holds the image count in its low half and the rows in its high
  // half. It depends on the first key alone, so four bytes are enough here.
  const int rows = magic[2] | magic[3] << 8;
  EXPECT_GT(rows, 4096);
}

TEST(JamScramble, LongBlocksFollowTheSameKeyChain) {
  for (size_t size : {15u, 16u, 17u, 63u, 64u, 65u, 1000u, 1003u}) {
    std::vector<uint8_t> bytes(size, 0);
    JamScramble(bytes.data(), bytes.size());
    uint32_t key = JAM_SCRAMBLE_START | 1u;
    size_t i = 0;
    for (; i + 4 <= size; i += 4, key *= JAM_SCRAMBLE_MULTIPLIER) ASSERT_EQ(Word(bytes, i), key) << size << " word " << i / 4;
    if (i < size) {
      EXPECT_EQ(bytes[i], key & 0xFF);
    }
    // For 15 bytes i stops at 12, so bytes 13 and 14 must stay zero; for 16, i equals size and
    // nothing is left to check.
    for (size_t j = i + 1; j < size; ++j) EXPECT_EQ(bytes[j], 0);
  }
}
