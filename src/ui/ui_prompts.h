#pragma once
// The one seam through which every modal prompt of the program passes: message boxes, beeps, the
// open and save file dialogs and the browse-for-folder dialog. The program uses the real ones;
// tests install handlers that record each prompt and give scripted answers.
#include <windows.h>
#include <commdlg.h>

#include <string>

struct UiPromptHandlers {
  // Returns the button pressed (IDOK, IDYES, IDNO, IDCANCEL).
  int (*messageBox)(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags) = nullptr;
  void (*beep)(UINT type) = nullptr;
  // Fill ofn->lpstrFile and return TRUE, or return FALSE for a cancelled dialog.
  BOOL (*openFile)(OPENFILENAMEW* ofn) = nullptr;
  BOOL (*saveFile)(OPENFILENAMEW* ofn) = nullptr;
  // Fill `folder` (no trailing backslash needed) and return true, or false when cancelled.
  bool (*browseFolder)(HWND owner, const wchar_t* title, std::wstring& folder) = nullptr;
  // Hands a document (the manual's pages) to the program the system opens it with; true when
  // the system took it.
  bool (*openDocument)(HWND owner, const wchar_t* path) = nullptr;
};

// Null restores the real dialogs. Members left null use the real dialog too.
void SetUiPromptHandlers(const UiPromptHandlers* handlers);

int PromptMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags);
void PromptBeep(UINT type);
BOOL PromptOpenFileName(OPENFILENAMEW* ofn);
BOOL PromptSaveFileName(OPENFILENAMEW* ofn);
bool PromptBrowseFolder(HWND owner, const wchar_t* title, std::wstring& folder);
bool PromptOpenDocument(HWND owner, const wchar_t* path);
