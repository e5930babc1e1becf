#pragma once
// The game's write lock: every command that writes a game folder (an export, a restore, the tool
// editors' and the pages' writes) holds the lock file beside the game's journals while it writes,
// so that two writers never interleave their changes or their journals' list. A lock left by a
// killed run is recognised by its dead process and taken over.
#include <string>
#include <vector>

#include "platform/game_lock.h"

// The lock file of a game folder, in the folder of its journals.
std::string GameWriteLockPath(const std::string& gameFolder);

// Takes the game's lock (the journals' folder is made when missing).
GameLockResult LockGameForWriting(const std::string& gameFolder, GameLock& lock);

// The message of a lock not taken (IDS_GAME_LOCKED or IDS_GAME_LOCK_FAILED, whose "%s" is the
// journals' folder), 0 when taken.
unsigned GameLockMessage(GameLockResult result);

// The journals of exports that stopped before their end and were not restored, oldest first;
// empty while a live process holds the lock (an export may be running right now).
std::vector<std::string> UnfinishedExports(const std::string& gameFolder);

// Holds the lock for a scope.
struct ScopedGameLock {
  GameLock lock;
  GameLockResult result;
  explicit ScopedGameLock(const std::string& gameFolder) : result(LockGameForWriting(gameFolder, lock)) {}
  ~ScopedGameLock() { ReleaseGameLock(lock); }
  ScopedGameLock(const ScopedGameLock&) = delete;
  ScopedGameLock& operator=(const ScopedGameLock&) = delete;
  bool Taken() const { return result == GAME_LOCK_TAKEN; }
};
