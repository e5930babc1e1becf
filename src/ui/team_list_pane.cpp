/*
 * Runs the pane of team buttons and keeps App().currentTeam in step with the pressed one. A click
 * stores the new team, tells the open page by message and then presses the button that matches the
 * stored value. RefreshTeamList rebuilds the button texts from the team records, both at creation
 * and whenever the car set is reloaded. It finds the pane through App().teamListWindow, so that
 * handle has to be stored before the first refresh.
 */
#include "ui/team_list_pane.h"

#include <cstring>
#include <string>

#include "resources/resource_ids.h"
#include "text/display_format.h"
#include "text/text_encoding.h"
#include "ui/app_globals.h"
#include "ui/cars_page.h"
#include "ui/main_window.h"
#include "ui/text_fit.h"
#include "ui/wide_text.h"

namespace {

constexpr int BUTTON_INSET = 6;      // pixels between the group's sides and the buttons
constexpr int BUTTON_SPAN = 8;       // each button takes 8/110 of the height below the first
constexpr int BUTTON_SPAN_DIVISOR = 110;

// Child rectangle in the dialog's client coordinates: the two corners are mapped from the screen
// as a pair of points.
RECT ChildRect(HWND dialog, int control) {
  RECT r;
  GetWindowRect(GetDlgItem(dialog, control), &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The buttons fill the group from the first button's top down to the group's bottom, each
// 8/110 of that height; all divisions truncate.
void LayOutTeamButtons(HWND pane) {
  const RECT group = ChildRect(pane, IDC_TEAM_LIST_GROUP);
  const int top = ChildRect(pane, IDC_TEAM_BUTTON_FIRST).top;
  const int height = group.bottom - top;
  for (int i = 0; i < TEAM_COUNT; ++i) {
    // Multiplying before dividing keeps rounding from adding up. With a height of 300 each button
    // is 21 high (2400 / 110), and the third starts at 43 (4800 / 110), not at 42.
    SetWindowPos(GetDlgItem(pane, IDC_TEAM_BUTTON_FIRST + i), nullptr, group.left + BUTTON_INSET,
                 top + height * i * BUTTON_SPAN / BUTTON_SPAN_DIVISOR,
                 group.right - group.left - 2 * BUTTON_INSET, height * BUTTON_SPAN / BUTTON_SPAN_DIVISOR,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The format texts are kept in controls of the dialog itself; at most 63 characters are read.
std::string HiddenFormat(HWND pane, int control) {
  wchar_t text[64] = L"";
  GetDlgItemTextW(pane, control, text, 64);
  return Utf8FromWide(text);
}

std::wstring TeamButtonText(HWND pane, const TeamRecord& team) {
  // strnlen stops at the field's capacity, so a name that fills it without a terminating zero is
  // not read past its end.
  const std::string teamName = Cp1252ToUtf8({team.teamName, strnlen(team.teamName, TEAM_NAME_CAPACITY)});
  const std::string engineName = Cp1252ToUtf8({team.engineName, strnlen(team.engineName, TEAM_NAME_CAPACITY)});
  std::string text;
  if (!teamName.empty() && !engineName.empty()) {
    text = FormatDisplayText(HiddenFormat(pane, IDC_TEAM_LIST_FORMAT_BOTH), {teamName, engineName});
  } else if (!teamName.empty() || !engineName.empty()) {
    // With one name empty the other stands alone; with both empty no format is used and the button
    // has no text.
    text = FormatDisplayText(HiddenFormat(pane, IDC_TEAM_LIST_FORMAT_ONE),
                             {teamName.empty() ? engineName : teamName});
  }
  return WideFromUtf8(text);
}

void PickTeam(int team) {
  AppState& app = App();
  // Clicking the current team again must not make the page reload its fields.
  if (team == static_cast<int>(app.currentTeam)) return;
  // Stored before the message is sent, because the page reads the current team from App() while
  // handling it.
  app.currentTeam = static_cast<uint32_t>(team);
  if (app.currentPage) SendMessageW(AsWindow(app.currentPage), MSG_TEAM_SELECTED, 0, 0);
}

// The buttons tell when they gain and lose the keyboard focus (the cars page's placement frame
// follows them).
void AskFocusNotifications(HWND pane) {
  for (int i = 0; i < TEAM_COUNT; ++i) {
    HWND button = GetDlgItem(pane, IDC_TEAM_BUTTON_FIRST + i);
    // Without BS_NOTIFY a button sends no BN_SETFOCUS or BN_KILLFOCUS, and OnTeamListCommand would
    // see only the clicks.
    SetWindowLongW(button, GWL_STYLE, GetWindowLongW(button, GWL_STYLE) | BS_NOTIFY);
  }
}

void OnTeamListCommand(HWND pane, int control, int notification) {
  if (control < IDC_TEAM_BUTTON_FIRST || control > IDC_TEAM_BUTTON_LAST) return;
  if (notification == BN_SETFOCUS || notification == BN_KILLFOCUS) {
    CarsPageTeamButtonFocus(notification == BN_SETFOCUS);
    return;
  }
  if (notification != BN_CLICKED) return;
  PickTeam(control - IDC_TEAM_BUTTON_FIRST);
  CheckRadioButton(pane, IDC_TEAM_BUTTON_FIRST, IDC_TEAM_BUTTON_LAST,
                   IDC_TEAM_BUTTON_FIRST + static_cast<int>(App().currentTeam));
}

// A hidden pane cannot keep the keyboard focus: give it to the main window.
void OnTeamListShown(HWND pane, bool shown) {
  if (shown) return;
  HWND focus = GetFocus();
  if (focus && (focus == pane || IsChild(pane, focus))) SetFocus(MainWindow());
}

INT_PTR CALLBACK TeamListProc(HWND pane, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowPos(pane, nullptr, App().teamListX, App().pageRect.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      LayOutTeamButtons(pane);
      AskFocusNotifications(pane);
      // FALSE keeps the dialog manager from moving the keyboard focus into the pane.
      return FALSE;
    case WM_COMMAND:
      OnTeamListCommand(pane, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_SHOWWINDOW:
      OnTeamListShown(pane, wParam != FALSE);
      return FALSE;
    case MSG_CARSET_RELOADED:
      RefreshTeamList();
      return TRUE;
  }
  return FALSE;
}

}  // namespace

HWND CreateTeamListPane(HWND mainWindow) {
  HWND pane = CreateDialogParamW(AppInstance(), MAKEINTRESOURCEW(IDD_TEAM_LIST), mainWindow, TeamListProc, 0);
  // WM_INITDIALOG has already run inside the call above, when this handle was not yet stored; that
  // is why the texts are filled from here.
  App().teamListWindow = pane;
  if (!pane) return nullptr;
  RefreshTeamList();
  SetWindowPos(pane, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(pane, SW_SHOW);
  return pane;
}

void RefreshTeamList() {
  const AppState& app = App();
  HWND pane = AsWindow(app.teamListWindow);
  // The pane may not exist yet, or no car set may be loaded.
  if (!pane || !app.teams) return;
  for (int t = 0; t < TEAM_COUNT; ++t) {
    HWND button = GetDlgItem(pane, IDC_TEAM_BUTTON_FIRST + t);
    const std::wstring text = TeamButtonText(pane, app.teams[t]);
    wchar_t current[64] = L"";
    GetWindowTextW(button, current, 64);
    // An unchanged text is not set again, which saves the button a repaint.
    if (text != current) SetWindowTextW(button, text.c_str());
    FitControlText(button);  // a name too long for the button shows whole in a tooltip
  }
  CheckRadioButton(pane, IDC_TEAM_BUTTON_FIRST, IDC_TEAM_BUTTON_LAST,
                   IDC_TEAM_BUTTON_FIRST + static_cast<int>(app.currentTeam));
}
