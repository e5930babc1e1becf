#pragma once
// Whether a block still holds only the fill byte it was given: compared a stretch at a time with
// memcmp, which costs a fuzzing run far less than an instrumented loop over every byte.
#include <cstddef>
#include <cstdint>
#include <cstring>

template <uint8_t kFill>
bool AllBytesAre(const uint8_t* block, size_t size) {
  static const auto filled = [] {
    struct Stretch {
      uint8_t bytes[16384];
    } s;
    std::memset(s.bytes, kFill, sizeof s.bytes);
    return s;
  }();
  for (size_t at = 0; at < size; at += sizeof filled.bytes) {
    const size_t n = size - at < sizeof filled.bytes ? size - at : sizeof filled.bytes;
    if (std::memcmp(block + at, filled.bytes, n) != 0) return false;
  }
  return true;
}
