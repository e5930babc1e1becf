#pragma once
// The helmets page (dialog 1010, tab "Casques"): the two helmet sheets.
// The page host creates it with this procedure and the tab index as the creation parameter.
#include <windows.h>

INT_PTR CALLBACK HelmetsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
