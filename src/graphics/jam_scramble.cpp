// Software JAM scrambling.
#include "graphics/jam_scramble.h"

#include <bit>
#include <cstring>

#include "graphics/byte_cursor.h"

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

void JamScramble(uint8_t* bytes, size_t size) {
  uint32_t key = JAM_SCRAMBLE_START | 1u;
  size_t i = 0;
  // Four words at a time with four independent keys, each stepping by the multiplier to the fourth
  // power: the same keys as one chain, without waiting for each product in turn.
  const uint32_t m2 = JAM_SCRAMBLE_MULTIPLIER * JAM_SCRAMBLE_MULTIPLIER;
  const uint32_t m4 = m2 * m2;
  uint32_t k[4] = {key, key * JAM_SCRAMBLE_MULTIPLIER, key * m2, key * m2 * JAM_SCRAMBLE_MULTIPLIER};
  for (; i + 16 <= size; i += 16) {
    for (int lane = 0; lane < 4; ++lane) {
      StoreWord(bytes + i + 4 * lane, LoadWord(bytes + i + 4 * lane) ^ k[lane]);
      k[lane] *= m4;
    }
  }
  key = k[0];
  for (; i + 4 <= size; i += 4) {
    StoreWord(bytes + i, LoadWord(bytes + i) ^ key);
    key *= JAM_SCRAMBLE_MULTIPLIER;
  }
  if (i < size) bytes[i] ^= static_cast<uint8_t>(key);
}
