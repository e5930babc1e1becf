#include "ui/restore_dialog.h"

#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "ui/app_globals.h"
#include "ui/dialog_text.h"
#include "ui/main_window.h"
#include "ui/transfer_dialog.h"
#include "ui/user_dialogs.h"

namespace {

struct RestoreChoice {
  bool oldCopy = false;
  size_t journal = 0;       // index into journals
  std::string oldPath;      // relative path of the ".old" copy
};

struct RestoreDialogState {
  std::vector<ExportJournal> journals;
  std::vector<std::string> oldCopies;
  std::vector<RestoreChoice> items;
  int chosen = -1;
};

bool ConfirmChangedPlace(void* context, const std::string& relativePath) {
  const std::wstring text = FormatWithText(LoadText(IDS_RESTORE_CHANGED_FILE), WideFromCp1252(relativePath));
  return AskYesNo(static_cast<HWND>(context), 0, text.c_str()) == IDYES;
}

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
  for (size_t i = state->journals.size(); i-- > 0;) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(JournalItemText(state->journals[i]).c_str()));
    state->items.push_back(RestoreChoice{false, i, {}});
  }
  for (const std::string& old : state->oldCopies) {
    const std::wstring text = FormatWithText(LoadText(IDS_RESTORE_OLD_BACKUP), WideFromCp1252(old));
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    state->items.push_back(RestoreChoice{true, 0, old});
  }
  SendMessageW(list, LB_SETCURSEL, 0, 0);
}

INT_PTR CALLBACK RestoreDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnRestoreInit(dialog, reinterpret_cast<RestoreDialogState*>(lParam));
      return TRUE;
    case WM_COMMAND: {
      auto* state = reinterpret_cast<RestoreDialogState*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
      const int id = LOWORD(wParam);
      if (id == IDOK || (id == IDC_RESTORE_LIST && HIWORD(wParam) == LBN_DBLCLK)) {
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

}  // namespace

bool RestoreJournalWithPrompts(HWND owner, ExportJournal& journal) {
  RestoreReport report;
  const bool ok = RestoreExportJournal(App().gameFolder, journal, ConfirmChangedPlace, owner, report);
  BroadcastCarSetReloaded();  // graphics shown from the game's files have changed
  if (ok) ShowInfo(owner, IDS_RESTORE_DONE);
  else ShowError(owner, IDS_RESTORE_FAILED);
  return ok;
}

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
    if (RestoreOldBackup(app.gameFolder, choice.oldPath)) ShowInfo(owner, IDS_RESTORE_DONE);
    else ShowError(owner, IDS_RESTORE_FAILED);
    BroadcastCarSetReloaded();
    return true;
  }
  ExportJournal& journal = state.journals[choice.journal];
  const std::wstring question = FormatWithText(LoadText(IDS_RESTORE_CONFIRM), WideFromCp1252(journal.name));
  if (AskYesNo(owner, 0, question.c_str()) != IDYES) return true;
  RestoreJournalWithPrompts(owner, journal);
  return true;
}
