#pragma once
// The season block of a fresh car set. A car-set file of format 100 has no season block, so its
// load takes these defaults too.
#include <string>
#include <string_view>

#include "document/app_state.h"

// Championship points of a fresh season: places 1..6 score 10, 6, 4, 3, 2, 1, the rest nothing.
constexpr uint8_t DEFAULT_SEASON_POINTS[POINTS_PLACES] = {10, 6, 4, 3, 2, 1};
constexpr uint16_t DEFAULT_OPPOSITION_SPREAD = 1;     // the program's own levels
constexpr uint16_t DEFAULT_POWER_DEPENDS_ON_CAR = 1;  // the player's car has the car's power

// Level name of `language` (0..7, the order of `levelName`): the language's default-name format
// (strings 300..307) filled with `ansiText`, in Windows-1252 and cut to the 31 characters the
// field holds.
std::string DefaultLevelName(int language, std::string_view ansiText);

// Every field of `season` to its default; the level names use the program's name (string 101).
void SetDefaultSeason(SeasonSettings& season);
