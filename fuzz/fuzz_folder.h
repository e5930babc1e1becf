#pragma once
// A private folder for targets whose readers take a folder (a game folder, a journal, a working
// folder) rather than one file: made in memory (/dev/shm) and named after the process.
//
// A failing input ends the fuzzing process at once (libFuzzer's crash handler exits without running
// atexit handlers), so the folder cannot be removed by the process itself. A small watcher process
// is forked when the folder is made: it waits on a pipe whose only writer is the fuzzing process,
// and when that process ends, however it ends, the pipe closes and the watcher removes the folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz_folder_detail {

inline void WatchAndRemove(int readEnd, const std::string& folder) {
  // The watcher keeps neither the fuzzer's output (a test runner waits for it to close) nor its
  // working directory.
  const int quiet = ::open("/dev/null", O_RDWR);
  if (quiet >= 0) {
    ::dup2(quiet, 0);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
  }
  ::setsid();
  char byte;
  while (::read(readEnd, &byte, 1) != 0) {
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  ::_exit(0);
}

}  // namespace fuzz_folder_detail

// The folder "/dev/shm/velarik-NAME-fuzz-PID" (in /tmp where there is no /dev/shm), made on first
// use, with its watcher started.
inline const std::string& FuzzFolder(const char* name) {
  static const std::string* folder = [name] {
    const std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    auto* made = new std::string(base + "/velarik-" + name + "-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(*made);
    int ends[2];
    if (::pipe(ends) != 0) __builtin_trap();
    const pid_t watcher = ::fork();
    if (watcher < 0) __builtin_trap();
    if (watcher == 0) {
      ::close(ends[1]);
      fuzz_folder_detail::WatchAndRemove(ends[0], *made);
    }
    ::close(ends[0]);
    // The write end stays open in this process only (not in programs it may start).
    ::fcntl(ends[1], F_SETFD, FD_CLOEXEC);
    return made;
  }();
  return *folder;
}

// Empties the folder (made again when an input removed it) for the next input.
inline void ClearFuzzFolder(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::create_directories(folder, ignored);
}

// One stretch of a file's content.
struct FilePiece {
  uint64_t at;
  const uint8_t* data;
  size_t size;
};

// Writes a file of `size` bytes holding the pieces (cut at the file's end) and holes elsewhere: a
// game executable of many megabytes costs only the bytes that are written.
inline bool PutSparseFile(const std::string& path, uint64_t size, const std::vector<FilePiece>& pieces) {
  const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  for (const FilePiece& piece : pieces) {
    size_t done = 0;
    while (ok && done < piece.size && piece.at + done < size) {
      const size_t left = static_cast<size_t>(std::min<uint64_t>(piece.size - done, size - piece.at - done));
      const ssize_t w = ::pwrite(fd, piece.data + done, left, static_cast<off_t>(piece.at + done));
      ok = w > 0;
      if (ok) done += static_cast<size_t>(w);
    }
  }
  return ::close(fd) == 0 && ok;
}

inline bool PutFile(const std::string& path, const uint8_t* data, size_t n) {
  return PutSparseFile(path, n, {FilePiece{0, data, n}});
}
