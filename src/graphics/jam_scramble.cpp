// Software JAM scrambling.
#include "graphics/jam_scramble.h"

void JamScramble(uint8_t* bytes, size_t size) {
  uint32_t key = JAM_SCRAMBLE_START | 1u;
  size_t i = 0;
  for (; i + 4 <= size; i += 4) {
    bytes[i + 0] ^= static_cast<uint8_t>(key);
    bytes[i + 1] ^= static_cast<uint8_t>(key >> 8);
    bytes[i + 2] ^= static_cast<uint8_t>(key >> 16);
    bytes[i + 3] ^= static_cast<uint8_t>(key >> 24);
    key *= JAM_SCRAMBLE_MULTIPLIER;
  }
  if (i < size) bytes[i] ^= static_cast<uint8_t>(key);
}
