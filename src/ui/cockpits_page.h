#pragma once
// The cockpits page (dialog 1015, tab "Cockpit"): the current team's cockpit in both variants.
// The page host creates it with this procedure and the tab index as the creation parameter.
#include <windows.h>

INT_PTR CALLBACK CockpitsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
