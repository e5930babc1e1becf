// The export of a car set with every graphic filled into a stand-in game, journal included,
// against copying the same files plainly (the files the export rewrites, whole, one by one), and
// the import of everything. Each iteration starts from the same game: the export's changes are put
// back from a pristine copy outside the timing. Counters: copy_ms (the yardstick, measured in the
// same iteration) and ratio (export / copy).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "document/app_state_lifetime.h"
#include "document/new_car_set.h"
#include "game/game_exe.h"
#include "graphics/bitmap_file.h"
#include "graphics/packed_dib.h"
#include "livery/slot_sources.h"
#include "platform/file_system.h"
#include "platform/work_files.h"
#include "transfer/export_footprint.h"
#include "transfer/export_worker.h"
#include "transfer/import_worker.h"
#include "transfer/transfer_options.h"
#include "bench_folder.h"

namespace fs = std::filesystem;

namespace {

// Times the transfer workers on a generated game folder kept twice, one copy pristine and one that
// the export writes to. Both benchmarks take their state from Shared(), which builds it on the
// first call and leaves ready false when a step it checks fails, so they test that flag before
// measuring. The export benchmark resets the game in each iteration. The import benchmark does
// not: it reads the game folder as it stands, with the last export in it when that benchmark ran
// first.
std::string BinFolder() { return fs::canonical("/proc/self/exe").parent_path().string(); }

struct Fixture {
  std::string root, pristine, game, copyTarget;
  AppState app{};
  // Set as the last step of Shared(), so a partly built fixture does not pass for a usable one;
  // while it is false, the next call starts again from an empty root folder.
  bool ready = false;
};

// A new car set of its own on the fixture's game, with the import of everything selected.
bool NewCarSetOnGame(const Fixture& f, AppState& app) {
  if (!AllocateAppState(app, ProgramFilePath(), LocalTimeOfDay())) return false;
  NewCarSet(app);
  std::strcpy(app.workFolder, (f.root + "/work").c_str());
  std::strcpy(app.gameFolder, f.game.c_str());
  app.exeStatus = IdentifyGameExe(f.game);
  app.saveStatus = CheckSaveGameFile(f.game);
  SetImportOptions(app.transferOptions);
  return true;
}

Fixture& Shared() {
  static Fixture f;
  if (f.ready) return f;
  f.root = RunBenchFolder("velarik_transfer_bench").string();
  fs::remove_all(f.root);
  fs::create_directories(f.root + "/work");
  f.pristine = f.root + "/pristine";
  f.game = f.root + "/game";
  f.copyTarget = f.root + "/copy";
  const std::string command = "'" + BinFolder() + "/velarik-standin' '" + f.pristine + "' > /dev/null";
  if (std::system(command.c_str()) != 0) return f;
  fs::copy(f.pristine, f.game, fs::copy_options::recursive);
  AppState& app = f.app;
  // Everything of the game into the car set and through a car-set file, then new liveries.
  if (!NewCarSetOnGame(f, app)) return f;
  if (!RunImportWorker(app, app.transferOptions, GameTransferOperations())) return f;
  if (SaveCarSet(app, f.root + "/full.zrv") != CARSET_SAVED || !LoadCarSet(app, f.root + "/full.zrv")) return f;
  int seed = 0;
  for (const SlotRef& slot : CarSetSlots(app)) {
    if (slot.graphic != GRAPHIC_CAR && slot.graphic != GRAPHIC_COCKPIT && slot.graphic != GRAPHIC_PIT_STAND) continue;
    int width = 0, height = 0;
    GraphicImageSize(slot.graphic, slot.variant, width, height);
    std::vector<uint8_t> image(DibSize(width, height, slot.variant));
    WriteDibHeader(image.data(), width, height, slot.variant);
    const size_t n = image.size() - DibPixelOffset(VariantBitCount(slot.variant));
    for (size_t i = 0; i < n; ++i) DibPixels(image.data())[i] = static_cast<uint8_t>(1 + (i / 512 + seed) % 200);
    const std::string path = f.root + "/pic" + std::to_string(seed++) + ".bmp";
    SaveBitmapFile(path, image.data(), width, height);
    SetSlotSource(slot, SLOT_FILE, path);
  }
  SetExportOptions(app, app.transferOptions);
  f.ready = true;
  return f;
}

// Puts the game back from the pristine copy and drops the journals.
void ResetGame(Fixture& f) {
  fs::remove_all(f.game);
  // The journal lies beside the game folder, not in it, so removing the game does not remove it.
  fs::remove_all(f.game + ".journal");
  fs::copy(f.pristine, f.game, fs::copy_options::recursive);
}

double CopyFootprintMs(Fixture& f, const std::vector<FootprintEntry>& places) {
  fs::remove_all(f.copyTarget);
  fs::create_directories(f.copyTarget);
  const auto start = std::chrono::steady_clock::now();
  int n = 0;
  for (const FootprintEntry& place : places) {
    std::vector<uint8_t> bytes;
    // A file that cannot be read is left out and does not use up a number.
    if (!ReadWholeFile(place.path, bytes)) continue;
    ReplaceFileSafely(f.copyTarget + "/" + std::to_string(n++), bytes.data(), bytes.size());
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_FullExportWithJournal(benchmark::State& state) {
  Fixture& f = Shared();
  if (!f.ready) {
    state.SkipWithError("stand-in game could not be prepared");
    return;
  }
  double exportMs = 0, copyMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ResetGame(f);
    std::vector<FootprintEntry> places = ExportFootprint(f.app, f.app.transferOptions);
    // Keeps the files that are rewritten whole and exist in the reset game; erase already gives
    // the next position, so the loop header has no step.
    for (auto it = places.begin(); it != places.end();)
      it = it->wholeFile && FileExists(it->path) ? it + 1 : places.erase(it);
    copyMs += CopyFootprintMs(f, places);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const ExportOutcome outcome = ExportToGame(f.app, f.app.transferOptions, GameTransferOperations(), nullptr);
    exportMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!outcome.succeeded) state.SkipWithError("export failed");
  }
  // The ratio is taken from the totals: 1500 ms of export and 600 ms of copying over 5 iterations
  // give 300, 120 and 2.5.
  state.counters["export_ms"] = exportMs / static_cast<double>(state.iterations());
  state.counters["copy_ms"] = copyMs / static_cast<double>(state.iterations());
  state.counters["ratio"] = copyMs > 0 ? exportMs / copyMs : 0;
}
BENCHMARK(BM_FullExportWithJournal)->Unit(benchmark::kMillisecond)->Iterations(5);

// What `velarik-cli import GAME -o OUT.ZRV` makes a user wait for: the import of everything into a
// new car set and its save, which reads every picture from the game's files. Floor: every file of
// the game read once and the car-set file's bytes written as carefully, plainly, in the same run.
void BM_ImportEverythingIntoACarSetFile(benchmark::State& state) {
  Fixture& f = Shared();
  if (!f.ready) {
    state.SkipWithError("stand-in game could not be prepared");
    return;
  }
  ResetGame(f);
  const std::string output = f.root + "/imported.zrv";
  double importMs = 0;
  for (auto _ : state) {
    AppState app{};
    if (!NewCarSetOnGame(f, app)) state.SkipWithError("no car set");
    const auto start = std::chrono::steady_clock::now();
    if (!RunImportWorker(app, app.transferOptions, GameTransferOperations()) ||
        SaveCarSet(app, output) != CARSET_SAVED)
      state.SkipWithError("import failed");
    importMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    FreeAppState(app);
  }
  uint64_t outputBytes = 0;
  FileSizeOf(output, outputBytes);
  std::vector<std::string> gameFiles;
  for (const auto& entry : fs::recursive_directory_iterator(f.game))
    if (entry.is_regular_file()) gameFiles.push_back(entry.path().string());
  const auto start = std::chrono::steady_clock::now();
  constexpr int FLOOR_RUNS = 5;
  uint64_t gameBytes = 0;
  for (int run = 0; run < FLOOR_RUNS; ++run) {
    gameBytes = 0;
    for (const std::string& path : gameFiles) {
      std::vector<uint8_t> bytes;
      ReadWholeFile(path, bytes);
      gameBytes += bytes.size();
    }
    std::vector<uint8_t> written(outputBytes, 0x5A);
    ReplaceFileSafely(f.root + "/plain.bin", written.data(), written.size());
  }
  const double floorMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / FLOOR_RUNS;
  state.counters["import_ms"] = importMs / static_cast<double>(state.iterations());
  state.counters["gameBytes"] = static_cast<double>(gameBytes);
  state.counters["outputBytes"] = static_cast<double>(outputBytes);
  state.counters["read_game_and_write_file_ms"] = floorMs;
  state.counters["ratio"] = floorMs > 0 ? state.counters["import_ms"] / floorMs : 0;
}
BENCHMARK(BM_ImportEverythingIntoACarSetFile)->Unit(benchmark::kMillisecond);

}  // namespace
