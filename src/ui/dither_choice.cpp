// The pages' "Tramage" box. The choice is read by every later load and conversion to Software
// (slot fetches included), so it is one setting rather than a state of each page.
#include "ui/dither_choice.h"

#include "platform/program_settings.h"
#include "resources/ids_graphics.h"
#include "ui/app_globals.h"

void ShowDitherChoice(HWND page) {
  if (!GetDlgItem(page, IDC_DITHER_CHECK)) return;
  CheckDlgButton(page, IDC_DITHER_CHECK, App().ditherConversions != 0 ? BST_CHECKED : BST_UNCHECKED);
}

bool OnDitherChoiceCommand(HWND page, WPARAM wParam) {
  if (LOWORD(wParam) != IDC_DITHER_CHECK || HIWORD(wParam) != BN_CLICKED) return false;
  const bool dither = IsDlgButtonChecked(page, IDC_DITHER_CHECK) == BST_CHECKED;
  App().ditherConversions = dither ? 1 : 0;
  if (App().settingsPath) WriteDitherSetting(App().settingsPath, dither);
  return true;
}
