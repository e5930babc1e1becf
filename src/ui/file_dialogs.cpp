// The open and save file dialogs. Each dialog remembers the folder it was last confirmed in, under
// its own title in the settings file, and starts there the next time; the first time it starts in
// the program's own folder.
#include <windows.h>
#include <commdlg.h>

#include <vector>

#include "platform/file_system.h"
#include "platform/program_settings.h"
#include "resources/ids_dialogs.h"
#include "resources/string_table.h"
#include "ui/app_globals.h"
#include "ui/dialog_text.h"
#include "ui/ui_prompts.h"
#include "ui/user_dialogs.h"

namespace {

constexpr UINT SAVE_NAME_REFUSED_BEEP = MB_OK;

std::string SettingsPath() { return App().settingsPath ? App().settingsPath : ""; }

// The path up to and including its last backslash.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// What one dialog needs besides the choice itself: its title (the settings key too), the
// filter with its NULs, and the folder it starts in.
struct FileDialogSetup {
  std::wstring title;
  std::string titleKey;
  std::wstring filter;
  std::wstring initialFolder;
  std::wstring defaultExtension;
  wchar_t chosen[PATH_CAPACITY] = L"";
};

void PrepareDialog(FileDialogSetup& setup, unsigned titleId, unsigned filterId) {
  setup.title = LoadText(titleId).substr(0, DIALOGS_TITLE_KEY_LENGTH);
  setup.titleKey = AnsiString(titleId).substr(0, DIALOGS_TITLE_KEY_LENGTH);
  // The table keeps filters as "description|pattern|"; the dialog wants NULs and a final double NUL.
  setup.filter = LoadText(filterId);
  for (auto& c : setup.filter)
    if (c == L'|') c = L'\0';
  setup.filter.push_back(L'\0');
  std::string folder = ReadDialogFolder(SettingsPath(), setup.titleKey);
  if (folder.empty()) folder = FolderOf(ProgramFilePath());
  setup.initialFolder = WideFromCp1252(folder);
}

OPENFILENAMEW DialogStructure(HWND owner, FileDialogSetup& setup, DWORD flags) {
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = setup.filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = setup.chosen;
  ofn.nMaxFile = PATH_CAPACITY;
  ofn.lpstrInitialDir = setup.initialFolder.c_str();
  ofn.lpstrTitle = setup.title.c_str();
  ofn.lpstrDefExt = setup.defaultExtension.empty() ? nullptr : setup.defaultExtension.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | flags;
  return ofn;
}

void RepaintShell() {
  for (NativeHandle handle : {App().mainWindow, App().currentPage, App().teamListWindow}) {
    HWND window = AsWindow(handle);
    if (!window || !IsWindow(window)) continue;
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
  }
}

// The chosen path in the program's path form; false when it cannot be one (a name Windows-1252
// cannot spell, or longer than a path field holds), which the callers take as a cancelled dialog.
bool ChosenAnsiPath(const std::wstring& chosen, std::string& path) {
  if (chosen.empty() || chosen.size() > PATH_CAPACITY - 1 || !FitsAnsi(chosen)) return false;
  path = PathFromWide(chosen);
  return true;
}

void Confirm(const FileDialogSetup& setup, const std::string& path, std::string& out) {
  out = path;
  WriteDialogFolder(SettingsPath(), setup.titleKey, FolderOf(path));
  RepaintShell();
}

// Gives the file name the default extension: appended when it has none, put in place of any other
// (case ignored). False when the name begins with a dot or the result no longer fits.
bool ApplyDefaultExtension(std::string& path, const std::string& extension) {
  const size_t slash = path.find_last_of('\\');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  if (nameStart < path.size() && path[nameStart] == '.') return false;
  if (nameStart == path.size()) return false;
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot < nameStart) {
    path += "." + extension;
  } else if (lstrcmpiW(WideFromCp1252(path.substr(dot + 1)).c_str(), WideFromCp1252(extension).c_str()) != 0) {
    path = path.substr(0, dot + 1) + extension;
  }
  return path.size() <= PATH_CAPACITY - 1;
}

}  // namespace

bool ChooseOpenFile(HWND owner, unsigned titleId, unsigned filterId, std::string& out) {
  FileDialogSetup setup;
  PrepareDialog(setup, titleId, filterId);
  OPENFILENAMEW ofn = DialogStructure(owner, setup, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
  if (!PromptOpenFileName(&ofn)) return false;
  std::string path;
  if (!ChosenAnsiPath(setup.chosen, path)) return false;
  Confirm(setup, path, out);
  return true;
}

bool ChooseSaveFile(HWND owner, unsigned titleId, unsigned filterId, unsigned extensionId, std::string& out) {
  FileDialogSetup setup;
  PrepareDialog(setup, titleId, filterId);
  setup.defaultExtension = LoadText(extensionId);
  OPENFILENAMEW ofn = DialogStructure(owner, setup, 0);
  if (!PromptSaveFileName(&ofn)) return false;
  std::string path;
  if (!ChosenAnsiPath(setup.chosen, path)) return false;
  if (!ApplyDefaultExtension(path, AnsiString(extensionId))) {
    PromptBeep(SAVE_NAME_REFUSED_BEEP);
    return false;
  }
  Confirm(setup, path, out);
  return true;
}
