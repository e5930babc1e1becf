// Dithering against plain nearest colours: how far each result is from its source, seen over 8x8
// blocks (MeanBlockError: the mean colour of a block of the source against the mean palette colour
// of the same block of the result, the three channels' differences summed, averaged over the
// blocks), and what each conversion costs. The errors are counters beside the times:
//   block_error     mean per-block error (0..765, lower is nearer the source)
//   pixel_error     the same over blocks of one pixel, where dithering is expected to be worse
#include <benchmark/benchmark.h>

#include <vector>

#include "graphics/conversion.h"
#include "graphics/packed_dib.h"
#include "graphics/picture_error.h"

namespace {

constexpr int W = 256, H = 384;  // a car livery

// Smooth gradients across the whole picture, the kind of livery that bands without dithering.
std::vector<uint8_t> GradientLivery() {
  std::vector<uint8_t> image(DibSize(W, H, VARIANT_HARDWARE));
  WriteDibHeader(image.data(), W, H, VARIANT_HARDWARE);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      uint8_t* p = DibPixels(image.data()) + DibStride(W, 24) * y + 3 * x;
      p[0] = static_cast<uint8_t>(30 + x * 200 / W);
      p[1] = static_cast<uint8_t>(20 + y * 180 / H);
      p[2] = static_cast<uint8_t>(220 - (x + y) * 120 / (W + H));
    }
  return image;
}

void Convert(benchmark::State& state, SoftwareConversion conversion) {
  const std::vector<uint8_t> hw = GradientLivery();
  std::vector<uint8_t> sw(DibSize(W, H, VARIANT_SOFTWARE));
  for (auto _ : state) {
    HardwareToSoftware(hw.data(), W, H, sw.data(), false, conversion);
    benchmark::DoNotOptimize(sw.data());
  }
  state.counters["block_error"] = MeanBlockError(hw.data(), sw.data(), W, H, 8);
  state.counters["pixel_error"] = MeanBlockError(hw.data(), sw.data(), W, H, 1);
  state.SetItemsProcessed(state.iterations() * W * H);
}

void BM_LiveryNearestColours(benchmark::State& state) { Convert(state, CONVERSION_NEAREST); }
void BM_LiveryDithered(benchmark::State& state) { Convert(state, CONVERSION_DITHER); }

}  // namespace

BENCHMARK(BM_LiveryNearestColours);
BENCHMARK(BM_LiveryDithered);
