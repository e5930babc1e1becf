// The export's preparation and its seventeen steps: order, progress texts and the message of a
// failure in each step, with recorded operations.
#include <gtest/gtest.h>

#include "resources/ids_game.h"
#include "resources/ids_graphics.h"
#include "resources/ids_progress.h"
#include "resources/ids_shell.h"
#include "resources/ids_transfer.h"
#include "transfer/export_worker.h"
#include "transfer_fixture.h"

namespace {

// Runs PrepareExport and RunExportWorker against operations that RecordingOps notes down, so each
// test can compare the exact calls, their order and their arguments. ProgressLog stands at the
// other end of a ProgressReporter and collects what the worker reports. A test first marks what
// the car set holds, then chooses items through the options array, and only then prepares or runs
// the export. One recorder may serve both phases, in which case its list begins with the call made
// during preparation. Failures are provoked by making the n-th recorded call fail or by taking an
// operation away.
struct ProgressLog {
  std::vector<unsigned> actions;
  std::vector<std::pair<int, int>> counters;
  int steps = 0;
  std::vector<unsigned> files;
  ProgressReporter Reporter() {
    ProgressReporter r;
    // The callbacks receive this pointer as their first argument, so the log must outlive the
    // reporter and must not be moved or copied while an export runs.
    r.context = this;
    // The lambdas capture nothing and reach the log through the context alone. Of the two numbers
    // given, only the item is kept.
    r.setAction = [](void* c, unsigned, unsigned item) { static_cast<ProgressLog*>(c)->actions.push_back(item); };
    r.setCounter = [](void* c, int n, int total) { static_cast<ProgressLog*>(c)->counters.emplace_back(n, total); };
    r.step = [](void* c, int delta) { static_cast<ProgressLog*>(c)->steps += delta; };
    r.setFile = [](void* c, const char*, unsigned control) { static_cast<ProgressLog*>(c)->files.push_back(control); };
    return r;
  }
};

}  // namespace

struct ExportWorkerTest : TransferTest {
  // Every graphic of the car set filled from a file, both helmet sheets held.
  void FillEverything() {
    // Only the state behind each slot's pointer is set and no picture is loaded, which is enough
    // to make the worker treat the slot as filled.
    for (const SlotRef& slot : CarSetSlots(app)) *slot.state = SLOT_FILE;
    app.helmetsPresent[0] = app.helmetsPresent[1] = 1;
    for (int t = 0; t < TEAM_COUNT; ++t) app.teams[t].numberPlacementSet = 1;
  }
};

TEST_F(ExportWorkerTest, FullExportRunsTheStepsInOrderWithTheirProgressTexts) {
  FillEverything();
  RecordingOps recording;
  uint8_t options[TRANSFER_OPTIONS_SIZE];
  SetExportOptions(app, options);
  ASSERT_TRUE(PrepareExport(app, options, recording.ops, nullptr, "", nullptr));
  // Seven groups have one unit per team (cars, cockpits and pit crews in two variants each, and
  // the menus), 11 * 7 = 77. The ten others are 2 helmet sheets, 4 tyre textures, 2 rain tyres and
  // 2 pit stands, which gives 87. Tables, season and number placement add nothing.
  EXPECT_EQ(app.progressTotal, 11 * 7 + 10);
  ProgressLog log;
  const ProgressReporter reporter = log.Reporter();
  ASSERT_TRUE(RunExportWorker(app, options, recording.ops, &reporter));

  // ensureArchiveExpanded comes from PrepareExport and the rest from RunExportWorker; both were
  // given the same recorder.
  std::vector<std::string> expected = {"ensureArchiveExpanded", "exportTables", "exportSeason"};
  for (int v = 0; v < 2; ++v)
    for (int t = 0; t < TEAM_COUNT; ++t) expected.insert(expected.end(), {"fetchImage", "writeJam"});
  for (int t = 0; t < TEAM_COUNT; ++t) expected.push_back("writeNumberPlacement");
  expected.insert(expected.end(), {"writeHelmets", "writeHelmets", "writeTyreTexture", "writeTyreTexture",
                                   "writeTyreTexture", "writeTyreTexture", "writeRainTyre", "writeRainTyre"});
  for (int v = 0; v < 2; ++v)
    for (int t = 0; t < TEAM_COUNT; ++t) expected.insert(expected.end(), {"fetchImage", "writeJam"});
  for (int v = 0; v < 2; ++v)
    for (int t = 0; t < TEAM_COUNT; ++t) expected.push_back("writePitCrew");
  expected.insert(expected.end(), {"fetchImage", "writeJam", "fetchImage", "writeJam"});
  for (int t = 0; t < TEAM_COUNT; ++t) expected.push_back("writeTeamMenu");
  EXPECT_EQ(recording.Names(), expected);

  // JamIds and variants of the JAM writes: cars, cockpits, then the pit stand.
  std::vector<std::pair<int, int>> jams;
  for (const RecordedCall& call : recording.calls)
    if (call.name == "writeJam") jams.emplace_back(call.a, call.b);
  // 2 variants of 11 cars, 2 of 11 cockpits and 2 pit stands: 22 + 22 + 2 = 46.
  ASSERT_EQ(jams.size(), 46u);
  EXPECT_EQ(jams[0], std::make_pair(0, 0));
  EXPECT_EQ(jams[11], std::make_pair(0, 1));
  EXPECT_EQ(jams[22], std::make_pair(35, 0));
  // Index 43 is the last Hardware cockpit: the cockpits begin at JamId 35, so the eleventh team
  // has 35 + 10 = 45.
  EXPECT_EQ(jams[43], std::make_pair(45, 1));
  EXPECT_EQ(jams[44], std::make_pair(59, 0));
  EXPECT_EQ(jams[45], std::make_pair(59, 1));

  // Fourteen texts for seventeen steps: tables, season and number placement announce none, and the
  // two rain tyre writes share one.
  const std::vector<unsigned> actions = {
      PROGRESS_ITEM_CARS_SOFTWARE,      PROGRESS_ITEM_CARS_HARDWARE,      PROGRESS_ITEM_HELMETS_SOFTWARE,
      PROGRESS_ITEM_HELMETS_HARDWARE,   PROGRESS_ITEM_TYRES_SOFTWARE,     PROGRESS_ITEM_TYRES_HARDWARE,
      PROGRESS_ITEM_RAIN_TYRES,         PROGRESS_ITEM_COCKPITS_SOFTWARE,  PROGRESS_ITEM_COCKPITS_HARDWARE,
      PROGRESS_ITEM_PIT_CREW_SOFTWARE,  PROGRESS_ITEM_PIT_CREW_HARDWARE,  PROGRESS_ITEM_PIT_STAND_SOFTWARE,
      PROGRESS_ITEM_PIT_STAND_HARDWARE, PROGRESS_ITEM_DRIVER_MENUS};
  EXPECT_EQ(log.actions, actions);
  // The deltas must add up to the total computed beforehand (87), or the progress would end short
  // of its end or run past it.
  EXPECT_EQ(log.steps, app.progressTotal);
  EXPECT_EQ(log.files, std::vector<unsigned>{PROGRESS_NAME_MENU_ARCHIVE});
  // One series of eleven counts is reported, although seven groups of eleven are exported.
  ASSERT_EQ(log.counters.size(), 11u);
  EXPECT_EQ(log.counters.front(), std::make_pair(1, 11));
  EXPECT_EQ(log.counters.back(), std::make_pair(11, 11));
}

TEST_F(ExportWorkerTest, AFailureInEachStepEndsTheWorkerWithItsMessage) {
  FillEverything();
  uint8_t options[TRANSFER_OPTIONS_SIZE];
  SetExportOptions(app, options);
  size_t total = 0;
  {
    // A run without a failure counts the calls, so the loop below follows the worker if steps are
    // added. PrepareExport is not called here, so the archive expansion is not among them.
    RecordingOps all;
    ASSERT_TRUE(RunExportWorker(app, options, all.ops, nullptr));
    total = all.calls.size();
  }
  for (size_t n = 1; n <= total; ++n) {
    RecordingOps recording;
    recording.failAt = static_cast<int>(n);
    // Cleared on each pass, or the message of the pass before could satisfy the check below.
    app.pendingMessage = 0;
    int step = 0;
    EXPECT_FALSE(RunExportWorker(app, options, recording.ops, nullptr, &step)) << n;
    // The failing call is recorded too, so a failure at call n leaves exactly n entries and the
    // last one names the culprit.
    EXPECT_EQ(recording.calls.size(), n) << "the first failure ends the worker";
    const std::string& name = recording.calls.back().name;
    // The default also covers fetchImage: n = 1 fails in exportTables and expects
    // IDS_GAME_WRITE_FAILED, while n = 3 fails in the first car's fetchImage and expects this one.
    unsigned expected = IDS_JAM_WRITE_FAILED;
    if (name == "exportTables" || name == "exportSeason" || name == "writeNumberPlacement") expected = IDS_GAME_WRITE_FAILED;
    // writeHelmets: the helmets' JAM file could not be written, and that is what the message says.
    if (name == "writeTeamMenu") expected = IDS_ARCHIVE_WRITE_FAILED;
    EXPECT_EQ(app.pendingMessage, expected) << n << " " << name;
    EXPECT_EQ(ExportStepMessage(step), expected) << n;
  }
}

TEST_F(ExportWorkerTest, NothingSelectedIsRienAExporterAndTouchesNothing) {
  RecordingOps recording;
  uint8_t options[TRANSFER_OPTIONS_SIZE] = {};
  EXPECT_FALSE(PrepareExport(app, options, recording.ops, nullptr, "", nullptr));
  EXPECT_EQ(app.pendingMessage, static_cast<unsigned>(IDS_NOTHING_TO_EXPORT));
  // The refusal comes before any operation, the archive expansion included.
  EXPECT_TRUE(recording.calls.empty());
}

TEST_F(ExportWorkerTest, OnlyDataGroupsCountNoProgressAndTouchNoGraphic) {
  FillEverything();
  RecordingOps recording;
  uint8_t options[TRANSFER_OPTIONS_SIZE] = {};
  options[800] = options[803] = 1;
  ASSERT_TRUE(PrepareExport(app, options, recording.ops, nullptr, "", nullptr));
  EXPECT_EQ(app.progressTotal, 0);
  ASSERT_TRUE(RunExportWorker(app, options, recording.ops, nullptr));
  EXPECT_EQ(recording.Names(), std::vector<std::string>{"exportTables"});
  // Both options are served by a single call whose mask joins three flags.
  EXPECT_EQ(recording.calls[0].a, static_cast<int>(GT_TEAM_NAMES | GT_ENGINE_NAMES | GT_DRIVER_NAMES));
}

TEST_F(ExportWorkerTest, HelmetsAndStandsOnlyForAVariantThatHoldsThem) {
  RecordingOps recording;
  uint8_t options[TRANSFER_OPTIONS_SIZE] = {};
  // Helmets and pit stands are asked for in both variants, but the car set holds only the Hardware
  // helmets and the Software stand. The other two are passed over without failing the run.
  options[111] = options[211] = options[114] = options[214] = 1;
  app.helmetsPresent[1] = 1;
  app.pitStands[0].state = SLOT_FILE;
  ASSERT_TRUE(RunExportWorker(app, options, recording.ops, nullptr));
  // exportTables is called even when only graphics are chosen.
  EXPECT_EQ(recording.Names(), (std::vector<std::string>{"exportTables", "writeHelmets", "fetchImage", "writeJam"}));
  EXPECT_EQ(recording.calls[1].b, VARIANT_HARDWARE);
  EXPECT_EQ(recording.calls[3].b, VARIANT_SOFTWARE);
}

TEST_F(ExportWorkerTest, ArchivePreparationFailureIsItsMessageAndNothingIsWritten) {
  FillEverything();
  RecordingOps recording;
  // Calls are counted from 1, so this fails the very first one, the archive expansion.
  recording.failAt = 1;
  uint8_t options[TRANSFER_OPTIONS_SIZE] = {};
  options[253] = 1;
  EXPECT_FALSE(PrepareExport(app, options, recording.ops, nullptr, "", nullptr));
  EXPECT_EQ(app.pendingMessage, static_cast<unsigned>(IDS_ARCHIVE_WRITE_FAILED));
  EXPECT_EQ(recording.Names(), std::vector<std::string>{"ensureArchiveExpanded"});
}

TEST_F(ExportWorkerTest, AnOperationTheProgramLacksFailsItsStepInsteadOfPassingForDone) {
  FillEverything();
  RecordingOps recording;
  recording.ops.writePitCrew = nullptr;
  uint8_t options[TRANSFER_OPTIONS_SIZE] = {};
  options[372] = 1;
  int step = 0;
  EXPECT_FALSE(RunExportWorker(app, options, recording.ops, nullptr, &step));
  // Counting from 1: tables, season, two car steps, number placement, two helmet, two tyre, one
  // rain tyre and two cockpit steps make 12, so the Software pit crew is step 13.
  EXPECT_EQ(step, 13);
  EXPECT_EQ(app.pendingMessage, static_cast<unsigned>(IDS_JAM_WRITE_FAILED));
}
