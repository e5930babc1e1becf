// The one-time rebuild of the archive that expands the game's packed team pictures, and the check
// that decides whether it is needed.
#include <algorithm>
#include <cstring>
#include <vector>

#include "menuarchive/menu_archive.h"
#include "platform/work_files.h"
#include "resources/ids_progress.h"

namespace {

const ArchiveWriteSeam* activeSeam = nullptr;

size_t Write(FileHandle* file, const void* data, size_t n) {
  if (activeSeam && activeSeam->write) return activeSeam->write(activeSeam->context, file, data, n);
  const auto* p = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (done < n) {
    const size_t put = WriteSome(file, p + done, n - done);
    if (put == 0) break;
    done += put;
  }
  return done;
}

bool Move(const std::string& from, const std::string& to) {
  if (activeSeam && activeSeam->move) return activeSeam->move(activeSeam->context, from, to);
  return MoveOrCopyFile(from, to);
}

// The rebuilt file is written through a buffer of its own: the data of 840 entries in blocks of a
// few hundred bytes would cost a system call each, and the rebuild would take many times as long
// as copying the file.
constexpr size_t REBUILD_BUFFER_SIZE = 65536;

struct RebuiltFile {
  FileHandle* file = nullptr;
  std::vector<uint8_t> buffer;
  uint64_t position = 0;  // bytes appended so far
  bool ok = true;
};

bool Flush(RebuiltFile& out) {
  if (out.ok && !out.buffer.empty()) out.ok = Write(out.file, out.buffer.data(), out.buffer.size()) == out.buffer.size();
  out.buffer.clear();
  return out.ok;
}

// Room for at least one byte at the buffer's end; how much.
size_t Room(RebuiltFile& out) {
  if (out.buffer.size() == REBUILD_BUFFER_SIZE) Flush(out);
  return REBUILD_BUFFER_SIZE - out.buffer.size();
}

bool Append(RebuiltFile& out, const uint8_t* data, size_t n) {
  while (out.ok && n > 0) {
    const size_t take = std::min(Room(out), n);
    out.buffer.insert(out.buffer.end(), data, data + take);
    data += take;
    n -= take;
    out.position += take;
  }
  return out.ok;
}

// Appends `n` bytes read from `from` at `offset`.
bool AppendFrom(RebuiltFile& out, FileHandle* from, uint64_t offset, size_t n) {
  if (!SeekTo(from, offset)) return false;
  while (out.ok && n > 0) {
    const size_t take = std::min(Room(out), n);
    const size_t at = out.buffer.size();
    out.buffer.resize(at + take);
    if (ReadSome(from, out.buffer.data() + at, take) != take) return false;
    n -= take;
    out.position += take;
  }
  return out.ok;
}

bool IsPackedTeamEntry(const ArchiveDirectory& directory, int i) {
  return TeamOfEntry(i) != 0 && IsEntryPacked(directory.entries[i]);
}

// The new directory: packed team entries become W x H x 2 bytes long, and every entry's data lies
// right after the previous one's, in directory order, from the end of the directory on.
bool PlanDirectory(const ArchiveDirectory& old, ArchiveDirectory& planned) {
  std::memcpy(planned.header, old.header, ARCHIVE_HEADER_SIZE);
  uint64_t position = ARCHIVE_DATA_OFFSET;
  for (int i = 0; i < ARCHIVE_ENTRY_COUNT; ++i) {
    ArchiveEntry entry = old.entries[i];
    if (IsPackedTeamEntry(old, i)) {
      if (ExpandedSize(entry) > UINT32_MAX) return false;
      entry.storedSize = static_cast<uint32_t>(ExpandedSize(entry));
    }
    if (position > UINT32_MAX) return false;
    entry.dataOffset = static_cast<uint32_t>(position);
    position += entry.storedSize;
    planned.entries[i] = entry;
  }
  return position <= UINT32_MAX;
}

bool AppendHeaderAndDirectory(RebuiltFile& out, const ArchiveDirectory& directory) {
  uint8_t bytes[ARCHIVE_DATA_OFFSET];
  std::memcpy(bytes, directory.header, ARCHIVE_HEADER_SIZE);
  for (int i = 0; i < ARCHIVE_ENTRY_COUNT; ++i)
    EncodeArchiveEntry(directory.entries[i], bytes + ARCHIVE_DIRECTORY_OFFSET + ARCHIVE_ENTRY_SIZE * i);
  return Append(out, bytes, sizeof bytes);
}

// Entry i's data at the end of the new file: a packed team picture decoded and encoded expanded
// (padded with zeros, so the same archive always rebuilds to the same bytes), everything else
// copied unchanged.
bool AppendEntryData(RebuiltFile& out, FileHandle* from, const ArchiveDirectory& old,
                     const ArchiveDirectory& planned, int i, const ArchiveBuffers& buffers) {
  const ArchiveEntry& entry = old.entries[i];
  if (out.position != planned.entries[i].dataOffset) return false;
  if (!IsPackedTeamEntry(old, i)) return AppendFrom(out, from, entry.dataOffset, entry.storedSize);
  const size_t expanded = static_cast<size_t>(ExpandedSize(entry));
  size_t length = 0;
  if (expanded > buffers.dataCapacity || !DecodeEntry(from, entry, buffers) ||
      !EncodeExpanded(i, static_cast<int>(entry.width), static_cast<int>(entry.height),
                      reinterpret_cast<const uint16_t*>(buffers.pixels), buffers.data, length))
    return false;
  std::memset(buffers.data + length, 0, expanded - length);
  return Append(out, buffers.data, expanded);
}

bool WriteRebuiltFile(FileHandle* to, FileHandle* from, const ArchiveDirectory& old,
                      const ArchiveBuffers& buffers, const ProgressReporter* progress) {
  ArchiveDirectory planned;
  RebuiltFile out;
  out.file = to;
  out.buffer.reserve(REBUILD_BUFFER_SIZE);
  if (!PlanDirectory(old, planned) || !AppendHeaderAndDirectory(out, planned)) return false;
  for (int i = 0; i < ARCHIVE_ENTRY_COUNT; ++i) {
    ReportCounter(progress, i + 1, ARCHIVE_ENTRY_COUNT);
    ReportStep(progress, 1);
    if (!AppendEntryData(out, from, old, planned, i, buffers)) return false;
  }
  // The rebuilt file is on the disk before it takes the archive's place.
  return Flush(out) && FlushFile(to);
}

// The last step: the old archive becomes the backup, the rebuilt file the archive. When the rebuilt
// file cannot take the archive's name, the backup goes back under it, so the game keeps an archive.
bool PutRebuiltFileInPlace(const std::string& archive, const std::string& backup, const std::string& rebuilt) {
  ClearReadOnly(archive);
  if (FileExists(backup)) ClearReadOnly(backup);
  if (!Move(archive, backup)) return false;
  if (Move(rebuilt, archive)) return true;
  if (FileExists(archive)) {  // a copy that stopped half-way
    ClearReadOnly(archive);
    DeleteFileAt(archive);
  }
  if (!RenameFileTo(backup, archive)) MoveOrCopyFile(backup, archive);
  return false;
}

}  // namespace

void SetArchiveWriteSeam(const ArchiveWriteSeam* seam) { activeSeam = seam; }

bool RebuildArchive(const MenuArchiveFolders& folders, const ArchiveBuffers& buffers,
                    const ProgressReporter* progress) {
  const std::string archive = MenuArchivePath(folders.gameFolder);
  const std::string backup = MenuArchiveBackupPath(folders.gameFolder);
  std::string rebuilt;
  FileHandle* from = OpenFile(archive, FILE_READ);
  if (!from) return false;
  ArchiveDirectory old;
  FileHandle* to = nullptr;
  bool ok = ReadArchiveDirectory(from, old) && MakeWorkFileName(folders.workFolder, rebuilt) &&
            (to = OpenFile(rebuilt, FILE_CREATE)) != nullptr;
  ok = ok && WriteRebuiltFile(to, from, old, buffers, progress);
  CloseFile(to);
  CloseFile(from);
  ok = ok && PutRebuiltFileInPlace(archive, backup, rebuilt);
  // A failed rebuild takes its temporary file away at once, wherever the caller had it made.
  if (!ok && !rebuilt.empty() && FileExists(rebuilt)) DeleteFileAt(rebuilt);
  return ok;
}

bool EnsureArchiveExpanded(const MenuArchiveFolders& folders, const ArchiveBuffers& buffers,
                           const ArchiveProgressHost* host) {
  ArchiveDirectory directory;
  if (!ReadArchiveDirectoryAt(MenuArchivePath(folders.gameFolder), directory)) return false;
  if (SummariseArchive(directory).teamPacked == 0) return true;
  const ProgressReporter* progress = nullptr;
  if (host && host->begin) progress = host->begin(host->context, ARCHIVE_ENTRY_COUNT);
  ReportFile(progress, MenuArchivePath(folders.gameFolder).c_str(), PROGRESS_NAME_MENU_ARCHIVE);
  ReportAction(progress, 0, PROGRESS_TEXT_ARCHIVE_EXPAND);
  const bool ok = RebuildArchive(folders, buffers, progress);
  if (host && host->end) host->end(host->context);
  return ok;
}
