#pragma once
// The team and driver tables the game keeps in its executable and its save-state file, and the
// two operations that move a chosen set of them between the game and the car set. Reading is
// all-or-nothing per file: the records are staged in scratchTeams and copied back only when every
// selected table of that file was read. Values outside their field's range are clamped on reading,
// never rejected.
#include <cstdint>

#include "document/app_state.h"

using GameTableSet = uint32_t;

constexpr GameTableSet GT_DRIVER_NAMES = 0x0001;
constexpr GameTableSet GT_TEAM_NAMES = 0x0002;
constexpr GameTableSet GT_ENGINE_NAMES = 0x0004;
constexpr GameTableSet GT_CAR_NUMBERS = 0x0008;
constexpr GameTableSet GT_DRIVER_CODES = 0x0010;   // the "S" flags
constexpr GameTableSet GT_ENGINE_POWER = 0x0020;   // qualifying and race
constexpr GameTableSet GT_DRIVER_PERFORMANCE = 0x0080;
constexpr GameTableSet GT_DRIVER_ABILITY = 0x0100;
constexpr GameTableSet GT_FAILURE = 0x0200;
constexpr GameTableSet GT_TYRES = 0x0400;
constexpr GameTableSet GT_PIT_CREW_COLOURS = 0x0800;
constexpr GameTableSet GT_PIT_ORDER = 0x1000;

constexpr GameTableSet GT_TEAMS_PAGE = 0x07FF;  // what the teams page moves: 0x0001 to 0x0400
constexpr GameTableSet GT_ALL = GT_TEAMS_PAGE | GT_PIT_CREW_COLOURS | GT_PIT_ORDER;
// The bits that also have a table in the save-state file.
constexpr GameTableSet GT_SAVE_TABLES =
    GT_DRIVER_NAMES | GT_TEAM_NAMES | GT_ENGINE_NAMES | GT_CAR_NUMBERS | GT_DRIVER_CODES | GT_TYRES;

// Engine power is stored as BHP + 32,817.
constexpr uint16_t ENGINE_POWER_BIAS = 32817;
constexpr uint16_t ENGINE_POWER_LIMIT = 1598;
constexpr uint16_t PERFORMANCE_LIMIT = 32767;  // performances and failure probabilities
constexpr uint16_t CAR_NUMBER_LIMIT = 99;
constexpr uint32_t TYRE_WORD_MAKER_0 = 0x03350334;
constexpr uint32_t TYRE_WORD_MAKER_1 = 0x03370336;
constexpr uint8_t PIT_CREW_COLOUR_MIN = 1;
constexpr uint8_t PIT_CREW_COLOUR_MAX = 192;

// Reads the selected executable tables into scratchTeams (after copying the car set's records
// there). False when exeStatus < 0, the file cannot be opened, a seek fails or a read is short.
bool ReadExeTables(AppState& app, GameTableSet set);
// The same with the save-state file's tables of the selected bits, at the offsets of saveStatus.
bool ReadSaveGameTables(AppState& app, GameTableSet set);

// Write the selected tables from the car set's records. Nothing is written when a table would
// reach past the end of the file (the file keeps its size) or when the pit positions are not a
// permutation of 0..10. The save-state write succeeds only when its trailer was rewritten.
bool WriteExeTables(AppState& app, GameTableSet set);
bool WriteSaveGameTables(AppState& app, GameTableSet set);

// Game to car set: the executable's tables (while exeStatus >= 0), then, with saveStatus
// recomputed, the save-state file's (while saveStatus >= 0), whose values therefore win. False,
// with pendingMessage set, when a read fails: the car set is then left as it was before the
// import, also when the executable was read and the save-state file then failed.
bool ImportGameTables(AppState& app, GameTableSet set);
// Test seam: the save-state read of ImportGameTables fails while set (the executable read does not).
void SetSaveStateReadFailureForTesting(bool fail);
// Car set to game: the save-state file first (saveStatus recomputed), then the executable. A
// selected pit order whose positions are not a permutation of 0..10 is refused before anything is
// written (pendingMessage IDS_PIT_ORDER_INVALID). False, with pendingMessage set, on a failure.
bool ExportGameTables(AppState& app, GameTableSet set);

// The pit-lane table lists team numbers 1..11 from the first garage to the last. Accepts the
// eleven bytes only when each is 1..11 and none repeats; otherwise replaces them by 1, 2, ... 11.
// True when they were accepted as they were.
bool ValidatePitOrder(uint8_t order[TEAM_COUNT]);
// Gives each team its place in a validated table: the team numbered order[p] gets pitPosition p.
void ApplyPitOrder(const uint8_t order[TEAM_COUNT], TeamRecord* teams);
// The table for the teams' pitPosition values; false when they are not a permutation of 0..10
// (the table would get holes and repeated teams), and `order` is then left alone. A null `order`
// only checks.
bool EncodePitOrder(const TeamRecord* teams, uint8_t order[TEAM_COUNT]);

// The pit-crew colour rule for one team's 16 bytes as the table holds them.
void DecodePitCrewColours(const uint8_t raw[16], uint8_t colours[16]);
