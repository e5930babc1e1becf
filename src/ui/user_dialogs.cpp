// Messages built from string resources, the save and replace questions, centring a window over the
// main window and copying window texts. Every box goes through the prompt seam (ui_prompts.h).
#include "ui/user_dialogs.h"

#include <commdlg.h>

#include "platform/file_system.h"
#include "resources/ids_dialogs.h"
#include "resources/ids_platform.h"
#include "resources/string_table.h"
#include "ui/app_globals.h"
#include "ui/dialog_text.h"
#include "ui/ui_prompts.h"
#include "ui/wide_text.h"

namespace {

// The text of a message: string `id` cut to its capacity, or the caller's own text when id is 0.
std::wstring MessageText(unsigned id, const wchar_t* text) {
  if (id == 0) return text ? text : L"";
  return LoadText(id).substr(0, DIALOGS_MESSAGE_CAPACITY);
}

void Repaint(HWND window) {
  if (!window || !IsWindow(window)) return;
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}

// The file title of a path as the shell presents it (with or without its extension, as the
// user's Explorer settings say), upper-cased.
std::wstring UpperFileTitle(const char* path) {
  const std::wstring wide = WideFromCp1252(path);
  // GetFileTitleW gives the size it needs when asked with none.
  const short need = GetFileTitleW(wide.c_str(), nullptr, 0);
  std::wstring title(need > 0 ? static_cast<size_t>(need) : 0, L'\0');
  if (need > 0 && GetFileTitleW(wide.c_str(), title.data(), static_cast<WORD>(need)) == 0) {
    title.resize(wcslen(title.c_str()));
  } else {
    const size_t slash = wide.find_last_of(L"\\/");
    title = wide.substr(slash == std::wstring::npos ? 0 : slash + 1);
  }
  CharUpperBuffW(title.data(), static_cast<DWORD>(title.size()));
  return title;
}

}  // namespace

std::wstring LoadText(unsigned id) { return WideFromUtf8(StringText(id)); }

void ShowError(HWND owner, unsigned id, const wchar_t* text) {
  PromptBeep(MB_ICONEXCLAMATION);
  std::wstring message = MessageText(id, text);
  // A write that failed on a file another program holds (the running game): said below the
  // message, with the file's name.
  const std::string held = TakeHeldFileOfLastFailure();
  if (!held.empty()) message += L"\n" + FormatWithText(LoadText(IDS_FILE_IN_USE), WideFromCp1252(held));
  PromptMessageBox(owner, message.c_str(), nullptr, MB_ICONEXCLAMATION | MB_OK);
  Repaint(owner);
}

void ShowFileError(HWND owner, unsigned id, const std::string& path) {
  const std::wstring text = MessageText(id, nullptr) + L"\n" + WideFromCp1252(path);
  ShowError(owner, 0, text.c_str());
}

void ShowInfo(HWND owner, unsigned id, const wchar_t* text) {
  const std::wstring caption = LoadText(IDS_DIALOGS_PROGRAM_NAME);
  PromptMessageBox(owner, MessageText(id, text).c_str(), caption.c_str(), MB_ICONINFORMATION | MB_OK);
  Repaint(owner);
}

int AskYesNo(HWND owner, unsigned id, const wchar_t* text) {
  const std::wstring caption = LoadText(IDS_DIALOGS_PROGRAM_NAME);
  return PromptMessageBox(owner, MessageText(id, text).c_str(), caption.c_str(), MB_ICONQUESTION | MB_YESNO);
}

int AskSaveChanges(HWND owner, bool withCancel) {
  const AppState& app = App();
  std::wstring text;
  if (app.documentVersion != 0 && app.documentPath && app.documentPath[0] != '\0')
    text = FormatWithText(LoadText(IDS_DIALOGS_SAVE_CHANGES_NAMED).substr(0, DIALOGS_MESSAGE_CAPACITY),
                          UpperFileTitle(app.documentPath));
  else
    text = MessageText(IDS_DIALOGS_SAVE_CHANGES, nullptr);
  const std::wstring caption = LoadText(IDS_DIALOGS_PROGRAM_NAME).substr(0, DIALOGS_SAVE_CAPTION_LENGTH);
  const UINT buttons = withCancel ? MB_YESNOCANCEL : MB_YESNO;
  return PromptMessageBox(owner, text.c_str(), caption.c_str(), MB_ICONQUESTION | buttons);
}

int AskReplaceFile(HWND owner, const char* path) {
  if (!path || !FileExists(path)) return IDYES;
  const std::wstring text = MessageText(IDS_DIALOGS_REPLACE_FILE, nullptr);
  const std::wstring caption = LoadText(IDS_DIALOGS_PROGRAM_NAME).substr(0, DIALOGS_REPLACE_CAPTION_LENGTH);
  return PromptMessageBox(owner, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION);
}

void CentreOverMainWindow(HWND window) {
  HWND main = MainWindow();
  if (!window || !IsWindow(window) || !main || !IsWindow(main) || window == main) return;
  RECT outer, mine;
  GetWindowRect(main, &outer);
  GetWindowRect(window, &mine);
  // Integer division truncates, so an odd difference loses its half toward zero on both signs.
  POINT at = {outer.left + ((outer.right - outer.left) - (mine.right - mine.left)) / 2,
              outer.top + ((outer.bottom - outer.top) - (mine.bottom - mine.top)) / 2};
  if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) ScreenToClient(GetParent(window), &at);
  SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CopyWindowText(HWND to, HWND from) {
  const std::wstring text = WindowTextOf(from, DIALOGS_COPY_TEXT_CAPACITY);
  if (text.empty()) return;
  SetWindowTextW(to, text.c_str());
}
