// The token streams of the menu archive: literal pixels, runs of the key colour and, in the game's
// packed pictures, copies from earlier in the picture.
#include <algorithm>
#include <bit>
#include <cstring>

#include "menuarchive/menu_archive.h"

namespace {

constexpr uint8_t RUN_B0 = 0x1F, RUN_B1 = 0x7C;
constexpr uint8_t COPY_FLAG = 0x80;
constexpr int COPY_LENGTHS[8] = {2, 3, 4, 5, 6, 7, 14, 28};

// Pixels as 2-byte values, low byte first.
void PutLiterals(const uint16_t* from, const uint16_t* to, uint8_t* out) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, from, 2 * static_cast<size_t>(to - from));
  } else {
    for (; from < to; ++from, out += 2) {
      out[0] = static_cast<uint8_t>(*from);
      out[1] = static_cast<uint8_t>(*from >> 8);
    }
  }
}

bool IsGridPicture(int index) { return index >= ARCHIVE_GRID_FIRST && index <= ARCHIVE_GRID_LAST; }

// The source step of a copy direction: right, down-right, down, down-left, left, up-left, up, up-right.
long CopyStep(int direction, long width) {
  const long steps[8] = {1, width + 1, width, width - 1, -1, -width - 1, -width, -width + 1};
  return steps[direction & 7];
}

void ProduceKey(uint16_t* pixels, size_t& n, size_t total, unsigned count) {
  const size_t produced = std::min<size_t>(count, total - n);
  std::fill(pixels + n, pixels + n + produced, ARCHIVE_KEY_COLOUR);
  n += produced;
}

// One copy token at pixel n: the source lies `distance` pixels back in a raster 800 wide.
bool Copy(uint16_t* pixels, size_t& n, size_t total, long width, uint8_t b0, uint8_t b1, uint8_t b2) {
  const long distance = static_cast<long>(b1 & 0x7F) * 1024 + static_cast<long>(b0) * 4 + (b2 >> 6);
  const int length = COPY_LENGTHS[(b2 >> 3) & 7];
  const long step = CopyStep(b2 & 7, width);
  const long x = static_cast<long>(n % static_cast<size_t>(width));
  const long y = static_cast<long>(n / static_cast<size_t>(width));
  const long q = ARCHIVE_DISTANCE_RASTER * y + x - distance;
  // Division truncating toward zero and a remainder with q's sign, as C++ does them.
  const long source = (q / ARCHIVE_DISTANCE_RASTER) * width + q % ARCHIVE_DISTANCE_RASTER;
  // The sources move in a straight line: when the first and the last lie in the picture, all do.
  const long count = std::min<long>(length, static_cast<long>(total - n));
  const long last = source + step * (count - 1);
  if (source < 0 || last < 0 || static_cast<size_t>(source) >= total || static_cast<size_t>(last) >= total)
    return false;
  uint16_t* to = pixels + n;
  const uint16_t* from = pixels + source;
  for (long k = 0; k < count; ++k) to[k] = from[step * k];  // one at a time: it may repeat what it just made
  n += static_cast<size_t>(count);
  return true;
}

}  // namespace

bool DecodeEntryData(const uint8_t* data, size_t size, int width, int height, uint16_t* pixels) {
  if (width < 0 || height < 0) return false;
  const size_t total = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::fill(pixels, pixels + total, 0);  // a copy may read a pixel not produced yet
  size_t n = 0, at = 0;
  while (n < total) {
    if (at > size || size - at < 2) return false;
    const uint8_t b0 = data[at], b1 = data[at + 1];
    at += 2;
    if ((b1 & COPY_FLAG) == 0) {
      if (b0 == RUN_B0 && b1 == RUN_B1) {
        if (at >= size) return false;
        ProduceKey(pixels, n, total, data[at++] + 1u);
      } else {
        pixels[n++] = static_cast<uint16_t>(b1 << 8 | b0);
      }
      continue;
    }
    if (at >= size) return false;
    const uint8_t b2 = data[at++];
    if (!Copy(pixels, n, total, width, b0, b1, b2)) return false;
  }
  return true;
}

bool EncodeExpanded(int index, int width, int height, const uint16_t* pixels, uint8_t* out, size_t& lengthOut) {
  lengthOut = 0;
  if (width < 0 || height < 0) return false;
  const size_t total = static_cast<size_t>(width) * static_cast<size_t>(height);
  const size_t capacity = total * 2;
  if (IsGridPicture(index)) {
    PutLiterals(pixels, pixels + total, out);
    lengthOut = capacity;
    return true;
  }
  // Row by row: a run never goes on into the next row, and closes after 65 pixels (count byte 64).
  size_t length = 0;
  const uint16_t* pixel = pixels;
  for (int y = 0; y < height; ++y) {
    const uint16_t* rowEnd = pixel + width;
    while (pixel < rowEnd) {
      if (*pixel != ARCHIVE_KEY_COLOUR) {
        // The pixels up to the next key-colour pixel of the row, as they are: two bytes each.
        const uint16_t* end = std::find(pixel, rowEnd, ARCHIVE_KEY_COLOUR);
        const size_t bytes = 2 * static_cast<size_t>(end - pixel);
        if (capacity - length < bytes) return false;
        PutLiterals(pixel, end, out + length);
        length += bytes;
        pixel = end;
        continue;
      }
      // Key-colour pixels up to the next other pixel of the row: runs of 65, then the rest.
      const uint16_t* end = std::find_if(pixel, rowEnd, [](uint16_t v) { return v != ARCHIVE_KEY_COLOUR; });
      for (size_t left = static_cast<size_t>(end - pixel); left > 0;) {
        const size_t take = std::min<size_t>(left, ARCHIVE_RUN_LIMIT);
        if (capacity - length < 3) return false;
        out[length] = RUN_B0;
        out[length + 1] = RUN_B1;
        out[length + 2] = static_cast<uint8_t>(take - 1);
        length += 3;
        left -= take;
      }
      pixel = end;
    }
  }
  lengthOut = length;
  return true;
}

bool ReadExpanded(int index, int width, int height, const uint8_t* data, size_t size, uint16_t* pixels) {
  if (width < 0 || height < 0) return false;
  const size_t total = static_cast<size_t>(width) * static_cast<size_t>(height);
  const bool plain = IsGridPicture(index);
  size_t n = 0, at = 0;
  while (n < total) {
    if (at > size || size - at < 2) return false;
    const uint16_t value = static_cast<uint16_t>(data[at] | data[at + 1] << 8);
    at += 2;
    if (value == ARCHIVE_KEY_COLOUR && !plain) {
      if (at >= size) return false;
      ProduceKey(pixels, n, total, data[at++] + 1u);
    } else {
      pixels[n++] = value;
    }
  }
  return true;
}
