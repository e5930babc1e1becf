#pragma once
// What the three tool editors (damage, driver aids, internal cameras) do alike: "Importer" reads
// the game's values into a copy and takes them only when the whole read succeeded, "Exporter"
// writes them as one journalled change and says how it went, and each editor runs as a modal dialog
// over its own state.
#include <windows.h>

#include "document/app_state.h"
#include "resources/ids_tools.h"
#include "transfer/game_change.h"
#include "ui/app_globals.h"
#include "ui/game_change_messages.h"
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

// The values written into the game through `transfer` (fromGame = false) as one journalled change
// (all old or all new, undone by restore), and the message that says how it went
// (IDS_TOOLS_EXPORT_DONE, or the failure with the file it names).
template <class Values>
bool ExportToolValues(HWND dialog, Values& values, bool (*transfer)(const AppState&, Values&, bool),
                      bool* filling = nullptr) {
  struct Write {
    Values* values;
    bool (*transfer)(const AppState&, Values&, bool);
  } write{&values, transfer};
  const GameChangeOutcome outcome = RunJournalledGameChange(
      App().gameFolder,
      [](void* context) {
        Write& w = *static_cast<Write*>(context);
        return w.transfer(App(), *w.values, false);
      },
      &write, IDS_TOOLS_GAME_WRITE_FAILED);
  if (filling) *filling = true;
  const bool done = ShowGameChangeOutcome(dialog, outcome, IDS_TOOLS_EXPORT_DONE);
  if (filling) *filling = false;
  return done;
}

// The editor `dialogId` as a modal dialog over `owner`, its state reaching the procedure through
// WM_INITDIALOG's parameter. True when it ended with a result (OK or Cancel).
bool RunToolEditorDialog(HWND owner, int dialogId, DLGPROC procedure, void* editor);
