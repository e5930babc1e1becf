// The main window's procedure: its creation, the commands and notifications it dispatches, the
// title, closing and the clean-up when it is destroyed.
#include "ui/main_window.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <string>

#include "document/app_state_lifetime.h"
#include "platform/file_system.h"
#include "platform/program_settings.h"
#include "platform/work_files.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "text/display_format.h"
#include "text/text_encoding.h"
#include "ui/app_globals.h"
#include "ui/info_dialogs.h"
#include "ui/main_commands.h"
#include "ui/main_dialog.h"
#include "ui/main_layout.h"
#include "ui/page_host.h"
#include "ui/team_list_pane.h"
#include "ui/toolbar.h"
#include "ui/undo_commands.h"
#include "ui/user_dialogs.h"
#include "ui/wide_text.h"

namespace {

// The file's name as the shell presents it (with or without its extension, as the user's
// settings say), in UTF-8.
std::string DocumentFileTitle(const char* path) {
  const std::wstring widePath = WideFromCp1252(path);
  // GetFileTitleW gives the size it needs when asked with none.
  const short need = GetFileTitleW(widePath.c_str(), nullptr, 0);
  std::wstring title(need > 0 ? static_cast<size_t>(need) : 0, L'\0');
  if (need <= 0 || GetFileTitleW(widePath.c_str(), title.data(), static_cast<WORD>(need)) != 0)
    return Utf8FromWide(widePath.substr(widePath.find_last_of(L"\\/") + 1));
  title.resize(wcslen(title.c_str()));
  return Utf8FromWide(title);
}

std::wstring DocumentTitle() {
  const AppState& app = App();
  const std::string name =
      app.documentVersion != 0 ? DocumentFileTitle(app.documentPath) : std::string(StringText(IDS_UNTITLED));
  std::string title = FormatDisplayText(StringText(IDS_MAIN_TITLE_FORMAT),
                                        {VELARIK_VERSION_MAJOR, VELARIK_VERSION_MINOR, name});
  if (app.documentModified) title += "*";
  return WideFromUtf8(title);
}

std::wstring CurrentWindowText(HWND window) {
  // The title holds the car set's name, of any length.
  std::wstring text(static_cast<size_t>(std::max(0, GetWindowTextLengthW(window))), L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1)));
  return text;
}

void EnableMenuCommand(HMENU menu, int command, bool enabled) {
  EnableMenuItem(menu, static_cast<UINT>(command), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

BOOL OnMainInit(HWND window) {
  AppState& app = App();
  app.mainWindow = window;
  ResetShownPageTab();
  RefreshTitle();
  if (!CreateMainToolbar(window)) ShowError(window, IDS_TOOLBAR_FAILED);
  ResetDocumentHistory();
  CreateTeamListPane(window);
  CreatePageForTab(window, TAB_TEAMS);
  HWND tabs = GetDlgItem(window, IDC_MAIN_TABS);
  InsertPageTabs(tabs);
  LayOutMainWindow(window);
  PlanPagesBuiltAhead(window);
  SetFocus(tabs);
  return FALSE;  // the focus is set
}

// Wine's tab control keeps the previous tab marked as pressed after a change by keyboard, and then
// ignores every click: only the tab now selected keeps that mark.
void ClearStalePressedTabs(HWND tabs) {
  const int selected = static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
  const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    if (i == selected) continue;
    TCITEMW item{};
    item.mask = TCIF_STATE;
    item.dwStateMask = TCIS_BUTTONPRESSED;
    item.dwState = 0;
    SendMessageW(tabs, TCM_SETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
}

void OnMainNotify(HWND window, NMHDR* header) {
  if (header->idFrom == IDC_MAIN_TABS && header->hwndFrom == GetDlgItem(window, IDC_MAIN_TABS)) {
    CloseStatusPage();
    if (header->code == TCN_SELCHANGE) {
      OnPageTabChanged(window);
      ClearStalePressedTabs(header->hwndFrom);
    }
    return;
  }
  AnswerToolbarTooltip(header);
}

// The session is ending: the save question may still stop it. The window itself goes only when
// the session really ends (WM_ENDSESSION), so that another program's refusal leaves Velarik running.
void OnQueryEndSession(HWND window) {
  const BOOL mayEnd = SettleUnsavedChanges(window) ? TRUE : FALSE;
  SetWindowLongPtrW(window, DWLP_MSGRESULT, mayEnd);
}

void OnEndSession(HWND window, bool ending) {
  if (!ending) return;
  DestroyMainToolbar();
  DestroyWindow(window);
}

void ForwardToChildren(UINT message, WPARAM wParam, LPARAM lParam) {
  const AppState& app = App();
  if (app.currentPage) SendMessageW(AsWindow(app.currentPage), message, wParam, lParam);
  if (app.teamListWindow) SendMessageW(AsWindow(app.teamListWindow), message, wParam, lParam);
}

void OnSysColourChange(HWND window, WPARAM wParam, LPARAM lParam) {
  DestroyMainToolbar();
  CreateMainToolbar(window);
  ForwardToChildren(WM_SYSCOLORCHANGE, wParam, lParam);
  // The tab control draws its pane again in the new colours (it keeps a copy of it).
  SendDlgItemMessageW(window, IDC_MAIN_TABS, WM_SYSCOLORCHANGE, wParam, lParam);
}

void DestroyIconHandle(NativeHandle& icon) {
  if (icon) DestroyIcon(static_cast<HICON>(icon));
  icon = nullptr;
}

// Everything of the run ends with the main window: its children, the settings written at exit,
// the working folder, the icons and the program-wide blocks.
void OnMainDestroy() {
  AppState& app = App();
  DestroyCurrentPage();
  if (app.teamListWindow) DestroyWindow(AsWindow(app.teamListWindow));
  app.teamListWindow = nullptr;
  CloseStatusPage();
  DestroyMainToolbar();
  if (app.settingsPath) WriteDisclaimerCounter(app.settingsPath, app.disclaimerCounter);
  if (app.workFolder) RemoveWorkFolder(app.workFolder);
  DestroyIconHandle(app.appIcon);
  DestroyIconHandle(app.documentIcon);
  FreePageBuffer(TAB_DRIVER_MENU);  // a page that never came to free its buffer
  FreePageBuffer(TAB_TYRES);
  FreeAppState(app);
  app.mainWindow = nullptr;
  PostQuitMessage(0);
}

INT_PTR CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnMainInit(window);
    case WM_COMMAND:
      // A command's messages name only the files another program held during this command.
      TakeHeldFileOfLastFailure();
      RunMainCommand(window, LOWORD(wParam));
      return TRUE;
    case WM_NOTIFY:
      OnMainNotify(window, reinterpret_cast<NMHDR*>(lParam));
      return TRUE;
    case WM_CLOSE:
      CloseMainWindow(window);
      return TRUE;
    case WM_QUERYENDSESSION:
      OnQueryEndSession(window);
      return TRUE;
    case WM_ENDSESSION:
      OnEndSession(window, wParam != FALSE);
      return TRUE;
    case WM_SYSCOLORCHANGE:
      OnSysColourChange(window, wParam, lParam);
      return TRUE;
    case WM_DESTROY:
      OnMainDestroy();
      return TRUE;
    case MSG_SETTLE_DOCUMENT_CHANGE:
      SettleDocumentChange();
      return TRUE;
  }
  return FALSE;
}

}  // namespace

HWND CreateMainDialog(HINSTANCE instance) {
  return CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_MAIN), nullptr, MainWindowProc, 0);
}

void MarkDocumentChanged(const std::string& stepName, int mergeKey) {
  RecordPageChange(stepName, mergeKey);
  RefreshTitle();
}

void RefreshTitle() {
  const AppState& app = App();
  HWND window = MainWindow();
  if (!window || !app.documentPath) return;
  const NativeHandle icon = app.documentVersion != 0 ? app.documentIcon : app.appIcon;
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  const std::wstring title = DocumentTitle();
  if (title != CurrentWindowText(window)) SetWindowTextW(window, title.c_str());
  HMENU menu = GetMenu(window);
  EnableMenuCommand(menu, IDM_FILE_SAVE, app.documentVersion != 0);
  EnableMenuCommand(menu, IDM_HELP_ABOUT_CARSET, app.hasInfoText != 0);
  RefreshUndoCommands();
}

void BroadcastCarSetReloaded() {
  const AppState& app = App();
  if (app.teamListWindow) SendMessageW(AsWindow(app.teamListWindow), MSG_CARSET_RELOADED, 0, 0);
  if (app.currentPage) SendMessageW(AsWindow(app.currentPage), MSG_CARSET_RELOADED, 0, 0);
}
