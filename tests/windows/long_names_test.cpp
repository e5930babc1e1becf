// Names as long as their fields allow stay readable: a label or button too narrow for one shows it
// whole in a tooltip (a label also ends in "..."), and the driver lists open as wide as their
// longest entry.
#include <gtest/gtest.h>

#include <windows.h>
// after <windows.h>
#include <commctrl.h>

#include "document/bounded_text.h"
#include "main_window_fixture.h"
#include "resources/ids_teams.h"
#include "teams/performance.h"
#include "ui/main_window.h"
#include "ui/text_fit.h"

TEST_F(MainWindowTest, LongNamesShowWholeInTooltipsAndWideLists) {
  Start();
  ClickTab(TAB_TEAMS);
  CopyBoundedText(App().teams[3].teamName, "WWWWWWWWWWWW");    // 12 characters, as wide as they come
  CopyBoundedText(App().teams[3].engineName, "MMMMMMMMMMMM");
  CopyBoundedText(App().teams[0].driver[0].name, "WWWWWWWWWWWWWWWWWWWWWWW");  // 23
  BroadcastCarSetReloaded();
  PumpMessages(20);

  HWND button = GetDlgItem(TeamList(), IDC_TEAM_BUTTON_FIRST + 3);
  const std::wstring buttonText = WindowText(button);
  EXPECT_NE(buttonText.find(L"MMMMMMMMMMMM"), std::wstring::npos) << buttonText;
  EXPECT_EQ(FittedTooltipText(button), buttonText);
  EXPECT_EQ(FittedTooltipText(GetDlgItem(TeamList(), IDC_TEAM_BUTTON_FIRST + 4)), L"");  // short: none

  HWND drivers = GetDlgItem(Page(), IDC_TEAMS_DRIVER_LIST_FIRST);
  RECT box;
  GetClientRect(drivers, &box);
  const int dropped = static_cast<int>(SendMessageW(drivers, CB_GETDROPPEDWIDTH, 0, 0));
  EXPECT_GT(dropped, box.right);  // the list opens wider than the box for the 23-character name
  const std::wstring selected = FittedTooltipText(drivers);
  EXPECT_NE(selected.find(L"WWWWWWWWWWWWWWWWWWWWWWW"), std::wstring::npos) << selected;

  ClickTab(TAB_PERFORMANCE);
  SendMessageW(GetDlgItem(Page(), IDC_PERF_VIEW_FIRST + PERF_VIEW_ENGINE), BM_CLICK, 0, 0);
  PumpMessages(20);
  HWND label = GetDlgItem(Page(), IDC_PERF_ROW_LABEL_FIRST + 6);  // team 3's row
  const std::wstring labelText = WindowText(label);
  EXPECT_NE(labelText.find(L"MMMMMMMMMMMM"), std::wstring::npos) << labelText;
  EXPECT_EQ(FittedTooltipText(label), labelText);
  EXPECT_TRUE(GetWindowLongW(label, GWL_STYLE) & SS_ENDELLIPSIS);
  HWND shortLabel = GetDlgItem(Page(), IDC_PERF_ROW_LABEL_FIRST + 8);
  EXPECT_EQ(FittedTooltipText(shortLabel), L"");
}
