#pragma once
// What confirming the configuration dialog does to the program's state, without the dialog.
#include <string>

#include "document/app_state.h"
#include "game/game_status.h"

// Takes a folder the executable of which has been identified as `status` (anything but
// EXE_NOT_FOUND): exeStatus := status, gameFolder := folder (at most 259 characters; longer
// text is refused), saveStatus := the folder's save-state status, then StoreGameFolder. False,
// with nothing changed, for EXE_NOT_FOUND or a folder that does not fit.
bool AcceptGameFolder(AppState& app, const std::string& folder, GameExeStatus status);

// Writes gameFolder to the settings file ("Configuration" / "ZRVRép"); a settings file that
// cannot be written is the caller's to ignore.
bool StoreGameFolder(const AppState& app);
