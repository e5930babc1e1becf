#pragma once
// The driver aids editor's values without its window: for each of the game's five difficulty
// levels a word whose bits say which of the eight driver aids are offered. The executable stores
// each word plus 64.
#include <cstdint>

#include "document/app_state.h"
#include "game/game_layout.h"

constexpr int DRIVER_AID_COUNT = 8;

struct DriverAidLevels {
  uint16_t words[DRIVER_AID_LEVELS];  // "Débutant", "Amateur", "Semi-pro", "Pro", "As"
};

// The bit of each aid column, F1 .. F8.
constexpr uint16_t DRIVER_AID_BITS[DRIVER_AID_COUNT] = {0x001, 0x002, 0x004, 0x008, 0x100, 0x200, 0x010, 0x020};
constexpr uint16_t DRIVER_AID_ALL_BITS = 0x33F;

void SetDefaultDriverAids(DriverAidLevels& levels);

// Which aids a word offers, as the editor decodes it: greedily from the largest bit (0x200, 0x100,
// 0x020, 0x010, 0x008, 0x004, 0x002, 0x001), each bit taken when it is not greater than what is
// left. A word holding other bits (0x40, 0x80) therefore does not decode faithfully.
void DecodeDriverAidWord(uint16_t word, bool (&offered)[DRIVER_AID_COUNT]);
// The sum of the bits of the offered aids.
uint16_t EncodeDriverAidWord(const bool (&offered)[DRIVER_AID_COUNT]);

// Reads the five words (each value of 64 and above reduced by 64) into `levels`, or writes them (each plus
// 64). Only while exeStatus >= 0. A failed read leaves `levels` as it was; a write fails when the
// file cannot be opened or is too short for the table, and then nothing is written.
bool TransferDriverAids(const AppState& app, DriverAidLevels& levels, bool fromGame);
