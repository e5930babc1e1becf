#pragma once
// The performance page's arithmetic: its four views of the whole field, the grid cells, the quick
// edits of minimum, average and maximum, the copies between qualifying and race figures and the
// relative lap-time calculator. Everything works on the eleven working team records.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/app_state.h"

enum PerformanceView : int {
  PERF_VIEW_ENGINE = 0,       // "Moteur BHP"
  PERF_VIEW_RELIABILITY = 1,  // "Fiabilité"
  PERF_VIEW_QUALIFYING = 2,   // "Qualification": the drivers' qualifying figures
  PERF_VIEW_RACE = 3,         // "Course": the drivers' race figures
};
constexpr int PERF_VIEW_COUNT = 4;

enum CalculatorMode : int { CALC_QUALIFYING = 0, CALC_RACE = 1 };
enum CalculatorLabels : int { CALC_LABEL_DRIVERS = 0, CALC_LABEL_TEAMS = 1 };

// The seven quick-edit rows: which field the quick edit of a view and choice moves.
enum QuickEditRow : int {
  QE_ENGINE_QUALIFYING = 0,
  QE_ENGINE_RACE = 1,
  QE_RELIABILITY = 2,
  QE_PERFORMANCE_QUALIFYING = 3,
  QE_ABILITY_QUALIFYING = 4,
  QE_PERFORMANCE_RACE = 5,
  QE_ABILITY_RACE = 6,
};
constexpr int QE_ROW_COUNT = 7;

enum QuickEditTarget : int { QE_MINIMUM = 0, QE_AVERAGE = 1, QE_MAXIMUM = 2 };
constexpr int QE_TARGET_COUNT = 3;
constexpr int QE_STEP_LIMIT = 1000;

constexpr int ENGINE_POWER_CEILING = 1598;
constexpr int FIGURE_CEILING = 32767;  // failure probability, performance, ability
constexpr int ABILITY_FLOOR = -32767;

// What the page remembers for the whole run (never written to the settings file).
struct PerformancePageState {
  bool initialised = false;  // the defaults are set the first time the page opens
  int view = PERF_VIEW_QUALIFYING;
  int calculatorMode = CALC_QUALIFYING;
  int calculatorLabels = CALC_LABEL_DRIVERS;
  int choice[PERF_VIEW_COUNT] = {};             // quick-edit choice 0 or 1 per view
  uint16_t steps[QE_ROW_COUNT][QE_TARGET_COUNT] = {};  // minimum, average, maximum step per row
};

// Sets the first-opening defaults: view 2, the default steps of every row, every choice 0.
void InitPerformancePageState(PerformancePageState& state);
// The row of a view's choice (the reliability view has one row whatever the choice).
int QuickEditRowOf(int view, int choice);
// The calculator mode a view implies: the engine view follows its choice, reliability and the
// race view mean race, the qualifying view qualifying.
int CalculatorModeOfView(int view, int choice);

// --- The values a quick-edit row acts on ---------------------------------------------------

struct FieldLimits {
  int floor, ceiling;
};
FieldLimits QuickEditLimits(int row);
bool QuickEditActsOnDrivers(int row);  // 22 driver values, else 11 team values
int QuickEditValueCount(int row);
// Value `index` of the row: team index for team rows, car index 2 * team + slot for driver rows.
int QuickEditValue(const TeamRecord* teams, int row, int index);
void SetQuickEditValue(TeamRecord* teams, int row, int index, int value);

struct QuickEditOutcome {
  bool beep = false;     // the request was impossible (all values equal, or past the other end)
  bool changed = false;  // at least one value moved
};

// The "-" (direction -1) or "+" (+1) button of the minimum, average or maximum of a row, with the
// row's step for that target. Computed in single precision, rounded half away from zero.
QuickEditOutcome ApplyQuickEdit(TeamRecord* teams, int row, int target, int direction, int step);

// "Qual. = Course" (toQualifying) and "Course = Qual.": the row kind of the view and choice.
// False, with nothing done, in the reliability view.
bool CopyQualifyingRace(TeamRecord* teams, int view, int choice, bool toQualifying);

// --- Grid cells ---------------------------------------------------------------------------

// Where a grid edit (ids 400..421 first column, 500..521 second) keeps its value in a view:
// team (id mod 100) / 2, second drivers on the odd ids.
struct GridCell {
  bool valid = false;  // the cell shows a figure in this view
  int team = 0;
  int slot = 0;
  bool secondColumn = false;
};
GridCell GridCellOf(int view, int controlId);
bool GridCellIsSigned(int view, int controlId);  // abilities are shown and read signed
int GridCellValue(const TeamRecord* teams, int view, int controlId);
// Stores the text typed into a cell, clamped: engine power read unsigned and kept at most 1598,
// failure probability and performance unsigned at most 32767, abilities signed within
// -32767..32767; text that is not a number counts as 0. Returns the stored value.
int StoreGridCell(TeamRecord* teams, int view, int controlId, std::string_view text);
// Reads the number in an edit as the dialog functions do: leading spaces, a '-' only when signed,
// digits, trailing spaces; anything else is not a number (0). Large values saturate.
long long ParseCellNumber(std::string_view text, bool isSigned);
// The step edits keep min(value, 1000).
uint16_t ParseStepText(std::string_view text);

// "~ %d%" with failureProbability * 80 / 32767.
int ReliabilityPercent(uint16_t failureProbability);

// --- The relative lap-time calculator ------------------------------------------------------

// The hidden texts of the page template that the calculator formats with; the defaults are the
// template's texts.
struct CalculatorFormats {
  std::string equalRank = "= ";
  std::string rank = "%d.";
  std::string gap = "+%.2f%";
  std::string teamLabel = "[%.2d] - %s";
};

struct RankRow {
  int team = 0;
  int slot = 0;
  float time = 0;     // relative lap time, smaller is faster
  double gap = 0;     // percentage of lap time behind the fastest car
  std::string rank;   // "%d." or "= "
  std::string label;  // driver name, or car number and team name (Windows-1252)
  std::string gapText;  // empty for the fastest car and for a car level with the one before it
};

float RelativeLapTime(int enginePower, int performance);
// The 22 cars in calculator order.
std::vector<RankRow> ComputeRanking(const TeamRecord* teams, int mode, int labels,
                                    const CalculatorFormats& formats = CalculatorFormats{});
