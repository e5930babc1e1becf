#pragma once
// The stand-in's own packer for the menu archive's packed pictures, written apart from the
// program's codec so that the program's decoder is checked against an independent encoder. It uses
// all three tokens: literals, runs of the key colour (up to 256 pixels, across rows) and copies
// from earlier in the picture in all eight directions and with every length code.
#include <cstdint>
#include <vector>

namespace standin {

constexpr uint16_t MENU_KEY = 0x7C1F;

// Counts of what a packing used, so the stand-in's tests can see that every token kind occurs.
struct PackerUse {
  int literals = 0;
  int runs = 0;
  int longestRun = 0;
  int copies[8][8] = {};  // [direction][length code]
};

// Packs W x H RGB555 pixels (bit 15 clear, W at most 800).
std::vector<uint8_t> PackMenuPicture(const std::vector<uint16_t>& pixels, int width, int height,
                                     PackerUse* use = nullptr);

}  // namespace standin
