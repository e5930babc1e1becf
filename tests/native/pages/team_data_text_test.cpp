// The program's own team data text file: what it writes, and what its readers make of it.
#include <gtest/gtest.h>

#include <string>

#include "platform/file_system.h"
#include "teams/team_data_files.h"
#include "teams_fixture.h"
#include "test_support.h"

namespace {

// Joins a set of team records, an AppState that points to them and a folder for the files of one
// test. Loads go through app, and their results are read in f.teams.
struct TextFileTest : ::testing::Test {
  TeamsFixture f;
  AppState app{};
  std::string folder = MakeTestFolder();

  void SetUp() override { app.teams = f.teams; }

  // Returns the full path so that a call can stand directly inside LoadTeamDataFile.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = folder + "/" + name;
    WriteWholeFile(path, text);
    return path;
  }
};

// Builds the text of one team in the current format. Team 3 gets numbers 7 and 8 and drivers P6
// and P7, and the figures 1 to 8 all differ, so two swapped fields are noticed. A non-empty first
// or second replaces everything after the "=" of that driver's line, the number and name included.
std::string StandardTeam(int t, const std::string& first = "", const std::string& second = "") {
  char header[32];
  // "%.2d" pads the index to two digits, as the section names need: team 3 is [Team #03].
  std::snprintf(header, sizeof header, "[Team #%.2d]\r\n", t);
  return std::string(header) + "Nom=T" + std::to_string(t) + ",E" + std::to_string(t) + "\r\n" +
         "Performance=800,810,5000\r\n" +
         "Premier Pilote=" + (first.empty() ? std::to_string(2 * t + 1) + ",P" + std::to_string(2 * t) + ",1,2,3,4" : first) +
         "\r\n" + "Second Pilote=" +
         (second.empty() ? std::to_string(2 * t + 2) + ",P" + std::to_string(2 * t + 1) + ",5,6,7,8" : second) + "\r\n";
}

// A whole current-format file; `edit` may replace one team's text.
std::string CurrentFile(int editedTeam = -1, const std::string& editedText = "", const std::string& version = "213") {
  // Puts [Fichier] in front of the teams, while the program's own writer puts it last. Between
  // them the tests load both orders.
  std::string text = "[Fichier]\r\nVersion=" + version + "\r\n";
  for (int t = 0; t < TEAM_COUNT; ++t) text += t == editedTeam ? editedText : StandardTeam(t);
  return text;
}

}  // namespace

TEST_F(TextFileTest, WritesTheFileAsTheProfileFunctionsLayItOut) {
  CopyBoundedText(f.teams[1].teamName, "");
  CopyBoundedText(f.teams[1].engineName, "");
  CopyBoundedText(f.teams[1].driver[1].name, "");
  f.teams[1].driver[1].abilityRace = -300;
  f.teams[2].failureProbability = 32767;
  const std::string path = folder + "/TEAMS.TXT";
  ASSERT_TRUE(SaveTeamTextFile(f.teams, path));

  std::string expected = "** Velarik - Fichier de Performance **\r\n";
  for (int t = 0; t < TEAM_COUNT; ++t) {
    char header[32];
    std::snprintf(header, sizeof header, "[Team #%.2d]\r\n", t);
    const std::string n = std::to_string(t);
    expected += header;
    expected += t == 1 ? "Nom=??,??\r\n" : "Nom=Team " + n + ",Eng " + n + "\r\n";
    // The order is race power, qualifying power, failure figure. The fixture's 760 is therefore
    // the race power and 770 the qualifying power.
    expected += t == 2 ? "Performance=760,770,32767\r\n" : "Performance=760,770,4000\r\n";
    // Each driver line gives number, name, then performance and ability for the race, then the
    // same pair for qualifying. The race figures come first, as in the Performance line.
    expected += "Premier Pilote=" + std::to_string(2 * t + 1) + ",Driver " + std::to_string(2 * t) + ",16000,192,16100,128\r\n";
    expected += t == 1 ? std::string("Second Pilote=4,??,16000,-300,16100,128\r\n")
                       : "Second Pilote=" + std::to_string(2 * t + 2) + ",Driver " + std::to_string(2 * t + 1) +
                             ",16000,192,16100,128\r\n";
  }
  // The version section closes the file, and its number 213 is what makes the reader take the
  // driver lines as six items.
  expected += "[Fichier]\r\nVersion=213\r\n";
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

TEST_F(TextFileTest, SavedFileReadsBackTheSameFigures) {
  // -32767 is the lowest ability the reader lets through, so it must survive the round trip
  // without being clamped.
  f.teams[4].driver[0].abilityQualifying = -32767;
  f.teams[4].driver[0].sFlag = 1;
  f.teams[7].carNumber[1] = 0;
  CopyBoundedText(f.teams[9].teamName, "");  // written as ?? and read back empty
  CopyBoundedText(f.teams[9].driver[1].name, "Exactly23CharactersLong");
  CopyBoundedText(f.teams[3].engineName, "Mot\xE9ur");  // Windows-1252 text
  // Keeps the figures as they were saved, to be compared with what a second, separate fixture gets
  // from the file.
  const std::vector<TeamRecord> saved(f.teams, f.teams + TEAM_COUNT);
  const std::string path = folder + "/round.txt";
  ASSERT_TRUE(SaveTeamTextFile(f.teams, path));

  TeamsFixture other;
  // Gives the target pit positions of its own, which the load must leave in place: team 0 keeps 10
  // and team 4 keeps 6.
  for (int t = 0; t < TEAM_COUNT; ++t) other.teams[t].pitPosition = static_cast<uint16_t>(10 - t);
  AppState otherApp{};
  otherApp.teams = other.teams;
  ASSERT_TRUE(LoadTeamDataFile(otherApp, path));
  for (int t = 0; t < TEAM_COUNT; ++t) {
    const TeamRecord& a = saved[t];
    const TeamRecord& b = other.teams[t];
    EXPECT_STREQ(a.teamName, b.teamName) << t;
    EXPECT_STREQ(a.engineName, b.engineName) << t;
    EXPECT_EQ(a.enginePowerQualifying, b.enginePowerQualifying);
    EXPECT_EQ(a.enginePowerRace, b.enginePowerRace);
    EXPECT_EQ(a.failureProbability, b.failureProbability);
    EXPECT_EQ(b.pitPosition, 10 - t);  // not part of the file
    for (int slot = 0; slot < 2; ++slot) {
      EXPECT_EQ(a.carNumber[slot], b.carNumber[slot]);
      EXPECT_STREQ(a.driver[slot].name, b.driver[slot].name);
      EXPECT_EQ(a.driver[slot].performanceQualifying, b.driver[slot].performanceQualifying);
      EXPECT_EQ(a.driver[slot].performanceRace, b.driver[slot].performanceRace);
      EXPECT_EQ(a.driver[slot].abilityQualifying, b.driver[slot].abilityQualifying);
      EXPECT_EQ(a.driver[slot].abilityRace, b.driver[slot].abilityRace);
      EXPECT_EQ(b.driver[slot].sFlag, 0);  // the "S" flag is not part of the text file
    }
  }
  EXPECT_STREQ(other.teams[9].teamName, "");
}

TEST_F(TextFileTest, CurrentReaderStoresItemsInTheirFields) {
  const std::string path = Write("A.TXT", CurrentFile());
  ASSERT_TRUE(LoadTeamDataFile(app, path));
  const TeamRecord& t3 = f.teams[3];
  EXPECT_STREQ(t3.teamName, "T3");
  EXPECT_STREQ(t3.engineName, "E3");
  // The first item of the Performance line is the race power, so 800 belongs here and 810 to
  // qualifying.
  EXPECT_EQ(t3.enginePowerRace, 800);
  EXPECT_EQ(t3.enginePowerQualifying, 810);
  EXPECT_EQ(t3.failureProbability, 5000);
  // StandardTeam numbers the first car 2 * 3 + 1 = 7.
  EXPECT_EQ(t3.carNumber[0], 7);
  EXPECT_STREQ(t3.driver[0].name, "P6");
  EXPECT_EQ(t3.driver[0].performanceRace, 1);
  EXPECT_EQ(t3.driver[0].abilityRace, 2);
  EXPECT_EQ(t3.driver[0].performanceQualifying, 3);
  EXPECT_EQ(t3.driver[0].abilityQualifying, 4);
  EXPECT_EQ(t3.carNumber[1], 8);
  EXPECT_EQ(t3.driver[1].abilityQualifying, 8);
}

TEST_F(TextFileTest, OutOfRangeValuesAreClamped) {
  // Each item breaks a different limit: 150 becomes 99, -5 becomes 0, -40000 becomes -32767, and
  // 99999 and 40000 both become 32767. The second driver's -3 tests the lower end of the car
  // number.
  std::string team = StandardTeam(2, "150,Clamp,-5,-40000,99999,40000", "-3,Low,0,0,0,0");
  // The text replaced is 12 characters long. 1598 sits exactly on the limit and must stay, while
  // 1700 must come down to it.
  team.replace(team.find("800,810,5000"), 12, "1598,1700,100");
  const std::string path = Write("B.TXT", CurrentFile(2, team));
  ASSERT_TRUE(LoadTeamDataFile(app, path));
  const TeamRecord& t = f.teams[2];
  EXPECT_EQ(t.enginePowerRace, 1598);  // the highest power the writer and the pages allow
  EXPECT_EQ(t.enginePowerQualifying, 1598);
  EXPECT_EQ(t.failureProbability, 100);
  EXPECT_EQ(t.carNumber[0], 99);
  EXPECT_EQ(t.driver[0].performanceRace, 0);
  EXPECT_EQ(t.driver[0].abilityRace, -32767);
  EXPECT_EQ(t.driver[0].performanceQualifying, 32767);
  EXPECT_EQ(t.driver[0].abilityQualifying, 32767);
  EXPECT_EQ(t.carNumber[1], 0);
}

TEST_F(TextFileTest, NamesThatDoNotFitAreIgnoredAndMarksEmptyThem) {
  // One name is a character too long for a driver's field and the other fills it exactly, since 23
  // characters leave room for the terminator.
  const std::string name24(24, 'x'), name23(23, 'y');
  std::string team = StandardTeam(5, "11," + name24 + ",1,2,3,4", "12," + name23 + ",1,2,3,4");
  team.replace(team.find("T5,E5"), 5, "ThirteenChars,??");
  const std::string path = Write("C.TXT", CurrentFile(5, team));
  ASSERT_TRUE(LoadTeamDataFile(app, path));
  // A name that is too long is dropped here, whereas the .PER reader cuts it to 12 characters.
  EXPECT_STREQ(f.teams[5].teamName, "Team 5");  // 13 characters: kept as it was
  EXPECT_STREQ(f.teams[5].engineName, "");
  EXPECT_STREQ(f.teams[5].driver[0].name, "Driver 10");
  EXPECT_STREQ(f.teams[5].driver[1].name, name23.c_str());
  EXPECT_EQ(f.teams[5].carNumber[0], 11);  // the other items are still read
}

TEST_F(TextFileTest, OlderFilesConvertFromThePredecessorScale) {
  std::string text = "[Fichier]\r\nVersion=150\r\nPiloteZero=1\r\n";
  // An older driver line has five items: number, name, race performance, qualifying performance
  // and one ability, which goes into both the race and the qualifying field.
  for (int t = 0; t < TEAM_COUNT; ++t)
    text += "[Team #" + std::string(t < 10 ? "0" : "") + std::to_string(t) + "]\r\nNom=A,B\r\nPerformance=1,2,3\r\n" +
            "Premier Pilote=1,Old,32767,15751,32767\r\nSecond Pilote=3,Older,100,20000,0\r\n";
  const std::string path = Write("OLD.TXT", text);
  ASSERT_TRUE(LoadTeamDataFile(app, path));
  const TeamRecord& t = f.teams[6];
  EXPECT_EQ(t.carNumber[0], 0);  // number 1 becomes 0 under PiloteZero
  EXPECT_EQ(t.carNumber[1], 3);
  EXPECT_EQ(t.driver[0].performanceRace, 16505);  // (32767 - 15751) * 97 / 100
  EXPECT_EQ(t.driver[0].performanceQualifying, 0);
  // 32767 * 2000 / 32767 + 128 = 2128, the top of the converted scale. The 0 of the second driver
  // gives its bottom, 128.
  EXPECT_EQ(t.driver[0].abilityRace, 2128);
  EXPECT_EQ(t.driver[0].abilityQualifying, 2128);
  EXPECT_EQ(t.driver[1].performanceRace, 0);  // below the predecessor's floor
  // 4249 * 97 / 100 is 4121 after truncation. The expected value repeats the order of multiplying
  // before dividing, because dividing first would lose the remainder.
  EXPECT_EQ(t.driver[1].performanceQualifying, (20000 - 15751) * 97 / 100);
  EXPECT_EQ(t.driver[1].abilityRace, 128);
  EXPECT_EQ(t.driver[1].abilityQualifying, 128);
}

TEST_F(TextFileTest, OlderFilesWithoutPiloteZeroKeepNumberOne) {
  std::string text = "[Fichier]\r\nVersion=1\r\n";
  for (int t = 0; t < TEAM_COUNT; ++t)
    text += "[Team #" + std::string(t < 10 ? "0" : "") + std::to_string(t) +
            "]\r\nNom=A,B\r\nPerformance=1,2,3\r\nPremier Pilote=1,X,16000,16000,16384\r\nSecond Pilote=2,Y,1,2,3\r\n";
  ASSERT_TRUE(LoadTeamDataFile(app, Write("OLD1.TXT", text)));
  // The same number as in the test above, but without the PiloteZero key it stays 1.
  EXPECT_EQ(f.teams[0].carNumber[0], 1);
  // 16384 * 2000 / 32767 truncates to 1000, and with 128 added gives 1128. Clearing the lowest bit
  // changes nothing here, as the sum is already even.
  EXPECT_EQ(f.teams[0].driver[0].abilityRace, (16384 * 2000 / 32767 + 128) & ~1);
}

TEST_F(TextFileTest, FailedLoadsLeaveTheCarSetAsItWas) {
  std::string oneNameItem = StandardTeam(4);
  oneNameItem.replace(oneNameItem.find("T4,E4"), 5, "OnlyOne");
  std::string missingKey = StandardTeam(10);
  // Cuts off everything from the second driver's line, so that the section exists but lacks one of
  // its keys.
  missingKey.erase(missingKey.find("Second Pilote"));
  // Five items are right for an older version, but under Version=213 the line has to be refused
  // and not converted.
  const std::string fiveItems = StandardTeam(3, "1,Five,1,2,3");
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"one_name_item.txt", CurrentFile(4, oneNameItem)},
      {"missing_key.txt", CurrentFile(10, missingKey)},
      {"five_items_in_current.txt", CurrentFile(3, fiveItems)},
      {"no_version.txt", CurrentFile().substr(CurrentFile().find("[Team"))},
      {"version_zero.txt", CurrentFile(-1, "", "0")},
      {"empty_items.txt", CurrentFile(0, "[Team #00]\r\nNom=,,A,,\r\nPerformance=1,2,3\r\n"
                                         "Premier Pilote=1,a,1,1,1,1\r\nSecond Pilote=1,a,1,1,1,1\r\n")},
  };
  const std::vector<TeamRecord> before(f.teams, f.teams + TEAM_COUNT);
  // In missing_key.txt the fault comes after ten good teams, so a reader that stored each team as
  // it went would fail the memcmp. The names in empty_items.txt have five places but yield one
  // item, too few for team and engine.
  for (const auto& c : cases) {
    EXPECT_FALSE(LoadTeamDataFile(app, Write(c.name, c.text))) << c.name;
    EXPECT_EQ(std::memcmp(before.data(), f.teams, sizeof(TeamRecord) * TEAM_COUNT), 0) << c.name;
  }
  EXPECT_FALSE(LoadTeamDataFile(app, folder + "/missing.txt"));
}

TEST_F(TextFileTest, EmptyItemsAreSkippedWhenSplitting) {
  // The blanks between commas count for nothing: ",,A,,B" is A and B, and "1,,2,3" is three
  // figures, so 2 is the qualifying power and not the failure figure.
  const std::string team = "[Team #00]\r\nNom=,,A,,B\r\nPerformance=1,,2,3\r\n"
                           "Premier Pilote=1,a,1,1,1,1\r\nSecond Pilote=1,a,1,1,1,1\r\n";
  ASSERT_TRUE(LoadTeamDataFile(app, Write("split.txt", CurrentFile(0, team))));
  EXPECT_STREQ(f.teams[0].teamName, "A");
  EXPECT_STREQ(f.teams[0].engineName, "B");
  EXPECT_EQ(f.teams[0].enginePowerQualifying, 2);
}

TEST_F(TextFileTest, TheExtensionChoosesTheReader) {
  const std::string text = CurrentFile();
  EXPECT_TRUE(LoadTeamDataFile(app, Write("lower.txt", text)));
  // The case of the extension is ignored.
  EXPECT_TRUE(LoadTeamDataFile(app, Write("Mixed.TxT", text)));
  // The text is the same one that loads under .txt, so the refusal comes from the name and not
  // from the content.
  EXPECT_FALSE(LoadTeamDataFile(app, Write("other.dat", text)));
  EXPECT_FALSE(LoadTeamDataFile(app, Write("noextension", text)));
  // The dot belongs to the folder's name. The file itself has no extension, so a search for the
  // last dot in the full path must not take it for one.
  EXPECT_FALSE(LoadTeamDataFile(app, folder + "/dir.txt/inside"));
}

TEST_F(TextFileTest, SavingReplacesTheOldFileOnlyWhenTheNewOneIsComplete) {
  // With no folder to write into, the save has to report failure and not just leave nothing
  // behind.
  EXPECT_FALSE(SaveTeamTextFile(f.teams, folder + "/no/such/folder/T.TXT"));
  const std::string path = Write("OLD_CONTENT.TXT", "[Other]\r\nKey=1\r\n");
  // The old file holds a section that the writer does not know. It must be gone afterwards,
  // because a save replaces the file and does not merge its keys into it.
  ASSERT_TRUE(SaveTeamTextFile(f.teams, path));
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), TeamTextFileBytes(f.teams));  // nothing of the old
  EXPECT_EQ(ListFiles(folder).size(), 1u);                                        // no temporary left
}

TEST_F(TextFileTest, APowerSavedAtTheHighestValueReadsBackUnchanged) {
  f.teams[6].enginePowerRace = 1598;
  f.teams[6].enginePowerQualifying = 1597;
  const std::string path = folder + "/power.txt";
  ASSERT_TRUE(SaveTeamTextFile(f.teams, path));
  // Clears the values in memory so that the ones checked below must have come from the file.
  f.teams[6].enginePowerRace = f.teams[6].enginePowerQualifying = 0;
  ASSERT_TRUE(LoadTeamDataFile(app, path));
  EXPECT_EQ(f.teams[6].enginePowerRace, 1598);
  EXPECT_EQ(f.teams[6].enginePowerQualifying, 1597);
}

// The comma separates the items of a line, so a name such as "A,B" would be read back as two items
// and push the others out of place. The save therefore refuses it before it touches the old file.
TEST_F(TextFileTest, NamesWithACommaAreRefusedAndTheOldFileKept) {
  struct Case {
    int team;
    int field;  // 0 team name, 1 engine name, 2 driver 0, 3 driver 1
    const char* name;
    const char* described;
  };
  // The expected descriptions are French text in Windows-1252, with \xAB and \xBB as the quotation
  // marks. For an engine or driver name the text adds the team's name, so that the user can find
  // the entry.
  const Case cases[] = {{3, 0, "A,B", "nom d'\xE9quipe \xAB A,B \xBB"},
                        {0, 1, "V,8", "nom de moteur \xAB V,8 \xBB de l'\xE9quipe Team 0"},
                        {10, 3, "Smith, J", "nom de pilote \xAB Smith, J \xBB de l'\xE9quipe Team 10"}};
  const std::string path = Write("KEPT.TXT", "old content");
  for (const Case& c : cases) {
    // A fresh set for each case, so that one comma exists at a time and the description must name
    // that one.
    TeamsFixture g;
    TeamRecord& team = g.teams[c.team];
    if (c.field == 0) CopyBoundedText(team.teamName, c.name);
    if (c.field == 1) CopyBoundedText(team.engineName, c.name);
    if (c.field >= 2) CopyBoundedText(team.driver[c.field - 2].name, c.name);
    EXPECT_EQ(TeamNameWithComma(g.teams), c.described) << c.name;
    EXPECT_FALSE(SaveTeamTextFile(g.teams, path)) << c.name;
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old content") << c.name;
  }
  // An empty result means that no name holds a comma.
  EXPECT_EQ(TeamNameWithComma(f.teams), "");
}

TEST_F(TextFileTest, AFullDiskLeavesTheOldFileWhole) {
  const std::string path = Write("SAFE.TXT", std::string(4000, 'x'));
  // The function handed to RunWithWriteLimit gets its inputs through a single void pointer, so the
  // teams and the path travel together in this struct.
  struct Save {
    const TeamRecord* teams;
    std::string path;
  } save{f.teams, path};
  // Captures nothing, which is what allows it to be passed along with a separate context pointer.
  auto run = [](void* context) {
    const Save& s = *static_cast<Save*>(context);
    return SaveTeamTextFile(s.teams, s.path);
  };
  EXPECT_EQ(RunWithWriteLimit(300, run, &save), 0);  // the new text is about 2 KB: it cannot be written
  // The old content is longer than the new text, so a save that opened the file itself for writing
  // would show as a shortened or partly changed file.
  EXPECT_EQ(ReadWholeFile(path), std::vector<uint8_t>(4000, 'x'));
  // The unfinished new file must be removed as well when the save fails.
  EXPECT_EQ(ListFiles(folder).size(), 1u);
  // The same save with room for 1 MB succeeds, which shows that the limit caused the failure
  // above.
  EXPECT_EQ(RunWithWriteLimit(1 << 20, run, &save), 1);
  EXPECT_EQ(ReadWholeFile(path).size(), TeamTextFileBytes(f.teams).size());
}
