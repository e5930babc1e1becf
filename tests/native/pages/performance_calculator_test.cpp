// The relative lap-time calculator: formula, order, ties and the texts of its rows.
#include <gtest/gtest.h>

#include <set>

#include "teams/performance.h"
#include "teams_fixture.h"

TEST(PerformanceCalculator, TimeFromPowerAndPerformance) {
  EXPECT_FLOAT_EQ(RelativeLapTime(0, 0), 0.0f);
  EXPECT_FLOAT_EQ(RelativeLapTime(1000, 0), -45.75f);
  EXPECT_FLOAT_EQ(RelativeLapTime(0, 10000), -44.25f);
  // An exact comparison: the sum has to be formed in double and rounded to float once, at the end.
  // The value is about -35.2275 - 71.2425 = -106.47.
  EXPECT_EQ(RelativeLapTime(770, 16100), static_cast<float>(770 * -0.1 * 0.4575 + 16100 * -0.01 * 0.4425));
}

TEST(PerformanceCalculator, FasterCarsComeFirstWithTheirGaps) {
  TeamsFixture f;
  // Power runs from 700 for team 0 to 800 for team 10. The 50 points that set a team's second
  // driver ahead are worth 0.22125, less than the 0.4575 of 10 BHP, so the teams do not mix in the
  // ranking.
  for (int t = 0; t < TEAM_COUNT; ++t) f.teams[t].enginePowerQualifying = static_cast<uint16_t>(700 + 10 * t);
  for (int c = 0; c < CAR_COUNT; ++c) f.Driver(c).performanceQualifying = static_cast<uint16_t>(16000 + (c % 2) * 50);
  const std::vector<RankRow> rows = ComputeRanking(f.teams, CALC_QUALIFYING, CALC_LABEL_DRIVERS);
  ASSERT_EQ(rows.size(), 22u);
  // Team 10 has the most power, its second driver the better performance.
  EXPECT_EQ(rows[0].label, "Driver 21");
  EXPECT_EQ(rows[0].rank, "1.");
  EXPECT_EQ(rows[0].gapText, "");  // the fastest car never shows a gap
  EXPECT_EQ(rows[1].label, "Driver 20");
  EXPECT_EQ(rows[1].rank, "2.");
  // 50 points of performance: 50 * 0.004425 * 0.9224 * 4/7 = 0.1166%
  EXPECT_EQ(rows[1].gapText, "+0.12%");
  // Gaps are measured from the leader, not from the row above: Driver 19 differs from Driver 21 by
  // 10 BHP alone.
  EXPECT_EQ(rows[2].label, "Driver 19");
  // 10 BHP: 10 * 0.04575 * 0.9224 * 4/7 = 0.2411%
  EXPECT_EQ(rows[2].gapText, "+0.24%");
  EXPECT_EQ(rows[21].label, "Driver 0");
  EXPECT_EQ(rows[21].rank, "22.");
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1].time, rows[i].time);
  // The set drops duplicates, so 22 members mean that each car has exactly one row.
  std::set<int> cars;
  for (const RankRow& r : rows) cars.insert(2 * r.team + r.slot);
  EXPECT_EQ(cars.size(), 22u);
}

TEST(PerformanceCalculator, EqualCarsAreOrderedByLabelWithoutRegardToCase) {
  TeamsFixture f;
  for (int c = 0; c < CAR_COUNT; ++c) f.Driver(c).performanceQualifying = static_cast<uint16_t>(10000 + 100 * c);
  // Cars 3 and 4 level and fastest. In byte order "Bob" comes before "alice"; ignoring case, after.
  f.Driver(3).performanceQualifying = 30000;
  f.Driver(4).performanceQualifying = 30000;
  CopyBoundedText(f.Driver(3).name, "Bob");
  CopyBoundedText(f.Driver(4).name, "alice");
  const std::vector<RankRow> rows = ComputeRanking(f.teams, CALC_QUALIFYING, CALC_LABEL_DRIVERS);
  EXPECT_EQ(rows[0].label, "alice");
  EXPECT_EQ(rows[0].rank, "1.");
  EXPECT_EQ(rows[1].label, "Bob");
  EXPECT_EQ(rows[1].rank, "= ");
  EXPECT_EQ(rows[1].gapText, "");
  // The rank number is the row's position: after two level cars comes 3, not 2.
  EXPECT_EQ(rows[2].rank, "3.");
  EXPECT_NE(rows[2].gapText, "");
}

// With time and label both equal, nothing but the original order is left to decide, so the sort
// must keep it. The first row alone shows a number; the others show the equal sign and no gap.
TEST(PerformanceCalculator, EqualTimeAndLabelKeepTeamOrder) {
  TeamsFixture f;
  for (int c = 0; c < CAR_COUNT; ++c) CopyBoundedText(f.Driver(c).name, "Same");
  const std::vector<RankRow> rows = ComputeRanking(f.teams, CALC_RACE, CALC_LABEL_DRIVERS);
  for (int i = 0; i < CAR_COUNT; ++i) {
    EXPECT_EQ(2 * rows[i].team + rows[i].slot, i);
    EXPECT_EQ(rows[i].rank, i == 0 ? "1." : "= ");
    EXPECT_EQ(rows[i].gapText, "");
  }
}

TEST(PerformanceCalculator, GapsThatPrintAlikeShareTheRank) {
  TeamsFixture f;
  // Steps of 1000 points keep the other cars clear of the three that are made nearly level below.
  for (int c = 0; c < CAR_COUNT; ++c) f.Driver(c).performanceRace = static_cast<uint16_t>(10000 + 1000 * c);
  // One performance point behind car 21: a gap of 0.0023%, printed "+0.00%" like the leader's.
  f.Driver(20).performanceRace = static_cast<uint16_t>(f.Driver(21).performanceRace - 1);
  // A third car level with the second: compared with the second's gap text, not with its empty cell.
  f.Driver(19).performanceRace = f.Driver(20).performanceRace;
  const std::vector<RankRow> rows = ComputeRanking(f.teams, CALC_RACE, CALC_LABEL_DRIVERS);
  EXPECT_EQ(rows[0].label, "Driver 21");
  // Cars 19 and 20 have the same time, so the label puts Driver 19 first.
  EXPECT_EQ(rows[1].label, "Driver 19");
  EXPECT_EQ(rows[1].rank, "= ");
  EXPECT_EQ(rows[2].label, "Driver 20");
  EXPECT_EQ(rows[2].rank, "= ");
  // Car 18 is 3000 points behind the leader, a gap of about 7%, so its text differs and it gets
  // its position as rank.
  EXPECT_EQ(rows[3].rank, "4.");
}

TEST(PerformanceCalculator, RaceModeUsesRaceFigures) {
  TeamsFixture f;
  f.teams[6].enginePowerRace = 900;  // qualifying power stays equal for all
  const std::vector<RankRow> race = ComputeRanking(f.teams, CALC_RACE, CALC_LABEL_DRIVERS);
  EXPECT_EQ(race[0].team, 6);
  EXPECT_EQ(race[1].team, 6);
  const std::vector<RankRow> qualifying = ComputeRanking(f.teams, CALC_QUALIFYING, CALC_LABEL_DRIVERS);
  // In qualifying the cars are all level, so the labels decide and "Driver 0" sorts first.
  EXPECT_EQ(qualifying[0].team, 0);
}

TEST(PerformanceCalculator, TeamLabelsShowNumberAndTeam) {
  TeamsFixture f;
  f.teams[2].carNumber[1] = 7;
  const std::vector<RankRow> rows = ComputeRanking(f.teams, CALC_QUALIFYING, CALC_LABEL_TEAMS);
  EXPECT_EQ(rows[0].label, "[01] - Team 0");
  // The row is searched for by team and slot, because its place depends on how the labels sort.
  // The flag makes the test fail if no row matches.
  bool found = false;
  for (const RankRow& r : rows)
    if (r.team == 2 && r.slot == 1) {
      EXPECT_EQ(r.label, "[07] - Team 2");
      found = true;
    }
  EXPECT_TRUE(found);
}

TEST(PerformanceCalculator, FormatsComeFromTheCaller) {
  TeamsFixture f;
  f.Driver(0).performanceQualifying = 20000;
  CalculatorFormats formats;
  formats.rank = "#%d";
  formats.gap = "%.1f pct";
  formats.equalRank = "==";
  const std::vector<RankRow> rows = ComputeRanking(f.teams, CALC_QUALIFYING, CALC_LABEL_DRIVERS, formats);
  EXPECT_EQ(rows[0].rank, "#1");
  EXPECT_EQ(rows[1].rank, "#2");
  // The other cars are level with the second, not with the leader, so the third row already takes
  // the caller's sign for equal ranks.
  EXPECT_EQ(rows[2].rank, "==");
  // 3900 performance points: 3900 * 0.004425 * 0.9224 * 4/7 = 9.096%
  EXPECT_EQ(rows[1].gapText, "9.1 pct");
}
