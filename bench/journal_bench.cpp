// The export journal's memory: keeping the originals of large files, recording what the export
// left and putting them back. The originals go from the game's files to the journal's data file a
// piece at a time, fingerprinted on the way, so the journal's peak of heap memory stays far below
// the largest file (a restore holds one original at a time: at most 1x). Counters: peak_bytes
// (heap in use at most, above what was in use before), largest_file, and peak_ratio (the two
// divided; the goal is at most 2) and keeping_peak_bytes (the journal's writing and end alone: a
// piece of a megabyte, whatever the files' sizes).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "transfer/export_journal.h"
#include "bench_folder.h"

namespace {

// Heap in use, counted by the program's own operator new and delete below.
std::atomic<size_t> inUse{0}, peak{0};
constexpr size_t HEADER = 16;  // keeps the caller's memory aligned as malloc's

void* Allocate(size_t n) {
  auto* block = static_cast<unsigned char*>(std::malloc(n + HEADER));
  if (!block) throw std::bad_alloc();
  *reinterpret_cast<size_t*>(block) = n;
  const size_t now = inUse += n;
  for (size_t seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
  }
  return block + HEADER;
}

void Release(void* p) {
  if (!p) return;
  auto* block = static_cast<unsigned char*>(p) - HEADER;
  inUse -= *reinterpret_cast<size_t*>(block);
  std::free(block);
}

}  // namespace

void* operator new(size_t n) { return Allocate(n); }
void* operator new[](size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }

namespace {

namespace fs = std::filesystem;

void BM_JournalOfLargeFiles(benchmark::State& state) {
  const size_t largest = static_cast<size_t>(state.range(0)) << 20;
  const std::string root = RunBenchFolder("velarik_journal_bench").string();
  const std::string game = root + "/game";
  double peakBytes = 0, keepingPeak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(root);
    fs::create_directories(game);
    std::vector<FootprintEntry> places;
    for (size_t size : {largest, largest / 2, largest / 4}) {
      const std::string path = game + "/file" + std::to_string(size) + ".bin";
      std::vector<uint8_t> bytes(size, static_cast<uint8_t>(size >> 16));
      WriteNewFile(path, bytes.data(), bytes.size());
      places.push_back(FootprintEntry{path, true, 0, 0, 1, 1});
    }
    const size_t base = inUse.load();
    peak = base;
    state.ResumeTiming();
    ExportJournal journal;
    if (!WriteExportJournal(game, places, "2027-01-02_12-00-00", journal)) state.SkipWithError("journal not written");
    // The "export": each file changed in one byte.
    for (const FootprintEntry& place : places) {
      uint8_t changed = 0x5A;
      PatchFileRange(place.path, 7, &changed, 1);
    }
    FinishExportJournal(journal, true);
    keepingPeak = static_cast<double>(peak.load() - base);
    RestoreReport report;
    if (!RestoreExportJournal(game, journal, nullptr, nullptr, report)) state.SkipWithError("restore failed");
    state.PauseTiming();
    peakBytes = static_cast<double>(peak.load() - base);
    state.ResumeTiming();
  }
  fs::remove_all(root);
  state.counters["peak_bytes"] = peakBytes;
  state.counters["keeping_peak_bytes"] = keepingPeak;  // the journal's writing and its end alone
  state.counters["largest_file"] = static_cast<double>(largest);
  state.counters["peak_ratio"] = peakBytes / static_cast<double>(largest);
}
BENCHMARK(BM_JournalOfLargeFiles)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
