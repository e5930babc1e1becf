#pragma once
// Outils > "Masques des mécaniciens...": for each generic crew texture of the configured game, which
// mask fits it, and the picture of texture and mask exported for painting or imported back as the
// texture's mask (kept with the settings; velarik-cli crew mask export|import does the same).
#include <windows.h>

// False when the dialog could not be created.
bool RunCrewMasksDialog(HWND owner);
