// The "Veuillez Patienter..." window as the long operations drive it: texts from its hidden
// templates, the counter per group against the bar over the whole run, nothing to cancel, and no
// harm from calls after it closed.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "dialogs_fixture.h"
#include "platform/progress.h"
#include "resources/resource_ids.h"
#include "ui/progress_window.h"
#include "win_test_support.h"

namespace {

// Each test opens the window through Open, drives it with the progress calls and reads the result
// back from the dialog's own controls. BarPosition asks the bar itself, so the tests see what is
// displayed rather than a count kept by the test. Each test closes its window before it ends.
class ProgressWindow : public DialogsFixture {
 protected:
  HWND Open(int total) {
    // The total has to be stored first, because OpenProgressWindow takes no argument; the range
    // test finds the same number again as the bar's upper limit.
    App().progressTotal = total;
    HWND window = OpenProgressWindow();
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not compile
    // in a function returning HWND.
    EXPECT_NE(window, nullptr);
    EXPECT_EQ(AsWindow(App().progressWindow), window);
    return window;
  }
  static int BarPosition(HWND window) {
    return static_cast<int>(SendDlgItemMessageW(window, IDC_PROGRESS_BAR, PBM_GETPOS, 0, 0));
  }
};

TEST_F(ProgressWindow, OpensCentredOverTheMainWindowWithTheProgramIconAndTheRange) {
  HWND window = Open(11);
  EXPECT_EQ(WindowText(window), L"Veuillez Patienter...");
  EXPECT_EQ(GetWindow(window, GW_OWNER), main_);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0)), App().appIcon);
  PBRANGE range{};
  // With FALSE the message's return value is the upper limit, but the structure receives both
  // ends, so one call serves both checks.
  SendDlgItemMessageW(window, IDC_PROGRESS_BAR, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  EXPECT_EQ(range.iLow, 0);
  EXPECT_EQ(range.iHigh, 11);
  // The counter starts at zero on both sides even though the total is 11: only SetProgressCounter
  // gives it numbers, and the bar's range does not feed it.
  EXPECT_EQ(ControlText(window, IDC_PROGRESS_COUNTER), L"000/000");
  RECT mine, outer;
  GetWindowRect(window, &mine);
  GetWindowRect(main_, &outer);
  // The halving is an integer division, so an odd difference loses half a pixel. For example, an
  // owner at 100 to 900 with a window 300 wide gives 100 + 500 / 2 = 350.
  EXPECT_EQ(mine.left, outer.left + ((outer.right - outer.left) - (mine.right - mine.left)) / 2);
  EXPECT_EQ(mine.top, outer.top + ((outer.bottom - outer.top) - (mine.bottom - mine.top)) / 2);
  CloseProgressWindow();
}

TEST_F(ProgressWindow, CounterShowsThreeDigitsOfEach) {
  HWND window = Open(11);
  SetProgressCounter(window, 3, 11);
  EXPECT_EQ(ControlText(window, IDC_PROGRESS_COUNTER), L"003/011");
  SetProgressCounter(window, 120, 999);
  EXPECT_EQ(ControlText(window, IDC_PROGRESS_COUNTER), L"120/999");
  CloseProgressWindow();
}

TEST_F(ProgressWindow, CounterRestartsForEachGroupWhileTheBarAccumulates) {
  // The groups add up to the 9 given to Open. After the first group the counter reads 003/003 and
  // the bar 3; the next item shows 001/002 while the bar goes on to 4.
  const int groups[] = {3, 2, 4};
  HWND window = Open(9);
  int done = 0;
  for (int items : groups) {
    SetProgressAction(window, PROGRESS_TEMPLATE_COMPRESS, PROGRESS_ITEM_CARS_SOFTWARE);
    for (int k = 1; k <= items; ++k) {
      SetProgressCounter(window, k, items);
      StepProgress(window, 1);
      ++done;
      wchar_t expected[16];
      // The precision .3 pads with zeros, so item 1 of 3 becomes 001/003.
      swprintf(expected, 16, L"%.3d/%.3d", k, items);
      EXPECT_EQ(ControlText(window, IDC_PROGRESS_COUNTER), expected);
      EXPECT_EQ(BarPosition(window), done);
    }
  }
  EXPECT_EQ(ControlText(window, IDC_PROGRESS_COUNTER), L"004/004");
  EXPECT_EQ(BarPosition(window), 9);
  CloseProgressWindow();
}

TEST_F(ProgressWindow, ActionLineIsTheTemplateFilledWithTheItemOrTheItemAlone) {
  struct Case {
    unsigned templateControl, itemControl;
    const wchar_t* action;
  };
  // A template control of 0 means the item's text is the whole line; otherwise the item is set
  // into the template. The comparison is exact, including the space before a full stop.
  const Case cases[] = {
      {PROGRESS_TEMPLATE_COMPRESS, PROGRESS_ITEM_CARS_SOFTWARE, L"Compression textures voitures software."},
      {PROGRESS_TEMPLATE_EXPORT, PROGRESS_ITEM_PIT_CREW_HARDWARE, L"Exportation image mécano hardware."},
      {PROGRESS_TEMPLATE_EXPORT, PROGRESS_ITEM_TYRES_SOFTWARE, L"Exportation textures pneu software/hardware ."},
      {0, PROGRESS_TEXT_ARCHIVE_EXPAND, L"Décompression Menu Pilote."},
      {0, PROGRESS_TEXT_CREW_PREPARATION, L"Mise ajour des graphique de mécano."},
  };
  HWND window = Open(1);
  for (const Case& c : cases) {
    SetProgressAction(window, c.templateControl, c.itemControl);
    EXPECT_EQ(ControlText(window, IDC_PROGRESS_ACTION), c.action);
  }
  CloseProgressWindow();
}

TEST_F(ProgressWindow, FileFieldIsTheUpperCasedNameOrTheTemplateText) {
  HWND window = Open(1);
  SetProgressFile(window, "C:\\Jeux\\Zarvora\\ZRVJAMS\\Liveries\\willia98.jam", 0);
  EXPECT_EQ(ControlText(window, IDC_PROGRESS_FILE), L"WILLIA98.JAM");
  // The function takes narrow text in code page 1252, hence the conversion. The accented letters
  // check that upper-casing reaches beyond ASCII.
  SetProgressFile(window, Utf8ToCp1252("D:\\car sets\\équipe d'été.zrv").c_str(), 0);
  EXPECT_EQ(ControlText(window, IDC_PROGRESS_FILE), L"ÉQUIPE D'ÉTÉ.ZRV");
  SetProgressFile(window, "C:\\Jeux\\Zarvora\\BITMAPS\\zrvart5.bin", PROGRESS_NAME_MENU_ARCHIVE);
  EXPECT_EQ(ControlText(window, IDC_PROGRESS_FILE), L"ZRVART5.BIN");
  CloseProgressWindow();
}

TEST_F(ProgressWindow, EscapeEnterAndTheCloseBoxCancelNothing) {
  HWND window = Open(4);
  HideEscapeHint(window);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_PROGRESS_ESCAPE_HINT)));
  ShowProgressWindow();
  StepProgress(window, 1);
  // IsDialogMessageW turns Escape into an IDCANCEL command and Enter into the default button's
  // command or IDOK. The direct sends below cover the same commands and the close box without the
  // keyboard.
  for (WPARAM key : {VK_ESCAPE, VK_RETURN}) {
    MSG message{window, WM_KEYDOWN, key, 0, 0, {0, 0}};
    IsDialogMessageW(window, &message);  // as the main loop would hand the key to the window
  }
  SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
  SendMessageW(window, WM_COMMAND, IDOK, 0);
  SendMessageW(window, WM_CLOSE, 0, 0);
  SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  PumpMessages(30);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(AsWindow(App().progressWindow), window);
  EXPECT_EQ(BarPosition(window), 1);
  CloseProgressWindow();
}

TEST_F(ProgressWindow, CallsOnAClosedWindowAreHarmless) {
  HWND window = Open(3);
  CloseProgressWindow();
  EXPECT_EQ(App().progressWindow, nullptr);
  EXPECT_FALSE(IsWindow(window));
  // The handle now names a destroyed window, so these calls must cope with a stale handle, a
  // second close and, further down, a null handle.
  SetProgressFile(window, "C:\\x.jam", 0);
  SetProgressAction(window, PROGRESS_TEMPLATE_EXPORT, PROGRESS_ITEM_DRIVER_MENUS);
  SetProgressCounter(window, 1, 2);
  StepProgress(window, 1);
  HideEscapeHint(window);
  ShowProgressWindow();
  CloseProgressWindow();
  SetProgressCounter(nullptr, 1, 2);
  // The reporter is obtained while no window is open, and its calls must neither fail nor open
  // one.
  const ProgressReporter reporter = ProgressWindowReporter();
  ReportFile(&reporter, "C:\\x.jam", 0);
  ReportAction(&reporter, PROGRESS_TEMPLATE_EXPORT, PROGRESS_ITEM_DRIVER_MENUS);
  ReportCounter(&reporter, 1, 2);
  ReportStep(&reporter, 1);
  EXPECT_EQ(App().progressWindow, nullptr);
}

TEST_F(ProgressWindow, ReporterDrivesTheOpenWindow) {
  HWND window = Open(2);
  // No handle is passed to the reporter, so its calls have to reach the open window by themselves.
  const ProgressReporter reporter = ProgressWindowReporter();
  ReportFile(&reporter, "C:\\Jeux\\Zarvora\\F1GSTATE.SAV", 0);
  ReportAction(&reporter, PROGRESS_TEMPLATE_EXPORT, PROGRESS_ITEM_HELMETS_HARDWARE);
  ReportCounter(&reporter, 1, 2);
  ReportStep(&reporter, 1);
  EXPECT_EQ(ControlText(window, IDC_PROGRESS_FILE), L"F1GSTATE.SAV");
  EXPECT_EQ(ControlText(window, IDC_PROGRESS_ACTION), L"Exportation textures casque hardware.");
  EXPECT_EQ(ControlText(window, IDC_PROGRESS_COUNTER), L"001/002");
  EXPECT_EQ(BarPosition(window), 1);
  CloseProgressWindow();
}

TEST_F(ProgressWindow, Screenshot) {
  HWND window = Open(11);
  SetProgressFile(window, "C:\\Jeux\\Zarvora\\ZRVJAMS\\Liveries\\willia98.jam", 0);
  HideEscapeHint(window);
  SetProgressAction(window, PROGRESS_TEMPLATE_COMPRESS, PROGRESS_ITEM_CARS_SOFTWARE);
  for (int k = 1; k <= 3; ++k) {
    SetProgressCounter(window, k, 11);
    StepProgress(window, 1);
  }
  ShowProgressWindow();
  // Topmost keeps other windows from covering it in the picture; the flags make the zero position
  // and size ignored and leave the focus alone.
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const std::wstring path = SaveWindowScreenshot(window, L"progress_window");
  EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
  CloseProgressWindow();
}

}  // namespace
