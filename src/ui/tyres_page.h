#pragma once
// The tyres page (dialog 1016, tab "Pneus"): the two tyre sets and their textures.
// The page host creates it with this procedure and the tab index as the creation parameter.
#include <windows.h>

INT_PTR CALLBACK TyresPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
