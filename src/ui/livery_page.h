#pragma once
// What the cars, cockpits and pit-stands pages share on the screen: the fetch's messages shown
// as boxes, the game buttons' condition, the previews' face, files dropped from the file manager.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "document/app_state.h"

// A SlotMessageSink that shows each message with ShowError; the context is the page (HWND).
void ShowSlotMessage(void* page, unsigned stringId);
// The game's JAM buttons: while the executable is neither unknown nor missing.
bool GameFilesUsable();
// The executable's tables: only for the two known builds.
bool GameTablesUsable();
// Fills a preview area with the dialog face colour.
void FillPreviewFace(HDC dc, const RECT& area);
// Repaints the inside of a preview control.
void InvalidatePreview(HWND page, int control);
// Checks the radio button of the variant (the Software button's id and the one after it).
void CheckVariantButton(HWND page, int softwareButton, GraphicsVariant variant);
// The variant whose button is checked.
GraphicsVariant CheckedVariant(HWND page, int softwareButton);
// The first file of a drop on the page (Windows-1252) when it is a BMP or JAM file and the drop
// point lies inside the preview `control`; false for anything else. The drop is finished here.
bool TakeDroppedImageFile(HWND page, HDROP drop, int control, std::string& path);
// The beep of a press that has nothing to act on.
void BeepNothing();
// Rounds half away from zero.
int RoundedInt(double value);
// The point of a mouse message in the page's coordinates, as signed values.
POINT MessagePoint(LPARAM lParam);
bool PointInside(const RECT& r, POINT p);
