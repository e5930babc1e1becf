// Damaged image blocks inside a car set whose trailer is good: a helmet sheet that cannot be read
// fails the load (it is never dropped), and a save that cannot copy or read a stored image fails,
// naming the image, and leaves the old file as it was.
#include <gtest/gtest.h>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "carset_test_fixture.h"
#include "document/carset_ids.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct CarSetDamage : CarSetTest {
  std::string good;
  Bytes valid;
  void SetUp() override {
    for (int v = 0; v < 2; ++v) {
      const Bytes sheet = SectionTestImage(SECTION_HELMETS, static_cast<GraphicsVariant>(v), 40 + v, true);
      std::memcpy(HelmetSheet(app, static_cast<GraphicsVariant>(v)), sheet.data(), sheet.size());
      app.helmetsPresent[v] = 1;
    }
    LoadSlotFromTestBitmap(*this, CarSlotRef(app, 2, VARIANT_HARDWARE), 7, true);
    LoadSlotFromTestBitmap(*this, CockpitSlotRef(app, 4, VARIANT_SOFTWARE), 8, true);
    good = Path("GOOD.ZRV");
    ASSERT_EQ(SaveCarSet(app, good), CARSET_SAVED);
    valid = ReadWholeFile(good);
  }
  // The file offset of a slot's block, from the section directory and its table.
  uint32_t BlockOffset(CarSetSection section, int index, GraphicsVariant variant) const {
    const CarSetSectionLayout& layout = SectionLayout(section);
    const uint32_t start = GetU32(valid.data() + layout.directoryOffset + 1);
    return GetU32(valid.data() + start + SectionBlockEntryOffset(layout, index, variant));
  }
  // The good file with one block's size field changed and the trailer made right again.
  std::string WithBlockSize(CarSetSection section, int index, GraphicsVariant variant, int delta) {
    Bytes bytes = valid;
    const uint32_t at = BlockOffset(section, index, variant) + 1;
    PutU32At(bytes, at, GetU32(bytes.data() + at) + static_cast<uint32_t>(delta));
    RefinishFile(bytes);
    const std::string path = Path("DAMAGED.ZRV");
    WriteWholeFile(path, bytes);
    return path;
  }
};

TEST_F(CarSetDamage, AHelmetSheetThatCannotBeReadFailsTheLoad) {
  AllocatedApp other;
  NewCarSet(other.app);
  // A size one short cuts either stream; one byte more is damage only to Rle8, which must use up
  // its bytes exactly (the 16-bit stream stops once the image is complete).
  const std::pair<GraphicsVariant, int> cases[] = {
      {VARIANT_SOFTWARE, -1}, {VARIANT_SOFTWARE, 1}, {VARIANT_HARDWARE, -1}, {VARIANT_HARDWARE, -200}};
  for (const auto& [v, delta] : cases) {
    {
      const std::string path = WithBlockSize(SECTION_HELMETS, 0, v, delta);
      const DocumentSnapshot before = SnapshotDocument(other.app);
      EXPECT_FALSE(LoadCarSet(other.app, path)) << v << " " << delta;
      EXPECT_EQ(other.app.pendingMessage, IDS_CARSET_CORRUPT);
      EXPECT_TRUE(SameDocument(SnapshotDocument(other.app), before));
    }
  }
  ASSERT_TRUE(LoadCarSet(other.app, good));
  EXPECT_EQ(other.app.helmetsPresent[0], 1u);
  EXPECT_EQ(other.app.helmetsPresent[1], 1u);
}

TEST_F(CarSetDamage, ASaveThatCannotHaveAStoredImageNamesItAndKeepsTheOldFile) {
  struct Case {
    CarSetSection section;
    int index;
    GraphicsVariant variant;
  };
  for (const Case& c : {Case{SECTION_CARS, 2, VARIANT_HARDWARE}, Case{SECTION_COCKPITS, 4, VARIANT_SOFTWARE}}) {
    const std::string damaged = WithBlockSize(c.section, c.index, c.variant, -3);
    AllocatedApp other;
    NewCarSet(other.app);
    std::strcpy(other.app.workFolder, app.workFolder);
    // Only the helmets are read by the load: the damage shows when the image is wanted.
    ASSERT_TRUE(LoadCarSet(other.app, damaged));
    const Bytes before = ReadWholeFile(damaged);
    const std::vector<std::string> files = ListFiles(folder);
    CarSetSaveFailure failure;
    for (const std::string& target : {damaged, Path("NEW.ZRV")}) {
      EXPECT_EQ(SaveCarSet(other.app, target, nullptr, nullptr, &failure), CARSET_SAVE_FAILED);
      EXPECT_TRUE(failure.imageFailed);
      EXPECT_EQ(failure.section, c.section);
      EXPECT_EQ(failure.index, c.index);
      EXPECT_EQ(failure.variant, c.variant);
      EXPECT_EQ(ReadWholeFile(damaged), before);
      EXPECT_EQ(ListFiles(folder), files) << "no work file or partial file is left";
    }
  }
  // A save that fails for another reason names no image.
  CarSetSaveFailure failure;
  EXPECT_EQ(SaveCarSet(app, Path("missing-folder/SET.ZRV"), nullptr, nullptr, &failure), CARSET_SAVE_FAILED);
  EXPECT_FALSE(failure.imageFailed);
}

}  // namespace
