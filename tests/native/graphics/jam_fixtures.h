#pragma once
// Small JAM files and images built byte by byte for the graphics tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/jam_scramble.h"
#include "graphics/packed_dib.h"

// --- Software JAM files -------------------------------------------------------------------------

struct FixtureEntry {
  int x = 0, y = 0, w = 0, h = 0;
  std::vector<uint8_t> table;  // empty: no colour table (c = 0)
  int tableOffset = -1;        // -1: packed after the previous tables
  int tableCount = -1;         // -1: the table's size
};

inline void FixturePut16(std::vector<uint8_t>& b, size_t at, unsigned v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Descrambled bytes of a Software JAM: header, directory, tables (four copies each), the pixels
// (256 x rows, top row first) and any trailing bytes. Uninterpreted entry bytes get a recognisable
// pattern so that tests can see they are preserved.
inline std::vector<uint8_t> SoftwareJamBytes(int rows, const std::vector<FixtureEntry>& entries,
                                             const std::vector<uint8_t>& pixels,
                                             const std::vector<uint8_t>& trailing = {}) {
  const size_t n = entries.size();
  std::vector<uint8_t> b(4 + 32 * n, 0);
  FixturePut16(b, 0, static_cast<unsigned>(n));
  FixturePut16(b, 2, static_cast<unsigned>(rows));
  std::vector<uint8_t> tables;
  size_t lastEnd = 0;
  for (size_t i = 0; i < n; ++i) {
    const FixtureEntry& e = entries[i];
    const size_t at = 4 + 32 * i;
    for (size_t k = 0; k < 32; ++k) b[at + k] = static_cast<uint8_t>(0xA0 + i + k);
    b[at] = static_cast<uint8_t>(e.x);
    FixturePut16(b, at + 1, static_cast<unsigned>(e.y));
    FixturePut16(b, at + 4, static_cast<unsigned>(e.w));
    FixturePut16(b, at + 6, static_cast<unsigned>(e.h));
    const size_t offset = e.tableOffset >= 0 ? static_cast<size_t>(e.tableOffset) : tables.size();
    FixturePut16(b, at + 12, static_cast<unsigned>(offset));
    FixturePut16(b, at + 16, static_cast<unsigned>(e.tableCount >= 0 ? e.tableCount : static_cast<int>(e.table.size())));
    if (e.tableOffset < 0)
      for (int copy = 0; copy < 4; ++copy) tables.insert(tables.end(), e.table.begin(), e.table.end());
    lastEnd = offset + 4 * (e.tableCount >= 0 ? static_cast<size_t>(e.tableCount) : e.table.size());
  }
  if (tables.size() < lastEnd) tables.resize(lastEnd, 0xEE);
  b.insert(b.end(), tables.begin(), tables.begin() + static_cast<long>(n ? lastEnd : 0));
  b.insert(b.end(), pixels.begin(), pixels.end());
  b.insert(b.end(), trailing.begin(), trailing.end());
  return b;
}

inline std::vector<uint8_t> Scrambled(std::vector<uint8_t> bytes) {
  JamScramble(bytes.data(), bytes.size());
  return bytes;
}

// --- Hardware JAM files -------------------------------------------------------------------------

// One directory record: a name, the 0xFF pair at p, bytes up to p + 9 = c, then filler up to the
// 0x20 that ends it, placed at p + 19 - 2k or later (at least after p + 9).
inline std::vector<uint8_t> HardwareRecord(const std::string& name, int k, uint8_t c, int extra = 3) {
  std::vector<uint8_t> r(name.begin(), name.end());
  r.push_back(0);
  const size_t p = r.size();
  const uint8_t body[] = {0xFF, 0xFF, 0x01, 0x02, 0x03, 0x04, static_cast<uint8_t>(k), 0x05, 0x06, c};
  r.insert(r.end(), body, body + sizeof body);
  const long long scan = static_cast<long long>(p) + 19 - 2LL * k;
  size_t end = p + 10 + static_cast<size_t>(extra);
  if (scan > static_cast<long long>(end)) end = static_cast<size_t>(scan) + static_cast<size_t>(extra);
  while (r.size() < end) r.push_back(static_cast<uint8_t>(0x41 + r.size() % 20));
  r.push_back(0x20);
  return r;
}

inline std::vector<uint8_t> HardwareJamBytes(int count, int rows, const std::vector<std::vector<uint8_t>>& records,
                                             const std::vector<uint8_t>& stream) {
  std::vector<uint8_t> b = {0x7F, 0x96, 0x98, 0x00, 0, 0, 0, 0};
  FixturePut16(b, 4, static_cast<unsigned>(count));
  FixturePut16(b, 6, static_cast<unsigned>(rows));
  for (const auto& r : records) b.insert(b.end(), r.begin(), r.end());
  b.insert(b.end(), stream.begin(), stream.end());
  return b;
}

// The c that gives the implied first control F with k.
inline uint8_t ControlByteFor(int f, int k) { return static_cast<uint8_t>((f - k + 5) & 0xFF); }

// --- Images -------------------------------------------------------------------------------------

inline std::vector<uint8_t> SoftwareSheet(int rows) {
  std::vector<uint8_t> image(DibSize(256, rows, VARIANT_SOFTWARE));
  MakeBlankImage(image.data(), 256, rows, 0, 0, VARIANT_SOFTWARE);
  return image;
}
inline std::vector<uint8_t> HardwareSheet(int rows) {
  std::vector<uint8_t> image(DibSize(256, rows, VARIANT_HARDWARE));
  MakeBlankImage(image.data(), 256, rows, 0, 0, VARIANT_HARDWARE);
  return image;
}
// Pixel (x, y counted from the top) of an 8-bit 256-wide sheet.
inline uint8_t& SheetPixel(std::vector<uint8_t>& image, int rows, int x, int y) {
  return image[DibPixelOffset(8) + static_cast<size_t>(rows - 1 - y) * 256 + x];
}
inline uint8_t* HardwarePixel(std::vector<uint8_t>& image, int rows, int x, int y) {
  return &image[DIB_HEADER_SIZE + static_cast<size_t>(rows - 1 - y) * 768 + 3 * x];
}
