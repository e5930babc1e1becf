// The ".PER" file of another tool: a settings-style file whose sections are kinds of data and
// whose keys are car or team indexes. Missing keys take the values of a fresh car set.
#include <string>

#include "document/bounded_text.h"
#include "document/document_ids.h"
#include "document/new_car_set.h"
#include "platform/file_system.h"
#include "platform/settings_file.h"
#include "resources/string_table.h"
#include "teams/performance.h"
#include "teams/team_data_files.h"
#include "teams/team_data_internal.h"

namespace {

// Engine powers are kept as the game stores them, offset by this much.
constexpr int PER_ENGINE_POWER_OFFSET = 32817;

struct PerReader {
  const std::string& path;

  std::string Text(const char* section, int key, const std::string& fallback) const {
    return ReadProfileString(path, section, std::to_string(key), fallback);
  }
  long long Number(const char* section, int key, int fallback) const {
    return ReadProfileInt(path, section, std::to_string(key), fallback);
  }
  uint16_t EnginePower(const char* section, int team, int fallbackPower) const {
    return ClampUnsigned(Number(section, team, fallbackPower + PER_ENGINE_POWER_OFFSET) - PER_ENGINE_POWER_OFFSET,
                         TEAM_FILE_ENGINE_POWER_LIMIT);
  }
};

}  // namespace

bool ReadPerFile(const std::string& path, TeamRecord* teams) {
  // Every key has a default, so only a file that is not there at all can fail: loading defaults
  // for all eleven teams from a mistyped name would throw the car set away silently.
  if (!FileExists(path)) return false;
  const PerReader per{path};
  const std::string teamName = AnsiString(IDS_DEFAULT_TEAM_NAME);
  const std::string engineName = AnsiString(IDS_DEFAULT_ENGINE_NAME);
  const std::string driverName = AnsiString(IDS_DEFAULT_DRIVER_NAME);
  for (int t = 0; t < TEAM_COUNT; ++t) {
    TeamRecord& team = teams[t];
    CopyBoundedText(team.teamName, per.Text("NOME", t, teamName));
    CopyBoundedText(team.engineName, per.Text("TENG", t, engineName));
    team.enginePowerQualifying = per.EnginePower("TQP", t, DEFAULT_ENGINE_POWER_QUALIFYING);
    team.enginePowerRace = per.EnginePower("TRP", t, DEFAULT_ENGINE_POWER_RACE);
    team.failureProbability = ClampUnsigned(per.Number("TERREUR", t, DEFAULT_FAILURE_PROBABILITY), FIGURE_CEILING);
    for (int slot = 0; slot < 2; ++slot) {
      const int car = 2 * t + slot;
      DriverBlock& d = team.driver[slot];
      CopyBoundedText(d.name, per.Text("Nom", car, driverName));
      team.carNumber[slot] = ClampUnsigned(per.Number("NBR", car, car), 99);
      d.performanceQualifying = ClampUnsigned(per.Number("QP", car, DEFAULT_PERFORMANCE_QUALIFYING), FIGURE_CEILING);
      d.performanceRace = ClampUnsigned(per.Number("CP", car, DEFAULT_PERFORMANCE_RACE), FIGURE_CEILING);
      d.abilityQualifying = ClampAbility(per.Number("QA", car, DEFAULT_ABILITY_QUALIFYING));
      d.abilityRace = ClampAbility(per.Number("CA", car, DEFAULT_ABILITY_RACE));
    }
  }
  return true;
}
