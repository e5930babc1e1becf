#include "platform/game_lock.h"

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/run_mark.h"

namespace {

constexpr const char* LOCK_MAGIC = "velarik-lock";

// "velarik-lock <kind> <process> <start>": the run's whole mark, since process numbers come back
// (under Wine a fresh server gives the first program the same number every time).
std::string LockText() { return std::string(LOCK_MAGIC) + " " + RunMarkText(CurrentRunMark()) + "\n"; }

// What the lock file `path` says after its magic word: false when it is no lock of ours.
bool ReadLockBody(const std::string& path, std::string& body) {
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  if (!FileSizeOf(path, size) || size > 256 || !ReadWholeFile(path, bytes)) return false;
  const std::string text(bytes.begin(), bytes.end());
  const std::string magic = std::string(LOCK_MAGIC) + " ";
  if (text.compare(0, magic.size(), magic) != 0) return false;
  body = text.substr(magic.size());
  return true;
}

// The holder's run, when the lock names one of this kind of system.
bool ReadLockRun(const std::string& path, RunMark& mark) {
  std::string body;
  return ReadLockBody(path, body) && ReadRunMarkText(body, mark);
}

}  // namespace

bool ReadGameLockHolder(const std::string& path, std::string& kind, uint32_t& process) {
  std::string text;
  if (!ReadLockBody(path, text)) return false;
  const size_t space = text.find(' ');
  if (space == std::string::npos) return false;
  kind = text.substr(0, space);
  uint64_t number = 0;
  size_t digits = 0;
  for (size_t i = space + 1; i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 10; ++i, ++digits)
    number = number * 10 + static_cast<uint64_t>(text[i] - '0');
  if (digits == 0 || number > UINT32_MAX) return false;
  process = static_cast<uint32_t>(number);
  return true;
}

bool GameLockIsLive(const std::string& path) {
  std::string kind;
  uint32_t process = 0;
  if (!ReadGameLockHolder(path, kind, process)) return FileExists(path);  // unreadable: assume a live writer
  // A number given by the other kind of system cannot be asked about here: such a lock counts as
  // live, and removing it stays the user's decision.
  if (kind != ProcessNumberKind()) return true;
  RunMark mark;
  if (!ReadLockRun(path, mark)) return ProcessIsRunning(process);
  return RunIsLiving(mark);
}

GameLockResult TakeGameLock(const std::string& path, GameLock& lock) {
  lock.path.clear();
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (CreateFileExclusively(path, LockText())) {
      lock.path = path;
      return GAME_LOCK_TAKEN;
    }
    if (!FileExists(path)) return GAME_LOCK_FAILED;
    if (GameLockIsLive(path)) return GAME_LOCK_BUSY;
    // Stale: only the run whose rename succeeds removes it.
    const std::string aside = path + "." + std::to_string(CurrentProcessNumber()) + ".stale";
    if (RenameFileTo(path, aside)) DeleteFileAt(aside);
  }
  return GAME_LOCK_BUSY;
}

void ReleaseGameLock(GameLock& lock) {
  if (lock.path.empty()) return;
  std::string kind;
  uint32_t process = 0;
  if (ReadGameLockHolder(lock.path, kind, process) && kind == ProcessNumberKind() && process == CurrentProcessNumber())
    DeleteFileAt(lock.path);
  lock.path.clear();
}
