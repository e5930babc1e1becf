// The main window's geometry, its toolbar in both forms, the tooltips, the keyboard route of the
// message loop, and a screenshot of the window for the README.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "main_window_fixture.h"

namespace {

// Outer height in pixels, title bar and borders included. A null handle counts as 0, so a missing
// bar simply loses in a std::max.
int WindowHeight(HWND window) {
  if (!window) return 0;
  RECT r;
  GetWindowRect(window, &r);
  return r.bottom - r.top;
}

// Asks for a tooltip as a tooltip control would: TTN_GETDISPINFOW in a WM_NOTIFY, then reads back
// the pointer the window filled in. The structure starts zeroed, so a command nobody answers gives
// an empty string. The text is copied on return because lpszText may point into the local
// structure.
std::wstring TooltipFor(HWND main, int command) {
  NMTTDISPINFOW info{};
  info.hdr.hwndFrom = nullptr;
  info.hdr.idFrom = static_cast<UINT_PTR>(command);
  info.hdr.code = TTN_GETDISPINFOW;
  SendMessageW(main, WM_NOTIFY, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&info));
  return info.lpszText ? info.lpszText : L"";
}

// The layout rules, computed here from the dialog base unit and the windows' sizes.
void ExpectLaidOut(HWND main, HWND tabs, HWND teamList, HWND page, int toolbarHeight) {
  // The margin derives from the horizontal base unit in whole pixels: a unit of 8 gives 24 / 5 =
  // 4.
  const int m = LOWORD(GetDialogBaseUnits()) * 3 / 5;
  const int top = toolbarHeight + 2;
  const SIZE list = ClientSizeOf(teamList), pageSize = ClientSizeOf(page);

  const RECT tabAt = RectInParent(tabs);
  EXPECT_EQ(tabAt.left, m);
  EXPECT_EQ(tabAt.top, top);
  // TCM_ADJUSTRECT with FALSE shrinks the tab control's rectangle to its display area. As it
  // starts from the client rectangle, the result is relative to the tab control's own corner, not
  // to the main window.
  RECT display;
  GetClientRect(tabs, &display);
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  // Three margins across: before the team list, between list and page, and after the page.
  // Downwards the taller of the two decides, with one margin above and one below.
  EXPECT_EQ(display.right - display.left, list.cx + pageSize.cx + 3 * m);
  EXPECT_EQ(display.bottom - display.top, std::max(list.cy, pageSize.cy) + 2 * m);

  const RECT listAt = RectInParent(teamList);
  // One margin is the tab control's own offset in the main window, the other lies inside the
  // display area. With m = 4, display.left = 4 and a list 100 wide, the list starts at 12 and the
  // page at 12 + 100 + 4 = 116.
  EXPECT_EQ(listAt.left, 2 * m + display.left);
  EXPECT_EQ(listAt.top, display.top + m + top);
  const RECT pageAt = RectInParent(page);
  EXPECT_EQ(pageAt.left, 2 * m + display.left + list.cx + m);
  EXPECT_EQ(pageAt.top, display.top + m + top);

  // The position and size kept in App() must match where the windows really are, so a change to
  // the layout has to update both.
  EXPECT_EQ(App().pageRect.x, pageAt.left);
  EXPECT_EQ(App().pageRect.y, pageAt.top);
  EXPECT_EQ(App().pageRect.width, pageSize.cx);
  EXPECT_EQ(App().pageRect.height, pageSize.cy);
  EXPECT_EQ(App().teamListX, listAt.left);
  EXPECT_EQ(App().teamListWidth, list.cx);

  const SIZE client = ClientSizeOf(main);
  EXPECT_EQ(client.cx, tabAt.right + 2 * m);
  EXPECT_EQ(client.cy, tabAt.bottom + m + 2);

  RECT outer;
  GetWindowRect(main, &outer);
  // Centred on the full primary screen, taskbar included: a window 700 wide on a screen of 1024
  // starts at 162.
  EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
  EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);
}

// A window procedure is a plain callback with no access to the test's locals, so the record and
// the two replaced procedures live at namespace scope.
std::vector<HWND> colourChanges;
WNDPROC originalPageProc = nullptr;
WNDPROC originalTeamListProc = nullptr;

// Notes which window got WM_SYSCOLORCHANGE, in order of arrival, and passes every message on to
// the procedure it replaced. Any window other than the current page is taken for the team list, so
// it may be installed on those two only.
LRESULT CALLBACK RecordColourChange(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SYSCOLORCHANGE) colourChanges.push_back(window);
  const WNDPROC original = window == AsWindow(App().currentPage) ? originalPageProc : originalTeamListProc;
  return CallWindowProcW(original, window, message, wParam, lParam);
}

}  // namespace

TEST_F(MainWindowTest, LayoutPlacesTeamListAndPageInsideTheTabControl) {
  Start();
  ASSERT_NE(App().rebar, nullptr);
  // The tabs start below whichever is taller, the toolbar or the rebar that holds it.
  const int toolbarHeight = std::max(WindowHeight(Toolbar()), WindowHeight(AsWindow(App().rebar)));
  EXPECT_GT(toolbarHeight, 0);
  ExpectLaidOut(main, Tabs(), TeamList(), Page(), toolbarHeight);
  // The band was made again for the final width.
  EXPECT_EQ(ClientSizeOf(AsWindow(App().rebar)).cx, ClientSizeOf(main).cx);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(main, IDC_MAIN_ETCHED_LINE)));
}

TEST_F(MainWindowTest, ToolbarHasFifteenButtonsWithTheirCommands) {
  Start();
  ASSERT_NE(Toolbar(), nullptr);
  EXPECT_EQ(GetParent(Toolbar()), AsWindow(App().rebar));
  // Indexed by button position, with 0 for a separator. ClickToolbarButton uses the same positions
  // in other tests: 9 is Import and 14 is Quit, so a button added or moved here shifts those too.
  const int commands[TOOLBAR_BUTTON_COUNT] = {0, 0, IDM_FILE_NEW, IDM_FILE_OPEN, IDM_FILE_SAVE, 0,
                                              IDM_EDIT_UNDO, IDM_EDIT_REDO, 0,
                                              IDM_GAME_IMPORT, IDM_GAME_EXPORT, IDM_GAME_LAUNCH, 0,
                                              IDM_HELP_CONTENTS, IDM_FILE_QUIT};
  ASSERT_EQ(SendMessageW(Toolbar(), TB_BUTTONCOUNT, 0, 0), TOOLBAR_BUTTON_COUNT);
  for (int i = 0; i < TOOLBAR_BUTTON_COUNT; ++i) {
    SCOPED_TRACE(i);
    TBBUTTON button{};
    ASSERT_TRUE(SendMessageW(Toolbar(), TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button)));
    EXPECT_EQ(button.fsStyle & BTNS_SEP, commands[i] == 0 ? BTNS_SEP : 0);
    if (commands[i]) {
      EXPECT_EQ(button.idCommand, commands[i]);
    }
    // In the rebar band the two leading separators are hidden.
    EXPECT_EQ((button.fsState & TBSTATE_HIDDEN) != 0, i < 2);
  }
}

TEST_F(MainWindowTest, TooltipsAreTheStringsOfTheButtonsCommands) {
  Start();
  // Undo and Redo have buttons but no entry here; the eight listed commands also give the minimum
  // tool count checked at the end.
  const struct {
    int command;
    const wchar_t* text;
  } tips[] = {
      {IDM_FILE_NEW, L"Nouveau car set"},
      {IDM_FILE_OPEN, L"Ouvrir un car set"},
      {IDM_FILE_SAVE, L"Enregistrer un car set"},
      {IDM_GAME_IMPORT, L"Importer les données depuis le jeu"},
      {IDM_GAME_EXPORT, L"Exporter les données dans le jeu"},
      {IDM_GAME_LAUNCH, L"Lancer Zarvora"},
      {IDM_HELP_CONTENTS, L"Aide"},
      {IDM_FILE_QUIT, L"Quitter"},
  };
  for (const auto& tip : tips) EXPECT_EQ(TooltipFor(main, tip.command), tip.text);
  // The toolbar's own tooltip control asks through the same route.
  HWND tooltip = reinterpret_cast<HWND>(SendMessageW(Toolbar(), TB_GETTOOLTIPS, 0, 0));
  ASSERT_NE(tooltip, nullptr);
  EXPECT_GE(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 8);
}

TEST_F(MainWindowTest, PlainToolbarWhenTheRebarCannotBeMade) {
  // Must come before Start, which makes the toolbar.
  SetToolbarFailureForTesting(TOOLBAR_FAIL_REBAR);
  Start();
  EXPECT_EQ(App().rebar, nullptr);
  ASSERT_NE(Toolbar(), nullptr);
  EXPECT_EQ(GetParent(Toolbar()), main);
  EXPECT_TRUE(MessageTexts().empty());
  HWND line = GetDlgItem(main, IDC_MAIN_ETCHED_LINE);
  EXPECT_TRUE(IsWindowVisible(line));
  const RECT lineAt = RectInParent(line);
  // Directly under the toolbar and 2 pixels high, the line exactly fills the gap that
  // ExpectLaidOut expects above the tabs.
  EXPECT_EQ(lineAt.top, WindowHeight(Toolbar()));
  EXPECT_EQ(lineAt.left, 0);
  EXPECT_EQ(lineAt.right - lineAt.left, ClientSizeOf(main).cx);
  EXPECT_EQ(lineAt.bottom - lineAt.top, 2);
  for (int i = 0; i < 2; ++i) {
    TBBUTTON button{};
    SendMessageW(Toolbar(), TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
    EXPECT_FALSE(button.fsState & TBSTATE_HIDDEN);
  }
  ExpectLaidOut(main, Tabs(), TeamList(), Page(), WindowHeight(Toolbar()));
  SaveWindowScreenshot(main, L"main-window-plain-toolbar");
}

TEST_F(MainWindowTest, NoToolbarAtAllIsReportedAndTheWindowWorksWithout) {
  SetToolbarFailureForTesting(TOOLBAR_FAIL_BOTH);
  Start();
  EXPECT_EQ(Toolbar(), nullptr);
  EXPECT_EQ(App().rebar, nullptr);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], L"Echec lors de la création de la bar d'outils!\n(COMCTL32.DLL)");
  // With a toolbar height of 0 the same layout rules still hold, and the tabs start at 2.
  ExpectLaidOut(main, Tabs(), TeamList(), Page(), 0);
  ClickTab(TAB_CARS);
  EXPECT_EQ(ShownPageTab(), TAB_CARS);
}

TEST_F(MainWindowTest, SystemColourChangeMakesTheToolbarAgainAndReachesPageAndTeamList) {
  Start();
  colourChanges.clear();
  // SetWindowLongPtrW returns the procedure it replaces, which RecordColourChange needs to forward
  // messages.
  originalPageProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(Page(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordColourChange)));
  originalTeamListProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(TeamList(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordColourChange)));
  // The old handle is kept to show that the toolbar was destroyed and made anew, not just
  // repainted. SendMessageW returns after the handling, so the checks can follow at once.
  HWND before = Toolbar();
  SendMessageW(main, WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_FALSE(IsWindow(before));
  ASSERT_NE(Toolbar(), nullptr);
  EXPECT_EQ(SendMessageW(Toolbar(), TB_BUTTONCOUNT, 0, 0), TOOLBAR_BUTTON_COUNT);
  EXPECT_EQ(GetParent(Toolbar()), AsWindow(App().rebar));
  // Compares the whole list: the page first, then the team list, once each.
  EXPECT_EQ(colourChanges, (std::vector<HWND>{Page(), TeamList()}));
}

TEST_F(MainWindowTest, QuitButtonOfTheToolbarEndsTheRun) {
  Start();
  ClickToolbarButton(14);
  EXPECT_FALSE(IsWindow(main));
  // Starts at -1 so that the 0 checked below can only have come from the posted quit.
  int code = -1;
  EXPECT_TRUE(QuitPosted(&code));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(WorkingFoldersLeft(), 0);
}

TEST_F(MainWindowTest, ImportAndExportOpenTheConfigurationWhileNoGameIsConfigured) {
  Start();
  // A negative status means no usable game; with one configured, the commands below would not lead
  // to the configuration.
  ASSERT_LT(App().exeStatus, 0);
  Command(IDM_GAME_IMPORT);
  // The configuration is posted as a command, not opened on the spot. Each one is taken before the
  // next step, so that the final check for 0 after Launch sees no leftover.
  EXPECT_EQ(TakePostedCommand(), IDM_OPTIONS_CONFIGURATION);
  Command(IDM_GAME_EXPORT);
  EXPECT_EQ(TakePostedCommand(), IDM_OPTIONS_CONFIGURATION);
  ClickToolbarButton(9);  // Import on the toolbar
  EXPECT_EQ(TakePostedCommand(), IDM_OPTIONS_CONFIGURATION);
  Command(IDM_GAME_LAUNCH);  // nothing while no game is configured
  EXPECT_EQ(TakePostedCommand(), 0);
  EXPECT_TRUE(prompts.prompts.empty());
}

TEST_F(MainWindowTest, AcceleratorsGoThroughTheMessageLoop) {
  Start();
  // Accelerators read their modifiers from the thread's key state, not from the message. The whole
  // table is fetched first so that only the one key changes when it is written back.
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_MENU] = 0x80;
  SetKeyboardState(keys);
  // Bit 29 of the last parameter says that Alt is held, as in a real WM_SYSKEYDOWN.
  MSG altI{Tabs(), WM_SYSKEYDOWN, 'I', 0x20000001, 0, {0, 0}};
  EXPECT_TRUE(OfferToMainWindow(altI));
  // Alt has to be up again before the next key, or it would count as Ctrl+Alt+F1.
  keys[VK_MENU] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(TakePostedCommand(), IDM_OPTIONS_CONFIGURATION);  // Import without a game

  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  MSG ctrlF1{Tabs(), WM_KEYDOWN, VK_F1, 0x003B0001, 0, {0, 0}};
  EXPECT_TRUE(OfferToMainWindow(ctrlF1));
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  // Help without its manual beside the program: the message that says so, nothing opened.
  EXPECT_EQ(prompts.beeps.size(), 1u);
  ASSERT_EQ(prompts.Of(L"message").size(), 1u);
  EXPECT_TRUE(prompts.Of(L"document").empty());
}

TEST_F(MainWindowTest, HelpOpensNothingWhenTheManualIsMissing) {
  Start();
  Command(IDM_HELP_CONTENTS);
  EXPECT_EQ(prompts.beeps.size(), 1u);
  ASSERT_EQ(prompts.Of(L"message").size(), 1u);
  EXPECT_NE(prompts.Of(L"message")[0].text.find(L"help\\index.html"), std::wstring::npos);
  EXPECT_TRUE(prompts.Of(L"document").empty());
  EXPECT_TRUE(IsWindow(main));
}

TEST_F(MainWindowTest, AboutClosesTheStatusPageFirst) {
  Start();
  ASSERT_NE(App().statusPage, nullptr);
  bool statusClosedBeforeAbout = false;
  const bool shown = WithModalDialog(
      L"About Velarik...",
      [&](HWND about) {
        // Recorded while the dialog is open: once it has closed, the order of the two events could
        // no longer be told.
        statusClosedBeforeAbout = App().statusPage == nullptr;
        SendMessageW(GetDlgItem(about, IDCANCEL), BM_CLICK, 0, 0);
      },
      [&] { Command(IDM_HELP_ABOUT); });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(statusClosedBeforeAbout);
}

TEST_F(MainWindowTest, AboutCarSetFromTheMenuStaysUntilClosed) {
  Start();
  // Cleared first, so that the 1 read inside the dialog must have been set by the menu command; -1
  // below would mean that the dialog was never reached.
  App().infoDialogMode = 0;
  int modeSeen = -1;
  const bool shown = WithModalDialog(
      L"A Propos Du Carset...",
      [&](HWND dialog) {
        modeSeen = App().infoDialogMode;
        SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
      },
      [&] { Command(IDM_HELP_ABOUT_CARSET); });
  EXPECT_TRUE(shown);
  EXPECT_EQ(modeSeen, 1);
}

TEST_F(MainWindowTest, DisclaimerFromTheMenu) {
  Start();
  const bool shown = WithModalDialog(
      L"Disclaimer", [](HWND d) { SendMessageW(GetDlgItem(d, IDOK), BM_CLICK, 0, 0); },
      [&] { Command(IDM_HELP_DISCLAIMER); });
  EXPECT_TRUE(shown);
  EXPECT_EQ(App().disclaimerCounter, 113);  // the menu does not count
}

TEST_F(MainWindowTest, ScreenshotOfTheMainWindow) {
  Start();
  ClickTab(0);  // closes the status page, as a click on a tab does
  PumpMessages(100);
  const std::wstring path = SaveWindowScreenshot(main, L"main-window");
  std::vector<uint8_t> bytes;
  // Reads the file back from disk to prove that it was written; what the picture shows is not
  // checked.
  ASSERT_TRUE(ReadWholeFile(Cp1252FromWide(path), bytes));
  EXPECT_GT(bytes.size(), 54u);
}
