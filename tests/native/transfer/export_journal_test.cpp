// The export journal and the restore: what it keeps, what it refuses, and its manifest.
#include <gtest/gtest.h>

#include "transfer/export_journal.h"
#include "transfer/export_worker.h"
#include "transfer_fixture.h"

namespace {

// Stands in for the user's answer during a restore: it records each path it is asked about and
// gives the same fixed answer every time. Ask is static because the restore takes a plain function
// and a context pointer, so the object itself travels as the context.
struct Confirmations {
  std::vector<std::string> asked;
  bool answer = false;
  static bool Ask(void* c, const std::string& path) {
    auto* self = static_cast<Confirmations*>(c);
    self->asked.push_back(path);
    return self->answer;
  }
};

}  // namespace

struct ExportJournalTest : TransferTest {
  std::string Jam(const char* relative) const { return game + "/" + relative; }
  // Exports the Software car of team 0 and the team names for real.
  ExportOutcome ExportCarAndNames() {
    // The picture and the name are set only in the car set in memory, so the game folder is
    // untouched until ExportToGame runs. Tests can therefore take their snapshot just before
    // calling this helper.
    LoadSlotFromTestBitmap(*this, CarSlotRef(app, 0, VARIANT_SOFTWARE), 9);
    std::strcpy(app.teams[1].teamName, "Journalled");
    std::string error;
    EXPECT_TRUE(ParseTransferItems("team-names,car:0:software", app.transferOptions, error));
    ExportOutcome outcome = ExportToGame(app, app.transferOptions, GameTransferOperations(), nullptr);
    // EXPECT and not ASSERT, because a gtest ASSERT needs a function that returns void. The
    // outcome is returned even after a failed export, so callers still check journalWritten
    // themselves.
    EXPECT_TRUE(outcome.succeeded) << outcome.message;
    return outcome;
  }
};

TEST_F(ExportJournalTest, KeepsRangesAndFilesAndListsTheJournal) {
  UseStandin();
  const auto before = SnapshotFolder(game);
  ExportOutcome outcome = ExportCarAndNames();
  ASSERT_TRUE(outcome.journalWritten);
  EXPECT_TRUE(outcome.gameChanged);
  int ranges = 0, files = 0;
  // The conditional yields one of the two counters itself, not a copy of it, so the increment
  // lands on files for a whole-file entry and on ranges for a byte range.
  for (const JournalEntry& entry : outcome.journal.entries) (entry.wholeFile ? files : ranges)++;
  EXPECT_EQ(files, 1) << "the livery JAM";
  EXPECT_EQ(ranges, 2) << "in each file the team and engine names (and the save-state trailer) touch and merge";
  const std::vector<ExportJournal> listed = ListExportJournals(game);
  // An ASSERT, since the lines below index element 0 and would read past the end of an empty list.
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, outcome.journal.name);
  EXPECT_TRUE(listed[0].finished);
  EXPECT_TRUE(listed[0].succeeded);
  // Comparing the manifest texts compares everything the manifest keeps in one go, so the journal
  // listed from the folder must match the one the export handed back, entry by entry.
  EXPECT_EQ(JournalManifestText(listed[0]), JournalManifestText(outcome.journal));

  ExportJournal journal = listed[0];
  RestoreReport report;
  // No confirmation function is given here: nothing was changed after the export, so the restore
  // has no file to ask about.
  ASSERT_TRUE(RestoreExportJournal(game, journal, nullptr, nullptr, report));
  EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{});
  // Listing again shows that the restored mark is kept with the journal, not only in the object
  // passed to the restore, and that a restored journal stays in the list.
  EXPECT_TRUE(ListExportJournals(game)[0].restored);
  // A second restore finds everything as it was and changes nothing.
  ASSERT_TRUE(RestoreExportJournal(game, journal, nullptr, nullptr, report));
  // The same report object is used for both restores, so an empty list also requires that entries
  // of the first run do not linger in it.
  EXPECT_TRUE(report.restored.empty());
}

TEST_F(ExportJournalTest, AFileChangedSinceTheExportIsRefusedUnlessConfirmedAndTheRestIsRestored) {
  UseStandin();
  const auto before = SnapshotFolder(game);
  ExportOutcome outcome = ExportCarAndNames();
  // The user changes the livery again by other means.
  std::vector<uint8_t> livery = ReadWholeFile(Jam("ZRVJAMS/Liveries/WILLIA98.JAM"));
  ASSERT_FALSE(livery.empty());
  // Inverting one byte in the middle guarantees a content that differs from the exported one while
  // the file size stays the same, so a check of the size alone would miss it.
  livery[livery.size() / 2] ^= 0xFF;
  WriteWholeFile(Jam("ZRVJAMS/Liveries/WILLIA98.JAM"), livery);

  Confirmations no;
  RestoreReport report;
  ASSERT_TRUE(RestoreExportJournal(game, outcome.journal, Confirmations::Ask, &no, report));
  ASSERT_EQ(no.asked.size(), 1u);
  // The restore names files relative to the game folder with backslashes, while
  // SnapshotDifferences lists the same file with forward slashes, which is why the two
  // expectations spell the path differently.
  EXPECT_EQ(no.asked[0], "ZRVJAMS\\Liveries\\WILLIA98.JAM");
  EXPECT_EQ(report.refused, no.asked);
  EXPECT_EQ(ReadWholeFile(Jam("ZRVJAMS/Liveries/WILLIA98.JAM")), livery) << "refused: left alone";
  // The livery is the one remaining difference, so the name ranges went back although a file was
  // refused. A refusal is reported in the list and does not turn the result into false.
  EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(game)),
            std::vector<std::string>{"ZRVJAMS/Liveries/WILLIA98.JAM"});
  // With one file still refused the journal must not count as restored.
  EXPECT_FALSE(ListExportJournals(game)[0].restored);

  Confirmations yes;
  yes.answer = true;
  ASSERT_TRUE(RestoreExportJournal(game, outcome.journal, Confirmations::Ask, &yes, report));
  // One question again: the ranges already put back by the first restore match their originals and
  // need no confirmation.
  EXPECT_EQ(yes.asked.size(), 1u);
  EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{});
}

TEST_F(ExportJournalTest, CreatedFilesAreRemovedAndDamagedOriginalsRefuseToRestore) {
  UseStandin("", false);
  const std::string created = game + "\\LDATA\\english.str.old";
  const std::string kept = game + "\\ZRV.EXE";
  // The fields are path, whole file, offset, size and step. The first entry is a whole file that
  // does not exist yet, the second the 8 bytes at offset 100 of ZRV.EXE.
  std::vector<FootprintEntry> footprint = {{created, true, 0, 0, 2}, {kept, false, 100, 8, 1}};
  ASSERT_TRUE(FolderExists(game + "/LDATA") || CreateFolderAt(game + "/LDATA"));
  ExportJournal journal;
  // The journal has to be written before the two changes below: it records english.str.old as
  // absent, which is what later makes the restore delete it, and saves the 8 bytes of ZRV.EXE
  // while they are still the originals.
  ASSERT_TRUE(WriteExportJournal(game, footprint, "2026-01-02_03-04-05", journal));
  ASSERT_TRUE(WriteNewFile(created, "x", 1));
  const uint8_t patch[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<uint8_t> exeBefore = ReadWholeFile(game + "/ZRV.EXE");
  ASSERT_TRUE(PatchFileRange(kept, 100, patch, 8));
  ASSERT_TRUE(FinishExportJournal(journal, false));
  EXPECT_TRUE(JournalShowsChanges(journal));

  // A damaged data file: the journal cannot vouch for its originals and restores none of them.
  const std::string dataFile = HostPath(journal.folder + "\\originals.bin");
  std::vector<uint8_t> data = ReadWholeFile(dataFile);
  // Just the 8 bytes of the range: a file that was absent has no original content to store.
  ASSERT_EQ(data.size(), 8u);
  data[0] ^= 1;
  WriteWholeFile(dataFile, data);
  RestoreReport report;
  // With one bit of the saved bytes flipped they no longer match what the journal recorded for
  // them. ZRV.EXE is reported as failed, and the restore as a whole returns false.
  EXPECT_FALSE(RestoreExportJournal(game, journal, nullptr, nullptr, report));
  EXPECT_EQ(report.failed, std::vector<std::string>{"ZRV.EXE"});
  EXPECT_FALSE(FileExists(created)) << "the created file goes all the same";
  // The same XOR a second time brings the byte back, so the data file is whole again.
  data[0] ^= 1;
  WriteWholeFile(dataFile, data);
  // A failed restore leaves the journal usable, and the created file being gone already does not
  // count as a failure on the second run.
  ASSERT_TRUE(RestoreExportJournal(game, journal, nullptr, nullptr, report));
  EXPECT_EQ(ReadWholeFile(game + "/ZRV.EXE"), exeBefore);
}

TEST(ExportJournalManifest, ReadsWhatItWritesAndRefusesUnsafeOrDamagedText) {
  ExportJournal journal;
  journal.gameFolder = "C:\\Jeux\\ZRV";
  JournalEntry range;
  range.relativePath = "ZRV.EXE";
  range.offset = 7583722;
  range.size = 22;
  range.before = 0x1234;
  range.afterKnown = true;
  range.after = 0xabcdef;
  range.dataSize = 22;
  JournalEntry created;
  created.relativePath = "ZRVJAMSH\\TechJam\\tread00.bin";
  created.wholeFile = true;
  // An absent file carries the fingerprint of zero bytes. Its state after the export is left
  // unset, and the parsed entry must still say so through afterKnown.
  created.existed = false;
  created.before = JournalFingerprint(nullptr, 0);
  journal.entries = {range, created};
  journal.finished = true;
  const std::string text = JournalManifestText(journal);
  ExportJournal read;
  ASSERT_TRUE(ParseJournalManifest(text, read));
  // Writing, reading and writing again must give the same text, which catches any field the writer
  // emits but the parser drops or alters.
  EXPECT_EQ(JournalManifestText(read), text);
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_EQ(read.entries[0].offset, 7583722u);
  EXPECT_FALSE(read.entries[1].existed);
  EXPECT_FALSE(read.entries[1].afterKnown);

  // Besides the header and the closing ready line, the cases cover paths that leave the game
  // folder or are absolute, a range of size 0, a fingerprint that is not hexadecimal, a range of 4
  // bytes with 5 bytes of data, an absent file with 9 bytes of data, and an entry or unknown line
  // after ready.
  const std::string bad[] = {
      "",
      "velarik-export-journal 2\nready\n",
      "velarik-export-journal 1\n",  // never became ready
      "velarik-export-journal 1\nfile\tabsent\t-\t0\t0\t..\\..\\Windows\\x.dll\nready\n",
      "velarik-export-journal 1\nfile\tabsent\t-\t0\t0\tC:\\x\nready\n",
      "velarik-export-journal 1\nrange\t1\t0\t00\t-\t0\t0\tZRV.EXE\nready\n",
      "velarik-export-journal 1\nrange\t1\t4\tzz\t-\t0\t4\tZRV.EXE\nready\n",
      "velarik-export-journal 1\nrange\t1\t4\t00\t-\t0\t5\tZRV.EXE\nready\n",
      "velarik-export-journal 1\nfile\tabsent\t-\t0\t9\tA.JAM\nready\n",
      "velarik-export-journal 1\nready\nfile\tabsent\t-\t0\t0\tA.JAM\n",
      "velarik-export-journal 1\nready\nsomething\n",
  };
  for (const std::string& text : bad) {
    ExportJournal refused;
    EXPECT_FALSE(ParseJournalManifest(text, refused)) << text;
  }
}

TEST_F(ExportJournalTest, OldCopiesAreListedAndPutBack) {
  UseStandin("", false);
  ASSERT_TRUE(FolderExists(game + "/BITMAPS") || CreateFolderAt(game + "/BITMAPS"));
  WriteWholeFile(game + "/BITMAPS/ZRVART5.BIN", std::string("rebuilt"));
  WriteWholeFile(game + "/BITMAPS/ZRVART5.BIN.old", std::string("original"));
  const std::vector<std::string> olds = ListOldBackups(game);
  ASSERT_EQ(olds, std::vector<std::string>{"BITMAPS\\ZRVART5.BIN.old"});
  // The copy's content replaces the file named without .old. The copy itself must stay, so that it
  // can be put back again later.
  ASSERT_TRUE(RestoreOldBackup(game, olds[0]));
  EXPECT_EQ(ReadWholeFile(game + "/BITMAPS/ZRVART5.BIN"), (std::vector<uint8_t>{'o', 'r', 'i', 'g', 'i', 'n', 'a', 'l'}));
  EXPECT_TRUE(FileExists(game + "/BITMAPS/ZRVART5.BIN.old"));
  // Both calls must be refused: the first name does not end in .old, and the second does but
  // climbs out of the game folder.
  EXPECT_FALSE(RestoreOldBackup(game, "ZRV.EXE"));
  EXPECT_FALSE(RestoreOldBackup(game, "..\\x.old"));
}
