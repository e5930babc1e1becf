/*
 * Computes, checks and rewrites the four-byte trailer that closes a game file. Checking and
 * updating both stream everything before the trailer through ChecksumOfOpenFile, which feeds
 * AddToChecksum piece by piece, so the file is not held in memory whole. The running sums travel
 * in a ChecksumTrailer, so where the input is split does not affect the result. An update sums
 * what is on disk at that moment, so it has to follow the other writes to the file.
 */
#include "game/file_checksum.h"

#include <cctype>
#include <vector>

#include "game/exe_access.h"
#include "game/game_layout.h"
#include "graphics/byte_cursor.h"
#include "platform/file_system.h"

namespace {

constexpr size_t CHECKSUM_CHUNK = 64 * 1024;

// Streams the first `n` bytes of an open file through the checksums; false on a short read.
bool ChecksumOfOpenFile(FileHandle* file, uint64_t n, ChecksumTrailer& out) {
  out = ChecksumTrailer{};
  if (!SeekTo(file, 0)) return false;
  std::vector<uint8_t> chunk(CHECKSUM_CHUNK);
  while (n > 0) {
    // The last piece may be shorter: 100,000 bytes go through as 65,536 and then 34,464.
    const size_t want = n < CHECKSUM_CHUNK ? static_cast<size_t>(n) : CHECKSUM_CHUNK;
    if (ReadSome(file, chunk.data(), want) != want) return false;
    AddToChecksum(out, chunk.data(), want);
    n -= want;
  }
  return true;
}

}  // namespace

void AddToChecksum(ChecksumTrailer& state, const uint8_t* bytes, size_t n) {
  uint16_t sum = state.byteSum;
  uint16_t rotating = state.rotating;
  for (size_t i = 0; i < n; ++i) {
    sum = static_cast<uint16_t>(sum + bytes[i]);
    // The shift is done in int, and the cast drops the bits above 16 that the right shift has
    // already brought round. From 0, the bytes 1 and 2 give 1, then 8 + 2 = 10.
    rotating = static_cast<uint16_t>(((rotating << 3) | (rotating >> 13)) + bytes[i]);
  }
  state.byteSum = sum;
  state.rotating = rotating;
}

ChecksumTrailer ChecksumOf(const uint8_t* bytes, size_t n) {
  ChecksumTrailer trailer;
  AddToChecksum(trailer, bytes, n);
  return trailer;
}

bool ReadChecksumTrailer(const std::string& path, ChecksumTrailer& stored, ChecksumTrailer& computed) {
  uint64_t size = 0;
  if (!FileSizeOf(path, size) || size < CHECKSUM_TRAILER_SIZE) return false;
  FileHandle* file = OpenFile(path, FILE_READ);
  if (!file) return false;
  const uint64_t covered = size - CHECKSUM_TRAILER_SIZE;
  uint8_t trailer[CHECKSUM_TRAILER_SIZE];
  const bool ok = ChecksumOfOpenFile(file, covered, computed) && SeekTo(file, covered) &&
                  ReadSome(file, trailer, sizeof trailer) == sizeof trailer;
  CloseFile(file);
  if (!ok) return false;
  stored.byteSum = GetU16(trailer);
  stored.rotating = GetU16(trailer + 2);
  return true;
}

bool VerifyFileChecksum(const std::string& path) {
  ChecksumTrailer stored, computed;
  if (!ReadChecksumTrailer(path, stored, computed)) return false;
  return stored.byteSum == computed.byteSum && stored.rotating == computed.rotating;
}

bool IsSaveStateFileName(const std::string& path) {
  // The colon counts as a separator too, so a drive-relative "C:NAME" is reduced to its name.
  const size_t cut = path.find_last_of("\\/:");
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  if (name.size() != std::string(GAME_SAVE_NAME).size()) return false;
  // Only the path's letters are raised, so GAME_SAVE_NAME itself must stay in upper case to match.
  for (size_t i = 0; i < name.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(name[i])) != GAME_SAVE_NAME[i]) return false;
  return true;
}

bool HasSaveStateSize(uint64_t size) { return size == SAVE_FILE_SIZE[0] || size == SAVE_FILE_SIZE[1]; }

bool UpdateFileChecksum(const std::string& path) {
  uint64_t size = 0;
  // A file too short for a trailer would have to grow to take one; that is not an update.
  if (!FileSizeOf(path, size) || size < CHECKSUM_TRAILER_SIZE) return false;
  // A save-state file of another size is truncated or foreign: sealing it would make it look sound.
  if (IsSaveStateFileName(path) && !HasSaveStateSize(size)) return false;
  // Under a plan the file is left untouched, attribute included; a size of 88,138 records 4 bytes
  // at 88,134.
  if (std::vector<PlannedWrite>* plan = CurrentWritePlan()) {
    plan->push_back(PlannedWrite{path, size - CHECKSUM_TRAILER_SIZE, CHECKSUM_TRAILER_SIZE});
    return true;
  }
  ClearReadOnly(path);
  FileHandle* file = OpenFile(path, FILE_READ_WRITE);
  if (!file) return false;
  const uint64_t covered = size - CHECKSUM_TRAILER_SIZE;
  ChecksumTrailer computed;
  uint8_t trailer[CHECKSUM_TRAILER_SIZE];
  bool ok = ChecksumOfOpenFile(file, covered, computed);
  // A short read leaves partial sums, which must not reach the trailer.
  if (ok) {
    PutU16(trailer, computed.byteSum);
    PutU16(trailer + 2, computed.rotating);
    ok = SeekTo(file, covered) && WriteSome(file, trailer, sizeof trailer) == sizeof trailer;
  }
  CloseFile(file);
  return ok;
}
