#pragma once
// Whether a path inside a folder passes through a symbolic link (POSIX) or a reparse point
// (Windows: symbolic links and junctions) below that folder. The program never writes, creates or
// deletes through one inside the game folder: a link there could send a write anywhere.
#include <string>

// True when a component of `path` after `root` (the folder itself is not looked at) exists and is
// a link or reparse point. Components that do not exist are not links. `path` must lie below
// `root` as text; false otherwise.
bool PathCrossesLink(const std::string& root, const std::string& path);

// True when the one existing name `path` is itself a link or reparse point. (One implementation
// per system.)
bool IsLinkOrReparsePoint(const std::string& path);
