#pragma once
// The program started as a configured user starts it: a stand-in game written by the built
// velarik-standin and named in the settings, so the start identifies it and runs its preparations.
#include <string>

#include "teams_pages_fixture.h"

class ConfiguredStartTest : public TeamsPagesTest {
 protected:
  void SetUp() override {
    TeamsPagesTest::SetUp();
    game = MakeStandinGame();
    ASSERT_FALSE(game.empty());
    Start(std::string(QUIET_SETTINGS) + "ZRVR\xE9p=" + game + "\r\n");
    ASSERT_GE(App().exeStatus, 0);
  }
  std::string game;
};
