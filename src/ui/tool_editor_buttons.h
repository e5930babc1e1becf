#pragma once
// What the three tool editors (damage, driver aids, internal cameras) do alike: "Importer" reads
// the game's values into a copy and takes them only when the whole read succeeded, "Exporter"
// says how the write went, and each editor runs as a modal dialog over its own state.
#include <windows.h>

#include "document/app_state.h"
#include "resources/ids_tools.h"
#include "ui/app_globals.h"
#include "ui/user_dialogs.h"

// The game's values into `shown` through `transfer` (fromGame = true); on a failed read the
// message IDS_TOOLS_GAME_READ_FAILED and `shown` as it was. `filling` (may be null) is set while the
// message shows, so that what the message box makes the dialog do is not taken for an edit.
template <class Values>
bool ImportToolValues(HWND dialog, Values& shown, bool (*transfer)(const AppState&, Values&, bool),
                      bool* filling = nullptr) {
  Values read = shown;
  if (transfer(App(), read, true)) {
    shown = read;
    return true;
  }
  if (filling) *filling = true;
  ShowError(dialog, IDS_TOOLS_GAME_READ_FAILED);
  if (filling) *filling = false;
  return false;
}

// The values written into the game through `transfer` (fromGame = false), and the message that
// says how it went (IDS_TOOLS_EXPORT_DONE or IDS_TOOLS_GAME_WRITE_FAILED).
template <class Values>
bool ExportToolValues(HWND dialog, Values& values, bool (*transfer)(const AppState&, Values&, bool),
                      bool* filling = nullptr) {
  const bool done = transfer(App(), values, false);
  if (filling) *filling = true;
  if (done)
    ShowInfo(dialog, IDS_TOOLS_EXPORT_DONE);
  else
    ShowError(dialog, IDS_TOOLS_GAME_WRITE_FAILED);
  if (filling) *filling = false;
  return done;
}

// The editor `dialogId` as a modal dialog over `owner`, its state reaching the procedure through
// WM_INITDIALOG's parameter. True when it ended with a result (OK or Cancel).
bool RunToolEditorDialog(HWND owner, int dialogId, DLGPROC procedure, void* editor);
