#pragma once
// The cars page (dialog 1014, tab "Voitures"): the current team's livery in both variants and its number placement.
// The page host creates it with this procedure and the tab index as the creation parameter.
#include <windows.h>

INT_PTR CALLBACK CarsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
