/*
 * Hands the settings path and game folder to the resolver and, when its result is unexplained,
 * shows one information box per folder, remembered in a static list until the process ends.
 */
#include "ui/jam_scramble_start_up.h"

#include <string>
#include <vector>

#include "graphics/jam_scramble_settings.h"
#include "resources/ids_install.h"
#include "ui/app_globals.h"
#include "ui/dialog_text.h"
#include "ui/user_dialogs.h"

namespace {

std::vector<std::string>& FoldersTold() {
  static std::vector<std::string> folders;
  return folders;
}

void TellUnexplained(HWND owner, const std::string& folder, const std::string& file) {
  for (const std::string& told : FoldersTold())
    if (told == folder) return;
  // Recorded before the box opens, so a call arriving while it is shown finds the folder already
  // listed.
  FoldersTold().push_back(folder);
  ShowInfo(owner, 0, FormatWithText(LoadText(IDS_JAM_SCRAMBLE_UNEXPLAINED), WideFromCp1252(file)).c_str());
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
