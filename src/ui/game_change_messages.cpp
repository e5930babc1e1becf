/*
 * Turns the outcome of a game change into one message box and tells the caller whether it
 * succeeded.
 */
#include "ui/game_change_messages.h"

#include <string>

#include "ui/dialog_text.h"
#include "ui/user_dialogs.h"

bool ShowGameChangeOutcome(HWND owner, const GameChangeOutcome& outcome, unsigned done, const std::string& file) {
  if (outcome.succeeded) {
    ShowInfo(owner, done);
    return true;
  }
  // A path named by the outcome itself wins; `file` is used only when the detail is empty.
  if (outcome.messageDetail.empty() && !file.empty()) {
    ShowFileError(owner, outcome.message, file);
  } else if (outcome.messageDetail.empty()) {
    ShowError(owner, outcome.message);
  } else {
    const std::wstring text = FormatWithText(LoadText(outcome.message), WideFromCp1252(outcome.messageDetail));
    ShowError(owner, 0, text.c_str());
  }
  return false;
}
