#pragma once
// Reading bytes that come from outside the program (game files, bitmaps the user picked).
// A cursor walks a byte block; the first read past the end sets `failed`, and from then on every
// read gives 0 and the flag stays set, so a parser can read a whole header and check once.
// Values are assembled from bytes, little-endian, never by casting the block to a struct.
#include <cstddef>
#include <cstdint>

struct ByteCursor {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t position = 0;
  bool failed = false;
};

inline ByteCursor MakeCursor(const uint8_t* data, size_t size, size_t position = 0) {
  ByteCursor cursor{data, size, position, false};
  if (position > size) cursor.failed = true;
  return cursor;
}

// True when `n` more bytes can be read.
inline bool CursorHas(const ByteCursor& cursor, size_t n) {
  return !cursor.failed && cursor.position <= cursor.size && n <= cursor.size - cursor.position;
}

inline bool CursorSeek(ByteCursor& cursor, size_t position) {
  if (position > cursor.size) cursor.failed = true;
  if (!cursor.failed) cursor.position = position;
  return !cursor.failed;
}

// The next `n` bytes, or null (and failed) when fewer remain.
inline const uint8_t* CursorTake(ByteCursor& cursor, size_t n) {
  if (!CursorHas(cursor, n)) {
    cursor.failed = true;
    return nullptr;
  }
  const uint8_t* at = cursor.data + cursor.position;
  cursor.position += n;
  return at;
}

inline uint8_t ReadU8(ByteCursor& cursor) {
  const uint8_t* at = CursorTake(cursor, 1);
  return at ? at[0] : 0;
}

inline uint16_t ReadU16(ByteCursor& cursor) {
  const uint8_t* at = CursorTake(cursor, 2);
  return at ? static_cast<uint16_t>(at[0] | (at[1] << 8)) : 0;
}

inline uint32_t ReadU32(ByteCursor& cursor) {
  const uint8_t* at = CursorTake(cursor, 4);
  if (!at) return 0;
  return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
         (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

inline int16_t ReadI16(ByteCursor& cursor) { return static_cast<int16_t>(ReadU16(cursor)); }
inline int32_t ReadI32(ByteCursor& cursor) { return static_cast<int32_t>(ReadU32(cursor)); }

// Little-endian values at a known offset of a block the caller has already bounds-checked.
inline uint16_t GetU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }
inline uint32_t GetU32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
         (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
}
inline void PutU16(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}
inline void PutU32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
