#pragma once
// The teams and performance pages in the running main window: showing them as the user would,
// a car set with a distinct name and figure in every field, the user's gestures on their controls,
// and stand-in game installations written by the built velarik-standin.
#include <windows.h>

#include <string>

#include "game_test_support.h"
#include "document/bounded_text.h"
#include "main_window_fixture.h"
#include "resources/ids_teams.h"
#include "ui/main_window.h"
#include "ui/performance_page.h"
#include "ui/team_list_pane.h"
#include "ui/teams_page.h"

class TeamsPagesTest : public MainWindowTest {
 protected:
  void TearDown() override {
    MainWindowTest::TearDown();
    ResetPerformancePageStateForTesting();
  }

  // Shows the page of `tab`: a click on its tab once the page host creates it, until then the
  // page made exactly as the host makes pages.
  HWND ShowPage(int tab, DLGPROC procedure, int dialog) {
    if (PageTabAt(tab).procedure == procedure) {
      if (SelectedTab() != tab) ClickTab(tab);
    } else {
      if (TeamList()) ShowWindow(TeamList(), PageTabAt(tab).showsTeamList ? SW_SHOW : SW_HIDE);
      DestroyCurrentPage();
      HWND page = CreateDialogParamW(AppInstance(), MAKEINTRESOURCEW(dialog), main, procedure, tab);
      App().currentPage = page;
      if (page) ShowWindow(page, SW_SHOW);
    }
    PumpMessages(20);
    return Page();
  }
  HWND ShowTeamsPage() { return ShowPage(TAB_TEAMS, TeamsPageProc, IDD_PAGE_TEAMS); }
  HWND ShowPerformancePage() { return ShowPage(TAB_PERFORMANCE, PerformancePageProc, IDD_PAGE_PERFORMANCE); }

  // Team t "Team t"/"Eng t", cars numbered 2t+1 and 2t+2, driver c "Driver c" with figures that
  // tell the cars apart; then the windows re-read the car set and the car set counts as unchanged.
  void UseDistinctCarSet() {
    AppState& app = App();
    for (int t = 0; t < TEAM_COUNT; ++t) {
      TeamRecord& team = app.teams[t];
      CopyBoundedText(team.teamName, "Team " + std::to_string(t));
      CopyBoundedText(team.engineName, "Eng " + std::to_string(t));
      team.enginePowerQualifying = static_cast<uint16_t>(700 + t);
      team.enginePowerRace = static_cast<uint16_t>(690 + t);
      team.failureProbability = static_cast<uint16_t>(3000 + t);
      for (int slot = 0; slot < 2; ++slot) {
        const int car = 2 * t + slot;
        team.carNumber[slot] = static_cast<uint16_t>(car + 1);
        DriverBlock& d = team.driver[slot];
        CopyBoundedText(d.name, "Driver " + std::to_string(car));
        d.performanceQualifying = static_cast<uint16_t>(16000 + car);
        d.performanceRace = static_cast<uint16_t>(15000 + car);
        d.abilityQualifying = static_cast<int16_t>(100 + car);
        d.abilityRace = static_cast<int16_t>(-100 - car);
        d.sFlag = 0;
      }
    }
    Reloaded();
  }

  // The car set was replaced: the windows re-read it; no change is pending.
  void Reloaded() {
    BroadcastCarSetReloaded();
    App().documentModified = 0;
    RefreshTitle();
    PumpMessages(10);
  }

  static void Notify(HWND dialog, int control, int code) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(control, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, control)));
  }
  static void Click(HWND dialog, int control) {
    SendMessageW(GetDlgItem(dialog, control), BM_CLICK, 0, 0);
    PumpMessages(10);
  }
  // Picks the entry of a drop-down list whose item data is `data`, as a selection with the keyboard
  // does: the selection changes and the list tells its dialog.
  static void PickListData(HWND dialog, int control, int data) {
    HWND list = GetDlgItem(dialog, control);
    const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
      if (static_cast<int>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == data) {
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        Notify(dialog, control, CBN_SELCHANGE);
        return;
      }
    ADD_FAILURE() << "no entry with data " << data << " in list " << control;
  }
  static int SelectedData(HWND dialog, int control) {
    HWND list = GetDlgItem(dialog, control);
    const LRESULT at = SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (at == CB_ERR) return -1;
    return static_cast<int>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  }
  static std::wstring ListEntry(HWND dialog, int control, int index) {
    wchar_t text[128] = L"";
    SendDlgItemMessageW(dialog, control, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
  }
  // Moves the keyboard focus to a control as a click or the Tab key would: its window becomes the
  // active one of this thread (the test program has a desktop of its own, so no other program
  // takes the activation back), and the control that loses the focus and the one that gains it get
  // their focus messages from the window system itself.
  static void FocusOn(HWND dialog, int control) {
    HWND window = GetDlgItem(dialog, control);
    HWND top = GetAncestor(window, GA_ROOT);
    if (GetActiveWindow() != top) SetActiveWindow(top);
    SetFocus(window);
    PumpMessages(5);
    EXPECT_EQ(GetFocus(), window) << "the focus did not reach control " << control;
  }
  // Types into an edit as the keyboard does, replacing what it holds.
  static void TypeInto(HWND dialog, int control, const std::wstring& text) {
    HWND edit = GetDlgItem(dialog, control);
    FocusOn(dialog, control);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_CHAR, VK_BACK, 0);
    for (wchar_t c : text) SendMessageW(edit, WM_CHAR, c, 0);
    PumpMessages(5);
  }
  // A scroll action on one of the page's bars, as the bar reports it.
  static void Scroll(HWND dialog, int bar, int action, int position = 0) {
    SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(action, static_cast<WORD>(position)),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, bar)));
  }
  bool Visible(HWND dialog, int control) const {
    HWND window = GetDlgItem(dialog, control);
    return window && (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
  }
  bool Enabled(HWND dialog, int control) const { return IsWindowEnabled(GetDlgItem(dialog, control)) != FALSE; }
  TeamRecord& Team(int t) const { return App().teams[t]; }
  DriverBlock& Driver(int car) const { return App().teams[car / 2].driver[car % 2]; }

  // A stand-in installation written by the velarik-standin beside the test program.
  std::string MakeStandinGame(const std::wstring& options = L"") {
    const std::wstring program = BinFolder() + L"\\velarik-standin.exe";
    const std::wstring gameFolder = WideFromCp1252(folder) + L"\\game";
    std::wstring commandLine = L"\"" + program + L"\" \"" + gameFolder + L"\" " + options;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process)) {
      ADD_FAILURE() << "velarik-standin.exe could not be started";
      return "";
    }
    WaitForSingleObject(process.hProcess, 120000);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(code, 0u);
    return Cp1252FromWide(gameFolder);
  }
};
