/*
 * Applies a chosen game folder to the program's state and then tries to save it in the settings;
 * both refusals come before the first assignment, so a refused folder leaves the state untouched.
 */
#include "game/game_folder_config.h"

#include <cstring>

#include "game/game_exe.h"
#include "platform/program_settings.h"

bool AcceptGameFolder(AppState& app, const std::string& folder, GameExeStatus status) {
  if (status == EXE_NOT_FOUND || !app.gameFolder) return false;
  if (folder.size() >= static_cast<size_t>(PATH_CAPACITY)) return false;
  app.exeStatus = status;
  std::memcpy(app.gameFolder, folder.c_str(), folder.size() + 1);
  app.saveStatus = CheckSaveGameFile(folder);
  StoreGameFolder(app);
  return true;
}

bool StoreGameFolder(const AppState& app) {
  if (!app.settingsPath || !app.gameFolder) return false;
  return WriteGameFolder(app.settingsPath, app.gameFolder);
}
