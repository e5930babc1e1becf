#pragma once
// The game folder as the season and tool commands see it: the folder's path, the executable's
// build and the save-state file's layout, in an AppState that holds nothing else.
#include <string>

#include "cli_command.h"
#include "document/app_state.h"

struct CliGameSession {
  char folder[PATH_CAPACITY] = {};
  AppState app{};
};

// Names the folder (a command-line word) and identifies its files; false when the path is too long.
bool OpenCliGameSession(const std::string& word, CliGameSession& session);

// A whole file given on the command line; false when it cannot be read.
bool ReadCliTextFile(const std::string& word, std::string& text);
