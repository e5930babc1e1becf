// The token streams of the menu archive: literal pixels, runs of the key colour and, in the game's
// packed pictures, copies from earlier in the picture.
#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "menuarchive/menu_archive.h"

namespace {

bool plainPathsForced = false;  // the testing switch: no grouped or SSE2 paths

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
  uint16_t* to = pixels + n;
  size_t k = 0;
  if (!plainPathsForced) {  // four key pixels per store (the same bytes in either byte order)
    constexpr uint64_t KEYS = 0x0001000100010001ull * ARCHIVE_KEY_COLOUR;
    for (; k + 4 <= produced; k += 4) std::memcpy(to + k, &KEYS, sizeof KEYS);
  }
  std::fill(to + k, to + produced, ARCHIVE_KEY_COLOUR);
  n += produced;
}

// Column and row of pixel n, followed as n grows rather than divided out at every copy.
struct RasterPosition {
  size_t rowStart = 0, row = 0;
  void MoveTo(size_t n, size_t width) {
    while (n - rowStart >= width) {
      rowStart += width;
      ++row;
    }
  }
};

// One copy token at pixel n (column x, row y): the source lies `distance` pixels back in a raster
// 800 wide.
bool Copy(uint16_t* pixels, size_t& n, size_t total, long width, long x, long y, uint8_t b0, uint8_t b1,
          uint8_t b2) {
  const long distance = static_cast<long>(b1 & 0x7F) * 1024 + static_cast<long>(b0) * 4 + (b2 >> 6);
  const int length = COPY_LENGTHS[(b2 >> 3) & 7];
  const long step = CopyStep(b2 & 7, width);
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
  if (step == 1 && source == static_cast<long>(n) - 1) {
    std::fill(to, to + count, *from);  // the pixel before, repeated
  } else if (step == 1 && source + count <= static_cast<long>(n)) {
    std::memcpy(to, from, sizeof *to * static_cast<size_t>(count));  // wholly made already, before n
  } else {
    for (long k = 0; k < count; ++k) to[k] = from[step * k];  // one at a time: it may repeat what it just made
  }
  n += static_cast<size_t>(count);
  return true;
}

}  // namespace

bool DecodeEntryData(const uint8_t* data, size_t size, int width, int height, uint16_t* pixels) {
  if (width < 0 || height < 0) return false;
  const size_t total = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::fill(pixels, pixels + total, 0);  // a copy may read a pixel not produced yet
  size_t n = 0, at = 0;
  RasterPosition position;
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
    position.MoveTo(n, static_cast<size_t>(width));  // width > 0: the picture has pixels left
    if (!Copy(pixels, n, total, width, static_cast<long>(n - position.rowStart), static_cast<long>(position.row), b0,
              b1, b2))
      return false;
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

namespace {

// `count` values stored low byte first into pixels.
void PutValues(const uint8_t* data, size_t count, uint16_t* pixels) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(pixels, data, 2 * count);
  } else {
    for (size_t j = 0; j < count; ++j) pixels[j] = static_cast<uint16_t>(data[2 * j] | data[2 * j + 1] << 8);
  }
}

// True when one of the four 2-byte values in `word` (read little-endian) is the key colour: the
// classic test for a zero lane, on the values with the key taken out.
bool HasKeyValue(uint64_t word) {
  constexpr uint64_t KEYS = 0x0001000100010001ull * ARCHIVE_KEY_COLOUR;
  constexpr uint64_t LOW = 0x0001000100010001ull, HIGH = 0x8000800080008000ull;
  const uint64_t x = word ^ KEYS;
  return ((x - LOW) & ~x & HIGH) != 0;
}

// Four values at a time where the machine stores them as the archive does (low byte first), eight
// with SSE2.
size_t LiteralGroups(const uint8_t* data, size_t limit, uint16_t* pixels) {
  size_t k = 0;
  if (plainPathsForced) return 0;
#if defined(__SSE2__)
  const __m128i keys = _mm_set1_epi16(static_cast<short>(ARCHIVE_KEY_COLOUR));
  for (; k + 8 <= limit; k += 8) {
    const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 2 * k));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(values, keys)) != 0) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + k), values);
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    for (; k + 4 <= limit; k += 4) {
      uint64_t word;
      std::memcpy(&word, data + 2 * k, sizeof word);
      if (HasKeyValue(word)) break;
      std::memcpy(pixels + k, &word, sizeof word);
    }
  }
  return k;
}

// How many values of `data` (at most `limit`) come before the first key colour, stored as they are.
size_t LiteralValues(const uint8_t* data, size_t limit, uint16_t* pixels) {
  size_t k = LiteralGroups(data, limit, pixels);
  for (; k < limit; ++k) {
    const uint16_t value = static_cast<uint16_t>(data[2 * k] | data[2 * k + 1] << 8);
    if (value == ARCHIVE_KEY_COLOUR) break;
    pixels[k] = value;
  }
  return k;
}

}  // namespace

void UsePlainMenuPathsForTesting(bool plain) { plainPathsForced = plain; }
bool PlainMenuPathsForced() { return plainPathsForced; }

bool ReadExpanded(int index, int width, int height, const uint8_t* data, size_t size, uint16_t* pixels) {
  if (width < 0 || height < 0) return false;
  const size_t total = static_cast<size_t>(width) * static_cast<size_t>(height);
  const bool plain = IsGridPicture(index);
  size_t n = 0, at = 0;
  while (n < total) {
    if (at > size || size - at < 2) return false;
    // The values up to the next run (in a grid picture: all of them), as far as both the data and
    // the picture go; when the data runs out first, the test above refuses it.
    const size_t limit = std::min((size - at) / 2, total - n);
    size_t k = limit;
    if (plain) {
      PutValues(data + at, limit, pixels + n);
    } else {
      k = LiteralValues(data + at, limit, pixels + n);
    }
    n += k;
    at += 2 * k;
    if (k == limit) continue;
    at += 2;  // the key colour opens a run
    if (at >= size) return false;
    ProduceKey(pixels, n, total, data[at++] + 1u);
  }
  return true;
}
