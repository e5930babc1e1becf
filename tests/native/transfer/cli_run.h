#pragma once
// Runs the built velarik-cli with a command line and checks its exit code; gives what it printed.
#include <gtest/gtest.h>

#include <string>

#include "../game/game_fixture.h"

inline std::string RunCliExpecting(const std::string& arguments, int expectedExit) {
  std::string output;
  EXPECT_EQ(RunBuiltProgram("velarik-cli", arguments, &output), expectedExit) << arguments << "\n" << output;
  return output;
}
