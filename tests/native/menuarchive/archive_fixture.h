#pragma once
// Shared by the menu-archive tests: a stand-in game with its archive, the archive's bytes and
// directory, and work buffers as the pages give them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "menuarchive/menu_archive.h"
#include "menuarchive/menu_sheet.h"
#include "platform/work_files.h"

inline std::string ArchiveOf(const std::string& game) { return game + "/BITMAPS/ZRVART5.BIN"; }
inline std::string BackupOf(const std::string& game) { return game + "/BITMAPS/ZRVART5.BIN.old"; }

inline void Put32Le(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int k = 0; k < 4; ++k) bytes.at(at + k) = static_cast<uint8_t>(value >> (8 * k));
}

inline ArchiveEntry EntryIn(const std::vector<uint8_t>& archive, int i) {
  ArchiveEntry entry;
  DecodeArchiveEntry(archive.data() + ARCHIVE_DIRECTORY_OFFSET + ARCHIVE_ENTRY_SIZE * i, entry);
  return entry;
}

inline std::vector<uint8_t> StoredBytes(const std::vector<uint8_t>& archive, const ArchiveEntry& e) {
  return std::vector<uint8_t>(archive.begin() + e.dataOffset, archive.begin() + e.dataOffset + e.storedSize);
}

// The pixels of a packed entry of the archive, decoded in memory.
inline std::vector<uint16_t> DecodedPixels(const std::vector<uint8_t>& archive, int i) {
  const ArchiveEntry e = EntryIn(archive, i);
  std::vector<uint16_t> pixels(static_cast<size_t>(e.width) * e.height);
  const std::vector<uint8_t> stored = StoredBytes(archive, e);
  EXPECT_TRUE(DecodeEntryData(stored.data(), stored.size(), e.width, e.height, pixels.data())) << i;
  return pixels;
}

// A game folder with the stand-in's archive and a working folder beside it.
struct ArchiveGame {
  std::string root = MakeTestFolder();
  std::string game = root + "/game";
  std::string work = root + "/work";
  std::vector<uint8_t> pixels = std::vector<uint8_t>(MENU_BUFFER_SIZE);
  std::vector<uint8_t> data = std::vector<uint8_t>(MENU_BUFFER_SIZE);

  explicit ArchiveGame(const std::string& options = "") {
    WriteStandin(game, options);
    std::filesystem::create_directories(work);
  }
  MenuArchiveFolders Folders() const { return MenuArchiveFolders{game, work}; }
  ArchiveBuffers Buffers() { return MenuBuffers(pixels.data(), data.data()); }
  std::vector<uint8_t> Archive() const { return ReadWholeFile(ArchiveOf(game)); }
  bool Ensure(const ArchiveProgressHost* host = nullptr) { return EnsureArchiveExpanded(Folders(), Buffers(), host); }
  size_t WorkFiles() const {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(work)) n += e.is_regular_file();
    return n;
  }
};
