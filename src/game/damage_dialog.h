#pragma once
// The damage editor of the menu "Outils".
#include <windows.h>

// Runs the editor over `owner`. False only when the dialog could not be created.
bool RunDamageEditor(HWND owner);
