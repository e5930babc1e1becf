#include "ui/carset_commands.h"

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "ui/app_globals.h"
#include "ui/progress_window.h"
#include "ui/ui_prompts.h"
#include "ui/undo_commands.h"

bool LoadCarSetFromShell(const std::string& path) {
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  const bool loaded = LoadCarSet(App(), path);
  SetCursor(previous);
  if (loaded) ResetDocumentHistory();
  return loaded;
}

bool SaveCarSetWithProgress(HWND mainWindow, const std::string& path) {
  AppState& app = App();
  app.progressTotal = CarSetSaveStepCount(app);
  // A car set without images is written without any progress window.
  HWND progress = app.progressTotal > 0 ? OpenProgressWindow() : nullptr;
  if (progress) {
    HideEscapeHint(progress);
    ShowProgressWindow();
  }
  EnableWindow(mainWindow, FALSE);
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));

  const ProgressReporter reporter = ProgressWindowReporter();
  const CarSetSaveResult result = SaveCarSet(app, path, &reporter);

  SetCursor(previous);
  SetActiveWindow(mainWindow);
  EnableWindow(mainWindow, TRUE);
  CloseProgressWindow();
  // Painted when the message loop is next idle, once, together with what the save's reload of the
  // pages changes: painting everything at once here would paint the page twice.
  RedrawWindow(mainWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  // The new file was complete but could not take the old one's place: a beep before the message.
  if (result == CARSET_SAVE_NOT_REPLACED) PromptBeep(MB_OK);
  // The saved file replaced the one the earlier states read their pictures from: the history
  // starts again from what the file now holds.
  if (result == CARSET_SAVED) ResetDocumentHistory();
  return result == CARSET_SAVED;
}
