// Dithering against plain nearest colours: how far each result is from its source, seen over 8x8
// blocks (the mean colour of a block of the source against the mean palette colour of the same
// block of the result, summed over the three channels and averaged over the blocks), and what
// each conversion costs. The error is reported as counters beside the times:
//   block_error     mean per-block error (0..765, lower is nearer the source)
//   pixel_error     mean per-pixel error, where dithering is expected to be worse
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "graphics/conversion.h"
#include "graphics/game_palette.h"
#include "graphics/packed_dib.h"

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

struct Errors {
  double block = 0;
  double pixel = 0;
};

Errors MeasureErrors(const std::vector<uint8_t>& hw, const std::vector<uint8_t>& sw) {
  Errors e;
  long blockTotal = 0, pixelTotal = 0;
  for (int by = 0; by < H; by += 8)
    for (int bx = 0; bx < W; bx += 8) {
      long source[3] = {}, shown[3] = {};
      for (int y = by; y < by + 8; ++y)
        for (int x = bx; x < bx + 8; ++x) {
          const uint8_t* p = DibPixels(hw.data()) + DibStride(W, 24) * y + 3 * x;
          const uint8_t i = DibPixels(sw.data())[DibStride(W, 8) * y + x];
          const int palette[3] = {PaletteBlue(i), PaletteGreen(i), PaletteRed(i)};
          for (int c = 0; c < 3; ++c) {
            source[c] += p[c];
            shown[c] += palette[c];
            pixelTotal += std::labs(static_cast<long>(p[c]) - palette[c]);
          }
        }
      for (int c = 0; c < 3; ++c) blockTotal += std::labs(source[c] - shown[c]);
    }
  const double blocks = (W / 8) * (H / 8);
  e.block = static_cast<double>(blockTotal) / 64.0 / blocks;
  e.pixel = static_cast<double>(pixelTotal) / (static_cast<double>(W) * H);
  return e;
}

void Convert(benchmark::State& state, SoftwareConversion conversion) {
  const std::vector<uint8_t> hw = GradientLivery();
  std::vector<uint8_t> sw(DibSize(W, H, VARIANT_SOFTWARE));
  for (auto _ : state) {
    HardwareToSoftware(hw.data(), W, H, sw.data(), false, conversion);
    benchmark::DoNotOptimize(sw.data());
  }
  const Errors e = MeasureErrors(hw, sw);
  state.counters["block_error"] = e.block;
  state.counters["pixel_error"] = e.pixel;
  state.SetItemsProcessed(state.iterations() * W * H);
}

void BM_LiveryNearestColours(benchmark::State& state) { Convert(state, CONVERSION_NEAREST); }
void BM_LiveryDithered(benchmark::State& state) { Convert(state, CONVERSION_DITHER); }

}  // namespace

BENCHMARK(BM_LiveryNearestColours);
BENCHMARK(BM_LiveryDithered);
