// The teams page as the user works it: picking teams in the team list, editing names and figures,
// exchanging drivers, the number lists and "S" buttons, the scroll bars at their ends, the game
// tables of a stand-in installation, and the team data files.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/file_checksum.h"
#include "game/game_exe.h"
#include "game/game_tables.h"
#include "platform/file_system.h"
#include "resources/string_table.h"
#include "teams_pages_fixture.h"

namespace {

std::wstring Text(HWND dialog, int control) { return ControlText(dialog, control); }

const wchar_t* const LOAD_FAILED = L"Imposible de Charger le Fichier!";

}  // namespace

// Each test starts with the main window running, the teams page open and the distinct car set
// loaded, so expected figures can be worked out from indexes: team t owns cars 2t and 2t+1, and
// car c holds the driver "Driver c". Tests act through window messages and then compare the page,
// the team list pane and the records in App().
class TeamsPageTest : public TeamsPagesTest {
 protected:
  // The order matters: the page must exist before UseDistinctCarSet, whose reload broadcast makes
  // the open windows show the new records and whose last steps clear documentModified. A fatal
  // failure here makes GoogleTest skip the test body, so tests can use page without checking it.
  void SetUp() override {
    TeamsPagesTest::SetUp();
    Start();
    page = ShowTeamsPage();
    ASSERT_NE(page, nullptr);
    UseDistinctCarSet();
  }
  // Clicks the pane's real button, so the selection reaches the page by the program's own route,
  // then lets queued messages run. The button's id is the first id plus t, so t must be a valid
  // team index from 0.
  void PickTeam(int t) {
    SendMessageW(GetDlgItem(TeamList(), IDC_TEAM_BUTTON_FIRST + t), BM_CLICK, 0, 0);
    PumpMessages(10);
  }
  HWND page = nullptr;
};

TEST_F(TeamsPageTest, ShowsTheCurrentTeamAndFollowsTheTeamList) {
  EXPECT_EQ(Text(page, IDC_TEAMS_TEAM_NAME), L"Team 0");
  PickTeam(3);
  EXPECT_EQ(App().currentTeam, 3u);
  EXPECT_EQ(Text(page, IDC_TEAMS_TEAM_NAME), L"Team 3");
  EXPECT_EQ(Text(page, IDC_TEAMS_ENGINE_NAME), L"Eng 3");
  // Each bar's value label has the bar's own id plus IDC_TEAMS_VALUE_OFFSET. The figures follow
  // from the car set: 700 + 3 for qualifying, 690 + 3 for the race.
  EXPECT_EQ(Text(page, IDC_TEAMS_POWER_QUALIFYING + IDC_TEAMS_VALUE_OFFSET), L"703 BHP");
  EXPECT_EQ(Text(page, IDC_TEAMS_POWER_RACE + IDC_TEAMS_VALUE_OFFSET), L"693 BHP");
  EXPECT_EQ(Text(page, IDC_TEAMS_FAILURE + IDC_TEAMS_VALUE_OFFSET), L"3003");
  EXPECT_EQ(Text(page, IDC_TEAMS_DRIVER_NAME_FIRST), L"Driver 6");
  EXPECT_EQ(Text(page, IDC_TEAMS_DRIVER_NAME_FIRST + 1), L"Driver 7");
  // The suffix _1 or _2 is the seat. Team 3's second seat is car 2*3+1 = 7, giving 16000 + 7; its
  // first seat is car 6, giving a race ability of -100 - 6 = -106.
  EXPECT_EQ(Text(page, IDC_TEAMS_PERFORMANCE_QUALIFYING_2 + IDC_TEAMS_VALUE_OFFSET), L"16007");
  EXPECT_EQ(Text(page, IDC_TEAMS_ABILITY_RACE_1 + IDC_TEAMS_VALUE_OFFSET), L"-106");
  EXPECT_EQ(GetScrollPos(GetDlgItem(page, IDC_TEAMS_ABILITY_RACE_1), SB_CTL), -106);
  // The two kinds of list carry different item data: a driver list holds the car index counted
  // from 0, a number list holds the car number itself. Car 6 therefore selects 6 in one and 7 in
  // the other.
  EXPECT_EQ(SelectedData(page, IDC_TEAMS_DRIVER_LIST_FIRST), 6);
  EXPECT_EQ(SelectedData(page, IDC_TEAMS_DRIVER_LIST_FIRST + 1), 7);
  EXPECT_EQ(SelectedData(page, IDC_TEAMS_NUMBER_LIST_FIRST), 7);
  EXPECT_EQ(SelectedData(page, IDC_TEAMS_NUMBER_LIST_FIRST + 1), 8);
  // Every driver list offers the drivers of all teams, two for each, while a number list runs from
  // 0 to 99, so an entry's index there equals its number.
  EXPECT_EQ(SendDlgItemMessageW(page, IDC_TEAMS_DRIVER_LIST_FIRST, CB_GETCOUNT, 0, 0), 22);
  EXPECT_EQ(SendDlgItemMessageW(page, IDC_TEAMS_NUMBER_LIST_FIRST, CB_GETCOUNT, 0, 0), 100);
  EXPECT_EQ(ListEntry(page, IDC_TEAMS_NUMBER_LIST_FIRST, 5), L"[05]");
  EXPECT_EQ(ListEntry(page, IDC_TEAMS_DRIVER_LIST_FIRST, 21), L"[22] Driver 21");
  EXPECT_EQ(App().documentModified, 0u);  // showing is not editing
}

TEST_F(TeamsPageTest, EditingNamesUpdatesTheTeamListAndTheDriverLists) {
  PickTeam(2);
  TypeInto(page, IDC_TEAMS_TEAM_NAME, L"Écurie Bleue");
  // The page shows UTF-16 but the record keeps Windows-1252 bytes, where É is C9. The literal is
  // split because the following "c" is a hex digit and would otherwise become part of the escape.
  EXPECT_STREQ(Team(2).teamName, "\xC9" "curie Bleue");
  EXPECT_EQ(ControlText(TeamList(), IDC_TEAM_BUTTON_FIRST + 2), L" Écurie Bleue - Eng 2");
  EXPECT_EQ(App().documentModified, 1u);
  EXPECT_EQ(Title().back(), L'*');

  TypeInto(page, IDC_TEAMS_ENGINE_NAME, L"ThirteenChars");  // at most 12 characters
  EXPECT_STREQ(Team(2).engineName, "ThirteenChar");
  // With an empty team name the button shows the engine name alone, without the " - " that
  // otherwise joins the two.
  TypeInto(page, IDC_TEAMS_TEAM_NAME, L"");
  EXPECT_EQ(ControlText(TeamList(), IDC_TEAM_BUTTON_FIRST + 2), L" ThirteenChar");

  // Car 5 is team 2's second seat. Its new name has to appear in both driver lists, since each of
  // them lists this driver.
  TypeInto(page, IDC_TEAMS_DRIVER_NAME_FIRST + 1, L"A driver with a long name here");
  EXPECT_STREQ(Driver(5).name, "A driver with a long na");  // 23 characters
  EXPECT_EQ(ListEntry(page, IDC_TEAMS_DRIVER_LIST_FIRST, 5), L"[06] A driver with a long na");
  EXPECT_EQ(ListEntry(page, IDC_TEAMS_DRIVER_LIST_FIRST + 1, 5), L"[06] A driver with a long na");
}

TEST_F(TeamsPageTest, ChoosingTheTeamsSecondDriverExchangesTheTwoDrivers) {
  PickTeam(1);
  // The flag is written straight into the record, so the windows know nothing of it until Reloaded
  // makes them read the car set again. Reloaded also clears documentModified, which lets the last
  // check see the exchange alone.
  Driver(3).sFlag = 1;
  Reloaded();
  PickListData(page, IDC_TEAMS_DRIVER_LIST_FIRST, 3);
  EXPECT_STREQ(Driver(2).name, "Driver 3");
  EXPECT_STREQ(Driver(3).name, "Driver 2");
  EXPECT_EQ(Driver(2).sFlag, 1);
  EXPECT_EQ(Driver(2).performanceQualifying, 16003);
  // The exchange swaps the DriverBlock contents, while carNumber belongs to the TeamRecord and
  // stays: team 1 keeps 2*1+1 = 3 and 4.
  EXPECT_EQ(Team(1).carNumber[0], 3);  // the numbers stay with the cars
  EXPECT_EQ(Team(1).carNumber[1], 4);
  EXPECT_EQ(Text(page, IDC_TEAMS_DRIVER_NAME_FIRST), L"Driver 3");
  EXPECT_EQ(Text(page, IDC_TEAMS_PERFORMANCE_QUALIFYING_1 + IDC_TEAMS_VALUE_OFFSET), L"16003");
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_TEAMS_S_FLAG_FIRST), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_TEAMS_S_FLAG_FIRST + 1), BST_UNCHECKED);
  // The item data names a seat, not a person. After the exchange Driver 3 sits in car 2, so the
  // first list goes back to selecting 2 although the user picked entry 3.
  EXPECT_EQ(SelectedData(page, IDC_TEAMS_DRIVER_LIST_FIRST), 2);
  EXPECT_EQ(ListEntry(page, IDC_TEAMS_DRIVER_LIST_FIRST, 2), L"[03] Driver 3 (S)");
  EXPECT_EQ(App().documentModified, 1u);
}

TEST_F(TeamsPageTest, ChoosingADriverOfAnotherTeamExchangesAcrossTeams) {
  // Data 8 is car 8, which is team 8 / 2 = 4, seat 8 % 2 = 0. The other team's record changes
  // although only team 0 is on show.
  PickListData(page, IDC_TEAMS_DRIVER_LIST_FIRST + 1, 8);  // team 0's second seat, team 4's first
  EXPECT_STREQ(Driver(1).name, "Driver 8");
  EXPECT_STREQ(Driver(8).name, "Driver 1");
  EXPECT_EQ(Text(page, IDC_TEAMS_DRIVER_NAME_FIRST + 1), L"Driver 8");
  PickTeam(4);
  EXPECT_EQ(Text(page, IDC_TEAMS_DRIVER_NAME_FIRST), L"Driver 1");
  // Driver 1 took his own figure along, 15000 + 1, but the list below labels him [09], the number
  // of the car he now drives.
  EXPECT_EQ(Text(page, IDC_TEAMS_PERFORMANCE_RACE_1 + IDC_TEAMS_VALUE_OFFSET), L"15001");
  EXPECT_EQ(ListEntry(page, IDC_TEAMS_DRIVER_LIST_FIRST, 8), L"[09] Driver 1");
}

TEST_F(TeamsPageTest, ASelectionWhileTheListIsDroppedDownChangesNothing) {
  HWND list = GetDlgItem(page, IDC_TEAMS_DRIVER_LIST_FIRST);
  SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
  // CB_SETCURSEL sends no notification of its own, so the test sends CBN_SELCHANGE itself. This is
  // the state of a user moving through the open list, where exchanging at each step would shuffle
  // drivers merely passed over.
  SendMessageW(list, CB_SETCURSEL, 4, 0);
  Notify(page, IDC_TEAMS_DRIVER_LIST_FIRST, CBN_SELCHANGE);
  EXPECT_STREQ(Driver(0).name, "Driver 0");
  // Closing the list makes the combo box send CBN_CLOSEUP to the page; only then is entry 4, still
  // selected, carried out as an exchange.
  SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
  PumpMessages(10);
  EXPECT_STREQ(Driver(0).name, "Driver 4");  // the choice counts once the list has closed
}

TEST_F(TeamsPageTest, CarNumbersAndSButtons) {
  PickListData(page, IDC_TEAMS_NUMBER_LIST_FIRST + 1, 42);
  EXPECT_EQ(Team(0).carNumber[1], 42);
  // The entry for car 1 is checked in the first seat's list, because a new number must refresh the
  // labels in both driver lists, not just those of the seat being edited.
  EXPECT_EQ(ListEntry(page, IDC_TEAMS_DRIVER_LIST_FIRST, 1), L"[42] Driver 1");
  EXPECT_EQ(SelectedData(page, IDC_TEAMS_NUMBER_LIST_FIRST + 1), 42);
  PickListData(page, IDC_TEAMS_NUMBER_LIST_FIRST, 42);  // numbers may repeat
  EXPECT_EQ(Team(0).carNumber[0], 42);

  // Each click flips the flag between 0 and 1. The "(S)" mark is looked up in the other seat's
  // list to show that both lists are rebuilt.
  Click(page, IDC_TEAMS_S_FLAG_FIRST);
  EXPECT_EQ(Driver(0).sFlag, 1);
  EXPECT_EQ(ListEntry(page, IDC_TEAMS_DRIVER_LIST_FIRST + 1, 0), L"[42] Driver 0 (S)");
  Click(page, IDC_TEAMS_S_FLAG_FIRST);
  EXPECT_EQ(Driver(0).sFlag, 0);

  // A number above 99 (from a predecessor file) selects nothing but still shows in the lists.
  Team(0).carNumber[0] = 123;
  Reloaded();
  // The list has no entry for 123, so nothing is selected and CB_ERR comes back. The record keeps
  // its value, and the driver label prints all three digits, though smaller numbers are padded to
  // two.
  EXPECT_EQ(SendDlgItemMessageW(page, IDC_TEAMS_NUMBER_LIST_FIRST, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(ListEntry(page, IDC_TEAMS_DRIVER_LIST_FIRST, 0), L"[123] Driver 0");
}

TEST_F(TeamsPageTest, ScrollArrowsAtTheEndsKeepTheValueAndStillMarkTheCarSetChanged) {
  // These starting values lie at or close to the ends of their ranges, so that the next step right
  // or left meets the limit.
  Team(0).enginePowerQualifying = 1598;
  Driver(1).abilityQualifying = -32767;
  Driver(0).performanceRace = 32760;
  Reloaded();
  // The value cannot go past 1598, yet the action still sets documentModified. Code that marks a
  // change only when the figure differs would fail here.
  Scroll(page, IDC_TEAMS_POWER_QUALIFYING, SB_LINERIGHT);
  EXPECT_EQ(Team(0).enginePowerQualifying, 1598);
  EXPECT_EQ(Text(page, IDC_TEAMS_POWER_QUALIFYING + IDC_TEAMS_VALUE_OFFSET), L"1598 BHP");
  EXPECT_EQ(App().documentModified, 1u);

  Scroll(page, IDC_TEAMS_ABILITY_QUALIFYING_2, SB_LINELEFT);
  EXPECT_EQ(Driver(1).abilityQualifying, -32767);
  // A page step from 32760 would pass the upper end, so it is cut to 32767 and does not wrap to a
  // negative number. The line step after it stays there.
  Scroll(page, IDC_TEAMS_PERFORMANCE_RACE_1, SB_PAGERIGHT);
  EXPECT_EQ(Driver(0).performanceRace, 32767);
  Scroll(page, IDC_TEAMS_PERFORMANCE_RACE_1, SB_LINERIGHT);
  EXPECT_EQ(Driver(0).performanceRace, 32767);
  // A page step on the power bar is 5: the car set's 690 becomes 685.
  Scroll(page, IDC_TEAMS_POWER_RACE, SB_PAGELEFT);
  EXPECT_EQ(Team(0).enginePowerRace, 685);
  Scroll(page, IDC_TEAMS_FAILURE, SB_RIGHT);
  EXPECT_EQ(Team(0).failureProbability, 32767);
  EXPECT_EQ(Text(page, IDC_TEAMS_FAILURE + IDC_TEAMS_VALUE_OFFSET), L"32767");
  // The thumb position travels in the 16-bit high word of wParam, so -2000 arrives as 63536. The
  // page must read it as signed to store -2000.
  Scroll(page, IDC_TEAMS_ABILITY_RACE_1, SB_THUMBTRACK, -2000);
  EXPECT_EQ(Driver(0).abilityRace, -2000);
  EXPECT_EQ(Text(page, IDC_TEAMS_ABILITY_RACE_1 + IDC_TEAMS_VALUE_OFFSET), L"-2000");
  Scroll(page, IDC_TEAMS_ABILITY_RACE_1, SB_LEFT);
  EXPECT_EQ(Driver(0).abilityRace, -32767);

  // The earlier scrolls left the flag set, so it is cleared first. SB_ENDSCROLL only reports that
  // the bar was let go and must not count as an edit.
  App().documentModified = 0;
  Scroll(page, IDC_TEAMS_POWER_RACE, SB_ENDSCROLL);
  EXPECT_EQ(App().documentModified, 0u);
}

TEST_F(TeamsPageTest, TyreRadiosCarryTheTyreSetNames) {
  CopyBoundedText(App().tyres[1].name, "Gomme Dure");
  Reloaded();
  EXPECT_EQ(Text(page, IDC_TEAMS_TYRE_MAKER_FIRST), L"Pneu 1");
  EXPECT_EQ(Text(page, IDC_TEAMS_TYRE_MAKER_FIRST + 1), L"Gomme Dure");
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_TEAMS_TYRE_MAKER_FIRST), BST_CHECKED);
  Click(page, IDC_TEAMS_TYRE_MAKER_FIRST + 1);
  EXPECT_EQ(Team(0).tyreMaker, 1);
  EXPECT_EQ(App().documentModified, 1u);
  // The tyre names are shared by all teams but the choice belongs to one: team 1 still has the
  // first maker checked, and returning to team 0 shows the second.
  PickTeam(1);
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_TEAMS_TYRE_MAKER_FIRST), BST_CHECKED);
  PickTeam(0);
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_TEAMS_TYRE_MAKER_FIRST + 1), BST_CHECKED);
}

TEST_F(TeamsPageTest, ImportAndExportFollowTheGameConfiguration) {
  EXPECT_FALSE(Enabled(page, IDC_TEAMS_IMPORT));
  EXPECT_FALSE(Enabled(page, IDC_TEAMS_EXPORT));
  App().exeStatus = EXE_V113;
  // exeStatus is set directly here, so this message is what makes the page look at it again and
  // enable or disable both buttons.
  SendMessageW(page, MSG_CONFIG_CHANGED, 0, 0);
  EXPECT_TRUE(Enabled(page, IDC_TEAMS_IMPORT));
  EXPECT_TRUE(Enabled(page, IDC_TEAMS_EXPORT));
  App().exeStatus = EXE_NOT_FOUND;
  SendMessageW(page, MSG_CONFIG_CHANGED, 0, 0);
  EXPECT_FALSE(Enabled(page, IDC_TEAMS_IMPORT));
}

TEST_F(TeamsPageTest, ImportsFromAndExportsToAStandInGame) {
  const std::string game = MakeStandinGame();
  ASSERT_FALSE(game.empty());
  std::strcpy(App().gameFolder, game.c_str());
  App().exeStatus = IdentifyGameExe(game);
  App().saveStatus = CheckSaveGameFile(game);
  ASSERT_GE(App().exeStatus, 0);
  SendMessageW(page, MSG_CONFIG_CHANGED, 0, 0);

  Click(page, IDC_TEAMS_IMPORT);
  PumpMessages(30);  // the import posts its reload
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_STREQ(Team(0).teamName, "Valtera");
  EXPECT_EQ(Text(page, IDC_TEAMS_TEAM_NAME), L"Valtera");
  EXPECT_EQ(Text(page, IDC_TEAMS_ENGINE_NAME), L"Korsa V10");
  EXPECT_EQ(ControlText(TeamList(), IDC_TEAM_BUTTON_FIRST), L" Valtera - Korsa V10");
  EXPECT_EQ(Text(page, IDC_TEAMS_DRIVER_NAME_FIRST), L"Henrik Solvang");
  EXPECT_EQ(App().documentModified, 1u);

  TypeInto(page, IDC_TEAMS_TEAM_NAME, L"Exportée");
  Click(page, IDC_TEAMS_EXPORT);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], L"Fichier modifié avec Succes !");
  // Read back: a fresh import brings the exported name.
  CopyBoundedText(Team(0).teamName, "Other");
  // The line above changed only the record in memory, so the exported name can come back only from
  // the game's files. In the expected bytes E9 is é, split off because the next "e" is a hex
  // digit.
  Click(page, IDC_TEAMS_IMPORT);
  PumpMessages(30);
  EXPECT_STREQ(Team(0).teamName, "Export\xE9" "e");
}

TEST_F(TeamsPageTest, AFailedImportWarnsAndLeavesTheCarSet) {
  const std::string game = MakeStandinGame();
  std::strcpy(App().gameFolder, game.c_str());
  App().exeStatus = IdentifyGameExe(game);
  SendMessageW(page, MSG_CONFIG_CHANGED, 0, 0);
  // The executable is deleted after the page has enabled its buttons, so the click goes through
  // and the failure comes while reading.
  ASSERT_TRUE(DeleteFileAt(game + "\\ZRV.EXE"));
  Click(page, IDC_TEAMS_IMPORT);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], L"Erreur en lisant les données de Zarvora!");
  EXPECT_STREQ(Team(0).teamName, "Team 0");
  Click(page, IDC_TEAMS_EXPORT);
  ASSERT_EQ(MessageTexts().size(), 2u);
  EXPECT_EQ(MessageTexts()[1], L"Erreur en modifiant les données de Zarvora!");
}

TEST_F(TeamsPageTest, AnImportWhoseSaveStateReadFailsLeavesTheCarSetAsItWas) {
  const std::string game = MakeStandinGame();
  std::strcpy(App().gameFolder, game.c_str());
  App().exeStatus = IdentifyGameExe(game);
  SendMessageW(page, MSG_CONFIG_CHANGED, 0, 0);
  // A copy of all team records, compared byte by byte afterwards, so a partial import shows up in
  // whichever field it touched.
  const std::vector<TeamRecord> before(App().teams, App().teams + TEAM_COUNT);
  SetSaveStateReadFailureForTesting(true);  // the executable reads, the save-state file then fails
  Click(page, IDC_TEAMS_IMPORT);
  // The switch is turned off before the first ASSERT, because a failed ASSERT leaves the function
  // at once and later tests would inherit the failure.
  SetSaveStateReadFailureForTesting(false);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], L"Erreur en lisant les données de Zarvora!");
  EXPECT_EQ(std::memcmp(App().teams, before.data(), sizeof(TeamRecord) * TEAM_COUNT), 0);
  EXPECT_EQ(App().documentModified, 0u);
  EXPECT_EQ(Text(page, IDC_TEAMS_TEAM_NAME), L"Team 0");  // the page shows what the car set holds
}

TEST_F(TeamsPageTest, SavesAndLoadsTheTeamDataTextFile) {
  const std::wstring path = WideFromCp1252(folder) + L"\\EQUIPES.TXT";
  // The answer must be in place before the click, since Click does not return until the page has
  // handled the button, file prompt included.
  prompts.AnswerFile(path);
  Click(page, IDC_TEAMS_SAVE);
  ASSERT_TRUE(FileExists(Cp1252FromWide(path)));
  EXPECT_EQ(App().documentModified, 0u);  // saving is not a change
  ASSERT_EQ(prompts.Of(L"save").size(), 1u);
  EXPECT_EQ(prompts.Of(L"save")[0].defaultExtension, L"TXT");

  // Two records are spoilt in memory, a team name and a driver figure, so that the load has
  // something to restore. Car 13 is team 6's second seat and must return to 15000 + 13. Reloaded
  // clears the flag, so the 1 at the end comes from the load.
  CopyBoundedText(Team(6).teamName, "Changed");
  Driver(13).performanceRace = 1;
  Reloaded();
  prompts.AnswerFile(path);
  Click(page, IDC_TEAMS_LOAD);
  PumpMessages(30);
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_STREQ(Team(6).teamName, "Team 6");
  EXPECT_EQ(Driver(13).performanceRace, 15013);
  EXPECT_EQ(ControlText(TeamList(), IDC_TEAM_BUTTON_FIRST + 6), L" Team 6 - Eng 6");
  EXPECT_EQ(App().documentModified, 1u);
}

TEST_F(TeamsPageTest, SavingOverAnExistingFileAsksFirst) {
  const std::string path = folder + "\\EXISTING.TXT";
  ASSERT_TRUE(WriteNewFile(path, "keep", 4));
  prompts.AnswerFile(WideFromCp1252(path));
  // Saving asks twice, for the path and then for permission to replace. With IDNO the file must
  // keep its four bytes; the second round answers IDYES and expects a much longer file.
  prompts.AnswerMessage(IDNO);
  Click(page, IDC_TEAMS_SAVE);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], L"Remplacer le Fichier Existant?");
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes.size(), 4u);
  prompts.AnswerFile(WideFromCp1252(path));
  prompts.AnswerMessage(IDYES);
  Click(page, IDC_TEAMS_SAVE);
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  EXPECT_GT(bytes.size(), 100u);
}

TEST_F(TeamsPageTest, LoadsPerAndZruFiles) {
  const std::string per = folder + "\\DATA.PER";
  const std::string perText = "[NOME]\r\n0=Depuis PER\r\n[Nom]\r\n1=Pilote PER\r\n";
  ASSERT_TRUE(WriteNewFile(per, perText.data(), perText.size()));
  prompts.AnswerFile(WideFromCp1252(per));
  Click(page, IDC_TEAMS_LOAD);
  PumpMessages(30);
  EXPECT_STREQ(Team(0).teamName, "Depuis PER");
  EXPECT_EQ(Text(page, IDC_TEAMS_TEAM_NAME), L"Depuis PER");
  EXPECT_EQ(Text(page, IDC_TEAMS_DRIVER_NAME_FIRST + 1), L"Pilote PER");
  // The file gives no numbers, so team 3's first car gets 2*3 = 6 in place of the 7 set by
  // UseDistinctCarSet, which shows that a load also replaces what the file omits.
  EXPECT_EQ(Team(3).carNumber[0], 6);  // the default: the car index

  // A kind 170 file: the team block at the offset named at 85, the zero-number flag after it.
  std::vector<uint8_t> zru(100 + 2421 + 4);
  std::memcpy(zru.data(), "KESTRIN", 7);
  zru[7] = 170;
  zru[85] = 100;
  // Team names lie 13 bytes apart, so team 2's starts at 100 + 26 = 126. The vector starts out
  // filled with zeros, which ends each copied name.
  std::memcpy(&zru[100 + 13 * 2], "Depuis ZRU", 10);  // team 2's name
  zru[100 + 1060 + 2] = 5;                            // team 2's first car is number 5 ...
  // Driver names lie 24 bytes apart and are ordered by number from 1, so number 5 is at index 4,
  // at 100 + 1180 + 96 = 1376. The loader has to go from the car's number to the driver's name.
  std::memcpy(&zru[100 + 1180 + 24 * 4], "Pilote ZRU", 10);  // ... and driver number 5 drives it
  const std::string zruPath = folder + "\\OLD.ZRU";
  ASSERT_TRUE(WriteNewFile(zruPath, zru.data(), zru.size()));
  // The checksum depends on the file's contents, so it is written last, once every other byte is
  // in place.
  ASSERT_TRUE(UpdateFileChecksum(zruPath));
  prompts.AnswerFile(WideFromCp1252(zruPath));
  Click(page, IDC_TEAMS_LOAD);
  PumpMessages(30);
  EXPECT_TRUE(MessageTexts().empty());
  PickTeam(2);
  EXPECT_EQ(Text(page, IDC_TEAMS_TEAM_NAME), L"Depuis ZRU");
  EXPECT_EQ(Text(page, IDC_TEAMS_DRIVER_NAME_FIRST), L"Pilote ZRU");
  EXPECT_EQ(SelectedData(page, IDC_TEAMS_NUMBER_LIST_FIRST), 5);
}

TEST_F(TeamsPageTest, AFileThatCannotBeLoadedWarnsAndLeavesTheCarSet) {
  const std::string path = folder + "\\BROKEN.TXT";
  // The file has a valid start and one readable name but lacks the rest. "OnlyOne" must not reach
  // team 0: a load takes effect completely or not at all.
  const std::string text = "[Fichier]\r\nVersion=213\r\n[Team #00]\r\nNom=OnlyOne\r\n";
  ASSERT_TRUE(WriteNewFile(path, text.data(), text.size()));
  prompts.AnswerFile(WideFromCp1252(path));
  Click(page, IDC_TEAMS_LOAD);
  PumpMessages(30);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], LOAD_FAILED);
  EXPECT_STREQ(Team(0).teamName, "Team 0");
  EXPECT_EQ(App().documentModified, 0u);
}

TEST_F(TeamsPageTest, FileDialogsCarryTheirTitlesAndFilters) {
  if (!HasString(IDS_TEAMS_LOAD_TITLE) || !HasString(IDS_TEAMS_SAVE_TITLE))
    GTEST_SKIP() << "strings 1076 and 1077 (the two dialog titles) are not in the string table yet";
  prompts.AnswerFile(L"");
  Click(page, IDC_TEAMS_LOAD);
  prompts.AnswerFile(L"");
  Click(page, IDC_TEAMS_SAVE);
  ASSERT_EQ(prompts.Of(L"open").size(), 1u);
  EXPECT_EQ(prompts.Of(L"open")[0].text, L"Charger données équipes/pilotes");
  ASSERT_EQ(prompts.Of(L"save").size(), 1u);
  EXPECT_EQ(prompts.Of(L"save")[0].text, L"Enregistrer les données équipes/pilotes sous...");
}

TEST_F(TeamsPageTest, ScrollBarsHaveASunkenFrame) {
  // The page paints into a picture of its client area: on a display shared with other programs
  // the screen itself may show another window over the page.
  RECT client;
  GetClientRect(page, &client);
  HDC screen = GetDC(page);
  HDC dc = CreateCompatibleDC(screen);
  // The bitmap is made to match the window's DC, because a new memory DC holds a single monochrome
  // pixel and a bitmap made to match it would have no colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  ReleaseDC(page, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // Magenta marks pixels the page did not paint, which lets the last check in the loop prove that
  // the frame is no wider than one pixel.
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(dc, &client, magenta);
  DeleteObject(magenta);
  SendMessageW(page, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  for (int bar = IDC_TEAMS_BAR_FIRST; bar <= IDC_TEAMS_BAR_LAST; ++bar) {
    SCOPED_TRACE(bar);
    RECT r;
    GetWindowRect(GetDlgItem(page, bar), &r);
    // GetWindowRect gives screen coordinates, while the picture starts at the page's client
    // corner, so both corner points are converted.
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
    // A dark left and top with a light right and bottom look sunken. The right and bottom of a
    // RECT lie just outside the bar, so they are the frame's pixels as they stand, whereas left
    // and top need -1.
    EXPECT_EQ(GetPixel(dc, r.left - 1, midY), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetPixel(dc, midX, r.top - 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetPixel(dc, r.right, midY), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(GetPixel(dc, midX, r.bottom), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(GetPixel(dc, r.left - 2, midY), RGB(255, 0, 255));  // one pixel wide
  }
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  SaveWindowScreenshot(page, L"teams_page");
}
