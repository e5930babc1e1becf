#include "game/driver_aids_table.h"

#include "game/exe_access.h"

namespace {

constexpr uint16_t DEFAULT_AIDS[DRIVER_AID_LEVELS] = {0x33F, 0x33E, 0x23E, 0x232, 0x032};
// The columns in the order the decoding tries their bits.
constexpr int DECODE_ORDER[DRIVER_AID_COUNT] = {5, 4, 7, 6, 3, 2, 1, 0};

}  // namespace

void SetDefaultDriverAids(DriverAidLevels& levels) {
  for (int level = 0; level < DRIVER_AID_LEVELS; ++level) levels.words[level] = DEFAULT_AIDS[level];
}

void DecodeDriverAidWord(uint16_t word, bool (&offered)[DRIVER_AID_COUNT]) {
  unsigned left = word;
  for (int column : DECODE_ORDER) {
    offered[column] = DRIVER_AID_BITS[column] <= left;
    if (offered[column]) left -= DRIVER_AID_BITS[column];
  }
}

uint16_t EncodeDriverAidWord(const bool (&offered)[DRIVER_AID_COUNT]) {
  uint16_t word = 0;
  for (int column = 0; column < DRIVER_AID_COUNT; ++column)
    if (offered[column]) word = static_cast<uint16_t>(word + DRIVER_AID_BITS[column]);
  return word;
}

bool TransferDriverAids(const AppState& app, DriverAidLevels& levels, bool fromGame) {
  if (app.exeStatus < 0) return false;
  uint8_t raw[2 * DRIVER_AID_LEVELS];
  if (fromGame) {
    if (!ReadGameExe(app, EXE_DRIVER_AIDS, raw, sizeof raw)) return false;
    for (int level = 0; level < DRIVER_AID_LEVELS; ++level) {
      // The game's words are signed: a negative one is below 64 and stays as it is. A stored 64 is
      // a level without any aid (the editor writes it so) and reads back as 0.
      int16_t value = static_cast<int16_t>(raw[2 * level] | raw[2 * level + 1] << 8);
      if (value >= DRIVER_AIDS_STORED_BIAS) value = static_cast<int16_t>(value - DRIVER_AIDS_STORED_BIAS);
      levels.words[level] = static_cast<uint16_t>(value);
    }
    return true;
  }
  for (int level = 0; level < DRIVER_AID_LEVELS; ++level) {
    const uint16_t stored = static_cast<uint16_t>(levels.words[level] + DRIVER_AIDS_STORED_BIAS);
    raw[2 * level] = static_cast<uint8_t>(stored);
    raw[2 * level + 1] = static_cast<uint8_t>(stored >> 8);
  }
  return PatchGameExe(app, EXE_DRIVER_AIDS, raw, sizeof raw);
}
