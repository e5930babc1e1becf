// Error diffusion into the game palette: Floyd-Steinberg weights 7, 3, 5, 1 (sixteenths), rows
// alternately left to right and right to left so the error does not drift one way and draw
// diagonal worms.
#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/colour_cube.h"
#include "graphics/conversion.h"
#include "graphics/game_palette.h"

namespace {

// Accumulated error of one row, three channels per pixel (blue, green, red), with a pixel of room
// on each side so the neighbours of the edge pixels need no test.
struct ErrorRow {
  std::vector<int> values;
  explicit ErrorRow(int width) : values(3 * static_cast<size_t>(width + 2), 0) {}
  int* At(int x) { return &values[3 * static_cast<size_t>(x + 1)]; }
  void Clear() { std::fill(values.begin(), values.end(), 0); }
};

uint8_t ClampChannel(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// The cube's index with the program's replacements: 255 is never written, 0 only when kept.
uint8_t Nearest(const uint8_t* cube, uint8_t blue, uint8_t green, uint8_t red, bool keepZero) {
  uint8_t i = cube[ColourCubeIndex(red, green, blue)];
  if (i == 255) i = PALETTE_NEAR_WHITE;
  if (i == PALETTE_TRANSPARENT && !keepZero) i = PALETTE_GREY;
  return i;
}

void Spread(int* at, const int error[3], int weight) {
  for (int c = 0; c < 3; ++c) at[c] += error[c] * weight;
}

}  // namespace

void DitherToSoftware(const uint8_t* bgr, size_t sourceStride, int width, int height, uint8_t* indexes,
                      size_t stride, bool keepZero) {
  const uint8_t* cube = ColourCube();
  ErrorRow current(width), next(width);
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = bgr + sourceStride * static_cast<size_t>(y);
    uint8_t* out = indexes + stride * static_cast<size_t>(y);
    const bool forward = y % 2 == 0;
    const int step = forward ? 1 : -1;
    for (int n = 0; n < width; ++n) {
      const int x = forward ? n : width - 1 - n;
      const uint8_t* pixel = in + 3 * static_cast<size_t>(x);
      const uint8_t own = Nearest(cube, pixel[0], pixel[1], pixel[2], keepZero);
      if (cube[ColourCubeIndex(pixel[2], pixel[1], pixel[0])] == PALETTE_TRANSPARENT) {
        // The transparent colour: index 0 when kept, else its grey stand-in. Either is a rule, not
        // an approximation, so it stays outside the diffusion (no teal noise around a background).
        out[x] = own;
        continue;
      }
      const int* carried = current.At(x);
      // Errors are kept in sixteenths; rounding to nearest when they are taken.
      int target[3];
      for (int c = 0; c < 3; ++c) target[c] = pixel[c] + (carried[c] >= 0 ? carried[c] + 8 : carried[c] - 8) / 16;
      uint8_t index = Nearest(cube, ClampChannel(target[0]), ClampChannel(target[1]), ClampChannel(target[2]), keepZero);
      if (index == PALETTE_TRANSPARENT) index = own;  // a picture pixel never becomes transparent
      out[x] = index;
      const int error[3] = {ClampChannel(target[0]) - PaletteBlue(index), ClampChannel(target[1]) - PaletteGreen(index),
                            ClampChannel(target[2]) - PaletteRed(index)};
      Spread(current.At(x + step), error, 7);
      Spread(next.At(x - step), error, 3);
      Spread(next.At(x), error, 5);
      Spread(next.At(x + step), error, 1);
    }
    std::memset(out + width, 0, stride - static_cast<size_t>(width));
    std::swap(current, next);
    next.Clear();
  }
}
