/*
 * Small drawing helpers for a dialog that paints its own client area: they measure controls, fill
 * colours, stretch bitmap pieces and load the font and artwork, keeping no state between calls.
 */
#include "ui/info_painting.h"

#include "resources/resource_ids.h"
#include "ui/dialog_text.h"
#include "ui/user_dialogs.h"

RECT ControlClientRect(HWND dialog, int control) {
  RECT rect{};
  HWND item = GetDlgItem(dialog, control);
  if (!item) return rect;
  GetWindowRect(item, &rect);
  // A RECT is two POINTs in memory, so one call moves both corners from screen to client
  // coordinates.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void FillWithColour(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void PaintArtPiece(HDC dc, HBITMAP art, int left, int top, int width, int height, int sourceX, int sourceY,
                   int sourceWidth, int sourceHeight) {
  if (width <= 0 || height <= 0) return;
  PaintImage(dc, left, top, left + width, top + height, art, sourceX, sourceY, sourceWidth, sourceHeight);
}

HFONT CreateBoldDialogFont(HWND dialog) {
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
  LOGFONTW face{};
  // WM_GETFONT answers null for a dialog on the system font; the stock font then fills the face.
  if (!font || GetObjectW(font, sizeof face, &face) == 0)
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
  face.lfWeight = FW_BOLD;
  return CreateFontIndirectW(&face);
}

HBITMAP LoadInfoArtwork() {
  return static_cast<HBITMAP>(
      LoadImageW(ResourceInstance(), MAKEINTRESOURCEW(IDB_INFO_ARTWORK), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}
