#pragma once
// The check an export makes before it patches the executable: the tables it would write must read
// as the game's tables now (game/table_identity.h). The GUI asks the user about an executable that
// fails it; the command line refuses it unless told to go on.
#include <string>

#include "document/app_state.h"
#include "game/game_tables.h"

// The tables the export of `options` would write into ZRV.EXE that do not look like the game's
// there now; 0 when they all do, or when the export writes nothing into the executable.
GameTableSet ExportTablesUnlikeTheGame(const AppState& app, const uint8_t* options);

// The same for a set of tables written without the transfer dialog (the teams page's "Exporter").
GameTableSet TablesUnlikeTheGame(const AppState& app, GameTableSet tables);

// The user's names of those tables, joined with ", " (UTF-8).
std::string UnlikeTableNames(const AppState& app, GameTableSet tables);
