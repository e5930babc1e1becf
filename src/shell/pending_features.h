#pragma once
// The features the shell calls but that are not built yet: the transfer dialogs, the tool
// editors and the start-up preparations of the game's files. Each stand-in answers "not
// available" in the way its caller copes with best; each is replaced by the real operation when
// that lands, and this file shrinks to nothing.
#include <windows.h>

#include <cstdint>

#include "game/game_status.h"

namespace pending {

// Dialogs that do not exist yet behave as if the user had closed them at once without a change:
// they return true (false would mean "could not be created" and bring "Mémoire insufisante!").
bool RunImportDialog(HWND owner);
bool RunExportDialog(HWND owner);
bool RunDamageEditor(HWND owner);
bool RunDriverAidsEditor(HWND owner);
bool RunCameraEditor(HWND owner);

// Start-up preparations of the game's files; their results are not shown. Nothing to do yet.
bool EnsureArchiveExpanded(uint8_t* work);
bool UpdateCrewTextures(uint8_t* work);

}  // namespace pending
