/*
 * Keeps one lock file per game in the folder of its journals, so that holding it covers both the
 * game's files and the journals' list. The same lock tells an export still running from one that
 * was cut short.
 */
#include "transfer/game_write_lock.h"

#include "platform/file_system.h"
#include "resources/ids_transfer.h"
#include "transfer/export_journal.h"

namespace {

constexpr const char* LOCK_NAME = "writing.lock";

}  // namespace

std::string GameWriteLockPath(const std::string& gameFolder) { return JournalRoot(gameFolder) + "\\" + LOCK_NAME; }

GameLockResult LockGameForWriting(const std::string& gameFolder, GameLock& lock) {
  const std::string root = JournalRoot(gameFolder);
  if (!FolderExists(root) && !CreateFolderAt(root)) return GAME_LOCK_FAILED;
  return TakeGameLock(GameWriteLockPath(gameFolder), lock);
}

unsigned GameLockMessage(GameLockResult result) {
  switch (result) {
    case GAME_LOCK_TAKEN: return 0;
    case GAME_LOCK_BUSY: return IDS_GAME_LOCKED;
    case GAME_LOCK_FAILED: break;
  }
  return IDS_GAME_LOCK_FAILED;
}

std::vector<std::string> UnfinishedExports(const std::string& gameFolder) {
  std::vector<std::string> names;
  const std::string lock = GameWriteLockPath(gameFolder);
  std::string kind;
  uint32_t holder = 0;
  const bool ours = ReadGameLockHolder(lock, kind, holder) && kind == ProcessNumberKind() && holder == CurrentProcessNumber();
  // A running export's journal also looks unfinished, so another live holder empties the list;
  // this process's own lock does not, and a caller holding it still sees the leftovers.
  if (!ours && GameLockIsLive(lock)) return names;
  for (const ExportJournal& journal : ListExportJournals(gameFolder))
    if (!journal.finished && !journal.restored) names.push_back(journal.name);
  return names;
}
