#include "document/carset_rle8.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The scanners use SSE2 where the processor has it (the x86-64 baseline); the word-at-a-time
// loops after them give the same results on their own.
bool g_plainLoopsOnly = false;

constexpr uint64_t EVERY_BYTE_01 = 0x0101010101010101ull;
constexpr uint64_t EVERY_BYTE_80 = 0x8080808080808080ull;
constexpr uint64_t EVERY_BYTE_3F = 0x3F3F3F3F3F3F3F3Full;
constexpr uint64_t EVERY_BYTE_7F = 0x7F7F7F7F7F7F7F7Full;

uint64_t Load64(const uint8_t* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Whether any of the eight bytes of `word` is zero.
bool HasZeroByte(uint64_t word) { return ((word - EVERY_BYTE_01) & ~word & EVERY_BYTE_80) != 0; }

// Whether any of the eight bytes is above 192: its top bit is set and its low seven bits reach 65,
// so that adding 63 to them sets bit 7 (no byte carries into the next).
bool HasControlByte(uint64_t word) {
  return (word & ((word & EVERY_BYTE_7F) + EVERY_BYTE_3F) & EVERY_BYTE_80) != 0;
}

size_t RunLength(const uint8_t* pixels, size_t at, size_t count) {
  const size_t limit = std::min(RLE8_MAX_RUN, count - at);
  const uint8_t value = pixels[at];
  size_t run = 1;
  // Flat areas are the common case: compare eight bytes at once against the repeated value.
#ifdef __SSE2__
  if (!g_plainLoopsOnly) {
    const __m128i many = _mm_set1_epi8(static_cast<char>(value));
    while (run + 16 <= limit) {
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + at + run));
      const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(next, many)));
      if (same != 0xFFFF) return run + static_cast<size_t>(__builtin_ctz(~same));
      run += 16;
    }
  }
#endif
  const uint64_t repeated = value * EVERY_BYTE_01;
  while (run + 8 <= limit && Load64(pixels + at + run) == repeated) run += 8;
  while (run < limit && pixels[at + run] == value) ++run;
  return run;
}

// The length of the stretch from `at` whose bytes all travel as themselves: none above 192 and
// none equal to the byte after it. Eight bytes are checked at once while the rest allows.
size_t LiteralLength(const uint8_t* pixels, size_t at, size_t count) {
  size_t end = at;
#ifdef __SSE2__
  if (!g_plainLoopsOnly) {
    // A byte stops the stretch when it is above 192 (above 64 once its top bit is flipped, as a
    // signed byte) or equals the byte after it.
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i highest = _mm_set1_epi8(static_cast<char>(RLE8_RUN_BASE ^ 0x80));
    while (end + 17 <= count) {
      const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + end));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + end + 1));
      const __m128i stops = _mm_or_si128(_mm_cmpeq_epi8(here, next), _mm_cmpgt_epi8(_mm_xor_si128(here, flip), highest));
      const unsigned stop = static_cast<unsigned>(_mm_movemask_epi8(stops));
      if (stop != 0) return end + static_cast<size_t>(__builtin_ctz(stop)) - at;
      end += 16;
    }
  }
#endif
  while (end + 9 <= count) {
    const uint64_t here = Load64(pixels + end);
    if (HasControlByte(here) || HasZeroByte(here ^ Load64(pixels + end + 1))) break;
    end += 8;
  }
  while (end < count && pixels[end] <= RLE8_RUN_BASE && (end + 1 == count || pixels[end + 1] != pixels[end])) ++end;
  return end - at;
}

// A stretch is copied sixteen bytes a step, the last step past its end (in the input as in the
// output), when the bytes left after it are sure to give at least sixteen more bytes of stream (a
// run gives 2 bytes for at most 63): what lies past the stretch is then written again, and no
// call to a copy of any length is made for the short stretches of detailed pictures. Nearer the
// end the stretch is copied exactly.
constexpr size_t BYTES_THAT_COVER_A_STEP = 8 * RLE8_MAX_RUN;

inline void CopyLiteral(uint8_t* to, const uint8_t* from, size_t n, size_t bytesAfter) {
  if (bytesAfter < BYTES_THAT_COVER_A_STEP) {
    std::memcpy(to, from, n);
    return;
  }
  for (size_t b = 0; b < n; b += 16) std::memcpy(to + b, from + b, 16);
}

template <bool kWrite>
size_t EncodePass(const uint8_t* pixels, size_t count, uint8_t* out) {
  size_t length = 0;
  size_t at = 0;
  while (at < count) {
    const size_t literal = LiteralLength(pixels, at, count);
    if (literal > 0) {
      if (kWrite) CopyLiteral(out + length, pixels + at, literal, count - at - literal);
      length += literal;
      at += literal;
      continue;
    }
    // A run, or a lone byte that looks like a control and must travel as a run of one.
    const size_t run = RunLength(pixels, at, count);
    if (kWrite) {
      out[length] = static_cast<uint8_t>(RLE8_RUN_BASE + run);
      out[length + 1] = pixels[at];
    }
    length += 2;
    at += run;
  }
  return length;
}

}  // namespace

void Rle8UsePlainLoopsOnly(bool plain) { g_plainLoopsOnly = plain; }

size_t Rle8EncodeInto(const uint8_t* pixels, size_t count, uint8_t* out) {
  return EncodePass<true>(pixels, count, out);
}

size_t Rle8Encode(const uint8_t* pixels, size_t count, std::vector<uint8_t>* out) {
  if (!out) return EncodePass<false>(pixels, count, nullptr);
  const size_t before = out->size();
  // Grows to the worst case so the pass needs no bounds checks, then shrinks to the real length.
  // `pixels` must not point into `out`, which may reallocate here.
  out->resize(before + Rle8MaxStreamSize(count));
  const size_t length = EncodePass<true>(pixels, count, out->data() + before);
  out->resize(before + length);
  return length;
}

bool Rle8StreamFits(const uint8_t* stream, size_t size, size_t count) {
  size_t produced = 0;
  size_t at = 0;
  while (at < size) {
    const uint8_t control = stream[at++];
    if (control <= RLE8_RUN_BASE) {
      if (produced == count) return false;
      ++produced;
      continue;
    }
    if (at == size) return false;
    const size_t run = control - RLE8_RUN_BASE;
    // Comparing with the room left avoids overflow; produced never exceeds count, so the
    // subtraction cannot wrap.
    if (run > count - produced) return false;
    ++at;
    produced += run;
  }
  return produced == count;
}

bool Rle8Decode(const uint8_t* stream, size_t size, uint8_t* pixels, size_t count) {
  size_t produced = 0;
  size_t at = 0;
  while (at < size) {
    const uint8_t control = stream[at++];
    if (control <= RLE8_RUN_BASE) {
      if (produced == count) return false;
      pixels[produced++] = control;
      continue;
    }
    if (at == size) return false;  // a control without its value byte
    const size_t run = control - RLE8_RUN_BASE;
    if (run > count - produced) return false;
    std::memset(pixels + produced, stream[at++], run);
    produced += run;
  }
  return produced == count;
}
