#pragma once
// The scrambling of Software JAM files. The whole file is stored XORed with a stream of 32-bit
// keys: word i of the file (little-endian) with key k(i), k(0) = JAM_SCRAMBLE_START with its lowest
// bit forced to 1, k(i + 1) = k(i) x JAM_SCRAMBLE_MULTIPLIER modulo 2^32. Of the 1-3 bytes after the
// last whole word only the first is XORed, with the low byte of the next key. The operation is its
// own inverse. The program's built-in constants are below; an installation whose files were
// scrambled with others has them learned from its files (jam_scramble_learn.h) and used through
// jam_scramble_game.h.
#include <cstddef>
#include <cstdint>

constexpr uint32_t JAM_SCRAMBLE_START = 0x6D2B79F5u;
constexpr uint32_t JAM_SCRAMBLE_MULTIPLIER = 0x2C1B3C6Du;

// The two values that make a key stream. `start` is kept as given; its lowest bit is forced to 1
// when the stream starts.
struct JamScrambleKey {
  uint32_t start = JAM_SCRAMBLE_START;
  uint32_t multiplier = JAM_SCRAMBLE_MULTIPLIER;
  bool operator==(const JamScrambleKey&) const = default;
};
constexpr JamScrambleKey JAM_SCRAMBLE_BUILT_IN{JAM_SCRAMBLE_START, JAM_SCRAMBLE_MULTIPLIER};

// XORs the block in place with the built-in key stream.
void JamScramble(uint8_t* bytes, size_t size);
// The same with the key stream of `key`.
void JamScramble(uint8_t* bytes, size_t size, const JamScrambleKey& key);
