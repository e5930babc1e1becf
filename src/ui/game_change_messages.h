#pragma once
// What a journalled change of the game (a page's or a tool editor's "Exporter") says when it ends.
#include <windows.h>

#include "transfer/game_change.h"

// `done` on success; otherwise the change's message, its "%s" filled with the path it names.
// True on success.
bool ShowGameChangeOutcome(HWND owner, const GameChangeOutcome& outcome, unsigned done);
