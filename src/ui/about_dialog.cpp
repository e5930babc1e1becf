// The About dialog: the logo, the credits with the version and build date, the banner.
#include "resources/resource_ids.h"
#include "ui/app_globals.h"
#include "ui/dialog_text.h"
#include "ui/info_dialogs.h"
#include "ui/info_painting.h"
#include "ui/user_dialogs.h"

namespace {

constexpr size_t ABOUT_TEXT_CAPACITY = 1023;

// The GDI objects that one open dialog owns. OnAboutInit creates them, the window's user data
// holds the pointer, and OnAboutDestroy frees them.
struct AboutDialog {
  HBITMAP artwork;
  HBRUSH white;
  HFONT bold;
};

// Null until OnAboutInit has stored the state and again after OnAboutDestroy, so callers must
// check the result.
AboutDialog* StateOf(HWND dialog) {
  return reinterpret_cast<AboutDialog*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
}

void OnAboutInit(HWND dialog) {
  SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(App().appIcon));
  CentreOverMainWindow(dialog);
  SetFocus(GetDlgItem(dialog, IDCANCEL));
  // The control's own text serves as the template: it is read, gets the version and build date
  // from FormatNumbers, and is written back.
  const std::wstring credits = DialogItemText(dialog, IDC_ABOUT_CREDITS, ABOUT_TEXT_CAPACITY);
  SetDlgItemTextW(dialog, IDC_ABOUT_CREDITS,
                  FormatNumbers(credits, {VELARIK_VERSION_MAJOR, VELARIK_VERSION_MINOR, VELARIK_BUILD_DAY,
                                          VELARIK_BUILD_MONTH, VELARIK_BUILD_YEAR})
                      .c_str());
  auto* state = new AboutDialog{LoadInfoArtwork(), CreateSolidBrush(RGB(255, 255, 255)), CreateBoldDialogFont(dialog)};
  SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  // The control uses the font without owning it, so the state keeps the handle for deletion.
  SendDlgItemMessageW(dialog, IDC_ABOUT_CREDITS, WM_SETFONT, reinterpret_cast<WPARAM>(state->bold), TRUE);
}

void OnAboutPaint(HWND dialog) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  // Without state the drawing is skipped, but BeginPaint and EndPaint still run; otherwise the
  // window would stay invalid and WM_PAINT would keep coming.
  if (const AboutDialog* state = StateOf(dialog)) {
    FillWithColour(dc, ControlClientRect(dialog, IDC_ABOUT_RECT_RED), INFO_DARK_RED);
    FillWithColour(dc, ControlClientRect(dialog, IDC_ABOUT_RECT_WHITE), RGB(255, 255, 255));
    const RECT logo = ControlClientRect(dialog, IDC_ABOUT_RECT_LOGO);
    // The placeholder control gives position and width; the height follows the artwork's
    // proportions. Multiplying before dividing keeps precision in integer arithmetic.
    const int logoWidth = logo.right - logo.left;
    PaintArtPiece(dc, state->artwork, logo.left, logo.top, logoWidth, logoWidth * ART_LOGO_ABOUT_HEIGHT / ART_LOGO_WIDTH,
                  ART_LOGO_X, ART_LOGO_Y, ART_LOGO_WIDTH, ART_LOGO_ABOUT_HEIGHT);
    const RECT banner = ControlClientRect(dialog, IDC_ABOUT_RECT_BANNER);
    const int bannerWidth = banner.right - banner.left;
    // The banner stands on the bottom edge of its placeholder: with a bottom of 200 and a computed
    // height of 60, it starts at 140.
    const int bannerHeight = bannerWidth * ART_BANNER_HEIGHT / ART_BANNER_WIDTH;
    PaintArtPiece(dc, state->artwork, banner.left, banner.bottom - bannerHeight, bannerWidth, bannerHeight,
                  ART_BANNER_X, ART_BANNER_Y, ART_BANNER_WIDTH, ART_BANNER_HEIGHT);
    const RECT strip = ControlClientRect(dialog, IDC_ABOUT_RECT_STRIP);
    // The + 1 below makes up for the division rounding down: a scaled height of 7.6 would be cut
    // to 7 and becomes 8.
    const int stripWidth = strip.right - strip.left;
    PaintArtPiece(dc, state->artwork, strip.left, strip.top, stripWidth,
                  stripWidth * ART_STRIP_HEIGHT / ART_STRIP_WIDTH + 1, ART_STRIP_X, ART_STRIP_Y, ART_STRIP_WIDTH,
                  ART_STRIP_HEIGHT);
  }
  EndPaint(dialog, &paint);
}

// For this message a dialog procedure returns the brush itself as its result. The brush must
// outlive the call, so it belongs to the state; the stock brush keeps the background white when
// there is none.
INT_PTR OnAboutColour(HWND dialog, HDC dc) {
  const AboutDialog* state = StateOf(dialog);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  return reinterpret_cast<INT_PTR>(state ? state->white : GetStockObject(WHITE_BRUSH));
}

void OnAboutDestroy(HWND dialog) {
  AboutDialog* state = StateOf(dialog);
  if (!state) return;
  // Cleared before the objects are freed, so a later message gets null from StateOf and not a
  // dangling pointer.
  SetWindowLongPtrW(dialog, GWLP_USERDATA, 0);
  if (state->artwork) DeleteObject(state->artwork);
  if (state->bold) DeleteObject(state->bold);
  if (state->white) DeleteObject(state->white);
  delete state;
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnAboutInit(dialog);
      return FALSE;  // the focus is on "Fermer"
    case WM_PAINT:
      OnAboutPaint(dialog);
      return TRUE;
    case WM_CTLCOLORSTATIC:
      return OnAboutColour(dialog, reinterpret_cast<HDC>(wParam));
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) EndDialog(dialog, IDCANCEL);
      return TRUE;
    case WM_DESTROY:
      OnAboutDestroy(dialog);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

// Closing ends the dialog with IDCANCEL, a positive value, and so gives true. DialogBoxParamW
// returns 0 or -1 when it fails, which gives false.
bool RunAboutDialog(HWND owner) {
  return DialogBoxParamW(ResourceInstance(), MAKEINTRESOURCEW(IDD_ABOUT), owner, AboutProc, 0) > 0;
}
