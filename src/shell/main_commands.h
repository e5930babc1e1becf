#pragma once
// The menu and toolbar commands of the main window, and its close procedure.
#include <windows.h>

// Runs menu command `command` (IDM_...); other numbers are ignored.
void RunMainCommand(HWND mainWindow, int command);

// The close procedure: the save question while the car set has unsaved changes (Yes saves
// first, whatever comes of it; Cancel keeps the program running), then the toolbar and the main
// window are destroyed. False when the user cancelled.
bool CloseMainWindow(HWND mainWindow);

// Only the question part of it: false when the user cancelled, else the car set has been saved
// (or the user chose not to) and the program may end.
bool SettleUnsavedChanges(HWND mainWindow);
