#pragma once
// The game's menu-graphics archive "BITMAPS\ZRVART5.BIN": a 32-byte header (signature and four
// bytes the program only copies), a directory of exactly 840 entries of 24 bytes and the stored
// pictures. 45 pictures belong to each team; the program keeps those in the expanded form (stored
// size W x H x 2), so that a team's pictures can be replaced in place, and rebuilds the archive
// once when the game's own file still holds packed team pictures. Everything else in the file is
// the game's and is copied byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_system.h"
#include "platform/progress.h"

constexpr int ARCHIVE_ENTRY_COUNT = 840;
constexpr size_t ARCHIVE_SIGNATURE_SIZE = 28;
constexpr size_t ARCHIVE_HEADER_SIZE = 32;
constexpr size_t ARCHIVE_ENTRY_SIZE = 24;
constexpr size_t ARCHIVE_DIRECTORY_OFFSET = ARCHIVE_HEADER_SIZE;
constexpr size_t ARCHIVE_DATA_OFFSET = ARCHIVE_DIRECTORY_OFFSET + ARCHIVE_ENTRY_COUNT * ARCHIVE_ENTRY_SIZE;
static_assert(ARCHIVE_DATA_OFFSET == 20192);
// The byte 0xA9 and the 27 characters of the makers' names, no terminator.
extern const uint8_t ARCHIVE_SIGNATURE[ARCHIVE_SIGNATURE_SIZE];

constexpr uint16_t ARCHIVE_KEY_COLOUR = 0x7C1F;  // RGB555 red 31, green 0, blue 31: transparent
constexpr int ARCHIVE_GRID_FIRST = 422;          // grid pictures 422..432: plain values when expanded
constexpr int ARCHIVE_GRID_LAST = 432;
constexpr int ARCHIVE_RUN_LIMIT = 65;            // pixels of one run written by the encoder
constexpr int ARCHIVE_DISTANCE_RASTER = 800;     // copy distances are measured 800 pixels wide
constexpr int MENU_TEAM_COUNT = 11;
constexpr int MENU_PICTURES_PER_TEAM = 45;

// What the pages and the export give each operation: 32 KB for a decoded picture and as much for a
// stored one, enough for the largest team picture (a 128 x 128 portrait).
constexpr size_t MENU_BUFFER_SIZE = 32768;

struct ArchiveEntry {
  uint32_t word0 = 0;  // not interpreted; copied
  uint32_t word1 = 0;  // not interpreted; copied
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t storedSize = 0;
  uint32_t dataOffset = 0;
};

void DecodeArchiveEntry(const uint8_t* bytes, ArchiveEntry& entry);  // 24 bytes
void EncodeArchiveEntry(const ArchiveEntry& entry, uint8_t* bytes);

// Team t + 1 for the 45 entries of team t (logo frames 10+30t.., menus 400+t, 411+t, grid 422+t,
// starting grid 433+t, portraits 445+4t.., overlays 489+6t.., badge 555+t); 0 for the others.
int TeamOfEntry(int entry);
// The entry numbers of team t in ascending order, which is also the order of the sheet places.
void TeamEntries(int team, int entries[MENU_PICTURES_PER_TEAM]);
// W x H x 2 in 64 bits: no 32-bit directory value can overflow it.
uint64_t ExpandedSize(const ArchiveEntry& entry);
// Stored in any other form than W x H x 2 bytes.
bool IsEntryPacked(const ArchiveEntry& entry);

// Work buffers of one operation: decoded pixels (W x H x 2 bytes) and stored data. A picture or a
// stored form larger than its buffer is refused as a failure.
struct ArchiveBuffers {
  uint8_t* pixels = nullptr;
  size_t pixelCapacity = 0;
  uint8_t* data = nullptr;
  size_t dataCapacity = 0;
};
// The pages' and the export's layout: `block` of 2 x MENU_BUFFER_SIZE, pixels first.
ArchiveBuffers MenuBuffers(uint8_t* pixelBuffer, uint8_t* dataBuffer);

// --- The codec (in memory) -------------------------------------------------------------------

// Decodes a stored token stream (literals, runs of key colour, copies) of `size` bytes into
// W x H pixels (`pixels` holds W x H values). False for a damaged stream: it ends before the
// picture is complete, or a copy reads outside the picture.
bool DecodeEntryData(const uint8_t* data, size_t size, int width, int height, uint16_t* pixels);
// The expanded encoding of entry `index` into `out` (room for W x H x 2 bytes): plain values for the
// grid pictures, otherwise literals and runs of 1..65 key-colour pixels that never cross a row.
// Gives the length in `length`; false when the encoding would be longer than W x H x 2 bytes.
bool EncodeExpanded(int index, int width, int height, const uint16_t* pixels, uint8_t* out, size_t& length);
// Reads the expanded form of entry `index` (`size` bytes) into W x H pixels: runs are recognised
// except in the grid pictures; copies never. False when the data ends first.
bool ReadExpanded(int index, int width, int height, const uint8_t* data, size_t size, uint16_t* pixels);
// For tests: the codec's and the sheet's one-at-a-time paths alone, where grouped or SSE2 paths
// would otherwise be taken (both give the same bytes).
void UsePlainMenuPathsForTesting(bool plain);
bool PlainMenuPathsForced();

// --- The file --------------------------------------------------------------------------------

// "%s\BITMAPS\ZRVART5.BIN" (string 128) with the game folder, and the backup (string 147 added).
std::string MenuArchivePath(const std::string& gameFolder);
std::string MenuArchiveBackupPath(const std::string& gameFolder);
// Where a rebuilt archive waits beside the archive before it takes its name.
std::string MenuArchiveRebuiltPath(const std::string& archivePath);

struct ArchiveDirectory {
  uint8_t header[ARCHIVE_HEADER_SIZE] = {};
  ArchiveEntry entries[ARCHIVE_ENTRY_COUNT];
};
// Reads and checks the header (signature) and the 840 entries; false for a missing file, a short
// header or directory, or a wrong signature.
bool ReadArchiveDirectory(FileHandle* file, ArchiveDirectory& directory);
bool ReadArchiveDirectoryAt(const std::string& path, ArchiveDirectory& directory);

// Entry counts of a directory, for the command line and the start-up check.
struct ArchiveSummary {
  int packed = 0;
  int expanded = 0;
  int teamPacked = 0;
};
ArchiveSummary SummariseArchive(const ArchiveDirectory& directory);

// Reads entry `index`'s stored data into buffers.data and decodes it into buffers.pixels.
bool DecodeEntry(FileHandle* file, const ArchiveEntry& entry, const ArchiveBuffers& buffers);

// Who opens and closes the progress window around a rebuild; null members do nothing. `begin`
// gets the step count (840) and gives the reporter that the rebuild drives.
struct ArchiveProgressHost {
  void* context = nullptr;
  const ProgressReporter* (*begin)(void* context, int total) = nullptr;
  void (*end)(void* context) = nullptr;
};

struct MenuArchiveFolders {
  std::string gameFolder;
  std::string workFolder;  // where the rebuild's temporary file is made (removed again on failure)
};
// The folder that holds the archive ("%s\BITMAPS"), for a rebuild whose temporary file is to lie
// beside the archive.
std::string MenuArchiveFolder(const std::string& gameFolder);

// Makes sure that every team picture is expanded: reads the header and the directory and, if a
// team entry is packed, rebuilds the archive under the progress host. True when the archive is
// ready for team reads and writes.
bool EnsureArchiveExpanded(const MenuArchiveFolders& folders, const ArchiveBuffers& buffers,
                           const ArchiveProgressHost* host = nullptr);

// Rebuilds the archive with every packed team entry expanded, every other entry's bytes and every
// directory word copied, data written back to back in directory order (the offsets are where the
// data lands). The old archive becomes the ".old" backup. Any failure leaves the archive readable:
// before the last move it is untouched; when the rebuilt file cannot take its name, the old archive
// is put back under it.
bool RebuildArchive(const MenuArchiveFolders& folders, const ArchiveBuffers& buffers,
                    const ProgressReporter* progress);

// A test seam for the rebuild's writes and moves: with a hook set, each write to the rebuilt file
// (a full buffer of it at a time) and each move of a file goes through it, so a test can make any
// one of them fail.
struct ArchiveWriteSeam {
  void* context = nullptr;
  // Writes `n` bytes; returns the bytes written.
  size_t (*write)(void* context, FileHandle* file, const void* data, size_t n) = nullptr;
  // MoveOrCopyFile's part: true when `from` now has the name `to`.
  bool (*move)(void* context, const std::string& from, const std::string& to) = nullptr;
  // ReplaceFileWith's part: `from` takes the name `to` in one step, `to` replaced.
  bool (*replace)(void* context, const std::string& from, const std::string& to) = nullptr;
};
void SetArchiveWriteSeam(const ArchiveWriteSeam* seam);  // null: the real file system
