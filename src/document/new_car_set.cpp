/*
 * Overwrites the document's existing blocks with a blank car set: default teams, no file or
 * information text, empty graphics and a default season. Records are zeroed before their defaults
 * go in, so fields without a default stay 0 and clearing must come before filling. One running
 * number passes through all the teams and hands out the race numbers.
 */
#include "document/new_car_set.h"

#include <cstring>
#include <string>

#include "document/bounded_text.h"
#include "document/document_ids.h"
#include "document/season_defaults.h"
#include "resources/string_table.h"

namespace {

// Returns the current number and moves the counter on, stepping over 13. Counting from 1 with two
// cars a team, team 5 gets 11 and 12, team 6 gets 14 and 15, and the last of eleven teams gets 22
// and 23.
uint16_t NextRaceNumber(uint16_t& running) {
  if (running == UNLUCKY_RACE_NUMBER) ++running;
  return running++;
}

void SetDefaultDriver(DriverBlock& driver, const std::string& name) {
  CopyBoundedText(driver.name, name);
  driver.performanceQualifying = DEFAULT_PERFORMANCE_QUALIFYING;
  driver.performanceRace = DEFAULT_PERFORMANCE_RACE;
  driver.abilityQualifying = DEFAULT_ABILITY_QUALIFYING;
  driver.abilityRace = DEFAULT_ABILITY_RACE;
}

// Fills a zeroed record; slots stay empty and everything not named stays 0.
void SetDefaultTeam(TeamRecord& team, int index, uint16_t& runningNumber) {
  CopyBoundedText(team.teamName, AnsiString(IDS_DEFAULT_TEAM_NAME));
  CopyBoundedText(team.engineName, AnsiString(IDS_DEFAULT_ENGINE_NAME));
  team.enginePowerQualifying = DEFAULT_ENGINE_POWER_QUALIFYING;
  team.enginePowerRace = DEFAULT_ENGINE_POWER_RACE;
  team.failureProbability = DEFAULT_FAILURE_PROBABILITY;
  team.carNumber[0] = NextRaceNumber(runningNumber);
  team.carNumber[1] = NextRaceNumber(runningNumber);
  const std::string driverName = AnsiString(IDS_DEFAULT_DRIVER_NAME);
  SetDefaultDriver(team.driver[0], driverName);
  SetDefaultDriver(team.driver[1], driverName);
  std::memcpy(team.pitCrewColours, DEFAULT_PIT_CREW_COLOURS, sizeof team.pitCrewColours);
  // Using the index gives every team a different position, within the range the stream reader
  // accepts.
  team.pitPosition = static_cast<uint16_t>(index);
}

void ResetDocument(AppState& app) {
  // Version 0 or an empty path also stops a later save from opening a document file to copy image
  // blocks from.
  app.documentVersion = 0;
  std::memset(app.documentPath, 0, PATH_CAPACITY);
  app.documentModified = 0;
  app.hasInfoText = 0;
  std::memset(app.infoText, 0, INFO_TEXT_CAPACITY);
}

void ResetGraphics(AppState& app) {
  app.helmetsPresent[0] = app.helmetsPresent[1] = 0;
  std::memset(app.helmetImages, 0, HELMET_IMAGES_SIZE);
  std::memset(app.pitStands, 0, sizeof(PitStandSlot) * PIT_STAND_COUNT);
  std::memset(app.tyres, 0, sizeof(TyreSet) * TYRE_SET_COUNT);
  // The names lie inside the records cleared above, so they must be written afterwards. Numbering
  // starts at 1 for set 0.
  const std::string format = AnsiString(IDS_TYRE_SET_NAME_FORMAT);
  for (int k = 0; k < TYRE_SET_COUNT; ++k)
    CopyBoundedText(app.tyres[k].name, FillPlaceholder(format, std::to_string(k + 1)));
  std::memset(app.imageWork, 0, IMAGE_WORK_SIZE);
}

}  // namespace

void NewCarSet(AppState& app) {
  std::memset(app.teams, 0, sizeof(TeamRecord) * TEAM_RECORD_COUNT);
  uint16_t runningNumber = 1;
  for (int t = 0; t < TEAM_COUNT; ++t) SetDefaultTeam(app.teams[t], t, runningNumber);
  ResetDocument(app);
  ResetGraphics(app);
  SetDefaultSeason(*app.season);
}
