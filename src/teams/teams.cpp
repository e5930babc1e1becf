#include "teams/teams.h"

#include <algorithm>
#include <utility>

#include "document/bounded_text.h"
#include "text/display_format.h"

namespace {

std::string FieldText(const char* field, size_t capacity) {
  return std::string(field, BoundedTextLength(field, capacity));
}

}  // namespace

std::string TeamButtonText(const TeamRecord& team, const TeamListFormats& formats) {
  const std::string name = FieldText(team.teamName, TEAM_NAME_CAPACITY);
  const std::string engine = FieldText(team.engineName, TEAM_NAME_CAPACITY);
  if (!name.empty() && !engine.empty()) return FormatDisplayText(formats.bothNames, {name, engine});
  if (!name.empty()) return FormatDisplayText(formats.oneName, {name});
  if (!engine.empty()) return FormatDisplayText(formats.oneName, {engine});
  return {};
}

std::string DriverEntryText(const TeamRecord* teams, int car, const TeamsPageFormats& formats) {
  const TeamRecord& team = teams[car / 2];
  const int slot = car % 2;
  const DriverBlock& driver = team.driver[slot];
  std::string text = FormatDisplayText(
      formats.driverEntry, {static_cast<int>(team.carNumber[slot]), FieldText(driver.name, DRIVER_NAME_CAPACITY)});
  if (driver.sFlag) text += formats.sFlagSuffix;
  return text;
}

std::string CarNumberEntryText(int number, const TeamsPageFormats& formats) {
  return FormatDisplayText(formats.carNumber, {number});
}

std::string EnginePowerText(int power, const TeamsPageFormats& formats) {
  return FormatDisplayText(formats.enginePower, {power});
}

void ExchangeDrivers(TeamRecord* teams, int a, int b) {
  if (a == b) return;
  std::swap(teams[a / 2].driver[a % 2], teams[b / 2].driver[b % 2]);
}

int MarkerOnTeamButtonFocus(int marker) { return marker > 1000 && marker < 2000 ? marker - 1000 : marker; }
int MarkerOnTeamButtonBlur(int marker) { return marker < 1000 ? marker + 1000 : marker; }

int ScrollTarget(int action, int stored, int thumbPosition, const ScrollRange& range) {
  switch (action) {
    case SCROLL_LINE_LEFT: return stored - 1;
    case SCROLL_LINE_RIGHT: return stored + 1;
    case SCROLL_PAGE_LEFT: return stored - range.page;
    case SCROLL_PAGE_RIGHT: return stored + range.page;
    case SCROLL_THUMB_POSITION:
    case SCROLL_THUMB_TRACK: return static_cast<int16_t>(thumbPosition);
    case SCROLL_HOME: return range.minimum;
    case SCROLL_END: return range.maximum;
    default: return stored;
  }
}

int ClampToBar(int position, const ScrollRange& range) {
  return std::min(std::max(position, range.minimum), range.maximum);
}
