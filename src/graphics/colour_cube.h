#pragma once
// ColourCube: the nearest game-palette index for every colour with 6 bits per channel, indexed by
// (r << 12) | (g << 6) | b. "Nearest" is the smallest sum of absolute channel differences between
// (4r, 4g, 4b) and the palette colour; among equal distances the lowest index wins.
#include <cstddef>
#include <cstdint>

constexpr size_t COLOUR_CUBE_SIZE = 64 * 64 * 64;

// The cube, built on first use (thread-safe) and kept for the run.
const uint8_t* ColourCube();

// Builds the cube into `cube` (COLOUR_CUBE_SIZE bytes). Exposed for the benchmark and the tests.
void BuildColourCube(uint8_t* cube);

inline size_t ColourCubeIndex(uint8_t red, uint8_t green, uint8_t blue) {
  return (static_cast<size_t>(red >> 2) << 12) | (static_cast<size_t>(green >> 2) << 6) |
         static_cast<size_t>(blue >> 2);
}
