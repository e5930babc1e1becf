#pragma once
// The damage editor's values without its window: 22 coefficients of the car's parts and the four
// collision values (wall damage and rebound, car damage and rebound), as the executable holds them
// at offsets of their own per build.
#include <cstdint>

#include "document/app_state.h"
#include "game/game_layout.h"

constexpr int DAMAGE_VALUE_COUNT = 26;
constexpr int DAMAGE_WALL_DAMAGE = 22;
constexpr int DAMAGE_WALL_REBOUND = 23;
constexpr int DAMAGE_CAR_DAMAGE = 24;
constexpr int DAMAGE_CAR_REBOUND = 25;

struct DamageSettings {
  uint16_t values[DAMAGE_VALUE_COUNT];  // 0..21 coefficients, then the collision values
};

// The three areas of the car whose edits the editor shows together.
enum DamageGroup { DAMAGE_GROUP_CHASSIS = 0, DAMAGE_GROUP_WINGS = 1, DAMAGE_GROUP_WHEELS = 2, DAMAGE_GROUP_COLLISIONS = 3 };

// The game's own values.
void SetDefaultDamage(DamageSettings& block);
// The largest value the editor lets index hold: 65535 for coefficients, 32767 for damages, 255
// for rebounds.
uint16_t DamageValueMaximum(int index);
// A typed or read value, clamped to the index's maximum.
uint16_t ClampDamageValue(int index, uint64_t value);
DamageGroup DamageGroupOf(int index);

// Reads the 26 values from the game's executable into `block` (collision values clamped), or
// writes them from `block`. Only while exeStatus >= 0. A read fails on a failed open, seek or short
// read and leaves `block` as it was; a write fails when the file cannot be opened or is too short
// for any of the values, and then nothing is written.
bool TransferDamageSettings(const AppState& app, DamageSettings& block, bool fromGame);
