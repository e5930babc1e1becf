#pragma once
// What the status page and the About dialog share: the artwork sheet's dark red, the rectangles
// their hidden controls mark out, and the bold version of the dialog font.
#include <windows.h>

constexpr COLORREF INFO_DARK_RED = RGB(176, 0, 0);

// The control's rectangle in the dialog's client coordinates.
RECT ControlClientRect(HWND dialog, int control);
void FillWithColour(HDC dc, const RECT& rect, COLORREF colour);
// Paints a piece of the artwork sheet into a width x height area at (left, top).
void PaintArtPiece(HDC dc, HBITMAP art, int left, int top, int width, int height, int sourceX, int sourceY,
                   int sourceWidth, int sourceHeight);
// The dialog's font with weight 700; the caller deletes it.
HFONT CreateBoldDialogFont(HWND dialog);
// Loads the artwork sheet (bitmap 1005); null when it is missing.
HBITMAP LoadInfoArtwork();
