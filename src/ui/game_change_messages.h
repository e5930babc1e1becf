#pragma once
// What a journalled change of the game (a page's or a tool editor's "Exporter") says when it ends.
#include <windows.h>

#include <string>

#include "transfer/game_change.h"

// `done` on success; otherwise the change's message, its "%s" filled with the path it names, or
// with `file` (the file the change concerns) named on a second line when it names none.
// True on success.
bool ShowGameChangeOutcome(HWND owner, const GameChangeOutcome& outcome, unsigned done, const std::string& file = {});
