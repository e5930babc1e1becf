#pragma once
// Showing images on the pages (Win32): device bitmaps made from PackedDibs, and the blinking
// dotted frame that marks a part of a preview. Painting a bitmap is PaintImage (shell/user_dialogs.h).
#include <windows.h>

#include <cstdint>

// Makes a device bitmap for the screen from the PackedDib and puts it in `slot`, releasing the
// bitmap the slot held. On failure (a block that is not a PackedDib, no bitmap made) the slot
// keeps its previous bitmap.
bool MakeDisplayBitmap(const uint8_t* image, HBITMAP& slot);
// Releases the slot's bitmap, if any.
void ReleaseDisplayBitmap(HBITMAP& slot);

// The double dotted frame around image part (x, y, w, h) of an imageWidth x imageHeight image
// stretched over `preview`: a focus-style rectangle and a second one a pixel outside it. Both are
// drawn by inverting pixels, so drawing the same frame again removes it.
void DrawImageFrame(HDC dc, const RECT& preview, int x, int y, int w, int h, int imageWidth,
                    int imageHeight);
// The same with the frame's top and bottom kept inside limitTop..limitBottom (the cars page keeps
// its frames inside one band of the texture).
void DrawImageFrameWithin(HDC dc, const RECT& preview, int x, int y, int w, int h, int imageWidth,
                          int imageHeight, int limitTop, int limitBottom);
