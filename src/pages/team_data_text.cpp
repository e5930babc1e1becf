// The program's own team data text file: a settings-style file written and read through the
// settings-file functions, so that it is laid out exactly as the profile functions lay it out.
#include <algorithm>
#include <cstdio>
#include <string>

#include "document/bounded_text.h"
#include "pages/performance.h"
#include "pages/team_data_files.h"
#include "pages/team_data_internal.h"
#include "platform/file_system.h"
#include "platform/settings_file.h"

namespace {

// File-format texts, not display texts: the keys are what every version of the file has used.
constexpr const char* FILE_TITLE_LINE = "** Velarik - Fichier de Performance **";
constexpr const char* SECTION_FILE = "Fichier";
constexpr const char* KEY_VERSION = "Version";
// Read from older files only; SaveTeamTextFile does not write this key.
constexpr const char* KEY_ZERO_NUMBER = "PiloteZero";
constexpr const char* KEY_NAMES = "Nom";
constexpr const char* KEY_PERFORMANCE = "Performance";
constexpr const char* KEY_DRIVER[2] = {"Premier Pilote", "Second Pilote"};
constexpr const char* EMPTY_NAME = "??";  // an empty item would vanish when the value is split
constexpr int OLDER_FORMAT_LAST_VERSION = 199;
constexpr int OLD_PERFORMANCE_FLOOR = 15751;

// Teams count from zero and are padded to two digits, so team 0 is "Team #00" and team 10 is "Team
// #10". Saving and reading both build the name here, which keeps them on the same sections.
std::string SectionOf(int team) {
  char name[16];
  std::snprintf(name, sizeof name, "Team #%.2d", team);
  return name;
}

std::string NameOrMark(const char* field, size_t capacity) {
  const std::string text(field, BoundedTextLength(field, capacity));
  return text.empty() ? EMPTY_NAME : text;
}

// The header fixes the order of the sections before the settings functions fill them.
std::string FileHeader() {
  std::string header = FILE_TITLE_LINE;
  header += "\r\n\r\n";
  for (int t = 0; t < TEAM_COUNT; ++t) {
    header += '[';
    header += SectionOf(t);
    header += "]\r\n\r\n";
  }
  // This section stands last in the file even though SaveTeamTextFile fills its version key first.
  header += '[';
  header += SECTION_FILE;
  header += "]\r\n";
  return header;
}

// The item order is the one TextReader::Driver expects of a current file: number, name, then
// performance and ability for the race, then the same pair for qualifying. Change both together.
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
  // The mark is tested before the length. The strict comparison below leaves one byte of the N for
  // the terminator.
  if (item == EMPTY_NAME)
    CopyBoundedText(field, "");
  else if (item.size() < N)
    CopyBoundedText(field, item);
}

// Holds the path by reference, so the string must outlive the reader. One flag, set from the
// file's version, picks the driver layout for all teams.
struct TextReader {
  const std::string& path;
  bool older;

  // The count is a minimum: surplus items are ignored, while a missing key reads as an empty value
  // and falls short. Each call replaces the previous contents of items.
  bool Items(int team, const char* key, size_t count, std::vector<std::string>& items) const {
    items = SplitItems(ReadProfileString(path, SectionOf(team), key, ""));
    return items.size() >= count;
  }

  // Fields are stored as they are read, so a false return can leave the names or figures of this
  // team already changed.
  bool Team(int t, TeamRecord& team) const {
    std::vector<std::string> items;
    if (!Items(t, KEY_NAMES, 2, items)) return false;
    StoreNameItem(team.teamName, items[0]);
    StoreNameItem(team.engineName, items[1]);

    if (!Items(t, KEY_PERFORMANCE, 3, items)) return false;
    team.enginePowerRace = ClampUnsigned(LeadingNumber(items[0]), TEAM_FILE_ENGINE_POWER_LIMIT);
    team.enginePowerQualifying = ClampUnsigned(LeadingNumber(items[1]), TEAM_FILE_ENGINE_POWER_LIMIT);
    team.failureProbability = ClampUnsigned(LeadingNumber(items[2]), FIGURE_CEILING);

    for (int slot = 0; slot < 2; ++slot)
      if (!Driver(t, slot, team)) return false;
    return true;
  }

  bool Driver(int t, int slot, TeamRecord& team) const {
    std::vector<std::string> items;
    // Older lines carry five items: number, name, race performance, qualifying performance and a
    // single ability. Current ones alternate performance and ability, so items 3 and 4 mean
    // different things in the two layouts.
    if (!Items(t, KEY_DRIVER[slot], older ? 5 : 6, items)) return false;
    DriverBlock& d = team.driver[slot];
    team.carNumber[slot] = ClampUnsigned(LeadingNumber(items[0]), 99);
    StoreNameItem(d.name, items[1]);
    if (older) {
      // The clamp works on the long long, before the cast to int, so a huge number cannot wrap. An
      // item of 12000 is raised to 15751 before it is converted.
      auto oldPerformance = [](const std::string& item) {
        return ClampUnsigned(ConvertOldPerformance(static_cast<int>(
                                 std::clamp<long long>(LeadingNumber(item), OLD_PERFORMANCE_FLOOR, FIGURE_CEILING))),
                             FIGURE_CEILING);
      };
      d.performanceRace = oldPerformance(items[2]);
      d.performanceQualifying = oldPerformance(items[3]);
      d.abilityRace = ClampAbility(
          ConvertOldAbility(static_cast<int>(std::clamp<long long>(LeadingNumber(items[4]), 0, FIGURE_CEILING))));
      // The one ability of an older line serves both race and qualifying.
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

bool SaveTeamTextFile(const TeamRecord* teams, const std::string& path) {
  ClearReadOnly(path);
  const std::string header = FileHeader();
  // The skeleton must exist before the first key is written, or the sections would follow the
  // order of the writes below.
  if (!WriteNewFile(path, header.data(), header.size())) return false;

  // As with the profile functions, a key that cannot be written is not reported: the file exists.
  WriteProfileString(path, SECTION_FILE, KEY_VERSION, std::to_string(TEAM_TEXT_FORMAT_VERSION));
  for (int t = 0; t < TEAM_COUNT; ++t) {
    const TeamRecord& team = teams[t];
    const std::string section = SectionOf(t);
    WriteProfileString(path, section, KEY_NAMES,
                       NameOrMark(team.teamName, TEAM_NAME_CAPACITY) + "," +
                           NameOrMark(team.engineName, TEAM_NAME_CAPACITY));
    char performance[48];
    std::snprintf(performance, sizeof performance, "%d,%d,%u", team.enginePowerRace, team.enginePowerQualifying,
                  static_cast<unsigned>(team.failureProbability));
    WriteProfileString(path, section, KEY_PERFORMANCE, performance);
    for (int slot = 0; slot < 2; ++slot) WriteProfileString(path, section, KEY_DRIVER[slot], DriverValue(team, slot));
  }
  return true;
}

bool ReadTeamTextFile(const std::string& path, TeamRecord* teams) {
  // A missing version reads as 0 and is refused before any record is touched. Versions 1 to 199
  // take the older layout; 200 and up, such as 213, take the current one.
  const int version = ReadProfileInt(path, SECTION_FILE, KEY_VERSION, 0);
  if (version <= 0) return false;
  const TextReader reader{path, version <= OLDER_FORMAT_LAST_VERSION};
  for (int t = 0; t < TEAM_COUNT; ++t)
    if (!reader.Team(t, teams[t])) return false;
  // Applied only once all the teams have been read, so it works on the car numbers from the file.
  if (reader.older && ReadProfileInt(path, SECTION_FILE, KEY_ZERO_NUMBER, 0) == 1) ApplyZeroNumberFlag(teams);
  return true;
}
