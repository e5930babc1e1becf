#pragma once
// The one way into the game's executable (and, with a folder's save-state path, into its
// save-state file): only while the executable is recognised, at an absolute offset picked from a
// per-build pair by exeStatus; each call opens and closes the file itself; writes clear the
// read-only attribute, never truncate and never change the file's size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/app_state.h"
#include "game/game_layout.h"

// The offset of a per-build pair for a status >= 0.
inline uint64_t OffsetFor(const BuildOffsets& where, int32_t status) { return where.offset[status & 1]; }

// One range of a file to read into or write from memory.
struct FileRange {
  uint64_t offset;
  void* data;  // read: the destination; write: the source
  size_t size;
};

// Reads every range through one open of the file; false on a failed open, seek or short read
// (the destinations may then hold part of what was read).
bool ReadFileRanges(const std::string& path, const std::vector<FileRange>& ranges);

// A plan of writes: while one is given, PatchFileRanges records each range it would write and
// writes nothing, so that a caller can learn a writer's places (and keep their originals) before
// the writer runs for real. The plan belongs to the calling thread; nullptr ends it.
struct PlannedWrite {
  std::string path;
  uint64_t offset = 0, size = 0;
};
void PlanFileWrites(std::vector<PlannedWrite>* plan);
std::vector<PlannedWrite>* CurrentWritePlan();

// Writes every range or none: the file's read-only attribute is cleared, its size taken, and
// nothing is written when any range would reach past its end. False when the file cannot be
// opened or a range does not fit; a failed write after that is reported too.
bool PatchFileRanges(const std::string& path, const std::vector<FileRange>& ranges);

// The executable of the configured game folder, with one range at the build's offset. Both fail
// at once while exeStatus < 0.
bool ReadGameExe(const AppState& app, const BuildOffsets& where, void* buffer, size_t size);
bool PatchGameExe(const AppState& app, const BuildOffsets& where, const void* data, size_t size);
// Several ranges at once; their offsets are already absolute (taken with OffsetFor).
bool ReadGameExeRanges(const AppState& app, const std::vector<FileRange>& ranges);
bool PatchGameExeRanges(const AppState& app, const std::vector<FileRange>& ranges);
