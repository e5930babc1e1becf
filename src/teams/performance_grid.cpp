// The performance page's grid cells: which field each edit shows in a view, and how typed text is
// stored.
#include <algorithm>

#include "teams/performance.h"

namespace {

constexpr int FIRST_COLUMN = 400;
constexpr int SECOND_COLUMN = 500;

enum CellField { CELL_NONE, CELL_ENGINE_Q, CELL_ENGINE_R, CELL_FAILURE, CELL_PERF_Q, CELL_ABILITY_Q, CELL_PERF_R, CELL_ABILITY_R };

// Takes a cell already resolved for the same view; an invalid one gives CELL_NONE, which the
// callers treat as no field.
CellField FieldOf(int view, const GridCell& cell) {
  if (!cell.valid) return CELL_NONE;
  switch (view) {
    case PERF_VIEW_ENGINE: return cell.secondColumn ? CELL_ENGINE_R : CELL_ENGINE_Q;
    case PERF_VIEW_RELIABILITY: return CELL_FAILURE;
    case PERF_VIEW_QUALIFYING: return cell.secondColumn ? CELL_ABILITY_Q : CELL_PERF_Q;
    default: return cell.secondColumn ? CELL_ABILITY_R : CELL_PERF_R;
  }
}

}  // namespace

// Control 507 in the race view gives index 7, hence team 3, slot 1, second column: that driver's
// race ability.
GridCell GridCellOf(int view, int controlId) {
  GridCell cell;
  const int column = controlId / 100 * 100;
  const int index = controlId % 100;
  // Without the index test, ids such as 422 would point past the last team.
  if ((column != FIRST_COLUMN && column != SECOND_COLUMN) || index >= CAR_COUNT) return cell;
  cell.team = index / 2;
  cell.slot = index % 2;
  cell.secondColumn = column == SECOND_COLUMN;
  switch (view) {
    // The column picks qualifying or race here: 402 is team 1's qualifying power and 502 its race
    // power, while odd ids show nothing.
    case PERF_VIEW_ENGINE: cell.valid = cell.slot == 0; break;  // teams only, in the left block
    case PERF_VIEW_RELIABILITY: cell.valid = cell.slot == 0 && !cell.secondColumn; break;
    case PERF_VIEW_QUALIFYING:
    case PERF_VIEW_RACE: cell.valid = true; break;
    default: break;
  }
  return cell;
}

bool GridCellIsSigned(int view, int controlId) {
  const CellField field = FieldOf(view, GridCellOf(view, controlId));
  return field == CELL_ABILITY_Q || field == CELL_ABILITY_R;
}

int GridCellValue(const TeamRecord* teams, int view, int controlId) {
  const GridCell cell = GridCellOf(view, controlId);
  // Zero is also a legal figure, so a caller that must tell the two apart has to check GridCellOf.
  if (!cell.valid) return 0;
  const TeamRecord& team = teams[cell.team];
  const DriverBlock& driver = team.driver[cell.slot];
  switch (FieldOf(view, cell)) {
    case CELL_ENGINE_Q: return team.enginePowerQualifying;
    case CELL_ENGINE_R: return team.enginePowerRace;
    case CELL_FAILURE: return team.failureProbability;
    case CELL_PERF_Q: return driver.performanceQualifying;
    case CELL_ABILITY_Q: return driver.abilityQualifying;
    case CELL_PERF_R: return driver.performanceRace;
    case CELL_ABILITY_R: return driver.abilityRace;
    case CELL_NONE: break;
  }
  return 0;
}

// The whole text must be a number, unlike LeadingNumber, which accepts a numeric beginning: "12 "
// gives 12, but "12a" gives 0.
long long ParseCellNumber(std::string_view text, bool isSigned) {
  constexpr long long SATURATION = 1000000000000LL;
  size_t i = 0;
  auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
  while (i < text.size() && isSpace(text[i])) ++i;
  bool negative = false;
  // In an unsigned field the '-' is left in place, no digit is found there, and "-5" gives 0.
  if (isSigned && i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  const size_t firstDigit = i;
  long long value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    // Capping at every digit keeps the next multiplication by ten well inside long long, however
    // long the text is.
    value = std::min(value * 10 + (text[i] - '0'), SATURATION);
    ++i;
  }
  // Catches empty text, blanks alone and a lone '-'.
  if (i == firstDigit) return 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  if (i != text.size()) return 0;
  return negative ? -value : value;
}

int StoreGridCell(TeamRecord* teams, int view, int controlId, std::string_view text) {
  const GridCell cell = GridCellOf(view, controlId);
  // Nothing is stored for a cell the view does not show.
  if (!cell.valid) return 0;
  TeamRecord& team = teams[cell.team];
  DriverBlock& driver = team.driver[cell.slot];
  const CellField field = FieldOf(view, cell);
  const bool isSigned = field == CELL_ABILITY_Q || field == CELL_ABILITY_R;
  const long long number = ParseCellNumber(text, isSigned);
  const int ceiling = field == CELL_ENGINE_Q || field == CELL_ENGINE_R ? ENGINE_POWER_CEILING : FIGURE_CEILING;
  const int floor = isSigned ? ABILITY_FLOOR : 0;
  // Clamped while still long long, because a saturated number would not fit an int. "2000" typed
  // as engine power is stored as 1598, and "-40000" as an ability becomes -32767.
  const int value = static_cast<int>(std::clamp<long long>(number, floor, ceiling));
  switch (field) {
    case CELL_ENGINE_Q: team.enginePowerQualifying = static_cast<uint16_t>(value); break;
    case CELL_ENGINE_R: team.enginePowerRace = static_cast<uint16_t>(value); break;
    case CELL_FAILURE: team.failureProbability = static_cast<uint16_t>(value); break;
    case CELL_PERF_Q: driver.performanceQualifying = static_cast<uint16_t>(value); break;
    case CELL_ABILITY_Q: driver.abilityQualifying = static_cast<int16_t>(value); break;
    case CELL_PERF_R: driver.performanceRace = static_cast<uint16_t>(value); break;
    case CELL_ABILITY_R: driver.abilityRace = static_cast<int16_t>(value); break;
    case CELL_NONE: break;
  }
  // The clamped figure, not the typed one, goes back, so the caller can show what was stored.
  return value;
}

uint16_t ParseStepText(std::string_view text) {
  // Parsed unsigned, so the result cannot be negative and needs only the upper limit: "1500" gives
  // 1000, empty text 0.
  return static_cast<uint16_t>(std::min<long long>(ParseCellNumber(text, false), QE_STEP_LIMIT));
}
