#pragma once
// The windows that inform rather than edit: status page, About, disclaimer, the car-set information
// editor and its read-only display. The Run functions are modal and return false only when the
// dialog cannot be created.
#include <windows.h>

HWND CreateStatusPage(HWND mainWindow);  // stores it in App().statusPage
void CloseStatusPage();                  // when it is open
bool RunAboutDialog(HWND owner);
bool RunDisclaimerDialog(HWND owner);
bool RunCarSetInfoEditor(HWND owner);
bool RunAboutCarSet(HWND owner);  // reads App().infoDialogMode
