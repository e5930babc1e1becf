// The one-time rebuild of the stand-in's archive: what it expands, what it keeps byte for byte,
// when it does nothing, and that a failure anywhere leaves the game an archive.
#include <sys/stat.h>

#include "menuarchive/archive_fixture.h"

namespace {

// Counts the progress the rebuild reports.
struct ProgressLog {
  int begun = 0, ended = 0, steps = 0, lastCounter = 0, counterTotal = 0;
  unsigned fileTemplate = 0, actionItem = 0;
  ProgressReporter reporter;
  ArchiveProgressHost host;
  // The reporter and the host both point back at this object, and begin hands out the address of
  // its reporter. A log must therefore stay where it was built, and outlive the rebuild it
  // watches; a copy would still count into the first one.
  ProgressLog() {
    reporter.context = this;
    reporter.setFile = [](void* c, const char*, unsigned t) { static_cast<ProgressLog*>(c)->fileTemplate = t; };
    reporter.setAction = [](void* c, unsigned, unsigned item) { static_cast<ProgressLog*>(c)->actionItem = item; };
    reporter.setCounter = [](void* c, int n, int total) {
      static_cast<ProgressLog*>(c)->lastCounter = n;
      static_cast<ProgressLog*>(c)->counterTotal = total;
    };
    reporter.step = [](void* c, int d) { static_cast<ProgressLog*>(c)->steps += d; };
    host.context = this;
    host.begin = [](void* c, int) -> const ProgressReporter* {
      auto* log = static_cast<ProgressLog*>(c);
      ++log->begun;
      return &log->reporter;
    };
    host.end = [](void* c) { ++static_cast<ProgressLog*>(c)->ended; };
  }
};

// Makes the n-th write or the n-th move of a rebuild fail (counting from 0); a failing move may
// first leave a half-copied file at its target, as a copy across drives that stops would.
struct FaultSeam {
  int failWrite = -1, failMove = -1;
  bool leaveHalfCopy = false;
  int writes = 0, moves = 0;
  ArchiveWriteSeam seam;
  FaultSeam() {
    seam.context = this;
    seam.write = [](void* c, FileHandle* file, const void* data, size_t n) -> size_t {
      auto* s = static_cast<FaultSeam*>(c);
      if (s->writes++ == s->failWrite) return WriteSome(file, data, n / 2);
      return WriteSome(file, data, n);
    };
    seam.move = [](void* c, const std::string& from, const std::string& to) {
      auto* s = static_cast<FaultSeam*>(c);
      if (s->moves++ == s->failMove) {
        if (s->leaveHalfCopy) WriteNewFile(to, "half", 4);
        return false;
      }
      return MoveOrCopyFile(from, to);
    };
    // The replacement is one step: when it fails, it leaves nothing half-done.
    seam.replace = [](void* c, const std::string& from, const std::string& to) {
      auto* s = static_cast<FaultSeam*>(c);
      return s->moves++ != s->failMove && ReplaceFileWith(from, to);
    };
    SetArchiveWriteSeam(&seam);
  }
  ~FaultSeam() { SetArchiveWriteSeam(nullptr); }
};

// Compares a rebuilt archive with the packed one it came from. An ASSERT here leaves only this
// function, so the calling test goes on after a failure. The old archive must have its team
// entries packed, because their pixels are read with the packed decoder, and its data back to back
// in directory order.
void ExpectRebuiltFrom(const std::vector<uint8_t>& old, const std::vector<uint8_t>& now) {
  ASSERT_GE(now.size(), ARCHIVE_DATA_OFFSET);
  EXPECT_TRUE(std::equal(old.begin(), old.begin() + ARCHIVE_HEADER_SIZE, now.begin())) << "header, bytes 28-31 too";
  uint64_t growth = 0;
  uint32_t expectedOffset = ARCHIVE_DATA_OFFSET;
  for (int i = 0; i < ARCHIVE_ENTRY_COUNT; ++i) {
    const ArchiveEntry before = EntryIn(old, i), after = EntryIn(now, i);
    ASSERT_EQ(after.word0, before.word0) << i;
    ASSERT_EQ(after.word1, before.word1) << i;
    ASSERT_EQ(after.width, before.width) << i;
    ASSERT_EQ(after.height, before.height) << i;
    // The stand-in lays its data back to back, so the offsets move by the growth before them.
    ASSERT_EQ(after.dataOffset, before.dataOffset + growth) << i;
    // A second, independent check: the data starts right after the directory and has no gaps. This
    // entry's growth is added only further down, since it moves the entries after it and not the
    // entry itself.
    ASSERT_EQ(after.dataOffset, expectedOffset) << i;
    expectedOffset += after.storedSize;
    if (TeamOfEntry(i) != 0) {
      // The stored size becomes width x height x 2 even where the encoding is shorter. That spare
      // room is what lets a sheet be written back in place later.
      ASSERT_EQ(after.storedSize, ExpandedSize(before)) << i;
      growth += after.storedSize - before.storedSize;
      std::vector<uint16_t> pixels(static_cast<size_t>(after.width) * after.height);
      const std::vector<uint8_t> stored = StoredBytes(now, after);
      // The index matters to the reading: in grid pictures 422 to 432 a key-colour value is an
      // ordinary pixel, elsewhere it starts a run.
      ASSERT_TRUE(ReadExpanded(i, after.width, after.height, stored.data(), stored.size(), pixels.data())) << i;
      ASSERT_EQ(pixels, DecodedPixels(old, i)) << "team entry " << i << " holds the same picture";
    } else {
      ASSERT_EQ(after.storedSize, before.storedSize) << i;
      ASSERT_TRUE(StoredBytes(now, after) == StoredBytes(old, before)) << "entry " << i << " byte for byte";
    }
  }
  // Nothing may follow the last entry's data.
  EXPECT_EQ(now.size(), expectedOffset);
}

}  // namespace

TEST(ArchiveRebuild, TheStandinArchiveIsExpandedOnceWithABackup) {
  ArchiveGame g;
  const std::vector<uint8_t> old = g.Archive();
  ArchiveDirectory directory;
  ASSERT_TRUE(ReadArchiveDirectoryAt(ArchiveOf(g.game), directory));
  const ArchiveSummary before = SummariseArchive(directory);
  EXPECT_EQ(before.teamPacked, 11 * 45);
  EXPECT_GT(before.packed, before.teamPacked) << "some of the game's own pictures are packed too";

  ProgressLog log;
  ASSERT_TRUE(g.Ensure(&log.host));
  EXPECT_EQ(log.begun, 1);
  EXPECT_EQ(log.ended, 1);
  EXPECT_EQ(log.steps, ARCHIVE_ENTRY_COUNT);
  EXPECT_EQ(log.lastCounter, 840);
  EXPECT_EQ(log.counterTotal, 840);
  EXPECT_EQ(log.fileTemplate, 1000u);
  EXPECT_EQ(log.actionItem, 5000u);

  const std::vector<uint8_t> now = g.Archive();
  ExpectRebuiltFrom(old, now);
  EXPECT_TRUE(ReadWholeFile(BackupOf(g.game)) == old) << "the backup is the archive as it was";
  ASSERT_TRUE(ReadArchiveDirectoryAt(ArchiveOf(g.game), directory));
  EXPECT_EQ(SummariseArchive(directory).teamPacked, 0);
  // The count falls by the team entries alone, so the game's own packed pictures are still packed.
  EXPECT_EQ(SummariseArchive(directory).packed, before.packed - before.teamPacked);

  // The second check finds nothing to do: no progress, no work file, the same bytes.
  const size_t workFiles = g.WorkFiles();
  ProgressLog second;
  ASSERT_TRUE(g.Ensure(&second.host));
  EXPECT_EQ(second.begun, 0);
  EXPECT_EQ(g.WorkFiles(), workFiles);
  EXPECT_TRUE(g.Archive() == now);
}

TEST(ArchiveRebuild, NothingHappensWhenOnlyTheGamesOwnPicturesArePacked) {
  ArchiveGame g("--archive expanded");
  const std::vector<uint8_t> old = g.Archive();
  ArchiveDirectory directory;
  ASSERT_TRUE(ReadArchiveDirectoryAt(ArchiveOf(g.game), directory));
  // Entries 0 and 600 belong to no team. That they are packed makes the test mean something:
  // packed pictures are there, and still do not start a rebuild.
  ASSERT_TRUE(IsEntryPacked(directory.entries[0]));
  ASSERT_TRUE(IsEntryPacked(directory.entries[600]));
  ProgressLog log;
  EXPECT_TRUE(g.Ensure(&log.host));
  EXPECT_EQ(log.begun, 0);
  EXPECT_EQ(g.WorkFiles(), 0u);
  EXPECT_FALSE(std::filesystem::exists(BackupOf(g.game)));
  EXPECT_TRUE(g.Archive() == old);
}

TEST(ArchiveRebuild, AMissingShortOrForeignArchiveFailsWithoutChangingAnything) {
  for (const char* fault : {"missing", "short", "bad-signature"}) {
    ArchiveGame g(std::string("--archive ") + fault);
    const std::vector<uint8_t> old = g.Archive();
    EXPECT_FALSE(g.Ensure()) << fault;
    EXPECT_TRUE(g.Archive() == old) << fault;
    EXPECT_FALSE(std::filesystem::exists(BackupOf(g.game))) << fault;
    EXPECT_EQ(g.WorkFiles(), 0u) << fault;
    std::filesystem::remove_all(g.root);
  }
  ArchiveGame g;
  std::vector<uint8_t> bytes = g.Archive();
  bytes.resize(ARCHIVE_DATA_OFFSET - 1);  // one byte short of the directory
  WriteWholeFile(ArchiveOf(g.game), bytes);
  EXPECT_FALSE(g.Ensure());
}

TEST(ArchiveRebuild, ADamagedTeamPictureStopsTheRebuildBeforeAnythingMoves) {
  ArchiveGame g;
  std::vector<uint8_t> bytes = g.Archive();
  // A copy token whose source lies before the picture, as the first token of entry 445.
  const ArchiveEntry e = EntryIn(bytes, 445);
  // These bytes are distance 64, length code 0, direction 0. At pixel 0 the source would be -64,
  // so the decoder fails on the first token of this entry, which belongs to the first team.
  bytes[e.dataOffset] = 0x10;
  bytes[e.dataOffset + 1] = 0x80;
  bytes[e.dataOffset + 2] = 0x00;
  WriteWholeFile(ArchiveOf(g.game), bytes);
  EXPECT_FALSE(g.Ensure());
  EXPECT_TRUE(g.Archive() == bytes);
  EXPECT_FALSE(std::filesystem::exists(BackupOf(g.game)));
}

TEST(ArchiveRebuild, ATeamPictureLargerThanTheBuffersIsRefused) {
  ArchiveGame g;
  const std::vector<uint8_t> old = g.Archive();
  // Room for 500 pixels, less than the larger team pictures need. The rebuild has to compare sizes
  // before it reads or decodes into the buffers.
  std::vector<uint8_t> small(1000);
  const ArchiveBuffers buffers{small.data(), small.size(), small.data(), small.size()};
  EXPECT_FALSE(EnsureArchiveExpanded(g.Folders(), buffers));
  EXPECT_TRUE(g.Archive() == old);
}

TEST(ArchiveRebuild, AReadOnlyArchiveIsRebuiltAndAnOlderBackupReplaced) {
  ArchiveGame g;
  const std::vector<uint8_t> old = g.Archive();
  WriteWholeFile(BackupOf(g.game), std::string("an older backup"));
  // Both files are read-only, so opening either one for writing may be refused. The rebuild has to
  // replace them, and the older backup gives way to the archive as it was just before.
  ASSERT_EQ(::chmod(BackupOf(g.game).c_str(), 0444), 0);
  ASSERT_EQ(::chmod(ArchiveOf(g.game).c_str(), 0444), 0);
  ASSERT_TRUE(g.Ensure());
  ExpectRebuiltFrom(old, g.Archive());
  EXPECT_TRUE(ReadWholeFile(BackupOf(g.game)) == old);
}

TEST(ArchiveRebuild, AFailureAtAnyWriteOrMoveLeavesTheGameAnArchive) {
  ArchiveGame g;
  const std::vector<uint8_t> old = g.Archive();
  // Count the writes and moves of one good rebuild first.
  int writes = 0, moves = 0;
  {
    FaultSeam counting;
    ASSERT_TRUE(g.Ensure());
    writes = counting.writes;
    moves = counting.moves;
  }
  ASSERT_GT(writes, 100);
  ASSERT_EQ(moves, 2);
  const std::vector<uint8_t> rebuilt = g.Archive();
  // Writes: the header, the directory, the first and last entries' data, and a sample between.
  std::vector<int> chosen = {0, 1, 2, 3, writes / 3, writes / 2, writes - 2, writes - 1};
  for (int failWrite : chosen) {
    WriteWholeFile(ArchiveOf(g.game), old);
    std::filesystem::remove(BackupOf(g.game));
    FaultSeam fault;
    fault.failWrite = failWrite;
    EXPECT_FALSE(g.Ensure()) << "write " << failWrite;
    EXPECT_TRUE(g.Archive() == old) << "write " << failWrite;
    EXPECT_FALSE(std::filesystem::exists(BackupOf(g.game))) << "write " << failWrite;
  }
  for (bool halfCopy : {false, true})
    for (int failMove : {0, 1}) {
      WriteWholeFile(ArchiveOf(g.game), old);
      WriteWholeFile(BackupOf(g.game), std::string("older"));
      FaultSeam fault;
      fault.failMove = failMove;
      fault.leaveHalfCopy = halfCopy;
      EXPECT_FALSE(g.Ensure()) << "move " << failMove;
      // The rebuilt file beside the archive failed, or its taking the archive's name: either way
      // the archive never left its name, and nothing of the rebuild stays beside it.
      EXPECT_TRUE(g.Archive() == old) << "move " << failMove << (halfCopy ? " half copy" : "");
      EXPECT_FALSE(std::filesystem::exists(ArchiveOf(g.game) + ".rebuilt")) << "move " << failMove;
    }
  // And the next attempt without faults succeeds.
  ASSERT_TRUE(g.Ensure());
  EXPECT_TRUE(g.Archive() == rebuilt);
}

TEST(ArchiveRebuild, DataAreasOutOfOrderAreLaidBackToBackAndStillFound) {
  ArchiveGame g;
  std::vector<uint8_t> bytes = g.Archive();
  // Swap the data of entries 0 and 1 and leave a gap before them: the directory still finds them.
  const ArchiveEntry e0 = EntryIn(bytes, 0), e1 = EntryIn(bytes, 1);
  // The new file is the header and directory, 16 filler bytes, entry 1's data, entry 0's data,
  // then the rest unchanged. The directory copied here still holds the old offsets until it is
  // patched below.
  std::vector<uint8_t> moved(bytes.begin(), bytes.begin() + e0.dataOffset);
  moved.insert(moved.end(), 16, 0xCC);
  const uint32_t at1 = static_cast<uint32_t>(moved.size());
  const std::vector<uint8_t> d1 = StoredBytes(bytes, e1), d0 = StoredBytes(bytes, e0);
  moved.insert(moved.end(), d1.begin(), d1.end());
  const uint32_t at0 = static_cast<uint32_t>(moved.size());
  moved.insert(moved.end(), d0.begin(), d0.end());
  // Measured after both entries are in and before the rest is added, so it is how far entries 2
  // and up move. With the two entries back to back at first, that is the 16 filler bytes.
  const int32_t shift = static_cast<int32_t>(moved.size()) - static_cast<int32_t>(e1.dataOffset + e1.storedSize);
  moved.insert(moved.end(), bytes.begin() + e1.dataOffset + e1.storedSize, bytes.end());
  for (int i = 2; i < ARCHIVE_ENTRY_COUNT; ++i) {
    const size_t at = ARCHIVE_DIRECTORY_OFFSET + ARCHIVE_ENTRY_SIZE * i + 20;
    // Byte 20 of a directory entry is its data offset.
    Put32Le(moved, at, GetLe32(moved, at) + shift);
  }
  Put32Le(moved, ARCHIVE_DIRECTORY_OFFSET + 20, at0);
  Put32Le(moved, ARCHIVE_DIRECTORY_OFFSET + ARCHIVE_ENTRY_SIZE + 20, at1);
  WriteWholeFile(ArchiveOf(g.game), moved);
  ASSERT_TRUE(g.Ensure());
  const std::vector<uint8_t> now = g.Archive();
  uint32_t expected = ARCHIVE_DATA_OFFSET;
  for (int i = 0; i < ARCHIVE_ENTRY_COUNT; ++i) {
    const ArchiveEntry before = EntryIn(moved, i), after = EntryIn(now, i);
    // The rebuild follows directory order, not file order: entry 0 comes first again and the gap
    // is gone.
    ASSERT_EQ(after.dataOffset, expected) << i;
    expected += after.storedSize;
    if (TeamOfEntry(i) == 0) {
      ASSERT_TRUE(StoredBytes(now, after) == StoredBytes(moved, before)) << i;
    }
  }
}
