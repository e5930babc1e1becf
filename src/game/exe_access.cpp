/*
 * Reads and patches byte ranges of a file, chiefly the game's executable. The single-table calls
 * turn a per-build offset into one range, the range calls add the executable's path, and the file
 * calls do the work. While a thread has a plan set, its patches are listed there instead of
 * written.
 */
#include "game/exe_access.h"

#include "game/game_exe.h"
#include "platform/file_system.h"

// A short read fails; buffers of earlier ranges are filled by then, so a caller keeping its old
// values reads into a scratch buffer.
bool ReadFileRanges(const std::string& path, const std::vector<FileRange>& ranges) {
  FileHandle* file = OpenFile(path, FILE_READ);
  if (!file) return false;
  bool ok = true;
  for (const FileRange& range : ranges) {
    if (!SeekTo(file, range.offset) || ReadSome(file, range.data, range.size) != range.size) {
      ok = false;
      break;
    }
  }
  CloseFile(file);
  return ok;
}

namespace {

// Not owned: the vector must outlive the plan, which PlanFileWrites(nullptr) ends.
thread_local std::vector<PlannedWrite>* activePlan = nullptr;

}  // namespace

void PlanFileWrites(std::vector<PlannedWrite>* plan) { activePlan = plan; }
std::vector<PlannedWrite>* CurrentWritePlan() { return activePlan; }

// The bounds test subtracts so that a huge offset cannot wrap: with 100 bytes, 8 at offset 96 are
// refused, as 8 > 4.
bool PatchFileRanges(const std::string& path, const std::vector<FileRange>& ranges) {
  uint64_t size = 0;
  if (!FileSizeOf(path, size)) return false;
  // Writing past the end would grow the file: the game's files keep their size, so a file too
  // short for a table is refused before a single byte changes.
  for (const FileRange& range : ranges)
    if (range.offset > size || range.size > size - range.offset) return false;
  // After the size check, so a plan also refuses a short file; before ClearReadOnly, so the file's
  // attributes stay.
  if (activePlan) {
    for (const FileRange& range : ranges)
      if (range.size > 0) activePlan->push_back(PlannedWrite{path, range.offset, range.size});
    return true;
  }
  ClearReadOnly(path);
  FileHandle* file = OpenFile(path, FILE_READ_WRITE);
  if (!file) return false;
  bool ok = true;
  for (const FileRange& range : ranges) {
    if (!SeekTo(file, range.offset) || WriteSome(file, range.data, range.size) != range.size) {
      ok = false;
      break;
    }
  }
  CloseFile(file);
  return ok;
}

bool ReadGameExeRanges(const AppState& app, const std::vector<FileRange>& ranges) {
  if (app.exeStatus < 0 || !app.gameFolder) return false;
  return ReadFileRanges(GameExePath(app.gameFolder), ranges);
}

bool PatchGameExeRanges(const AppState& app, const std::vector<FileRange>& ranges) {
  if (app.exeStatus < 0 || !app.gameFolder) return false;
  return PatchFileRanges(GameExePath(app.gameFolder), ranges);
}

bool ReadGameExe(const AppState& app, const BuildOffsets& where, void* buffer, size_t size) {
  if (app.exeStatus < 0) return false;
  return ReadGameExeRanges(app, {FileRange{OffsetFor(where, app.exeStatus), buffer, size}});
}

// The cast only suits the range type shared with reading; patching never writes through it.
bool PatchGameExe(const AppState& app, const BuildOffsets& where, const void* data, size_t size) {
  if (app.exeStatus < 0) return false;
  return PatchGameExeRanges(app, {FileRange{OffsetFor(where, app.exeStatus), const_cast<void*>(data), size}});
}
