#include "game/game_tables.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/exe_access.h"
#include "game/file_checksum.h"
#include "game/game_exe.h"
#include "game/game_table_codecs.h"
#include "resources/ids_game.h"

namespace {

// The bytes of the selected tables of one file, each at its offset for `index`.
struct TableBuffers {
  std::vector<const GameTable*> tables;
  std::vector<std::vector<uint8_t>> bytes;
  std::vector<FileRange> ranges;
};

TableBuffers SelectTables(const std::vector<GameTable>& all, GameTableSet set, int32_t index) {
  TableBuffers buffers;
  for (const GameTable& table : all) {
    if (!(table.bit & set)) continue;
    buffers.tables.push_back(&table);
    buffers.bytes.emplace_back(table.size);
  }
  for (size_t i = 0; i < buffers.tables.size(); ++i)
    buffers.ranges.push_back(FileRange{OffsetFor(buffers.tables[i]->where, index), buffers.bytes[i].data(),
                                       buffers.tables[i]->size});
  return buffers;
}

void StageTeams(AppState& app) { std::memcpy(ScratchTeams(app), app.teams, sizeof(TeamRecord) * TEAM_COUNT); }
void CommitTeams(AppState& app) { std::memcpy(app.teams, ScratchTeams(app), sizeof(TeamRecord) * TEAM_COUNT); }

// Reads the selected tables of `path` into the staging copy.
bool ReadTablesInto(AppState& app, const std::string& path, const std::vector<GameTable>& all,
                    GameTableSet set, int32_t index) {
  StageTeams(app);
  TableBuffers buffers = SelectTables(all, set, index);
  if (!ReadFileRanges(path, buffers.ranges)) return false;
  for (size_t i = 0; i < buffers.tables.size(); ++i)
    buffers.tables[i]->decode(buffers.bytes[i].data(), ScratchTeams(app));
  return true;
}

// Encodes the selected tables from the car set's records; false when one cannot be written.
bool EncodeTables(const AppState& app, TableBuffers& buffers) {
  for (size_t i = 0; i < buffers.tables.size(); ++i)
    if (!buffers.tables[i]->encode(app.teams, buffers.bytes[i].data())) return false;
  return true;
}

bool PitOrderRefused(const AppState& app, GameTableSet set) {
  return (set & GT_PIT_ORDER) && app.exeStatus >= 0 && !EncodePitOrder(app.teams, nullptr);
}

}  // namespace

bool ValidatePitOrder(uint8_t order[TEAM_COUNT]) {
  bool seen[TEAM_COUNT + 1] = {};
  bool valid = true;
  for (int p = 0; p < TEAM_COUNT && valid; ++p) {
    const uint8_t team = order[p];
    if (team < 1 || team > TEAM_COUNT || seen[team]) valid = false;
    else seen[team] = true;
  }
  if (!valid)
    for (int p = 0; p < TEAM_COUNT; ++p) order[p] = static_cast<uint8_t>(p + 1);
  return valid;
}

void ApplyPitOrder(const uint8_t order[TEAM_COUNT], TeamRecord* teams) {
  for (int p = 0; p < TEAM_COUNT; ++p) teams[order[p] - 1].pitPosition = static_cast<uint16_t>(p);
}

bool EncodePitOrder(const TeamRecord* teams, uint8_t order[TEAM_COUNT]) {
  uint8_t table[TEAM_COUNT] = {};
  for (int t = 0; t < TEAM_COUNT; ++t) {
    const uint16_t position = teams[t].pitPosition;
    if (position >= TEAM_COUNT || table[position] != 0) return false;
    table[position] = static_cast<uint8_t>(t + 1);
  }
  if (order) std::memcpy(order, table, TEAM_COUNT);
  return true;
}

void DecodePitCrewColours(const uint8_t raw[16], uint8_t colours[16]) {
  // Entries 11 to 15 may hold a marker instead of a colour: the game then dresses that part in the
  // colour of entry 4 (the body) or, for entry 14, of entry 10 (the shoulders).
  struct Marker {
    int entry;
    uint8_t value;
    int source;
  };
  static constexpr Marker MARKERS[] = {{11, 0xA0, 4}, {12, 0xB0, 4}, {13, 0xD0, 4}, {14, 0xE0, 10}, {15, 0xF0, 4}};
  for (int k = 0; k < 16; ++k) colours[k] = std::clamp(raw[k], PIT_CREW_COLOUR_MIN, PIT_CREW_COLOUR_MAX);
  for (const Marker& marker : MARKERS)
    if (raw[marker.entry] == marker.value) colours[marker.entry] = colours[marker.source];
}

bool ReadExeTables(AppState& app, GameTableSet set) {
  if (app.exeStatus < 0 || !app.gameFolder) return false;
  return ReadTablesInto(app, GameExePath(app.gameFolder), ExeGameTables(), set, app.exeStatus);
}

bool ReadSaveGameTables(AppState& app, GameTableSet set) {
  if (app.saveStatus < 0 || !app.gameFolder) return false;
  return ReadTablesInto(app, GameSavePath(app.gameFolder), SaveGameTables(), set, app.saveStatus);
}

bool WriteExeTables(AppState& app, GameTableSet set) {
  if (app.exeStatus < 0 || !app.gameFolder) return false;
  TableBuffers buffers = SelectTables(ExeGameTables(), set, app.exeStatus);
  if (!EncodeTables(app, buffers)) {
    app.pendingMessage = IDS_PIT_ORDER_INVALID;  // the only table whose records can be unwritable
    return false;
  }
  return PatchFileRanges(GameExePath(app.gameFolder), buffers.ranges);
}

bool WriteSaveGameTables(AppState& app, GameTableSet set) {
  if (app.saveStatus < 0 || !app.gameFolder) return false;
  // Opened for update and its trailer rewritten even when no chosen table lives in it.
  TableBuffers buffers = SelectTables(SaveGameTables(), set, app.saveStatus);
  if (!EncodeTables(app, buffers)) return false;
  const std::string path = GameSavePath(app.gameFolder);
  return PatchFileRanges(path, buffers.ranges) && UpdateFileChecksum(path);
}

namespace {
bool saveReadFailsForTesting = false;
}  // namespace

void SetSaveStateReadFailureForTesting(bool fail) { saveReadFailsForTesting = fail; }

bool ImportGameTables(AppState& app, GameTableSet set) {
  // All or nothing: when the save-state file cannot be read after the executable was, the car set
  // goes back to what it was before the import.
  const std::vector<TeamRecord> before(app.teams, app.teams + TEAM_COUNT);
  auto fail = [&] {
    std::copy(before.begin(), before.end(), app.teams);
    app.pendingMessage = IDS_GAME_READ_FAILED;
    return false;
  };
  if (app.exeStatus >= 0) {
    if (!ReadExeTables(app, set)) return fail();
    CommitTeams(app);
  }
  app.saveStatus = CheckSaveGameFile(app.gameFolder ? app.gameFolder : "");
  if (app.saveStatus < 0) return true;
  if (saveReadFailsForTesting || !ReadSaveGameTables(app, set)) return fail();
  CommitTeams(app);
  return true;
}

bool ExportGameTables(AppState& app, GameTableSet set) {
  if (PitOrderRefused(app, set)) {
    app.pendingMessage = IDS_PIT_ORDER_INVALID;
    return false;
  }
  app.saveStatus = CheckSaveGameFile(app.gameFolder ? app.gameFolder : "");
  if (app.saveStatus >= 0 && !WriteSaveGameTables(app, set)) {
    app.pendingMessage = IDS_GAME_WRITE_FAILED;
    return false;
  }
  if (app.exeStatus >= 0 && !WriteExeTables(app, set)) {
    app.pendingMessage = IDS_GAME_WRITE_FAILED;
    return false;
  }
  return true;
}
