// The identity check before an export patches the executable.
#include "transfer/export_identity.h"

#include "game/table_identity.h"
#include "resources/ids_install.h"
#include "resources/string_table.h"
#include "transfer/transfer_options.h"

GameTableSet TablesUnlikeTheGame(const AppState& app, GameTableSet tables) {
  // A negative exeStatus or an empty set leaves nothing to compare. The 0 returned is the same
  // value as for tables that all look right.
  if (app.exeStatus < 0 || !app.gameFolder || tables == 0) return 0;
  return ExeTablesUnlikeTheGame(app.gameFolder, app.exeStatus, tables);
}

GameTableSet ExportTablesUnlikeTheGame(const AppState& app, const uint8_t* options) {
  return TablesUnlikeTheGame(app, SelectedGameTables(options));
}

std::string UnlikeTableNames(const AppState& app, GameTableSet tables) {
  std::string names;
  if (app.exeStatus < 0 || !app.gameFolder) return names;
  for (const TableIdentity& t : CheckExeTableIdentity(app.gameFolder, app.exeStatus)) {
    // A table that could not be read is not named, nor is one outside `tables`, so the text can be
    // empty although the set is not.
    if (!(t.table & tables) || !t.readable || t.looksRight) continue;
    if (!names.empty()) names += StringText(IDS_TABLE_NAME_SEPARATOR);
    names += StringText(t.label);
  }
  return names;
}
