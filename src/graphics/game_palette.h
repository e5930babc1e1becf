#pragma once
// The game's fixed 256-colour palette. Software images hold indexes into it; every 8-bit image and
// bitmap file the program makes carries it as its colour table.
#include <cstdint>

constexpr int PALETTE_SIZE = 256;
constexpr uint8_t PALETTE_TRANSPARENT = 0;  // the game's transparent colour, 3F6767
constexpr uint8_t PALETTE_GREY = 16;        // what conversions put in place of the transparent index
constexpr uint8_t PALETTE_NEAR_WHITE = 39;  // what conversions put in place of index 255

// Colour i as 0xRRGGBB.
extern const uint32_t GAME_PALETTE[PALETTE_SIZE];

inline uint8_t PaletteRed(int i) { return static_cast<uint8_t>(GAME_PALETTE[i] >> 16); }
inline uint8_t PaletteGreen(int i) { return static_cast<uint8_t>(GAME_PALETTE[i] >> 8); }
inline uint8_t PaletteBlue(int i) { return static_cast<uint8_t>(GAME_PALETTE[i]); }

// Writes the palette as a bitmap colour table: 256 entries of blue, green, red, 0 (1024 bytes).
void WriteGamePaletteTable(uint8_t* table);
