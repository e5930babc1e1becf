#include "ui/main_commands.h"

#include <string>

#include "document/new_car_set.h"
#include "platform/file_system.h"
#include "platform/work_files.h"
#include "resources/resource_ids.h"
#include "ui/app_globals.h"
#include "ui/camera_dialog.h"
#include "ui/carset_commands.h"
#include "ui/config_dialog.h"
#include "ui/crew_masks_dialog.h"
#include "ui/damage_dialog.h"
#include "ui/doctor_dialog.h"
#include "ui/driver_aids_dialog.h"
#include "ui/help_manual.h"
#include "ui/info_dialogs.h"
#include "ui/main_window.h"
#include "ui/start_up.h"
#include "ui/toolbar.h"
#include "ui/transfer_dialog.h"
#include "ui/undo_commands.h"
#include "ui/ui_prompts.h"
#include "ui/user_dialogs.h"
#include "ui/wide_text.h"

namespace {

// A dialog that cannot be created is reported as the lack of memory it nearly always is.
void RequireDialog(HWND mainWindow, bool created) {
  if (!created) ShowError(mainWindow, IDS_OUT_OF_MEMORY);
}

void ShowInfoAfterOpen(HWND mainWindow) {
  AppState& app = App();
  if (!app.hasInfoText || app.showInfoOnOpen == 0) return;
  app.infoDialogMode = 0;
  RequireDialog(mainWindow, RunAboutCarSet(mainWindow));
}

void OnNew(HWND mainWindow) {
  if (!SettleUnsavedChanges(mainWindow)) return;
  NewCarSet(App());
  ResetDocumentHistory();
  BroadcastCarSetReloaded();
  RefreshTitle();
}

void OnOpen(HWND mainWindow) {
  if (!SettleUnsavedChanges(mainWindow)) return;
  std::string path;
  if (!ChooseOpenFile(mainWindow, IDS_OPEN_CARSET_TITLE, IDS_OPEN_CARSET_FILTER, path)) return;
  AppState& app = App();
  app.pendingMessage = 0;
  if (!LoadCarSetFromShell(path)) {
    if (app.pendingMessage != 0) ShowError(mainWindow, app.pendingMessage);
    return;
  }
  BroadcastCarSetReloaded();
  RefreshTitle();
  ShowInfoAfterOpen(mainWindow);
}

// Save as: the file dialog, the question before replacing a file, the save. True when saved.
bool SaveDocumentAs(HWND mainWindow) {
  std::string path;
  if (!ChooseSaveFile(mainWindow, IDS_SAVE_CARSET_TITLE, IDS_SAVE_CARSET_FILTER, IDS_CARSET_EXTENSION, path)) return false;
  if (AskReplaceFile(mainWindow, path.c_str()) != IDYES) return false;
  if (!SaveCarSetWithProgress(mainWindow, path)) {
    ShowError(mainWindow, IDS_CARSET_SAVE_FAILED);
    return false;
  }
  BroadcastCarSetReloaded();
  RefreshTitle();
  return true;
}

// Save: into the document's file, or as Save as while the car set has none. True when saved.
bool SaveDocument(HWND mainWindow) {
  AppState& app = App();
  if (app.documentVersion == 0) return SaveDocumentAs(mainWindow);
  if (!SaveCarSetWithProgress(mainWindow, app.documentPath)) {
    ShowError(mainWindow, IDS_CARSET_SAVE_FAILED);
    return false;
  }
  BroadcastCarSetReloaded();
  RefreshTitle();
  return true;
}

// Without a recognised game the transfers open the configuration dialog instead.
void OnTransfer(HWND mainWindow, bool import) {
  if (App().exeStatus < 0) {
    PostMessageW(mainWindow, WM_COMMAND, IDM_OPTIONS_CONFIGURATION, 0);
    return;
  }
  if (import) {
    RunImportDialog(mainWindow);
  } else {
    RunExportDialog(mainWindow);
  }
}

void OnLaunch(HWND mainWindow) {
  if (App().exeStatus < 0) return;
  if (!LaunchGame()) ShowError(mainWindow, IDS_LAUNCH_FAILED);
}

void OnAbout(HWND mainWindow) {
  CloseStatusPage();
  RequireDialog(mainWindow, RunAboutDialog(mainWindow));
}

void OnAboutCarSet(HWND mainWindow) {
  App().infoDialogMode = 1;
  RequireDialog(mainWindow, RunAboutCarSet(mainWindow));
}

}  // namespace

// "Yes" saves first. When that save does not happen (its dialog cancelled, or the save failed),
// going on would throw away the very changes the user asked to keep, so the command stops as
// after "Cancel".
bool SettleUnsavedChanges(HWND mainWindow) {
  SettleDocumentChange();
  if (!App().documentModified) return true;
  const int answer = AskSaveChanges(mainWindow, true);
  if (answer == IDCANCEL) return false;
  if (answer == IDYES) return SaveDocument(mainWindow);
  return true;
}

bool CloseMainWindow(HWND mainWindow) {
  if (!SettleUnsavedChanges(mainWindow)) return false;
  DestroyMainToolbar();
  DestroyWindow(mainWindow);
  return true;
}

namespace {

// Under Wine a modal dialog that closes after a message box of its own can leave no window of the
// program active, and the main window then answers neither Alt nor its accelerators until a click:
// once a command is done, the main window takes the activation back and a control of its own the
// focus (the one that had it, else the tab control).
void GiveBackActivation(HWND mainWindow, HWND focusBefore) {
  if (!IsWindow(mainWindow) || !IsWindowVisible(mainWindow) || !IsWindowEnabled(mainWindow)) return;
  HWND active = GetActiveWindow();
  if (active != mainWindow && active && IsWindowVisible(active) && IsWindowEnabled(active)) return;  // still open
  // Only within the program: another program that the user brought to the front keeps it.
  if (active != mainWindow) SetActiveWindow(mainWindow);
  HWND focus = GetFocus();
  if (focus && (focus == mainWindow || IsChild(mainWindow, focus))) return;
  if (focusBefore && IsWindow(focusBefore) && IsChild(mainWindow, focusBefore) && IsWindowVisible(focusBefore) &&
      IsWindowEnabled(focusBefore))
    SetFocus(focusBefore);
  else
    SetFocus(GetDlgItem(mainWindow, IDC_MAIN_TABS));
}

void RunCommand(HWND mainWindow, int command) {
  switch (command) {
    case IDM_FILE_NEW: OnNew(mainWindow); break;
    case IDM_FILE_OPEN: OnOpen(mainWindow); break;
    case IDM_FILE_SAVE:
    case IDM_FILE_SAVE_KEY: SaveDocument(mainWindow); break;
    case IDM_FILE_SAVE_AS: SaveDocumentAs(mainWindow); break;
    case IDM_GAME_IMPORT: OnTransfer(mainWindow, true); break;
    case IDM_GAME_EXPORT: OnTransfer(mainWindow, false); break;
    case IDM_GAME_LAUNCH: OnLaunch(mainWindow); break;
    case IDM_HELP_ABOUT: OnAbout(mainWindow); break;
    case IDM_HELP_CONTENTS: OpenManualPage(mainWindow, ManualPageForTab(-1)); break;
    case IDM_FILE_QUIT: SendMessageW(mainWindow, WM_CLOSE, 0, 0); break;
    case IDM_HELP_DISCLAIMER: RequireDialog(mainWindow, RunDisclaimerDialog(mainWindow)); break;
    case IDM_OPTIONS_CONFIGURATION: RequireDialog(mainWindow, RunConfigurationDialog(mainWindow)); break;
    case IDM_TOOLS_DRIVER_AIDS: RequireDialog(mainWindow, RunDriverAidsEditor(mainWindow)); break;
    case IDM_TOOLS_CAMERAS: RequireDialog(mainWindow, RunCameraEditor(mainWindow)); break;
    case IDM_HELP_ABOUT_CARSET: OnAboutCarSet(mainWindow); break;
    case IDM_OPTIONS_CARSET_INFO: RequireDialog(mainWindow, RunCarSetInfoEditor(mainWindow)); break;
    case IDM_TOOLS_DAMAGE: RequireDialog(mainWindow, RunDamageEditor(mainWindow)); break;
    case IDM_HELP_PAGE: OpenManualPage(mainWindow, ManualPageForMainWindow()); break;
    case IDM_TOOLS_RESTORE_GAME: RequireDialog(mainWindow, RunRestoreDialog(mainWindow)); break;
    case IDM_EDIT_UNDO: UndoDocumentStep(mainWindow); break;
    case IDM_EDIT_REDO: RedoDocumentStep(mainWindow); break;
    case IDM_TOOLS_DIAGNOSE: RequireDialog(mainWindow, RunDoctorDialog(mainWindow)); break;
    case IDM_TOOLS_CREW_MASKS: RequireDialog(mainWindow, RunCrewMasksDialog(mainWindow)); break;
    default: break;
  }
}

}  // namespace

void RunMainCommand(HWND mainWindow, int command) {
  HWND focusBefore = GetFocus();
  RunCommand(mainWindow, command);
  GiveBackActivation(mainWindow, focusBefore);
}
