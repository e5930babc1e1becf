#pragma once
// The misc page (dialog 1029, tab "Divers"): the season settings of the car set — the power of the
// player's car, the opposition spread, the level names in the game's eight languages and the
// championship points — each group with its own import from and export to the game.
// The page host creates it with this procedure and the tab index as the creation parameter.
#include <windows.h>

INT_PTR CALLBACK MiscPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// ShowSeason's mask: which groups of controls are filled from the car set.
constexpr unsigned SHOW_SEASON_POWER = 1;
constexpr unsigned SHOW_SEASON_SPREAD_AND_NAMES = 2;
constexpr unsigned SHOW_SEASON_POINTS = 4;
constexpr unsigned SHOW_SEASON_ALL = 7;
