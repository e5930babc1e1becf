#pragma once
// Where each car's race number is painted on its texture: the cars page's default table, used to
// fill in car-set files of format 100 (which do not store the placement), clearing it, limiting it
// and its encoding as the game executable's two tables of i32 per team (game/number_placement_exe.h
// reads and writes them).
#include <cstddef>
#include <cstdint>

#include "document/app_state.h"

constexpr int NUMBER_SIDES = 3;  // left, front, right

// The default placement of a team's cars (team 0..10, the game's team order).
struct DefaultNumberPlacement {
  uint16_t place[NUMBER_SIDES][2];       // destination x, y per side
  uint16_t source[2][NUMBER_SIDES][4];   // per car and side: x, y, width, height
};
extern const DefaultNumberPlacement DEFAULT_NUMBER_PLACEMENT[TEAM_COUNT];

// `record` takes the default placement of team `team` (0..10); other teams leave it unchanged.
void SetDefaultNumberPlacement(TeamRecord& record, int team);
// Every placement value of the record (numberPlace and numberSource) := 0.
void ClearNumberPlacement(TeamRecord& record);

// The limits the cars page keeps: x and width 0..256, y and height 0..128.
constexpr uint16_t NUMBER_LIMIT_X = 256;
constexpr uint16_t NUMBER_LIMIT_Y = 128;
// Limits every placement value of the record to those ranges.
void LimitNumberPlacement(TeamRecord& record);

// The executable's two records of a team, 24 bytes of destinations and 96 of sources (each value
// a little-endian i32), as the team's placement, every value limited as above.
constexpr size_t NUMBER_DESTINATION_BYTES = 24;
constexpr size_t NUMBER_SOURCE_BYTES = 96;
void DecodeNumberPlacement(const uint8_t* destinations, const uint8_t* sources, TeamRecord& record);
// The team's placement as the executable's two records (each value a little-endian i32).
void EncodeNumberPlacement(const TeamRecord& record, uint8_t* destinations, uint8_t* sources);
