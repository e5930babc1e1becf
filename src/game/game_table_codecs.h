#pragma once
// Every team and driver table of the game: where it is, how long it is, and how its bytes become
// car-set fields and back. The executable and the save-state file share the codecs: a table of
// the same bit has the same layout and the same rules in both.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/app_state.h"
#include "game/game_layout.h"
#include "game/game_tables.h"

struct GameTable {
  GameTableSet bit;
  BuildOffsets where;  // by build (executable) or by layout (save-state file)
  size_t size;
  // Bytes to records, with the table's clamping rules.
  void (*decode)(const uint8_t* bytes, TeamRecord* teams);
  // Records to bytes; false when the records cannot be written as this table.
  bool (*encode)(const TeamRecord* teams, uint8_t* bytes);
};

// The tables of the executable and of the save-state file, in bit order.
const std::vector<GameTable>& ExeGameTables();
const std::vector<GameTable>& SaveGameTables();
