/*
 * Lays out the main window from the inside out: the team list and the page keep their sizes, the
 * tab control is sized around them, and the window around the tab control. Both panes need their
 * final size before the call; a missing one counts as 0 x 0. The resulting positions are stored in
 * App().
 */
#include "ui/main_layout.h"

#include <commctrl.h>

#include <algorithm>

#include "resources/resource_ids.h"
#include "ui/app_globals.h"
#include "ui/toolbar.h"

namespace {

constexpr int TOOLBAR_GAP = 2;     // between the toolbar (or the top) and the tab control
constexpr int BOTTOM_EXTRA = 2;    // added to m below the tab control

SIZE ClientSize(HWND window) {
  RECT r{};
  if (window) GetClientRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

void MoveWindowTo(HWND window, int x, int y) {
  if (window) SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Sizes the window so that its client area is width x height, whatever the frame and a menu bar
// that wraps take, and centres it on the screen.
void SizeAndCentre(HWND window, int width, int height) {
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, style, GetMenu(window) != nullptr, exStyle);
  int outerWidth = frame.right - frame.left, outerHeight = frame.bottom - frame.top;
  SetWindowPos(window, nullptr, 0, 0, outerWidth, outerHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // AdjustWindowRectEx allows for a single menu row only. If 600 rows were asked for and a wrapped
  // menu leaves 580, the outer height grows by the missing 20.
  const SIZE client = ClientSize(window);
  outerWidth += width - client.cx;
  outerHeight += height - client.cy;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2;
  SetWindowPos(window, nullptr, x, y, outerWidth, outerHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// The low word is the system font's average character width; a width of 8 gives 24 / 5 = 4 in
// whole numbers.
int MainLayoutMargin() { return LOWORD(GetDialogBaseUnits()) * 3 / 5; }

void LayOutMainWindow(HWND mainWindow) {
  AppState& app = App();
  const int toolbarHeight = MainToolbarHeight();
  const int top = toolbarHeight + TOOLBAR_GAP;
  const int m = MainLayoutMargin();
  HWND tabs = GetDlgItem(mainWindow, IDC_MAIN_TABS);
  HWND teamList = AsWindow(app.teamListWindow);
  HWND page = AsWindow(app.currentPage);
  const SIZE list = ClientSize(teamList);
  const SIZE pageSize = ClientSize(page);

  // Margins lie left of, between and right of the panes: with m = 4, widths 150 and 500 need 662.
  // TCM_ADJUSTRECT with TRUE then grows this display area to the full tab control.
  RECT tabWindow{0, 0, list.cx + pageSize.cx + 3 * m, std::max(list.cy, pageSize.cy) + 2 * m};
  SendMessageW(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&tabWindow));
  const int tabWidth = tabWindow.right - tabWindow.left, tabHeight = tabWindow.bottom - tabWindow.top;
  SetWindowPos(tabs, nullptr, m, top, tabWidth, tabHeight, SWP_NOZORDER | SWP_NOACTIVATE);

  RECT display;
  GetClientRect(tabs, &display);
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  // One m is the tab control's own offset in the window, the other the gap inside its display
  // area.
  const int listX = 2 * m + display.left;
  const int pageX = listX + list.cx + m;
  const int y = display.top + m + top;
  MoveWindowTo(teamList, listX, y);
  MoveWindowTo(page, pageX, y);
  // The last two values are the page's width and height, not its right and bottom edges.
  app.pageRect = {pageX, y, pageSize.cx, pageSize.cy};
  app.teamListX = listX;
  app.teamListWidth = list.cx;

  SizeAndCentre(mainWindow, m + tabWidth + 2 * m, top + tabHeight + m + BOTTOM_EXTRA);

  DestroyMainToolbar();
  CreateMainToolbar(mainWindow);
}
