#pragma once
// The import from the game: the selected data groups and helmets are read at once; the selected
// graphics held in slots are only switched to SLOT_GAME, so that every later view, save or export
// takes their pixels from the game's files.
#include <cstdint>

#include "document/app_state.h"
#include "transfer/transfer_operations.h"

// Runs the import of `options` (transferOptions bytes). All or nothing: the first failure ends it
// (false) with the car set as it was before (team records, season, slots' states; the helmet
// sheets change only once both are read). Marking the document and refreshing windows are the
// caller's.
bool RunImportWorker(AppState& app, const uint8_t* options, const TransferOperations& ops);
