/*
 * Loads team records from a file whose extension selects the reader, and holds the number, list
 * and old-scale conversions for such data. A load works on a scratch copy of the records and
 * replaces the car set's teams only after the reader succeeds.
 */
#include "teams/team_data_files.h"

#include <algorithm>
#include <cstring>

#include "teams/performance.h"
#include "teams/team_data_internal.h"
#include "text/text_encoding.h"

// Stops at the first character that is not a digit and keeps what it has: "12abc" gives 12, and
// text without digits gives 0.
long long LeadingNumber(std::string_view text) {
  constexpr long long SATURATION = 1000000000000LL;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') value = std::min(value * 10 + (text[i++] - '0'), SATURATION);
  return negative ? -value : value;
}

uint16_t ClampUnsigned(long long value, int ceiling) {
  return static_cast<uint16_t>(std::clamp<long long>(value, 0, ceiling));
}

int16_t ClampAbility(long long value) {
  return static_cast<int16_t>(std::clamp<long long>(value, ABILITY_FLOOR, FIGURE_CEILING));
}

std::vector<std::string> SplitItems(std::string_view value) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start <= value.size()) {
    const size_t comma = std::min(value.find(',', start), value.size());
    // Empty items are dropped, so "a,,b" gives two items and later positions shift.
    if (comma > start) items.emplace_back(value.substr(start, comma - start));
    start = comma + 1;
  }
  return items;
}

void ApplyZeroNumberFlag(TeamRecord* teams) {
  for (int t = 0; t < TEAM_COUNT; ++t)
    for (uint16_t& number : teams[t].carNumber)
      if (number == 1) number = 0;
}

int ConvertOldPerformance(int oldPerformance) {
  // The cast reads the low 16 bits as signed, so 40000 turns negative and then counts as 0.
  const int p = std::max<int>(static_cast<int16_t>(oldPerformance), 0);
  // The result may be negative: 0 gives -15278 and 32767 gives 16505.
  return (p - 15751) * 97 / 100;
}

int ConvertOldAbility(int oldAbility) {
  const int a = std::max<int>(static_cast<int16_t>(oldAbility), 0);
  // Clearing the lowest bit makes the result even: 50 gives 3 + 128 = 131, stored as 130.
  return (a * 2000 / 32767 + 128) & ~1;
}

bool LoadTeamDataFile(AppState& app, const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of("\\/");
  // A dot before the last slash belongs to a folder name, not to an extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  const std::string extension = Cp1252Upper(path.substr(dot + 1));
  bool (*reader)(const std::string&, TeamRecord*) = nullptr;
  if (extension == "TXT")
    reader = ReadTeamTextFile;
  else if (extension == "PER")
    reader = ReadPerFile;
  else if (extension == "ZRU")
    reader = ReadZruFile;
  else
    return false;

  // The reader works on the staging copy; the car set only sees a complete read.
  TeamRecord* scratch = ScratchTeams(app);
  // Starting from the current teams lets fields the reader does not set keep their values.
  std::memcpy(scratch, app.teams, sizeof(TeamRecord) * TEAM_COUNT);
  if (!reader(path, scratch)) return false;
  std::memcpy(app.teams, scratch, sizeof(TeamRecord) * TEAM_COUNT);
  return true;
}
