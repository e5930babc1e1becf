// Speed of the menu archive: the one-time rebuild of the stand-in's archive next to copying the same
// file, and reading and writing one team's sheet (45 pictures) as the driver menu page does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "menuarchive/menu_archive.h"
#include "menuarchive/menu_sheet.h"
#include "platform/file_system.h"
#include "platform/work_files.h"

namespace {

namespace fs = std::filesystem;

// A stand-in game written once per run by the velarik-standin beside this program, and the
// archive as the stand-in wrote it (team pictures packed).
struct BenchGame {
  // Everything lives under root, whose name carries the process id, so two runs at once do not
  // disturb each other and the destructor can remove it all in one call.
  std::string root, game, work, pristine;
  bool ok = false;
  BenchGame() {
    // The link resolves to the running program itself, so the generator is found whatever the
    // current folder is.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    root = (fs::temp_directory_path() / ("velarik-menu-bench-" + std::to_string(::getpid()))).string();
    game = root + "/game";
    work = root + "/work";
    fs::create_directories(work);
    const std::string command = (self.parent_path() / "velarik-standin").string() + " '" + game + "' --jams none > /dev/null";
    ok = std::system(command.c_str()) == 0;
    pristine = root + "/pristine.bin";
    // The archive can be relied on only when the generator succeeded; otherwise ok stays false and
    // each benchmark skips itself before its loop.
    if (ok) fs::copy_file(Archive(), pristine, fs::copy_options::overwrite_existing);
  }
  ~BenchGame() { fs::remove_all(root); }
  std::string Archive() const { return game + "/BITMAPS/ZRVART5.BIN"; }
  // Puts the packed archive back and drops the .old file beside it, so a rebuild starts from the
  // state the generator left. Removing a file that does not exist is no error.
  void Restore() const {
    fs::remove(game + "/BITMAPS/ZRVART5.BIN.old");
    fs::copy_file(pristine, Archive(), fs::copy_options::overwrite_existing);
  }
};

// Built on first use and destroyed at program exit. The benchmarks share one archive, so each must
// bring it into the state it needs and not count on the order they run in.
BenchGame& Game() {
  static BenchGame game;
  return game;
}

// Owns the two work areas. Get builds its result from raw pointers into them, so a Buffers object
// must outlive every use of that result.
struct Buffers {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(MENU_BUFFER_SIZE), data = std::vector<uint8_t>(MENU_BUFFER_SIZE);
  ArchiveBuffers Get() { return MenuBuffers(pixels.data(), data.data()); }
};

void BM_RebuildStandinArchive(benchmark::State& state) {
  BenchGame& g = Game();
  if (!g.ok) return state.SkipWithError("no stand-in");
  Buffers buffers;
  for (auto _ : state) {
    state.PauseTiming();
    g.Restore();
    state.ResumeTiming();
    if (!EnsureArchiveExpanded(MenuArchiveFolders{g.game, g.work}, buffers.Get())) state.SkipWithError("rebuild failed");
  }
  // Bytes per second of what the rebuild writes, the expanded archive, as the copies below count
  // the file they write; the packed input is the smaller of the two.
  const auto rebuilt = static_cast<int64_t>(fs::file_size(g.Archive()));
  state.SetBytesProcessed(state.iterations() * rebuilt);
  state.counters["packedBytes"] = static_cast<double>(fs::file_size(g.pristine));
  state.counters["rebuiltBytes"] = static_cast<double>(rebuilt);
}
BENCHMARK(BM_RebuildStandinArchive)->Unit(benchmark::kMillisecond);

// The reference: the same file copied whole, as the platform copies files.
void BM_CopyStandinArchive(benchmark::State& state) {
  BenchGame& g = Game();
  if (!g.ok) return state.SkipWithError("no stand-in");
  const std::string target = g.work + "/copy.bin";
  for (auto _ : state) {
    // Copies the pristine file rather than the game's archive, which another benchmark may have
    // expanded by now.
    if (!CopyFileOver(g.pristine, target)) state.SkipWithError("copy failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(g.pristine)));
}
BENCHMARK(BM_CopyStandinArchive)->Unit(benchmark::kMillisecond);

// The rebuilt file is larger (every team picture expanded): its copy, for the same bytes written.
void BM_CopyRebuiltArchive(benchmark::State& state) {
  BenchGame& g = Game();
  if (!g.ok) return state.SkipWithError("no stand-in");
  Buffers buffers;
  // Restoring and rebuilding before the loop fixes what is copied, whichever benchmarks ran
  // earlier, and keeps the rebuild out of the timing.
  g.Restore();
  EnsureArchiveExpanded(MenuArchiveFolders{g.game, g.work}, buffers.Get());
  const std::string target = g.work + "/copy.bin";
  for (auto _ : state) {
    if (!CopyFileOver(g.Archive(), target)) state.SkipWithError("copy failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(g.Archive())));
}
BENCHMARK(BM_CopyRebuiltArchive)->Unit(benchmark::kMillisecond);

// The same copy made as safe as the rebuild: flushed to the disk before it counts as done.
void BM_CopyRebuiltArchiveFlushed(benchmark::State& state) {
  BenchGame& g = Game();
  if (!g.ok) return state.SkipWithError("no stand-in");
  Buffers buffers;
  g.Restore();
  EnsureArchiveExpanded(MenuArchiveFolders{g.game, g.work}, buffers.Get());
  const std::string target = g.work + "/copy.bin";
  for (auto _ : state) {
    FileHandle* file = nullptr;
    if (!CopyFileOver(g.Archive(), target) || !(file = OpenFile(target, FILE_READ_WRITE)) || !FlushFile(file))
      state.SkipWithError("copy failed");
    CloseFile(file);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(g.Archive())));
}
BENCHMARK(BM_CopyRebuiltArchiveFlushed)->Unit(benchmark::kMillisecond);

void ExpandedGame(BenchGame& g, Buffers& buffers) {
  ArchiveDirectory directory;
  // An archive that can be read and has no packed team picture is used as it is. In any other case
  // it is restored and rebuilt, so the sheet benchmarks do not time an expansion.
  if (ReadArchiveDirectoryAt(g.Archive(), directory) && SummariseArchive(directory).teamPacked == 0) return;
  g.Restore();
  EnsureArchiveExpanded(MenuArchiveFolders{g.game, g.work}, buffers.Get());
}

void BM_ReadTeamSheet(benchmark::State& state) {
  BenchGame& g = Game();
  if (!g.ok) return state.SkipWithError("no stand-in");
  Buffers buffers;
  ExpandedGame(g, buffers);
  std::vector<uint8_t> sheet(MENU_SHEET_SIZE);
  for (auto _ : state) {
    if (!ReadTeamSheet(g.game, sheet.data(), buffers.Get(), 4)) state.SkipWithError("read failed");
  }
}
BENCHMARK(BM_ReadTeamSheet)->Unit(benchmark::kMillisecond);

void BM_WriteTeamSheet(benchmark::State& state) {
  BenchGame& g = Game();
  if (!g.ok) return state.SkipWithError("no stand-in");
  Buffers buffers;
  ExpandedGame(g, buffers);
  std::vector<uint8_t> sheet(MENU_SHEET_SIZE);
  // Loads the sheet once, untimed, with the same last argument, 4, as the writes below, so the
  // loop writes back what the archive already held.
  ReadTeamSheet(g.game, sheet.data(), buffers.Get(), 4);
  for (auto _ : state) {
    if (!WriteTeamSheet(g.game, sheet.data(), buffers.Get(), 4)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_WriteTeamSheet)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoadSheetBitmap(benchmark::State& state) {
  BenchGame& g = Game();
  if (!g.ok) return state.SkipWithError("no stand-in");
  std::vector<uint8_t> sheet(MENU_SHEET_SIZE);
  NewSheet(sheet.data());
  const std::string path = g.work + "/sheet.bmp";
  for (auto _ : state) {
    // The load runs only if the save succeeded, and it fills the same buffer, so the next
    // iteration saves what was just read back.
    if (!SaveSheetBitmap(path, sheet.data()) || !LoadSheetBitmap(path, sheet.data())) state.SkipWithError("failed");
  }
}
BENCHMARK(BM_SaveAndLoadSheetBitmap)->Unit(benchmark::kMillisecond);

}  // namespace
