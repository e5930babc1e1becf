// The 16-bit run-length codec.
#include "graphics/rle16.h"

#include <algorithm>
#include <cstring>
#include <memory>

#ifdef __SSE2__
#include <emmintrin.h>
#include <tmmintrin.h>
#endif

namespace {

// The scanners and fills may use SSE2 (the x86-64 baseline), the encoder's packing SSSE3 where
// the processor has it; the plain loops beside them give the same results everywhere and are
// what tests compare against.
Rle16Loops g_loops = RLE16_LOOPS_FASTEST;
#ifdef __SSE2__
bool PlainLoopsOnly() { return g_loops == RLE16_LOOPS_PLAIN; }
#endif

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

// Rle16DecodeRows works through a buffer of rows with room after them: a group is written whole
// (runs sixteen pixels a step, literal words four bytes each or eight words a step), whatever
// lies past its end is written again by the groups after it, and a row leaves the buffer once it
// is complete. The inner loops thus run the same way for most groups, with no cut at row ends.
constexpr size_t ROW_SLACK = 3 * (RLE16_LITERAL_BASE + 16) + 16;
constexpr size_t ROWS_BUFFER_BYTES = 16384;

#ifdef __SSE2__
// Eight stream words at `word` as eight pixels at `to`: 24 bytes, and 8 more written over.
inline void WriteEightWords(uint8_t* to, const uint8_t* word) {
  const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(word));
  const __m128i zero = _mm_setzero_si128();
  const auto widen = [](__m128i v) {  // Pixel24 in each 32-bit lane
    return _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_slli_epi32(v, 3), _mm_set1_epi32(0xF8)),
                                     _mm_and_si128(_mm_slli_epi32(v, 5), _mm_set1_epi32(0xFC00))),
                        _mm_and_si128(_mm_slli_epi32(v, 8), _mm_set1_epi32(0xF80000)));
  };
  // Two pixels of a 64-bit lane close up to six bytes: the second moves down 8 bits.
  const auto close = [](__m128i v) {
    return _mm_or_si128(_mm_and_si128(v, _mm_set1_epi64x(0xFFFFFF)),
                        _mm_and_si128(_mm_srli_epi64(v, 8), _mm_set1_epi64x(0xFFFFFF000000)));
  };
  const __m128i first = close(widen(_mm_unpacklo_epi16(words, zero)));
  const __m128i last = close(widen(_mm_unpackhi_epi16(words, zero)));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(to), first);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(to + 6), _mm_unpackhi_epi64(first, first));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(to + 12), last);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(to + 18), _mm_unpackhi_epi64(last, last));
}
#endif

// A run of `control` pixels at `to`, sixteen pixels (48 bytes) a step, at least one step.
inline void WriteWholeRun(uint8_t* to, int control, uint32_t bgr) {
#ifdef __SSE2__
  if (!PlainLoopsOnly()) {
    // Sixteen pixels are three 16-byte vectors made of the pattern's three 4-byte turns.
    const uint32_t w0 = bgr | (bgr << 24), w1 = (bgr >> 8) | (bgr << 16), w2 = (bgr >> 16) | (bgr << 8);
    const __m128i v0 =
        _mm_setr_epi32(static_cast<int>(w0), static_cast<int>(w1), static_cast<int>(w2), static_cast<int>(w0));
    const __m128i v1 = _mm_shuffle_epi32(v0, _MM_SHUFFLE(1, 0, 2, 1));
    const __m128i v2 = _mm_shuffle_epi32(v0, _MM_SHUFFLE(2, 1, 0, 2));
    for (int done = 0;; done += 16, to += 48) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v0);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16), v1);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 32), v2);
      if (done + 16 >= control) return;
    }
  }
#endif
  // Four pixels as a 64-bit and a 32-bit word held in registers (a pattern stored to memory
  // and loaded back in other widths stalls the loads).
  const uint64_t lo = (bgr | (static_cast<uint64_t>(bgr) << 24)) | (static_cast<uint64_t>(bgr) << 48);
  const uint32_t hi = (bgr >> 16) | (bgr << 8);
  for (int done = 0;; done += 16, to += 48) {
    for (int k = 0; k < 48; k += 12) {
      std::memcpy(to + k, &lo, sizeof lo);
      std::memcpy(to + k + 8, &hi, sizeof hi);
    }
    if (done + 16 >= control) return;
  }
}

}  // namespace

size_t Rle16DecodeRows(const uint8_t* stream, size_t size, size_t width, size_t rows, int firstControl,
                       uint8_t* firstRow, ptrdiff_t rowStep) {
  if (width == 0) return 0;
  const size_t count = width * rows;
  const size_t rowBytes = 3 * width;
  // The buffer holds several rows, so that what passes a row's end moves back to the start only
  // once every few rows. It is not cleared: a row is copied out only once groups wrote all of it.
  const size_t rowsHeld = std::max<size_t>(1, ROWS_BUFFER_BYTES / rowBytes);
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[rowsHeld * rowBytes + ROW_SLACK]);
  uint8_t* const buf = buffer.get();
  size_t start = 0;  // where the current row begins in the buffer
  size_t pos = 0;    // bytes of the current row (and past it) from there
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
    uint8_t* to = buf + start + pos;
    if (control <= RLE16_LITERAL_BASE) {
      if (size - at < 2) break;
      const uint32_t bgr = Pixel24(static_cast<uint32_t>(word[0] | (word[1] << 8)));
      WriteWholeRun(to, control, bgr);
      at += 2;
      pos += 3 * static_cast<size_t>(control);
      covered += static_cast<size_t>(control);
    } else {
      const size_t words = static_cast<size_t>(control - RLE16_LITERAL_BASE);
      if (size - at < 2 * words) break;
      size_t i = 0;
#ifdef __SSE2__
      // Eight words a step while the stream holds eight more, written as 24 bytes and 8 over:
      // most groups take one step, so the loop's end is foreseen.
      if (!PlainLoopsOnly())
        for (; i < words && size - at - 2 * i >= 16; i += 8, word += 16, to += 24) WriteEightWords(to, word);
#endif
      for (; i < words; ++i, word += 2, to += 3) {
        const uint32_t v = Pixel24(static_cast<uint32_t>(word[0] | (word[1] << 8)));
        std::memcpy(to, &v, sizeof v);
      }
      at += 2 * words;
      pos += 3 * words;
      covered += words;
    }
    while (pos >= rowBytes && rowsLeft > 0) {
      std::memcpy(row, buf + start, rowBytes);
      start += rowBytes;
      pos -= rowBytes;
      if (start == rowsHeld * rowBytes) {  // no room for a next row and its slack
        std::memmove(buf, buf + start, pos);
        start = 0;
      }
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

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool HOST_LITTLE_ENDIAN = true;
#else
constexpr bool HOST_LITTLE_ENDIAN = false;
#endif

inline void StoreWord(uint8_t*& out, uint16_t word) {
  out[0] = static_cast<uint8_t>(word);
  out[1] = static_cast<uint8_t>(word >> 8);
  out += 2;
}

inline void StoreWords(uint8_t*& out, const uint16_t* words, size_t n) {
  if (HOST_LITTLE_ENDIAN) {
    std::memcpy(out, words, 2 * n);
    out += 2 * n;
  } else {
    for (size_t k = 0; k < n; ++k) StoreWord(out, words[k]);
  }
}

// The pixels ahead of the encoder, packed to 5-6-5 a stretch at a time in a tight loop, with one
// bit a pixel saying whether its word equals the one before: runs and literal groups are then
// measured by counting bits, with no loop that stops at an unforeseeable pixel. A group looks at
// most 128 pixels ahead, so the window is packed again from the current pixel whenever fewer than
// that remain in it.
constexpr size_t PACK_WINDOW = 8192;
constexpr size_t GROUP_LOOKAHEAD = RLE16_MAX_GROUP + 1;
constexpr size_t WORD_PAD = 16;  // words[-1] and the words past the window the scanner may read

struct PackedWindow {
  const uint8_t* pixels;
  size_t count;
  size_t base = 0, filled = 0;  // words[k] is pixel base + k, for k < filled
  uint16_t storage[PACK_WINDOW + 2 * WORD_PAD];
  uint64_t sameAsBefore[PACK_WINDOW / 64 + 3];  // bit k: words[k] == words[k - 1] (k >= 1)
  uint16_t* words() { return storage + WORD_PAD; }
};

// PackPixel565 from one 4-byte load (blue, green, red and the next pixel's blue, ignored).
inline uint16_t PackLoaded565(const uint8_t* bgr) {
  uint32_t v;
  std::memcpy(&v, bgr, sizeof v);
  return static_cast<uint16_t>(((v >> 8) & 0xF800) | ((v >> 5) & 0x07E0) | ((v >> 3) & 0x001F));
}

void MarkRepeatsPlainly(const uint16_t* words, size_t filled, uint64_t* bits) {
  for (size_t k = 0; k < filled; k += 64) {
    uint64_t mask = 0;
    const size_t end = std::min(filled, k + 64);
    for (size_t j = k; j < end; ++j)
      if (j > 0 && words[j] == words[j - 1]) mask |= uint64_t{1} << (j - k);
    bits[k / 64] = mask;
  }
}

#ifdef __SSE2__
// PackLoaded565 of eight pixels at once: four loads three bytes apart hold pixels 0-3 in their
// first 32-bit lanes and pixels 4-7 in their last ones. Reads 25 bytes.
inline void PackEightSse2(const uint8_t* p, uint16_t* words) {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 3));
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 6));
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 9));
  const __m128i first = _mm_unpacklo_epi64(_mm_unpacklo_epi32(a, b), _mm_unpacklo_epi32(c, d));
  const __m128i last = _mm_unpackhi_epi64(_mm_unpackhi_epi32(a, b), _mm_unpackhi_epi32(c, d));
  const __m128i red = _mm_set1_epi32(0xF800), green = _mm_set1_epi32(0x07E0), blue = _mm_set1_epi32(0x001F);
  // Each word less 0x8000 fits a signed 16-bit lane, so the saturating pack keeps it exactly.
  const __m128i bias = _mm_set1_epi32(0x8000);
  const auto pack = [&](__m128i v) {
    const __m128i w = _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 8), red),
                                                _mm_and_si128(_mm_srli_epi32(v, 5), green)),
                                   _mm_and_si128(_mm_srli_epi32(v, 3), blue));
    return _mm_sub_epi32(w, bias);
  };
  const __m128i packed = _mm_add_epi16(_mm_packs_epi32(pack(first), pack(last)), _mm_set1_epi16(-0x8000));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(words), packed);
}

bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}

// PackLoaded565 of n pixels rounded down to a multiple of eight, which it returns. Two 16-byte
// loads cover eight pixels exactly (the first holds pixels 0-4, the second 5-7); byte shuffles
// gather red and blue into one 16-bit lane a pixel and green into another, and the word is then
// three masks and two shifts for all eight.
__attribute__((target("ssse3"))) size_t PackSsse3(const uint8_t* p, uint16_t* words, size_t n) {
  const __m128i blueRedFirst = _mm_setr_epi8(0, 2, 3, 5, 6, 8, 9, 11, 12, 14, -1, -1, -1, -1, -1, -1);
  const __m128i blueRedLast = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 7, 9, 10, 12, 13, 15);
  const __m128i greenFirst = _mm_setr_epi8(1, -1, 4, -1, 7, -1, 10, -1, 13, -1, -1, -1, -1, -1, -1, -1);
  const __m128i greenLast = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 8, -1, 11, -1, 14, -1);
  const __m128i red = _mm_set1_epi16(static_cast<short>(0xF800)), green = _mm_set1_epi16(0x07E0),
                blue = _mm_set1_epi16(0x00F8);
  size_t k = 0;
  for (; k + 8 <= n; k += 8, p += 24) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
    const __m128i blueRed = _mm_or_si128(_mm_shuffle_epi8(first, blueRedFirst), _mm_shuffle_epi8(last, blueRedLast));
    const __m128i greens = _mm_or_si128(_mm_shuffle_epi8(first, greenFirst), _mm_shuffle_epi8(last, greenLast));
    const __m128i packed = _mm_or_si128(_mm_or_si128(_mm_and_si128(blueRed, red),
                                                     _mm_and_si128(_mm_slli_epi16(greens, 3), green)),
                                        _mm_srli_epi16(_mm_and_si128(blueRed, blue), 3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(words + k), packed);
  }
  return k;
}

// The same bits sixteen words a step; words[-1] and the words up to the next multiple of 64 must
// be readable (their bits are not used), bit 0 is cleared.
void MarkRepeatsSse2(const uint16_t* words, size_t filled, uint64_t* bits) {
  for (size_t k = 0; k < filled; k += 64) {
    uint64_t mask = 0;
    for (size_t j = 0; j < 64; j += 16) {
      const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + k + j));
      const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + k + j + 8));
      const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + k + j - 1));
      const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + k + j + 7));
      const __m128i same = _mm_packs_epi16(_mm_cmpeq_epi16(a0, b0), _mm_cmpeq_epi16(a1, b1));
      mask |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(same))) << j;
    }
    bits[k / 64] = mask;
  }
  bits[0] &= ~uint64_t{1};
}
#endif

// CountAlike may read up to two mask words past the bits it uses (three at the window's very end).
inline void ClearMarksAfter(PackedWindow& w) {
  const size_t used = (w.filled + 63) / 64;
  for (size_t k = used; k < used + 3; ++k) w.sameAsBefore[k] = 0;
}

inline void EnsureAhead(PackedWindow& w, size_t i) {
  if (i + GROUP_LOOKAHEAD <= w.base + w.filled || w.base + w.filled >= w.count) return;
  w.base = i;
  w.filled = std::min(PACK_WINDOW, w.count - i);
  uint16_t* const words = w.words();
  const uint8_t* p = w.pixels + 3 * i;
  // The 4-byte loads may not pass the last pixel's 3 bytes: that one is packed byte by byte.
  const size_t loaded = i + w.filled == w.count ? w.filled - 1 : w.filled;
  size_t k = 0;
#ifdef __SSE2__
  if (g_loops == RLE16_LOOPS_FASTEST && HasSsse3()) {
    k = PackSsse3(p, words, w.filled);
    p += 3 * k;
  } else if (!PlainLoopsOnly()) {
    // Eight pixels a step while the 25 bytes read stay inside the pixels.
    const size_t room = std::min(w.filled, w.count - i - 1);  // bounds kept in locals: the stores could alias w
    for (; k + 8 <= room; k += 8, p += 24) PackEightSse2(p, words + k);
  }
#endif
  for (; k < loaded; ++k, p += 3) words[k] = PackLoaded565(p);
  if (k == loaded && loaded < w.filled) words[loaded] = PackPixel565(p);
#ifdef __SSE2__
  if (!PlainLoopsOnly()) {
    // The scanner reads up to the next multiple of 64 words, and one before the first.
    const size_t padded = (w.filled + 63) / 64 * 64;
    std::fill(words + w.filled, words + std::min(padded, PACK_WINDOW + WORD_PAD), uint16_t{0});
    words[-1] = 0;
    MarkRepeatsSse2(words, w.filled, w.sameAsBefore);
    ClearMarksAfter(w);
    return;
  }
#endif
  MarkRepeatsPlainly(words, w.filled, w.sameAsBefore);
  ClearMarksAfter(w);
}

// How many bits from bit `from` on equal `ones`, at most `most` (at most 127, so that they lie in
// three mask words); the bits up to from + most - 1 must lie in the window. A stretch that ends in
// its first mask word is settled by one branch, a longer one by selects: whether it ends in the
// second or the third word depends on where it starts, which no processor could guess.
inline size_t CountAlike(const uint64_t* bits, size_t from, size_t most, bool ones) {
  const size_t w = from / 64;
  const unsigned shift = from % 64;
  const uint64_t flip = ones ? ~uint64_t{0} : 0;
  const uint64_t first = (bits[w] ^ flip) >> shift;  // the bits that differ from `ones`, from `from` on
  if (first != 0) return std::min(static_cast<size_t>(__builtin_ctzll(first)), most);
  const uint64_t second = bits[w + 1] ^ flip;
  const uint64_t third = (bits[w + 2] ^ flip) | (uint64_t{1} << 63);
  const size_t further = second != 0 ? static_cast<size_t>(__builtin_ctzll(second))
                                     : 64 + static_cast<size_t>(__builtin_ctzll(third));
  return std::min(64 - shift + further, most);
}

// One pass over the pixels. With kWrite the stream goes to `out` (room for Rle16MaxStreamSize
// bytes); without, only its length is counted.
template <bool kWrite>
size_t EncodePass(const uint8_t* pixels, size_t count, uint8_t* out) {
  PackedWindow window;  // left uninitialised: every word is packed before it is read
  window.pixels = pixels;
  window.count = count;
  uint8_t* const start = out;
  size_t bytes = 0;
  size_t i = 0;
  while (i < count) {
    EnsureAhead(window, i);
    const size_t k = i - window.base;
    const uint16_t* w = window.words() + k;  // w[n] is pixel i + n's word
    const size_t limit = std::min<size_t>(RLE16_MAX_GROUP, count - i);
    const size_t run = 1 + CountAlike(window.sameAsBefore, k + 1, limit - 1, true);
    if (run == 1 && i + 1 < count) {
      // A literal group: every following pixel that differs from the one before it, up to 127.
      const size_t end = std::min<size_t>(count - i, RLE16_MAX_GROUP + 1);
      const size_t m = CountAlike(window.sameAsBefore, k + 1, end - 1, false);  // at least 1
      if (kWrite) {
        *out++ = static_cast<uint8_t>(RLE16_LITERAL_BASE + m);
        StoreWords(out, w, m);
      }
      bytes += 1 + 2 * m;
      i += m;
      continue;
    }
    if (kWrite) {
      *out++ = static_cast<uint8_t>(run);
      StoreWord(out, w[0]);
    }
    bytes += 3;
    i += run;
  }
  return kWrite ? static_cast<size_t>(out - start) : bytes;
}

}  // namespace

void Rle16UseLoops(Rle16Loops loops) { g_loops = loops; }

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
