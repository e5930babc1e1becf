// Table mapping of sheet rows: a plain path and, where the processor has it, a wide one.
#include "graphics/jam_table_map.h"

#include <bit>
#include <cstring>

#include "graphics/jam_wide_paths.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VELARIK_WIDE_SHEET_MAPPING 1
#include <immintrin.h>
#endif

namespace {

// out[x] = map[in[x]] over a row stretch, eight pixels a step from one load into one store.
void MapRowPlain(const uint8_t* __restrict in, uint8_t* __restrict out, const uint8_t* __restrict map, int n) {
  int x = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; x + 8 <= n; x += 8) {
      uint64_t v;
      std::memcpy(&v, in + x, sizeof v);
      // Spelled out: a loop over the eight bytes is not unrolled at -O2 and shifts by a variable.
      const uint64_t mapped = static_cast<uint64_t>(map[v & 0xFF]) | static_cast<uint64_t>(map[(v >> 8) & 0xFF]) << 8 |
                              static_cast<uint64_t>(map[(v >> 16) & 0xFF]) << 16 |
                              static_cast<uint64_t>(map[(v >> 24) & 0xFF]) << 24 |
                              static_cast<uint64_t>(map[(v >> 32) & 0xFF]) << 32 |
                              static_cast<uint64_t>(map[(v >> 40) & 0xFF]) << 40 |
                              static_cast<uint64_t>(map[(v >> 48) & 0xFF]) << 48 | static_cast<uint64_t>(map[v >> 56]) << 56;
      std::memcpy(out + x, &mapped, sizeof mapped);
    }
  }
  for (; x < n; ++x) out[x] = map[in[x]];
}

bool IsIdentity(const uint8_t* map) {
  for (int v = 0; v < 256; ++v)
    if (map[v] != v) return false;
  return true;
}

#ifdef VELARIK_WIDE_SHEET_MAPPING

// Two 128-byte permutes, one over each half of the table, and the index's top bit picks between
// them; the last stretch of a row is loaded and stored under a mask, so nothing past the row is
// touched.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void MapRowsVbmi(const uint8_t* in, ptrdiff_t inStride,
                                                                        uint8_t* out, ptrdiff_t outStride, int rows,
                                                                        int width, const uint8_t* map) {
  const __m512i t0 = _mm512_loadu_si512(map);
  const __m512i t1 = _mm512_loadu_si512(map + 64);
  const __m512i t2 = _mm512_loadu_si512(map + 128);
  const __m512i t3 = _mm512_loadu_si512(map + 192);
  for (int y = 0; y < rows; ++y, in += inStride, out += outStride) {
    for (int x = 0; x < width; x += 64) {
      const int left = width - x;
      const __mmask64 m = left >= 64 ? ~0ull : (1ull << left) - 1;
      const __m512i v = _mm512_maskz_loadu_epi8(m, in + x);
      const __m512i low = _mm512_permutex2var_epi8(t0, v, t1);
      const __m512i high = _mm512_permutex2var_epi8(t2, v, t3);
      _mm512_mask_storeu_epi8(out + x, m, _mm512_mask_blend_epi8(_mm512_movepi8_mask(v), low, high));
    }
  }
}

bool ProcessorHasVbmi() {
  // Asked once, and after the processor was looked at even when the first read comes before the
  // run-time library's own start-up code (from another file's static initialisation).
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx512f") &&
                                                     __builtin_cpu_supports("avx512bw") &&
                                                     __builtin_cpu_supports("avx512vbmi"));
  return has;
}

#endif

}  // namespace

bool WideSheetMappingInUse() {
#ifdef VELARIK_WIDE_SHEET_MAPPING
  return JamWidePathsAllowed() && ProcessorHasVbmi();
#else
  return false;
#endif
}

void MapSheetRows(const uint8_t* in, ptrdiff_t inStride, uint8_t* out, ptrdiff_t outStride, int rows, int width,
                  const uint8_t* map) {
  if (rows <= 0 || width <= 0) return;
#ifdef VELARIK_WIDE_SHEET_MAPPING
  if (WideSheetMappingInUse()) return MapRowsVbmi(in, inStride, out, outStride, rows, width, map);
#endif
  // The wheel textures' tables are the identity: a copy.
  const bool identity = IsIdentity(map);
  for (int y = 0; y < rows; ++y, in += inStride, out += outStride) {
    if (identity)
      std::memcpy(out, in, static_cast<size_t>(width));
    else
      MapRowPlain(in, out, map, width);
  }
}
