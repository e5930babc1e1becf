// The performance page as the user works it: its four views and grid, typing into cells, the quick
// edits with their beeps, floors and ceilings, the copies, and the lap-time calculator.
#include <gtest/gtest.h>

#include "teams/performance.h"
#include "teams/teams.h"
#include "teams_pages_fixture.h"
#include "ui/wide_text.h"

namespace {
// Works the performance page by clicks and keystrokes and checks the cells, the stored teams and
// drivers, the recorded beeps and the calculator's ranking. Each test starts with a car set whose
// figures tell where they came from: driver c has 16000 + c in qualifying and 15000 + c in race,
// team t has 700 + t and 690 + t BHP. A cell that shows the wrong row or field therefore shows a
// recognisably wrong number. Tests that write to the car set directly must reload before they look
// at the page, while typing and clicking update it by themselves.
std::wstring Text(HWND dialog, int control) { return ControlText(dialog, control); }
}  // namespace

class PerformancePageTest : public TeamsPagesTest {
 protected:
  void SetUp() override {
    TeamsPagesTest::SetUp();
    Start();
    page = ShowPerformancePage();
    ASSERT_NE(page, nullptr);
    // Comes after the page is shown, because the distinct figures replace those of the car set the
    // start created.
    UseDistinctCarSet();
  }
  // The view buttons have consecutive ids in the order of the view constants, so the constant
  // serves as the offset.
  void ChooseView(int view) { Click(page, IDC_PERF_VIEW_FIRST + view); }
  HWND page = nullptr;
};

TEST_F(PerformancePageTest, OpensOnTheDriversQualifyingViewWithTheDefaultSteps) {
  // The page shows the whole field at once, so there is no team to pick.
  EXPECT_FALSE(IsWindowVisible(TeamList()));
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_PERF_VIEW_FIRST + PERF_VIEW_QUALIFYING), BST_CHECKED);
  EXPECT_EQ(Text(page, IDC_PERF_HEADER_FIRST), L"Performance des pilotes Qualif.");
  EXPECT_EQ(Text(page, IDC_PERF_HEADER_FIRST + 3), L"Variation");
  EXPECT_EQ(Text(page, IDC_PERF_ROW_LABEL_FIRST + 3), L"Driver 3");
  EXPECT_EQ(Text(page, IDC_PERF_FIRST_COLUMN + 3), L"16003");
  EXPECT_EQ(Text(page, IDC_PERF_SECOND_COLUMN + 3), L"103");
  EXPECT_EQ(Text(page, IDC_PERF_CHOICE_FIRST), L"Performance");
  EXPECT_EQ(Text(page, IDC_PERF_CHOICE_FIRST + 1), L"Variation habilité");
  EXPECT_EQ(Text(page, IDC_PERF_STEP_FIRST), L"100");
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_PERF_CALC_QUALIFYING), BST_CHECKED);
  EXPECT_EQ(Text(page, IDC_PERF_CALC_LABELS), L"Equipes");
  // Filling the edits on opening must not count as an edit by the user.
  EXPECT_EQ(App().documentModified, 0u);
  SaveWindowScreenshot(page, L"performance_page");
}

TEST_F(PerformancePageTest, EachViewShowsItsColumnsAndQuickEditChoices) {
  ChooseView(PERF_VIEW_ENGINE);
  EXPECT_EQ(Text(page, IDC_PERF_HEADER_FIRST), L"Qualifying Engine BHP");
  EXPECT_EQ(Text(page, IDC_PERF_HEADER_FIRST + 2), L"Course");
  EXPECT_FALSE(Visible(page, IDC_PERF_HEADER_FIRST + 1));
  // The grid has a row for each car, but engine figures belong to teams. Team t uses row 2 * t, so
  // row 4 is team 2 with 702 and 692 BHP, and the odd rows are hidden.
  EXPECT_EQ(Text(page, IDC_PERF_ROW_LABEL_FIRST + 4), L" Team 2 - Eng 2");
  EXPECT_FALSE(Visible(page, IDC_PERF_ROW_LABEL_FIRST + 5));
  EXPECT_FALSE(Visible(page, IDC_PERF_FIRST_COLUMN + 5));
  EXPECT_EQ(Text(page, IDC_PERF_FIRST_COLUMN + 4), L"702");
  EXPECT_EQ(Text(page, IDC_PERF_SECOND_COLUMN + 4), L"692");
  EXPECT_EQ(Text(page, IDC_PERF_CHOICE_FIRST), L"Qualification");
  EXPECT_EQ(Text(page, IDC_PERF_STEP_FIRST + 2), L"10");

  ChooseView(PERF_VIEW_RELIABILITY);
  EXPECT_TRUE(Visible(page, IDC_PERF_RELIABILITY_HEADER));
  EXPECT_FALSE(Visible(page, IDC_PERF_HEADER_FIRST));
  // Reliability is a single figure per team, without a qualifying and a race version. The second
  // column, the second quick-edit row and the copy button have nothing to work on and disappear.
  EXPECT_FALSE(Visible(page, IDC_PERF_SECOND_COLUMN));
  EXPECT_FALSE(Visible(page, IDC_PERF_CHOICE_FIRST + 1));
  EXPECT_FALSE(Visible(page, IDC_PERF_COPY_TO_QUALIFYING));
  EXPECT_EQ(Text(page, IDC_PERF_CHOICE_FIRST), L"Fiabilité");
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_PERF_CALC_RACE), BST_CHECKED);  // the view implies race
  // The two values fix the scale of the text: the largest, 32767, reads 80 percent and half of it
  // 40.
  Team(3).failureProbability = 32767;
  Team(4).failureProbability = 16384;
  Reloaded();
  EXPECT_EQ(Text(page, IDC_PERF_RELIABILITY_FIRST + 3), L"~ 80%");
  EXPECT_EQ(Text(page, IDC_PERF_RELIABILITY_FIRST + 4), L"~ 40%");
  EXPECT_EQ(Text(page, IDC_PERF_FIRST_COLUMN + 6), L"32767");

  ChooseView(PERF_VIEW_RACE);
  EXPECT_EQ(Text(page, IDC_PERF_HEADER_FIRST + 1), L"Performance des pilotes course");
  EXPECT_EQ(Text(page, IDC_PERF_FIRST_COLUMN + 21), L"15021");
  // Abilities in race are the negative of those in qualifying, -(100 + 21) here, which also shows
  // that the column can display a sign.
  EXPECT_EQ(Text(page, IDC_PERF_SECOND_COLUMN + 21), L"-121");
  EXPECT_TRUE(Visible(page, IDC_PERF_COPY_TO_RACE));
}

TEST_F(PerformancePageTest, TypingIntoAnEngineCellStoresTheClampedValue) {
  ChooseView(PERF_VIEW_ENGINE);
  TypeInto(page, IDC_PERF_FIRST_COLUMN + 2, L"99999");  // at most 4 characters reach the cell
  EXPECT_EQ(Text(page, IDC_PERF_FIRST_COLUMN + 2), L"9999");
  // Row 2 is team 1. The cell holds 9999 while the team already has the ceiling of 1598; the cell
  // is only corrected when the focus leaves it, so that typing isn't disturbed.
  EXPECT_EQ(Team(1).enginePowerQualifying, 1598);
  EXPECT_EQ(App().documentModified, 1u);
  FocusOn(page, IDC_PERF_SECOND_COLUMN + 2);
  EXPECT_EQ(Text(page, IDC_PERF_FIRST_COLUMN + 2), L"1598");

  ChooseView(PERF_VIEW_QUALIFYING);
  TypeInto(page, IDC_PERF_SECOND_COLUMN + 7, L"-40000");
  // The ability floor is -32767, and the minus sign is accepted as part of the number.
  EXPECT_EQ(Driver(7).abilityQualifying, -32767);
  // Text without a number is stored as 0 and doesn't leave the old figure in place.
  TypeInto(page, IDC_PERF_FIRST_COLUMN + 7, L"abc");
  EXPECT_EQ(Driver(7).performanceQualifying, 0);
}

TEST_F(PerformancePageTest, TypingAFailureProbabilityKeepsTheCellBeingTypedIn) {
  ChooseView(PERF_VIEW_RELIABILITY);
  const int cell = IDC_PERF_FIRST_COLUMN + 2 * 4;  // team 4
  HWND edit = GetDlgItem(page, cell);
  FocusOn(page, cell);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, WM_CHAR, VK_BACK, 0);  // a cleared cell, then the figure key by key
  // Sent key by key, as the fault to guard against shows only between keys: if the page wrote the
  // stored figure back into this cell, the caret would return to the start and the next digit
  // would land before the earlier ones.
  for (wchar_t c : std::wstring(L"3500")) SendMessageW(edit, WM_CHAR, c, 0);
  PumpMessages(5);
  EXPECT_EQ(Text(page, cell), L"3500");
  EXPECT_EQ(Team(4).failureProbability, 3500);
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 4u);  // the caret stays after what was typed
  // The team's reliability text beside it follows each keystroke.
  EXPECT_EQ(Text(page, IDC_PERF_RELIABILITY_FIRST + 4),
            WideFromUtf8("~ " + std::to_string(ReliabilityPercent(3500)) + "%"));
}

TEST_F(PerformancePageTest, QuickEditsOnEqualValuesBeepAndChangeNothing) {
  // With minimum and maximum equal there is no range to stretch or squeeze, so the edits of either
  // end can only beep.
  for (int t = 0; t < TEAM_COUNT; ++t) Team(t).enginePowerQualifying = 770;
  Reloaded();
  ChooseView(PERF_VIEW_ENGINE);
  Click(page, IDC_PERF_DOWN_FIRST + QE_MINIMUM);
  EXPECT_EQ(prompts.beeps.size(), 1u);
  EXPECT_EQ(Team(0).enginePowerQualifying, 770);
  EXPECT_EQ(App().documentModified, 1u);  // marked all the same
  Click(page, IDC_PERF_UP_FIRST + QE_MAXIMUM);
  EXPECT_EQ(prompts.beeps.size(), 2u);
  // Moving the average needs no range: each team gains the step of 10, from 770 to 780, and the
  // beep count stays at 2.
  Click(page, IDC_PERF_UP_FIRST + QE_AVERAGE);
  EXPECT_EQ(prompts.beeps.size(), 2u);
  for (int t = 0; t < TEAM_COUNT; ++t) EXPECT_EQ(Team(t).enginePowerQualifying, 780);
  EXPECT_EQ(Text(page, IDC_PERF_FIRST_COLUMN + 10), L"780");
}

TEST_F(PerformancePageTest, MinimumDownStopsAtTheFloor) {
  // Sets up a range from 50 to 1050 with driver 7 exactly in the middle at 550; the remaining cars
  // sit at the maximum, which a change of the minimum leaves alone.
  for (int c = 0; c < CAR_COUNT; ++c) Driver(c).performanceQualifying = 1050;
  Driver(3).performanceQualifying = 50;
  Driver(7).performanceQualifying = 550;
  Reloaded();
  TypeInto(page, IDC_PERF_STEP_FIRST + QE_MINIMUM, L"100");
  Click(page, IDC_PERF_DOWN_FIRST + QE_MINIMUM);
  EXPECT_EQ(Driver(3).performanceQualifying, 0);
  // The floor is applied before the field is rescaled. 50 - 100 becomes 0, the range grows from
  // 1000 to 1050, and driver 7 stays in its middle: 1050 - 500 * 1050 / 1000 = 525. Scaling
  // towards -50 would have given 500.
  EXPECT_EQ(Driver(7).performanceQualifying, 525);
  EXPECT_EQ(Text(page, IDC_PERF_FIRST_COLUMN + 3), L"0");
  EXPECT_TRUE(prompts.beeps.empty());
}

TEST_F(PerformancePageTest, MinimumUpToTheMaximumMakesTheFieldEqualAndBeeps) {
  ChooseView(PERF_VIEW_ENGINE);
  // The choice picks the field the quick edits act on, and picking race power also turns the
  // calculator to race.
  Click(page, IDC_PERF_CHOICE_FIRST + 1);  // race power: 690..700
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_PERF_CALC_RACE), BST_CHECKED);
  TypeInto(page, IDC_PERF_STEP_FIRST + QE_MINIMUM, L"10");
  // 690 + 10 reaches the maximum of 700, so the range shrinks to nothing and every team ends at
  // 700. Unlike an edit on a field that is already level, this one changes values and beeps as
  // well.
  Click(page, IDC_PERF_UP_FIRST + QE_MINIMUM);
  EXPECT_EQ(prompts.beeps.size(), 1u);
  for (int t = 0; t < TEAM_COUNT; ++t) EXPECT_EQ(Team(t).enginePowerRace, 700);
  EXPECT_EQ(Team(0).enginePowerQualifying, 700);  // the other row is left alone
}

TEST_F(PerformancePageTest, MaximumUpOnEnginePowerStopsAt1598) {
  Team(1).enginePowerQualifying = 1590;
  Reloaded();
  ChooseView(PERF_VIEW_ENGINE);
  Click(page, IDC_PERF_UP_FIRST + QE_MAXIMUM);
  EXPECT_EQ(Team(1).enginePowerQualifying, 1598);
  // Raising the maximum holds the other end fixed: team 0, the lowest at 700, doesn't move.
  EXPECT_EQ(Team(0).enginePowerQualifying, 700);
  EXPECT_EQ(Text(page, IDC_PERF_FIRST_COLUMN + 2), L"1598");
}

TEST_F(PerformancePageTest, StepsAreKeptPerRowAndLimited) {
  TypeInto(page, IDC_PERF_STEP_FIRST + QE_AVERAGE, L"5000");  // 4 characters, at most 1000
  // The limit of 1000 shows once the focus leaves the step's edit, as with the figures in the
  // grid.
  FocusOn(page, IDC_PERF_STEP_FIRST);
  EXPECT_EQ(Text(page, IDC_PERF_STEP_FIRST + QE_AVERAGE), L"1000");
  Click(page, IDC_PERF_CHOICE_FIRST + 1);  // the ability row keeps its own steps
  // 16 is the ability row's own default; the 1000 typed for the performance row must neither carry
  // over nor be lost on the way back.
  EXPECT_EQ(Text(page, IDC_PERF_STEP_FIRST + QE_AVERAGE), L"16");
  Click(page, IDC_PERF_CHOICE_FIRST);
  EXPECT_EQ(Text(page, IDC_PERF_STEP_FIRST + QE_AVERAGE), L"1000");
}

TEST_F(PerformancePageTest, CopiesBetweenQualifyingAndRace) {
  ChooseView(PERF_VIEW_RACE);
  Click(page, IDC_PERF_COPY_TO_QUALIFYING);
  // The copy goes by the chosen quick-edit row, performance at first, so the race figures of 15000
  // + c arrive and the abilities stay.
  for (int c = 0; c < CAR_COUNT; ++c) EXPECT_EQ(Driver(c).performanceQualifying, 15000 + c);
  EXPECT_EQ(Driver(4).abilityQualifying, 104);  // abilities only with the second choice
  Click(page, IDC_PERF_CHOICE_FIRST + 1);
  Click(page, IDC_PERF_COPY_TO_RACE);
  // Driver 4 had -104 in race, so 104 can only have come from qualifying.
  EXPECT_EQ(Driver(4).abilityRace, 104);
  ChooseView(PERF_VIEW_ENGINE);
  Click(page, IDC_PERF_COPY_TO_RACE);
  // Team 5 goes from 695 to its qualifying 705, shown in row 2 * 5 = 10.
  EXPECT_EQ(Team(5).enginePowerRace, 705);
  EXPECT_EQ(Text(page, IDC_PERF_SECOND_COLUMN + 10), L"705");
}

// Driver c drives for team c / 2, so drivers 20 and 21 share the highest power, 710 BHP, and
// differ by a single performance point. The test first reads the ranking of the unchanged field,
// then builds a tie, and finally switches the labels and the session.
TEST_F(PerformancePageTest, CalculatorOrdersTheFieldAndMarksLevelCars) {
  // Team 9 has the most power in qualifying; its second driver is the faster one.
  EXPECT_EQ(Text(page, IDC_PERF_RANK_FIRST), L"1.");
  EXPECT_EQ(Text(page, IDC_PERF_LABEL_FIRST), L"Driver 21");
  EXPECT_EQ(GetDlgItem(page, IDC_PERF_GAP_FIRST), nullptr);  // the fastest car never has a gap
  // One performance point behind prints the leader's "+0.00%": level, so "= " and no gap.
  EXPECT_EQ(Text(page, IDC_PERF_LABEL_FIRST + 1), L"Driver 20");
  EXPECT_EQ(Text(page, IDC_PERF_RANK_FIRST + 1), L"= ");
  EXPECT_EQ(Text(page, IDC_PERF_GAP_FIRST + 1), L"");
  // 1 BHP and 2 points behind: 0.0546 * 0.9224 * 4/7 = 0.0288%.
  EXPECT_EQ(Text(page, IDC_PERF_LABEL_FIRST + 2), L"Driver 19");
  // Ranks count places: the level car still takes up second place, so the next one is third.
  EXPECT_EQ(Text(page, IDC_PERF_RANK_FIRST + 2), L"3.");
  EXPECT_EQ(Text(page, IDC_PERF_GAP_FIRST + 2), L"+0.03%");

  // Two identical cars ahead of the rest: ordered by name, case ignored; the second is level.
  Team(4).enginePowerQualifying = 900;
  CopyBoundedText(Driver(8).name, "Zoe");    // before "alain" in byte order
  CopyBoundedText(Driver(9).name, "alain");
  // Both cars get the same performance and already share team 4's power. The expected order
  // reverses both the byte order of the names and the order of the drivers, so neither can pass
  // for the sort by name.
  Driver(8).performanceQualifying = 17000;
  Driver(9).performanceQualifying = 17000;
  Reloaded();
  EXPECT_EQ(Text(page, IDC_PERF_LABEL_FIRST), L"alain");
  EXPECT_EQ(Text(page, IDC_PERF_RANK_FIRST), L"1.");
  EXPECT_EQ(Text(page, IDC_PERF_LABEL_FIRST + 1), L"Zoe");
  EXPECT_EQ(Text(page, IDC_PERF_RANK_FIRST + 1), L"= ");
  EXPECT_EQ(Text(page, IDC_PERF_GAP_FIRST + 1), L"");
  EXPECT_EQ(Text(page, IDC_PERF_RANK_FIRST + 2), L"3.");
  // 200 BHP and about 980 performance points behind: well over a percent.
  EXPECT_EQ(Text(page, IDC_PERF_GAP_FIRST + 2).substr(0, 1), L"+");
  EXPECT_EQ(Text(page, IDC_PERF_GAP_FIRST + 2).back(), L'%');

  Click(page, IDC_PERF_CALC_LABELS);
  // The button's caption names the labels a click would bring, not those on show: it reads
  // "Pilotes" once the list has changed from driver names to car numbers and teams.
  EXPECT_EQ(Text(page, IDC_PERF_CALC_LABELS), L"Pilotes");
  EXPECT_EQ(Text(page, IDC_PERF_LABEL_FIRST), L"[09] - Team 4");
  Click(page, IDC_PERF_CALC_RACE);
  // The raised power and performance were qualifying figures only, so in race the lead returns to
  // driver 21 of team 10.
  EXPECT_EQ(Text(page, IDC_PERF_LABEL_FIRST), L"[22] - Team 10");
}

TEST_F(PerformancePageTest, TypingAFigureRecomputesTheCalculator) {
  // Driver 0 has the weakest engine of the field, 700 BHP, so only the new performance figure can
  // bring him to the top, and the list must follow without a reload.
  TypeInto(page, IDC_PERF_FIRST_COLUMN + 0, L"30000");
  EXPECT_EQ(Text(page, IDC_PERF_LABEL_FIRST), L"Driver 0");
}

TEST_F(PerformancePageTest, ThePageRemembersItsViewForTheRun) {
  ChooseView(PERF_VIEW_RELIABILITY);
  Click(page, IDC_PERF_CALC_LABELS);
  // Going to another page and back yields a new window handle, so the variable is set again before
  // the checks. The view and the label choice have to outlive the page's window.
  page = ShowTeamsPage();
  page = ShowPerformancePage();
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_PERF_VIEW_FIRST + PERF_VIEW_RELIABILITY), BST_CHECKED);
  EXPECT_EQ(Text(page, IDC_PERF_CALC_LABELS), L"Pilotes");
  EXPECT_TRUE(Visible(page, IDC_PERF_RELIABILITY_FIRST));
}

TEST_F(PerformancePageTest, TheTemplatesFormatsAreTheOnesTheCommandLineToolUses) {
  // velarik-cli ranks without the dialog templates, with the calculator's default formats.
  const CalculatorFormats defaults;
  EXPECT_EQ(Cp1252FromWide(Text(page, IDC_PERF_FORMAT_EQUAL_RANK)), defaults.equalRank);
  EXPECT_EQ(Cp1252FromWide(Text(page, IDC_PERF_FORMAT_RANK)), defaults.rank);
  EXPECT_EQ(Cp1252FromWide(Text(page, IDC_PERF_FORMAT_GAP)), defaults.gap);
  EXPECT_EQ(Cp1252FromWide(Text(page, IDC_PERF_FORMAT_TEAM_LABEL)), defaults.teamLabel);
  // The performance page's texts are read before this line, because the teams page now takes its
  // place.
  HWND teams = ShowTeamsPage();
  const TeamsPageFormats teamDefaults;
  EXPECT_EQ(Cp1252FromWide(Text(teams, IDC_TEAMS_FORMAT_POWER)), teamDefaults.enginePower);
  EXPECT_EQ(Cp1252FromWide(Text(teams, IDC_TEAMS_FORMAT_DRIVER)), teamDefaults.driverEntry);
  EXPECT_EQ(Cp1252FromWide(Text(teams, IDC_TEAMS_FORMAT_S_FLAG)), teamDefaults.sFlagSuffix);
  EXPECT_EQ(Cp1252FromWide(Text(teams, IDC_TEAMS_FORMAT_NUMBER)), teamDefaults.carNumber);
}
