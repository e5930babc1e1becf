#pragma once
// The internal camera editor of the menu "Outils": the game's nine in-car cameras, ten values each.
#include <windows.h>

// Runs the editor over `owner`. False only when the dialog could not be created.
bool RunCameraEditor(HWND owner);

// Checks the ten edits of the shown camera: an empty edit becomes 0; on the first value that is
// no number within its range the matching message is shown, the shown camera's radio button is
// selected again and the edit gets the focus. True when all ten pass.
bool ValidateCameraFields(HWND dialog);
