/*
 * Undoes earlier exports, either from a journal or from a single ".old" copy, asking the user
 * before each one begins. RunRestoreDialog gathers both kinds into a state on its own stack, the
 * dialog only records the chosen row, and the restoring starts after the dialog has closed.
 * Journal restores take the game's lock first and then go through RestoreOneJournal, which relies
 * on its callers for that lock. In the inner functions true also covers a user who declined the
 * opening question, so it does not prove that files were restored.
 */
#include "ui/restore_dialog.h"

#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "transfer/game_change.h"
#include "transfer/game_write_lock.h"
#include "ui/app_globals.h"
#include "ui/dialog_text.h"
#include "ui/help_manual.h"
#include "ui/main_window.h"
#include "ui/transfer_dialog.h"
#include "ui/user_dialogs.h"

namespace {

// One row of the list. `journal` counts only when `oldCopy` is false, `oldPath` only when it is
// true.
struct RestoreChoice {
  bool oldCopy = false;
  size_t journal = 0;       // index into journals
  std::string oldPath;      // relative path of the ".old" copy
};

// Row n of the list box is described by items[n], so rows and items must be added together and the
// list box must not sort its strings. `chosen` stays -1 until OK or a double click.
struct RestoreDialogState {
  std::vector<ExportJournal> journals;
  std::vector<std::string> oldCopies;
  std::vector<RestoreChoice> items;
  int chosen = -1;
};

// Called back during RestoreExportJournal; `context` is the owner window that RestoreOneJournal
// passes along. Only an explicit yes allows the change.
bool ConfirmChangedPlace(void* context, const std::string& relativePath) {
  const std::wstring text = FormatWithText(LoadText(IDS_RESTORE_CHANGED_FILE), WideFromCp1252(relativePath));
  return AskYesNo(static_cast<HWND>(context), 0, text.c_str()) == IDYES;
}

// A restored journal is marked as such even if its export had failed. A journal whose export never
// finished gets no mark.
std::wstring JournalItemText(const ExportJournal& journal) {
  std::wstring text = FormatWithText(LoadText(IDS_RESTORE_JOURNAL_ITEM), WideFromCp1252(journal.name));
  if (journal.restored) text += L" (restaurée)";
  else if (journal.finished && !journal.succeeded) text += L" (échouée)";
  return text;
}

void OnRestoreInit(HWND dialog, RestoreDialogState* state) {
  SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  CentreOverMainWindow(dialog);
  HWND list = GetDlgItem(dialog, IDC_RESTORE_LIST);
  // Runs backwards without the unsigned index going below zero: three journals are visited as 2,
  // 1, 0, and an empty vector not at all. Row 0 is then journal 2, which is why each item stores
  // its own index.
  for (size_t i = state->journals.size(); i-- > 0;) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(JournalItemText(state->journals[i]).c_str()));
    state->items.push_back(RestoreChoice{false, i, {}});
  }
  // The ".old" copies follow all the journals; their journal index 0 is a mere filler.
  for (const std::string& old : state->oldCopies) {
    const std::wstring text = FormatWithText(LoadText(IDS_RESTORE_OLD_BACKUP), WideFromCp1252(old));
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    state->items.push_back(RestoreChoice{true, 0, old});
  }
  // At least one row exists here, because RunRestoreDialog does not open the dialog for two empty
  // lists.
  SendMessageW(list, LB_SETCURSEL, 0, 0);
}

INT_PTR CALLBACK RestoreDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnRestoreInit(dialog, reinterpret_cast<RestoreDialogState*>(lParam));
      return TRUE;
    case WM_HELP:  // F1
      OpenManualSection(dialog, ManualDialog::Restore);
      return TRUE;
    case WM_COMMAND: {
      auto* state = reinterpret_cast<RestoreDialogState*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
      const int id = LOWORD(wParam);
      if (id == IDOK || (id == IDC_RESTORE_LIST && HIWORD(wParam) == LBN_DBLCLK)) {
        // Without a selection this is LB_ERR (-1). The dialog still ends with IDOK, and the range
        // check in RunRestoreDialog then does nothing.
        state->chosen = static_cast<int>(SendDlgItemMessageW(dialog, IDC_RESTORE_LIST, LB_GETCURSEL, 0, 0));
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

// The journal restored under the game's lock; false when it was not wholly undone. `quiet`
// leaves the success message out (a newer journal undone before the chosen one).
bool RestoreOneJournal(HWND owner, ExportJournal& journal, bool quiet) {
  RestoreReport report;
  bool ok = RestoreExportJournal(App().gameFolder, journal, ConfirmChangedPlace, owner, report);
  // A file the game (or another program) holds open: named, and tried again when the user says so.
  while (!ok && !report.inUse.empty()) {
    // Only the first file in use is named, but a yes runs the whole journal again, so a second
    // locked file gets its own question on the next round.
    const std::wstring question =
        FormatWithText(LoadText(IDS_RESTORE_FILE_IN_USE_RETRY), WideFromCp1252(report.inUse.front()));
    if (AskYesNo(owner, 0, question.c_str()) != IDYES) break;
    ok = RestoreExportJournal(App().gameFolder, journal, ConfirmChangedPlace, owner, report);
  }
  // Sent whatever the result, since a restore that failed halfway may already have replaced files.
  BroadcastCarSetReloaded();  // graphics shown from the game's files have changed
  // A lack of room has its own message with the amount needed and ends here, before the lists of
  // files are looked at.
  if (report.roomNeeded > 0) {
    const std::wstring text = FormatWithText(LoadText(IDS_RESTORE_NEEDS_ROOM), std::to_wstring(report.roomNeeded));
    ShowError(owner, 0, text.c_str());
    return false;
  }
  // `ok` alone is not enough: a run that reports success but has one refused file goes on to the
  // incomplete message and returns false.
  if (ok && report.refused.empty()) {
    if (!quiet) ShowInfo(owner, IDS_RESTORE_DONE);
    return true;
  }
  // Files refused are left whole, as they are: say which, never that the game is as it was.
  std::wstring names;
  for (const std::string& path : report.refused) names += L"\n" + WideFromCp1252(path);
  for (const std::string& path : report.linked)
    names += L"\n" + FormatWithText(LoadText(IDS_RESTORE_THROUGH_LINK), WideFromCp1252(path));
  // The general failure text is used only when there is no file to name. With one refused file the
  // incomplete message names it, whether `ok` is true or false.
  if (!ok && names.empty()) {
    ShowError(owner, IDS_RESTORE_FAILED);
  } else {
    const std::wstring text = FormatWithText(LoadText(IDS_RESTORE_INCOMPLETE), names);
    ShowError(owner, 0, text.c_str());
  }
  return false;
}

// Returns false every time, so that callers can show the refusal and return in one statement.
bool ShowLockRefusal(HWND owner, GameLockResult result) {
  const std::wstring text =
      FormatWithText(LoadText(GameLockMessage(result)), WideFromCp1252(JournalRoot(App().gameFolder)));
  ShowError(owner, 0, text.c_str());
  return false;
}

// Newer exports first, after saying so: restoring an older journal alone would mix states.
bool RestoreWithNewerFirst(HWND owner, std::vector<ExportJournal>& journals, size_t chosen) {
  // Held until the function returns, so the newer journals and the chosen one are undone under one
  // lock, with the questions in between.
  ScopedGameLock lock(App().gameFolder);
  if (!lock.Taken()) return ShowLockRefusal(owner, lock.result);
  const std::vector<size_t> newer = NewerJournalsToUndo(journals, chosen);
  if (!newer.empty()) {
    std::wstring names;
    for (size_t i : newer) names += WideFromCp1252(journals[i].name) + L"\n";
    const std::wstring question = FormatWithText(LoadText(IDS_RESTORE_NEWER_FIRST), names);
    // Declining leaves before any file is touched and counts as no failure.
    if (AskYesNo(owner, 0, question.c_str()) != IDYES) return true;
    for (size_t i : newer) {
      // The first newer journal not wholly undone stops everything before the chosen one is
      // reached. Those already undone stay undone.
      if (RestoreOneJournal(owner, journals[i], true)) continue;
      const std::wstring text = FormatWithText(LoadText(IDS_RESTORE_NEWER_REFUSED), WideFromCp1252(journals[i].name));
      ShowError(owner, 0, text.c_str());
      return false;
    }
  }
  return RestoreOneJournal(owner, journals[chosen], false);
}

bool RestoreOldCopyWithPrompts(HWND owner, const std::string& relativeOldPath) {
  AppState& app = App();
  const std::string target = OldBackupTarget(relativeOldPath);
  const std::wstring question = FormatWithText(LoadText(IDS_RESTORE_OLD_CONFIRM), WideFromCp1252(target));
  if (AskYesNo(owner, 0, question.c_str()) != IDYES) return true;
  // The callback is a lambda without captures, taking one void pointer, so both strings travel in
  // this struct. It must outlive the call that uses it.
  struct Copy {
    std::string game, relative;
  } copy{app.gameFolder, relativeOldPath};
  // Journalled like an export, so that this too can be undone.
  const GameChangeOutcome outcome = RunJournalledGameChange(
      app.gameFolder,
      [](void* c) { return RestoreOldBackup(static_cast<Copy*>(c)->game, static_cast<Copy*>(c)->relative); }, &copy,
      IDS_RESTORE_FAILED, {copy.game + "\\" + target});
  BroadcastCarSetReloaded();
  if (outcome.succeeded) {
    const std::wstring done = FormatWithText(LoadText(IDS_RESTORE_OLD_DONE), WideFromCp1252(target));
    ShowInfo(owner, 0, done.c_str());
    return true;
  }
  const std::wstring text = FormatWithText(LoadText(outcome.message), WideFromCp1252(outcome.messageDetail));
  ShowError(owner, 0, text.c_str());
  return false;
}

}  // namespace

// Undoes just this journal. Unlike RestoreWithNewerFirst, it neither looks for newer ones nor asks
// before starting.
bool RestoreJournalWithPrompts(HWND owner, ExportJournal& journal) {
  ScopedGameLock lock(App().gameFolder);
  if (!lock.Taken()) return ShowLockRefusal(owner, lock.result);
  return RestoreOneJournal(owner, journal, false);
}

// Only the last name of the unfinished list is offered, even if there are several. Once the
// question has been put the result is true, whatever the answer or the outcome of the restore; it
// is false when no listed journal bears that name.
bool OfferRestoreOfUnfinishedExports(HWND owner) {
  AppState& app = App();
  if (!app.gameFolder || !app.gameFolder[0]) return false;
  const std::vector<std::string> unfinished = UnfinishedExports(app.gameFolder);
  if (unfinished.empty()) return false;
  std::vector<ExportJournal> journals = ListExportJournals(app.gameFolder);
  // The name is turned into an index because RestoreWithNewerFirst needs the position among all
  // the journals.
  for (size_t i = journals.size(); i-- > 0;) {
    if (journals[i].name != unfinished.back()) continue;
    const std::wstring question = FormatWithText(LoadText(IDS_UNFINISHED_EXPORT_OFFER), WideFromCp1252(journals[i].name));
    if (AskYesNo(owner, 0, question.c_str()) == IDYES) RestoreWithNewerFirst(owner, journals, i);
    return true;
  }
  return false;
}

// False only when the dialog could not be created. Cancelling, declining and a failed restore all
// give true, since the restore functions have already told the user.
bool RunRestoreDialog(HWND owner) {
  AppState& app = App();
  RestoreDialogState state;
  state.journals = ListExportJournals(app.gameFolder);
  state.oldCopies = ListOldBackups(app.gameFolder);
  if (state.journals.empty() && state.oldCopies.empty()) {
    ShowInfo(owner, IDS_RESTORE_NO_JOURNAL);
    return true;
  }
  const INT_PTR result = DialogBoxParamW(ResourceInstance(), MAKEINTRESOURCEW(IDD_RESTORE), owner, RestoreDialogProc,
                                         reinterpret_cast<LPARAM>(&state));
  if (result == -1) return false;
  if (result != IDOK || state.chosen < 0 || state.chosen >= static_cast<int>(state.items.size())) return true;
  const RestoreChoice& choice = state.items[state.chosen];
  if (choice.oldCopy) {
    RestoreOldCopyWithPrompts(owner, choice.oldPath);
    return true;
  }
  // A reference into the same vector that is passed on below, so the index and the list of newer
  // journals refer to the same entries.
  ExportJournal& journal = state.journals[choice.journal];
  const std::wstring question = FormatWithText(LoadText(IDS_RESTORE_CONFIRM), WideFromCp1252(journal.name));
  if (AskYesNo(owner, 0, question.c_str()) != IDYES) return true;
  RestoreWithNewerFirst(owner, state.journals, choice.journal);
  return true;
}
