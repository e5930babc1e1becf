#pragma once
// The checksum trailer of the game's files: the last 4 bytes hold a 16-bit byte sum and a 16-bit
// rotating checksum (rotate left by 3, then add the byte) of everything before them, both
// little-endian, the sum first. The save-state file ends with one; the program checks and writes
// the same trailer on other files too.
#include <cstddef>
#include <cstdint>
#include <string>

struct ChecksumTrailer {
  uint16_t byteSum = 0;
  uint16_t rotating = 0;
};

// Feeds bytes through both checksums, continuing from `state`.
void AddToChecksum(ChecksumTrailer& state, const uint8_t* bytes, size_t n);
// The trailer of the given bytes (the whole range is summed).
ChecksumTrailer ChecksumOf(const uint8_t* bytes, size_t n);

// The stored trailer and the one computed over the bytes before it. False when the file cannot be
// read or is shorter than a trailer.
bool ReadChecksumTrailer(const std::string& path, ChecksumTrailer& stored, ChecksumTrailer& computed);

// True when the file's trailer matches its contents.
bool VerifyFileChecksum(const std::string& path);

// True when the file's name (without its folder, case ignored) is the save-state file's.
bool IsSaveStateFileName(const std::string& path);
// True for the two sizes the game writes its save-state file in.
bool HasSaveStateSize(uint64_t size);

// Recomputes the trailer of a file and rewrites it in place (read-only attribute cleared first);
// the file's size never changes. False when the file cannot be opened for update, is shorter than
// a trailer, the trailer cannot be written, or the file is a save-state file (by its name) whose
// size is not one the game writes.
bool UpdateFileChecksum(const std::string& path);
