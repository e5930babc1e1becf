/*
 * Runs the modal configuration dialog, in which a game folder is typed or browsed for and then
 * checked for an executable. Opening it copies the folder from the shared AppState into the field.
 * OK turns the field's text back into a path and has IdentifyGameExe judge it, and a folder
 * without an executable keeps the dialog open. An accepted folder goes into AppState first; only
 * then are the windows that depend on it notified and the dialog closed.
 */
#include "ui/config_dialog.h"

#include <algorithm>
#include <string>

#include "game/game_exe.h"
#include "game/game_folder_config.h"
#include "resources/resource_ids.h"
#include "text/path_text.h"
#include "ui/app_globals.h"
#include "ui/help_manual.h"
#include "ui/jam_scramble_start_up.h"
#include "ui/main_window.h"
#include "ui/ui_prompts.h"
#include "ui/user_dialogs.h"

namespace {

// Applied twice: EM_LIMITTEXT restricts what is typed, in UTF-16 units, and OnConfigOk cuts the
// converted path, in bytes. The second cut matters because SetDlgItemTextW, used after browsing,
// ignores the edit limit.
constexpr int CONFIG_FOLDER_CAPACITY = PATH_CAPACITY - 1;  // characters the field takes

// The dialog shows and takes a folder: every name comes through (text/path_text.h).
std::wstring WideFromAnsi(const std::string& ansi) {
  const std::u16string wide = PathToUtf16(ansi);
  return std::wstring(wide.begin(), wide.end());
}

std::string AnsiFromWide(const std::wstring& wide) {
  return Utf16ToPath(std::u16string(wide.begin(), wide.end()));
}

std::wstring DialogItemText(HWND dialog, int control) {
  HWND field = GetDlgItem(dialog, control);
  // A missing control has length 0 and gives an empty string. The reported length may exceed the
  // real one, so the text is resized to the count actually copied; the +1 covers the string's own
  // terminator.
  std::wstring text(static_cast<size_t>(std::max(0, GetWindowTextLengthW(field))), L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(field, text.data(), static_cast<int>(text.size()) + 1)));
  return text;
}

void FocusFolderField(HWND dialog) {
  HWND field = GetDlgItem(dialog, IDC_CONFIG_FOLDER);
  // WM_NEXTDLGCTL, unlike a bare SetFocus, lets the dialog manager keep its default button in
  // step; TRUE says that wParam is a window handle.
  SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
  SendMessageW(field, EM_SETSEL, 0, -1);
}

void PostConfigChanged(NativeHandle window) {
  HWND hwnd = AsWindow(window);
  // Posted rather than sent, so the receivers react only after OnConfigOk has returned. Null and
  // already destroyed windows are skipped.
  if (hwnd && IsWindow(hwnd)) PostMessageW(hwnd, MSG_CONFIG_CHANGED, 0, 0);
}

void OnConfigInit(HWND dialog) {
  const AppState& app = App();
  if (app.appIcon) SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(app.appIcon));
  CentreOverMainWindow(dialog);
  SendDlgItemMessageW(dialog, IDC_CONFIG_FOLDER, EM_LIMITTEXT, CONFIG_FOLDER_CAPACITY, 0);
  if (app.gameFolder && app.gameFolder[0])
    SetDlgItemTextW(dialog, IDC_CONFIG_FOLDER, WideFromAnsi(app.gameFolder).c_str());
  FocusFolderField(dialog);
}

void OnConfigBrowse(HWND dialog) {
  std::wstring folder;
  if (BrowseForGameFolder(dialog, folder)) SetDlgItemTextW(dialog, IDC_CONFIG_FOLDER, folder.c_str());
}

void OnConfigOk(HWND dialog) {
  std::string folder = AnsiFromWide(DialogItemText(dialog, IDC_CONFIG_FOLDER));
  if (folder.size() > static_cast<size_t>(CONFIG_FOLDER_CAPACITY)) folder.resize(CONFIG_FOLDER_CAPACITY);
  const GameExeStatus status = IdentifyGameExe(folder);
  if (status == EXE_NOT_FOUND) {
    ShowError(dialog, IDS_CONFIG_NO_EXE);
    FocusFolderField(dialog);
    return;
  }
  // An unknown version only warns: the folder is still accepted below, with this status.
  if (status == EXE_UNKNOWN_VERSION)
    ShowError(dialog, 0, DialogItemText(dialog, IDC_CONFIG_UNSUPPORTED_TEXT).c_str());
  AppState& app = App();
  AcceptGameFolder(app, folder, status);
  SettleGameJamScramble(dialog);
  PostConfigChanged(app.mainWindow);
  PostConfigChanged(app.teamListWindow);
  PostConfigChanged(app.currentPage);
  EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnConfigInit(dialog);
      return FALSE;  // the focus is set
    case WM_HELP:  // F1
      OpenManualSection(dialog, ManualDialog::Configuration);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_CONFIG_BROWSE: OnConfigBrowse(dialog); return TRUE;
        case IDOK: OnConfigOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace

bool BrowseForGameFolder(HWND dialog, std::wstring& folder) {
  std::wstring chosen;
  const std::wstring title = DialogItemText(dialog, IDC_CONFIG_BROWSE_TITLE);
  // The title comes from a control of `dialog`, so a dialog calling this needs
  // IDC_CONFIG_BROWSE_TITLE in its template. An empty choice counts as cancelled.
  if (!PromptBrowseFolder(dialog, title.c_str(), chosen) || chosen.empty()) return false;
  folder = chosen;
  return true;
}

bool RunConfigurationDialog(HWND owner) {
  const INT_PTR result =
      DialogBoxParamW(AppInstance(), MAKEINTRESOURCEW(IDD_CONFIGURATION), owner, ConfigDialogProc, 0);
  // A failed creation gives -1 or 0, which match neither button.
  return result == IDOK || result == IDCANCEL;
}
