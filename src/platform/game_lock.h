#pragma once
// One writer of a game at a time: a lock file of the program's own, made exclusively, that names
// the run holding it (its process number and start, run_mark.h). A lock whose process no longer runs (a killed run) is recognised as
// stale and taken over; a lock of a live process is refused.
#include <cstdint>
#include <string>

struct GameLock {
  std::string path;  // the lock file; empty when not held
};

enum GameLockResult : int {
  GAME_LOCK_TAKEN,   // held by this process until ReleaseGameLock
  GAME_LOCK_BUSY,    // another live process holds it
  GAME_LOCK_FAILED,  // the lock file cannot be made (the folder is missing or protected)
};

// Takes the lock file `path`. A stale lock is moved aside and removed before the new one is made,
// so that of two runs finding the same stale lock only one takes it.
GameLockResult TakeGameLock(const std::string& path, GameLock& lock);
// Removes the lock file when this process holds it.
void ReleaseGameLock(GameLock& lock);

// Who holds the lock file `path` now: false when there is no lock or it cannot be read.
bool ReadGameLockHolder(const std::string& path, std::string& kind, uint32_t& process);
// True when `path` is a lock whose holder still runs on this system.
bool GameLockIsLive(const std::string& path);

// Makes `path` exclusively: false when it exists already or cannot be made. Written whole with
// `text` before the call returns. (One implementation per system.)
bool CreateFileExclusively(const std::string& path, const std::string& text);
