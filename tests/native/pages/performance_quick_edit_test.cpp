// The quick edits of the performance page: minimum, average and maximum of the whole field.
#include <gtest/gtest.h>

#include "teams/performance.h"
#include "teams_fixture.h"

namespace {

// Powers go to teams in index order from team 0. Nothing bounds the index, so a list may not be
// longer than the team array; a shorter one would leave the remaining teams at the fixture's
// value.
void SetEnginePowers(TeamsFixture& f, std::initializer_list<int> powers) {
  int t = 0;
  for (int p : powers) f.teams[t++].enginePowerQualifying = static_cast<uint16_t>(p);
}

// Reads the row back through the same accessors the page uses. Comparing the result with a vector
// of 11 values therefore checks the number of values in the row as well as the values themselves.
std::vector<int> Values(const TeamsFixture& f, int row) {
  std::vector<int> v;
  for (int i = 0; i < QuickEditValueCount(row); ++i) v.push_back(QuickEditValue(f.teams, row, i));
  return v;
}

}  // namespace

TEST(PerformanceQuickEdit, RowsFollowViewAndChoice) {
  // The second argument is the choice within the view. It picks qualifying or race for engine
  // power, and performance or ability in the two driver views.
  EXPECT_EQ(QuickEditRowOf(PERF_VIEW_ENGINE, 0), QE_ENGINE_QUALIFYING);
  EXPECT_EQ(QuickEditRowOf(PERF_VIEW_ENGINE, 1), QE_ENGINE_RACE);
  EXPECT_EQ(QuickEditRowOf(PERF_VIEW_RELIABILITY, 1), QE_RELIABILITY);
  EXPECT_EQ(QuickEditRowOf(PERF_VIEW_QUALIFYING, 0), QE_PERFORMANCE_QUALIFYING);
  EXPECT_EQ(QuickEditRowOf(PERF_VIEW_QUALIFYING, 1), QE_ABILITY_QUALIFYING);
  EXPECT_EQ(QuickEditRowOf(PERF_VIEW_RACE, 0), QE_PERFORMANCE_RACE);
  EXPECT_EQ(QuickEditRowOf(PERF_VIEW_RACE, 1), QE_ABILITY_RACE);
  // The calculator mode follows the choice only in the engine view. The qualifying and race views
  // give their own mode whatever the choice: choice 1 in the qualifying view is still
  // CALC_QUALIFYING. Reliability counts as race, even with choice 0.
  EXPECT_EQ(CalculatorModeOfView(PERF_VIEW_ENGINE, 0), CALC_QUALIFYING);
  EXPECT_EQ(CalculatorModeOfView(PERF_VIEW_ENGINE, 1), CALC_RACE);
  EXPECT_EQ(CalculatorModeOfView(PERF_VIEW_RELIABILITY, 0), CALC_RACE);
  EXPECT_EQ(CalculatorModeOfView(PERF_VIEW_QUALIFYING, 1), CALC_QUALIFYING);
  EXPECT_EQ(CalculatorModeOfView(PERF_VIEW_RACE, 0), CALC_RACE);
}

TEST(PerformanceQuickEdit, FirstOpeningDefaults) {
  PerformancePageState state;
  state.view = PERF_VIEW_ENGINE;
  // A view and a step that differ from the defaults are planted first, so the test fails if
  // initialising keeps what was there.
  state.steps[0][0] = 999;
  InitPerformancePageState(state);
  EXPECT_TRUE(state.initialised);
  EXPECT_EQ(state.view, PERF_VIEW_QUALIFYING);
  // One default step per row, in the order of the row constants, shared by the minimum, average
  // and maximum targets of that row.
  const uint16_t expected[QE_ROW_COUNT] = {10, 10, 100, 100, 16, 100, 16};
  for (int row = 0; row < QE_ROW_COUNT; ++row)
    for (int target = 0; target < QE_TARGET_COUNT; ++target) EXPECT_EQ(state.steps[row][target], expected[row]);
}

TEST(PerformanceQuickEdit, AllEqualMinimumAndMaximumBeepAndChangeNothing) {
  TeamsFixture f;
  for (int target : {QE_MINIMUM, QE_MAXIMUM})
    for (int direction : {-1, 1}) {
      // The fixture gives every team 770, so minimum and maximum coincide and there is no spread
      // to rescale. Both targets then refuse in both directions.
      const QuickEditOutcome out = ApplyQuickEdit(f.teams, QE_ENGINE_QUALIFYING, target, direction, 10);
      EXPECT_TRUE(out.beep);
      EXPECT_FALSE(out.changed);
      EXPECT_EQ(Values(f, QE_ENGINE_QUALIFYING), std::vector<int>(11, 770));
    }
  // The average shifts each value by the step and needs no spread, so the same equal field moves
  // from 770 to 780 without a beep.
  const QuickEditOutcome out = ApplyQuickEdit(f.teams, QE_ENGINE_QUALIFYING, QE_AVERAGE, 1, 10);
  EXPECT_FALSE(out.beep);
  EXPECT_TRUE(out.changed);
  EXPECT_EQ(Values(f, QE_ENGINE_QUALIFYING), std::vector<int>(11, 780));
}

TEST(PerformanceQuickEdit, AverageClampsAtFloorAndCeiling) {
  TeamsFixture f;
  // One value close to the ceiling and one close to the floor: 32700 + 100 would be 32800 and is
  // held at 32767, while 50 simply becomes 150. Each value is clamped on its own, so the distances
  // between drivers can shrink.
  f.Driver(0).performanceRace = 32700;
  f.Driver(1).performanceRace = 50;
  ApplyQuickEdit(f.teams, QE_PERFORMANCE_RACE, QE_AVERAGE, 1, 100);
  EXPECT_EQ(f.Driver(0).performanceRace, 32767);
  EXPECT_EQ(f.Driver(1).performanceRace, 150);
  EXPECT_EQ(f.Driver(2).performanceRace, 16100);
  // Driver 1 is at 150 after the first edit, and 150 - 200 is held at 0 rather than wrapping in
  // the unsigned field.
  ApplyQuickEdit(f.teams, QE_PERFORMANCE_RACE, QE_AVERAGE, -1, 200);
  EXPECT_EQ(f.Driver(1).performanceRace, 0);
  // Abilities are signed and have a symmetric range: -32700 - 100 stops at -32767, not at -32768.
  // Driver 4 loses the full 100, from 192 to 92.
  f.Driver(5).abilityRace = -32700;
  ApplyQuickEdit(f.teams, QE_ABILITY_RACE, QE_AVERAGE, -1, 100);
  EXPECT_EQ(f.Driver(5).abilityRace, -32767);
  EXPECT_EQ(f.Driver(4).abilityRace, 92);
}

TEST(PerformanceQuickEdit, MinimumDownPastTheFloorStopsAtTheFloorAndRescales) {
  TeamsFixture f;
  // The field gets a minimum of 50, a maximum of 1050 and one value halfway between them, so both
  // ends and the rescaling in the middle can be checked.
  for (int c = 0; c < CAR_COUNT; ++c) f.Driver(c).performanceQualifying = 1050;
  f.Driver(3).performanceQualifying = 50;
  f.Driver(7).performanceQualifying = 550;
  const QuickEditOutcome out = ApplyQuickEdit(f.teams, QE_PERFORMANCE_QUALIFYING, QE_MINIMUM, -1, 100);
  EXPECT_FALSE(out.beep);
  EXPECT_EQ(f.Driver(3).performanceQualifying, 0);  // the floor, not 50 - 100
  // 1050 - (1050 - 550) * (1050 - 0) / (1050 - 50) = 525
  EXPECT_EQ(f.Driver(7).performanceQualifying, 525);
  // When the minimum moves, the maximum is the fixed end of the scale, so drivers already there
  // keep their value.
  EXPECT_EQ(f.Driver(0).performanceQualifying, 1050);

  // Abilities have their floor at -32767.
  for (int c = 0; c < CAR_COUNT; ++c) f.Driver(c).abilityQualifying = 0;
  // -32700 - 1000 would be -33700, which also lies outside the signed 16-bit field; the clamp has
  // to come before the value is stored.
  f.Driver(2).abilityQualifying = -32700;
  ApplyQuickEdit(f.teams, QE_ABILITY_QUALIFYING, QE_MINIMUM, -1, 1000);
  EXPECT_EQ(f.Driver(2).abilityQualifying, -32767);
  EXPECT_EQ(f.Driver(0).abilityQualifying, 0);
}

TEST(PerformanceQuickEdit, MinimumUpToTheMaximumMakesAllEqualAndBeeps) {
  TeamsFixture f;
  // The lowest power is 100 and the highest 150, so a step of 50 brings the minimum exactly onto
  // the maximum and the spread collapses to nothing.
  SetEnginePowers(f, {100, 150, 120, 130, 140, 110, 100, 150, 101, 149, 125});
  const QuickEditOutcome out = ApplyQuickEdit(f.teams, QE_ENGINE_QUALIFYING, QE_MINIMUM, 1, 50);
  // The edit beeps because the limit was reached, yet it still changes the values. That differs
  // from a field that was equal beforehand, which beeps and changes nothing, so beep and changed
  // have to be read separately.
  EXPECT_TRUE(out.beep);
  EXPECT_TRUE(out.changed);
  EXPECT_EQ(Values(f, QE_ENGINE_QUALIFYING), std::vector<int>(11, 150));
}

TEST(PerformanceQuickEdit, MaximumDownToTheMinimumMakesAllEqualAndBeeps) {
  TeamsFixture f;
  // Probabilities run from 1000 for team 0 to 1100 for team 10. Lowering the maximum by 100 lands
  // it on the minimum, and every team ends at 1000.
  for (int t = 0; t < TEAM_COUNT; ++t) f.teams[t].failureProbability = static_cast<uint16_t>(1000 + 10 * t);
  const QuickEditOutcome out = ApplyQuickEdit(f.teams, QE_RELIABILITY, QE_MAXIMUM, -1, 100);
  EXPECT_TRUE(out.beep);
  EXPECT_EQ(Values(f, QE_RELIABILITY), std::vector<int>(11, 1000));
}

TEST(PerformanceQuickEdit, MaximumUpOnEnginePowerStopsAt1598) {
  TeamsFixture f;
  // The maximum 1590 + 10 would be 1600, but engine power ends at 1598. The value 1145 lies
  // halfway between 700 and 1590, so it shows which new maximum the scaling uses: with 1600 it
  // would become 1150 instead of 1149.
  SetEnginePowers(f, {700, 1590, 1145, 700, 700, 700, 700, 700, 700, 700, 700});
  const QuickEditOutcome out = ApplyQuickEdit(f.teams, QE_ENGINE_QUALIFYING, QE_MAXIMUM, 1, 10);
  EXPECT_FALSE(out.beep);
  EXPECT_EQ(f.teams[1].enginePowerQualifying, 1598);
  EXPECT_EQ(f.teams[0].enginePowerQualifying, 700);
  // 700 + (1145 - 700) * (1598 - 700) / (1590 - 700) = 1149
  EXPECT_EQ(f.teams[2].enginePowerQualifying, 1149);
}

TEST(PerformanceQuickEdit, ResultsRoundHalfAwayFromZero) {
  TeamsFixture f;
  // Minimum up by 1 over 0..100: 50 becomes 100 - 50 * 99 / 100 = 50.5, stored as 51.
  for (int c = 0; c < CAR_COUNT; ++c) f.Driver(c).performanceRace = 100;
  // A range of exactly 100 with a step of 1 scales by 99 / 100, which puts the middle value on an
  // exact half. Rounding halves to even would give 50 here, not 51.
  f.Driver(0).performanceRace = 0;
  f.Driver(1).performanceRace = 50;
  ApplyQuickEdit(f.teams, QE_PERFORMANCE_RACE, QE_MINIMUM, 1, 1);
  EXPECT_EQ(f.Driver(0).performanceRace, 1);
  EXPECT_EQ(f.Driver(1).performanceRace, 51);

  // The same on the negative side: -50 becomes 0 - 50 * 99 / 100 = -49.5, stored as -50.
  for (int c = 0; c < CAR_COUNT; ++c) f.Driver(c).abilityRace = 0;
  // Adding 0.5 and rounding down would turn -49.5 into -49, so the negative case needs a check of
  // its own.
  f.Driver(0).abilityRace = -100;
  f.Driver(1).abilityRace = -50;
  ApplyQuickEdit(f.teams, QE_ABILITY_RACE, QE_MINIMUM, 1, 1);
  EXPECT_EQ(f.Driver(0).abilityRace, -99);
  EXPECT_EQ(f.Driver(1).abilityRace, -50);
}

TEST(PerformanceQuickEdit, MaximumSpreadsTheFieldBetweenMinimumAndNewMaximum) {
  TeamsFixture f;
  // Values rise by 100 per car, from 16000 for driver 0 to 18100 for driver 21, so both ends of
  // the scale are known by index.
  for (int c = 0; c < CAR_COUNT; ++c) f.Driver(c).performanceQualifying = static_cast<uint16_t>(16000 + 100 * c);
  ApplyQuickEdit(f.teams, QE_PERFORMANCE_QUALIFYING, QE_MAXIMUM, -1, 1000);
  // hi 18100 becomes 17100 and lo 16000 stays; the rest move in proportion.
  EXPECT_EQ(f.Driver(21).performanceQualifying, 17100);
  EXPECT_EQ(f.Driver(0).performanceQualifying, 16000);
  EXPECT_EQ(f.Driver(10).performanceQualifying, 16524);  // 16000 + 1000 * 1100 / 2100 = 16523.8
  // Other rows are untouched.
  EXPECT_EQ(f.Driver(21).performanceRace, 16000);
  EXPECT_EQ(f.teams[0].enginePowerQualifying, 770);
}

TEST(PerformanceQuickEdit, CopiesBetweenQualifyingAndRace) {
  TeamsFixture f;
  // The last argument sets the direction: true copies race into qualifying, false copies
  // qualifying into race, whichever view is shown.
  f.teams[3].enginePowerRace = 900;
  EXPECT_TRUE(CopyQualifyingRace(f.teams, PERF_VIEW_ENGINE, 0, true));
  EXPECT_EQ(f.teams[3].enginePowerQualifying, 900);
  // Team 0 had 770 for qualifying and takes its race power of 760, so the copy covers the whole
  // field and not just the team edited above.
  EXPECT_EQ(f.teams[0].enginePowerQualifying, 760);
  f.teams[4].enginePowerQualifying = 1000;
  EXPECT_TRUE(CopyQualifyingRace(f.teams, PERF_VIEW_ENGINE, 1, false));
  EXPECT_EQ(f.teams[4].enginePowerRace, 1000);

  // Ability and performance get different race values, so a copy of the wrong pair would show in
  // the checks below.
  f.Driver(5).abilityRace = -7;
  f.Driver(5).performanceRace = 12345;
  EXPECT_TRUE(CopyQualifyingRace(f.teams, PERF_VIEW_QUALIFYING, 1, true));  // abilities only
  EXPECT_EQ(f.Driver(5).abilityQualifying, -7);
  EXPECT_EQ(f.Driver(5).performanceQualifying, 16100);
  EXPECT_TRUE(CopyQualifyingRace(f.teams, PERF_VIEW_RACE, 0, true));  // performance
  EXPECT_EQ(f.Driver(5).performanceQualifying, 12345);
  f.Driver(6).performanceQualifying = 222;
  EXPECT_TRUE(CopyQualifyingRace(f.teams, PERF_VIEW_RACE, 0, false));
  EXPECT_EQ(f.Driver(6).performanceRace, 222);

  // Reliability has one row and no qualifying or race partner, so the copy reports false. The
  // whole record is compared, which also catches a write to an unrelated field.
  f.teams[0].failureProbability = 1;
  const TeamRecord before = f.teams[0];
  EXPECT_FALSE(CopyQualifyingRace(f.teams, PERF_VIEW_RELIABILITY, 0, true));
  EXPECT_EQ(std::memcmp(&before, &f.teams[0], sizeof before), 0);
}
