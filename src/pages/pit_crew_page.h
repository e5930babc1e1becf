#pragma once
// The pit crew page (dialog 1011, tab "Mécaniciens"): the current team's crew picture and colours.
// The page host creates it with this procedure and the tab index as the creation parameter.
#include <windows.h>

INT_PTR CALLBACK PitCrewPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
