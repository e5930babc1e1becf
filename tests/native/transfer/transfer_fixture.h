#pragma once
// Shared by the transfer tests: a car set with its own working folder over a stand-in game, a
// snapshot of a game folder to prove it came back byte for byte, and a recorder of the workers'
// calls that can make any one of them fail.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "../document/carset_test_fixture.h"
#include "../game/game_fixture.h"
#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "game/game_exe.h"
#include "livery/slot_sources.h"
#include "menuarchive/menu_archive.h"
#include "platform/file_system.h"
#include "season/misc.h"
#include "transfer/export_footprint.h"
#include "transfer/import_worker.h"
#include "transfer/transfer_operations.h"
#include "transfer/transfer_options.h"

// Every file below `folder` (relative path -> bytes), through the host's file system.
inline std::map<std::string, std::vector<uint8_t>> SnapshotFolder(const std::string& folder) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
    if (!item.is_regular_file()) continue;
    // In one read per file: a byte-by-byte copy takes seconds per game executable under the sanitizers.
    std::vector<uint8_t>& bytes = files[std::filesystem::relative(item.path(), folder).string()];
    bytes.resize(static_cast<size_t>(item.file_size()));
    std::ifstream in(item.path(), std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  return files;
}

// The names of the files that differ between two snapshots (present in one only, or unequal).
inline std::vector<std::string> SnapshotDifferences(const std::map<std::string, std::vector<uint8_t>>& a,
                                                    const std::map<std::string, std::vector<uint8_t>>& b) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : a) {
    auto other = b.find(name);
    if (other == b.end() || other->second != bytes) names.push_back(name);
  }
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) names.push_back(name);
  return names;
}

// A stand-in installation with its JAM files, in `folder`.
inline void WriteFullStandin(const std::string& folder, const std::string& options = "") {
  std::string output;
  ASSERT_EQ(RunBuiltProgram("velarik-standin", Quoted(folder) + " " + options, &output), 0) << output;
}

// A car set over a stand-in game in the test's folder.
struct TransferTest : CarSetTest {
  std::string game;
  void UseStandin(const std::string& options = "", bool jams = true, const std::string& base = "") {
    game = (base.empty() ? folder : base) + "/game";
    if (jams) WriteFullStandin(game, options);
    else WriteStandin(game, options);
    ASSERT_LT(game.size(), static_cast<size_t>(PATH_CAPACITY));
    std::strcpy(app.gameFolder, game.c_str());
    app.exeStatus = IdentifyGameExe(game);
    app.saveStatus = CheckSaveGameFile(game);
    ASSERT_GE(app.exeStatus, 0);
  }
  // A stand-in game, every item of it imported into the car set, saved to a car-set file and
  // opened again: a car set that holds what the game holds, none of it as game slots.
  void ImportEverythingThroughACarSetFile() {
    UseStandin();
    uint8_t options[TRANSFER_OPTIONS_SIZE];
    SetImportOptions(options);
    ASSERT_TRUE(RunImportWorker(app, options, GameTransferOperations()));
    ASSERT_EQ(SaveCarSet(app, Path("imported.zrv")), CARSET_SAVED);
    ASSERT_TRUE(LoadCarSet(app, Path("imported.zrv")));
  }
};

// One recorded call of the transfer operations.
struct RecordedCall {
  std::string name;  // "exportTables", "writeJam", ...
  int a = 0, b = 0;  // jamId / team / tyre set, variant
};

// Operations that record every call and succeed without touching anything; `failAt` (1-based
// over all calls) makes that call fail.
struct RecordingOps {
  std::vector<RecordedCall> calls;
  int failAt = 0;
  TransferOperations ops;
  RecordingOps(const RecordingOps&) = delete;
  RecordingOps& operator=(const RecordingOps&) = delete;
  RecordingOps() {
    ops.context = this;
    ops.importTables = [](void* c, AppState&, GameTableSet set) {
      return static_cast<RecordingOps*>(c)->Record("importTables", static_cast<int>(set));
    };
    ops.importSeason = [](void* c, AppState&) { return static_cast<RecordingOps*>(c)->Record("importSeason"); };
    ops.readHelmets = [](void* c, AppState&, uint8_t*, GraphicsVariant v) {
      return static_cast<RecordingOps*>(c)->Record("readHelmets", 0, v);
    };
    ops.readNumberPlacement = [](void* c, AppState&, int team) {
      return static_cast<RecordingOps*>(c)->Record("readNumberPlacement", team);
    };
    ops.exportTables = [](void* c, AppState&, GameTableSet set) {
      return static_cast<RecordingOps*>(c)->Record("exportTables", static_cast<int>(set));
    };
    ops.exportSeason = [](void* c, AppState&) { return static_cast<RecordingOps*>(c)->Record("exportSeason"); };
    ops.fetchImage = [](void* c, AppState&, const SlotRef& slot, uint8_t*) {
      return static_cast<RecordingOps*>(c)->Record("fetchImage", slot.index, slot.variant);
    };
    ops.writeJam = [](void* c, AppState&, const uint8_t*, int, int, int jamId, GraphicsVariant v,
                      const ProgressReporter*) { return static_cast<RecordingOps*>(c)->Record("writeJam", jamId, v); };
    ops.writeNumberPlacement = [](void* c, AppState&, int team) {
      return static_cast<RecordingOps*>(c)->Record("writeNumberPlacement", team);
    };
    ops.writeHelmets = [](void* c, AppState&, GraphicsVariant v, const ProgressReporter*) {
      return static_cast<RecordingOps*>(c)->Record("writeHelmets", 0, v);
    };
    ops.writeTyreTexture = [](void* c, AppState&, int set, GraphicsVariant v, const ProgressReporter*) {
      return static_cast<RecordingOps*>(c)->Record("writeTyreTexture", set, v);
    };
    ops.writeRainTyre = [](void* c, AppState&, int set, const ProgressReporter*) {
      return static_cast<RecordingOps*>(c)->Record("writeRainTyre", set);
    };
    ops.writePitCrew = [](void* c, AppState&, int team, GraphicsVariant v, const ProgressReporter*) {
      return static_cast<RecordingOps*>(c)->Record("writePitCrew", team, v);
    };
    ops.ensureArchiveExpanded = [](void* c, AppState&, uint8_t*, size_t, const ProgressReporter*) {
      return static_cast<RecordingOps*>(c)->Record("ensureArchiveExpanded");
    };
    ops.writeTeamMenu = [](void* c, AppState&, int team, const ProgressReporter*) {
      return static_cast<RecordingOps*>(c)->Record("writeTeamMenu", team);
    };
  }
  bool Record(const char* name, int a = 0, int b = 0) {
    calls.push_back(RecordedCall{name, a, b});
    return static_cast<int>(calls.size()) != failAt;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const RecordedCall& call : calls) names.push_back(call.name);
    return names;
  }
};
