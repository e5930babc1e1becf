#pragma once
// BMP files built byte by byte for the graphics tests.
#include <cstdint>
#include <functional>
#include <vector>

struct BmpFields {
  int width = 13;
  int height = 5;
  int bits = 8;
  uint32_t compression = 0;
  uint32_t infoSize = 40;
  uint32_t tableEntries = 256;   // entries actually written (8-bit)
  uint32_t coloursUsed = 0;      // the header field
  int64_t pixelOffset = -1;      // -1: right after the table
  char type[2] = {'B', 'M'};
};

inline void BmpPut32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Pixel values come from `pixel(x, y)` with y counted from the bottom row; for 24-bit files the
// value is 0xRRGGBB. Table entry i of an 8-bit file is `table(i)` as 0xRRGGBB.
inline std::vector<uint8_t> MakeBmp(const BmpFields& s, const std::function<uint32_t(int, int)>& pixel,
                                    const std::function<uint32_t(int)>& table = nullptr) {
  const int rows = s.height < 0 ? -s.height : s.height;
  const size_t stride = ((static_cast<size_t>(s.width) * s.bits + 31) / 32) * 4;
  const size_t tableBytes = s.bits == 8 ? 4 * static_cast<size_t>(s.tableEntries) : 0;
  const size_t offset = s.pixelOffset >= 0 ? static_cast<size_t>(s.pixelOffset) : 14 + s.infoSize + tableBytes;
  std::vector<uint8_t> b(std::max(offset, 14 + s.infoSize + tableBytes) + stride * rows, 0);
  b[0] = static_cast<uint8_t>(s.type[0]);
  b[1] = static_cast<uint8_t>(s.type[1]);
  BmpPut32(b, 2, static_cast<uint32_t>(b.size()));
  BmpPut32(b, 10, static_cast<uint32_t>(offset));
  BmpPut32(b, 14, s.infoSize);
  BmpPut32(b, 18, static_cast<uint32_t>(s.width));
  BmpPut32(b, 22, static_cast<uint32_t>(s.height));
  b[26] = 1;
  b[28] = static_cast<uint8_t>(s.bits);
  BmpPut32(b, 30, s.compression);
  BmpPut32(b, 46, s.coloursUsed);
  for (size_t i = 0; i < tableBytes / 4; ++i) {
    const uint32_t rgb = table ? table(static_cast<int>(i)) : static_cast<uint32_t>(i * 0x010101);
    b[14 + s.infoSize + 4 * i] = static_cast<uint8_t>(rgb);
    b[14 + s.infoSize + 4 * i + 1] = static_cast<uint8_t>(rgb >> 8);
    b[14 + s.infoSize + 4 * i + 2] = static_cast<uint8_t>(rgb >> 16);
  }
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < s.width; ++x) {
      const uint32_t v = pixel(x, y);
      uint8_t* at = &b[offset + y * stride + x * (s.bits / 8)];
      if (s.bits == 8) {
        at[0] = static_cast<uint8_t>(v);
      } else if (s.bits >= 24) {
        at[0] = static_cast<uint8_t>(v);
        at[1] = static_cast<uint8_t>(v >> 8);
        at[2] = static_cast<uint8_t>(v >> 16);
      }
    }
  return b;
}
