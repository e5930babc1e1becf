#pragma once
// The driver aids editor of the menu "Outils": which of the game's eight driver aids are offered
// at each of its five difficulty levels.
#include <windows.h>

// Runs the editor over `owner`. False only when the dialog could not be created.
bool RunDriverAidsEditor(HWND owner);
