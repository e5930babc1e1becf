// A restore on a nearly full drive (a small memory file system mounted for the test; skipped where
// the test may not mount one): the files that free room go first, so a restore needs no more room
// than the export took; and when even that is lacking, it says how much it needs and changes nothing.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file_system.h"
#include "platform/free_space.h"
#include "transfer/export_journal.h"
#include "transfer_fixture.h"

namespace {

constexpr size_t KB = 1024;

struct SmallDisk {
  std::string root;
  bool mounted = false;
  explicit SmallDisk(const std::string& folder) : root(folder + "/small") {
    std::filesystem::create_directories(root);
    mounted = ::mount("tmpfs", root.c_str(), "tmpfs", 0, "size=2m") == 0;
  }
  ~SmallDisk() {
    if (mounted) ::umount2(root.c_str(), MNT_DETACH);
  }
};

std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 13 + seed);
  return bytes;
}

// Fills the drive until `leave` bytes are free.
void FillUntil(const std::string& path, const std::string& folder, uint64_t leave) {
  uint64_t room = 0;
  ASSERT_TRUE(FreeSpaceOf(folder, room));
  ASSERT_GT(room, leave);
  WriteWholeFile(path, std::vector<uint8_t>(static_cast<size_t>(room - leave)));
}

}  // namespace

using RestoreFullDiskTest = CarSetTest;

TEST_F(RestoreFullDiskTest, FilesThatFreeRoomGoFirstAndALackOfRoomChangesNothing) {
  SmallDisk disk(folder);
  if (!disk.mounted) GTEST_SKIP() << "no small memory file system can be mounted here";
  const std::string game = disk.root + "/game";
  std::filesystem::create_directories(game);
  const std::string big = game + "/BIG.BIN", made = game + "/MADE.BIN", filler = disk.root + "/filler";
  const std::vector<uint8_t> original = Pattern(600 * KB, 1);
  WriteWholeFile(big, original);

  // The "export": the big file becomes small, a new one of 500 KB is created.
  ExportJournal journal;
  ASSERT_TRUE(WriteExportJournal(game, {{game + "\\BIG.BIN", true, 0, 0, 1, 1}, {game + "\\MADE.BIN", true, 0, 0, 1, 1}},
                                 "2027-01-02_12-00-00", journal));
  WriteWholeFile(big, std::string("x"));
  WriteWholeFile(made, Pattern(500 * KB, 2));
  ASSERT_TRUE(FinishExportJournal(journal, true));

  // 50 KB free: even with the created file removed first, the big one needs 100 KB more.
  FillUntil(filler, disk.root, 50 * KB);
  const auto before = SnapshotFolder(game);
  RestoreReport report;
  EXPECT_FALSE(RestoreExportJournal(game, journal, nullptr, nullptr, report));
  EXPECT_GE(report.roomNeeded, 100 * KB);
  EXPECT_LT(report.roomNeeded, 600 * KB) << "the room the created file frees counts";
  EXPECT_TRUE(report.restored.empty());
  EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{}) << "nothing changed";

  // 300 KB free: less than the big file, but enough once the created file is gone first.
  std::filesystem::remove(filler);
  FillUntil(filler, disk.root, 300 * KB);
  ASSERT_TRUE(RestoreExportJournal(game, journal, nullptr, nullptr, report)) << report.roomNeeded;
  EXPECT_EQ(ReadWholeFile(big), original);
  EXPECT_FALSE(std::filesystem::exists(made));
  for (const auto& item : std::filesystem::directory_iterator(game))
    EXPECT_NE(item.path().extension(), ".tmp") << item.path();
}
