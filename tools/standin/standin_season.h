#pragma once
// The stand-in game's season: eleven invented teams with their engines, drivers and figures, as
// the stand-in executable and save-state file hold them. Names are Windows-1252 text, as the
// game's files hold them.
#include <cstdint>

namespace standin {

struct SeasonDriver {
  const char* name;  // at most 23 characters
  uint8_t number;    // race number 0..99
  bool sFlag;
  uint16_t performanceQualifying, performanceRace;  // 0..32767
  int16_t abilityQualifying, abilityRace;
};

struct SeasonTeam {
  const char* name;    // at most 12 characters
  const char* engine;  // at most 12 characters
  uint16_t powerQualifying, powerRace;  // BHP
  uint16_t failureProbability;          // 0..32767
  int tyreMaker;                        // 0 or 1
  uint8_t crewColours[16];              // ramp starts, as the executable holds them
  SeasonDriver drivers[2];
};

// The eleven teams in the game's team-slot order.
const SeasonTeam* SeasonTeams();
// The pit lane from the first garage to the last: team numbers 1..11.
const uint8_t* SeasonPitOrder();

}  // namespace standin
