#pragma once
// What the cars, cockpits and pit-stands pages share on the screen: the fetch's messages shown
// as one box naming the file, the game buttons' condition, the previews' face, files dropped from the file manager.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "document/app_state.h"
#include "document/slots.h"

// The messages of one fetch of a livery graphic's slot, gathered so that the user gets one report
// that names the file: a missing bitmap leads the fetch to the car set, and the car set's own
// failure that follows is the same trouble, not a second one.
struct SlotFetchReport {
  HWND page = nullptr;
  std::string file;    // the file the slot took its pixels from before the fetch
  unsigned first = 0;  // the first message of the fetch; 0 while none
};
// Starts a report for the slot of the graphic as it stands before the fetch.
SlotFetchReport BeginSlotFetchReport(HWND page, SlotGraphic graphic, int index, GraphicsVariant variant);
// A SlotMessageSink that keeps the first message; the context is a SlotFetchReport.
void GatherSlotMessage(void* report, unsigned stringId);
// Shows the gathered message, the file on a second line; nothing when the fetch had none.
void ShowSlotFetchReport(const SlotFetchReport& report);
// The game's JAM file of the graphic (the file its "Exporter" writes and its "Importer" reads).
std::string LiveryGameFile(SlotGraphic graphic, int index, GraphicsVariant variant);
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
