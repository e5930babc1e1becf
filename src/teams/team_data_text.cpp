// The program's own team data text file: a settings-style file laid out exactly as the profile
// functions lay it out, read through them, and written whole in one safe replacement.
#include <algorithm>
#include <cstdio>
#include <string>

#include "document/bounded_text.h"
#include "platform/file_system.h"
#include "platform/settings_file.h"
#include "resources/ids_teams.h"
#include "resources/string_table.h"
#include "teams/performance.h"
#include "teams/team_data_files.h"
#include "teams/team_data_internal.h"

namespace {

// File-format texts, not display texts: the keys are what every version of the file has used.
constexpr const char* FILE_TITLE_LINE = "** Velarik - Fichier de Performance **";
constexpr const char* SECTION_FILE = "Fichier";
constexpr const char* KEY_VERSION = "Version";
constexpr const char* KEY_ZERO_NUMBER = "PiloteZero";
constexpr const char* KEY_NAMES = "Nom";
constexpr const char* KEY_PERFORMANCE = "Performance";
constexpr const char* KEY_DRIVER[2] = {"Premier Pilote", "Second Pilote"};
constexpr const char* EMPTY_NAME = "??";  // an empty item would vanish when the value is split
constexpr int OLDER_FORMAT_LAST_VERSION = 199;
constexpr int OLD_PERFORMANCE_FLOOR = 15751;

std::string SectionOf(int team) {
  char name[16];
  std::snprintf(name, sizeof name, "Team #%.2d", team);
  return name;
}

std::string NameOrMark(const char* field, size_t capacity) {
  const std::string text(field, BoundedTextLength(field, capacity));
  return text.empty() ? EMPTY_NAME : text;
}

std::string DriverValue(const TeamRecord& team, int slot) {
  const DriverBlock& d = team.driver[slot];
  char value[96];
  std::snprintf(value, sizeof value, "%d,%s,%d,%d,%d,%d", team.carNumber[slot],
                NameOrMark(d.name, DRIVER_NAME_CAPACITY).c_str(), d.performanceRace, d.abilityRace,
                d.performanceQualifying, d.abilityQualifying);
  return value;
}

// A name item: "??" empties the field, an item too long for it leaves the field as it was.
template <size_t N>
void StoreNameItem(char (&field)[N], const std::string& item) {
  if (item == EMPTY_NAME)
    CopyBoundedText(field, "");
  else if (item.size() < N)
    CopyBoundedText(field, item);
}

struct TextReader {
  const std::string& path;
  bool older;

  bool Items(int team, const char* key, size_t count, std::vector<std::string>& items) const {
    items = SplitItems(ReadProfileString(path, SectionOf(team), key, ""));
    return items.size() >= count;
  }

  bool Team(int t, TeamRecord& team) const {
    std::vector<std::string> items;
    if (!Items(t, KEY_NAMES, 2, items)) return false;
    StoreNameItem(team.teamName, items[0]);
    StoreNameItem(team.engineName, items[1]);

    if (!Items(t, KEY_PERFORMANCE, 3, items)) return false;
    team.enginePowerRace = ClampUnsigned(LeadingNumber(items[0]), TEAM_TEXT_ENGINE_POWER_LIMIT);
    team.enginePowerQualifying = ClampUnsigned(LeadingNumber(items[1]), TEAM_TEXT_ENGINE_POWER_LIMIT);
    team.failureProbability = ClampUnsigned(LeadingNumber(items[2]), FIGURE_CEILING);

    for (int slot = 0; slot < 2; ++slot)
      if (!Driver(t, slot, team)) return false;
    return true;
  }

  bool Driver(int t, int slot, TeamRecord& team) const {
    std::vector<std::string> items;
    if (!Items(t, KEY_DRIVER[slot], older ? 5 : 6, items)) return false;
    DriverBlock& d = team.driver[slot];
    team.carNumber[slot] = ClampUnsigned(LeadingNumber(items[0]), 99);
    StoreNameItem(d.name, items[1]);
    if (older) {
      auto oldPerformance = [](const std::string& item) {
        return ClampUnsigned(ConvertOldPerformance(static_cast<int>(
                                 std::clamp<long long>(LeadingNumber(item), OLD_PERFORMANCE_FLOOR, FIGURE_CEILING))),
                             FIGURE_CEILING);
      };
      d.performanceRace = oldPerformance(items[2]);
      d.performanceQualifying = oldPerformance(items[3]);
      d.abilityRace = ClampAbility(
          ConvertOldAbility(static_cast<int>(std::clamp<long long>(LeadingNumber(items[4]), 0, FIGURE_CEILING))));
      d.abilityQualifying = d.abilityRace;
    } else {
      d.performanceRace = ClampUnsigned(LeadingNumber(items[2]), FIGURE_CEILING);
      d.abilityRace = ClampAbility(LeadingNumber(items[3]));
      d.performanceQualifying = ClampUnsigned(LeadingNumber(items[4]), FIGURE_CEILING);
      d.abilityQualifying = ClampAbility(LeadingNumber(items[5]));
    }
    return true;
  }
};

}  // namespace

std::string TeamNameWithComma(const TeamRecord* teams) {
  auto text = [](const char* field, size_t capacity) { return std::string(field, BoundedTextLength(field, capacity)); };
  auto described = [](unsigned format, const std::string& name, const std::string& team) {
    char line[160];
    std::snprintf(line, sizeof line, AnsiString(format).c_str(), name.c_str(), team.c_str());
    return std::string(line);
  };
  for (int t = 0; t < TEAM_COUNT; ++t) {
    const std::string team = text(teams[t].teamName, TEAM_NAME_CAPACITY);
    if (team.find(',') != std::string::npos) return described(IDS_TEAMS_FIELD_TEAM_NAME, team, team);
    const std::string engine = text(teams[t].engineName, TEAM_NAME_CAPACITY);
    if (engine.find(',') != std::string::npos) return described(IDS_TEAMS_FIELD_ENGINE_NAME, engine, team);
    for (int slot = 0; slot < 2; ++slot) {
      const std::string driver = text(teams[t].driver[slot].name, DRIVER_NAME_CAPACITY);
      if (driver.find(',') != std::string::npos) return described(IDS_TEAMS_FIELD_DRIVER_NAME, driver, team);
    }
  }
  return std::string();
}

std::string TeamTextFileBytes(const TeamRecord* teams) {
  // The layout the profile functions give a file written as the header of twelve sections and then
  // key by key: the title line, each section with its keys, blank lines dropped, CR LF line ends.
  // Values lose their leading blanks as the profile functions strip them.
  auto line = [](std::string& out, const std::string& key, std::string value) {
    size_t start = 0;
    while (start < value.size() && (value[start] == ' ' || (value[start] >= 0x09 && value[start] <= 0x0D) ||
                                    value[start] == 0x1A))
      ++start;
    out += key + "=" + value.substr(start) + "\r\n";
  };
  std::string text = FILE_TITLE_LINE;
  text += "\r\n";
  for (int t = 0; t < TEAM_COUNT; ++t) {
    const TeamRecord& team = teams[t];
    text += "[" + SectionOf(t) + "]\r\n";
    line(text, KEY_NAMES, NameOrMark(team.teamName, TEAM_NAME_CAPACITY) + "," + NameOrMark(team.engineName, TEAM_NAME_CAPACITY));
    char performance[48];
    std::snprintf(performance, sizeof performance, "%d,%d,%u", team.enginePowerRace, team.enginePowerQualifying,
                  static_cast<unsigned>(team.failureProbability));
    line(text, KEY_PERFORMANCE, performance);
    for (int slot = 0; slot < 2; ++slot) line(text, KEY_DRIVER[slot], DriverValue(team, slot));
  }
  text += "[" + std::string(SECTION_FILE) + "]\r\n";
  line(text, KEY_VERSION, std::to_string(TEAM_TEXT_FORMAT_VERSION));
  return text;
}

bool SaveTeamTextFile(const TeamRecord* teams, const std::string& path) {
  // A comma inside a name would split it when the file is read back, shifting every later figure.
  if (!TeamNameWithComma(teams).empty()) return false;
  const std::string bytes = TeamTextFileBytes(teams);
  return ReplaceFileSafely(path, bytes.data(), bytes.size());
}

bool ReadTeamTextFile(const std::string& path, TeamRecord* teams) {
  const int version = ReadProfileInt(path, SECTION_FILE, KEY_VERSION, 0);
  if (version <= 0) return false;
  const TextReader reader{path, version <= OLDER_FORMAT_LAST_VERSION};
  for (int t = 0; t < TEAM_COUNT; ++t)
    if (!reader.Team(t, teams[t])) return false;
  if (reader.older && ReadProfileInt(path, SECTION_FILE, KEY_ZERO_NUMBER, 0) == 1) ApplyZeroNumberFlag(teams);
  return true;
}
