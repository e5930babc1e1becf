/*
 * Moves one team's number placement between the executable and the car set. Both directions share
 * PlacementRanges, so reading and writing address the same two records, and the byte conversion is
 * left to the document's codec functions.
 */
#include "game/number_placement_exe.h"

#include <cstring>
#include <vector>

#include "document/number_placement.h"
#include "game/exe_access.h"
#include "game/game_layout.h"

namespace {

struct PlacementBytes {
  uint8_t destinations[NUMBER_DESTINATIONS_RECORD_SIZE];
  uint8_t sources[NUMBER_SOURCES_RECORD_SIZE];
};
static_assert(NUMBER_DESTINATIONS_RECORD_SIZE == NUMBER_DESTINATION_BYTES);
static_assert(NUMBER_SOURCES_RECORD_SIZE == NUMBER_SOURCE_BYTES);

// The ranges point into `bytes`, which must outlive their use. For team 2 on build 0 they start at
// 0x1814D0 + 48 = 0x181500 and 0x1810B0 + 192 = 0x181170.
std::vector<FileRange> PlacementRanges(const AppState& app, int team, PlacementBytes& bytes) {
  return {
      FileRange{OffsetFor(EXE_NUMBER_DESTINATIONS, app.exeStatus) + NUMBER_DESTINATIONS_RECORD_SIZE * team,
                bytes.destinations, sizeof bytes.destinations},
      FileRange{OffsetFor(EXE_NUMBER_SOURCES, app.exeStatus) + NUMBER_SOURCES_RECORD_SIZE * team, bytes.sources,
                sizeof bytes.sources},
  };
}

}  // namespace

bool ReadNumberPlacement(AppState& app, int team) {
  if (app.exeStatus < 0 || team < 0 || team >= TEAM_COUNT || !app.teams) return false;
  // All teams are staged, not just this one, because the final copy overwrites the whole array.
  std::memcpy(ScratchTeams(app), app.teams, sizeof(TeamRecord) * TEAM_COUNT);
  PlacementBytes bytes{};
  if (!ReadGameExeRanges(app, PlacementRanges(app, team, bytes))) return false;
  DecodeNumberPlacement(bytes.destinations, bytes.sources, ScratchTeams(app)[team]);
  ScratchTeams(app)[team].numberPlacementSet = 1;
  std::memcpy(app.teams, ScratchTeams(app), sizeof(TeamRecord) * TEAM_COUNT);
  return true;
}

bool WriteNumberPlacement(const AppState& app, int team) {
  if (app.exeStatus < 0 || team < 0 || team >= TEAM_COUNT || !app.teams) return false;
  PlacementBytes bytes{};
  EncodeNumberPlacement(app.teams[team], bytes.destinations, bytes.sources);
  return PatchGameExeRanges(app, PlacementRanges(app, team, bytes));
}
