// Software JAM scrambling.
#include "graphics/jam_scramble.h"

#include <bit>
#include <cstring>

#include "graphics/byte_cursor.h"
#include "graphics/jam_wide_paths.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VELARIK_WIDE_SCRAMBLE 1
#include <immintrin.h>
#endif

namespace {

// A little-endian word of the block; on a little-endian host one plain load.
inline uint32_t LoadWord(const uint8_t* at) {
  if constexpr (std::endian::native == std::endian::little) {
    uint32_t v;
    std::memcpy(&v, at, sizeof v);
    return v;
  } else {
    return GetU32(at);
  }
}

inline void StoreWord(uint8_t* at, uint32_t v) {
  if constexpr (std::endian::native == std::endian::little)
    std::memcpy(at, &v, sizeof v);
  else
    PutU32(at, v);
}

}  // namespace

namespace {

// The keys do not depend on the bytes: the first KEY_TABLE_WORDS of them (more than the words of
// any Software sheet of the game) are worked out once, so that scrambling is a plain XOR of two
// blocks that the compiler does many words a step.
constexpr size_t KEY_TABLE_WORDS = 64 * 1024;

struct KeyTable {
  uint32_t keys[KEY_TABLE_WORDS];
  uint32_t next;  // the key after the last one in the table
};

KeyTable MakeKeyTable() {
  KeyTable t;
  uint32_t key = JAM_SCRAMBLE_START | 1u;
  for (size_t i = 0; i < KEY_TABLE_WORDS; ++i, key *= JAM_SCRAMBLE_MULTIPLIER) t.keys[i] = key;
  t.next = key;
  return t;
}

const KeyTable& Keys() {
  static const KeyTable table = MakeKeyTable();
  return table;
}

void XorWords(uint8_t* __restrict bytes, const uint32_t* __restrict keys, size_t words) {
  size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Two words and their two keys as one 64-bit word, two of those a step.
    for (; i + 4 <= words; i += 4) {
      uint64_t v[2], k[2];
      std::memcpy(v, bytes + 4 * i, sizeof v);
      std::memcpy(k, keys + i, sizeof k);
      v[0] ^= k[0];
      v[1] ^= k[1];
      std::memcpy(bytes + 4 * i, v, sizeof v);
    }
  }
  for (; i < words; ++i) StoreWord(bytes + 4 * i, LoadWord(bytes + 4 * i) ^ keys[i]);
}

#ifdef VELARIK_WIDE_SCRAMBLE

// Sixty-four words a step: four registers of sixteen consecutive keys, each register moved on by
// sixty-four places (times M^64) per step, so the keys come from multiplications rather than from
// memory. Does the whole steps of the block and gives the number of words done and, in `next`, the
// key of the first word not done.
__attribute__((target("avx512f"))) size_t XorKeyStreamWide(uint8_t* bytes, size_t words, uint32_t first,
                                                           uint32_t multiplier, uint32_t& next) {
  constexpr size_t STEP = 64;
  const size_t steps = words / STEP;
  uint32_t lanes[16];
  uint32_t m16 = 1;  // M^16
  for (uint32_t& lane : lanes) lane = first * m16, m16 *= multiplier;
  const __m512i by16 = _mm512_set1_epi32(static_cast<int>(m16));
  const uint32_t m64 = m16 * m16 * m16 * m16;
  const __m512i by64 = _mm512_set1_epi32(static_cast<int>(m64));
  __m512i k0 = _mm512_loadu_si512(lanes);
  __m512i k1 = _mm512_mullo_epi32(k0, by16);
  __m512i k2 = _mm512_mullo_epi32(k1, by16);
  __m512i k3 = _mm512_mullo_epi32(k2, by16);
  uint32_t after = first;
  for (size_t s = 0; s < steps; ++s, bytes += 4 * STEP, after *= m64) {
    _mm512_storeu_si512(bytes, _mm512_xor_si512(_mm512_loadu_si512(bytes), k0));
    _mm512_storeu_si512(bytes + 64, _mm512_xor_si512(_mm512_loadu_si512(bytes + 64), k1));
    _mm512_storeu_si512(bytes + 128, _mm512_xor_si512(_mm512_loadu_si512(bytes + 128), k2));
    _mm512_storeu_si512(bytes + 192, _mm512_xor_si512(_mm512_loadu_si512(bytes + 192), k3));
    k0 = _mm512_mullo_epi32(k0, by64);
    k1 = _mm512_mullo_epi32(k1, by64);
    k2 = _mm512_mullo_epi32(k2, by64);
    k3 = _mm512_mullo_epi32(k3, by64);
  }
  next = after;
  return steps * STEP;
}

bool WideScrambleInUse() {
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx512f"));  // see jam_table_map.cpp
  return has && JamWidePathsAllowed();
}

#endif

// The stream of keys from `first` over the whole block, as wide as the processor allows.
void XorKeyStream(uint8_t* bytes, size_t size, uint32_t first, uint32_t multiplier) {
  uint32_t k = first;
  size_t i = 0;
#ifdef VELARIK_WIDE_SCRAMBLE
  if (WideScrambleInUse()) i = 4 * XorKeyStreamWide(bytes, size / 4, first, multiplier, k);
#endif
  for (; i + 4 <= size; i += 4, k *= multiplier) StoreWord(bytes + i, LoadWord(bytes + i) ^ k);
  if (i < size) bytes[i] ^= static_cast<uint8_t>(k);
}

}  // namespace

void JamScramble(uint8_t* bytes, size_t size, const JamScrambleKey& key) {
  if (key == JAM_SCRAMBLE_BUILT_IN) return JamScramble(bytes, size);
  // Another game's stream: worked out as it goes (a sheet is a few tens of thousands of words).
  XorKeyStream(bytes, size, key.start | 1u, key.multiplier);
}

void JamScramble(uint8_t* bytes, size_t size) {
#ifdef VELARIK_WIDE_SCRAMBLE
  if (WideScrambleInUse()) return XorKeyStream(bytes, size, JAM_SCRAMBLE_START | 1u, JAM_SCRAMBLE_MULTIPLIER);
#endif
  const KeyTable& table = Keys();
  const size_t words = size / 4;
  const size_t tabled = words < KEY_TABLE_WORDS ? words : KEY_TABLE_WORDS;
  XorWords(bytes, table.keys, tabled);
  size_t i = 4 * tabled;
  uint32_t key = tabled < KEY_TABLE_WORDS ? table.keys[tabled] : table.next;
  for (; i + 4 <= size; i += 4) {
    StoreWord(bytes + i, LoadWord(bytes + i) ^ key);
    key *= JAM_SCRAMBLE_MULTIPLIER;
  }
  if (i < size) bytes[i] ^= static_cast<uint8_t>(key);
}
