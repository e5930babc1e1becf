// The ten tabs: their labels, the page each shows, the team list pane beside it or not, the work
// buffers of the Tyres and Driver-menu pages, and the team list pane's buttons.
#include <gtest/gtest.h>

#include "document/bounded_text.h"
#include "main_window_fixture.h"
#include "ui/main_window.h"
#include "ui/team_list_pane.h"

namespace {

// Reads a label back from the control itself. The control copies the text into the caller's
// buffer, and the 64 passed in cchTextMax includes the terminating zero, so a longer label would
// come back cut.
std::wstring TabLabel(HWND tabs, int index) {
  wchar_t text[64] = L"";
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 64;
  SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return text;
}

// The size in pixels of a page template's width x height dialog units, for a page of the dialog.
SIZE DialogUnits(HWND page, int width, int height) {
  RECT r{0, 0, width, height};
  // MapDialogRect converts in place with the font of the dialog it is given, so `page` must be a
  // dialog. Left and top are 0, which makes right and bottom the size itself.
  MapDialogRect(page, &r);
  return {r.right, r.bottom};
}

// Kept outside the test because a window procedure has no parameter through which a test could
// pass its own counter; the test sets it to 0 before counting.
int teamSelectedCount = 0;
WNDPROC originalPageProc = nullptr;

// Put in place of the page's own procedure. It counts and then passes every message on, so the
// page behaves as it would without it.
LRESULT CALLBACK CountTeamSelected(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == MSG_TEAM_SELECTED) ++teamSelectedCount;
  return CallWindowProcW(originalPageProc, window, message, wParam, lParam);
}

}  // namespace

TEST_F(MainWindowTest, TenTabsCarryTheirLabels) {
  Start();
  const wchar_t* labels[PAGE_TAB_COUNT] = {L"Équipes", L"Performance", L"Voitures", L"Casques", L"Menu Pilotes",
                                           L"Cockpit", L"Mécaniciens", L"Stands",   L"Pneus",   L"Divers"};
  ASSERT_EQ(SendMessageW(Tabs(), TCM_GETITEMCOUNT, 0, 0), PAGE_TAB_COUNT);
  // Compared by index, so a right label in the wrong place fails too.
  for (int i = 0; i < PAGE_TAB_COUNT; ++i) EXPECT_EQ(TabLabel(Tabs(), i), labels[i]);
  EXPECT_EQ(SelectedTab(), 0);
  // Other programs on the test display may have taken the activation meanwhile; activated again,
  // the dialog gives the focus back to where its creation put it.
  SendMessageW(main, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(GetFocus(), Tabs());
}

TEST_F(MainWindowTest, EachTabShowsItsPageWithOrWithoutTheTeamList) {
  struct Case {
    int tab;
    bool teamList;
    int pageWidthUnits;
  };
  // Each case names another tab than the one before it, because the loop expects a new page every
  // time. Tab 0 comes last: it is the one shown after the start, and clicking it first would
  // change nothing.
  const Case cases[] = {{1, false, 453}, {2, true, 337}, {3, false, 453}, {4, true, 337}, {5, true, 337},
                        {6, true, 337},  {7, true, 337},  {8, false, 453}, {9, false, 453}, {0, true, 337}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    HWND before = Page();
    ClickTab(c.tab);
    EXPECT_EQ(SelectedTab(), c.tab);
    EXPECT_EQ(ShownPageTab(), c.tab);
    ASSERT_NE(Page(), nullptr);
    EXPECT_NE(Page(), before);
    EXPECT_FALSE(IsWindowVisible(before));  // kept hidden for its next showing
    EXPECT_TRUE(IsWindowVisible(Page()));
    EXPECT_EQ(IsWindowVisible(TeamList()) != FALSE, c.teamList);
    // Only the width is compared, so the 259 passed as height has no effect on the result.
    EXPECT_EQ(ClientSizeOf(Page()).cx, DialogUnits(Page(), c.pageWidthUnits, 259).cx);
    const RECT at = RectInParent(Page());
    // Without the team list the page moves left to the list's own position and takes over its
    // room; the top edge is the same either way.
    EXPECT_EQ(at.left, c.teamList ? App().pageRect.x : App().teamListX);
    EXPECT_EQ(at.top, App().pageRect.y);
  }
}

// Each click both leaves one page and shows the next, so the three clicks check that a buffer
// exists only while its page is shown.
TEST_F(MainWindowTest, TyresAndDriverMenuPagesGetTheirBuffersAndFreeThem) {
  Start();
  ClickTab(TAB_DRIVER_MENU);
  EXPECT_NE(App().driverMenuPageWork, nullptr);
  EXPECT_EQ(App().tyresPageWork, nullptr);
  ClickTab(TAB_TYRES);
  EXPECT_EQ(App().driverMenuPageWork, nullptr);  // freed with its page
  EXPECT_NE(App().tyresPageWork, nullptr);
  ClickTab(TAB_MISC);
  EXPECT_EQ(App().tyresPageWork, nullptr);
}

TEST_F(MainWindowTest, BufferThatCannotBeAllocatedKeepsThePreviousTabAndPage) {
  Start();
  ClickTab(TAB_CARS);
  HWND carsPage = Page();
  // Switched on only after the Cars page is up, so that there is a working page to fall back to.
  // TearDown switches it off again if an assertion ends the test early.
  SetPageBufferFailureForTesting(true);
  for (int tab : {TAB_DRIVER_MENU, TAB_TYRES}) {
    SCOPED_TRACE(tab);
    prompts.prompts.clear();
    ClickTab(tab);
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_EQ(MessageTexts()[0], OUT_OF_MEMORY_TEXT);
    // A click can move the tab control's selection apart from the page, so the selection, the
    // recorded tab and the page window are checked separately: they must still agree on Cars.
    EXPECT_EQ(SelectedTab(), TAB_CARS);
    EXPECT_EQ(ShownPageTab(), TAB_CARS);
    EXPECT_EQ(Page(), carsPage);
    EXPECT_TRUE(IsWindowVisible(carsPage));
    EXPECT_TRUE(IsWindowVisible(TeamList()));
    EXPECT_EQ(App().driverMenuPageWork, nullptr);
    EXPECT_EQ(App().tyresPageWork, nullptr);
  }
  SetPageBufferFailureForTesting(false);
  // The same click succeeds once memory is available, so the refused attempts left nothing behind
  // that blocks a later one.
  ClickTab(TAB_TYRES);
  EXPECT_EQ(SelectedTab(), TAB_TYRES);
  EXPECT_NE(App().tyresPageWork, nullptr);
}

TEST_F(MainWindowTest, AnyTabNotificationClosesTheStatusPage) {
  Start();
  ASSERT_NE(App().statusPage, nullptr);
  // The handle is copied before the click, since the field is null afterwards and could no longer
  // show whether the window was destroyed.
  HWND status = AsWindow(App().statusPage);
  ClickTab(0);  // the tab already shown: no change, but a notification
  EXPECT_EQ(App().statusPage, nullptr);
  EXPECT_FALSE(IsWindow(status));
  EXPECT_EQ(ShownPageTab(), 0);
  EXPECT_TRUE(IsWindowVisible(TeamList()));
  EXPECT_TRUE(IsWindowVisible(Page()));
}

TEST_F(MainWindowTest, TeamListButtonsShowTheNamesAndTheCurrentTeam) {
  Start();
  TeamRecord* teams = App().teams;
  // Teams 1 to 3 cover the blank names: no team name, no engine name, neither. Team 0 keeps both
  // defaults and team 4 gets two new names.
  CopyBoundedText(teams[1].teamName, TEAM_NAME_CAPACITY, "");
  CopyBoundedText(teams[2].engineName, TEAM_NAME_CAPACITY, "");
  CopyBoundedText(teams[3].teamName, TEAM_NAME_CAPACITY, "");
  CopyBoundedText(teams[3].engineName, TEAM_NAME_CAPACITY, "");
  CopyBoundedText(teams[4].teamName, TEAM_NAME_CAPACITY, "Williams");
  CopyBoundedText(teams[4].engineName, TEAM_NAME_CAPACITY, "Mecachrome");
  // The records were written directly, so the pane has to be told to build its labels again.
  RefreshTeamList();
  EXPECT_EQ(ControlText(TeamList(), IDC_TEAM_BUTTON_FIRST), L" Nom équipe - Moteur");
  EXPECT_EQ(ControlText(TeamList(), IDC_TEAM_BUTTON_FIRST + 1), L" Moteur");
  EXPECT_EQ(ControlText(TeamList(), IDC_TEAM_BUTTON_FIRST + 2), L" Nom équipe");
  // The dash appears only between two names, and with both blank even the leading space goes.
  EXPECT_EQ(ControlText(TeamList(), IDC_TEAM_BUTTON_FIRST + 3), L"");
  EXPECT_EQ(ControlText(TeamList(), IDC_TEAM_BUTTON_FIRST + 4), L" Williams - Mecachrome");
  EXPECT_EQ(SendDlgItemMessageW(TeamList(), IDC_TEAM_BUTTON_FIRST, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(MainWindowTest, PickingATeamMakesItCurrentAndTellsThePage) {
  Start();
  ClickTab(TAB_CARS);
  // Done after the tab click, because the message goes to the page then shown and the replacement
  // holds for that one window only.
  originalPageProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(Page(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountTeamSelected)));
  teamSelectedCount = 0;
  SendDlgItemMessageW(TeamList(), IDC_TEAM_BUTTON_FIRST + 6, BM_CLICK, 0, 0);
  EXPECT_EQ(App().currentTeam, 6u);
  EXPECT_EQ(teamSelectedCount, 1);
  EXPECT_EQ(SendDlgItemMessageW(TeamList(), IDC_TEAM_BUTTON_FIRST + 6, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendDlgItemMessageW(TeamList(), IDC_TEAM_BUTTON_FIRST, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // The count stays at 1: picking the team that is already current sends the page nothing.
  SendDlgItemMessageW(TeamList(), IDC_TEAM_BUTTON_FIRST + 6, BM_CLICK, 0, 0);  // the same team again
  EXPECT_EQ(teamSelectedCount, 1);
}

TEST_F(MainWindowTest, TeamButtonsFillTheGroupFromTheFirstButtonDown) {
  Start();
  const RECT group = RectInParent(GetDlgItem(TeamList(), IDC_TEAM_LIST_GROUP));
  const int top = RectInParent(GetDlgItem(TeamList(), IDC_TEAM_BUTTON_FIRST)).top;
  const int height = group.bottom - top;
  for (int i = 0; i < TEAM_COUNT; ++i) {
    SCOPED_TRACE(i);
    const RECT button = RectInParent(GetDlgItem(TeamList(), IDC_TEAM_BUTTON_FIRST + i));
    EXPECT_EQ(button.left, group.left + 6);
    EXPECT_EQ(button.right - button.left, group.right - group.left - 12);
    // Multiplying before dividing keeps rounding from adding up down the list. With a height of
    // 300, a button is 2400 / 110 = 21 pixels high, and button 3 starts 7200 / 110 = 65 pixels
    // down, not 3 * 21 = 63.
    EXPECT_EQ(button.top, top + height * i * 8 / 110);
    EXPECT_EQ(button.bottom - button.top, height * 8 / 110);
  }
}

// Tab moves the focus from the tab control into the child dialogs (the page and the team list
// pane are control parents) and through them, without ever losing it.
TEST_F(MainWindowTest, TabKeyReachesTheTeamListButtonsThroughTheMessageLoop) {
  Start();
  ClickTab(0);  // the status page goes
  SetFocus(Tabs());
  bool reachedTeamList = false;
  // The limit turns a focus that circles without reaching the pane into a failed test instead of
  // an endless loop.
  for (int press = 0; press < 80 && !reachedTeamList; ++press) {
    // Addressed to the window that has the focus now, so each press goes on from where the last
    // one ended.
    MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 0x000F0001, 0, {0, 0}};
    ASSERT_TRUE(OfferToMainWindow(tab));
    HWND focus = GetFocus();
    ASSERT_NE(focus, nullptr);
    ASSERT_TRUE(IsChild(main, focus));
    if (IsChild(TeamList(), focus)) {
      reachedTeamList = true;
      EXPECT_EQ(GetDlgCtrlID(focus), IDC_TEAM_BUTTON_FIRST);  // the current team's button
    }
  }
  EXPECT_TRUE(reachedTeamList);
}

TEST_F(MainWindowTest, TabsStillAnswerClicksAfterAChangeByKeyboard) {
  Start();
  // Starts one tab to the right of Teams, so that a single Left key has somewhere to go.
  ClickTab(TAB_PERFORMANCE);
  ASSERT_EQ(SelectedTab(), TAB_PERFORMANCE);
  SetFocus(Tabs());
  SendMessageW(Tabs(), WM_KEYDOWN, VK_LEFT, 0x014B0001);
  SendMessageW(Tabs(), WM_KEYUP, VK_LEFT, static_cast<LPARAM>(0xC14B0001));
  PumpMessages(20);
  ASSERT_EQ(SelectedTab(), TAB_TEAMS);
  // The last click returns to the tab the keyboard had chosen, after two others, so both new and
  // earlier tabs are tried.
  for (int tab : {TAB_MISC, TAB_PERFORMANCE, TAB_TEAMS}) {
    ClickTab(tab);
    EXPECT_EQ(SelectedTab(), tab);
    EXPECT_EQ(ShownPageTab(), tab);
  }
}
