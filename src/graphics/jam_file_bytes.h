#pragma once
// The bytes of a JAM file read whole into memory, for the readers of jam_file.h. The file is read
// through one open (no separate look-up of its size) into a buffer that is not cleared first, and
// each thread keeps its buffer from one read to the next: taking and giving back a few hundred
// kilobytes, and clearing them, cost more than decoding a sheet.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Far above any texture sheet (at most about 300 KB); a larger file is not a JAM file and is not
// read into memory.
constexpr uint64_t JAM_MAX_FILE_SIZE = 64ull << 20;

struct JamFileBytes {
  std::unique_ptr<uint8_t[]> buffer;
  size_t capacity = 0;
  size_t size = 0;  // bytes of the file held
  uint8_t* data() { return buffer.get(); }
};

// Reads the whole file; false when it cannot be opened or holds more than JAM_MAX_FILE_SIZE bytes
// (then `bytes` holds nothing to rely on).
bool ReadJamFileBytes(const std::string& path, JamFileBytes& bytes);

// This thread's kept buffer for the length of one read; a read started while another is using it
// (from a progress report, say) gets a buffer of its own.
struct BorrowedJamBytes {
  BorrowedJamBytes();
  ~BorrowedJamBytes();
  BorrowedJamBytes(const BorrowedJamBytes&) = delete;
  BorrowedJamBytes& operator=(const BorrowedJamBytes&) = delete;
  JamFileBytes& bytes;
  JamFileBytes own;
  bool kept;
};
