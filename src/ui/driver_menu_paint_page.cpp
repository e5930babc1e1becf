// Painting the driver menu page's pictures from its display bitmap: the logo frame and each
// driver's frame are put together in a small square first and stretched into their areas; the
// car-menu pictures and the badge are stretched straight from their regions.
#include <iterator>

#include "resources/ids_driver_menu.h"
#include "ui/app_globals.h"
#include "ui/driver_menu_page_state.h"
#include "ui/user_dialogs.h"

namespace {

constexpr int LOGO_SQUARE = 120, DRIVER_SQUARE = 164, PORTRAIT = 128, OVERLAY = 78, CELL = 42, CORNER = 86;
constexpr int PORTRAIT_PLACE = 34, OVERLAY_PLACE = SHEET_PLACE_FIRST_OVERLAY;
constexpr int AREAS[] = {IDC_MENU_LOGO, IDC_MENU_DRIVER_1, IDC_MENU_DRIVER_2, IDC_MENU_BADGE,
                         IDC_MENU_ADVANCED, IDC_MENU_CAR_SETUP, IDC_MENU_GRID, IDC_MENU_STARTING_GRID};

// The area's preview rectangle in the control's own coordinates.
RECT AreaRect(HWND page, int control) {
  RECT r;
  GetPreviewRect(page, control, r);
  MapWindowPoints(page, GetDlgItem(page, control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

SheetRegion RegionOf(int control) {
  switch (control) {
    case IDC_MENU_ADVANCED: return MENU_REGION_ADVANCED;
    case IDC_MENU_CAR_SETUP: return MENU_REGION_CAR_SETUP;
    case IDC_MENU_GRID: return MENU_REGION_GRID;
    case IDC_MENU_STARTING_GRID: return MENU_REGION_STARTING_GRID;
    default: return MENU_REGION_BADGE;
  }
}

COLORREF Quarter(COLORREF c) { return RGB(GetRValue(c) / 4, GetGValue(c) / 4, GetBValue(c) / 4); }

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Draws `compose` into a size x size square and stretches the square into `target`.
template <typename Compose>
void PaintSquare(HDC dc, const RECT& target, HBITMAP display, int size, Compose compose) {
  HDC sheet = CreateCompatibleDC(dc);
  HDC square = CreateCompatibleDC(dc);
  HBITMAP squareBitmap = CreateCompatibleBitmap(dc, size, size);
  if (sheet && square && squareBitmap) {
    HGDIOBJ oldSheet = SelectObject(sheet, display);
    HGDIOBJ oldSquare = SelectObject(square, squareBitmap);
    compose(square, sheet);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, square, 0, 0,
               size, size, SRCCOPY);
    SelectObject(square, oldSquare);
    SelectObject(sheet, oldSheet);
  } else {
    Fill(dc, target, GetSysColor(COLOR_BTNFACE));  // no room for the square: the area stays blank
  }
  if (squareBitmap) DeleteObject(squareBitmap);
  if (square) DeleteDC(square);
  if (sheet) DeleteDC(sheet);
}

void PaintLogo(HDC dc, const RECT& r, const DriverMenuPage& state) {
  const SheetRegion frame = LogoFrameRegion(state.logoFrame);
  PaintSquare(dc, r, state.display, LOGO_SQUARE, [&](HDC square, HDC sheet) {
    const RECT all{0, 0, LOGO_SQUARE, LOGO_SQUARE};
    Fill(square, all, GetSysColor(COLOR_BTNFACE));
    BitBlt(square, LOGO_SQUARE / 2 - frame.width / 2, LOGO_SQUARE / 2 - frame.height / 2, frame.width, frame.height,
           sheet, frame.x, frame.y, SRCCOPY);
  });
}

void PaintDriver(HDC dc, const RECT& r, const DriverMenuPage& state, int driver) {
  const DriverFrame f = FrameOfDriver(driver, state.counter[driver]);
  PaintSquare(dc, r, state.display, DRIVER_SQUARE, [&](HDC square, HDC sheet) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const RECT all{0, 0, DRIVER_SQUARE, DRIVER_SQUARE};
    Fill(square, all, Quarter(face));
    const SheetPoint portrait = SHEET_PLACES[PORTRAIT_PLACE + f.portrait];
    const SheetPoint overlay = SHEET_PLACES[OVERLAY_PLACE + f.overlay];
    BitBlt(square, 0, 0, PORTRAIT, PORTRAIT, sheet, portrait.x, portrait.y, SRCCOPY);
    HPEN pen = CreatePen(PS_SOLID, 1, face);
    HGDIOBJ oldPen = SelectObject(square, pen);
    MoveToEx(square, 0, PORTRAIT, nullptr);
    LineTo(square, PORTRAIT, PORTRAIT);
    LineTo(square, PORTRAIT, -1);
    SelectObject(square, oldPen);
    DeleteObject(pen);
    BitBlt(square, CORNER, CORNER, OVERLAY, OVERLAY, sheet, overlay.x, overlay.y, SRCCOPY);
    BitBlt(square, CORNER, CORNER, CELL, CELL, sheet, 427 + 43 * f.cell, 499, SRCCOPY);
  });
}

}  // namespace

bool MenuPicturesShown(const DriverMenuPage& state) {
  return state.display && App().teams[App().currentTeam].driverMenuState != SLOT_EMPTY;
}

void PaintMenuArea(HWND page, const DriverMenuPage& state, const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT r = AreaRect(page, static_cast<int>(item.CtlID));
  Fill(dc, item.rcItem, GetSysColor(COLOR_BTNFACE));
  if (!MenuPicturesShown(state)) return;
  switch (item.CtlID) {
    case IDC_MENU_LOGO:
      PaintLogo(dc, r, state);
      return;
    case IDC_MENU_DRIVER_1:
    case IDC_MENU_DRIVER_2:
      PaintDriver(dc, r, state, static_cast<int>(item.CtlID) - IDC_MENU_DRIVER_1);
      return;
    default: {
      const SheetRegion region = RegionOf(static_cast<int>(item.CtlID));
      PaintImage(dc, r.left, r.top, r.right, r.bottom, state.display, region.x, region.y, region.width, region.height);
    }
  }
}

int MenuAreaAt(HWND page, POINT point) {
  for (int control : AREAS) {
    RECT r;
    GetWindowRect(GetDlgItem(page, control), &r);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    if (PtInRect(&r, point)) return control;
  }
  return 0;
}

void ZoomMenuPicture(HWND page, const DriverMenuPage& state, POINT point) {
  const int control = MenuAreaAt(page, point);
  if (!control || !MenuPicturesShown(state)) return;
  RECT preview;
  GetPreviewRect(page, control, preview);
  const int cw = preview.right - preview.left;
  POINT screen = point;
  ClientToScreen(page, &screen);
  SheetRegion region{0, 247, 103, 114};  // the logo: frame 21, the widest of the turn
  int width = 3 * cw, height = 3 * cw * 114 / 103;
  if (control == IDC_MENU_DRIVER_1 || control == IDC_MENU_DRIVER_2) {
    const int driver = control - IDC_MENU_DRIVER_1;
    const int ch = preview.bottom - preview.top;
    const bool corner = (point.x - preview.left) * DRIVER_SQUARE > CORNER * cw &&
                        (point.y - preview.top) * DRIVER_SQUARE > CORNER * ch;
    const SheetPoint at = corner ? SHEET_PLACES[OVERLAY_PLACE + 3 * driver + 2] : SHEET_PLACES[PORTRAIT_PLACE + 2 * driver];
    const int side = corner ? OVERLAY : PORTRAIT;
    region = SheetRegion{at.x, at.y, side, side};
    width = height = corner ? 3 * cw / 2 : 5 * cw / 2;
  } else if (control != IDC_MENU_LOGO) {
    region = RegionOf(control);
    width = 3 * cw;
    height = 3 * cw * region.height / region.width;
  }
  ShowEnlargedView(page, state.display, region.x, region.y, region.width, region.height, screen.x, screen.y, width,
                   height);
}
