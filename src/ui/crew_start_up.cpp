#include "ui/crew_start_up.h"

#include <windows.h>

#include "livery/crew_mask_files.h"
#include "livery/crew_textures.h"
#include "resources/ids_install.h"
#include "resources/ids_pit_crew.h"
#include "resources/ids_progress.h"
#include "ui/app_globals.h"
#include "ui/progress_window.h"
#include "ui/start_up.h"
#include "ui/user_dialogs.h"
#include "transfer/page_exports.h"

namespace {

bool unknownTold = false;

void OpenWindow(void*, int total) {
  App().progressTotal = total;
  HWND window = OpenProgressWindow();
  HideEscapeHint(window);
  EnableWindow(MainWindow(), FALSE);
  ShowProgressWindow();
}

void CloseWindow(void*) {
  HWND main = MainWindow();
  if (main) {
    EnableWindow(main, TRUE);
    SetActiveWindow(main);
  }
  CloseProgressWindow();
}

bool RunPreparation(uint8_t* work) {
  AppState& app = App();
  // The textures are the game folder's, whatever the executable: no folder, nothing to prepare.
  if (!app.gameFolder || app.gameFolder[0] == '\0') return true;
  CrewPreparationWindow window;
  window.open = OpenWindow;
  window.close = CloseWindow;
  window.reporter = ProgressWindowReporter();
  CrewPreparationResult result;
  UseCrewMaskFolder(CrewMaskFolderWith(app.settingsPath));  // the masks the user brought
  // Journalled like an export, so that `restore` can put the unprepared textures back.
  const bool ok = PrepareCrewTexturesJournalled(app.gameFolder, CrewCachesWithSettings(app.settingsPath), work, &window,
                                                &result, 0)
                      .succeeded;
  if (!result.unknown.empty() && !unknownTold) {
    unknownTold = true;
    // What happened, then what the user can do about it.
    const std::wstring text = LoadText(IDS_CREW_TEXTURES_UNKNOWN) + L"\n" + LoadText(IDS_CREW_UNKNOWN_WHAT_TO_DO);
    ShowInfo(MainWindow(), 0, text.c_str());
  }
  return ok;
}

}  // namespace

bool PrepareCrewTexturesAtStartUp(uint8_t* work) { return RunPreparation(work); }

bool PrepareCrewTexturesForPage(uint8_t* work) { return RunPreparation(work); }

void ResetCrewTexturesMessageForTesting() { unknownTold = false; }
