#pragma once
// The driver menu page (dialog 1028, tab "Menu Pilotes"): the current team's sheet of menu pictures,
// its logo animation and its drivers' pictures, and the buttons that move the sheet between the
// game's archive, sheet bitmap files and the car set. The page host creates it with this procedure
// and the tab index as the creation parameter, after allocating driverMenuPageWork.
#include <windows.h>

INT_PTR CALLBACK DriverMenuPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
