#pragma once
// The misc page (dialog 1029, tab "Divers"): the season settings.
// The page host creates it with this procedure and the tab index as the creation parameter.
#include <windows.h>

INT_PTR CALLBACK MiscPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
