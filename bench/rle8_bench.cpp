// Speed of the car-set Rle8 encoder on a Software picture like the game's: flat bands of a few
// palette indices and stretches of fine detail where a quarter of the bytes look like controls.
#include <benchmark/benchmark.h>

#include <vector>

#include "document/carset_rle8.h"

namespace {

std::vector<uint8_t> SoftwarePicture(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  uint32_t noise = 2024;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      noise = noise * 1103515245u + 12345u;
      const bool detail = (y / 32) % 3 == 1;
      pixels[static_cast<size_t>(y) * width + x] =
          static_cast<uint8_t>(detail ? noise >> 24 : ((x / 24 + y / 40) % 5) * 48);
    }
  return pixels;
}

void BM_Rle8EncodePicture(benchmark::State& state) {
  const std::vector<uint8_t> pixels = SoftwarePicture(512, 960);
  std::vector<uint8_t> stream(Rle8MaxStreamSize(pixels.size()));
  size_t length = 0;
  for (auto _ : state) {
    length = Rle8EncodeInto(pixels.data(), pixels.size(), stream.data());
    benchmark::DoNotOptimize(stream.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pixels.size()));
  state.counters["stream_bytes"] = static_cast<double>(length);
}
BENCHMARK(BM_Rle8EncodePicture)->Unit(benchmark::kMicrosecond);

}  // namespace
