// Pages are built once and kept hidden while another tab shows: a hidden page holds no state of
// its own, what the user typed reaches the car set when the page goes, and whatever changed
// meanwhile (the document, the current team) shows when the page comes back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/bounded_text.h"
#include "livery/tyres.h"
#include "livery_pages_fixture.h"
#include "resources/ids_cars.h"
#include "resources/ids_helmets.h"
#include "resources/ids_misc.h"
#include "resources/ids_teams.h"
#include "resources/ids_tyres.h"

class KeptPagesTest : public LiveryPagesTest {
 protected:
  // A page's window user data is zero while it rests and non-zero while it shows. The tests check
  // this along with visibility, as a page could be hidden and still hold its state.
  static bool AtRest(HWND page) { return GetWindowLongPtrW(page, GWLP_USERDATA) == 0; }
  // A reference into the live car set, looked up at each call: it follows the current team, and
  // writing through it changes the document without the page knowing.
  TeamRecord& Current() const { return Team(static_cast<int>(App().currentTeam)); }
};

TEST_F(KeptPagesTest, EachPageIsBuiltOnceAndRestsHiddenWhileAnotherShows) {
  HWND built[PAGE_TAB_COUNT] = {};
  // The first round records each page's window, the second must meet the same ones again. A page
  // rebuilt on return would have another handle.
  for (int round = 0; round < 2; ++round) {
    for (int tab = 0; tab < PAGE_TAB_COUNT; ++tab) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", tab " << tab);
      // Starts at tab 1 and ends at tab 0, so round two begins by leaving tab 0 and each of its
      // steps is a real change of tab.
      HWND page = ShowTab((tab + 1) % PAGE_TAB_COUNT);
      const int shown = ShownPageTab();
      ASSERT_NE(page, nullptr);
      if (round == 0) built[shown] = page;
      EXPECT_EQ(page, built[shown]);
      EXPECT_TRUE(IsWindowVisible(page));
      EXPECT_FALSE(AtRest(page));
      for (int other = 0; other < PAGE_TAB_COUNT; ++other) {
        // In the first round, tabs not visited yet have no window to check.
        if (other == shown || !built[other]) continue;
        EXPECT_FALSE(IsWindowVisible(built[other])) << "tab " << other;
        EXPECT_TRUE(AtRest(built[other])) << "tab " << other;
      }
    }
  }
}

// The functions in KeptFieldCase are not members of the fixture, so the protected helpers they
// call are made public here.
class KeptFieldsTest : public KeptPagesTest {
 public:
  using KeptPagesTest::Current;
  using KeptPagesTest::Driver;
  using KeptPagesTest::PickTeam;
  using KeptPagesTest::Team;
  HWND ShownPage() const { return Page(); }
};

// A field typed into, read back from the car set, and set in the car set while the page is hidden.
struct KeptFieldCase {
  const char* name;
  int tab;
  int control;
  // Both texts are compared with the control and the car set as written, so numbers need their
  // plain form ("7", not "07") and must fit the field. They must also differ, or a stale page
  // would pass.
  std::wstring typed;
  std::wstring changed;
  std::function<void(KeptFieldsTest&)> prepare;
  std::function<std::string(KeptFieldsTest&)> stored;
  std::function<void(KeptFieldsTest&, const std::string&)> store;
};


TEST_F(KeptFieldsTest, WhatWasTypedIsKeptAndAChangeMadeWhileHiddenShowsOnReturn) {
  const KeptFieldCase cases[] = {
      {"team name", TAB_TEAMS, IDC_TEAMS_TEAM_NAME, L"Zephyr", L"Orage", nullptr,
       [](KeptFieldsTest& t) { return std::string(t.Current().teamName); },
       [](KeptFieldsTest& t, const std::string& v) { CopyBoundedText(t.Current().teamName, v); }},
      {"driver performance cell", TAB_PERFORMANCE, IDC_PERF_FIRST_COLUMN + 7, L"1234", L"2345", nullptr,
       [](KeptFieldsTest& t) { return std::to_string(t.Driver(7).performanceQualifying); },
       [](KeptFieldsTest& t, const std::string& v) { t.Driver(7).performanceQualifying = static_cast<uint16_t>(std::stoi(v)); }},
      {"number placement", TAB_CARS, IDC_CARS_DESTINATION_FIRST, L"40", L"12",
       [](KeptFieldsTest& t) {
         // The team comes first, as the import acts on the current one, and the functions below
         // read and write team 9.
         t.PickTeam(9);
         Click(t.ShownPage(), IDC_CARS_IMPORT);  // a car picture, so the placement fields are open
       },
       [](KeptFieldsTest& t) { return std::to_string(t.Team(9).numberPlace[0][0]); },
       [](KeptFieldsTest& t, const std::string& v) { t.Team(9).numberPlace[0][0] = static_cast<uint16_t>(std::stoi(v)); }},
      {"tyre set name", TAB_TYRES, IDC_TYRES_NAME, L"Pluie", L"Sec", nullptr,
       [](KeptFieldsTest&) { return TyreSetName(App(), 0); },
       [](KeptFieldsTest&, const std::string& v) { SetTyreSetName(App(), 0, v); }},
      {"points of the winner", TAB_MISC, IDC_MISC_POINTS_FIRST, L"7", L"5", nullptr,
       [](KeptFieldsTest&) { return std::to_string(App().season->points[0]); },
       [](KeptFieldsTest&, const std::string& v) { App().season->points[0] = static_cast<uint8_t>(std::stoi(v)); }},
  };
  for (const KeptFieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND page = ShowTab(c.tab);
    ASSERT_NE(page, nullptr);
    // An empty std::function throws when called, and most cases have nothing to prepare.
    if (c.prepare) c.prepare(*this);
    TypeInto(page, c.control, c.typed);
    // Leaving the page is what stores the typed text. The other choice keeps a case on the helmets
    // tab from "leaving" to itself.
    ShowTab(c.tab == TAB_HELMETS ? TAB_TEAMS : TAB_HELMETS);
    EXPECT_EQ(WideFromCp1252(c.stored(*this)), c.typed);
    // Written while the page is hidden. For the team name, "Zephyr" was stored on leaving, "Orage"
    // replaces it here, and the control must read "Orage" on return, not its old text.
    c.store(*this, Cp1252FromWide(c.changed));
    EXPECT_EQ(ShowTab(c.tab), page);  // the same page, woken up
    EXPECT_EQ(ControlText(page, c.control), c.changed);
  }
}

TEST_F(KeptPagesTest, ATeamPickedAndANameTypedElsewhereShowOnTheHiddenPages) {
  // Both pages are opened first so that they exist, hidden, when the team changes on the cars
  // page. Built later, they would show team 3 without any refresh.
  HWND teams = ShowTab(TAB_TEAMS);
  HWND helmets = ShowTab(TAB_HELMETS);
  ShowTab(TAB_CARS);
  PickTeam(3);
  EXPECT_EQ(ShowTab(TAB_TEAMS), teams);
  EXPECT_EQ(ControlText(teams, IDC_TEAMS_TEAM_NAME), WideFromCp1252(Team(3).teamName));
  TypeInto(teams, IDC_TEAMS_DRIVER_NAME_FIRST, L"Novak");
  EXPECT_EQ(ShowTab(TAB_HELMETS), helmets);
  // Button 6 is the first driver of team 3, at two drivers a team (3 * 2). The name gets there
  // through the car set, stored when the teams page was left.
  EXPECT_NE(ControlText(helmets, IDC_HELMETS_BUTTON_FIRST + 6).find(L"Novak"), std::wstring::npos);
}
