#pragma once
// An input handed to a file reader without touching the disk: one anonymous in-memory file per
// fuzzing process (memfd), reached by the path /proc/self/fd/N, rewritten for every input. Nothing
// is left behind when the process ends.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

inline int FuzzMemoryFileDescriptor() {
  static const int fd = ::memfd_create("velarik-fuzz", MFD_CLOEXEC);
  if (fd < 0) __builtin_trap();
  return fd;
}

// The path of the in-memory file, as the program's file functions take it.
inline const std::string& FuzzMemoryFilePath() {
  static const std::string path = "/proc/self/fd/" + std::to_string(FuzzMemoryFileDescriptor());
  return path;
}

// Replaces the in-memory file's content by the bytes.
inline bool PutFuzzMemoryFile(const uint8_t* data, size_t size) {
  const int fd = FuzzMemoryFileDescriptor();
  if (::ftruncate(fd, 0) != 0) return false;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}
