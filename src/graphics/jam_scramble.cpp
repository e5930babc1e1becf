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

}  // namespace

void JamScramble(uint8_t* bytes, size_t size, const JamScrambleKey& key) {
  if (key == JAM_SCRAMBLE_BUILT_IN) return JamScramble(bytes, size);
  // Another game's stream: worked out as it goes, one multiplication a word (a sheet is a few
  // tens of thousands of words).
  uint32_t k = key.start | 1u;
  size_t i = 0;
  for (; i + 4 <= size; i += 4, k *= key.multiplier) StoreWord(bytes + i, LoadWord(bytes + i) ^ k);
  if (i < size) bytes[i] ^= static_cast<uint8_t>(k);
}

void JamScramble(uint8_t* bytes, size_t size) {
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
