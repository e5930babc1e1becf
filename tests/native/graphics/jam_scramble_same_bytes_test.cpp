// The scrambling, wide and plain, against the key stream worked out one word at a time: every
// length from nothing to a few words past a step, lengths around the built-in key table's end, the
// built-in key and others.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "graphics/jam_scramble.h"
#include "graphics/jam_wide_paths.h"

namespace {

// Word i XORed with start | 1 times M^i; of a 1-3 byte tail only the first byte, with the low
// byte of the next key.
std::vector<uint8_t> PlainScrambled(std::vector<uint8_t> bytes, const JamScrambleKey& key) {
  uint32_t k = key.start | 1u;
  size_t i = 0;
  for (; i + 4 <= bytes.size(); i += 4, k *= key.multiplier)
    for (int b = 0; b < 4; ++b) bytes[i + b] ^= static_cast<uint8_t>(k >> (8 * b));
  if (i < bytes.size()) bytes[i] ^= static_cast<uint8_t>(k);
  return bytes;
}

std::vector<size_t> Lengths() {
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 600; ++n) lengths.push_back(n);
  for (size_t n : {1020u, 1023u, 1024u, 1025u, 100257u, 262140u, 262143u, 262144u, 262145u, 262147u, 262400u,
                   300001u})
    lengths.push_back(n);
  return lengths;
}

class JamScrambleSameBytes : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { AllowJamWidePaths(GetParam()); }
  void TearDown() override { AllowJamWidePaths(true); }
};

TEST_P(JamScrambleSameBytes, EveryLengthAndKeyGivesThePlainStream) {
  std::mt19937 random(17);
  const JamScrambleKey keys[] = {JAM_SCRAMBLE_BUILT_IN, {0x12345678u, 0x9E3779B9u}, {0, 1}, {0xFFFFFFFFu, 0xFFFFFFFFu},
                                 {0x2468ACE0u, 0x00010001u}};
  for (const JamScrambleKey& key : keys)
    for (size_t n : Lengths()) {
      std::vector<uint8_t> bytes(n);
      for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
      const std::vector<uint8_t> expected = PlainScrambled(bytes, key);
      std::vector<uint8_t> scrambled = bytes;
      if (key == JAM_SCRAMBLE_BUILT_IN)
        JamScramble(scrambled.data(), scrambled.size());
      else
        JamScramble(scrambled.data(), scrambled.size(), key);
      ASSERT_TRUE(scrambled == expected) << "length " << n << " start " << key.start;
      JamScramble(scrambled.data(), scrambled.size(), key);
      ASSERT_TRUE(scrambled == bytes) << "length " << n << " start " << key.start;
    }
}

INSTANTIATE_TEST_SUITE_P(WideAndPlain, JamScrambleSameBytes, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Wide" : "Plain"; });

}  // namespace
