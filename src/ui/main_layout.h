#pragma once
// The main window's geometry: the tab control sized to hold the team list pane and the page side
// by side, the window sized around it and centred on the screen.
#include <windows.h>

// m: three fifths of the horizontal dialog base unit, the margin between the window's parts.
int MainLayoutMargin();
// Lays the window out from the sizes of the team list pane and the current page, records
// pageRect, teamListX and teamListWidth, centres the window and makes the toolbar again so that
// its band fits the final width.
void LayOutMainWindow(HWND mainWindow);
