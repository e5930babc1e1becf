// Speed of fitting the program to an installation: learning the Software JAM scramble constants of
// a whole game folder made with other constants (the files read from disk each time, as at a
// start), learning them from one file in memory, and the whole installation diagnosis.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/jam_names.h"
#include "graphics/jam_scramble_game.h"
#include "graphics/jam_scramble_learn.h"
#include "platform/file_system.h"
#include "transfer/installation_doctor.h"
#include "bench_folder.h"

namespace {

// A stand-in game written once per run below the temporary folder.
std::string StandinGame(const char* name, const std::string& options) {
  const std::string game = (RunBenchFolder(name) / "game").string();
  const std::string bin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  const std::string command = "'" + bin + "/velarik-standin' '" + game + "' " + options + " > /dev/null";
  if (std::system(command.c_str()) != 0) return {};
  return game;
}

void BM_LearnScrambleOfAGameFolder(benchmark::State& state) {
  const std::string game = StandinGame("velarik_learn_bench", "--scramble 0x1234ABCD,0x9E3779B1");
  if (game.empty()) return state.SkipWithError("velarik-standin failed");
  for (auto _ : state) {
    const GameJamScramble learned = LearnGameJamScramble(game);
    if (!learned.learned) return state.SkipWithError("the constants were not learned");
    benchmark::DoNotOptimize(learned.key);
  }
}
BENCHMARK(BM_LearnScrambleOfAGameFolder)->Unit(benchmark::kMillisecond);

void BM_LearnScrambleOfOneLivery(benchmark::State& state) {
  const std::string game = StandinGame("velarik_learn_one_bench", "--scramble 0x1234ABCD,0x9E3779B1");
  std::vector<uint8_t> bytes;
  if (game.empty() || !ReadWholeFile(JamPath(game, 0, VARIANT_SOFTWARE), bytes))
    return state.SkipWithError("no livery to learn from");
  for (auto _ : state) benchmark::DoNotOptimize(LearnJamScramble(bytes.data(), bytes.size(), 3, 384));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_LearnScrambleOfOneLivery)->Unit(benchmark::kMicrosecond);

void BM_DiagnoseInstallation(benchmark::State& state) {
  const std::string game = StandinGame("velarik_doctor_bench", state.range(0) ? "--scramble 0x1234ABCD,0x9E3779B1" : "");
  if (game.empty()) return state.SkipWithError("velarik-standin failed");
  for (auto _ : state) {
    ForgetGameJamScrambles();  // as a fresh run of velarik-cli doctor: the constants learned again
    const DoctorReport report = DiagnoseInstallation(game);
    benchmark::DoNotOptimize(report.everythingNeeded);
  }
}
BENCHMARK(BM_DiagnoseInstallation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
