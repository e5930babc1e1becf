/*
 * Builds the paths of the executable and the save-state file and works out which build or layout
 * each has. IdentifyGameExe looks for the signature at one offset per build; CheckSaveGameFile
 * verifies the trailer and then goes by length. Both return either the index that picks from the
 * per-build offset pairs or a negative code, and storing that answer is left to the caller.
 */
#include "game/game_exe.h"

#include <cstring>

#include "game/file_checksum.h"
#include "game/game_layout.h"
#include "platform/file_system.h"

namespace {

// The game's path formats are "%s\NAME": the folder as given, a backslash, the name.
std::string InFolder(const std::string& folder, const char* name) { return folder + "\\" + name; }

bool SignatureAt(FileHandle* file, uint64_t length, uint64_t offset) {
  uint8_t buffer[EXE_SIGNATURE_SIZE] = {};
  if (length > offset + EXE_SIGNATURE_SIZE) {
    // A failed seek or short read leaves (part of) the buffer zero, which never matches.
    if (SeekTo(file, offset)) ReadSome(file, buffer, sizeof buffer);
  }
  return std::memcmp(buffer, EXE_SIGNATURE_BYTES, EXE_SIGNATURE_COMPARED) == 0;
}

}  // namespace

std::string GameExePath(const std::string& folder) { return InFolder(folder, GAME_EXE_NAME); }
std::string GameSavePath(const std::string& folder) { return InFolder(folder, GAME_SAVE_NAME); }

bool MakeGameExePath(const AppState& app, char* buffer) {
  buffer[0] = '\0';
  if (!app.gameFolder) return false;
  const std::string path = GameExePath(app.gameFolder);
  // The capacity includes the terminating NUL, so the longest path that fits has one character
  // less.
  if (path.size() >= static_cast<size_t>(PATH_CAPACITY)) return false;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return true;
}

GameExeStatus IdentifyGameExe(const std::string& folder) {
  // An empty folder would make "\ZRV.EXE", the root of whatever drive is current.
  if (folder.empty()) return EXE_NOT_FOUND;
  const std::string path = GameExePath(folder);
  if (!FileExists(path)) return EXE_NOT_FOUND;
  uint64_t length = 0;
  if (!FileSizeOf(path, length)) return EXE_NOT_FOUND;
  FileHandle* file = OpenFile(path, FILE_READ);
  if (!file) return EXE_NOT_FOUND;
  GameExeStatus status = EXE_UNKNOWN_VERSION;
  for (int build = 0; build < GAME_BUILD_COUNT; ++build) {
    if (SignatureAt(file, length, EXE_SIGNATURE.offset[build])) {
      // The loop index is itself the status: 0 is EXE_V100 and 1 is EXE_V113.
      status = build;
      break;
    }
  }
  CloseFile(file);
  return status;
}

SaveGameStatus CheckSaveGameFile(const std::string& folder) {
  if (folder.empty()) return SAVE_MISSING;
  const std::string path = GameSavePath(folder);
  if (!FileExists(path)) return SAVE_MISSING;
  // The trailer is tested before the size, so a file wrong in both counts as damaged, not as
  // missing.
  if (!VerifyFileChecksum(path)) return SAVE_DAMAGED;
  const uint32_t length = GetFileSize(path);
  for (int layout = 0; layout < GAME_BUILD_COUNT; ++layout)
    if (length == SAVE_FILE_SIZE[layout]) return layout;
  return SAVE_MISSING;
}

uint32_t GetFileSize(const std::string& path) {
  uint64_t size = 0;
  if (!FileSizeOf(path, size)) return 0;
  // A plain cast would wrap, and a file of 4 GiB + 88138 bytes would pass for a save-state file's
  // size.
  return size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
}
