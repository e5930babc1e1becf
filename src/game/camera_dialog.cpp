#include "game/camera_dialog.h"

// Not built yet: behaves as if the user had closed the editor at once.
bool RunCameraEditor(HWND) { return true; }
