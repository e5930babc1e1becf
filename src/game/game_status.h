#pragma once
// What the program knows about the installed game: which build the executable is, and which
// layout the save-state file has. A non-negative status is the index (0 or 1) that picks one of
// the two file offsets of every per-build table; the executable is usable exactly while its
// status is >= 0, and the save-state file exactly while its status is >= 0.
#include <cstdint>

using GameExeStatus = int32_t;
using SaveGameStatus = int32_t;

constexpr GameExeStatus EXE_V100 = 0;               // build "v1.00"
constexpr GameExeStatus EXE_V113 = 1;               // build "v1.13"
constexpr GameExeStatus EXE_UNKNOWN_VERSION = -100;  // no build signature at either offset
constexpr GameExeStatus EXE_NOT_FOUND = -101;        // no executable, or it cannot be opened

constexpr SaveGameStatus SAVE_V100 = 0;        // trailer correct, 88,138 bytes
constexpr SaveGameStatus SAVE_V113 = 1;        // trailer correct, 88,334 bytes
constexpr SaveGameStatus SAVE_DAMAGED = -101;  // the trailer does not match the contents
constexpr SaveGameStatus SAVE_MISSING = -102;  // no file, or a correct trailer on a wrong size

constexpr int GAME_BUILD_COUNT = 2;

// "v1.00" or "v1.13" for a build or layout index; nullptr for anything else.
constexpr const char* GameBuildDisplayName(int32_t status) {
  return status == 0 ? "v1.00" : status == 1 ? "v1.13" : nullptr;
}
