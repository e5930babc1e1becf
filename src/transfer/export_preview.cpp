/*
 * Builds the dry run of an export by setting the game's present values beside the car set's.
 * PreviewExport first collects the places that would change, then compares the selected tables
 * once for each game file whose status allows it, and last the season settings. The table passes
 * borrow the scratch team records in AppState to read into and put their former content back
 * afterwards. Table values are turned into named text first, so one rule table serves both sides
 * of the comparison and the report.
 */
#include "transfer/export_preview.h"

#include <cstring>
#include <functional>

#include "game/exe_access.h"
#include "game/game_exe.h"
#include "game/game_layout.h"
#include "game/game_tables.h"
#include "platform/file_system.h"
#include "season/misc.h"
#include "transfer/export_worker.h"
#include "transfer/transfer_options.h"

namespace {

// Ties one table bit to its report group and to the function that lists its values. Bits may share
// a group: team names and engine names are selected apart, but both are reported as "team-names".
struct FieldRule {
  GameTableSet bit;
  const char* group;
  // Appends "name" -> value pairs of one team record.
  void (*values)(const TeamRecord& team, std::vector<std::pair<std::string, std::string>>& out);
};

// Both sides of a table comparison pass through this decimal form, so equal text means equal
// numbers.
std::string N(long long v) { return std::to_string(v); }

void TeamNames(const TeamRecord& t, std::vector<std::pair<std::string, std::string>>& o) { o.emplace_back("teamName", t.teamName); }
void EngineNames(const TeamRecord& t, std::vector<std::pair<std::string, std::string>>& o) { o.emplace_back("engineName", t.engineName); }
void Power(const TeamRecord& t, std::vector<std::pair<std::string, std::string>>& o) {
  o.emplace_back("enginePowerQualifying", N(t.enginePowerQualifying));
  o.emplace_back("enginePowerRace", N(t.enginePowerRace));
}
void Failure(const TeamRecord& t, std::vector<std::pair<std::string, std::string>>& o) { o.emplace_back("failureProbability", N(t.failureProbability)); }
// The index in the name counts from 0, so the second car is reported as carNumber[1].
void Numbers(const TeamRecord& t, std::vector<std::pair<std::string, std::string>>& o) {
  for (int d = 0; d < 2; ++d) o.emplace_back("carNumber[" + N(d) + "]", N(t.carNumber[d]));
}
void Tyres(const TeamRecord& t, std::vector<std::pair<std::string, std::string>>& o) { o.emplace_back("tyreMaker", N(t.tyreMaker)); }
void DriverNames(const TeamRecord& t, std::vector<std::pair<std::string, std::string>>& o) {
  for (int d = 0; d < 2; ++d) o.emplace_back("driver[" + N(d) + "].name", t.driver[d].name);
}
void Performance(const TeamRecord& t, std::vector<std::pair<std::string, std::string>>& o) {
  for (int d = 0; d < 2; ++d) {
    o.emplace_back("driver[" + N(d) + "].performanceQualifying", N(t.driver[d].performanceQualifying));
    o.emplace_back("driver[" + N(d) + "].performanceRace", N(t.driver[d].performanceRace));
  }
}
void Ability(const TeamRecord& t, std::vector<std::pair<std::string, std::string>>& o) {
  for (int d = 0; d < 2; ++d) {
    o.emplace_back("driver[" + N(d) + "].abilityQualifying", N(t.driver[d].abilityQualifying));
    o.emplace_back("driver[" + N(d) + "].abilityRace", N(t.driver[d].abilityRace));
  }
}
void Codes(const TeamRecord& t, std::vector<std::pair<std::string, std::string>>& o) {
  for (int d = 0; d < 2; ++d) o.emplace_back("driver[" + N(d) + "].sFlag", N(t.driver[d].sFlag));
}
void CrewColours(const TeamRecord& t, std::vector<std::pair<std::string, std::string>>& o) {
  for (int k = 0; k < 16; ++k) o.emplace_back("pitCrewColours[" + N(k) + "]", N(t.pitCrewColours[k]));
}
void PitOrder(const TeamRecord& t, std::vector<std::pair<std::string, std::string>>& o) { o.emplace_back("pitPosition", N(t.pitPosition)); }

// A table bit without a row here is still handed to the reader but yields no changes, so a newly
// exported table needs its row. The order of the rows is the order of the report within one file.
constexpr FieldRule RULES[] = {
    {GT_TEAM_NAMES, "team-names", TeamNames},          {GT_ENGINE_NAMES, "team-names", EngineNames},
    {GT_ENGINE_POWER, "car-performance", Power},       {GT_FAILURE, "car-performance", Failure},
    {GT_CAR_NUMBERS, "car-numbers", Numbers},          {GT_TYRES, "tyres", Tyres},
    {GT_DRIVER_NAMES, "driver-names", DriverNames},    {GT_DRIVER_PERFORMANCE, "driver-performance", Performance},
    {GT_DRIVER_ABILITY, "driver-performance", Ability}, {GT_DRIVER_CODES, "driver-codes", Codes},
    {GT_PIT_CREW_COLOURS, "crew-colours", CrewColours}, {GT_PIT_ORDER, "pit-order", PitOrder},
};

// Compares the game's values (staged in scratchTeams by `read`) with the car set's.
void CompareTables(AppState& app, GameTableSet set, const char* file, bool (*read)(AppState&, GameTableSet),
                   std::vector<FieldChange>& out) {
  // The reader overwrites the scratch records, which other code reaches through the same AppState,
  // so they are copied before the read.
  std::vector<TeamRecord> keep(ScratchTeams(app), ScratchTeams(app) + TEAM_COUNT);
  // An empty set skips the read, and a failed read leaves `out` as it was. Neither is told to the
  // caller.
  if (set && read(app, set)) {
    for (const FieldRule& rule : RULES) {
      if (!(rule.bit & set)) continue;
      // The record's position goes into the field text as it is: a changed race ability of the
      // second driver in record 0 becomes "team 0 driver[1].abilityRace".
      for (int t = 0; t < TEAM_COUNT; ++t) {
        std::vector<std::pair<std::string, std::string>> before, after;
        rule.values(ScratchTeams(app)[t], before);
        rule.values(app.teams[t], after);
        // The same function filled both lists, so entry i has the same name in each and one length
        // serves for both. A rule's function must therefore append the same entries whatever the
        // record holds.
        for (size_t i = 0; i < before.size(); ++i)
          if (before[i].second != after[i].second)
            out.push_back(FieldChange{file, rule.group, "team " + N(t) + " " + before[i].first, before[i].second,
                                      after[i].second});
      }
    }
  }
  // Done after a failed read as well, since the reader may have filled some of the records by
  // then.
  std::memcpy(ScratchTeams(app), keep.data(), sizeof(TeamRecord) * TEAM_COUNT);
}

// The season as the game holds it (the misc page's reader) against the car set's.
void CompareSeason(AppState& app, std::vector<FieldChange>& out) {
  // A failed read returns before the first comparison, so these zeros are not reported as the
  // game's settings.
  SeasonSettings game{};
  if (!ReadSeasonFromGame(app, game)) return;
  const SeasonSettings& mine = *app.season;
  if (game.powerDependsOnCar != mine.powerDependsOnCar)
    out.push_back(FieldChange{"ZRV.EXE", "season", "powerDependsOnCar", N(game.powerDependsOnCar), N(mine.powerDependsOnCar)});
  // Places are reported from 1: a difference in points[0] appears as "points 1".
  for (int p = 0; p < POINTS_PLACES; ++p)
    if (game.points[p] != mine.points[p])
      out.push_back(FieldChange{"ZRV.EXE", "season", "points " + N(p + 1), N(game.points[p]), N(mine.points[p])});
  // This value is reported under the save file, so it is compared only when that file's status is
  // usable, even though the rest of the season still is.
  if (app.saveStatus >= 0 && game.oppositionSpread != mine.oppositionSpread)
    out.push_back(FieldChange{"F1GSTATE.SAV", "season", "oppositionSpread", N(game.oppositionSpread), N(mine.oppositionSpread)});
  // The comparison stops at the terminator, so leftover bytes behind a name do not count as a
  // change.
  for (int i = 0; i < LANGUAGE_COUNT; ++i)
    if (std::strcmp(game.levelName[i], mine.levelName[i]) != 0)
      out.push_back(FieldChange{"LDATA", "season", "levelName " + N(i), game.levelName[i], mine.levelName[i]});
}

}  // namespace

ExportPreview PreviewExport(AppState& app, const uint8_t* options, const TransferOperations* ops) {
  ExportPreview preview;
  // ExportToGame picks the held pictures by the same rule, so preview and export agree on what is
  // passed over. The list must be complete before the footprint is worked out from it.
  const std::vector<int> held = ops ? PicturesTheGameHolds(app, options, *ops) : std::vector<int>();
  preview.places = ExportFootprint(app, options, &held);
  const GameTableSet set = SelectedGameTables(options);
  if (app.exeStatus >= 0) CompareTables(app, set, "ZRV.EXE", ReadExeTables, preview.fields);
  // The mask keeps only the tables that belong to the save file. A table found in both files can
  // give two changes for one field, one under each file name.
  if (app.saveStatus >= 0)
    CompareTables(app, set & GT_SAVE_TABLES, "F1GSTATE.SAV", ReadSaveGameTables, preview.fields);
  if (Selected(options, DATA_GROUP_SEASON) && app.exeStatus >= 0) CompareSeason(app, preview.fields);
  return preview;
}
