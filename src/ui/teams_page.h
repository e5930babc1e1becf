#pragma once
// The teams page (dialog 1013, tab "Équipes"): the current team's names, tyre maker and car
// figures, its two drivers, and the exchange of these figures with the game and with team data
// files. The page host creates it with this procedure and the tab index as the creation parameter.
#include <windows.h>

INT_PTR CALLBACK TeamsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
