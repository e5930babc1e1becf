#include "game/damage_dialog.h"

// Not built yet: behaves as if the user had closed the editor at once.
bool RunDamageEditor(HWND) { return true; }
