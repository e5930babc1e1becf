// After a dialog, the main window is active again with the focus on one of its controls, so that
// Alt and the accelerators work without a click: the configuration dialog that warns about an
// executable of an unknown build, with the real message box as the user meets it.
#include <gtest/gtest.h>

#include "game_test_support.h"
#include "main_window_fixture.h"
#include "game/game_status.h"
#include "resources/ids_game.h"
#include "shell/ui_prompts.h"

namespace {

const wchar_t* const UNKNOWN_BUILD_TEXT = L"Version Insupporté de ZRV.EXE détecté!";

BOOL CALLBACK PressOkOnWarning(HWND window, LPARAM) {
  wchar_t name[16];
  if (!IsWindowVisible(window) || !GetClassNameW(window, name, 16) || lstrcmpW(name, L"#32770") != 0) return TRUE;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (WindowText(child) == UNKNOWN_BUILD_TEXT) {
      PostMessageW(window, WM_COMMAND, IDOK, 0);
      return FALSE;
    }
  }
  return TRUE;
}

void CALLBACK AnswerWarning(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), PressOkOnWarning, 0);
}

// Another test's window on the shared display may hold the activation: then nothing can be judged.
bool ForegroundIsOurs() {
  DWORD process = 0;
  GetWindowThreadProcessId(GetForegroundWindow(), &process);
  return process == GetCurrentProcessId();
}

}  // namespace

TEST_F(MainWindowTest, TheMainWindowIsActiveAgainAfterTheConfigurationWarning) {
  const std::wstring game = WideFromCp1252(folder) + L"\\game";
  WriteStandinW(game, L"--exe unknown");
  Start();
  SetForegroundWindow(main);
  SetUiPromptHandlers(nullptr);  // the real message box from here on
  const UINT_PTR timer = SetTimer(nullptr, 0, 60, AnswerWarning);
  const bool seen = WithModalDialog(
      L"Velarik Configuration",
      [&](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_CONFIG_FOLDER, game.c_str());
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
      },
      [&] { Command(IDM_OPTIONS_CONFIGURATION); });
  KillTimer(nullptr, timer);
  PumpMessages(100);
  ASSERT_TRUE(seen);
  EXPECT_EQ(App().exeStatus, EXE_UNKNOWN_VERSION);  // the warning was shown and answered
  if (!ForegroundIsOurs()) GTEST_SKIP() << "another program holds the activation of the shared display";
  EXPECT_EQ(GetActiveWindow(), main);
  HWND focus = GetFocus();
  EXPECT_TRUE(focus && IsChild(main, focus));
}
