// Speed of the pit-crew colour work: recolouring the colour preview for one step of a held arrow
// key or a click on the ramp stepper (it must stay far below a frame), the same for the whole
// mechanic picture, and preparing all eleven crew textures of a stand-in game.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "livery/crew_colours.h"
#include "livery/crew_textures.h"
#include "platform/file_system.h"
#include "bench_folder.h"

namespace {

std::vector<uint8_t> CrewImage(int width, int height) {
  std::vector<uint8_t> image(DibSize(width, height, VARIANT_SOFTWARE));
  WriteDibHeader(image.data(), width, height, VARIANT_SOFTWARE);
  uint8_t* p = DibPixels(image.data());
  for (size_t i = 0; i < DibStride(width, 8) * height; ++i) p[i] = static_cast<uint8_t>((i * 37) ^ (i >> 7));
  return image;
}

void BM_RecolourPreview(benchmark::State& state) {
  const std::vector<uint8_t> preview = CrewImage(CREW_PREVIEW_WIDTH, CREW_PREVIEW_HEIGHT);
  std::vector<uint8_t> copy(preview.size());
  uint8_t colours[16] = {3, 14, 24, 48, 96, 136, 96, 1, 96, 136, 176, 168, 96, 56, 120, 96};
  for (auto _ : state) {
    colours[11] = static_cast<uint8_t>(NextRampStart(colours[11]));  // one step of the stepper
    copy = preview;  // a fresh copy each time, as the page does
    RecolourCrew(copy.data(), CREW_PREVIEW_WIDTH, CREW_PREVIEW_HEIGHT, colours);
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(preview.size()));
}
BENCHMARK(BM_RecolourPreview);

void BM_RecolourStandardCrew(benchmark::State& state) {
  const std::vector<uint8_t> crew = CrewImage(CREW_STANDARD_WIDTH, CREW_STANDARD_HEIGHT);
  std::vector<uint8_t> copy(crew.size());
  const uint8_t colours[16] = {3, 14, 24, 48, 96, 136, 96, 1, 96, 136, 176, 168, 96, 56, 120, 96};
  for (auto _ : state) {
    copy = crew;
    RecolourCrew(copy.data(), CREW_STANDARD_WIDTH, CREW_STANDARD_HEIGHT, colours);
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_RecolourStandardCrew);

// All eleven textures of a fresh stand-in game prepared (the stand-in is written again between
// runs, outside the timing).
void BM_PrepareAllCrewTextures(benchmark::State& state) {
  const std::string folder = RunBenchFolder("velarik_crew_bench").string();
  const std::string game = folder + "/game";
  // The stand-in generator beside this program, in the build's bin folder.
  const std::string bin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  const std::string standin = "'" + bin + "/velarik-standin' '" + game + "' > /dev/null";
  std::vector<uint8_t> work(IMAGE_WORK_SIZE);
  const CrewCaches caches{folder + "/PITJACK.DAT", folder + "/PITCOLOR.DAT"};
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (std::system(standin.c_str()) != 0) {
      state.SkipWithError("the stand-in could not be written");
      break;
    }
    state.ResumeTiming();
    CrewPreparationResult result;
    UpdateCrewTextures(game, caches, work.data(), nullptr, &result);
    if (result.prepared.size() != CREW_TEXTURE_COUNT) state.SkipWithError("not every texture was prepared");
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrepareAllCrewTextures)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
