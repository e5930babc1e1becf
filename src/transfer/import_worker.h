#pragma once
// The import from the game: the selected data groups and helmets are read at once; the selected
// graphics held in slots are only switched to SLOT_GAME, so that every later view, save or export
// takes their pixels from the game's files.
#include <cstdint>

#include "document/app_state.h"
#include "transfer/transfer_operations.h"

// Runs the import of `options` (transferOptions bytes). The first failure ends it (false); what
// was done before stays done. Marking the document and refreshing windows are the caller's.
bool RunImportWorker(AppState& app, const uint8_t* options, const TransferOperations& ops);
