#include "ui/ui_prompts.h"

#include <shlobj.h>

namespace {
UiPromptHandlers gHandlers;
}

void SetUiPromptHandlers(const UiPromptHandlers* handlers) {
  gHandlers = handlers ? *handlers : UiPromptHandlers{};
}

int PromptMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags) {
  if (gHandlers.messageBox) return gHandlers.messageBox(owner, text, caption, flags);
  return MessageBoxW(owner, text, caption, flags);
}

void PromptBeep(UINT type) {
  if (gHandlers.beep) {
    gHandlers.beep(type);
    return;
  }
  MessageBeep(type);
}

BOOL PromptOpenFileName(OPENFILENAMEW* ofn) {
  if (gHandlers.openFile) return gHandlers.openFile(ofn);
  return GetOpenFileNameW(ofn);
}

BOOL PromptSaveFileName(OPENFILENAMEW* ofn) {
  if (gHandlers.saveFile) return gHandlers.saveFile(ofn);
  return GetSaveFileNameW(ofn);
}

bool PromptBrowseFolder(HWND owner, const wchar_t* title, std::wstring& folder) {
  if (gHandlers.browseFolder) return gHandlers.browseFolder(owner, title, folder);
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.lpszTitle = title;
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info);
  if (!list) return false;
  // The shell's own allocation: a folder of any length (SHGetPathFromIDListW takes MAX_PATH only).
  PWSTR path = nullptr;
  const bool ok = SHGetNameFromIDList(list, SIGDN_FILESYSPATH, &path) == S_OK && path;
  CoTaskMemFree(list);
  if (ok) folder = path;
  CoTaskMemFree(path);
  return ok;
}
