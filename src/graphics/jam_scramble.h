#pragma once
// The scrambling of Software JAM files. The whole file is stored XORed with a stream of 32-bit
// keys: word i of the file (little-endian) with key k(i), k(0) = JAM_SCRAMBLE_START with its lowest
// bit forced to 1, k(i + 1) = k(i) x JAM_SCRAMBLE_MULTIPLIER modulo 2^32. Of the 1-3 bytes after the
// last whole word only the first is XORed, with the low byte of the next key. The operation is its
// own inverse. The stand-in game's generator scrambles its files with these same two constants.
#include <cstddef>
#include <cstdint>

constexpr uint32_t JAM_SCRAMBLE_START = 0x6D2B79F5u;
constexpr uint32_t JAM_SCRAMBLE_MULTIPLIER = 0x2C1B3C6Du;

// XORs the block in place.
void JamScramble(uint8_t* bytes, size_t size);
