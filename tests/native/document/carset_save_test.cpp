// Saving: direct write or work file and replacement, a save that fails half-way, progress, the
// slot normalisation, and saving over the file the document came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "carset_test_fixture.h"
#include "document/carset_image.h"
#include "graphics/conversion.h"
#include "platform/work_files.h"
#include "resources/ids_progress.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Saves car sets and checks both sides of the result: the bytes on disk and the state of the
// document. Pictures come from bitmaps in the test folder, from a SLOT_GAME source that can fail
// at a chosen call, or from the car set loaded before. A failed save is compared with a snapshot
// taken just before it, and a successful one is loaded into a second AllocatedApp, so nothing in
// the first document's memory can hide a loss. Recorder gathers the progress calls in the order
// they arrive.
struct Recorder {
  std::vector<std::string> events;
  int steps = 0;
};

// The callbacks capture nothing and reach the recorder through the context pointer, so the
// recorder has to outlive the reporter. Steps are summed apart from the events, which leaves the
// event list free of them.
ProgressReporter RecordingReporter(Recorder& r) {
  ProgressReporter p;
  p.context = &r;
  p.setFile = [](void* c, const char* path, unsigned control) {
    static_cast<Recorder*>(c)->events.push_back("file " + std::to_string(control) + " " + path);
  };
  p.setAction = [](void* c, unsigned templ, unsigned item) {
    static_cast<Recorder*>(c)->events.push_back("action " + std::to_string(templ) + " " + std::to_string(item));
  };
  p.setCounter = [](void* c, int n, int total) {
    static_cast<Recorder*>(c)->events.push_back(std::to_string(n) + "/" + std::to_string(total));
  };
  p.step = [](void* c, int delta) { static_cast<Recorder*>(c)->steps += delta; };
  return p;
}

// The files of a folder other than those named.
std::vector<std::string> OtherFiles(const std::string& folder, const std::vector<std::string>& known) {
  std::vector<std::string> other;
  for (const std::string& name : ListFiles(folder))
    if (std::find(known.begin(), known.end(), name) == known.end()) other.push_back(name);
  return other;
}

TEST_F(CarSetTest, NewPathIsWrittenDirectlyAndAnExistingOneReplaced) {
  const std::string path = Path("SET.ZRV");
  // The path does not exist yet. The second save below finds a file there and takes the other way,
  // through a work file that has to be gone from both folders afterwards.
  ASSERT_EQ(SaveCarSet(app, path), CARSET_SAVED);
  EXPECT_EQ(app.documentVersion, 110u);
  EXPECT_STREQ(app.documentPath, path.c_str());
  EXPECT_TRUE(ListFiles(app.workFolder).empty());
  const Bytes first = ReadWholeFile(path);

  std::strcpy(app.teams[4].teamName, "Jordan");
  app.documentModified = 1;
  ASSERT_EQ(SaveCarSet(app, path), CARSET_SAVED);
  const Bytes second = ReadWholeFile(path);
  EXPECT_NE(first, second);
  EXPECT_EQ(app.documentModified, 0u);
  // The work file went in place of the old file; nothing is left beside either.
  EXPECT_TRUE(ListFiles(app.workFolder).empty());
  EXPECT_TRUE(OtherFiles(folder, {"SET.ZRV"}).empty());
  AllocatedApp other;
  NewCarSet(other.app);
  ASSERT_TRUE(LoadCarSet(other.app, path));
  EXPECT_STREQ(other.app.teams[4].teamName, "Jordan");
}

// Kill the save half-way: the last image cannot be fetched (its bitmap is gone).
TEST_F(CarSetTest, FailingLastFetchKeepsTheOldFileAndTheDocument) {
  LoadSlotFromTestBitmap(*this, CarSlotRef(app, 0, VARIANT_SOFTWARE), 1);
  LoadSlotFromTestBitmap(*this, CockpitSlotRef(app, 5, VARIANT_HARDWARE), 2);
  // The Hardware pit stand is the last picture the save fetches, so by the time it fails the
  // others have been fetched and the output is well under way.
  const SlotRef lastSlot = PitStandSlotRef(app, VARIANT_HARDWARE);
  LoadSlotFromTestBitmap(*this, lastSlot, 3);
  const std::string path = Path("KEEP.ZRV");
  ASSERT_EQ(SaveCarSet(app, path), CARSET_SAVED);
  const Bytes old = ReadWholeFile(path);

  std::strcpy(app.teams[0].teamName, "Changed");
  app.documentModified = 1;
  LoadSlotFromTestBitmap(*this, CarSlotRef(app, 1, VARIANT_HARDWARE), 4);
  const std::string lastBitmap = Path("pic_last.bmp");
  const Bytes pixels = SectionTestImage(SECTION_PIT_STANDS, VARIANT_HARDWARE, 5);
  ASSERT_TRUE(SaveBitmapFile(lastBitmap, pixels.data(), 256, 176));
  // The bitmap exists while the slot is set and is deleted afterwards, so the failure comes during
  // the save and not from SetSlotSource.
  ASSERT_TRUE(SetSlotSource(lastSlot, SLOT_FILE, lastBitmap));
  ASSERT_TRUE(DeleteFileAt(lastBitmap));
  // Taken after all the changes, so it holds the unsaved name, the modified flag and the new slots
  // that the failed save must leave as they are.
  const DocumentSnapshot before = SnapshotDocument(app);
  const std::vector<std::string> filesBefore = ListFiles(folder);

  EXPECT_EQ(SaveCarSet(app, path), CARSET_SAVE_FAILED);
  EXPECT_EQ(ReadWholeFile(path), old);
  EXPECT_TRUE(SameDocument(SnapshotDocument(app), before));
  EXPECT_EQ(app.documentModified, 1u);
  // This car was fetched before the failure, yet its slot still names the bitmap. Had it become
  // SLOT_CARSET, it would point to a picture the old file does not hold.
  EXPECT_EQ(app.teams[1].carState[1], SLOT_FILE);
  EXPECT_TRUE(ListFiles(app.workFolder).empty()) << "the work file is deleted";
  EXPECT_EQ(ListFiles(folder), filesBefore);

  // The same to a new path: no partial file is left.
  const std::string fresh = Path("NEW.ZRV");
  // A new path is written directly, without a work file, so here the save has to delete its own
  // unfinished output.
  EXPECT_EQ(SaveCarSet(app, fresh), CARSET_SAVE_FAILED);
  EXPECT_FALSE(FileExists(fresh));
  EXPECT_TRUE(SameDocument(SnapshotDocument(app), before));
}

struct FailOnCall {
  int calls = 0;
  int failAt = 0;
};

bool CountingSource(void* context, AppState& app, CarSetSection section, int index, GraphicsVariant variant,
                    uint8_t* image) {
  auto& f = *static_cast<FailOnCall*>(context);
  // The count goes up before the comparison, so the first call is number 1 and a failAt of 0
  // matches no call. That is how the first save of the test below uses it, just to count.
  if (++f.calls == f.failAt) return false;
  (void)app;
  const Bytes picture = SectionTestImage(section, variant, index + 10 * variant, true);
  std::memcpy(image, picture.data(), picture.size());
  return true;
}

TEST_F(CarSetTest, AFetchFailingAtAnyImageFailsTheWholeSave) {
  for (int t = 0; t < TEAM_COUNT; ++t) {
    ASSERT_TRUE(SetSlotSource(CarSlotRef(app, t, VARIANT_SOFTWARE), SLOT_GAME));
    ASSERT_TRUE(SetSlotSource(DriverMenuSlotRef(app, t), SLOT_GAME));
  }
  const std::string path = Path("MENUS.ZRV");
  FailOnCall counting;
  const CarSetImageSource source{&counting, CountingSource};
  ASSERT_EQ(SaveCarSet(app, path, nullptr, &source), CARSET_SAVED);
  // 11 cars and 11 driver menus: each picture is fetched exactly once.
  EXPECT_EQ(counting.calls, 22);
  const Bytes old = ReadWholeFile(path);
  const size_t menus = GetU32(old.data() + 51);
  EXPECT_EQ(old[50], 11);
  // The menu table's offsets begin at byte 22. The first of them leads to a block, and the block's
  // first byte is its compression flag.
  EXPECT_EQ(old[GetU32(old.data() + menus + 22)], 1) << "menu sheets are always compressed";

  for (int failAt : {1, 12, 22}) {
    for (int t = 0; t < TEAM_COUNT; ++t) {
      // The slots are marked again because the successful save turned them into SLOT_CARSET. Those
      // pictures would be read from the stored file, and the failing source would not be called.
      ASSERT_TRUE(SetSlotSource(CarSlotRef(app, t, VARIANT_SOFTWARE), SLOT_GAME));
      ASSERT_TRUE(SetSlotSource(DriverMenuSlotRef(app, t), SLOT_GAME));
    }
    app.documentModified = 1;
    const DocumentSnapshot before = SnapshotDocument(app);
    FailOnCall failing{0, failAt};
    const CarSetImageSource bad{&failing, CountingSource};
    EXPECT_EQ(SaveCarSet(app, path, nullptr, &bad), CARSET_SAVE_FAILED) << failAt;
    EXPECT_EQ(failing.calls, failAt) << "the save stops at the first failure";
    EXPECT_EQ(ReadWholeFile(path), old) << failAt;
    EXPECT_TRUE(SameDocument(SnapshotDocument(app), before)) << failAt;
    EXPECT_TRUE(ListFiles(app.workFolder).empty()) << failAt;
  }
}

TEST_F(CarSetTest, ProgressGroupsCountersAndSteps) {
  LoadSlotFromTestBitmap(*this, CarSlotRef(app, 0, VARIANT_SOFTWARE), 1);
  LoadSlotFromTestBitmap(*this, CarSlotRef(app, 1, VARIANT_SOFTWARE), 2);
  ASSERT_TRUE(SetSlotSource(CarSlotRef(app, 1, VARIANT_HARDWARE), SLOT_CONVERTED));
  app.helmetsPresent[0] = 1;
  MakeBlankImage(HelmetSheet(app, VARIANT_SOFTWARE), 256, 330, COLOUR_TRANSPARENT, 0, VARIANT_SOFTWARE);
  LoadSlotFromTestBitmap(*this, TyreTextureSlotRef(app, 1, VARIANT_HARDWARE), 3, true);
  // Two Software cars, one converted Hardware car, one helmet sheet and one tyre texture make 5.
  // The steps reported during the save have to add up to this number, or a progress bar based on
  // it would not end at its full length.
  EXPECT_EQ(CarSetSaveStepCount(app), 5);

  Recorder recorder;
  const ProgressReporter reporter = RecordingReporter(recorder);
  const std::string path = Path("PROGRESS.ZRV");
  ASSERT_EQ(SaveCarSet(app, path, &reporter), CARSET_SAVED);
  EXPECT_EQ(app.progressTotal, 5);
  EXPECT_EQ(recorder.steps, 5);
  const std::vector<std::string> expected = {
      "file 0 " + path,
      "action 30004 5001", "1/2", "2/2",  // the counter restarts for each group
      "action 30004 5002", "1/1",         // the converted Hardware car counts, but stores nothing
      "action 30004 5003", "1/1",
      "action 30004 5011", "1/1",
  };
  EXPECT_EQ(recorder.events, expected);
}

TEST_F(CarSetTest, NoImagesNoSteps) {
  EXPECT_EQ(CarSetSaveStepCount(app), 0);
  Recorder recorder;
  const ProgressReporter reporter = RecordingReporter(recorder);
  ASSERT_EQ(SaveCarSet(app, Path("NONE.ZRV"), &reporter), CARSET_SAVED);
  EXPECT_EQ(recorder.steps, 0);
  EXPECT_EQ(recorder.events.size(), 1u);  // only the file name
}

TEST_F(CarSetTest, SlotsAreNormalisedOnlyAfterSuccess) {
  LoadSlotFromTestBitmap(*this, CarSlotRef(app, 2, VARIANT_SOFTWARE), 1);
  ASSERT_TRUE(SetSlotSource(CarSlotRef(app, 2, VARIANT_HARDWARE), SLOT_CONVERTED, Path("conv.bmp")));
  LoadSlotFromTestBitmap(*this, RainTyreSlotRef(app, 0), 2, true);
  LoadSlotFromTestBitmap(*this, PitCrewSlotRef(app, 6, VARIANT_HARDWARE), 3);
  ASSERT_EQ(SaveCarSet(app, Path("NORM.ZRV")), CARSET_SAVED);
  EXPECT_EQ(app.teams[2].carState[0], SLOT_CARSET);
  EXPECT_STREQ(app.teams[2].carPath[0], "");
  // A picture from a file is now stored in the car set, so its path is dropped. A converted slot
  // stores nothing there and keeps both its state and its path.
  EXPECT_EQ(app.teams[2].carState[1], SLOT_CONVERTED);
  EXPECT_STREQ(app.teams[2].carPath[1], Path("conv.bmp").c_str()) << "a conversion keeps its working file";
  EXPECT_EQ(app.tyres[0].rainState, SLOT_CARSET);
  EXPECT_STREQ(app.tyres[0].rainPath, "");
  EXPECT_EQ(app.teams[6].pitCrewState[1], SLOT_CARSET);
}

TEST_F(CarSetTest, PathLongerThanTheFieldIsRefused) {
  const DocumentSnapshot before = SnapshotDocument(app);
  const std::string path = Path(std::string(300, 'x') + ".ZRV");
  EXPECT_EQ(SaveCarSet(app, path), CARSET_SAVE_FAILED);
  EXPECT_TRUE(SameDocument(SnapshotDocument(app), before));
}

// Saving over the file the document was loaded from: every SLOT_CARSET image is read from the old
// file while the new one is written, and survives.
TEST_F(CarSetTest, SavingOverTheLoadedFileKeepsEveryStoredImage) {
  struct Expected {
    CarSetSection section;
    int index;
    GraphicsVariant variant;
    Bytes pixels;
  };
  std::vector<Expected> expected;
  // Loads a test bitmap into the slot and notes its pixels with the place to look for them later.
  // Each call has its own seed, so a picture that ended up in another slot would not match, and
  // flat and varied pictures are mixed.
  auto fill = [&](const SlotRef& slot, int seed, bool flat) {
    const Bytes image = LoadSlotFromTestBitmap(*this, slot, seed, flat);
    expected.push_back({GraphicSection(slot.graphic), slot.index, slot.variant, PixelsOf(image)});
  };
  fill(CarSlotRef(app, 0, VARIANT_SOFTWARE), 1, false);
  fill(CarSlotRef(app, 10, VARIANT_HARDWARE), 2, true);
  fill(CockpitSlotRef(app, 4, VARIANT_SOFTWARE), 3, true);
  fill(CockpitSlotRef(app, 4, VARIANT_HARDWARE), 4, false);
  fill(PitCrewSlotRef(app, 7, VARIANT_SOFTWARE), 5, false);
  fill(TyreTextureSlotRef(app, 0, VARIANT_SOFTWARE), 6, true);
  fill(TyreTextureSlotRef(app, 1, VARIANT_HARDWARE), 7, false);
  fill(RainTyreSlotRef(app, 1), 8, true);
  fill(PitStandSlotRef(app, VARIANT_SOFTWARE), 9, false);
  app.helmetsPresent[1] = 1;
  const Bytes helmet = SectionTestImage(SECTION_HELMETS, VARIANT_HARDWARE, 10);
  // Helmets have no slot with a source: the sheet lies in the document's memory, and
  // helmetsPresent says whether it counts. So it is copied in by hand and not through fill.
  std::memcpy(HelmetSheet(app, VARIANT_HARDWARE), helmet.data(), helmet.size());
  expected.push_back({SECTION_HELMETS, 0, VARIANT_HARDWARE, PixelsOf(helmet)});

  const std::string path = Path("SAME.ZRV");
  ASSERT_EQ(SaveCarSet(app, path), CARSET_SAVED);
  AllocatedApp second;
  // The second document saves over an existing file and needs a folder for its work file.
  std::strcpy(second.app.workFolder, app.workFolder);
  NewCarSet(second.app);
  ASSERT_TRUE(LoadCarSet(second.app, path));
  std::strcpy(second.app.teams[0].teamName, "Again");
  ASSERT_EQ(SaveCarSet(second.app, path), CARSET_SAVED);

  for (const Expected& e : expected) {
    // The pictures are read from the file after the second save. That save had only the old file
    // to take them from, so writing over it in place would have destroyed pictures not yet copied.
    Bytes out(SectionDibSize(SectionLayout(e.section), e.variant));
    ASSERT_EQ(ReadCarSetImage(path, 110, e.section, e.index, e.variant, CARSET_READ, out.data()),
              CARSET_IMAGE_STORED)
        << SectionLayout(e.section).name << " " << e.index << " " << e.variant;
    EXPECT_EQ(PixelsOf(out), e.pixels) << SectionLayout(e.section).name << " " << e.index;
  }
  AllocatedApp third;
  NewCarSet(third.app);
  ASSERT_TRUE(LoadCarSet(third.app, path));
  EXPECT_STREQ(third.app.teams[0].teamName, "Again");
  EXPECT_EQ(third.app.teams[4].cockpitState[0], SLOT_CARSET);
  EXPECT_EQ(third.app.teams[4].cockpitState[1], SLOT_CARSET);
  EXPECT_EQ(third.app.helmetsPresent[1], 1u);
  EXPECT_EQ(third.app.helmetsPresent[0], 0u);
}

// A converted slot without a working file is made from its partner and the file's path stored.
TEST_F(CarSetTest, PitStandConversionGoesToItsWorkingFile) {
  const Bytes software = LoadSlotFromTestBitmap(*this, PitStandSlotRef(app, VARIANT_SOFTWARE), 3);
  ASSERT_TRUE(SetSlotSource(PitStandSlotRef(app, VARIANT_HARDWARE), SLOT_CONVERTED));
  SlotRef hardware = PitStandSlotRef(app, VARIANT_HARDWARE);
  Bytes converted(GraphicDibSize(GRAPHIC_PIT_STAND, VARIANT_HARDWARE));
  // Starts as false so that the true expected below can only come from the fetch.
  bool hasImage = false;
  ASSERT_TRUE(FetchGraphicImage(app, hardware, QuietFetchOptions(app), converted.data(), hasImage));
  EXPECT_TRUE(hasImage);
  // The slot had no path, so the fetch wrote the converted picture to a file in the work folder
  // and put that path in the slot. Entry 1 is the Hardware variant.
  EXPECT_EQ(std::string(app.pitStands[1].path), std::string(app.workFolder) + "\\pitbox01.tmp");
  Bytes expected(converted.size());
  // The same conversion done directly on the Software picture gives the expected result. The whole
  // buffers are compared, header included.
  ASSERT_TRUE(SoftwareToHardware(software.data(), 256, 176, expected.data()));
  EXPECT_EQ(converted, expected);
}

}  // namespace
