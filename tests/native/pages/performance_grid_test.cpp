// The performance page's grid cells: which field an edit shows and how typed text is stored.
#include <gtest/gtest.h>

#include "teams/performance.h"
#include "teams_fixture.h"

// Checks how a grid cell's control id and the current view select a field of the team records, and
// how typed text gets into that field. Ids from 400 are the first column and ids from 500 the
// second; the rest of the id is the car index, so 507 is car 7, team 3, slot 1. StoreGridCell
// parses and clamps the text, writes the field and returns the value stored, which GridCellValue
// reads back. Views with one figure per team accept only the even ids.
TEST(PerformanceGrid, CellsMapToTeamsAndDrivers) {
  struct Case {
    int view, id;
    bool valid;
    int team, slot;
    bool second;
  } cases[] = {
      {PERF_VIEW_ENGINE, 400, true, 0, 0, false},      {PERF_VIEW_ENGINE, 520, true, 10, 0, true},
      {PERF_VIEW_ENGINE, 401, false, 0, 1, false},     {PERF_VIEW_RELIABILITY, 404, true, 2, 0, false},
      {PERF_VIEW_RELIABILITY, 504, false, 2, 0, true}, {PERF_VIEW_QUALIFYING, 421, true, 10, 1, false},
      {PERF_VIEW_RACE, 507, true, 3, 1, true},         {PERF_VIEW_RACE, 422, false, 0, 0, false},
      {PERF_VIEW_RACE, 600, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    const GridCell cell = GridCellOf(c.view, c.id);
    EXPECT_EQ(cell.valid, c.valid) << c.view << " " << c.id;
    // For an id without a cell only the flag is checked; the team, slot and column given in such a
    // case are not compared.
    if (!c.valid) continue;
    EXPECT_EQ(cell.team, c.team) << c.id;
    EXPECT_EQ(cell.slot, c.slot) << c.id;
    EXPECT_EQ(cell.secondColumn, c.second) << c.id;
  }
}

// Power is held to 0 to 1598, reliability and performance to 0 to 32767, and ability to -32767 to
// 32767. Spaces around a number are accepted, but text that is not wholly a number stores 0, so
// "12x" gives 0 and not 12.
TEST(PerformanceGrid, TypedValuesAreClampedIntoTheirField) {
  struct Case {
    int view, id;
    const char* text;
    int stored;
  } cases[] = {
      {PERF_VIEW_ENGINE, 400, "9999", 1598},     {PERF_VIEW_ENGINE, 502, "812", 812},
      {PERF_VIEW_ENGINE, 400, "-5", 0},          {PERF_VIEW_ENGINE, 400, "abc", 0},
      {PERF_VIEW_ENGINE, 400, "", 0},            {PERF_VIEW_ENGINE, 400, " 12 ", 12},
      {PERF_VIEW_ENGINE, 400, "12x", 0},         {PERF_VIEW_RELIABILITY, 406, "99999", 32767},
      {PERF_VIEW_QUALIFYING, 403, "40000", 32767}, {PERF_VIEW_QUALIFYING, 503, "-40000", -32767},
      {PERF_VIEW_QUALIFYING, 503, "-200", -200}, {PERF_VIEW_RACE, 521, "32767", 32767},
      {PERF_VIEW_RACE, 521, "-", 0},             {PERF_VIEW_RACE, 421, "-3", 0},
  };
  for (const Case& c : cases) {
    TeamsFixture f;
    EXPECT_EQ(StoreGridCell(f.teams, c.view, c.id, c.text), c.stored) << c.id << " '" << c.text << "'";
    EXPECT_EQ(GridCellValue(f.teams, c.view, c.id), c.stored) << c.id;
  }
}

// Car index 5 is the second driver of team 2. Its four fields are reached through two views and
// two columns, and the neighbouring fields must keep the fixture's figures.
TEST(PerformanceGrid, EachCellWritesItsOwnField) {
  TeamsFixture f;
  StoreGridCell(f.teams, PERF_VIEW_ENGINE, 504, "801");
  EXPECT_EQ(f.teams[2].enginePowerRace, 801);
  EXPECT_EQ(f.teams[2].enginePowerQualifying, 770);
  StoreGridCell(f.teams, PERF_VIEW_RELIABILITY, 404, "123");
  EXPECT_EQ(f.teams[2].failureProbability, 123);
  StoreGridCell(f.teams, PERF_VIEW_QUALIFYING, 405, "1");
  StoreGridCell(f.teams, PERF_VIEW_QUALIFYING, 505, "-2");
  StoreGridCell(f.teams, PERF_VIEW_RACE, 405, "3");
  StoreGridCell(f.teams, PERF_VIEW_RACE, 505, "-4");
  const DriverBlock& d = f.teams[2].driver[1];
  EXPECT_EQ(d.performanceQualifying, 1);
  EXPECT_EQ(d.abilityQualifying, -2);
  EXPECT_EQ(d.performanceRace, 3);
  EXPECT_EQ(d.abilityRace, -4);
  EXPECT_EQ(f.teams[2].driver[0].performanceQualifying, 16100);
  // A cell that shows nothing in the view stores nothing.
  const TeamRecord before = f.teams[0];
  StoreGridCell(f.teams, PERF_VIEW_ENGINE, 401, "5");
  // Compares the whole record, so a write to a wrong field of team 0 is noticed too.
  EXPECT_EQ(std::memcmp(&before, &f.teams[0], sizeof before), 0);
  // Of these cells only the ability column takes a negative number; the second column of the
  // engine view does not.
  EXPECT_TRUE(GridCellIsSigned(PERF_VIEW_RACE, 505));
  EXPECT_FALSE(GridCellIsSigned(PERF_VIEW_RACE, 405));
  EXPECT_FALSE(GridCellIsSigned(PERF_VIEW_ENGINE, 500));
}

TEST(PerformanceGrid, StepsAndReliability) {
  EXPECT_EQ(ParseStepText("1500"), 1000);
  EXPECT_EQ(ParseStepText("25"), 25);
  EXPECT_EQ(ParseStepText("x"), 0);
  EXPECT_EQ(ReliabilityPercent(32767), 80);
  EXPECT_EQ(ReliabilityPercent(16384), 40);
  EXPECT_EQ(ReliabilityPercent(0), 0);
  // 4000 * 80 / 32767 is 9.77, and the result is cut to 9, not rounded to 10.
  EXPECT_EQ(ReliabilityPercent(4000), 9);
}
