// Figures, not limits: how long the start and a page change take under this system, printed for a
// person to read (the speed goals live with the benchmarks; nothing here fails on a slow machine).
#include <gtest/gtest.h>

#include <cstdio>

#include "figures_clock.h"
#include "main_window_fixture.h"

namespace {

// The moment the configuration dialog comes up, over the painted main window: what a user without
// a configured game waits for. Caught by a hook on this thread's window activations.
LARGE_INTEGER configurationShown{};
HHOOK activationHook = nullptr;

LRESULT CALLBACK NoteConfigurationShown(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && configurationShown.QuadPart == 0 &&
      WindowText(reinterpret_cast<HWND>(wParam)) == CONFIGURATION_TITLE)
    configurationShown = Now();
  return CallNextHookEx(activationHook, code, wParam, lParam);
}

}  // namespace

TEST_F(MainWindowTest, TimingFiguresOfTheStartAndOfPageChanges) {
  WriteSettings(QUIET_SETTINGS);
  configurationShown.QuadPart = 0;
  activationHook = SetWindowsHookExW(WH_CBT, NoteConfigurationShown, nullptr, GetCurrentThreadId());
  const LARGE_INTEGER started = Now();
  ASSERT_TRUE(StartAnsweringConfiguration());  // up to the first message loop
  const LARGE_INTEGER ready = Now();
  UnhookWindowsHookEx(activationHook);
  main = MainWindow();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(configurationShown.QuadPart, 0) << "the configuration dialog never came up";
  std::printf("[ figures  ] start until the main window is painted and the configuration dialog is up: %.1f ms\n",
              Milliseconds(started, configurationShown));
  std::printf("[ figures  ] start to the message loop, the dialog answered by the test within 40 ms: %.1f ms\n",
              Milliseconds(started, ready));
  ClickTab(0);  // the status page goes
  for (int round = 0; round < 2; ++round) {
    for (int tab = 1; tab < PAGE_TAB_COUNT; ++tab) {
      const int target = round == 0 ? tab : PAGE_TAB_COUNT - tab;
      RECT r{};
      SendMessageW(Tabs(), TCM_GETITEMRECT, static_cast<WPARAM>(target), reinterpret_cast<LPARAM>(&r));
      const LARGE_INTEGER before = Now();
      ClickAt(Tabs(), r);
      RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);  // until the page has painted
      GdiFlush();
      const LARGE_INTEGER after = Now();
      EXPECT_EQ(ShownPageTab(), target);
      std::printf("[ figures  ] page change to tab %d: %.1f ms\n", target, Milliseconds(before, after));
    }
  }
}
