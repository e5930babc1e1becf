#include "ui/export_identity_prompt.h"

#include <string>

#include "resources/ids_install.h"
#include "text/text_encoding.h"
#include "transfer/export_identity.h"
#include "ui/user_dialogs.h"

bool ConfirmExeTablesLikeTheGame(HWND owner, const AppState& app) {
  const GameTableSet unlike = ExportTablesUnlikeTheGame(app, app.transferOptions);
  if (unlike == 0) return true;
  std::wstring text = LoadText(IDS_EXE_TABLES_UNLIKE_ASK);
  const std::u16string names = Utf8ToUtf16(UnlikeTableNames(app, unlike));
  const size_t at = text.find(L"%s");
  if (at != std::wstring::npos) text.replace(at, 2, std::wstring(names.begin(), names.end()));
  return AskYesNo(owner, 0, text.c_str()) == IDYES;
}
