#pragma once
// The driver menu page (dialog 1028, tab "Menu Pilotes"): the current team's sheet of menu pictures.
// The page host creates it with this procedure and the tab index as the creation parameter.
#include <windows.h>

INT_PTR CALLBACK DriverMenuPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
