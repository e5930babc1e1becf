// Building the colour cube quickly. The distance is a sum of one term per channel, so for a fixed
// red and green every palette entry i is a "V" along the blue axis: A(i) + |x - B(i)| with
// A(i) = |4r - R(i)| + |4g - G(i)|. The lowest of 256 V shapes at the 64 blue positions comes from
// two sweeps over the entries sorted by blue: left of a point an entry costs (A - B) + x, right of
// it (A + B) - x. Comparing (distance, index) pairs keeps the lowest index on ties. That is about
// 4096 x 600 steps instead of 64^3 x 256 distance sums.
#include "graphics/colour_cube.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "graphics/game_palette.h"

namespace {

struct Candidate {
  int distance;
  int index;
};

bool Better(const Candidate& a, const Candidate& b) {
  return a.distance < b.distance || (a.distance == b.distance && a.index < b.index);
}

std::array<int, PALETTE_SIZE> EntriesByBlue() {
  std::array<int, PALETTE_SIZE> order;
  for (int i = 0; i < PALETTE_SIZE; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [](int a, int b) { return PaletteBlue(a) < PaletteBlue(b); });
  return order;
}

// One red-green column of the cube: 64 entries along blue.
void FillBlueColumn(const std::array<int, PALETTE_SIZE>& order, const int* partial, uint8_t* column) {
  constexpr int NONE = 1 << 20;
  Candidate left[64];
  Candidate best{NONE, PALETTE_SIZE};
  int next = 0;
  for (int b = 0; b < 64; ++b) {
    const int x = 4 * b;
    for (; next < PALETTE_SIZE && PaletteBlue(order[next]) <= x; ++next) {
      const int i = order[next];
      const Candidate c{partial[i] - PaletteBlue(i), i};
      if (Better(c, best)) best = c;
    }
    left[b] = Candidate{best.distance == NONE ? NONE : best.distance + x, best.index};
  }
  best = Candidate{NONE, PALETTE_SIZE};
  next = PALETTE_SIZE - 1;
  for (int b = 63; b >= 0; --b) {
    const int x = 4 * b;
    for (; next >= 0 && PaletteBlue(order[next]) >= x; --next) {
      const int i = order[next];
      const Candidate c{partial[i] + PaletteBlue(i), i};
      if (Better(c, best)) best = c;
    }
    const Candidate right{best.distance == NONE ? NONE : best.distance - x, best.index};
    column[b] = static_cast<uint8_t>(Better(right, left[b]) ? right.index : left[b].index);
  }
}

}  // namespace

void BuildColourCube(uint8_t* cube) {
  static const std::array<int, PALETTE_SIZE> order = EntriesByBlue();
  int partial[PALETTE_SIZE];
  for (int r = 0; r < 64; ++r) {
    for (int g = 0; g < 64; ++g) {
      for (int i = 0; i < PALETTE_SIZE; ++i)
        partial[i] = std::abs(4 * r - PaletteRed(i)) + std::abs(4 * g - PaletteGreen(i));
      FillBlueColumn(order, partial, cube + ((static_cast<size_t>(r) << 12) | (static_cast<size_t>(g) << 6)));
    }
  }
}

const uint8_t* ColourCube() {
  static const std::vector<uint8_t> cube = [] {
    std::vector<uint8_t> built(COLOUR_CUBE_SIZE);
    BuildColourCube(built.data());
    return built;
  }();
  return cube.data();
}
