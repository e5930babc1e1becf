// Writing many new files into one large folder through the program's file system (each path is
// resolved without regard to case), beside the same files written with the host's own calls.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/file_system.h"
#include "bench_folder.h"

namespace {

// Each iteration fills two folders with this many files, so 40,000 files are created outside the
// timed parts.
constexpr int FILES_ALREADY_THERE = 20000;
constexpr int FILES_WRITTEN = 2000;

// Removes what an earlier iteration left, including its NEW files, so every round starts from the
// same folder contents.
std::string FilledFolder(const char* name) {
  const auto dir = RunBenchFolder("velarik-fs-bench") / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (int i = 0; i < FILES_ALREADY_THERE; ++i) {
    char file[32];
    std::snprintf(file, sizeof file, "/Other%05d.dat", i);
    const int fd = ::open((dir.string() + file).c_str(), O_WRONLY | O_CREAT, 0666);
    ::close(fd);
  }
  return dir.string();
}

void BM_WriteNewFilesIntoALargeFolder(benchmark::State& state) {
  double seconds = 0, plainSeconds = 0;
  const char data[64] = {};
  for (auto _ : state) {
    state.PauseTiming();
    const std::string mine = FilledFolder("mine");
    const std::string plain = FilledFolder("plain");
    state.ResumeTiming();
    // Both loops run while the library's timer is on, so its own time is their sum; the counters
    // keep them apart.
    auto start = std::chrono::steady_clock::now();
    // These paths carry a backslash for the program's file system to resolve; the plain loop needs
    // a slash, since open() takes a backslash as part of the name.
    for (int i = 0; i < FILES_WRITTEN; ++i)
      WriteNewFile(mine + "\\NEW" + std::to_string(i) + ".JAM", data, sizeof data);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < FILES_WRITTEN; ++i) {
      const int fd = ::open((plain + "/NEW" + std::to_string(i) + ".JAM").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      // A short write counts as a failure too, and -1 converts to a huge unsigned value that
      // cannot equal 64.
      if (::write(fd, data, sizeof data) != sizeof data) state.SkipWithError("write failed");
      ::close(fd);
    }
    plainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["ms"] = 1e3 * seconds / static_cast<double>(state.iterations());
  state.counters["plain_ms"] = 1e3 * plainSeconds / static_cast<double>(state.iterations());
  state.counters["ratio"] = plainSeconds > 0 ? seconds / plainSeconds : 0;
}
// The count is fixed because untimed refilling would otherwise be repeated as often as the library
// chose.
BENCHMARK(BM_WriteNewFilesIntoALargeFolder)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
