// Fuzzing the menu archive as a file in a game folder: its directory, the rebuild that expands the
// packed team pictures, and the reading of one team's sheet. The input is the archive after its
// signature (which the target writes, so that every input is past the first check); the first of
// the header's copied bytes picks the team (mod 11).
// Invariants: the directory's counts add up; a rebuild either fails and leaves the archive as it
// was, or keeps the old archive as the backup and leaves no team picture packed, with every
// directory word and every other entry's bytes as they were.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_folder.h"
#include "menuarchive/menu_archive.h"
#include "menuarchive/menu_sheet.h"
#include "platform/file_system.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

bool ReadBack(const std::string& path, std::vector<uint8_t>& bytes) { return ReadWholeFile(path, bytes); }

// Entry i's stored bytes in a file read whole (empty when they lie outside it).
std::vector<uint8_t> StoredBytes(const std::vector<uint8_t>& file, const ArchiveEntry& entry) {
  if (entry.dataOffset > file.size() || entry.storedSize > file.size() - entry.dataOffset) return {};
  return std::vector<uint8_t>(file.begin() + entry.dataOffset, file.begin() + entry.dataOffset + entry.storedSize);
}

void CheckRebuilt(const std::vector<uint8_t>& original, const ArchiveDirectory& before, const std::string& gameFolder) {
  std::vector<uint8_t> backup, rebuilt;
  Check(ReadBack(MenuArchiveBackupPath(gameFolder), backup) && backup == original);
  Check(ReadBack(MenuArchivePath(gameFolder), rebuilt));
  ArchiveDirectory after;
  Check(ReadArchiveDirectoryAt(MenuArchivePath(gameFolder), after));
  Check(SummariseArchive(after).teamPacked == 0);
  Check(std::memcmp(after.header, before.header, ARCHIVE_HEADER_SIZE) == 0);
  for (int i = 0; i < ARCHIVE_ENTRY_COUNT; ++i) {
    const ArchiveEntry &a = after.entries[i], &b = before.entries[i];
    Check(a.word0 == b.word0 && a.word1 == b.word1 && a.width == b.width && a.height == b.height);
    if (TeamOfEntry(i) == 0 || !IsEntryPacked(b)) Check(StoredBytes(rebuilt, a) == StoredBytes(original, b));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string& gameFolder = FuzzFolder("menu-archive");
  static const std::string bitmaps = gameFolder + "/BITMAPS", work = gameFolder + "/work";
  static std::vector<uint8_t> pixels(MENU_BUFFER_SIZE), stored(MENU_BUFFER_SIZE), sheet(MENU_SHEET_SIZE);
  ClearFuzzFolder(gameFolder);
  Check(CreateFolderAt(bitmaps) && CreateFolderAt(work));

  std::vector<uint8_t> file(ARCHIVE_SIGNATURE, ARCHIVE_SIGNATURE + ARCHIVE_SIGNATURE_SIZE);
  file.insert(file.end(), data, data + size);
  Check(PutFile(bitmaps + "/ZRVART5.BIN", file.data(), file.size()));
  const int team = file.size() > ARCHIVE_SIGNATURE_SIZE ? file[ARCHIVE_SIGNATURE_SIZE] % MENU_TEAM_COUNT : 0;

  ArchiveDirectory directory;
  if (!ReadArchiveDirectoryAt(MenuArchivePath(gameFolder), directory)) {
    Check(file.size() < ARCHIVE_DATA_OFFSET);
    return 0;
  }
  const ArchiveSummary summary = SummariseArchive(directory);
  Check(summary.packed + summary.expanded == ARCHIVE_ENTRY_COUNT && summary.teamPacked <= summary.packed);

  const ArchiveBuffers buffers = MenuBuffers(pixels.data(), stored.data());
  const MenuArchiveFolders folders{gameFolder, work};
  if (EnsureArchiveExpanded(folders, buffers)) {
    if (summary.teamPacked > 0) CheckRebuilt(file, directory, gameFolder);
  } else {
    std::vector<uint8_t> now;
    Check(ReadBack(MenuArchivePath(gameFolder), now) && now == file);
  }
  // The sheet from the expanded archive, or from the one that stayed packed.
  ReadTeamSheet(gameFolder, sheet.data(), buffers, team);
  return 0;
}
