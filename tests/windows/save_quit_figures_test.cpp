// Figures, not limits: how long a user waits for Alt+S on a car set with images, and for the
// program to go once Quit is answered "Non". Printed for a person to read; nothing here fails on a
// slow machine (the speed goals live with the benchmarks).
#include <gtest/gtest.h>

#include <cstdio>

#include "carset_file/carset_save.h"
#include "figures_clock.h"
#include "game_test_support.h"
#include "main_window_fixture.h"
#include "resources/ids_teams.h"
#include "transfer/import_worker.h"
#include "transfer/transfer_options.h"

namespace {

// Alt+S as the keyboard gives it: the Alt key held while the message loop offers the key.
void PressAltS() {
  MSG key{GetFocus(), WM_SYSKEYDOWN, 'S', static_cast<LPARAM>(0x201F0001), 0, {0, 0}};
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_MENU] = keys[VK_LMENU] = 0x80;
  SetKeyboardState(keys);
  OfferToMainWindow(key);
  keys[VK_MENU] = keys[VK_LMENU] = 0;
  SetKeyboardState(keys);
}

// What the message loop would do next without the user: the posted messages handled, then every
// window waiting to be painted painted.
void SettleWindow(HWND window) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
}

class SaveQuitFiguresTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    game = folder + "\\Zarvora";
    WriteStandinW(WideFromCp1252(game));
  }
  // A car set of the stand-in's images in a file of its own, opened as the user opens one.
  void OpenImportedCarSet() {
    Start(std::string(QUIET_SETTINGS) + "ZRVR\xE9p=" + game + "\r\n");
    ASSERT_GE(App().exeStatus, 0);
    SetImportOptions(App().transferOptions);
    ASSERT_TRUE(RunImportWorker(App(), App().transferOptions, GameTransferOperations()));
    const std::string path = folder + "\\saison.ZRV";
    ASSERT_EQ(SaveCarSet(App(), path), CARSET_SAVED);
    prompts.AnswerFile(WideFromCp1252(path));
    Command(IDM_FILE_OPEN);
    PumpMessages(20);
    ASSERT_EQ(App().documentVersion, 110u);
    FileSizeOf(path, fileBytes);
  }
  void ChangeTeamName(const wchar_t* name) {
    SetWindowTextW(GetDlgItem(Page(), IDC_TEAMS_TEAM_NAME), name);
    PumpMessages(10);
    ASSERT_EQ(Title().back(), L'*');
  }

  std::string game;
  uint64_t fileBytes = 0;
};

TEST_F(SaveQuitFiguresTest, AltSUntilTheTitleIsRefreshedAndQuitAnsweredNoUntilTheWindowIsGone) {
  OpenImportedCarSet();
  for (int round = 0; round < 3; ++round) {
    ChangeTeamName(round % 2 ? L"Ferrovia" : L"Brabanzo");
    const LARGE_INTEGER before = Now();
    PressAltS();
    SettleWindow(main);
    const double ms = MillisecondsSince(before);
    EXPECT_EQ(App().documentModified, 0u);
    EXPECT_NE(Title().back(), L'*');
    std::printf("[ figures  ] Alt+S on a car set of %.2f MB until the title and the page are painted: %.1f ms\n",
                static_cast<double>(fileBytes) / 1048576.0, ms);
  }
  ChangeTeamName(L"Sans suite");
  prompts.AnswerMessage(IDNO);
  const LARGE_INTEGER before = Now();
  SendMessageW(main, WM_CLOSE, 0, 0);
  const double ms = MillisecondsSince(before);
  EXPECT_FALSE(IsWindow(main));
  EXPECT_EQ(WorkingFoldersLeft(), 0);
  std::printf("[ figures  ] Quit answered \"Non\" until the main window and its working folder are gone: %.1f ms\n", ms);
}

}  // namespace
