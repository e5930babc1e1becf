/*
 * Lets the user choose what to import from the game or export to it, then carries out the choice.
 * One dialog serves both roles: its boxes are set from an option array in the application state,
 * indexed by control number, and OK writes them back there for the import or export worker. Quick
 * boxes sum up groups of single boxes and switch them together. The import marks the document as
 * changed; the export runs under the game lock with a progress window, and after a failure that
 * changed the game it offers to restore it.
 */
#include "ui/transfer_dialog.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "resources/ids_transfer.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "text/display_format.h"
#include "text/text_encoding.h"
#include "transfer/export_unchanged.h"
#include "transfer/export_worker.h"
#include "transfer/game_write_lock.h"
#include "transfer/import_worker.h"
#include "transfer/transfer_options.h"
#include "ui/app_globals.h"
#include "ui/dialog_text.h"
#include "ui/export_identity_prompt.h"
#include "ui/help_manual.h"
#include "ui/main_window.h"
#include "ui/undo_commands.h"
#include "ui/progress_window.h"
#include "ui/restore_dialog.h"
#include "ui/text_fit.h"
#include "ui/user_dialogs.h"

namespace {

// Lives on the stack of RunTransferDialog, which is sound because the dialog is modal and closes
// before that function returns.
struct TransferDialogState {
  bool exportRole = false;
  // Points into the application state, so the choices are still there after the dialog has closed.
  uint8_t* options = nullptr;
  // Set while the dialog is being filled, so that notifications from that time are not taken for
  // the user's clicks.
  bool filling = false;
};

TransferDialogState* StateOf(HWND dialog) {
  // Null until WM_INITDIALOG has stored the pointer; callers have to allow for messages that
  // arrive earlier.
  return reinterpret_cast<TransferDialogState*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
}

// A disabled box is an item that cannot be transferred. The group functions skip it, so no quick
// box can check it again.
bool BoxEnabled(HWND dialog, int box) { return IsWindowEnabled(GetDlgItem(dialog, box)) != FALSE; }

void SetCheck(HWND dialog, int box, UINT state) { CheckDlgButton(dialog, box, state); }

// The undetermined state of a quick box does not count as checked.
bool IsChecked(HWND dialog, int box) { return IsDlgButtonChecked(dialog, box) == BST_CHECKED; }

// Every enabled box of the groups becomes unchecked.
void UncheckGroups(HWND dialog, uint16_t mask) {
  for (const TransferBox& box : TransferBoxes())
    if ((box.group & mask) && BoxEnabled(dialog, box.box)) SetCheck(dialog, box.box, BST_UNCHECKED);
}

// Every enabled box of the groups takes `checked`, or with `fromOptions` its option byte.
void SetGroups(HWND dialog, const uint8_t* options, uint16_t mask, bool fromOptions, bool checked) {
  for (const TransferBox& box : TransferBoxes()) {
    if (!(box.group & mask) || !BoxEnabled(dialog, box.box)) continue;
    // The control number is the index into the options, so each box has its own byte.
    const bool on = fromOptions ? options[box.box] != 0 : checked;
    SetCheck(dialog, box.box, on ? BST_CHECKED : BST_UNCHECKED);
  }
}

// Sets each quick box from the enabled boxes of its group: of 11 enabled, 0 checked gives
// unchecked, 11 checked and 4 undetermined. A group without enabled boxes has its quick box
// unchecked and disabled.
void RefreshQuickBoxes(HWND dialog) {
  for (const QuickBox& quick : QuickBoxes()) {
    int enabled = 0, checked = 0;
    for (const TransferBox& box : TransferBoxes()) {
      if (!(box.group & quick.group) || !BoxEnabled(dialog, box.box)) continue;
      ++enabled;
      if (IsChecked(dialog, box.box)) ++checked;
    }
    EnableWindow(GetDlgItem(dialog, quick.box), enabled > 0);
    const UINT state = enabled == 0 || checked == 0 ? BST_UNCHECKED
                       : checked == enabled        ? BST_CHECKED
                                                   : BST_INDETERMINATE;
    SetCheck(dialog, quick.box, state);
  }
}

// Items whose slot is SLOT_GAME: the game already holds them.
void DisableGameSlots(HWND dialog) {
  for (const TransferBox& box : TransferBoxes())
    if (TransferBoxIsGameSlot(App(), box)) {
      // Unchecks before disabling: OnConfirm reads disabled boxes too, and a check mark left here
      // would still request the transfer.
      SetCheck(dialog, box.box, BST_UNCHECKED);
      EnableWindow(GetDlgItem(dialog, box.box), FALSE);
    }
}

// Used for the export only, since an import can fill an item that is empty now. Data boxes stay
// available whatever they hold.
void DisableEmptyItems(HWND dialog) {
  for (const TransferBox& box : TransferBoxes())
    if (box.kind != TK_DATA && !TransferBoxHasContent(App(), box)) {
      SetCheck(dialog, box.box, BST_UNCHECKED);
      EnableWindow(GetDlgItem(dialog, box.box), FALSE);
    }
}

// The captions are texts of other controls in the same dialog, so they follow the language of its
// template.
int CaptionControl(const TransferBox& box) {
  switch (box.kind) {
    case TK_TYRE_TEXTURE: return box.variant == VARIANT_SOFTWARE ? IDC_TRANSFER_TEXT_TYRE_SOFTWARE : IDC_TRANSFER_TEXT_HARDWARE;
    case TK_RAIN_TYRE: return IDC_TRANSFER_TEXT_RAIN;
    default: return box.variant == VARIANT_SOFTWARE ? IDC_TRANSFER_TEXT_SOFTWARE : IDC_TRANSFER_TEXT_HARDWARE;
  }
}

void LabelItems(HWND dialog) {
  for (const TransferBox& box : TransferBoxes()) {
    // Disabled boxes keep the text of the template, so this must run after the functions that
    // disable them.
    if (box.kind == TK_DATA || !BoxEnabled(dialog, box.box)) continue;
    // Driver menu boxes are numbered from 1: index 0 shows "1".
    const std::wstring caption = box.kind == TK_DRIVER_MENU ? std::to_wstring(box.index + 1)
                                                            : DialogItemText(dialog, CaptionControl(box), 16);
    SetDlgItemTextW(dialog, box.box, caption.c_str());
  }
  const std::wstring software = DialogItemText(dialog, IDC_TRANSFER_TEXT_SOFTWARE, 16);
  for (int quick : {7001, 7003, 7005}) SetDlgItemTextW(dialog, quick, software.c_str());
}

void FillLabels(HWND dialog) {
  const AppState& app = App();
  // The labels' control numbers follow one another from the first, in the order of the teams.
  for (int t = 0; t < TEAM_COUNT; ++t)
    SetDlgItemTextW(dialog, IDC_TRANSFER_TEAM_LABEL + t, WideFromCp1252(app.teams[t].teamName).c_str());
  for (int k = 0; k < TYRE_SET_COUNT; ++k)
  {
    SetDlgItemTextW(dialog, IDC_TRANSFER_TYRE_LABEL + k, WideFromCp1252(app.tyres[k].name).c_str());
    FitControlText(GetDlgItem(dialog, IDC_TRANSFER_TYRE_LABEL + k));  // 31 characters may not fit
  }
}

// The export writes the number placement of the teams whose placement was set: the box says which
// (team numbers from 1), so the user sees that a new car set's zeros are not among them.
void ShowPlacementTeams(HWND dialog) {
  const std::vector<int> teams = PlacementTeams(App());
  std::string list;
  if (teams.empty()) list = AnsiString(IDS_EXPORT_PLACEMENT_NONE);
  else if (teams.size() == static_cast<size_t>(TEAM_COUNT)) list = AnsiString(IDS_EXPORT_PLACEMENT_ALL);
  else
    for (int t : teams) list += (list.empty() ? "" : ", ") + std::to_string(t + 1);
  // The box's present caption becomes part of the new one, so this may run only once per dialog; a
  // second call would put the first list into the text again.
  const std::string base = Cp1252FromWide(DialogItemText(dialog, DATA_GROUP_NUMBER_PLACEMENT, 64));
  const std::string text = FormatDisplayText(AnsiString(IDS_EXPORT_PLACEMENT_TEAMS), {base, list});
  SetDlgItemTextW(dialog, DATA_GROUP_NUMBER_PLACEMENT, WideFromCp1252(text).c_str());
}

// The order matters: the options are set before the boxes that show them, boxes without a usable
// item are disabled next, and labels and quick boxes come last because both depend on which boxes
// are enabled.
void OnTransferInit(HWND dialog, TransferDialogState* state) {
  SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  state->filling = true;
  AppState& app = App();
  if (app.appIcon) SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(app.appIcon));
  CentreOverMainWindow(dialog);
  FillLabels(dialog);
  if (state->exportRole) {
    SetWindowTextW(dialog, DialogItemText(dialog, IDC_TRANSFER_EXPORT_CAPTION, 128).c_str());
    SetDlgItemTextW(dialog, IDOK, DialogItemText(dialog, IDC_TRANSFER_EXPORT_CONFIRM, 32).c_str());
    SetExportOptions(app, state->options);
    ShowPlacementTeams(dialog);
    UncheckGroups(dialog, TG_ALL);
    // The export starts from the proposed options, and DisableEmptyItems then takes out what has
    // no content.
    SetGroups(dialog, state->options, TG_ALL, true, false);
    DisableEmptyItems(dialog);
  } else {
    SetImportOptions(state->options);
    UncheckGroups(dialog, TG_ALL);
    // The import starts with every enabled box checked, whatever the options say; those serve when
    // a quick box is set to its undetermined state.
    SetGroups(dialog, state->options, TG_ALL, false, true);
  }
  DisableGameSlots(dialog);
  LabelItems(dialog);
  RefreshQuickBoxes(dialog);
  // Sent as a message rather than by SetFocus, so that the default button's frame moves along with
  // the focus.
  SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDOK)), TRUE);
  state->filling = false;
}

void OnQuickClick(HWND dialog, TransferDialogState* state, int id) {
  for (const QuickBox& quick : QuickBoxes()) {
    if (quick.box != id) continue;
    // The state after the click. Undetermined brings back the option bytes, which hold the
    // starting choice and later single clicks: with bytes 1, 0, 1 a quick box can check or clear
    // all three and still return to 1, 0, 1.
    const UINT now = IsDlgButtonChecked(dialog, id);
    if (now == BST_UNCHECKED) SetGroups(dialog, state->options, quick.group, false, false);
    else if (now == BST_CHECKED) SetGroups(dialog, state->options, quick.group, false, true);
    else SetGroups(dialog, state->options, quick.group, true, false);
  }
}

void OnConfirm(HWND dialog, TransferDialogState* state) {
  // Reads the boxes themselves, because a quick click changes them without touching the options.
  for (const TransferBox& box : TransferBoxes()) state->options[box.box] = IsChecked(dialog, box.box) ? 1 : 0;
  EndDialog(dialog, IDOK);
}

void OnTransferCommand(HWND dialog, int id, int code) {
  TransferDialogState* state = StateOf(dialog);
  if (!state) return;
  // OK and Cancel are handled before the test of the notification code, so the keyboard's Enter
  // and Escape reach them as well.
  if (id == IDOK) return OnConfirm(dialog, state);
  if (id == IDCANCEL) return static_cast<void>(EndDialog(dialog, IDCANCEL));
  if (state->filling || code != BN_CLICKED) return;
  if (id >= IDC_TRANSFER_QUICK_FIRST && id <= IDC_TRANSFER_QUICK_LAST) return OnQuickClick(dialog, state, id);
  if (FindTransferBox(id)) {
    // Recorded at once, so that the undetermined state of a quick box can restore this choice
    // later.
    state->options[id] = IsChecked(dialog, id) ? 1 : 0;
    RefreshQuickBoxes(dialog);
  }
}

void RepaintWindows() {
  const AppState& app = App();
  // The handles may be null or belong to windows already closed, so each is tested before use.
  for (NativeHandle handle : {app.mainWindow, app.currentPage, app.teamListWindow})
    if (HWND window = AsWindow(handle); window && IsWindow(window)) InvalidateRect(window, nullptr, TRUE);
}

INT_PTR CALLBACK TransferDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnTransferInit(dialog, reinterpret_cast<TransferDialogState*>(lParam));
      return FALSE;  // the focus is set
    case WM_HELP:  // F1: the section of the dialog's role
      OpenManualSection(dialog, StateOf(dialog) && StateOf(dialog)->exportRole ? ManualDialog::Export : ManualDialog::Import);
      return TRUE;
    case WM_COMMAND:
      OnTransferCommand(dialog, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_DESTROY:
      RepaintWindows();
      return FALSE;
  }
  return FALSE;
}

// Runs dialog 1018 in a role. IDOK, IDCANCEL, or -1 when it could not be created.
INT_PTR RunTransferDialog(HWND owner, bool exportRole) {
  AppState& app = App();
  // Clears the choices of an earlier run, perhaps of the other role, before the dialog sets its
  // own.
  std::memset(app.transferOptions, 0, sizeof app.transferOptions);
  TransferDialogState state;
  state.exportRole = exportRole;
  state.options = app.transferOptions;
  return DialogBoxParamW(ResourceInstance(), MAKEINTRESOURCEW(IDD_TRANSFER), owner, TransferDialogProc,
                         reinterpret_cast<LPARAM>(&state));
}

void PostReloaded() {
  const AppState& app = App();
  // Posted, not sent: the windows reload from the message loop, after the current call has gone
  // on.
  for (NativeHandle handle : {app.teamListWindow, app.currentPage})
    if (HWND window = AsWindow(handle); window && IsWindow(window)) PostMessageW(window, MSG_CARSET_RELOADED, 0, 0);
}

// After the preparation: the progress window when there is something to count, and the main
// window disabled while the worker runs.
void BeforeExportWorker(void*) {
  AppState& app = App();
  // The progress window is optional: with nothing to count, or when it cannot be opened, the
  // export runs without it.
  if (app.progressTotal > 0 && OpenProgressWindow()) {
    HideEscapeHint(AsWindow(app.progressWindow));
    ShowProgressWindow();
  }
  if (HWND main = MainWindow()) EnableWindow(main, FALSE);
}

void AfterExportWorker() {
  if (HWND main = MainWindow()) {
    // The main window is enabled before the progress window closes; with its owner still disabled,
    // Windows could activate another program's window instead.
    EnableWindow(main, TRUE);
    SetActiveWindow(main);
  }
  CloseProgressWindow();
  if (HWND main = MainWindow()) InvalidateRect(main, nullptr, TRUE);
}

// The journals an export from the window keeps (the command line's --keep-journals chooses).
constexpr size_t JOURNALS_KEPT_BY_THE_WINDOW = 10;

void ShowExportFailure(HWND owner, const ExportOutcome& outcome) {
  // A failure without a message of its own gets the general one.
  const unsigned message = outcome.message != 0 ? outcome.message : IDS_GAME_WRITE_FAILED;
  if (!outcome.heldFile.empty()) {  // the message, and below it which file another program holds
    TakeHeldFileOfLastFailure();     // named here already
    const std::wstring held = FormatWithText(LoadText(IDS_FILE_IN_USE), WideFromCp1252(outcome.heldFile));
    ShowError(owner, 0, (LoadText(message) + L"\n" + held).c_str());
    return;
  }
  if (!outcome.messageDetail.empty() || message == IDS_JOURNAL_WRITE_FAILED || message == IDS_JOURNAL_NOT_FINISHED) {
    // These two journal messages need a path in their text, so the journal folder stands in when
    // the outcome names none.
    const std::string detail = outcome.messageDetail.empty() ? JournalRoot(App().gameFolder) : outcome.messageDetail;
    const std::wstring text = FormatWithText(LoadText(message), WideFromCp1252(detail));
    ShowError(owner, 0, text.c_str());
    return;
  }
  ShowError(owner, message);
}

}  // namespace

// False means only that the dialog could not be created. Cancelling and a failed read both return
// true, the latter after its message.
bool RunImportDialog(HWND owner) {
  const INT_PTR result = RunTransferDialog(owner, false);
  if (result == -1) {
    ShowError(owner, IDS_OUT_OF_MEMORY);
    return false;
  }
  if (result != IDOK) return true;
  AppState& app = App();
  if (!RunImportWorker(app, app.transferOptions, GameTransferOperations())) {
    ShowError(owner, IDS_GAME_READ_FAILED);
    return true;
  }
  // Reached only after a successful read, so a failed one neither reloads the windows nor adds an
  // undo step.
  PostReloaded();
  MarkDocumentChanged(PlainStepName(IDS_STEP_IMPORT_GAME));
  return true;
}

bool RunExportDialog(HWND owner) {
  const INT_PTR result = RunTransferDialog(owner, true);
  if (result == -1) {
    ShowError(owner, IDS_OUT_OF_MEMORY);
    return false;
  }
  if (result != IDOK) return true;
  AppState& app = App();
  // Asked before the lock is taken, so that an open question does not keep other writers from the
  // game.
  if (!ConfirmExeTablesLikeTheGame(owner, app)) return true;
  ExportOutcome outcome;
  {
    // One writer of the game at a time; the lock is given back before any restore takes it.
    ScopedGameLock lock(app.gameFolder);
    if (!lock.Taken()) {
      const std::wstring text =
          FormatWithText(LoadText(GameLockMessage(lock.result)), WideFromCp1252(JournalRoot(app.gameFolder)));
      ShowError(owner, 0, text.c_str());
      return true;
    }
    const ProgressReporter reporter = ProgressWindowReporter();
    outcome = ExportToGame(app, app.transferOptions, GameTransferOperations(), &reporter, BeforeExportWorker, nullptr);
    // Runs after success and failure alike, so the main window is usable again before any message
    // below is shown.
    AfterExportWorker();
    // Old journals are removed only after a success and while the lock is still held; a failed
    // export removes none, as its own may be needed for the restore.
    if (outcome.succeeded) PruneExportJournals(app.gameFolder, JOURNALS_KEPT_BY_THE_WINDOW);
  }
  if (outcome.succeeded) {
    if (!outcome.picturesLeftAlone.empty()) {  // the export's summary: what it did not need to rewrite
      const std::string summary = FormatDisplayText(AnsiString(IDS_EXPORT_LEFT_ALONE_LIST),
                                                    {LeftAloneDescription(app, outcome.picturesLeftAlone)});
      ShowInfo(owner, 0, WideFromCp1252(summary).c_str());  // a message of its own, formatted here
    }
    return true;
  }
  ShowExportFailure(owner, outcome);
  // Part of the game was written: offer to put it back at once.
  if (outcome.journalWritten && outcome.gameChanged &&
      AskYesNo(owner, IDS_EXPORT_FAILED_OFFER_RESTORE) == IDYES) {
    ExportJournal journal = outcome.journal;
    RestoreJournalWithPrompts(owner, journal);
  }
  return true;
}
