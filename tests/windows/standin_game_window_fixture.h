#pragma once
// The main window started on a stand-in game of the test's own, configured as the game folder:
// the set-up of the transfer and restore dialogs' tests.
#include <gtest/gtest.h>

#include <string>

#include "game_test_support.h"
#include "main_window_fixture.h"

class StandinGameWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    game = folder + "\\Zarvora";
    WriteStandinW(WideFromCp1252(game));
    Start(std::string(QUIET_SETTINGS) + "ZRVR\xE9p=" + game + "\r\n");
    ASSERT_GE(App().exeStatus, 0);
  }

  std::string game;
};
