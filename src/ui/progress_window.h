#pragma once
// The "Veuillez Patienter..." window (dialog 1031) shown while a long operation runs.
#include <windows.h>

#include "platform/progress.h"

// Creates the window modeless, owned by the main window, and stores it in progressWindow; its bar
// runs from 0 to App().progressTotal. Returns null when it cannot be created (not an error).
HWND OpenProgressWindow();
// Shows the open window and paints it at once (no messages are pumped while the operation runs).
void ShowProgressWindow();
// Destroys it and clears progressWindow.
void CloseProgressWindow();

// Each does nothing when `window` is not (or no longer) a window.
void SetProgressFile(HWND window, const char* path, unsigned templateControl);
void SetProgressAction(HWND window, unsigned templateControl, unsigned itemControl);
void SetProgressCounter(HWND window, int n, int total);
void StepProgress(HWND window, int delta);
void HideEscapeHint(HWND window);

// A reporter for the portable core that drives the open progress window (App().progressWindow).
ProgressReporter ProgressWindowReporter();
