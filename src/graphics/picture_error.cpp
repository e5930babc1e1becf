/*
 * Measures colour error per block: each channel is summed over the block in both images before
 * subtracting, so pixel errors of opposite sign cancel out.
 */
#include "graphics/picture_error.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/game_palette.h"
#include "graphics/packed_dib.h"

double MeanBlockError(const uint8_t* hardware, const uint8_t* software, int width, int height, int block) {
  // A block size of 0 would keep the loops from advancing, and an empty picture would divide by
  // zero blocks.
  if (block < 1 || width < 1 || height < 1) return 0;
  double total = 0;
  long blocks = 0;
  for (int by = 0; by < height; by += block)
    for (int bx = 0; bx < width; bx += block) {
      long source[3] = {}, shown[3] = {}, pixels = 0;
      for (int y = by; y < std::min(by + block, height); ++y)
        for (int x = bx; x < std::min(bx + block, width); ++x, ++pixels) {
          const uint8_t* p = DibPixels(hardware) + DibStride(width, 24) * static_cast<size_t>(y) + 3 * static_cast<size_t>(x);
          const uint8_t i = DibPixels(software)[DibStride(width, 8) * static_cast<size_t>(y) + static_cast<size_t>(x)];
          const int palette[3] = {PaletteBlue(i), PaletteGreen(i), PaletteRed(i)};
          for (int c = 0; c < 3; ++c) source[c] += p[c], shown[c] += palette[c];
        }
      double error = 0;
      // Channel sums of 300 and 260 over 4 pixels add 40 / 4 = 10.
      for (int c = 0; c < 3; ++c) error += static_cast<double>(std::labs(source[c] - shown[c])) / static_cast<double>(pixels);
      total += error;
      ++blocks;
    }
  return total / static_cast<double>(blocks);
}
