// An export changes only what changed: a car set imported from the game, saved and reopened,
// exports back without rewriting any picture the game already holds (the Hardware tyre bitmaps
// keep their low colour bits), and a picture changed since is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "transfer/export_unchanged.h"
#include "transfer/export_worker.h"
#include "transfer/import_worker.h"
#include "transfer_fixture.h"

namespace {

struct ExportUnchangedTest : TransferTest {
  // Every item of the game into the car set, then through a car-set file and back.
  void ImportSaveReopen() {
    ImportEverythingThroughACarSetFile();
    SetExportOptions(app, app.transferOptions);
  }
  bool Journalled(const ExportOutcome& outcome, const std::string& nameContains) const {
    for (const JournalEntry& entry : outcome.journal.entries) {
      std::string path = entry.relativePath;
      std::transform(path.begin(), path.end(), path.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
      if (path.find(nameContains) != std::string::npos) return true;
    }
    return false;
  }
};

// The picture files of a snapshot: JAM files, bitmaps and the menu archive (not the executable,
// the save-state file or the journal's own folder).
std::vector<std::string> PictureFiles(const std::vector<std::string>& names) {
  std::vector<std::string> pictures;
  for (const std::string& name : names) {
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    const std::string end = upper.size() > 4 ? upper.substr(upper.size() - 4) : "";
    const bool picture = end == ".JAM" || end == ".BMP" || end == ".BIN";  // .BIN: the menu archive
    if (picture && upper.find("JOURNAL") == std::string::npos) pictures.push_back(name);
  }
  return pictures;
}

}  // namespace

TEST_F(ExportUnchangedTest, AReopenedImportExportsBackWithoutRewritingAPicture) {
  ImportSaveReopen();
  const auto before = SnapshotFolder(game);
  const ExportOutcome outcome = ExportToGame(app, app.transferOptions, GameTransferOperations(), nullptr);
  ASSERT_TRUE(outcome.succeeded) << outcome.message;
  EXPECT_EQ(PictureFiles(SnapshotDifferences(before, SnapshotFolder(game))), std::vector<std::string>{})
      << "every picture the game holds is left as it was";
  // The Hardware tyre textures (kept at 5-6-5 in the car set) and the cars are among them.
  const auto left = [&](const std::string& name) {
    for (int box : outcome.picturesLeftAlone)
      for (const TransferBox& item : TransferBoxes())
        if (item.box == box && TransferBoxName(item) == name) return true;
    return false;
  };
  EXPECT_TRUE(left("tyre:0:hardware"));
  EXPECT_TRUE(left("tyre:1:hardware"));
  EXPECT_TRUE(left("car:0:software"));
  EXPECT_TRUE(left("cockpit:10:hardware"));
  EXPECT_TRUE(left("menu:3"));
  ASSERT_FALSE(outcome.journal.entries.empty()) << "the tables are written";
  for (const char* name : {"WHBRIDG", "HELMETS", "PODGEN"})
    EXPECT_FALSE(Journalled(outcome, name)) << name << ": the journal keeps no copy of what is not written";
}

TEST_F(ExportUnchangedTest, AChangedPictureIsWrittenAndTheOthersAreNot) {
  ImportSaveReopen();
  LoadSlotFromTestBitmap(*this, CockpitSlotRef(app, 4, VARIANT_SOFTWARE), 7);
  SetExportOptions(app, app.transferOptions);
  ASSERT_FALSE(GameHoldsPicture(app, TransferBox{0, 0, TK_COCKPIT, 4, VARIANT_SOFTWARE}));
  const auto before = SnapshotFolder(game);
  const ExportOutcome outcome = ExportToGame(app, app.transferOptions, GameTransferOperations(), nullptr);
  ASSERT_TRUE(outcome.succeeded) << outcome.message;
  const std::vector<std::string> changed = PictureFiles(SnapshotDifferences(before, SnapshotFolder(game)));
  ASSERT_EQ(changed.size(), 1u);
  std::string upper = changed[0];
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
  EXPECT_NE(upper.find("ZRVJAMS/"), std::string::npos) << changed[0] << ": the Software cockpit only";
}

TEST(ExportUnchanged, PicturesCompareAtTheDepthTheCarSetKeeps) {
  std::vector<uint8_t> a(DibSize(3, 2, VARIANT_HARDWARE)), b(a.size());
  MakeBlankImage(a.data(), 3, 2, MakeColourRef(0x80, 0x40, 0x20), 0, VARIANT_HARDWARE);
  MakeBlankImage(b.data(), 3, 2, MakeColourRef(0x87, 0x43, 0x27), 0, VARIANT_HARDWARE);  // only the low bits differ
  EXPECT_TRUE(SamePictureAtCarSetDepth(a.data(), b.data(), 3, 2, VARIANT_HARDWARE));
  MakeBlankImage(b.data(), 3, 2, MakeColourRef(0x88, 0x40, 0x20), 0, VARIANT_HARDWARE);
  EXPECT_FALSE(SamePictureAtCarSetDepth(a.data(), b.data(), 3, 2, VARIANT_HARDWARE));
  std::vector<uint8_t> s(DibSize(3, 2, VARIANT_SOFTWARE)), t(s.size());
  MakeBlankImage(s.data(), 3, 2, 0, 40, VARIANT_SOFTWARE);
  MakeBlankImage(t.data(), 3, 2, 0, 41, VARIANT_SOFTWARE);
  EXPECT_FALSE(SamePictureAtCarSetDepth(s.data(), t.data(), 3, 2, VARIANT_SOFTWARE)) << "Software indexes exactly";
}
