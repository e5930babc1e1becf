// The import from the game: what is read at once, what only switches to SLOT_GAME, and what a
// failure leaves.
#include <gtest/gtest.h>

#include "transfer/import_worker.h"
#include "transfer_fixture.h"

using ImportWorkerTest = TransferTest;

TEST_F(ImportWorkerTest, NothingSelectedStillImportsTheEmptySetOfTables) {
  RecordingOps recording;
  uint8_t options[TRANSFER_OPTIONS_SIZE] = {};
  ASSERT_TRUE(RunImportWorker(app, options, recording.ops));
  // The table import is called even for an empty selection, with a mask of 0. Tests with few boxes
  // ticked therefore find it as their first call.
  ASSERT_EQ(recording.calls.size(), 1u);
  EXPECT_EQ(recording.calls[0].name, "importTables");
  EXPECT_EQ(recording.calls[0].a, 0);
}

TEST_F(ImportWorkerTest, EverythingSwitchesSlotsAndReadsDataHelmetsAndPlacements) {
  RecordingOps recording;
  uint8_t options[TRANSFER_OPTIONS_SIZE];
  SetImportOptions(options);
  ASSERT_TRUE(RunImportWorker(app, options, recording.ops));
  std::vector<std::string> expected = {"importTables", "importSeason", "readHelmets", "readHelmets"};
  for (int t = 0; t < TEAM_COUNT; ++t) expected.push_back("readNumberPlacement");
  // No picture is fetched: the graphics only change state, while the data, helmets and placements
  // are read at once.
  EXPECT_EQ(recording.Names(), expected);
  // All tables go into one call, with every bit of GT_ALL except 0x0040.
  EXPECT_EQ(recording.calls[0].a, static_cast<int>(GT_ALL & ~GameTableSet{0x0040}));
  EXPECT_EQ(recording.calls[2].b, VARIANT_SOFTWARE);
  EXPECT_EQ(recording.calls[3].b, VARIANT_HARDWARE);
  for (const SlotRef& slot : CarSetSlots(app)) EXPECT_EQ(*slot.state, SLOT_GAME);
  EXPECT_EQ(app.helmetsPresent[0], 1u);
  EXPECT_EQ(app.helmetsPresent[1], 1u);
}

TEST_F(ImportWorkerTest, HardwareCarOverAConvertedSoftwareCarKeepsItConvertedWithAnEmptyPath) {
  RecordingOps recording;
  ASSERT_TRUE(SetSlotSource(CarSlotRef(app, 2, VARIANT_HARDWARE), SLOT_FILE, "C:\\old.bmp"));
  ASSERT_TRUE(SetSlotSource(CarSlotRef(app, 2, VARIANT_SOFTWARE), SLOT_CONVERTED, "C:\\work\\Car021.tmp"));
  uint8_t options[TRANSFER_OPTIONS_SIZE] = {};
  // Box 202 is 200 + 2, the Hardware car of team 2 alone. The Software car is not ticked, yet the
  // import touches it: its state stays converted, but its path is emptied and no longer names the
  // earlier work file.
  options[202] = 1;
  ASSERT_TRUE(RunImportWorker(app, options, recording.ops));
  EXPECT_EQ(app.teams[2].carState[1], SLOT_GAME);
  EXPECT_EQ(app.teams[2].carState[0], SLOT_CONVERTED);
  EXPECT_STREQ(app.teams[2].carPath[0], "");
}

TEST_F(ImportWorkerTest, PlacementAloneWithNoCarReadsNone) {
  RecordingOps recording;
  uint8_t options[TRANSFER_OPTIONS_SIZE] = {};
  // The placement box works only together with a car. Adding box 105, which is 100 + 5, makes the
  // second run read the placement of team 5 and of no other team.
  options[809] = 1;
  ASSERT_TRUE(RunImportWorker(app, options, recording.ops));
  EXPECT_EQ(recording.Names(), std::vector<std::string>{"importTables"});
  options[105] = 1;
  recording.calls.clear();
  ASSERT_TRUE(RunImportWorker(app, options, recording.ops));
  ASSERT_EQ(recording.calls.size(), 2u);
  EXPECT_EQ(recording.calls[1].name, "readNumberPlacement");
  EXPECT_EQ(recording.calls[1].a, 5);
}

TEST_F(ImportWorkerTest, AFailedHelmetReadChangesNoHelmetAndStopsBeforeTheSlots) {
  RecordingOps recording;
  uint8_t options[TRANSFER_OPTIONS_SIZE];
  SetImportOptions(options);
  // The copy leaves out the Hardware sheet at the end of the buffer, so the comparison below
  // covers only the part before it, where the successful Software read might have left its pixels.
  const std::vector<uint8_t> helmets(app.helmetImages, app.helmetImages + HELMET_IMAGES_SIZE - HELMET_HARDWARE_DIB_SIZE);
  recording.failAt = 4;  // the Hardware read, after the Software one succeeded
  EXPECT_FALSE(RunImportWorker(app, options, recording.ops));
  // The Software flag stays 0 although its read succeeded: neither sheet is taken over until both
  // have been read.
  EXPECT_EQ(app.helmetsPresent[0], 0u);
  EXPECT_EQ(app.helmetsPresent[1], 0u);
  EXPECT_TRUE(std::equal(helmets.begin(), helmets.end(), app.helmetImages));
  // The slots are switched after the helmets, so a failed read leaves them as they were.
  EXPECT_EQ(app.teams[0].carState[0], SLOT_EMPTY);
}

TEST_F(ImportWorkerTest, MissingSeasonReaderFailsTheImportHonestly) {
  RecordingOps recording;
  recording.ops.importSeason = nullptr;
  uint8_t options[TRANSFER_OPTIONS_SIZE] = {};
  options[810] = 1;
  // A null reader must make the import fail, or the user would take the old season data for
  // freshly imported data.
  EXPECT_FALSE(RunImportWorker(app, options, recording.ops));
}

TEST_F(ImportWorkerTest, RealImportFromTheStandinReadsTablesAndHelmets) {
  UseStandin();
  uint8_t options[TRANSFER_OPTIONS_SIZE];
  std::string error;
  // "car" without a team or variant selects them all, which the check of team 7's Hardware car
  // relies on. Cockpits are not named, so theirs stays empty.
  ASSERT_TRUE(ParseTransferItems("teams,drivers,helmets,car", options, error));
  ASSERT_TRUE(RunImportWorker(app, options, GameTransferOperations()));
  EXPECT_STREQ(app.teams[0].teamName, season::TEAM_NAMES[0]);
  EXPECT_EQ(app.helmetsPresent[0], 1u);
  EXPECT_EQ(app.helmetsPresent[1], 1u);
  EXPECT_EQ(app.teams[7].carState[1], SLOT_GAME);
  EXPECT_EQ(app.teams[7].cockpitState[1], SLOT_EMPTY);
}
