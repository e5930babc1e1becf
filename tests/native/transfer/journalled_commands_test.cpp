// The command line's writes of the game outside an export, each one journalled change: a dry run
// that writes nothing, a change listed and undone by a plain restore, and the notice of an export
// that stopped before its end.
#include <gtest/gtest.h>

#include <filesystem>

#include "transfer/export_journal.h"
#include "cli_run.h"
#include "transfer_fixture.h"

namespace {

std::string Cli(const std::string& arguments, int expectedExit) { return RunCliExpecting(arguments, expectedExit); }

}  // namespace

using JournalledCommandsTest = TransferTest;

TEST_F(JournalledCommandsTest, ToolTablesAndPitOrderAreDryRunOrUndoneByRestore) {
  // The tables must differ from what a reset writes, or there would be no change to report,
  // journal or undo.
  UseStandin("--settings distinct", false);
  const std::string g = Quoted(game);
  // Taken once for the whole loop, so each command starts from what the previous restore left, and
  // a restore that missed a byte would also show in the passes after it.
  const auto before = SnapshotFolder(game);
  const struct {
    std::string change;
  } commands[] = {{"damage reset " + g}, {"aids reset " + g}, {"camera reset " + g}, {"pitorder set " + g + " 10 9 8 7 6 5 4 3 2 1 0"}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command.change);
    const std::string dry = Cli(command.change + " --dry-run --json", 0);
    EXPECT_NE(dry.find("\"dryRun\":true"), std::string::npos) << dry;
    EXPECT_NE(dry.find("ZRV.EXE"), std::string::npos) << dry;
    // Compared before the real run, so a dry run that wrote could not hide behind the change that
    // follows.
    EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{}) << "a dry run writes nothing";
    const std::string done = Cli(command.change + " --json", 0);
    EXPECT_NE(done.find("\"changed\":true"), std::string::npos) << done;
    EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{"ZRV.EXE"});
    const std::string list = Cli("restore " + g + " --list --json", 0);
    EXPECT_NE(list.find("\"bytes\":"), std::string::npos) << list;
    Cli("restore " + g, 0);
    EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{});
  }
}

TEST_F(JournalledCommandsTest, AnExportThatStoppedHalfWayIsNoticedByTheNextCommand) {
  UseStandin("", false);
  // A journal whose export never ended (its manifest has no end), as a kill leaves it.
  ExportJournal journal;
  ASSERT_TRUE(WriteExportJournal(game, {{game + "\\ZRV.EXE", false, 100, 4, 1, 1}}, "2027-01-02_09-00-00", journal));
  // The unfinished journal does not block the new change, which still exits with 0.
  const std::string output = Cli("damage reset " + Quoted(game), 0);
  EXPECT_NE(output.find("2027-01-02_09-00-00"), std::string::npos) << output;
  // The notice also gives the command that undoes the stopped export.
  EXPECT_NE(output.find("velarik-cli restore"), std::string::npos) << output;
}

TEST_F(JournalledCommandsTest, TheArchiveExpansionIsUndoneByRestore) {
  UseStandin("", false);
  const auto before = SnapshotFolder(game);
  Cli("archive expand " + Quoted(game) + " --json", 0);
  // The expansion must really change something, or the empty difference after the restore would
  // prove nothing.
  EXPECT_FALSE(SnapshotDifferences(before, SnapshotFolder(game)).empty());
  Cli("restore " + Quoted(game), 0);
  EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{})
      << "the packed archive back, its .old copy gone";
}

TEST_F(JournalledCommandsTest, GamePutIsDryRunOrAJournalledChangeUndoneByRestore) {
  UseStandin();
  const std::string g = Quoted(game);
  // Car 4's own picture serves as the new one for car 2, so it already has the right size. It is
  // fetched before the snapshot.
  Cli("game get " + g + " car 4 software " + Quoted(Path("car4.bmp")), 0);
  const auto before = SnapshotFolder(game);
  const std::string dry = Cli("game put " + g + " car 2 software " + Quoted(Path("car4.bmp")) + " --dry-run --json", 0);
  EXPECT_NE(dry.find("BENETT98.JAM"), std::string::npos) << dry;
  EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{}) << "a dry run writes nothing";
  Cli("game put " + g + " car 2 software " + Quoted(Path("car4.bmp")), 0);
  // One Software car lives in one JAM file, the same one the dry run named.
  EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{"ZRVJAMS/Liveries/BENETT98.JAM"});
  Cli("restore " + g, 0);
  EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{});
  // Reading a picture out does not write the game, so --dry-run is refused there as a usage error,
  // exit code 2.
  Cli("game get " + g + " car 2 software " + Quoted(Path("x.bmp")) + " --dry-run", 2);
}

TEST_F(JournalledCommandsTest, TheCrewTexturesPreparationIsUndoneByRestore) {
  UseStandin();
  const auto before = SnapshotFolder(game);
  Cli("crew prepare " + Quoted(game), 0);
  // An ASSERT, since without prepared textures the restore below would have nothing to undo.
  ASSERT_FALSE(SnapshotDifferences(before, SnapshotFolder(game)).empty()) << "the stand-in's textures were prepared";
  Cli("restore " + Quoted(game), 0);
  EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{})
      << "the textures as they were, their .old copies gone";
}
