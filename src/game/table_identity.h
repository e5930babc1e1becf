#pragma once
// Whether the team and driver tables in the executable and the save-state file look like the
// game's own, beyond the build signature: a name is text ended by a NUL inside its field, a number
// is inside its range, a tyre word one of the two makers', the pit-lane order each team once. An
// executable whose signature matches but whose tables do not look like this is not the game the
// program was made for, and patching it would write over something else.
#include <string>
#include <vector>

#include "game/game_status.h"
#include "game/game_tables.h"

struct TableIdentity {
  GameTableSet table = 0;  // one GT_ bit (engine power's two tables share theirs)
  const char* name = "";   // "driver names", ...: a stable name for the command line's JSON
  unsigned label = 0;      // the table's name for the user (a string number)
  bool inSaveFile = false;
  uint64_t offset = 0;
  bool readable = false;   // the file holds the whole table
  bool looksRight = false; // readable and every field as the game's would be
};

// Every team and driver table of the executable at the build's offsets, in GT_ bit order.
std::vector<TableIdentity> CheckExeTableIdentity(const std::string& gameFolder, GameExeStatus build);
// The save-state file's tables at the layout's offsets.
std::vector<TableIdentity> CheckSaveTableIdentity(const std::string& gameFolder, SaveGameStatus layout);

// The tables of `set` in the executable that are there and do not look like the game's (0 when all
// do). A table the file does not hold is left to the write, which fails on it with its own message.
GameTableSet ExeTablesUnlikeTheGame(const std::string& gameFolder, GameExeStatus build, GameTableSet set);
