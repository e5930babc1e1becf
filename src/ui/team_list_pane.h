#pragma once
// The team list pane (dialog 1007): eleven push-like buttons, one per team, left of the pages that
// work on one team. It holds the current team.
#include <windows.h>

// Creates the pane as a child of the main window and stores it in teamListWindow.
HWND CreateTeamListPane(HWND mainWindow);
// Recomputes the eleven button texts from the car set and presses the current team's button.
void RefreshTeamList();
