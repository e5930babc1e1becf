// The 16-bit run-length codec.
#include "graphics/rle16.h"

#include <algorithm>
#include <cstring>

namespace {

// A 5-6-5 word as the 24-bit pixel blue, green, red in the low three bytes of a little-endian word.
inline uint32_t Pixel24(uint32_t word) {
  return ((word << 3) & 0xF8u) | ((word << 5) & 0xFC00u) | ((word << 8) & 0xF80000u);
}

inline void Store3(uint8_t* at, uint32_t bgr) {
  at[0] = static_cast<uint8_t>(bgr);
  at[1] = static_cast<uint8_t>(bgr >> 8);
  at[2] = static_cast<uint8_t>(bgr >> 16);
}

// n pixels of one colour at `at`, exactly 3n bytes: four pixels (three words) a step.
// A long run copies the pixels written so far after themselves, doubling each time.
void FillRun(uint8_t* at, size_t n, uint32_t bgr) {
  constexpr size_t LONG_RUN = 16;
  if (n >= 4) {
    const uint32_t w[3] = {bgr | (bgr << 24), (bgr >> 8) | (bgr << 16), (bgr >> 16) | (bgr << 8)};
    if (n >= LONG_RUN) {
      std::memcpy(at, w, sizeof w);
      const size_t total = 3 * n;
      for (size_t filled = sizeof w; filled < total;) {
        const size_t step = std::min(filled, total - filled);
        std::memcpy(at + filled, at, step);
        filled += step;
      }
      return;
    }
    for (; n >= 4; n -= 4, at += 12) std::memcpy(at, w, sizeof w);
  }
  for (; n > 0; --n, at += 3) Store3(at, bgr);
}

// n stream words at `word` as pixels at `at`, exactly 3n bytes: one 4-byte store a pixel, its
// fourth byte overwritten by the next pixel.
void CopyWords(uint8_t* at, const uint8_t* word, size_t n) {
  if (n == 0) return;
  for (; n > 1; --n, word += 2, at += 3) {
    const uint32_t v = Pixel24(static_cast<uint32_t>(word[0] | (word[1] << 8)));
    std::memcpy(at, &v, sizeof v);
  }
  Store3(at, Pixel24(static_cast<uint32_t>(word[0] | (word[1] << 8))));
}

// Where decoded pixels go: rows of `width` pixels, the first at `row`, each next one `step` bytes
// further (negative for a picture kept bottom-up).
struct RowTarget {
  uint8_t* row;
  ptrdiff_t step;
  size_t width;
};

// The decoder. A group is written in stretches that each stay inside one row.
template <bool kStore>
size_t DecodePass(const uint8_t* stream, size_t size, size_t count, int firstControl, RowTarget target,
                  size_t* consumed) {
  size_t at = 0;       // next stream byte
  size_t covered = 0;  // pixels the groups have described, cut ones included
  uint8_t* out = target.row;
  size_t left = target.width;  // pixels still free in the current row
  bool implied = firstControl > RLE16_LITERAL_BASE && firstControl <= 255;
  while (covered < count) {
    int control;
    if (implied) {
      control = firstControl;
      implied = false;
    } else {
      if (at >= size) break;
      control = stream[at++];
    }
    const size_t words = control <= RLE16_LITERAL_BASE ? 1 : static_cast<size_t>(control - RLE16_LITERAL_BASE);
    if (size - at < 2 * words) {
      at = size;
      break;
    }
    const size_t group = control <= RLE16_LITERAL_BASE ? static_cast<size_t>(control) : words;
    if (kStore) {
      const uint8_t* word = stream + at;
      const uint32_t bgr = Pixel24(static_cast<uint32_t>(word[0] | (word[1] << 8)));
      for (size_t n = std::min(group, count - covered); n > 0;) {
        if (left == 0) {  // moved on only when a pixel is due, never past the last row
          target.row += target.step;
          out = target.row;
          left = target.width;
        }
        const size_t m = std::min(n, left);
        if (control <= RLE16_LITERAL_BASE) {
          FillRun(out, m, bgr);
        } else {
          CopyWords(out, word, m);
          word += 2 * m;
        }
        n -= m;
        left -= m;
        out += 3 * m;
      }
    }
    at += 2 * words;
    covered += group;
  }
  if (consumed) *consumed = at;
  return covered;
}

}  // namespace

size_t Rle16Decode(const uint8_t* stream, size_t size, size_t count, int firstControl,
                   uint8_t* pixels, size_t* consumed) {
  return DecodePass<true>(stream, size, count, firstControl, RowTarget{pixels, 0, count}, consumed);
}

namespace {

// Rle16DecodeRows works through one row's buffer with room after it: a group is written whole
// (runs sixteen pixels a step, literal words four bytes each), whatever lies past its end is
// written again by the groups after it, and a row leaves the buffer once it is complete. The
// inner loops thus run the same way for most groups, with no cut at row ends.
constexpr size_t ROW_SLACK = 3 * (RLE16_LITERAL_BASE + 16) + 16;

}  // namespace

size_t Rle16DecodeRows(const uint8_t* stream, size_t size, size_t width, size_t rows, int firstControl,
                       uint8_t* firstRow, ptrdiff_t rowStep) {
  if (width == 0) return 0;
  const size_t count = width * rows;
  const size_t rowBytes = 3 * width;
  std::vector<uint8_t> buffer(rowBytes + ROW_SLACK);
  uint8_t* const buf = buffer.data();
  size_t pos = 0;  // bytes of the current row (and past it) in the buffer
  size_t rowsLeft = rows;
  uint8_t* row = firstRow;
  size_t at = 0;
  size_t covered = 0;
  bool implied = firstControl > RLE16_LITERAL_BASE && firstControl <= 255;
  while (covered < count) {
    int control;
    if (implied) {
      control = firstControl;
      implied = false;
    } else {
      if (at >= size) break;
      control = stream[at++];
    }
    const uint8_t* word = stream + at;
    uint8_t* to = buf + pos;
    if (control <= RLE16_LITERAL_BASE) {
      if (size - at < 2) break;
      const uint32_t bgr = Pixel24(static_cast<uint32_t>(word[0] | (word[1] << 8)));
      // Four pixels as a 64-bit and a 32-bit word held in registers (a pattern stored to memory
      // and loaded back in other widths stalls the loads).
      const uint64_t lo = (bgr | (static_cast<uint64_t>(bgr) << 24)) | (static_cast<uint64_t>(bgr) << 48);
      const uint32_t hi = (bgr >> 16) | (bgr << 8);
      for (int done = 0;; done += 16, to += 48) {
        for (int k = 0; k < 48; k += 12) {
          std::memcpy(to + k, &lo, sizeof lo);
          std::memcpy(to + k + 8, &hi, sizeof hi);
        }
        if (done + 16 >= control) break;
      }
      at += 2;
      pos += 3 * static_cast<size_t>(control);
      covered += static_cast<size_t>(control);
    } else {
      const size_t words = static_cast<size_t>(control - RLE16_LITERAL_BASE);
      if (size - at < 2 * words) break;
      for (size_t i = 0; i < words; ++i, word += 2, to += 3) {
        const uint32_t v = Pixel24(static_cast<uint32_t>(word[0] | (word[1] << 8)));
        std::memcpy(to, &v, sizeof v);
      }
      at += 2 * words;
      pos += 3 * words;
      covered += words;
    }
    while (pos >= rowBytes && rowsLeft > 0) {
      std::memcpy(row, buf, rowBytes);
      pos -= rowBytes;
      std::memmove(buf, buf + rowBytes, pos);
      if (--rowsLeft > 0) row += rowStep;
    }
  }
  return covered;
}

size_t Rle16CoveredPixels(const uint8_t* stream, size_t size, size_t count, int firstControl) {
  size_t at = 0;
  size_t covered = 0;
  if (firstControl > RLE16_LITERAL_BASE && firstControl <= 255 && count > 0) {
    const size_t words = static_cast<size_t>(firstControl - RLE16_LITERAL_BASE);
    if (size < 2 * words) return 0;
    at = 2 * words;
    covered = words;
  }
  // One group a step with selects instead of branches: runs and literal groups come in no order
  // a processor could guess.
  while (covered < count && at < size) {
    const size_t control = stream[at];
    const bool literal = control > RLE16_LITERAL_BASE;
    const size_t pixels = literal ? control - RLE16_LITERAL_BASE : control;
    const size_t words = literal ? pixels : 1;
    if (size - at - 1 < 2 * words) break;
    at += 1 + 2 * words;
    covered += pixels;
  }
  return covered;
}

namespace {

inline void StoreWord(uint8_t*& out, uint16_t word) {
  out[0] = static_cast<uint8_t>(word);
  out[1] = static_cast<uint8_t>(word >> 8);
  out += 2;
}

// The pixels ahead of the encoder, packed to 5-6-5 a stretch at a time in a tight loop. A group
// looks at most 128 pixels ahead, so the window is packed again from the current pixel whenever
// fewer than that remain in it.
constexpr size_t PACK_WINDOW = 8192;
constexpr size_t GROUP_LOOKAHEAD = RLE16_MAX_GROUP + 1;

struct PackedWindow {
  const uint8_t* pixels;
  size_t count;
  size_t base = 0, filled = 0;  // words[k] is pixel base + k, for k < filled
  uint16_t words[PACK_WINDOW];
};

// PackPixel565 from one 4-byte load (blue, green, red and the next pixel's blue, ignored).
inline uint16_t PackLoaded565(const uint8_t* bgr) {
  uint32_t v;
  std::memcpy(&v, bgr, sizeof v);
  return static_cast<uint16_t>(((v >> 8) & 0xF800) | ((v >> 5) & 0x07E0) | ((v >> 3) & 0x001F));
}

inline void EnsureAhead(PackedWindow& w, size_t i) {
  if (i + GROUP_LOOKAHEAD <= w.base + w.filled || w.base + w.filled >= w.count) return;
  w.base = i;
  w.filled = std::min(PACK_WINDOW, w.count - i);
  const uint8_t* p = w.pixels + 3 * i;
  // The 4-byte loads may not pass the last pixel's 3 bytes: that one is packed byte by byte.
  const size_t loaded = i + w.filled == w.count ? w.filled - 1 : w.filled;
  for (size_t k = 0; k < loaded; ++k, p += 3) w.words[k] = PackLoaded565(p);
  if (loaded < w.filled) w.words[loaded] = PackPixel565(p);
}

// One pass over the pixels. With kWrite the stream goes to `out` (room for Rle16MaxStreamSize
// bytes); without, only its length is counted.
template <bool kWrite>
size_t EncodePass(const uint8_t* pixels, size_t count, uint8_t* out) {
  PackedWindow window{pixels, count};
  uint8_t* const start = out;
  size_t bytes = 0;
  size_t i = 0;
  while (i < count) {
    EnsureAhead(window, i);
    const uint16_t* w = window.words + (i - window.base);  // w[k] is pixel i + k's word
    const uint16_t word = w[0];
    const size_t limit = std::min<size_t>(RLE16_MAX_GROUP, count - i);
    size_t run = 1;
    while (run < limit && w[run] == word) ++run;
    if (run == 1 && i + 1 < count) {
      // A literal group: every following pixel that differs from the one before it, up to 127.
      const size_t end = std::min<size_t>(count - i, RLE16_MAX_GROUP + 1);
      size_t j = 1;
      while (j < end && w[j] != w[j - 1]) ++j;
      const size_t m = j - 1;  // at least 1: pixel i + 1 differs from pixel i
      if (kWrite) {
        *out++ = static_cast<uint8_t>(RLE16_LITERAL_BASE + m);
        for (size_t k = 0; k < m; ++k) StoreWord(out, w[k]);
      }
      bytes += 1 + 2 * m;
      i += m;
      continue;
    }
    if (kWrite) {
      *out++ = static_cast<uint8_t>(run);
      StoreWord(out, word);
    }
    bytes += 3;
    i += run;
  }
  return kWrite ? static_cast<size_t>(out - start) : bytes;
}

}  // namespace

size_t Rle16EncodeInto(const uint8_t* pixels, size_t count, uint8_t* out) {
  return EncodePass<true>(pixels, count, out);
}

size_t Rle16Encode(const uint8_t* pixels, size_t count, std::vector<uint8_t>* out) {
  if (!out) return EncodePass<false>(pixels, count, nullptr);
  const size_t before = out->size();
  out->resize(before + Rle16MaxStreamSize(count));
  const size_t bytes = EncodePass<true>(pixels, count, out->data() + before);
  out->resize(before + bytes);
  return bytes;
}
