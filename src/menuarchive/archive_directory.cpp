// The archive's header and directory, the team entries and the stored data of one entry.
#include <cstring>

#include "menuarchive/menu_archive.h"
#include "platform/work_files.h"
#include "resources/ids_driver_menu.h"
#include "resources/string_table.h"

// Turns the archive's first 20192 bytes into an ArchiveDirectory and back, and answers questions
// about its entries. Reading checks the signature before any entry is decoded. The stored size in
// an entry then tells whether its picture is packed, and one table of groups ties entry numbers to
// teams in both directions. DecodeEntry uses an entry's offset and sizes to load its stored bytes
// into the caller's buffers and passes them to the codec.
const uint8_t ARCHIVE_SIGNATURE[ARCHIVE_SIGNATURE_SIZE] = {
    0xA9, 'M', 'a', 'r', 'a', ' ', 'V', 'i', 'l', 'd', 'e', ' ', '&', ' ',
    'T',  'o', 'm', 'a', 's', ' ', 'Q', 'u', 'i', 'l', 'l', 'a', 'n', 't'};

namespace {

uint32_t GetU32(const uint8_t* p) {
  // Each byte is widened before the shift, since a top byte of 0x80 or more shifted by 24 would
  // not fit a signed int.
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void PutU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

// First entry and count of each group of a team's pictures, and how far apart two teams' groups lie.
struct TeamGroup {
  int first, count, perTeam;
};
// The counts add up to 45, MENU_PICTURES_PER_TEAM, and must go on doing so: TeamEntries fills an
// array of that size without a bounds check. Rows stay sorted by first entry, which keeps its
// output ascending.
constexpr TeamGroup TEAM_GROUPS[] = {
    {10, 30, 30}, {400, 1, 1}, {411, 1, 1}, {422, 1, 1}, {433, 1, 1}, {445, 4, 4}, {489, 6, 6}, {555, 1, 1},
};

}  // namespace

void DecodeArchiveEntry(const uint8_t* bytes, ArchiveEntry& entry) {
  entry.word0 = GetU32(bytes);
  entry.word1 = GetU32(bytes + 4);
  entry.width = GetU32(bytes + 8);
  entry.height = GetU32(bytes + 12);
  entry.storedSize = GetU32(bytes + 16);
  entry.dataOffset = GetU32(bytes + 20);
}

void EncodeArchiveEntry(const ArchiveEntry& entry, uint8_t* bytes) {
  PutU32(bytes, entry.word0);
  PutU32(bytes + 4, entry.word1);
  PutU32(bytes + 8, entry.width);
  PutU32(bytes + 12, entry.height);
  PutU32(bytes + 16, entry.storedSize);
  PutU32(bytes + 20, entry.dataOffset);
}

int TeamOfEntry(int entry) {
  for (const TeamGroup& group : TEAM_GROUPS) {
    const int offset = entry - group.first;
    // Entry 450 is 5 past 445, so 5 / 4 + 1 gives 2, the team with index 1. Negative offsets must
    // be refused first, because -1 / 4 truncates to 0 and would pass for the first team.
    if (offset >= 0 && offset < group.perTeam * MENU_TEAM_COUNT) return offset / group.perTeam + 1;
  }
  return 0;
}

void TeamEntries(int team, int entries[MENU_PICTURES_PER_TEAM]) {
  int k = 0;
  // Team counts from 0 here: team 1 gets 40..69, 401, 412, 423, 434, 449..452, 495..500 and 556.
  for (const TeamGroup& group : TEAM_GROUPS)
    for (int j = 0; j < group.count; ++j) entries[k++] = group.first + group.perTeam * team + j;
}

uint64_t ExpandedSize(const ArchiveEntry& entry) {
  return static_cast<uint64_t>(entry.width) * entry.height * 2;
}

// Size alone decides. The rebuild pads with zeros up to W x H x 2, so a picture shortened by
// key-colour runs still counts as expanded.
bool IsEntryPacked(const ArchiveEntry& entry) { return entry.storedSize != ExpandedSize(entry); }

ArchiveBuffers MenuBuffers(uint8_t* pixelBuffer, uint8_t* dataBuffer) {
  // Only the pointers are kept, so both blocks must hold MENU_BUFFER_SIZE bytes and outlive the
  // result.
  return ArchiveBuffers{pixelBuffer, MENU_BUFFER_SIZE, dataBuffer, MENU_BUFFER_SIZE};
}

std::string MenuArchivePath(const std::string& gameFolder) {
  const std::string format = AnsiString(IDS_MENU_ARCHIVE_PATH);
  const size_t at = format.find("%s");
  // Only the first %s is replaced; a format without one is returned as it is.
  return at == std::string::npos ? format : format.substr(0, at) + gameFolder + format.substr(at + 2);
}

std::string MenuArchiveFolder(const std::string& gameFolder) {
  const std::string path = MenuArchivePath(gameFolder);
  const size_t cut = path.find_last_of('\\');
  return cut == std::string::npos ? std::string(".") : path.substr(0, cut);
}

std::string MenuArchiveBackupPath(const std::string& gameFolder) {
  return MenuArchivePath(gameFolder) + AnsiString(IDS_MENU_ARCHIVE_BACKUP_SUFFIX);
}

bool ReadArchiveDirectory(FileHandle* file, ArchiveDirectory& directory) {
  static_assert(ARCHIVE_DATA_OFFSET - ARCHIVE_HEADER_SIZE == ARCHIVE_ENTRY_COUNT * ARCHIVE_ENTRY_SIZE);
  uint8_t bytes[ARCHIVE_DATA_OFFSET];
  if (!file || !SeekTo(file, 0) || ReadSome(file, bytes, sizeof bytes) != sizeof bytes) return false;
  if (std::memcmp(bytes, ARCHIVE_SIGNATURE, ARCHIVE_SIGNATURE_SIZE) != 0) return false;
  // Nothing is stored in the directory until the length and signature have passed, so a failed
  // read leaves it unchanged.
  std::memcpy(directory.header, bytes, ARCHIVE_HEADER_SIZE);
  for (int i = 0; i < ARCHIVE_ENTRY_COUNT; ++i)
    DecodeArchiveEntry(bytes + ARCHIVE_DIRECTORY_OFFSET + ARCHIVE_ENTRY_SIZE * i, directory.entries[i]);
  return true;
}

bool ReadArchiveDirectoryAt(const std::string& path, ArchiveDirectory& directory) {
  FileHandle* file = OpenFile(path, FILE_READ);
  if (!file) return false;
  const bool ok = ReadArchiveDirectory(file, directory);
  CloseFile(file);
  return ok;
}

ArchiveSummary SummariseArchive(const ArchiveDirectory& directory) {
  ArchiveSummary summary;
  for (int i = 0; i < ARCHIVE_ENTRY_COUNT; ++i) {
    const bool packed = IsEntryPacked(directory.entries[i]);
    (packed ? summary.packed : summary.expanded) += 1;
    if (packed && TeamOfEntry(i) != 0) ++summary.teamPacked;
  }
  return summary;
}

bool DecodeEntry(FileHandle* file, const ArchiveEntry& entry, const ArchiveBuffers& buffers) {
  // Checked before anything is written to the buffers. A 128 x 128 picture needs exactly 32768
  // bytes and still fits MENU_BUFFER_SIZE.
  if (ExpandedSize(entry) > buffers.pixelCapacity || entry.storedSize > buffers.dataCapacity) return false;
  if (!SeekTo(file, entry.dataOffset) || ReadSome(file, buffers.data, entry.storedSize) != entry.storedSize)
    return false;
  return DecodeEntryData(buffers.data, entry.storedSize, static_cast<int>(entry.width),
                         static_cast<int>(entry.height), reinterpret_cast<uint16_t*>(buffers.pixels));
}
