/*
 * Holds the defaults, limits and areas of the damage values and moves them between a
 * DamageSettings block and the game's executable. Each value is a 16-bit word, low byte first, at
 * a file offset that depends on the build. A transfer works out the offsets, describes each value
 * as a two-byte range and passes all the ranges on in one call. Both tables are indexed by value
 * number, so their order must follow that of the block.
 */
#include "game/damage_table.h"

#include <vector>

#include "game/exe_access.h"

namespace {

// The last four are the collision values: 7424 and 16 for walls, 8192 and 32 for cars.
constexpr uint16_t DEFAULT_DAMAGE[DAMAGE_VALUE_COUNT] = {2,   130, 130, 66,  66,  136, 136, 68, 68,
                                                         8,   4,   12,  34,  34,  17,  17,  256, 256,
                                                         256, 256, 4,   8,   7424, 16,  8192, 32};

constexpr DamageGroup GROUPS[DAMAGE_COEFFICIENT_COUNT] = {
    DAMAGE_GROUP_CHASSIS, DAMAGE_GROUP_WINGS,   DAMAGE_GROUP_WINGS,   DAMAGE_GROUP_WINGS,   DAMAGE_GROUP_WINGS,
    DAMAGE_GROUP_WHEELS,  DAMAGE_GROUP_WHEELS,  DAMAGE_GROUP_WHEELS,  DAMAGE_GROUP_WHEELS,  DAMAGE_GROUP_CHASSIS,
    DAMAGE_GROUP_CHASSIS, DAMAGE_GROUP_CHASSIS, DAMAGE_GROUP_WHEELS,  DAMAGE_GROUP_WHEELS,  DAMAGE_GROUP_WHEELS,
    DAMAGE_GROUP_WHEELS,  DAMAGE_GROUP_WINGS,   DAMAGE_GROUP_WINGS,   DAMAGE_GROUP_WINGS,   DAMAGE_GROUP_WINGS,
    DAMAGE_GROUP_CHASSIS, DAMAGE_GROUP_CHASSIS};

// The file offsets of the 26 values for the running build.
void DamageOffsets(int32_t build, uint64_t (&at)[DAMAGE_VALUE_COUNT]) {
  // The coefficients share one base offset plus a fixed distance each; the collision values are
  // looked up one by one.
  const uint64_t chain = OffsetFor(EXE_DAMAGE_CHAIN, build);
  for (int k = 0; k < DAMAGE_COEFFICIENT_COUNT; ++k) at[k] = chain + DAMAGE_CHAIN_OFFSETS[k];
  at[DAMAGE_WALL_DAMAGE] = OffsetFor(EXE_WALL_DAMAGE, build);
  at[DAMAGE_WALL_REBOUND] = OffsetFor(EXE_WALL_REBOUND, build);
  at[DAMAGE_CAR_DAMAGE] = OffsetFor(EXE_CAR_DAMAGE, build);
  at[DAMAGE_CAR_REBOUND] = OffsetFor(EXE_CAR_REBOUND, build);
}

}  // namespace

void SetDefaultDamage(DamageSettings& block) {
  for (int i = 0; i < DAMAGE_VALUE_COUNT; ++i) block.values[i] = DEFAULT_DAMAGE[i];
}

uint16_t DamageValueMaximum(int index) {
  if (index == DAMAGE_WALL_DAMAGE || index == DAMAGE_CAR_DAMAGE) return 32767;
  if (index == DAMAGE_WALL_REBOUND || index == DAMAGE_CAR_REBOUND) return 255;
  return 65535;
}

uint16_t ClampDamageValue(int index, uint64_t value) {
  const uint16_t maximum = DamageValueMaximum(index);
  // Compares before narrowing, as 65536 cast to 16 bits first would become 0 instead of the
  // maximum.
  return value > maximum ? maximum : static_cast<uint16_t>(value);
}

DamageGroup DamageGroupOf(int index) {
  return index >= 0 && index < DAMAGE_COEFFICIENT_COUNT ? GROUPS[index] : DAMAGE_GROUP_COLLISIONS;
}

bool TransferDamageSettings(const AppState& app, DamageSettings& block, bool fromGame) {
  if (app.exeStatus < 0) return false;
  uint64_t at[DAMAGE_VALUE_COUNT];
  DamageOffsets(app.exeStatus, at);
  uint8_t raw[DAMAGE_VALUE_COUNT][2];
  std::vector<FileRange> ranges;
  // The ranges point into raw, so raw must outlive the calls below. Its bytes may be filled in
  // afterwards, as the write path does.
  for (int i = 0; i < DAMAGE_VALUE_COUNT; ++i) ranges.push_back(FileRange{at[i], raw[i], 2});
  if (fromGame) {
    if (!ReadGameExeRanges(app, ranges)) return false;
    // Joins the bytes low first: 0x00, 0x1D give 0x1D00, which is 7424. A stored wall damage of
    // 40000 arrives as 32767.
    for (int i = 0; i < DAMAGE_VALUE_COUNT; ++i)
      block.values[i] = ClampDamageValue(i, static_cast<uint16_t>(raw[i][0] | raw[i][1] << 8));
    return true;
  }
  for (int i = 0; i < DAMAGE_VALUE_COUNT; ++i) {
    raw[i][0] = static_cast<uint8_t>(block.values[i]);
    raw[i][1] = static_cast<uint8_t>(block.values[i] >> 8);
  }
  return PatchGameExeRanges(app, ranges);
}
