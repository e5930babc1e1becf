// A full export with a failure injected at every one of its writes, in both builds of the game:
// each time the step's message, and the restore gives back the game folder byte for byte.
// Every writer the program has runs for real; an operation the program does not have yet is
// stood in for by a writer that changes exactly the places the export names for it, so the
// journal's coverage of those places is tested too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "game/file_checksum.h"
#include "menuarchive/menu_archive.h"
#include "resources/ids_game.h"
#include "resources/ids_graphics.h"
#include "resources/ids_shell.h"
#include "resources/ids_transfer.h"
#include "season/misc.h"
#include "transfer/export_worker.h"
#include "transfer/import_worker.h"
#include "transfer_fixture.h"

namespace {

// Changes every place of `options`' export that belongs to `step` (and, for a team or set,
// `index` only through the options given): ranges get their bytes inverted, existing files a
// changed first byte, missing files are created.
bool TouchPlaces(AppState& app, const uint8_t* options, int step) {
  for (const FootprintEntry& place : ExportFootprint(app, options)) {
    if (place.step != step) continue;
    if (!place.wholeFile) {
      std::vector<uint8_t> bytes(static_cast<size_t>(place.size));
      if (!ReadFileRange(place.path, place.offset, bytes.data(), bytes.size())) return false;
      for (uint8_t& b : bytes) b = static_cast<uint8_t>(~b);
      if (!PatchFileRange(place.path, place.offset, bytes.data(), bytes.size())) return false;
      continue;
    }
    std::vector<uint8_t> bytes;
    if (FileExists(place.path)) {
      if (!ReadWholeFile(place.path, bytes)) return false;
    } else {
      bytes.assign({'n', 'e', 'w'});
    }
    if (!bytes.empty()) bytes[0] = static_cast<uint8_t>(bytes[0] ^ 0x5A);
    if (!ReplaceFileSafely(place.path, bytes.data(), bytes.size())) return false;
  }
  return true;
}

// One box's options, to touch the places of one item.
std::vector<uint8_t> OneBox(int box) {
  std::vector<uint8_t> options(TRANSFER_OPTIONS_SIZE, 0);
  options[static_cast<size_t>(box)] = 1;
  return options;
}

struct FaultContext {
  const TransferOperations* real = nullptr;
  int writes = 0;
  int failAt = 0;  // 0: never
  // Counts a write; true when this one is to fail (after it has been done).
  bool Fails() { return ++writes == failAt; }
};

FaultContext& Fault(void* c) { return *static_cast<FaultContext*>(c); }

TransferOperations FaultyOperations(FaultContext& fault) {
  TransferOperations ops;
  ops.context = &fault;
  ops.exportTables = [](void* c, AppState& app, GameTableSet set) {
    const bool ok = Fault(c).real->exportTables(nullptr, app, set);
    return !Fault(c).Fails() && ok;
  };
  ops.exportSeason = [](void* c, AppState& app) {
    const TransferOperations& real = *Fault(c).real;
    const bool ok = real.exportSeason ? real.exportSeason(nullptr, app)
                                      : TouchPlaces(app, OneBox(DATA_GROUP_SEASON).data(), 2);
    return !Fault(c).Fails() && ok;
  };
  ops.fetchImage = [](void* c, AppState& app, const SlotRef& slot, uint8_t* image) {
    return Fault(c).real->fetchImage(nullptr, app, slot, image);
  };
  ops.writeJam = [](void* c, AppState& app, const uint8_t* image, int rows, int count, int jamId, GraphicsVariant v,
                    const ProgressReporter* progress) {
    const bool ok = Fault(c).real->writeJam(nullptr, app, image, rows, count, jamId, v, progress);
    return !Fault(c).Fails() && ok;
  };
  ops.writeNumberPlacement = [](void* c, AppState& app, int team) {
    std::vector<uint8_t> options = OneBox(DATA_GROUP_NUMBER_PLACEMENT);
    options[static_cast<size_t>(100 + team)] = 1;
    const TransferOperations& real = *Fault(c).real;
    const bool ok = real.writeNumberPlacement ? real.writeNumberPlacement(nullptr, app, team)
                                              : TouchPlaces(app, options.data(), 5);
    return !Fault(c).Fails() && ok;
  };
  ops.writeHelmets = [](void* c, AppState& app, GraphicsVariant v, const ProgressReporter*) {
    const int step = v == VARIANT_SOFTWARE ? 6 : 7;
    const TransferOperations& real = *Fault(c).real;
    const bool ok = real.writeHelmets ? real.writeHelmets(nullptr, app, v, nullptr)
                                      : TouchPlaces(app, OneBox(v == VARIANT_SOFTWARE ? 111 : 211).data(), step);
    return !Fault(c).Fails() && ok;
  };
  ops.writeTyreTexture = [](void* c, AppState& app, int set, GraphicsVariant v, const ProgressReporter*) {
    const TransferOperations& real = *Fault(c).real;
    const bool ok = real.writeTyreTexture
                        ? real.writeTyreTexture(nullptr, app, set, v, nullptr)
                        : TouchPlaces(app, OneBox((v == VARIANT_SOFTWARE ? 112 : 212) + set).data(), v == 0 ? 8 : 9);
    return !Fault(c).Fails() && ok;
  };
  ops.writeRainTyre = [](void* c, AppState& app, int set, const ProgressReporter*) {
    const TransferOperations& real = *Fault(c).real;
    const bool ok = real.writeRainTyre ? real.writeRainTyre(nullptr, app, set, nullptr)
                                       : TouchPlaces(app, OneBox(312 + set).data(), 10);
    return !Fault(c).Fails() && ok;
  };
  ops.writePitCrew = [](void* c, AppState& app, int team, GraphicsVariant v, const ProgressReporter*) {
    const TransferOperations& real = *Fault(c).real;
    const bool ok = real.writePitCrew
                        ? real.writePitCrew(nullptr, app, team, v, nullptr)
                        : TouchPlaces(app, OneBox((v == VARIANT_SOFTWARE ? 370 : 320) + team).data(), v == 0 ? 13 : 14);
    return !Fault(c).Fails() && ok;
  };
  ops.ensureArchiveExpanded = [](void* c, AppState& app, uint8_t* work, size_t size, const ProgressReporter*) {
    const TransferOperations& real = *Fault(c).real;
    const bool ok = real.ensureArchiveExpanded ? real.ensureArchiveExpanded(nullptr, app, work, size, nullptr)
                                               : TouchPlaces(app, OneBox(250).data(), 0);
    return !Fault(c).Fails() && ok;
  };
  ops.writeTeamMenu = [](void* c, AppState& app, int team, const ProgressReporter*) {
    // The sheet goes into the archive in place: a few bytes of the team's own stretch.
    const std::string path = MenuArchivePath(app.gameFolder);
    uint8_t bytes[4] = {static_cast<uint8_t>(team), 1, 2, 3};
    const TransferOperations& real = *Fault(c).real;
    const bool ok = real.writeTeamMenu ? real.writeTeamMenu(nullptr, app, team, nullptr)
                                       : PatchFileRange(path, 64 + 16 * static_cast<uint64_t>(team), bytes, sizeof bytes);
    return !Fault(c).Fails() && ok;
  };
  return ops;
}

struct ExportFaultTest : TransferTest, ::testing::WithParamInterface<int> {
  // Hundreds of exports and restores, each flushing its files: in memory where the machine has a
  // memory file system (the test is the same, only faster), else in the test's folder.
  std::string memoryFolder;
  ~ExportFaultTest() override {
    if (!memoryFolder.empty()) std::filesystem::remove_all(memoryFolder);
  }
  std::string FastFolder() {
    std::error_code error;
    if (!std::filesystem::is_directory("/dev/shm", error)) return "";
    memoryFolder = "/dev/shm/velarik-faults-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam());
    std::filesystem::remove_all(memoryFolder, error);
    if (!std::filesystem::create_directories(memoryFolder, error)) memoryFolder.clear();
    return memoryFolder;
  }
  // A stand-in game of the build, its menu archive and language files, and a car set with every
  // graphic filled: cars, cockpits and pit stands from bitmaps that differ from the game's.
  void Prepare() {
    UseStandin("--build " + std::to_string(GetParam()) + " --save-layout " + std::to_string(GetParam()), true,
               FastFolder());
    ASSERT_TRUE(CreateFolderAt(game + "/BITMAPS") || FolderExists(game + "/BITMAPS"));
    if (!FileExists(MenuArchivePath(game))) WriteWholeFile(game + "/BITMAPS/ZRVART5.BIN", std::vector<uint8_t>(4096, 7));
    ASSERT_TRUE(CreateFolderAt(game + "/LDATA") || FolderExists(game + "/LDATA"));
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
      if (!FileExists(LanguageFilePath(game, language)) && language % 2 == 0)
        ASSERT_TRUE(WriteNewFile(LanguageFilePath(game, language), "\0\0\0\0abc", 8));
    // Everything of the game into the car set, through a car-set file, so that every slot holds
    // pixels of its own; then new pictures for the cars, cockpits and pit stands.
    uint8_t options[TRANSFER_OPTIONS_SIZE];
    SetImportOptions(options);
    ASSERT_TRUE(RunImportWorker(app, options, GameTransferOperations()));
    ASSERT_EQ(SaveCarSet(app, Path("everything.zrv")), CARSET_SAVED);
    ASSERT_TRUE(LoadCarSet(app, Path("everything.zrv")));
    std::strcpy(app.teams[3].teamName, "Exported");
    app.teams[5].driver[1].performanceRace = 12345;
    int seed = 1;
    for (const SlotRef& slot : CarSetSlots(app)) {
      if (slot.graphic == GRAPHIC_CAR || slot.graphic == GRAPHIC_COCKPIT || slot.graphic == GRAPHIC_PIT_STAND)
        LoadSlotFromTestBitmap(*this, slot, seed++);
      else
        ASSERT_EQ(*slot.state, SLOT_CARSET);
    }
    app.helmetsPresent[0] = app.helmetsPresent[1] = 1;
    SetExportOptions(app, app.transferOptions);
  }
};

// The message the step of a write names.
unsigned ExpectedMessage(int step) { return ExportStepMessage(step); }

}  // namespace

TEST_P(ExportFaultTest, FailureAtEveryWriteIsReportedAndRestoreGivesTheGameBack) {
  Prepare();
  const auto before = SnapshotFolder(game);
  const TransferOperations& real = GameTransferOperations();

  // The whole export once, to count its writes; it changes the game and the restore undoes it.
  FaultContext count{&real};
  const TransferOperations counting = FaultyOperations(count);
  ExportOutcome full = ExportToGame(app, app.transferOptions, counting, nullptr);
  ASSERT_TRUE(full.succeeded) << full.message;
  ASSERT_GE(count.writes, 100);
  EXPECT_FALSE(SnapshotDifferences(before, SnapshotFolder(game)).empty());
  RestoreReport report;
  ASSERT_TRUE(RestoreExportJournal(game, full.journal, nullptr, nullptr, report));
  ASSERT_TRUE(report.refused.empty());
  ASSERT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{});

  for (int n = 1; n <= count.writes; ++n) {
    FaultContext fault{&real, 0, n};
    const TransferOperations ops = FaultyOperations(fault);
    ExportOutcome outcome = ExportToGame(app, app.transferOptions, ops, nullptr);
    ASSERT_FALSE(outcome.succeeded) << n;
    if (n == 1) {
      EXPECT_EQ(outcome.message, static_cast<unsigned>(IDS_ARCHIVE_WRITE_FAILED));
    } else {
      EXPECT_EQ(outcome.message, ExpectedMessage(outcome.failedStep)) << n;
    }
    if (n > 1) EXPECT_TRUE(outcome.gameChanged) << n << ": the tables were written";
    RestoreReport restore;
    ASSERT_TRUE(RestoreExportJournal(game, outcome.journal, nullptr, nullptr, restore)) << n;
    ASSERT_TRUE(restore.refused.empty()) << n;
    ASSERT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{}) << "write " << n;
  }
  EXPECT_TRUE(VerifyFileChecksum(GameSavePath(game)));
}

INSTANTIATE_TEST_SUITE_P(Builds, ExportFaultTest, ::testing::Values(0, 1));

using ExportJournalFailureTest = TransferTest;

TEST_F(ExportJournalFailureTest, AJournalThatCannotBeWrittenStopsTheExportBeforeAnyChange) {
  UseStandin();
  LoadSlotFromTestBitmap(*this, CarSlotRef(app, 0, VARIANT_SOFTWARE), 3);
  SetExportOptions(app, app.transferOptions);
  const auto before = SnapshotFolder(game);
  // A file where the journals' folder belongs, beside the game and in the user's folder too: no
  // journal can be made.
  WriteWholeFile(JournalRoot(game), std::string("in the way"));
  const std::string userRoot = UserJournalRoot(game, UserSettingsFolder());
  ASSERT_EQ(JournalRoot(game), userRoot) << "with the name beside the game taken, the user's folder is next";
  WriteWholeFile(HostPath(userRoot), std::string("in the way"));
  struct Remove {
    std::string path;
    ~Remove() { DeleteFileAt(path); }
  } removeAtEnd{userRoot};
  RecordingOps recording;
  ExportOutcome outcome = ExportToGame(app, app.transferOptions, recording.ops, nullptr);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_FALSE(outcome.gameChanged);
  EXPECT_EQ(outcome.message, static_cast<unsigned>(IDS_JOURNAL_WRITE_FAILED));
  EXPECT_TRUE(recording.calls.empty()) << "nothing was called";
  EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{});
}
