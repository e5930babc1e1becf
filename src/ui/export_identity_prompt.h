#pragma once
// Before the export patches the executable: when the tables it would write do not look like the
// game's, the user is warned and asked whether to go on.
#include <windows.h>

#include "document/app_state.h"
#include "game/game_tables.h"

// True when the export may go on: the tables look like the game's, or the user said yes.
bool ConfirmExeTablesLikeTheGame(HWND owner, const AppState& app);
// The same for a set of tables written without the transfer dialog.
bool ConfirmExeTablesLikeTheGame(HWND owner, const AppState& app, GameTableSet tables);
