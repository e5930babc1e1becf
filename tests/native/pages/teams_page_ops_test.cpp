// The teams page and team list without their windows: texts, driver exchange, scroll bars.
#include <gtest/gtest.h>

#include "teams/teams.h"
#include "teams_fixture.h"

// Calls the helpers behind the teams page directly on records in memory and compares their results
// with literal values. Drivers are addressed by one index across all teams: index c is team c / 2,
// slot c % 2, and in TeamsFixture that car carries number c + 1. The exchange changes the records
// in place, while the text, scroll and marker helpers are checked through their return values.
TEST(TeamsPageOps, ButtonTextShowsTheNamesThatAreSet) {
  TeamRecord team{};
  CopyBoundedText(team.teamName, "Ferrari");
  CopyBoundedText(team.engineName, "V10");
  EXPECT_EQ(TeamButtonText(team), " Ferrari - V10");
  // The dash appears only between two names, and the leading space only when there is a name to
  // show.
  CopyBoundedText(team.teamName, "");
  EXPECT_EQ(TeamButtonText(team), " V10");
  CopyBoundedText(team.teamName, "Ferrari");
  CopyBoundedText(team.engineName, "");
  EXPECT_EQ(TeamButtonText(team), " Ferrari");
  CopyBoundedText(team.teamName, "");
  EXPECT_EQ(TeamButtonText(team), "");
  // A full 12-character name without room for more is read within its field.
  std::memset(team.teamName, 'A', sizeof team.teamName);
  // The memset also overwrote the terminator, so the read has to stop at the field's size.
  EXPECT_EQ(TeamButtonText(team), " AAAAAAAAAAAAA");
}

TEST(TeamsPageOps, DriverEntriesShowNumberNameAndSFlag) {
  TeamsFixture f;
  EXPECT_EQ(DriverEntryText(f.teams, 0), "[01] Driver 0");
  f.teams[3].driver[1].sFlag = 1;
  // Index 7 is team 3, slot 1, which carries car number 8.
  EXPECT_EQ(DriverEntryText(f.teams, 7), "[08] Driver 7 (S)");
  // Numbers are padded to two digits but not cut to two.
  f.teams[5].carNumber[0] = 123;  // possible after a predecessor file
  EXPECT_EQ(DriverEntryText(f.teams, 10), "[123] Driver 10");
  EXPECT_EQ(CarNumberEntryText(0), "[00]");
  EXPECT_EQ(CarNumberEntryText(99), "[99]");
  EXPECT_EQ(EnginePowerText(1598), "1598 BHP");
}

TEST(TeamsPageOps, ExchangingDriversLeavesNumbersWithTheCars) {
  TeamsFixture f;
  f.Driver(0).sFlag = 1;
  f.Driver(0).abilityRace = -5;
  ExchangeDrivers(f.teams, 0, 1);  // the two drivers of team 0
  EXPECT_STREQ(f.Driver(0).name, "Driver 1");
  EXPECT_STREQ(f.Driver(1).name, "Driver 0");
  // The flag and the abilities travel with the driver's name; only the car number stays behind.
  EXPECT_EQ(f.Driver(1).sFlag, 1);
  EXPECT_EQ(f.Driver(1).abilityRace, -5);
  EXPECT_EQ(f.teams[0].carNumber[0], 1);
  EXPECT_EQ(f.teams[0].carNumber[1], 2);

  // Car 1 holds Driver 0 since the first exchange, so that driver and his flag now move on to car
  // 16, which keeps its number 2 * 8 + 1 = 17.
  ExchangeDrivers(f.teams, 1, 16);  // across teams 0 and 8
  EXPECT_STREQ(f.Driver(1).name, "Driver 16");
  EXPECT_STREQ(f.Driver(16).name, "Driver 0");
  EXPECT_EQ(f.teams[8].carNumber[0], 17);
  EXPECT_EQ(f.Driver(16).sFlag, 1);

  const DriverBlock before = f.Driver(5);
  // Exchanging a driver with himself must not lose or clear anything, so the whole block is
  // compared.
  ExchangeDrivers(f.teams, 5, 5);
  EXPECT_EQ(std::memcmp(&before, &f.Driver(5), sizeof before), 0);
}

TEST(TeamsPageOps, ScrollActionsAndTheBarsEnds) {
  // A line step moves by 1 and the page step depends on the bar: 10 for FAILURE_BAR (100 to 90), 5
  // for ENGINE_POWER_BAR (700 to 705). SCROLL_END_SCROLL leaves the value alone.
  struct Case {
    // The thumb arrives as 16 unsigned bits and is read as signed: 0xFFFB is 65531 - 65536 = -5.
    int action, stored, thumb;
    ScrollRange range;
    int expected;  // after the bar keeps it in range
  } cases[] = {
      {SCROLL_LINE_RIGHT, 1598, 0, ENGINE_POWER_BAR, 1598},   {SCROLL_LINE_LEFT, 0, 0, ENGINE_POWER_BAR, 0},
      {SCROLL_LINE_RIGHT, 32767, 0, ABILITY_BAR, 32767},      {SCROLL_LINE_LEFT, -32767, 0, ABILITY_BAR, -32767},
      {SCROLL_PAGE_RIGHT, 32760, 0, PERFORMANCE_BAR, 32767},  {SCROLL_PAGE_LEFT, 100, 0, FAILURE_BAR, 90},
      {SCROLL_PAGE_RIGHT, 700, 0, ENGINE_POWER_BAR, 705},     {SCROLL_LINE_RIGHT, 700, 0, ENGINE_POWER_BAR, 701},
      {SCROLL_THUMB_TRACK, 0, 0xFFFB, ABILITY_BAR, -5},       {SCROLL_THUMB_POSITION, 0, 1234, PERFORMANCE_BAR, 1234},
      {SCROLL_HOME, 500, 0, ABILITY_BAR, -32767},             {SCROLL_END, 500, 0, ENGINE_POWER_BAR, 1598},
      {SCROLL_END_SCROLL, 500, 0, ENGINE_POWER_BAR, 500},
  };
  // The target and the clamp are tested as a pair, so a step past an end, such as 32760 plus a
  // page, must finish exactly on it.
  for (const Case& c : cases)
    EXPECT_EQ(ClampToBar(ScrollTarget(c.action, c.stored, c.thumb, c.range), c.range), c.expected)
        << c.action << " from " << c.stored;
}

TEST(TeamsPageOps, CarsPageMarkerFollowsTeamButtonFocus) {
  // Focus takes 1000 off a marker between 1000 and 2000; the two limits themselves stay as they
  // are.
  EXPECT_EQ(MarkerOnTeamButtonFocus(1005), 5);
  EXPECT_EQ(MarkerOnTeamButtonFocus(1000), 1000);
  EXPECT_EQ(MarkerOnTeamButtonFocus(2000), 2000);
  EXPECT_EQ(MarkerOnTeamButtonFocus(1999), 999);
  // Losing focus adds the 1000 back, and a marker already at 1000 is not raised again.
  EXPECT_EQ(MarkerOnTeamButtonBlur(5), 1005);
  EXPECT_EQ(MarkerOnTeamButtonBlur(999), 1999);
  EXPECT_EQ(MarkerOnTeamButtonBlur(1000), 1000);
}
