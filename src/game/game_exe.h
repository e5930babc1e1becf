#pragma once
// The game folder's two files: recognising the executable's build by its signature, checking the
// save-state file, and the paths every other part uses to reach them.
#include <cstdint>
#include <string>

#include "document/app_state.h"
#include "game/game_status.h"

// "%s\ZRV.EXE" and "%s\F1GSTATE.SAV" applied to a folder.
std::string GameExePath(const std::string& folder);
std::string GameSavePath(const std::string& folder);

// The executable's path for the configured game folder, into a caller's 260-character buffer.
// False (and an empty buffer) when the path would not fit: a cut path would name another file.
bool MakeGameExePath(const AppState& app, char* buffer /* [PATH_CAPACITY] */);

// Which build the executable in `folder` is: EXE_V100, EXE_V113, EXE_UNKNOWN_VERSION, or
// EXE_NOT_FOUND when there is no executable there (an empty folder name counts as none). The
// signature is tried at build 0's offset first; only its first 27 bytes are compared, and only
// when the file is longer than the offset + 28.
GameExeStatus IdentifyGameExe(const std::string& folder);

// The state of "F1GSTATE.SAV" in `folder`: SAVE_MISSING when absent, SAVE_DAMAGED when its
// trailer does not match, SAVE_V100 / SAVE_V113 by its size, SAVE_MISSING for any other size.
SaveGameStatus CheckSaveGameFile(const std::string& folder);

// A file's length in bytes; 0 when it cannot be opened (4 GiB and more read as 0xFFFFFFFF).
// An overload of its own: windows.h's ::GetFileSize takes a handle, this one a path.
uint32_t GetFileSize(const std::string& path);
