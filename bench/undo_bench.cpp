// Recording a change in the undo history while the car set names many working files: the cost of
// one keystroke typed into a field (the history reads every working file the slots name, to keep
// pictures that the program rewrites in place) and of a picture rewritten. Eleven Hardware cars
// of about 1 MB each stand in the working folder.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "document/app_state_lifetime.h"
#include "document/bounded_text.h"
#include "document/new_car_set.h"
#include "document/slots.h"
#include "document/undo_history.h"
#include "platform/file_system.h"
#include "bench_folder.h"

namespace {

constexpr size_t HARDWARE_CAR_BYTES = 1024 * 1024;

struct LoadedCarSet {
  AppState app{};
  UndoHistory history;
  std::vector<std::string> pictures;

  LoadedCarSet() {
    AllocateAppState(app, "C:\\Jeux\\Velarik\\VELARIK.EXE", TimeOfDay{1, 2, 3, 4});
    NewCarSet(app);
    const auto folder = RunBenchFolder("velarik_undo_bench");
    std::filesystem::create_directories(folder);
    CopyBoundedText(app.workFolder, PATH_CAPACITY, folder.string());
    std::vector<uint8_t> bytes(HARDWARE_CAR_BYTES);
    for (int t = 0; t < TEAM_COUNT; ++t) {
      for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + t);
      const std::string path = (folder / ("VEL" + std::to_string(t) + ".bmp")).string();
      WriteNewFile(path, bytes.data(), bytes.size());
      SetSlotSource(CarSlotRef(app, t, VARIANT_HARDWARE), SLOT_FILE, path);
      pictures.push_back(path);
    }
    ResetUndoHistory(history, app);
  }
  ~LoadedCarSet() { FreeAppState(app); }
};

void BM_RecordKeystroke(benchmark::State& state) {
  LoadedCarSet set;
  int n = 0;
  for (auto _ : state) {
    set.app.teams[0].teamName[0] = static_cast<char>('A' + (n++ % 26));
    benchmark::DoNotOptimize(RecordDocumentChange(set.history, set.app, "nom", {0, 0}, 1));
  }
  state.counters["history_MB"] = static_cast<double>(UndoHistoryBytes(set.history)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RecordKeystroke)->Unit(benchmark::kMillisecond);

void BM_RecordRewrittenPicture(benchmark::State& state) {
  LoadedCarSet set;
  std::vector<uint8_t> bytes(HARDWARE_CAR_BYTES);
  int n = 0;
  for (auto _ : state) {
    std::memset(bytes.data(), n++, bytes.size());
    ReplaceFileSafely(set.pictures[3], bytes.data(), bytes.size());
    benchmark::DoNotOptimize(RecordDocumentChange(set.history, set.app, "Générer", {2, 3}));
  }
  state.counters["history_MB"] = static_cast<double>(UndoHistoryBytes(set.history)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RecordRewrittenPicture)->Unit(benchmark::kMillisecond);

}  // namespace
