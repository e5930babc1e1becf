#include <windows.h>
#include <shellapi.h>

#include <direct.h>
#include <stdlib.h>
#include <wctype.h>

#include <string>

#include "game/game_exe.h"
#include "text/path_text.h"
#include "ui/app_globals.h"
#include "ui/config_dialog.h"

namespace {

// The shell reports a started program with a value above 32; 32 and below are its error codes.
constexpr INT_PTR SHELL_EXECUTE_SUCCESS_ABOVE = 32;

// A path of the program (names beyond Windows-1252 included, text/path_text.h) for the system.
std::wstring WideFromAnsi(const std::string& ansi) {
  const std::u16string wide = PathToUtf16(ansi);
  return std::wstring(wide.begin(), wide.end());
}

// The game expects to run from its own folder: its drive and folder become the current ones, as
// they would be for a player starting it from there.
// The drive is read from the path itself (no splitting into buffers of fixed size: a folder may be
// longer than any of them).
bool EnterGameFolder(const std::wstring& folder) {
  if (folder.size() < 2 || folder[1] != L':') return false;
  const wint_t letter = towupper(folder[0]);
  if (letter < L'A' || letter > L'Z') return false;
  if (_chdrive(static_cast<int>(letter - L'A' + 1)) != 0) return false;
  return SetCurrentDirectoryW(folder.c_str()) != FALSE;
}

}  // namespace

bool LaunchGame() {
  const AppState& app = App();
  if (!app.gameFolder || !app.gameFolder[0]) return false;
  const std::wstring folder = WideFromAnsi(app.gameFolder);
  if (!EnterGameFolder(folder)) return false;
  const std::wstring exe = WideFromAnsi(GameExePath(app.gameFolder));
  // No box of the shell's own on failure: the caller tells the user with its message.
  SHELLEXECUTEINFOW start{};
  start.cbSize = sizeof start;
  start.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  start.lpVerb = L"open";
  start.lpFile = exe.c_str();
  start.lpDirectory = folder.c_str();
  start.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&start)) return false;
  return reinterpret_cast<INT_PTR>(start.hInstApp) > SHELL_EXECUTE_SUCCESS_ABOVE;
}
