// The colour cube against the rule itself, entry by entry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics/colour_cube.h"
#include "graphics/game_palette.h"

namespace {

// Sum of the absolute channel differences. r, g and b are cube levels 0 to 63, scaled by 4, so the
// brightest level is 252, not 255.
int Distance(int r, int g, int b, int i) {
  return std::abs(4 * r - PaletteRed(i)) + std::abs(4 * g - PaletteGreen(i)) + std::abs(4 * b - PaletteBlue(i));
}

}  // namespace

TEST(ColourCube, EveryEntryIsTheNearestLowestPaletteIndex) {
  const uint8_t* cube = ColourCube();
  int ties = 0;
  int wrong = 0;
  for (int r = 0; r < 64; ++r)
    for (int g = 0; g < 64; ++g)
      for (int b = 0; b < 64; ++b) {
        int best = 0;
        int bestDistance = Distance(r, g, b, 0);
        bool tie = false;
        for (int i = 1; i < 256; ++i) {
          const int d = Distance(r, g, b, i);
          // Strictly smaller, so the first index met keeps a tie. A closer colour also clears the
          // tie flag, since that tie was at a larger distance and no longer matters.
          if (d < bestDistance) {
            best = i;
            bestDistance = d;
            tie = false;
          } else if (d == bestDistance) {
            tie = true;
          }
        }
        ties += tie;
        const uint8_t got = cube[(r << 12) | (g << 6) | b];
        // The short circuit counts each mismatch but prints only the first five; the full count is
        // checked after the loops.
        if (got != best && ++wrong <= 5) ADD_FAILURE() << "(" << r << "," << g << "," << b << ") gives " << int(got) << ", nearest " << best;
      }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(ties, 1000) << "the palette has many equally distant pairs: the lowest index must win them";
}

TEST(ColourCube, KnownEntries) {
  const uint8_t* cube = ColourCube();
  // Levels 16, 26, 26 scale to 64, 104, 104, which is 406868, only 1 + 1 + 1 = 3 away from entry
  // 0.
  EXPECT_EQ(cube[(16 << 12) | (26 << 6) | 26], 0) << "406868 is nearest to the transparent 3F6767";
  EXPECT_EQ(cube[0], 1) << "black";
  EXPECT_EQ(cube[ColourCubeIndex(0xFF, 0xFF, 0xFF)], 39) << "FCFCFC is exact, FFFFFF 9 away";
  EXPECT_EQ(cube[ColourCubeIndex(0x09, 0x0D, 0x48)], 96);
  // A hand-worked tie: (0, 0, 21) = 000054 is 9 + 13 + 12 = 34 from 090D48 (index 96) and
  // 13 + 19 + 2 = 34 from 0D1352 (index 97); the lower index wins.
  EXPECT_EQ(Distance(0, 0, 21, 96), 34);
  EXPECT_EQ(Distance(0, 0, 21, 97), 34);
  EXPECT_EQ(cube[21], 96);
}

TEST(ColourCube, BuildingAgainGivesTheSameTable) {
  std::vector<uint8_t> again(COLOUR_CUBE_SIZE);
  BuildColourCube(again.data());
  EXPECT_EQ(0, std::memcmp(again.data(), ColourCube(), COLOUR_CUBE_SIZE));
}
