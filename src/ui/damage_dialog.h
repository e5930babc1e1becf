#pragma once
// The damage editor of the menu "Outils": the 22 damage coefficients of the car's parts and the
// four collision values of the game's executable, with a picture of the car that highlights the
// part whose value has the focus.
#include <windows.h>

// Runs the editor over `owner`. False only when the dialog could not be created.
bool RunDamageEditor(HWND owner);

// The highlight the picture shows now (a part 0..21, an area 22..24, or 25 for none), for tests.
int DamageEditorHighlight(HWND dialog);
