#pragma once
// The pit-stands page (dialog 1037, tab "Stands"): the pit-stand strips of the teams' garages and
// the pit-lane order. The page host creates it with this procedure and the tab index as the
// creation parameter.
#include <windows.h>

INT_PTR CALLBACK PitStandsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
