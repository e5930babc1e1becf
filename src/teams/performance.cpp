/*
 * Changes one kind of figure across the whole field at once. A view and a choice select a row, and
 * the row alone then decides the limits, the number of values and the record field behind each
 * index. ApplyQuickEdit reads a row into floats, shifts or rescales them, and stores them back
 * through the same row functions. The row numbering matters, because several functions calculate
 * with it instead of listing cases.
 */
#include "teams/performance.h"

#include <algorithm>

#include "platform/rounding.h"

namespace {

constexpr uint16_t DEFAULT_STEPS[QE_ROW_COUNT] = {10, 10, 100, 100, 16, 100, 16};

int Clamp(int value, int floor, int ceiling) { return std::min(std::max(value, floor), ceiling); }
float Clamp(float value, float floor, float ceiling) { return std::min(std::max(value, floor), ceiling); }

// Cars are numbered in pairs per team: car 7 is teams[3].driver[1].
DriverBlock& DriverOf(TeamRecord* teams, int car) { return teams[car / 2].driver[car % 2]; }
const DriverBlock& DriverOf(const TeamRecord* teams, int car) { return teams[car / 2].driver[car % 2]; }

// Stores every value of a row from single-precision results.
void StoreRounded(TeamRecord* teams, int row, const std::vector<float>& results, QuickEditOutcome& outcome) {
  const FieldLimits limits = QuickEditLimits(row);
  for (size_t i = 0; i < results.size(); ++i) {
    const int index = static_cast<int>(i);
    // Rounding comes before clamping, so the stored integer is sure to lie within the row's
    // limits.
    const int value = Clamp(RoundHalfAway(results[i]), limits.floor, limits.ceiling);
    // Compared before the store, since afterwards the old value is gone; an edit that rounds back
    // to the same figures leaves the flag unset.
    if (value != QuickEditValue(teams, row, index)) outcome.changed = true;
    SetQuickEditValue(teams, row, index, value);
  }
}

}  // namespace

void InitPerformancePageState(PerformancePageState& state) {
  state = PerformancePageState{};
  state.initialised = true;
  for (int row = 0; row < QE_ROW_COUNT; ++row)
    for (int target = 0; target < QE_TARGET_COUNT; ++target) state.steps[row][target] = DEFAULT_STEPS[row];
}

int QuickEditRowOf(int view, int choice) {
  // Any non-zero choice counts as 1. Adding it works only while each race engine row directly
  // follows its qualifying row and each ability row directly follows its performance row.
  const int second = choice ? 1 : 0;
  switch (view) {
    case PERF_VIEW_ENGINE: return QE_ENGINE_QUALIFYING + second;
    case PERF_VIEW_RELIABILITY: return QE_RELIABILITY;
    case PERF_VIEW_QUALIFYING: return QE_PERFORMANCE_QUALIFYING + second;
    default: return QE_PERFORMANCE_RACE + second;
  }
}

int CalculatorModeOfView(int view, int choice) {
  switch (view) {
    case PERF_VIEW_ENGINE: return choice ? CALC_RACE : CALC_QUALIFYING;
    case PERF_VIEW_QUALIFYING: return CALC_QUALIFYING;
    default: return CALC_RACE;
  }
}

FieldLimits QuickEditLimits(int row) {
  switch (row) {
    case QE_ENGINE_QUALIFYING:
    case QE_ENGINE_RACE: return {0, ENGINE_POWER_CEILING};
    case QE_ABILITY_QUALIFYING:
    case QE_ABILITY_RACE: return {ABILITY_FLOOR, FIGURE_CEILING};
    default: return {0, FIGURE_CEILING};
  }
}

// Relies on the enum order: rows 0 to 2 hold team figures, rows 3 to 6 driver figures. A new team
// row placed after these would be indexed by car.
bool QuickEditActsOnDrivers(int row) { return row >= QE_PERFORMANCE_QUALIFYING; }

int QuickEditValueCount(int row) { return QuickEditActsOnDrivers(row) ? CAR_COUNT : TEAM_COUNT; }

int QuickEditValue(const TeamRecord* teams, int row, int index) {
  switch (row) {
    case QE_ENGINE_QUALIFYING: return teams[index].enginePowerQualifying;
    case QE_ENGINE_RACE: return teams[index].enginePowerRace;
    case QE_RELIABILITY: return teams[index].failureProbability;
    case QE_PERFORMANCE_QUALIFYING: return DriverOf(teams, index).performanceQualifying;
    case QE_ABILITY_QUALIFYING: return DriverOf(teams, index).abilityQualifying;
    case QE_PERFORMANCE_RACE: return DriverOf(teams, index).performanceRace;
    default: return DriverOf(teams, index).abilityRace;
  }
}

void SetQuickEditValue(TeamRecord* teams, int row, int index, int value) {
  const FieldLimits limits = QuickEditLimits(row);
  // Clamping before the casts below keeps a large or negative value from wrapping in the 16-bit
  // fields.
  value = Clamp(value, limits.floor, limits.ceiling);
  switch (row) {
    case QE_ENGINE_QUALIFYING: teams[index].enginePowerQualifying = static_cast<uint16_t>(value); break;
    case QE_ENGINE_RACE: teams[index].enginePowerRace = static_cast<uint16_t>(value); break;
    case QE_RELIABILITY: teams[index].failureProbability = static_cast<uint16_t>(value); break;
    case QE_PERFORMANCE_QUALIFYING: DriverOf(teams, index).performanceQualifying = static_cast<uint16_t>(value); break;
    case QE_ABILITY_QUALIFYING: DriverOf(teams, index).abilityQualifying = static_cast<int16_t>(value); break;
    case QE_PERFORMANCE_RACE: DriverOf(teams, index).performanceRace = static_cast<uint16_t>(value); break;
    default: DriverOf(teams, index).abilityRace = static_cast<int16_t>(value); break;
  }
}

QuickEditOutcome ApplyQuickEdit(TeamRecord* teams, int row, int target, int direction, int step) {
  QuickEditOutcome outcome;
  const int count = QuickEditValueCount(row);
  const FieldLimits limits = QuickEditLimits(row);
  std::vector<float> x(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) x[static_cast<size_t>(i)] = static_cast<float>(QuickEditValue(teams, row, i));
  const float lo = *std::min_element(x.begin(), x.end());
  const float hi = *std::max_element(x.begin(), x.end());
  // Only a negative direction moves down; zero counts as up.
  const float move = (direction < 0 ? -1.0f : 1.0f) * static_cast<float>(step);
  const float floor = static_cast<float>(limits.floor), ceiling = static_cast<float>(limits.ceiling);
  std::vector<float> y(x.size());

  if (target == QE_AVERAGE) {
    // Each value moves by the full step and is clamped by itself, so values at a limit stop while
    // others go on. Engine powers 1590 and 1000 with step 10 become 1598 and 1010, and the gap
    // shrinks from 590 to 588.
    for (size_t i = 0; i < x.size(); ++i) y[i] = Clamp(x[i] + move, floor, ceiling);
  } else if (lo == hi) {
    // Leaving here also protects the divisions by hi - lo below.
    outcome.beep = true;  // nothing to spread: minimum and maximum are one value
    return outcome;
  } else if (target == QE_MINIMUM) {
    // The maximum stays fixed and the distances to it are scaled. With 100, 200, 300 and a step of
    // +50 the new minimum is 150, and 200 becomes 300 - 100 * 150 / 200 = 225.
    float newLo = lo + move;
    if (newLo >= hi) {
      outcome.beep = true;
      // The whole row collapses onto the maximum and is still stored, so beep and changed can both
      // be set.
      std::fill(y.begin(), y.end(), hi);
    } else {
      // Limited before the scaling, so the other values are spread from the minimum really
      // reached.
      newLo = std::max(newLo, floor);
      for (size_t i = 0; i < x.size(); ++i) y[i] = Clamp(hi - (hi - x[i]) * (hi - newLo) / (hi - lo), newLo, hi);
    }
  } else {
    // Mirror image of the minimum case: with 100, 200, 300 and a step of -50 the maximum becomes
    // 250, and 200 becomes 100 + 100 * 150 / 200 = 175.
    float newHi = hi + move;
    if (newHi <= lo) {
      outcome.beep = true;
      std::fill(y.begin(), y.end(), lo);
    } else {
      newHi = std::min(newHi, ceiling);
      for (size_t i = 0; i < x.size(); ++i) y[i] = Clamp(lo + (x[i] - lo) * (newHi - lo) / (hi - lo), lo, newHi);
    }
  }
  StoreRounded(teams, row, y, outcome);
  return outcome;
}

bool CopyQualifyingRace(TeamRecord* teams, int view, int choice, bool toQualifying) {
  if (view == PERF_VIEW_RELIABILITY) return false;
  if (view == PERF_VIEW_ENGINE) {
    for (int t = 0; t < TEAM_COUNT; ++t) {
      TeamRecord& team = teams[t];
      if (toQualifying)
        team.enginePowerQualifying = team.enginePowerRace;
      else
        team.enginePowerRace = team.enginePowerQualifying;
    }
    return true;
  }
  // In the two driver views, choice 0 copies performance and any other choice ability; which of
  // the two views is open makes no difference.
  for (int c = 0; c < CAR_COUNT; ++c) {
    DriverBlock& d = DriverOf(teams, c);
    if (choice == 0) {
      if (toQualifying)
        d.performanceQualifying = d.performanceRace;
      else
        d.performanceRace = d.performanceQualifying;
    } else {
      if (toQualifying)
        d.abilityQualifying = d.abilityRace;
      else
        d.abilityRace = d.abilityQualifying;
    }
  }
  return true;
}

// The product is computed as int, so it cannot overflow 16 bits. The division drops the fraction:
// 20000 gives 48, and 32767 gives 80.
int ReliabilityPercent(uint16_t failureProbability) { return failureProbability * 80 / 32767; }
