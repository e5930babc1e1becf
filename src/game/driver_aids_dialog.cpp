#include "game/driver_aids_dialog.h"

// Not built yet: behaves as if the user had closed the editor at once.
bool RunDriverAidsEditor(HWND) { return true; }
