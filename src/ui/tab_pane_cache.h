#pragma once
// The main tab control's pane (everything below the row of tabs) drawn once and copied afterwards.
// Wine's tab control takes some 180 ms to draw itself whole; a tab change between a page beside
// the team list and one covering it uncovers thin strips of the pane, and each cost that much.
// The pane below the tabs depends only on the control's size, font and colours, so a copy of it
// made by the control's own drawing serves every later repaint; the row of tabs, which follows
// the selection, the focus and the mouse, is left to the control.
#include <windows.h>

// Makes the tab control paint its pane from the copy (kept until its size, font or colours change).
void KeepTabPanePicture(HWND tabControl);
// The copy as the control drew it (made now when there is none): a test compares it with the
// control's own drawing. Owned by the control; null when the control has no copy kept.
HBITMAP TabPanePictureForTesting(HWND tabControl);
// The first row of the client area that the copy serves (the top of the tab control's display area).
int TabPaneTop(HWND tabControl);
