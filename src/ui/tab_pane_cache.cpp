/*
 * Subclasses a tab control so that its pane is painted from a bitmap kept for that control. On
 * WM_PAINT the bitmap is copied onto the invalid part of the pane, that part is validated, and the
 * message then goes on to the control for whatever is still invalid. Refresh makes the bitmap on
 * demand by having the control draw itself into memory. The PanePicture travels as the subclass
 * reference data and lives until WM_NCDESTROY.
 */
#include "ui/tab_pane_cache.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR PANE_SUBCLASS_ID = 0x7A41;

struct PanePicture {
  HBITMAP bitmap = nullptr;
  int width = 0, height = 0, top = 0;  // what the copy was drawn for
};

void Forget(PanePicture& picture) {
  if (picture.bitmap) DeleteObject(picture.bitmap);
  picture = PanePicture{};
}

RECT ClientOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client;
}

// Up to date for the control's present size and rows of tabs, drawn by the control itself.
bool Refresh(HWND tabs, PanePicture& picture) {
  const RECT client = ClientOf(tabs);
  const int top = TabPaneTop(tabs);
  if (picture.bitmap && picture.width == client.right && picture.height == client.bottom && picture.top == top)
    return true;
  // The old bitmap goes first, so a failure below leaves the picture empty and the next call tries
  // again.
  Forget(picture);
  if (client.right <= 0 || client.bottom <= top) return false;
  HDC screen = GetDC(tabs);
  // Made from the window's DC: a new memory DC holds a monochrome bitmap, and one compatible with
  // it would have no colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(tabs, screen);
  if (!bitmap || !dc) {
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    return false;
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageW(tabs, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageW(tabs, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  // A bitmap can be selected into only one DC at a time, so it must leave this one before
  // PaintPaneFromPicture selects it.
  SelectObject(dc, old);
  DeleteDC(dc);
  picture = PanePicture{bitmap, static_cast<int>(client.right), static_cast<int>(client.bottom), top};
  return true;
}

// Copies the copy onto the invalid part of the pane and takes that part off the update region, so
// the control's own painting that follows has only the row of tabs left to draw.
void PaintPaneFromPicture(HWND tabs, PanePicture& picture) {
  HRGN pane = CreateRectRgn(0, 0, 0, 0);
  if (GetUpdateRgn(tabs, pane, FALSE) == NULLREGION) {
    DeleteObject(pane);
    return;
  }
  const RECT client = ClientOf(tabs);
  HRGN below = CreateRectRgn(0, TabPaneTop(tabs), client.right, client.bottom);
  const int kind = CombineRgn(pane, pane, below, RGN_AND);
  DeleteObject(below);
  if (kind != NULLREGION && kind != ERROR && Refresh(tabs, picture)) {
    HDC dc = GetDC(tabs);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture.bitmap);
    // GetDC does not clip to the update region. With a height of 400 and a top of 25 the copy
    // covers rows 25 to 399, cut here to the invalid part.
    ExtSelectClipRgn(dc, pane, RGN_AND);
    BitBlt(dc, 0, picture.top, picture.width, picture.height - picture.top, source, 0, picture.top, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    ReleaseDC(tabs, dc);
    ValidateRgn(tabs, pane);
  }
  DeleteObject(pane);
}

LRESULT CALLBACK TabPaneProc(HWND tabs, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* picture = reinterpret_cast<PanePicture*>(data);
  switch (message) {
    case WM_PAINT:
      if (wParam == 0) PaintPaneFromPicture(tabs, *picture);
      break;
    case WM_SIZE:
    case WM_SETFONT:
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
      // Refresh notices a new size by itself, but a change of font or colours can leave all the
      // sizes as they were.
      Forget(*picture);
      break;
    case WM_NCDESTROY:
      // Removed before the picture is freed, so TabPaneProc cannot be called again with a dangling
      // pointer.
      RemoveWindowSubclass(tabs, TabPaneProc, PANE_SUBCLASS_ID);
      Forget(*picture);
      delete picture;
      return DefSubclassProc(tabs, message, wParam, lParam);
  }
  return DefSubclassProc(tabs, message, wParam, lParam);
}

PanePicture* PictureOf(HWND tabs) {
  DWORD_PTR data = 0;
  if (!GetWindowSubclass(tabs, TabPaneProc, PANE_SUBCLASS_ID, &data)) return nullptr;
  return reinterpret_cast<PanePicture*>(data);
}

}  // namespace

int TabPaneTop(HWND tabControl) {
  RECT display = ClientOf(tabControl);
  SendMessageW(tabControl, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  return display.top;
}

void KeepTabPanePicture(HWND tabControl) {
  // A second call must not replace the reference data, or the first picture would be lost.
  if (!tabControl || PictureOf(tabControl)) return;
  auto* picture = new PanePicture;
  if (!SetWindowSubclass(tabControl, TabPaneProc, PANE_SUBCLASS_ID, reinterpret_cast<DWORD_PTR>(picture)))
    delete picture;
}

HBITMAP TabPanePictureForTesting(HWND tabControl) {
  PanePicture* picture = PictureOf(tabControl);
  if (!picture || !Refresh(tabControl, *picture)) return nullptr;
  return picture->bitmap;
}
