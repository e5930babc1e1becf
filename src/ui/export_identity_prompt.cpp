/*
 * Puts one yes/no question before an export of executable tables: both entry points work out the
 * set of unlike tables, and a shared helper names them to the user.
 */
#include "ui/export_identity_prompt.h"

#include <string>

#include "resources/ids_install.h"
#include "ui/dialog_text.h"
#include "transfer/export_identity.h"
#include "ui/user_dialogs.h"

namespace {

bool AskAbout(HWND owner, const AppState& app, GameTableSet unlike) {
  // With an empty set there is nothing to ask, so the export goes on.
  if (unlike == 0) return true;
  const std::wstring text = FormatWithText(LoadText(IDS_EXE_TABLES_UNLIKE_ASK), WideFromUtf8(UnlikeTableNames(app, unlike)));
  return AskYesNo(owner, 0, text.c_str()) == IDYES;
}

}  // namespace

bool ConfirmExeTablesLikeTheGame(HWND owner, const AppState& app) {
  return AskAbout(owner, app, ExportTablesUnlikeTheGame(app, app.transferOptions));
}

bool ConfirmExeTablesLikeTheGame(HWND owner, const AppState& app, GameTableSet tables) {
  return AskAbout(owner, app, TablesUnlikeTheGame(app, tables));
}
