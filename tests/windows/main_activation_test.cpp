// After a dialog, the main window is active again with the focus on one of its controls, so that
// Alt and the accelerators work without a click: the configuration dialog that warns about an
// executable of an unknown build (its message box answered by the scripted prompts: a real one
// could hold a test for ever on a busy shared display).
#include <gtest/gtest.h>

#include "game_test_support.h"
#include "main_window_fixture.h"
#include "game/game_status.h"
#include "resources/ids_game.h"

TEST_F(MainWindowTest, TheMainWindowIsActiveAgainAfterTheConfigurationWarning) {
  const std::wstring game = WideFromCp1252(folder) + L"\\game";
  WriteStandinW(game, L"--exe unknown");
  Start();
  const bool seen = WithModalDialog(
      L"Velarik Configuration",
      [&](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_CONFIG_FOLDER, game.c_str());
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
      },
      [&] { Command(IDM_OPTIONS_CONFIGURATION); });
  PumpMessages(100);
  ASSERT_TRUE(seen);
  EXPECT_EQ(App().exeStatus, EXE_UNKNOWN_VERSION);
  ASSERT_EQ(MessageTexts().size(), 1u);  // the warning, answered
  EXPECT_EQ(MessageTexts()[0], L"Version Insupporté de ZRV.EXE détecté!");
  // The test program has a desktop of its own: the activation is this program's to judge.
  EXPECT_EQ(GetForegroundWindow(), main);
  EXPECT_EQ(GetActiveWindow(), main);
  HWND focus = GetFocus();
  EXPECT_TRUE(focus && IsChild(main, focus));
}
