// The ".PER" file of another tool: sections by kind of data, keys by car or team index.
#include <gtest/gtest.h>

#include "teams/team_data_files.h"
#include "teams_fixture.h"
#include "test_support.h"

namespace {

// app.teams points into the fixture's own records, so whatever LoadTeamDataFile stores can be
// checked directly in f.teams.
struct PerTest : ::testing::Test {
  TeamsFixture f;
  AppState app{};
  std::string folder = MakeTestFolder();
  void SetUp() override { app.teams = f.teams; }
};

}  // namespace

TEST_F(PerTest, AFileWithoutKeysGivesTheDefaultsOfAFreshCarSet) {
  // The .PER file has no key for these two fields. They are set to marks here to show that filling
  // in the defaults leaves them alone.
  f.teams[3].driver[1].sFlag = 1;
  f.teams[3].pitPosition = 9;
  const std::string path = folder + "/EMPTY.PER";
  WriteWholeFile(path, std::string("; nothing here\r\n"));
  ASSERT_TRUE(LoadTeamDataFile(app, path));
  for (int t = 0; t < TEAM_COUNT; ++t) {
    const TeamRecord& team = f.teams[t];
    EXPECT_STREQ(team.teamName, "Nom \xE9quipe");
    EXPECT_STREQ(team.engineName, "Moteur");
    EXPECT_EQ(team.enginePowerQualifying, 770);
    EXPECT_EQ(team.enginePowerRace, 760);
    EXPECT_EQ(team.failureProbability, 4000);
    for (int slot = 0; slot < 2; ++slot) {
      const DriverBlock& d = team.driver[slot];
      // The default number is the car's index counted from 0: team 3 gets 6 and 7. The text file's
      // usual numbers start from 1 instead.
      EXPECT_EQ(team.carNumber[slot], 2 * t + slot);
      EXPECT_STREQ(d.name, "Nom Pilote");
      EXPECT_EQ(d.performanceQualifying, 16100);
      EXPECT_EQ(d.performanceRace, 16000);
      EXPECT_EQ(d.abilityQualifying, 128);
      EXPECT_EQ(d.abilityRace, 192);
    }
  }
  EXPECT_EQ(f.teams[3].driver[1].sFlag, 1);  // not part of the file
  EXPECT_EQ(f.teams[3].pitPosition, 9);
}

TEST_F(PerTest, KeysAreReadWithTheirLimits) {
  const std::string path = folder + "/DATA.per";
  // Driver sections are keyed by car index, two per team: key 3 is team 1, slot 1, key 4 is team
  // 2, slot 0, and key 5 is team 2, slot 1. Team sections use the team index itself.
  WriteWholeFile(path, std::string("[Nom]\r\n3=Pilote trois\r\n4=AVeryLongDriverNameOfThirtyChars\r\n"
                                   "[NBR]\r\n3=42\r\n4=150\r\n5=-2\r\n"
                                   "[QP]\r\n3=40000\r\n[CP]\r\n3=-7\r\n4=12345\r\n"
                                   "[QA]\r\n3=-100\r\n[CA]\r\n3=50000\r\n"
                                   "[NOME]\r\n1=Equipe un\r\n2=ThirteenChars\r\n"
                                   "[TENG]\r\n1=V12\r\n"
                                   "[TQP]\r\n1=33617\r\n2=40000\r\n3=100\r\n"
                                   "[TRP]\r\n1=33000\r\n"
                                   "[TERREUR]\r\n1=40000\r\n2=123\r\n"));
  ASSERT_TRUE(LoadTeamDataFile(app, path));
  const DriverBlock& d3 = f.teams[1].driver[1];
  EXPECT_STREQ(d3.name, "Pilote trois");
  EXPECT_EQ(f.teams[1].carNumber[1], 42);
  EXPECT_EQ(d3.performanceQualifying, 32767);
  // A performance stops at 0, but an ability may be negative, as the -100 below shows.
  EXPECT_EQ(d3.performanceRace, 0);
  EXPECT_EQ(d3.abilityQualifying, -100);
  EXPECT_EQ(d3.abilityRace, 32767);
  EXPECT_STREQ(f.teams[2].driver[0].name, "AVeryLongDriverNameOfTh");  // cut to 23 characters
  // Car numbers are held between 0 and 99: 150 becomes 99 and -2 becomes 0.
  EXPECT_EQ(f.teams[2].carNumber[0], 99);
  EXPECT_EQ(f.teams[2].carNumber[1], 0);
  EXPECT_EQ(f.teams[2].driver[0].performanceRace, 12345);
  EXPECT_STREQ(f.teams[1].teamName, "Equipe un");
  EXPECT_STREQ(f.teams[2].teamName, "ThirteenChar");  // cut to 12 characters
  EXPECT_STREQ(f.teams[1].engineName, "V12");
  EXPECT_EQ(f.teams[1].enginePowerQualifying, 800);  // 33617 - 32817
  // 40000 - 32817 = 7183 is over the limit and comes out as 1579, which is lower than the 1598
  // that the text file's reader accepts.
  EXPECT_EQ(f.teams[2].enginePowerQualifying, 1579);
  // 100 - 32817 is negative, so the power is held at 0 and does not wrap round in its unsigned
  // field.
  EXPECT_EQ(f.teams[3].enginePowerQualifying, 0);
  // 33000 - 32817 = 183: race power uses the same offset as qualifying power.
  EXPECT_EQ(f.teams[1].enginePowerRace, 183);
  EXPECT_EQ(f.teams[1].failureProbability, 32767);
  EXPECT_EQ(f.teams[2].failureProbability, 123);
}

TEST_F(PerTest, AMissingFileIsRefused) {
  // Every key has a default, but a file that is not there must not reset all teams.
  const std::vector<TeamRecord> before(f.teams, f.teams + TEAM_COUNT);
  EXPECT_FALSE(LoadTeamDataFile(app, folder + "/NONE.PER"));
  EXPECT_EQ(std::memcmp(before.data(), f.teams, sizeof(TeamRecord) * TEAM_COUNT), 0);
}
