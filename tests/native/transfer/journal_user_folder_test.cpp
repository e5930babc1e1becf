// When no journal folder can be made beside the game, the journals live in the user's own folder:
// which place is chosen, and that every command that writes or undoes the game finds them there.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>

#include "platform/file_system.h"
#include "transfer/export_journal.h"
#include "transfer/game_write_lock.h"
#include "cli_run.h"
#include "transfer_fixture.h"

namespace {

// Checks where the export journals are kept and that the lock, the listing, the restore, the
// notice and the pruning all agree on that place. The choice itself is tested through
// JournalRootFor with a user folder inside the test's own folder. The later tests go through
// JournalRoot and the command line, which use the real settings folder, so UserJournals must clear
// up after them. The user folder is forced either by a plain file holding the name beside the game
// or by a read-only mount above it.
bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// The stream is a temporary, so the file is written out and closed by the end of the statement,
// before the next line looks at it.
void WriteTextFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The user-folder journals of a test's game are the test's own: removed however the test ends.
struct UserJournals {
  // Written with backslashes, so it goes through HostPath before std::filesystem may use it.
  std::string root;
  explicit UserJournals(const std::string& gameFolder) : root(UserJournalRoot(gameFolder, UserSettingsFolder())) {}
  // Runs on a failed ASSERT too, since that only returns from the test body. A root that was never
  // created is no error for remove_all.
  ~UserJournals() { std::filesystem::remove_all(HostPath(root)); }
};

// A folder that takes no new files, even for the superuser: a memory file system mounted read-only
// with an empty folder in it (none when the test may not mount one).
struct ReadOnlyFolder {
  std::string root;
  // True only once both mounts have succeeded; it decides whether the test runs and whether the
  // destructor unmounts.
  bool mounted = false;
  explicit ReadOnlyFolder(const std::string& parent) : root(parent + "/ro") {
    std::filesystem::create_directories(root);
    // Mounting needs privileges that an ordinary user or a container often lacks; the test then
    // skips itself.
    if (::mount("tmpfs", root.c_str(), "tmpfs", 0, "size=64k") != 0) return;
    mounted = true;
    // The game folder has to be made while the mount still takes writes, before the remount below.
    std::filesystem::create_directories(root + "/game");
    if (::mount("tmpfs", root.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=64k") != 0) {
      ::umount2(root.c_str(), MNT_DETACH);
      // Already unmounted here, so the destructor must not do it a second time.
      mounted = false;
    }
  }
  ~ReadOnlyFolder() {
    // MNT_DETACH takes the mount out of the tree at once, even if something in it is still open. A
    // mount left behind would keep the folder from being deleted.
    if (mounted) ::umount2(root.c_str(), MNT_DETACH);
  }
};

}  // namespace

using JournalUserFolderTest = TransferTest;

TEST_F(JournalUserFolderTest, TheJournalsGoToTheUserFolderOnlyWhenNoneCanBeBesideTheGame) {
  const std::string user = folder + "/user";
  std::filesystem::create_directories(user);
  const std::string own = UserJournalRoot(folder + "/a/game", user);
  EXPECT_TRUE(StartsWith(own, user + "\\Journaux\\")) << own;
  EXPECT_NE(own.find("_a_game-"), std::string::npos) << "the name tells the game folder: " << own;
  // Both paths read as _a_game once their separators are replaced, so only what follows the dash
  // in the name can tell them apart.
  EXPECT_NE(UserJournalRoot(folder + "/a_game", user), UserJournalRoot(folder + "/a/game", user))
      << "two game folders whose paths read alike keep apart";
  EXPECT_EQ(UserJournalRoot(folder + "/a/game/", user), own) << "a trailing separator names the same game";

  // Each row says what exists before the call and which root must come out. In the second row a
  // file occupies game.journal, so no folder can be made there and the user's folder is expected;
  // in the fifth both folders exist and the one beside the game is kept.
  const struct {
    const char* what;
    bool fileBeside, folderBeside, ownFolder, withUser;
    bool expectOwn;
  } cases[] = {
      {"nothing yet, the folder above the game takes files", false, false, false, true, false},
      {"a file holds the name beside the game", true, false, false, true, true},
      {"the journals are already beside the game", false, true, false, true, false},
      {"the journals are already in the user's folder", false, false, true, true, true},
      {"both exist: the one beside the game wins", false, true, true, true, false},
      {"no user folder: beside the game, whatever holds the name", true, false, false, false, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A numbered parent for each row (case0, case1 and so on) keeps one row's files beside the
    // game from deciding the next.
    const std::string game = folder + "/case" + std::to_string(n++) + "/game";
    std::filesystem::create_directories(game);
    const std::string beside = game + ".journal";
    if (c.fileBeside) WriteTextFile(beside, "not a folder");
    if (c.folderBeside) std::filesystem::create_directories(beside);
    if (c.ownFolder) std::filesystem::create_directories(HostPath(UserJournalRoot(game, user)));
    const std::string root = JournalRootFor(game, c.withUser ? user : std::string());
    EXPECT_EQ(root, c.expectOwn ? UserJournalRoot(game, user) : beside);
    if (c.expectOwn) EXPECT_TRUE(FolderExists(user + "\\Journaux")) << "the writers need only make the game's folder";
  }
}

TEST_F(JournalUserFolderTest, AReadOnlyFolderAboveTheGameSendsTheJournalsToTheUserFolder) {
  const std::string user = folder + "/user";
  std::filesystem::create_directories(user);
  // Only the game lies inside the mount; the user folder is outside it and stays writable.
  ReadOnlyFolder readOnly(folder);
  if (!readOnly.mounted) GTEST_SKIP() << "no read-only memory file system can be mounted here";
  const std::string game = readOnly.root + "/game";
  EXPECT_EQ(JournalRootFor(game, user), UserJournalRoot(game, user)) << "the folder above the game is read-only";
}

TEST_F(JournalUserFolderTest, ExportsRestoresTheLockAndTheNoticeAllUseTheUserFolder) {
  UseStandin("--settings distinct", false);
  UserJournals journals(game);
  WriteTextFile(game + ".journal", "not a folder");
  // The premise of the whole test: if the file did not push the journals away, the checks below
  // would say nothing about the user's folder.
  ASSERT_EQ(JournalRoot(game), journals.root);
  EXPECT_TRUE(StartsWith(GameWriteLockPath(game), journals.root + "\\")) << GameWriteLockPath(game);

  const std::string g = Quoted(game);
  const auto before = SnapshotFolder(game);
  // The command is a process of its own and must work out the same root as this test does.
  const std::string done = RunCliExpecting("damage reset " + g + " --json", 0);
  EXPECT_NE(done.find("\"changed\":true"), std::string::npos) << done;
  EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{"ZRV.EXE"});
  ASSERT_EQ(ListExportJournals(game).size(), 1u) << "the change was journalled in the user's folder";
  EXPECT_TRUE(StartsWith(ListExportJournals(game)[0].folder, journals.root + "\\"));
  const std::string list = RunCliExpecting("restore " + g + " --list --json", 0);
  EXPECT_NE(list.find(ListExportJournals(game)[0].name), std::string::npos) << list;
  RunCliExpecting("restore " + g, 0);
  EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{});

  // The lock is taken there: a second writer is refused while it is held.
  GameLock held;
  ASSERT_EQ(LockGameForWriting(game, held), GAME_LOCK_TAKEN);
  EXPECT_TRUE(FileExists(GameWriteLockPath(game)));
  // Released before the command below, which writes the game too and would be refused while the
  // lock is held.
  ReleaseGameLock(held);

  // An export that stopped half-way, its journal in the user's folder, is noticed by the next command.
  ExportJournal unfinished;
  // FinishExportJournal is never called on this one, which is what makes it count as unfinished.
  ASSERT_TRUE(WriteExportJournal(game, {{game + "\\ZRV.EXE", false, 100, 4, 1, 1}}, "2027-01-02_09-00-00", unfinished));
  EXPECT_TRUE(StartsWith(unfinished.folder, journals.root + "\\"));
  EXPECT_EQ(UnfinishedExports(game), std::vector<std::string>{"2027-01-02_09-00-00"});
  // The notice does not stop the command: it still exits with 0 and names the stopped export in
  // its output.
  const std::string output = RunCliExpecting("damage reset " + g, 0);
  EXPECT_NE(output.find("2027-01-02_09-00-00"), std::string::npos) << output;
}

TEST_F(JournalUserFolderTest, PruningKeepsToTheUserFolder) {
  UseStandin("", false);
  UserJournals journals(game);
  WriteTextFile(game + ".journal", "not a folder");
  for (const char* stamp : {"2027-01-01_10-00-00", "2027-01-01_11-00-00", "2027-01-01_12-00-00"}) {
    ExportJournal journal;
    ASSERT_TRUE(WriteExportJournal(game, {{game + "\\ZRV.EXE", false, 100, 4, 1, 1}}, stamp, journal));
    // Each journal is closed as a finished export, unlike the one left open in the test above.
    ASSERT_TRUE(FinishExportJournal(journal, true));
  }
  // Keeping 1 of 3 removes the two with the earliest stamps and returns their names, oldest first.
  EXPECT_EQ(PruneExportJournals(game, 1), (std::vector<std::string>{"2027-01-01_10-00-00", "2027-01-01_11-00-00"}));
  ASSERT_EQ(ListExportJournals(game).size(), 1u);
  EXPECT_EQ(ListExportJournals(game)[0].name, "2027-01-01_12-00-00");
  // The folder itself must be gone from the disk, not merely left out of the list.
  EXPECT_FALSE(FolderExists(journals.root + "\\2027-01-01_10-00-00"));
}
