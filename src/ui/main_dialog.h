#pragma once
// Creating the main dialog (1009), the program's one top-level window.
#include <windows.h>

// Creates the main dialog modeless and without owner; its initialisation makes the toolbar, the
// team list pane, the first page and the tabs and lays them out. Null when it cannot be created.
HWND CreateMainDialog(HINSTANCE instance);
