// The disclaimer: the terms, the absence of warranty and the word about the game's publisher,
// shown at the first start and from the Help menu.
#include "resources/resource_ids.h"
#include "ui/app_globals.h"
#include "ui/dialog_text.h"
#include "ui/info_dialogs.h"
#include "ui/user_dialogs.h"

namespace {

constexpr size_t HEADING_CAPACITY = 255;

void OnDisclaimerInit(HWND dialog) {
  CentreOverMainWindow(dialog);
  SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(App().appIcon));
  const std::wstring heading = DialogItemText(dialog, IDC_DISCLAIMER_HEADING, HEADING_CAPACITY);
  SetDlgItemTextW(dialog, IDC_DISCLAIMER_HEADING,
                  FormatNumbers(heading, {VELARIK_VERSION_MAJOR, VELARIK_VERSION_MINOR}).c_str());
  SetFocus(GetDlgItem(dialog, IDOK));
}

INT_PTR CALLBACK DisclaimerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnDisclaimerInit(dialog);
      return FALSE;  // the focus is on " Continuer "
    case WM_COMMAND:  // " Continuer ", Enter, Escape and the close box
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDOK);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

bool RunDisclaimerDialog(HWND owner) {
  return DialogBoxParamW(ResourceInstance(), MAKEINTRESOURCEW(IDD_DISCLAIMER), owner, DisclaimerProc, 0) > 0;
}
