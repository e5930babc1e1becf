#include "ui/jam_scramble_start_up.h"

#include <string>
#include <vector>

#include "graphics/jam_scramble_settings.h"
#include "resources/ids_install.h"
#include "text/text_encoding.h"
#include "ui/app_globals.h"
#include "ui/user_dialogs.h"

namespace {

std::vector<std::string>& FoldersTold() {
  static std::vector<std::string> folders;
  return folders;
}

std::wstring Wide(const std::string& ansi) {
  const std::u16string text = Cp1252ToUtf16(ansi);
  return std::wstring(text.begin(), text.end());
}

void TellUnexplained(HWND owner, const std::string& folder, const std::string& file) {
  for (const std::string& told : FoldersTold())
    if (told == folder) return;
  FoldersTold().push_back(folder);
  std::wstring text = LoadText(IDS_JAM_SCRAMBLE_UNEXPLAINED);
  const size_t at = text.find(L"%s");
  if (at != std::wstring::npos) text.replace(at, 2, Wide(file));
  ShowInfo(owner, 0, text.c_str());
}

}  // namespace

void SettleGameJamScramble(HWND owner) {
  const AppState& app = App();
  if (!app.gameFolder || app.gameFolder[0] == '\0') return;
  const GameJamScramble scramble =
      ResolveGameJamScramble(app.settingsPath ? app.settingsPath : "", app.gameFolder);
  if (!scramble.explained) TellUnexplained(owner, app.gameFolder, scramble.unexplainedPath);
}

void ResetJamScrambleMessageForTesting() { FoldersTold().clear(); }
