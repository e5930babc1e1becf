#pragma once
// The cars page (dialog 1014, tab "Voitures"): the current team's livery in both variants and its
// number placement. The page host creates it with this procedure and the tab index as the creation
// parameter.
#include <windows.h>

INT_PTR CALLBACK CarsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// A team button of the team list pane gained (true) or lost the keyboard focus: the cars page's
// placement frame follows (MarkerOnTeamButtonFocus / Blur). Nothing when the cars page is not shown.
void CarsPageTeamButtonFocus(bool gained);

// The focused-field marker of the shown cars page (2001 when none is shown), for the tests.
int CarsPageMarkerForTesting();
