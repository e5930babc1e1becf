#pragma once
// Hardware JAM files in memory. Layout, little-endian: u32 magic 9999999, i16 image count n, i16
// rows H, n directory records of variable length, then the Rle16 stream of 256 x H pixels, top row
// first.
//
// The records are not interpreted, only walked: from offset 8, for each record, the first position
// p at which two consecutive bytes are 0xFF; k = the byte at p + 6; from p + 19 - 2k the bytes up
// to and including the first 0x20 byte; the record ends after it. The stream starts at the end of
// the last record (D). The byte c at p + 9 of the last record gives the implied first control
// F = (c + k - 5) mod 256: above 128 the stream's first control is F and is not stored.
//
// A record must end after its own 0xFF pair (a walk that stepped back would find the same record
// again and again), and every position the walk looks at must lie inside the file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/progress.h"

constexpr uint32_t JAM_HARDWARE_MAGIC = 9999999;  // 0x0098967F
constexpr size_t JAM_HARDWARE_HEADER_SIZE = 8;
constexpr int JAM_RECORD_MARK = 0xFF;
constexpr int JAM_RECORD_END = 0x20;
constexpr int JAM_RECORD_START_BASE = 19;    // the scan starts at p + 19 - 2k
constexpr int JAM_RECORD_CONTROL_OFFSET = 9; // the byte c at p + 9 of the last record
constexpr int JAM_FIRST_CONTROL_BIAS = 5;    // F = c + k - 5
constexpr int JAM_STORED_FIRST_CONTROL = 128;  // F <= 128: every control stored

struct HardwareJamRecord {
  size_t start = 0;   // where the search for the 0xFF pair began
  size_t marker = 0;  // p
  int k = 0;
  size_t end = 0;     // just after the 0x20 byte
};

struct HardwareJamLayout {
  int count = 0;
  int rows = 0;
  std::vector<HardwareJamRecord> records;
  size_t pixelOffset = 0;  // D
  int firstControl = 0;    // F (0 without records)
};

// Checks the magic and walks the directory; false for a wrong magic, a negative count or rows, or
// any position outside the bytes.
bool ParseHardwareJam(const uint8_t* bytes, size_t size, HardwareJamLayout& layout);

// Decodes into `image`, a 24-bit PackedDib of 256 x rows (DibSize(256, rows, VARIANT_HARDWARE)
// bytes). Fails unless the file's rows equal `rows`, its count equals `count` (unless
// JAM_ANY_COUNT) and the stream holds every pixel; then `image` is untouched.
bool DecodeHardwareJam(const uint8_t* bytes, size_t size, int rows, int count, uint8_t* image);

// Rebuilds the file from the old one and a 24-bit PackedDib of 256 x rows: the header and the
// directory as they are, except that the byte at p + 9 of the last record becomes (133 - k) mod 256
// so that F = 128 and every control is stored; then Rle16Encode of the picture, top row first. The
// old stream and anything after it are dropped. Fails unless the old file's rows and count equal
// `rows` and `count`, the image has that shape, and the changed byte lies inside the directory
// without changing where the directory ends.
bool EncodeHardwareJam(const uint8_t* old, size_t oldSize, const uint8_t* image, int rows, int count,
                       std::vector<uint8_t>& out);
