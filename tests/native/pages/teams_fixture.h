#pragma once
// Team records for the pages' tests: a fresh car set's figures without the rest of the program.
#include <cstring>
#include <vector>

#include "document/app_state.h"
#include "document/bounded_text.h"

// Eleven teams (and room for the eleven staging records) with distinct names and numbers:
// team t is "Team t"/"Eng t", cars numbered 2t+1 and 2t+2, drivers "Driver c".
struct TeamsFixture {
  std::vector<TeamRecord> records = std::vector<TeamRecord>(TEAM_RECORD_COUNT);
  TeamRecord* teams = records.data();

  TeamsFixture() {
    std::memset(teams, 0, sizeof(TeamRecord) * records.size());
    for (int t = 0; t < TEAM_COUNT; ++t) {
      TeamRecord& team = teams[t];
      CopyBoundedText(team.teamName, "Team " + std::to_string(t));
      CopyBoundedText(team.engineName, "Eng " + std::to_string(t));
      team.enginePowerQualifying = 770;
      team.enginePowerRace = 760;
      team.failureProbability = 4000;
      for (int slot = 0; slot < 2; ++slot) {
        const int car = 2 * t + slot;
        team.carNumber[slot] = static_cast<uint16_t>(car + 1);
        DriverBlock& d = team.driver[slot];
        CopyBoundedText(d.name, "Driver " + std::to_string(car));
        d.performanceQualifying = 16100;
        d.performanceRace = 16000;
        d.abilityQualifying = 128;
        d.abilityRace = 192;
      }
    }
  }
  DriverBlock& Driver(int car) { return teams[car / 2].driver[car % 2]; }
};
