// Whole JAM files into reusable buffers.
#include "graphics/jam_file_bytes.h"

#include <algorithm>
#include <cstring>

#include "platform/file_system.h"

namespace {

constexpr size_t FIRST_CAPACITY = 256 * 1024;  // any livery or helmet sheet in one read
constexpr size_t KEPT_AT_MOST = 1024 * 1024;   // a larger buffer is given back after its read

// Copies just the `size` bytes already read; the rest of the new buffer stays uninitialised.
void Grow(JamFileBytes& bytes, size_t capacity) {
  std::unique_ptr<uint8_t[]> larger(new uint8_t[capacity]);
  if (bytes.size) std::memcpy(larger.get(), bytes.buffer.get(), bytes.size);
  bytes.buffer = std::move(larger);
  bytes.capacity = capacity;
}

struct ThreadBuffer {
  JamFileBytes bytes;
  bool busy = false;
};

ThreadBuffer& Kept() {
  static thread_local ThreadBuffer kept;
  return kept;
}

}  // namespace

bool ReadJamFileBytes(const std::string& path, JamFileBytes& bytes) {
  FileHandle* file = OpenFile(path, FILE_READ);
  if (!file) return false;
  bytes.size = 0;
  bool fits = true;
  for (;;) {
    if (bytes.size == bytes.capacity) {
      // Capacity doubles from 256 KB up to 64 MB, then gains one last byte: a file of exactly 64
      // MB leaves that byte empty and passes, while filling it proves the file too large.
      if (bytes.capacity > JAM_MAX_FILE_SIZE) {
        fits = false;
        break;
      }
      Grow(bytes, static_cast<size_t>(std::min<uint64_t>(std::max(2 * bytes.capacity, FIRST_CAPACITY),
                                                         JAM_MAX_FILE_SIZE + 1)));
    }
    const size_t n = ReadSome(file, bytes.data() + bytes.size, bytes.capacity - bytes.size);
    if (n == 0) break;
    bytes.size += n;
  }
  CloseFile(file);
  return fits;
}

// Both initialisers must see the same `busy`, so it is set only in the body, after `bytes` and
// `kept` are decided.
BorrowedJamBytes::BorrowedJamBytes() : bytes(Kept().busy ? own : Kept().bytes), kept(!Kept().busy) {
  if (kept) Kept().busy = true;
}

BorrowedJamBytes::~BorrowedJamBytes() {
  if (!kept) return;
  // This also resets the capacity to 0, so the thread's next read starts again at FIRST_CAPACITY.
  if (bytes.capacity > KEPT_AT_MOST) bytes = JamFileBytes{};
  Kept().busy = false;
}
