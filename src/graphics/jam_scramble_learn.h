#pragma once
// Finding the scramble constants of a game's Software JAM files from the files themselves.
//
// Much of a file's plain text is known. Word 0 is n | H << 16 for a file whose image count n and
// rows H the program knows, which gives k(0) outright. The directory that follows has many bits
// that are zero in every valid file (a width is at most 256, a row below 512, a table count at most
// 256), and bit b of k(i) = k(0) x M^i depends only on bits 0..b of M. So M is found bit by bit from
// the lowest up, each choice of a bit kept only while every known-zero bit up to it decodes as zero;
// the few multipliers left at the end (bits that no known plain text reaches) are told apart by
// decoding the whole file: tables inside the area, every image inside the sheet, the stored indexes
// inside their tables (a stray one in a hundred is let pass: it reads as 0); the keys that pass are
// ranked by how many bytes of the four table copies agree (the game's copies need not be equal).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/jam_scramble.h"

// The keys that turn the scrambled `bytes` into a plausible Software JAM file of `count` images and
// `rows` rows, the likeliest first (normally one; none when the file is not such a file under any key).
std::vector<JamScrambleKey> LearnJamScramble(const uint8_t* bytes, size_t size, int count, int rows);

// True when `key` descrambles `bytes` into a Software JAM file of `count` images and `rows` rows that
// holds together as described above.
bool JamScrambleExplains(const uint8_t* bytes, size_t size, int count, int rows, const JamScrambleKey& key);
