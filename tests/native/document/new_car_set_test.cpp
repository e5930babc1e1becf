/*
 * Checks that NewCarSet resets the document completely and touches nothing outside it. Each test
 * allocates an AppState, has Scribble overwrite the document with filler, calls NewCarSet and
 * compares the result with the defaults. The order matters: without the filler, a field that
 * NewCarSet skips could pass because it was already zero. AllZero covers the blocks and string
 * tails that must be empty, and the last test turns the idea round by setting values that have to
 * survive.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "document/new_car_set.h"
#include "document_fixture.h"

namespace {

// Something other than the defaults everywhere, so a field NewCarSet forgets shows up.
void Scribble(AppState& app) {
  // All team records are overwritten, the staging ones behind the real teams included, as a later
  // test looks at those.
  std::memset(app.teams, 0xA5, sizeof(TeamRecord) * TEAM_RECORD_COUNT);
  // The filler stops one byte short, leaving the place of the terminator alone; infoText is
  // treated the same way.
  std::memset(app.documentPath, 'd', PATH_CAPACITY - 1);
  std::memset(app.infoText, 'i', INFO_TEXT_CAPACITY - 1);
  std::memset(app.helmetImages, 0x5A, HELMET_IMAGES_SIZE);
  std::memset(app.imageWork, 0x77, IMAGE_WORK_SIZE);
  std::memset(app.pitStands, 0x33, sizeof(PitStandSlot) * PIT_STAND_COUNT);
  std::memset(app.tyres, 0x44, sizeof(TyreSet) * TYRE_SET_COUNT);
  std::memset(app.season, 0x55, sizeof(SeasonSettings));
  app.documentVersion = 110;
  app.documentModified = 1;
  app.hasInfoText = 1;
  app.helmetsPresent[0] = app.helmetsPresent[1] = 1;
}

// Works on raw bytes, so it also sees leftovers behind a string's terminator, which a string
// comparison would miss.
bool AllZero(const void* block, size_t n) {
  const auto* bytes = static_cast<const uint8_t*>(block);
  for (size_t i = 0; i < n; ++i)
    if (bytes[i] != 0) return false;
  return true;
}

}  // namespace

TEST(NewCarSet, RaceNumbersRunFromOneAndSkipThirteen) {
  AllocatedApp fixture;
  AppState& app = fixture.app;
  Scribble(app);
  NewCarSet(app);
  // Two numbers for each team in order. Team 5 ends at 12, so team 6 starts at 14, and the 22 cars
  // reach 23 instead of 22.
  const uint16_t expected[TEAM_COUNT][2] = {{1, 2},   {3, 4},   {5, 6},   {7, 8},
                                            {9, 10},  {11, 12}, {14, 15}, {16, 17},
                                            {18, 19}, {20, 21}, {22, 23}};
  std::set<int> numbers;
  for (int t = 0; t < TEAM_COUNT; ++t) {
    EXPECT_EQ(app.teams[t].carNumber[0], expected[t][0]) << "team " << t;
    EXPECT_EQ(app.teams[t].carNumber[1], expected[t][1]) << "team " << t;
    numbers.insert(app.teams[t].carNumber[0]);
    numbers.insert(app.teams[t].carNumber[1]);
  }
  // A set drops duplicates, so a size of 22 proves that no two cars share a number.
  EXPECT_EQ(numbers.size(), 22u);
  EXPECT_EQ(numbers.count(13), 0u);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 23);
}

TEST(NewCarSet, EveryTeamFieldTakesItsDefault) {
  AllocatedApp fixture;
  AppState& app = fixture.app;
  Scribble(app);
  NewCarSet(app);
  // The first four entries have values of their own and the remaining twelve are 1.
  const uint8_t colours[16] = {3, 14, 24, 48, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  for (int t = 0; t < TEAM_COUNT; ++t) {
    SCOPED_TRACE("team " + std::to_string(t));
    const TeamRecord& team = app.teams[t];
    // Names are Windows-1252, as the car-set file and the game hold them.
    EXPECT_STREQ(team.teamName, "Nom \xE9quipe");
    EXPECT_STREQ(team.engineName, "Moteur");
    EXPECT_EQ(team.enginePowerQualifying, 770);
    EXPECT_EQ(team.enginePowerRace, 760);
    EXPECT_EQ(team.failureProbability, 4000);
    // The one number here that differs between teams: each starts at the pit position equal to its
    // index.
    EXPECT_EQ(team.pitPosition, t);
    EXPECT_EQ(team.tyreMaker, 0);
    EXPECT_EQ(std::memcmp(team.pitCrewColours, colours, 16), 0);
    for (const DriverBlock& driver : team.driver) {
      EXPECT_STREQ(driver.name, "Nom Pilote");
      EXPECT_EQ(driver.performanceQualifying, 16100);
      EXPECT_EQ(driver.performanceRace, 16000);
      EXPECT_EQ(driver.abilityQualifying, 128);
      EXPECT_EQ(driver.abilityRace, 192);
      EXPECT_EQ(driver.sFlag, 0);
      // "Nom Pilote" takes 10 bytes and its terminator the 11th, so the rest of the field is
      // checked from offset 11 for remains of the filler.
      EXPECT_TRUE(AllZero(driver.name + 11, sizeof driver.name - 11));
    }
    EXPECT_TRUE(AllZero(team.teamName + 10, sizeof team.teamName - 10));
    EXPECT_TRUE(AllZero(team.numberPlace, sizeof team.numberPlace));
    EXPECT_TRUE(AllZero(team.numberSource, sizeof team.numberSource));
    EXPECT_TRUE(AllZero(team.carPath, sizeof team.carPath));
    EXPECT_TRUE(AllZero(team.carState, sizeof team.carState));
    EXPECT_TRUE(AllZero(team.cockpitPath, sizeof team.cockpitPath));
    EXPECT_TRUE(AllZero(team.cockpitState, sizeof team.cockpitState));
    EXPECT_TRUE(AllZero(team.pitCrewPath, sizeof team.pitCrewPath));
    EXPECT_TRUE(AllZero(team.pitCrewState, sizeof team.pitCrewState));
    EXPECT_TRUE(AllZero(team.driverMenuPath, sizeof team.driverMenuPath));
    EXPECT_EQ(team.driverMenuState, SLOT_EMPTY);
  }
}

TEST(NewCarSet, StagingRecordsAreZeroed) {
  AllocatedApp fixture;
  Scribble(fixture.app);
  NewCarSet(fixture.app);
  // The staging records run from index SCRATCH_TEAMS to the end of the array. They have to be
  // plain zero and must not get the default names and powers of the real teams.
  EXPECT_TRUE(AllZero(ScratchTeams(fixture.app), sizeof(TeamRecord) * (TEAM_RECORD_COUNT - SCRATCH_TEAMS)));
}

TEST(NewCarSet, DocumentGraphicsAndSeasonAreReset) {
  AllocatedApp fixture;
  AppState& app = fixture.app;
  Scribble(app);
  NewCarSet(app);
  EXPECT_EQ(app.documentVersion, 0u);
  EXPECT_EQ(app.documentModified, 0u);
  EXPECT_TRUE(AllZero(app.documentPath, PATH_CAPACITY));
  EXPECT_EQ(app.hasInfoText, 0);
  EXPECT_TRUE(AllZero(app.infoText, INFO_TEXT_CAPACITY));
  EXPECT_EQ(app.helmetsPresent[0], 0u);
  EXPECT_EQ(app.helmetsPresent[1], 0u);
  EXPECT_TRUE(AllZero(app.helmetImages, HELMET_IMAGES_SIZE));
  EXPECT_TRUE(AllZero(app.pitStands, sizeof(PitStandSlot) * PIT_STAND_COUNT));
  EXPECT_TRUE(AllZero(app.imageWork, IMAGE_WORK_SIZE));
  for (int k = 0; k < TYRE_SET_COUNT; ++k) {
    const TyreSet& set = app.tyres[k];
    // Names count from 1 while the array counts from 0, so set 0 is "Pneu 1". That is 6
    // characters, which is why the zero check starts at offset 6.
    EXPECT_EQ(std::string(set.name), "Pneu " + std::to_string(k + 1));
    EXPECT_TRUE(AllZero(set.name + 6, sizeof set.name - 6));
    EXPECT_TRUE(AllZero(set.texturePath, sizeof set.texturePath));
    EXPECT_TRUE(AllZero(set.textureState, sizeof set.textureState));
    EXPECT_TRUE(AllZero(set.rainPath, sizeof set.rainPath));
    EXPECT_EQ(set.rainState, SLOT_EMPTY);
  }
  // A few samples suffice to show that the season was reset from its 0x55 filler; SetDefaultSeason
  // has a test of its own for every field.
  EXPECT_EQ(app.season->points[0], 10);
  EXPECT_EQ(app.season->oppositionSpread, 1);
  EXPECT_EQ(app.season->powerDependsOnCar, 1);
  EXPECT_STREQ(app.season->levelName[1], "Niveaux Velarik-fr");
}

TEST(NewCarSet, LeavesSelectionStatusesPathsAndWindowsAlone) {
  AllocatedApp fixture;
  AppState& app = fixture.app;
  // Scribble writes none of the fields set here, so a changed value at the end can come only from
  // NewCarSet.
  app.currentTeam = 7;
  app.exeStatus = 1;
  app.saveStatus = -101;
  std::strcpy(app.gameFolder, "C:\\Jeux\\Zarvora");
  // These two were filled in by the allocation, so copies are taken now instead of comparing with
  // fixed texts.
  const std::string workFolder = app.workFolder, settingsPath = app.settingsPath;
  // The window fields only need a recognisable address to compare; the int behind it has no
  // meaning.
  int window = 0;
  app.mainWindow = &window;
  app.currentPage = &window;
  Scribble(app);
  NewCarSet(app);
  EXPECT_EQ(app.currentTeam, 7u);
  EXPECT_EQ(app.exeStatus, 1);
  EXPECT_EQ(app.saveStatus, -101);
  EXPECT_STREQ(app.gameFolder, "C:\\Jeux\\Zarvora");
  EXPECT_EQ(app.workFolder, workFolder);
  EXPECT_EQ(app.settingsPath, settingsPath);
  EXPECT_EQ(app.mainWindow, &window);
  EXPECT_EQ(app.currentPage, &window);
}
