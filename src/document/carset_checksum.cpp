/*
 * Computes the two checksum pairs that end a car-set file, from a buffer or from an open file, and
 * converts them to and from their stored bytes. Both routes take the region length from
 * CarSetChecksumSpan and pass the two regions to FromRegions, so the same content gives the same
 * trailer.
 */
#include "document/carset_checksum.h"

#include <vector>

#include "document/carset_format.h"
#include "graphics/byte_cursor.h"
#include "platform/file_system.h"
#include "platform/work_files.h"

void FeedCarSetChecksum(CarSetChecksumState& state, const uint8_t* bytes, size_t n) {
  uint16_t sum = state.sum;
  uint16_t rot = state.rot;
  for (size_t i = 0; i < n; ++i) {
    sum = static_cast<uint16_t>(sum + bytes[i]);
    // The inner cast drops the bits shifted above 16, which rot >> 13 has brought back at the
    // bottom. With rot 0x2001 and byte 1, the shifts give 0x10008 and 1, the cast leaves 0x0009
    // and the sum is 0x000A.
    rot = static_cast<uint16_t>(static_cast<uint16_t>((rot << 3) | (rot >> 13)) + bytes[i]);
  }
  state.sum = sum;
  state.rot = rot;
}

size_t CarSetChecksumSpan(uint64_t fileLength) {
  if (fileLength < CARSET_TRAILER_SIZE) return 0;
  const uint64_t content = fileLength - CARSET_TRAILER_SIZE;
  return content < CARSET_CHECKSUM_SPAN ? static_cast<size_t>(content) : CARSET_CHECKSUM_SPAN;
}

namespace {

CarSetTrailer FromRegions(const uint8_t* head, const uint8_t* tail, size_t m) {
  CarSetChecksumState state;
  CarSetTrailer trailer;
  FeedCarSetChecksum(state, tail, m);
  trailer.sumA = state.sum;
  trailer.rotA = state.rot;
  FeedCarSetChecksum(state, head, m);
  trailer.sumB = state.sum;
  trailer.rotB = state.rot;
  return trailer;
}

bool ReadAt(FileHandle* file, uint64_t offset, uint8_t* buffer, size_t n) {
  return SeekTo(file, offset) && ReadSome(file, buffer, n) == n;  // one read per region
}

}  // namespace

CarSetTrailer CarSetChecksum(const uint8_t* content, size_t contentSize) {
  const size_t m = CarSetChecksumSpan(contentSize + CARSET_TRAILER_SIZE);
  return FromRegions(content, content + contentSize - m, m);
}

bool CarSetChecksumOfFile(FileHandle* file, uint64_t fileLength, CarSetTrailer& trailer) {
  if (fileLength < CARSET_TRAILER_SIZE) return false;
  // The regions overlap when the content is shorter than two spans. With 100 bytes of content m is
  // 100, and the whole content is fed twice.
  const size_t m = CarSetChecksumSpan(fileLength);
  std::vector<uint8_t> head(m), tail(m);
  if (!ReadAt(file, 0, head.data(), m)) return false;
  if (!ReadAt(file, fileLength - CARSET_TRAILER_SIZE - m, tail.data(), m)) return false;
  trailer = FromRegions(head.data(), tail.data(), m);
  return true;
}

void EncodeCarSetTrailer(const CarSetTrailer& trailer, uint8_t* bytes) {
  PutU16(bytes + 0, trailer.sumA);
  PutU16(bytes + 2, trailer.rotA);
  PutU16(bytes + 4, trailer.sumB);
  PutU16(bytes + 6, trailer.rotB);
}

CarSetTrailer DecodeCarSetTrailer(const uint8_t* bytes) {
  CarSetTrailer trailer;
  trailer.sumA = GetU16(bytes + 0);
  trailer.rotA = GetU16(bytes + 2);
  trailer.sumB = GetU16(bytes + 4);
  trailer.rotB = GetU16(bytes + 6);
  return trailer;
}
