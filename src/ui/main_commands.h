#pragma once
// The menu and toolbar commands of the main window, and its close procedure.
#include <windows.h>

// Runs menu command `command` (IDM_...); other numbers are ignored.
void RunMainCommand(HWND mainWindow, int command);

// The close procedure: the save question while the car set has unsaved changes, then the toolbar
// and the main window are destroyed. False when the program goes on running: the user cancelled,
// or answered Yes and the save did not happen.
bool CloseMainWindow(HWND mainWindow);

// The save question before the car set is replaced or the program ends (only while it has unsaved
// changes): Yes saves first, No goes on without saving, Cancel stops. False when the caller must
// stop: Cancel, or Yes with a save that did not happen (dialog cancelled or save failed), since
// going on would lose the changes the user asked to keep.
bool SettleUnsavedChanges(HWND mainWindow);
