#pragma once
// CarSetChecksum: the car-set file's 8-byte trailer. One running computation (sum and a
// rotate-left-3-and-add value, both 16-bit) is fed first the m bytes that end just before the
// trailer (pair A) and then, without resetting, the first m bytes of the file (pair B), where
// m = min(L - 8, 32,768) for a file of L bytes. The trailer itself never takes part.
#include <cstddef>
#include <cstdint>

struct FileHandle;

constexpr size_t CARSET_CHECKSUM_SPAN = 32768;

struct CarSetChecksumState {
  uint16_t sum = 0;
  uint16_t rot = 0;
};
void FeedCarSetChecksum(CarSetChecksumState& state, const uint8_t* bytes, size_t n);

struct CarSetTrailer {
  uint16_t sumA = 0, rotA = 0, sumB = 0, rotB = 0;
  bool operator==(const CarSetTrailer&) const = default;
};

// m for a file of `fileLength` bytes (0 for a file without room for a trailer).
size_t CarSetChecksumSpan(uint64_t fileLength);

// The trailer of a file whose bytes before the trailer are `content` (L - 8 bytes).
CarSetTrailer CarSetChecksum(const uint8_t* content, size_t contentSize);

// The same computed from an open file of `fileLength` bytes, reading only the two regions.
// False on a short read or a file too short for a trailer.
bool CarSetChecksumOfFile(FileHandle* file, uint64_t fileLength, CarSetTrailer& trailer);

void EncodeCarSetTrailer(const CarSetTrailer& trailer, uint8_t* bytes);  // 8 bytes
CarSetTrailer DecodeCarSetTrailer(const uint8_t* bytes);                 // 8 bytes
