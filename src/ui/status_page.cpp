// The status page: at start-up it covers the team list pane and the page for a few seconds and
// tells which game files were found. It closes itself on its timer or on a click; the shell also
// closes it on any tab notification and before the About dialog.
#include <cstdint>

#include "resources/resource_ids.h"
#include "ui/app_globals.h"
#include "ui/dialog_text.h"
#include "ui/info_dialogs.h"
#include "ui/info_painting.h"

namespace {

// Identification statuses of the executable and the save-state file (negative: a failure).
constexpr int32_t EXE_V100 = 0;
constexpr int32_t EXE_V113 = 1;
constexpr int32_t EXE_UNKNOWN_VERSION = -100;
constexpr int32_t SAVE_V100 = 0;
constexpr int32_t SAVE_V113 = 1;
constexpr int32_t SAVE_DAMAGED = -101;

// The limit given to each read of a control's text on this page.
constexpr size_t STATUS_TEXT_CAPACITY = 259;

// Owned by the page: made in OnStatusPageInit, kept in GWLP_USERDATA and freed with its three GDI
// objects in OnStatusPageDestroy.
struct StatusPage {
  HBITMAP artwork;
  HBRUSH black;
  HFONT bold;
};

// Null before OnStatusPageInit has stored the state and again once OnStatusPageDestroy has cleared
// it, so callers test the result.
StatusPage* StateOf(HWND page) { return reinterpret_cast<StatusPage*>(GetWindowLongPtrW(page, GWLP_USERDATA)); }

// Hides or shows the two windows the page covers. Either may be missing or already destroyed,
// notably when the page closes, hence the check on each.
void ShowWorkArea(int command) {
  for (NativeHandle handle : {App().teamListWindow, App().currentPage}) {
    HWND window = AsWindow(handle);
    if (window && IsWindow(window)) ShowWindow(window, command);
  }
}

// The wording stays in the dialog template: one control holds the text and another displays it.
void CopyHiddenText(HWND page, int source, int target) {
  SetDlgItemTextW(page, target, DialogItemText(page, source, STATUS_TEXT_CAPACITY).c_str());
}

// The build and state lines of one file. "????" and "PAS TROUVÉ!!" are the template's own texts,
// so a file that was not found leaves them as they are.
void FillStatusLines(HWND page, int32_t status, bool isExe, int buildControl, int stateControl) {
  // An executable status of 1 gives the V113 text and the OK text. An unknown or damaged file
  // changes only the state line, and its build line keeps the template's text. The failure codes
  // are tied to the kind of file, so -100 for the save file changes nothing.
  if (status == (isExe ? EXE_V100 : SAVE_V100)) {
    CopyHiddenText(page, IDC_STATUS_TEXT_V100, buildControl);
    CopyHiddenText(page, IDC_STATUS_TEXT_OK, stateControl);
  } else if (status == (isExe ? EXE_V113 : SAVE_V113)) {
    CopyHiddenText(page, IDC_STATUS_TEXT_V113, buildControl);
    CopyHiddenText(page, IDC_STATUS_TEXT_OK, stateControl);
  } else if (isExe && status == EXE_UNKNOWN_VERSION) {
    CopyHiddenText(page, IDC_STATUS_TEXT_UNKNOWN, stateControl);
  } else if (!isExe && status == SAVE_DAMAGED) {
    CopyHiddenText(page, IDC_STATUS_TEXT_DAMAGED, stateControl);
  }
}

void OnStatusPageInit(HWND page) {
  // Left edge from the team list, top edge from the page area. The two zeros are ignored because
  // of SWP_NOSIZE.
  SetWindowPos(page, HWND_TOP, App().teamListX, App().pageRect.y, 0, 0, SWP_NOSIZE);
  ShowWorkArea(SW_HIDE);

  auto* state = new StatusPage{LoadInfoArtwork(), CreateSolidBrush(RGB(0, 0, 0)), CreateBoldDialogFont(page)};
  SetWindowLongPtrW(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  for (int control : {IDC_STATUS_EXE_LABEL, IDC_STATUS_EXE_BUILD, IDC_STATUS_EXE_STATE, IDC_STATUS_SAVE_LABEL,
                      IDC_STATUS_SAVE_LAYOUT, IDC_STATUS_SAVE_STATE, IDC_STATUS_VERSION, IDC_STATUS_CREDITS})
    SendDlgItemMessageW(page, control, WM_SETFONT, reinterpret_cast<WPARAM>(state->bold), FALSE);

  // The control's initial text is the format, which the result then overwrites, so this can be
  // done only once per page.
  const std::wstring version = DialogItemText(page, IDC_STATUS_VERSION, STATUS_TEXT_CAPACITY);
  SetDlgItemTextW(page, IDC_STATUS_VERSION,
                  FormatNumbers(version, {VELARIK_VERSION_MAJOR, VELARIK_VERSION_MINOR, VELARIK_BUILD_DAY,
                                          VELARIK_BUILD_MONTH, VELARIK_BUILD_YEAR})
                      .c_str());
  FillStatusLines(page, App().exeStatus, true, IDC_STATUS_EXE_BUILD, IDC_STATUS_EXE_STATE);
  FillStatusLines(page, App().saveStatus, false, IDC_STATUS_SAVE_LAYOUT, IDC_STATUS_SAVE_STATE);

  // No callback is given, so the timer arrives as WM_TIMER in StatusPageProc.
  SetTimer(page, STATUS_PAGE_TIMER, STATUS_PAGE_TIMEOUT_MS, nullptr);
  // Having set the focus itself, the page must answer WM_INITDIALOG with FALSE, or the dialog
  // manager would move it to a control of the page.
  HWND tabs = GetDlgItem(MainWindow(), IDC_MAIN_TABS);
  if (tabs) SetFocus(tabs);
}

// Serves both WM_PAINT and WM_PRINTCLIENT. Controls of the template mark where each piece goes,
// and later pieces cover earlier ones where they overlap. Without a state nothing is drawn.
void PaintStatusPage(HWND page, HDC dc) {
  const StatusPage* state = StateOf(page);
  if (state) {
    FillWithColour(dc, ControlClientRect(page, IDC_STATUS_RECT_RED), INFO_DARK_RED);
    const RECT logo = ControlClientRect(page, IDC_STATUS_RECT_LOGO);
    const int logoWidth = logo.right - logo.left;
    // The height follows from the width to keep the proportions. Multiplying first matters in
    // whole numbers: a 200 by 50 piece drawn 100 wide gets 100 * 50 / 200 = 25, whereas 50 / 200
    // would already be 0.
    PaintArtPiece(dc, state->artwork, logo.left, logo.top, logoWidth, logoWidth * ART_LOGO_HEIGHT / ART_LOGO_WIDTH,
                  ART_LOGO_X, ART_LOGO_Y, ART_LOGO_WIDTH, ART_LOGO_HEIGHT);
    const RECT banner = ControlClientRect(page, IDC_STATUS_RECT_BANNER);
    const int bannerWidth = banner.right - banner.left;
    const int bannerHeight = bannerWidth * ART_BANNER_HEIGHT / ART_BANNER_WIDTH;
    // Placed from the bottom up: the banner rests on the lower edge of its rectangle, whatever its
    // height comes to.
    PaintArtPiece(dc, state->artwork, banner.left, banner.bottom - bannerHeight, bannerWidth, bannerHeight,
                  ART_BANNER_X, ART_BANNER_Y, ART_BANNER_WIDTH, ART_BANNER_HEIGHT);
    FillWithColour(dc, ControlClientRect(page, IDC_STATUS_RECT_WHITE), RGB(255, 255, 255));
    FillWithColour(dc, ControlClientRect(page, IDC_STATUS_RECT_BLACK), RGB(0, 0, 0));
    const RECT strip = ControlClientRect(page, IDC_STATUS_RECT_STRIP);
    const int stripWidth = strip.right - strip.left;
    PaintArtPiece(dc, state->artwork, strip.left, strip.top, stripWidth, stripWidth * ART_STRIP_HEIGHT / ART_STRIP_WIDTH,
                  ART_STRIP_X, ART_STRIP_Y, ART_STRIP_WIDTH, ART_STRIP_HEIGHT);
    const RECT emblem = ControlClientRect(page, IDC_STATUS_RECT_EMBLEM);
    // The emblem alone fills its rectangle in both directions, without keeping its proportions.
    PaintArtPiece(dc, state->artwork, emblem.left, emblem.top, emblem.right - emblem.left, emblem.bottom - emblem.top,
                  ART_EMBLEM_X, ART_EMBLEM_Y, ART_EMBLEM_WIDTH, ART_EMBLEM_HEIGHT);
  }
}

// BeginPaint and EndPaint run even when there is nothing to draw, since they validate the area;
// otherwise Windows would keep sending WM_PAINT.
void OnStatusPagePaint(HWND page) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(page, &paint);
  PaintStatusPage(page, dc);
  EndPaint(page, &paint);
}

// For these colour messages a dialog procedure returns the brush directly. The brush stays the
// page's property, and the stock one stands in while there is no state.
INT_PTR OnStatusPageColour(HWND page, HDC dc) {
  const StatusPage* state = StateOf(page);
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkColor(dc, RGB(0, 0, 0));
  return reinterpret_cast<INT_PTR>(state ? state->black : GetStockObject(BLACK_BRUSH));
}

void OnStatusPageDestroy(HWND page) {
  KillTimer(page, STATUS_PAGE_TIMER);
  if (StatusPage* state = StateOf(page)) {
    // Cleared before the state is freed, so that a later message finds null and not a dangling
    // pointer.
    SetWindowLongPtrW(page, GWLP_USERDATA, 0);
    if (state->artwork) DeleteObject(state->artwork);
    if (state->bold) DeleteObject(state->bold);
    if (state->black) DeleteObject(state->black);
    delete state;
  }
  // Only if the shared handle still means this page, so that another page's handle is not lost.
  if (AsWindow(App().statusPage) == page) App().statusPage = nullptr;
  ShowWorkArea(SW_SHOW);
}

INT_PTR CALLBACK StatusPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnStatusPageInit(page);
      return FALSE;  // the focus went to the tab control
    case WM_PAINT:
      OnStatusPagePaint(page);
      return TRUE;
    case WM_PRINTCLIENT:  // a picture of the page (a screenshot, a test) gets the artwork too
      PaintStatusPage(page, reinterpret_cast<HDC>(wParam));
      return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      return OnStatusPageColour(page, reinterpret_cast<HDC>(wParam));
    case WM_TIMER:
      if (wParam != STATUS_PAGE_TIMER) return FALSE;
      // DestroyWindow sends WM_DESTROY before it returns, so the timer, the state and the hidden
      // windows are dealt with by then. A click takes the same path.
      DestroyWindow(page);
      return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      DestroyWindow(page);
      return TRUE;
    case WM_DESTROY:
      OnStatusPageDestroy(page);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

HWND CreateStatusPage(HWND mainWindow) {
  HWND page = CreateDialogParamW(ResourceInstance(), MAKEINTRESOURCEW(IDD_STATUS_PAGE), mainWindow,
                                 StatusPageProc, 0);
  // WM_INITDIALOG has already run inside the creation call, so OnStatusPageInit cannot rely on
  // this handle. It becomes null when creation fails.
  App().statusPage = page;
  return page;
}

// May be called when the page has already gone: a stale or null handle is not destroyed, merely
// cleared.
void CloseStatusPage() {
  HWND page = AsWindow(App().statusPage);
  if (page && IsWindow(page)) DestroyWindow(page);
  App().statusPage = nullptr;
}
