// The way back: a plain restore (no --force) brings the game back byte for byte after an export
// that was killed at any moment, after an export whose journal could not be completed, after the
// game saved since, and across newer exports; it never deletes what the export did not create and
// never writes through a link; small journalled changes are all old or all new.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "game/exe_access.h"
#include "game/file_checksum.h"
#include "platform/game_lock.h"
#include "resources/ids_shell.h"
#include "resources/ids_transfer.h"
#include "transfer/export_journal.h"
#include "transfer/export_worker.h"
#include "transfer/game_change.h"
#include "transfer/game_write_lock.h"
#include "transfer_fixture.h"
#include "../kill_sweep.h"

namespace {

// The whole game folder: the temporary files a killed run left beside the files it was replacing
// carry that run's mark and are removed by the restore, so none may be left.
std::map<std::string, std::vector<uint8_t>> GameContent(const std::string& game) { return SnapshotFolder(game); }

struct Answers {
  std::vector<std::string> asked;
  bool answer = false;
  static bool Ask(void* c, const std::string& path) {
    auto* self = static_cast<Answers*>(c);
    self->asked.push_back(path);
    return self->answer;
  }
};

const JournalEntry* EntryOf(const ExportJournal& journal, const std::string& suffix) {
  for (const JournalEntry& entry : journal.entries)
    if (entry.relativePath.size() >= suffix.size() &&
        entry.relativePath.compare(entry.relativePath.size() - suffix.size(), suffix.size(), suffix) == 0)
      return &entry;
  return nullptr;
}

}  // namespace

struct WayBackTest : TransferTest {
  // Several cars of both variants, the team names and the season: JAM files replaced whole and
  // ranges of the executable and of the save-state file.
  void SelectSeveralItems(int seed = 1) {
    for (int team = 0; team < 4; ++team) {
      LoadSlotFromTestBitmap(*this, CarSlotRef(app, team, VARIANT_SOFTWARE), seed + team);
      LoadSlotFromTestBitmap(*this, CarSlotRef(app, team, VARIANT_HARDWARE), seed + 10 + team);
    }
    std::snprintf(app.teams[2].teamName, sizeof app.teams[2].teamName, "Retour%d", seed);
    std::string error;
    ASSERT_TRUE(ParseTransferItems("team-names,car:0,car:1,car:2,car:3", app.transferOptions, error)) << error;
  }
  ExportJournal LatestJournal() {
    std::vector<ExportJournal> journals = ListExportJournals(game);
    EXPECT_FALSE(journals.empty());
    return journals.empty() ? ExportJournal{} : journals.back();
  }
};

TEST_F(WayBackTest, AnExportKilledAtAnyMomentIsUndoneByAPlainRestore) {
  UseStandin();
  SelectSeveralItems();
  const auto before = GameContent(game);
  // The export in a child process that holds the game's lock, as the command line does.
  auto exportInChild = [&]() -> pid_t {
    const pid_t child = ::fork();
    if (child == 0) {
      ScopedGameLock lock(game);
      const ExportOutcome outcome = ExportToGame(app, app.transferOptions, GameTransferOperations(), nullptr);
      ::_exit(outcome.succeeded && lock.Taken() ? 0 : 3);
    }
    return child;
  };
  // How long a whole export takes here, to spread the kills over it.
  const auto start = std::chrono::steady_clock::now();
  pid_t child = exportInChild();
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto whole = std::chrono::steady_clock::now() - start;
  RestoreReport report;
  ExportJournal journal = LatestJournal();
  ASSERT_TRUE(RestoreExportJournal(game, journal, nullptr, nullptr, report));
  ASSERT_EQ(SnapshotDifferences(before, GameContent(game)), std::vector<std::string>{});

  const int KILLS = KillCount(10);
  int interrupted = 0;
  for (int k = 0; k < KILLS; ++k) {
    child = exportInChild();
    std::this_thread::sleep_for(whole * k / KILLS);
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The lock of the dead run does not keep the next writer out.
    ScopedGameLock next(game);
    ASSERT_TRUE(next.Taken()) << "kill " << k;
    std::vector<ExportJournal> journals = ListExportJournals(game);
    if (journals.empty() || journals.back().restored) continue;  // killed before its journal existed
    journal = journals.back();
    interrupted += journal.finished ? 0 : 1;
    ASSERT_TRUE(RestoreExportJournal(game, journal, nullptr, nullptr, report)) << "kill " << k;
    EXPECT_EQ(report.refused, std::vector<std::string>{}) << "kill " << k << ": no question, no --force";
    ASSERT_EQ(SnapshotDifferences(before, GameContent(game)), std::vector<std::string>{}) << "kill " << k;
    EXPECT_TRUE(VerifyFileChecksum(GameSavePath(game))) << "kill " << k;
  }
  EXPECT_GT(interrupted, 0) << "some kill fell in the middle of an export";
}

TEST_F(WayBackTest, AnInterruptedJournalTellsFinishedStepsFromTheOneInProgressAndFromOthersChanges) {
  UseStandin();
  SelectSeveralItems();
  const auto before = GameContent(game);
  // The preparation and the worker without the journal's end: what a kill after the worker leaves.
  ExportJournal journal;
  ASSERT_TRUE(PrepareExport(app, app.transferOptions, GameTransferOperations(), &journal, "2027-01-02_10-00-00", nullptr));
  ASSERT_TRUE(RunExportWorker(app, app.transferOptions, GameTransferOperations(), nullptr, nullptr, nullptr, &journal));
  ExportJournal loaded;
  ASSERT_TRUE(LoadExportJournal(journal.folder, loaded));
  EXPECT_FALSE(loaded.finished);
  for (const JournalEntry& entry : loaded.entries) EXPECT_TRUE(entry.afterKnown) << entry.relativePath;
  EXPECT_EQ(UnfinishedExports(game), std::vector<std::string>{loaded.name});

  // Someone else changes a file the export had finished with: that one is asked about.
  const JournalEntry* livery = EntryOf(loaded, "WILLIA98.JAM");
  ASSERT_NE(livery, nullptr);
  const std::string liveryPath = game + "/" + std::string("ZRVJAMS/Liveries/WILLIA98.JAM");
  std::vector<uint8_t> changed = ReadWholeFile(liveryPath);
  ASSERT_FALSE(changed.empty());
  changed[changed.size() / 3] ^= 0x42;
  WriteWholeFile(liveryPath, changed);
  Answers no;
  RestoreReport report;
  ASSERT_TRUE(RestoreExportJournal(game, loaded, Answers::Ask, &no, report));
  EXPECT_EQ(no.asked, std::vector<std::string>{livery->relativePath});
  EXPECT_EQ(report.refused, no.asked);
  EXPECT_EQ(SnapshotDifferences(before, GameContent(game)), std::vector<std::string>{"ZRVJAMS/Liveries/WILLIA98.JAM"});
  EXPECT_EQ(UnfinishedExports(game), std::vector<std::string>{loaded.name}) << "not wholly restored";
  Answers yes;
  yes.answer = true;
  ASSERT_TRUE(RestoreExportJournal(game, loaded, Answers::Ask, &yes, report));
  EXPECT_EQ(SnapshotDifferences(before, GameContent(game)), std::vector<std::string>{});
  EXPECT_EQ(UnfinishedExports(game), std::vector<std::string>{});
}

TEST_F(WayBackTest, AFinalManifestThatCannotBeWrittenFailsTheExportAndTheProgressStillRestores) {
  UseStandin();
  SelectSeveralItems();
  const auto before = GameContent(game);
  // Just before the worker runs, the manifest's name is taken by a folder: it cannot be rewritten.
  struct Blocker {
    std::string journalRoot;
  } blocker{JournalRoot(game)};
  const ExportOutcome outcome = ExportToGame(
      app, app.transferOptions, GameTransferOperations(), nullptr,
      [](void* c) {
        const std::string root = HostPath(static_cast<Blocker*>(c)->journalRoot);
        for (const auto& item : std::filesystem::directory_iterator(root)) {
          if (!item.is_directory()) continue;
          std::filesystem::rename(item.path() / "journal.txt", item.path() / "journal.keep");
          std::filesystem::create_directory(item.path() / "journal.txt");
        }
      },
      &blocker);
  EXPECT_FALSE(outcome.succeeded) << "a journal that does not say what the export left is not a success";
  EXPECT_EQ(outcome.message, static_cast<unsigned>(IDS_JOURNAL_NOT_FINISHED));
  EXPECT_TRUE(outcome.gameChanged);
  const std::filesystem::path folder = HostPath(outcome.journal.folder);
  std::filesystem::remove(folder / "journal.txt");
  std::filesystem::rename(folder / "journal.keep", folder / "journal.txt");
  ExportJournal journal = LatestJournal();
  EXPECT_FALSE(journal.finished);
  RestoreReport report;
  ASSERT_TRUE(RestoreExportJournal(game, journal, nullptr, nullptr, report));
  EXPECT_TRUE(report.refused.empty());
  EXPECT_EQ(SnapshotDifferences(before, GameContent(game)), std::vector<std::string>{});
}

TEST_F(WayBackTest, AGameThatSavedSinceKeepsAValidTrailerWhateverTheAnswer) {
  for (const bool answer : {false, true}) {
    SCOPED_TRACE(answer ? "restored anyway" : "left as the game saved it");
    UseStandin();
    std::snprintf(app.teams[1].teamName, sizeof app.teams[1].teamName, "Sauvé%d", answer);
    std::string error;
    ASSERT_TRUE(ParseTransferItems("team-names", app.transferOptions, error));
    const auto before = GameContent(game);
    const ExportOutcome outcome = ExportToGame(app, app.transferOptions, GameTransferOperations(), nullptr);
    ASSERT_TRUE(outcome.succeeded);
    // The game saves: one byte outside the export's ranges changes, and the trailer with it.
    const std::string save = GameSavePath(game);
    uint64_t outside = 0;
    for (bool inside = true; inside; ++outside) {
      inside = false;
      for (const JournalEntry& e : outcome.journal.entries)
        if (!e.wholeFile && IsSaveStateFileName(e.relativePath) && outside >= e.offset && outside < e.offset + e.size)
          inside = true;
      if (!inside) break;
    }
    uint8_t byte = 0;
    ASSERT_TRUE(ReadFileRange(save, outside, &byte, 1));
    byte ^= 0x11;
    ASSERT_TRUE(PatchFileRange(save, outside, &byte, 1));
    ASSERT_TRUE(UpdateFileChecksum(save));
    const std::vector<uint8_t> saved = ReadWholeFile(HostPath(save));
    ASSERT_FALSE(saved.empty());

    Answers ask;
    ask.answer = answer;
    ExportJournal journal = outcome.journal;
    RestoreReport report;
    ASSERT_TRUE(RestoreExportJournal(game, journal, Answers::Ask, &ask, report));
    ASSERT_EQ(ask.asked.size(), 1u) << "one question for the file, not one per range";
    EXPECT_TRUE(IsSaveStateFileName(ask.asked[0]));
    EXPECT_TRUE(VerifyFileChecksum(save));
    if (!answer) {
      EXPECT_EQ(report.refused, ask.asked);
      EXPECT_EQ(ReadWholeFile(HostPath(save)), saved) << "refused: left whole";
    } else {
      EXPECT_EQ(report.trailerRewritten, ask.asked);
      std::vector<uint8_t> expected = before.at(std::filesystem::relative(HostPath(save), HostPath(game)).string());
      expected[static_cast<size_t>(outside)] = byte;
      const ChecksumTrailer sums = ChecksumOf(expected.data(), expected.size() - 4);
      expected[expected.size() - 4] = static_cast<uint8_t>(sums.byteSum);
      expected[expected.size() - 3] = static_cast<uint8_t>(sums.byteSum >> 8);
      expected[expected.size() - 2] = static_cast<uint8_t>(sums.rotating);
      expected[expected.size() - 1] = static_cast<uint8_t>(sums.rotating >> 8);
      EXPECT_EQ(ReadWholeFile(HostPath(save)), expected) << "the export's ranges back, the game's byte kept";
    }
  }
}

TEST_F(WayBackTest, AFileThatAppearedSinceIsNotTheExportsToDelete) {
  UseStandin("", false);
  // A file the export was to create, but did not (it failed first), and a large one it replaced:
  // the originals are copied and fingerprinted a piece at a time across a megabyte's edge.
  const std::string created = game + "\\BITMAPS\\ZRVART5.BIN";
  const std::string large = game + "\\LDATA\\large.bin";
  ASSERT_TRUE(CreateFolderAt(game + "/BITMAPS") || FolderExists(game + "/BITMAPS"));
  ASSERT_TRUE(CreateFolderAt(game + "/LDATA") || FolderExists(game + "/LDATA"));
  DeleteFileAt(created);
  std::vector<uint8_t> original((1 << 20) + 3);
  for (size_t i = 0; i < original.size(); ++i) original[i] = static_cast<uint8_t>(i * 7 + (i >> 11));
  WriteWholeFile(HostPath(large), original);
  ExportJournal journal;
  ASSERT_TRUE(WriteExportJournal(game, {{created, true, 0, 0, 0, 0}, {large, true, 0, 0, 1, 1}}, "2027-01-02_11-00-00", journal));
  ASSERT_TRUE(FinishExportJournal(journal, false));
  EXPECT_FALSE(JournalShowsChanges(journal));
  // The user puts an archive there; later the large file is changed by the export's own kind.
  WriteWholeFile(HostPath(created), std::string("the user's archive"));
  EXPECT_EQ(ClassifyJournalEntry(game, journal, journal.entries[0]), RESTORE_NOT_EXPORTS);
  Answers ask;
  RestoreReport report;
  ASSERT_TRUE(RestoreExportJournal(game, journal, Answers::Ask, &ask, report));
  EXPECT_TRUE(ask.asked.empty());
  EXPECT_TRUE(FileExists(created)) << "never deleted: the export did not create it";

  // A journal of the large file, then a change of it: restored exactly from the streamed copy.
  ASSERT_TRUE(WriteExportJournal(game, {{large, true, 0, 0, 1, 1}}, "2027-01-02_11-00-01", journal));
  std::vector<uint8_t> newer = original;
  newer[(1 << 20) + 1] ^= 1;
  ASSERT_TRUE(ReplaceFileSafely(large, newer.data(), newer.size()));
  ASSERT_TRUE(FinishExportJournal(journal, true));
  ASSERT_TRUE(RestoreExportJournal(game, journal, nullptr, nullptr, report));
  EXPECT_EQ(ReadWholeFile(HostPath(large)), original);
}

TEST_F(WayBackTest, AnExportThatChangedNothingLeavesNoJournal) {
  UseStandin();
  // The menu archive is missing: a team's menu cannot be exported, and nothing is written.
  DeleteFileAt(MenuArchivePath(game));
  std::string error;
  ASSERT_TRUE(ParseTransferItems("menu:1", app.transferOptions, error)) << error;
  const auto before = GameContent(game);
  const ExportOutcome outcome = ExportToGame(app, app.transferOptions, GameTransferOperations(), nullptr);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_FALSE(outcome.gameChanged);
  EXPECT_FALSE(outcome.journalWritten);
  EXPECT_TRUE(ListExportJournals(game).empty()) << "nothing to put back, no journal to restore";
  EXPECT_EQ(SnapshotDifferences(before, GameContent(game)), std::vector<std::string>{});
}

TEST_F(WayBackTest, NewerExportsAreUndoneFirstAndInOrder) {
  UseStandin();
  const auto before = GameContent(game);
  std::string error;
  for (int seed : {1, 2}) {
    std::snprintf(app.teams[4].teamName, sizeof app.teams[4].teamName, "Ordre%d", seed);
    ASSERT_TRUE(ParseTransferItems("team-names", app.transferOptions, error));
    ASSERT_TRUE(ExportToGame(app, app.transferOptions, GameTransferOperations(), nullptr).succeeded);
  }
  std::vector<ExportJournal> journals = ListExportJournals(game);
  ASSERT_EQ(journals.size(), 2u);
  EXPECT_EQ(NewerJournalsToUndo(journals, 0), std::vector<size_t>{1});
  EXPECT_EQ(NewerJournalsToUndo(journals, 1), std::vector<size_t>{});
  // The older journal alone would mix states: its places hold the newer export's bytes.
  RestoreReport report;
  ExportJournal older = journals[0];
  ASSERT_TRUE(RestoreExportJournal(game, older, nullptr, nullptr, report));
  EXPECT_FALSE(report.refused.empty()) << "without the newer one undone first, it is refused";
  // The command line undoes the newer one first and says so.
  std::string output;
  EXPECT_EQ(RunBuiltProgram("velarik-cli", "restore " + Quoted(game) + " --journal " + journals[0].name, &output), 0)
      << output;
  EXPECT_NE(output.find(journals[1].name), std::string::npos) << output;
  EXPECT_EQ(SnapshotDifferences(before, GameContent(game)), std::vector<std::string>{});
  EXPECT_TRUE(VerifyFileChecksum(GameSavePath(game)));
}

TEST_F(WayBackTest, NothingIsWrittenThroughALinkInsideTheGameFolder) {
  UseStandin();
  const std::string outside = folder + "/elsewhere";
  std::filesystem::create_directories(outside);
  const std::filesystem::path liveries = std::filesystem::path(game) / "ZRVJAMS" / "Liveries";
  std::filesystem::copy(liveries, outside, std::filesystem::copy_options::recursive);
  const auto outsideBefore = SnapshotFolder(outside);
  std::filesystem::remove_all(liveries);
  std::filesystem::create_directory_symlink(outside, liveries);

  LoadSlotFromTestBitmap(*this, CarSlotRef(app, 0, VARIANT_SOFTWARE), 5);
  std::string error;
  ASSERT_TRUE(ParseTransferItems("car:0:software", app.transferOptions, error));
  const ExportOutcome refused = ExportToGame(app, app.transferOptions, GameTransferOperations(), nullptr);
  EXPECT_FALSE(refused.succeeded);
  EXPECT_EQ(refused.message, static_cast<unsigned>(IDS_PLACE_THROUGH_LINK));
  EXPECT_NE(refused.messageDetail.find("WILLIA98.JAM"), std::string::npos) << refused.messageDetail;
  EXPECT_EQ(SnapshotDifferences(outsideBefore, SnapshotFolder(outside)), std::vector<std::string>{});

  // A journal made while the folder was real, restored after it became a link to another folder
  // (holding what the export wrote): refused, and the folder the link points to is left alone.
  std::filesystem::remove(liveries);
  std::filesystem::copy(outside, liveries, std::filesystem::copy_options::recursive);
  const ExportOutcome exported = ExportToGame(app, app.transferOptions, GameTransferOperations(), nullptr);
  ASSERT_TRUE(exported.succeeded);
  const std::string moved = folder + "/moved";
  std::filesystem::rename(liveries, moved);
  std::filesystem::create_directory_symlink(moved, liveries);
  const auto movedBefore = SnapshotFolder(moved);
  ExportJournal journal = exported.journal;
  RestoreReport report;
  Answers yes;
  yes.answer = true;
  EXPECT_FALSE(RestoreExportJournal(game, journal, Answers::Ask, &yes, report));
  EXPECT_EQ(report.linked, std::vector<std::string>{"ZRVJAMS\\Liveries\\WILLIA98.JAM"});
  EXPECT_EQ(SnapshotDifferences(movedBefore, SnapshotFolder(moved)), std::vector<std::string>{});
  EXPECT_EQ(SnapshotDifferences(outsideBefore, SnapshotFolder(outside)), std::vector<std::string>{});
}

TEST_F(WayBackTest, TheGameLockKeepsASecondWriterOutAndGivesWayToADeadOne) {
  UseStandin("", false);
  GameLock first, second;
  ASSERT_EQ(LockGameForWriting(game, first), GAME_LOCK_TAKEN);
  // A second writer in another process is refused while the first one lives.
  const pid_t child = ::fork();
  if (child == 0) {
    GameLock other;
    ::_exit(LockGameForWriting(game, other) == GAME_LOCK_BUSY ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ReleaseGameLock(first);
  EXPECT_FALSE(FileExists(GameWriteLockPath(game)));

  // A lock left by a process that is gone (a killed run) is taken over.
  const pid_t dead = ::fork();
  if (dead == 0) {
    GameLock left;
    LockGameForWriting(game, left);
    ::_exit(0);  // without releasing it
  }
  ASSERT_EQ(::waitpid(dead, &status, 0), dead);
  ASSERT_TRUE(FileExists(GameWriteLockPath(game)));
  EXPECT_EQ(LockGameForWriting(game, second), GAME_LOCK_TAKEN);
  std::string kind;
  uint32_t holder = 0;
  ASSERT_TRUE(ReadGameLockHolder(GameWriteLockPath(game), kind, holder));
  EXPECT_EQ(holder, CurrentProcessNumber());
  ReleaseGameLock(second);

  // A lock file that cannot be made (a file where the journals' folder belongs, beside the game and
  // in the user's folder) is a failure.
  std::filesystem::remove_all(HostPath(JournalRoot(game)));
  WriteWholeFile(HostPath(JournalRoot(game)), std::string("in the way"));
  const std::string userRoot = UserJournalRoot(game, UserSettingsFolder());
  ASSERT_EQ(JournalRoot(game), userRoot);
  WriteWholeFile(HostPath(userRoot), std::string("in the way"));
  EXPECT_EQ(LockGameForWriting(game, second), GAME_LOCK_FAILED);
  std::filesystem::remove(HostPath(userRoot));
}

TEST_F(WayBackTest, AJournalledChangeIsAllOldOrAllNewAndUndoneByRestore) {
  UseStandin("", false);
  const auto before = GameContent(game);
  struct TwoPatches {
    std::string exe;
    bool failSecond = false;
  } change{GameExePath(game)};
  auto write = [](void* c) {
    auto& t = *static_cast<TwoPatches*>(c);
    uint8_t first[2] = {0xAA, 0xBB}, second[2] = {0xCC, 0xDD};
    if (!PatchFileRanges(t.exe, {FileRange{100, first, 2}})) return false;
    if (!PatchFileRanges(t.exe, {FileRange{102, second, 2}, FileRange{400, second, 2}})) return false;
    return !t.failSecond || CurrentWritePlan() != nullptr;  // fails only when it writes for real
  };
  // A dry run lists the places and writes nothing.
  GameChangeOutcome dry = RunJournalledGameChange(game, write, &change, 1062, {}, true);
  ASSERT_TRUE(dry.succeeded);
  ASSERT_EQ(dry.places.size(), 2u) << "the touching ranges merged";
  EXPECT_EQ(dry.places[0].offset, 100u);
  EXPECT_EQ(dry.places[0].size, 4u);
  EXPECT_EQ(SnapshotDifferences(before, GameContent(game)), std::vector<std::string>{});

  change.failSecond = true;
  GameChangeOutcome failed = RunJournalledGameChange(game, write, &change, 1062);
  EXPECT_FALSE(failed.succeeded);
  EXPECT_EQ(failed.message, 1062u);
  EXPECT_TRUE(failed.rolledBack);
  EXPECT_EQ(SnapshotDifferences(before, GameContent(game)), std::vector<std::string>{}) << "all old";
  EXPECT_TRUE(ListExportJournals(game).empty());

  change.failSecond = false;
  GameChangeOutcome done = RunJournalledGameChange(game, write, &change, 1062);
  ASSERT_TRUE(done.succeeded);
  EXPECT_EQ(SnapshotDifferences(before, GameContent(game)), std::vector<std::string>{"ZRV.EXE"});
  ExportJournal journal = LatestJournal();
  EXPECT_EQ(journal.name, done.journal);
  RestoreReport report;
  ASSERT_TRUE(RestoreExportJournal(game, journal, nullptr, nullptr, report));
  EXPECT_EQ(SnapshotDifferences(before, GameContent(game)), std::vector<std::string>{});
}

TEST_F(WayBackTest, AMemoryFailureInTheWorkerGivesTheMessageAndTheJournalUndoesWhatWasWritten) {
  UseStandin();
  SelectSeveralItems();
  const auto before = GameContent(game);
  // The real operations, except that fetching the third picture finds no memory.
  struct Starved {
    TransferOperations real = GameTransferOperations();
    int fetches = 0;
  } starved;
  TransferOperations ops = starved.real;
  ops.context = &starved;
  ops.fetchImage = [](void* c, AppState& a, const SlotRef& slot, uint8_t* image) {
    auto& s = *static_cast<Starved*>(c);
    if (++s.fetches == 3) throw std::bad_alloc();
    return s.real.fetchImage(s.real.context, a, slot, image);
  };
  const ExportOutcome outcome = ExportToGame(app, app.transferOptions, ops, nullptr);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.message, static_cast<unsigned>(IDS_OUT_OF_MEMORY));
  ASSERT_TRUE(outcome.gameChanged);
  ExportJournal journal = outcome.journal;
  RestoreReport report;
  ASSERT_TRUE(RestoreExportJournal(game, journal, nullptr, nullptr, report));
  EXPECT_EQ(SnapshotDifferences(before, GameContent(game)), std::vector<std::string>{});
}

TEST(JournalManifestSteps, ReadsTheStepsOfEachPlaceAndRefusesAListThatDoesNotMatch) {
  const std::string head =
      "velarik-export-journal 1\ngame\tC:\\Jeux\\ZRV\nrange\t100\t8\t00000000000000ff\t-\t0\t8\tZRV.EXE\n"
      "file\tabsent\t-\t8\t0\tLDATA\\english.str.old\n";
  ExportJournal journal;
  ASSERT_TRUE(ParseJournalManifest(head + "steps\t1-2,0-0\nready\n", journal));
  EXPECT_EQ(journal.entries[0].firstStep, 1);
  EXPECT_EQ(journal.entries[0].lastStep, 2);
  EXPECT_EQ(JournalManifestText(journal), head + "steps\t1-2,0-0\nready\n");
  for (const char* steps : {"1-2", "1-2,0-0,3-3", "2-1,0-0", "1-2,,", "1-2,0-100", "1-2,x-0", "1,0-0"})
    EXPECT_FALSE(ParseJournalManifest(head + "steps\t" + steps + "\nready\n", journal)) << steps;
}

TEST_F(WayBackTest, PruningKeepsTheMostRecentJournalsAndEveryUnfinishedOne) {
  UseStandin("", false);
  std::vector<std::string> names;
  for (int i = 0; i < 5; ++i) {
    ExportJournal journal;
    ASSERT_TRUE(WriteExportJournal(game, {{game + "\\ZRV.EXE", false, 100, 4, 1, 1}},
                                   "2027-01-02_08-00-0" + std::to_string(i), journal));
    if (i != 1) ASSERT_TRUE(FinishExportJournal(journal, true));  // the second one stays unfinished
    names.push_back(journal.name);
    EXPECT_GT(JournalSizeOnDisk(journal), 0u);
  }
  EXPECT_EQ(PruneExportJournals(game, 2), (std::vector<std::string>{names[0], names[2]}));
  std::vector<std::string> left;
  for (const ExportJournal& journal : ListExportJournals(game)) left.push_back(journal.name);
  EXPECT_EQ(left, (std::vector<std::string>{names[1], names[3], names[4]}));
  EXPECT_FALSE(FolderExists(JournalRoot(game) + "\\" + names[0]));
}
