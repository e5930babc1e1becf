// Number placements an export writes: only those that came from the game, a car-set file or the
// user, never the zeros of a new car set (the game would then draw every number at 0,0).
#include <gtest/gtest.h>

#include <vector>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "transfer/export_worker.h"
#include "transfer_fixture.h"

namespace {

struct ExportPlacementTest : TransferTest {
  std::vector<int> PlacementWrites(const RecordingOps& recording) const {
    std::vector<int> teams;
    for (const RecordedCall& call : recording.calls)
      if (call.name == "writeNumberPlacement") teams.push_back(call.a);
    return teams;
  }
};

}  // namespace

TEST_F(ExportPlacementTest, OnlyPlacementsThatWereSetAreWritten) {
  UseStandin("", false);
  for (int t = 0; t < TEAM_COUNT; ++t) app.teams[t].carState[0] = SLOT_FILE;  // every team has a car
  app.teams[2].numberPlacementSet = 1;
  app.teams[9].numberPlacementSet = 1;
  SetExportOptions(app, app.transferOptions);
  ASSERT_TRUE(Selected(app.transferOptions, DATA_GROUP_NUMBER_PLACEMENT));
  RecordingOps recording;
  ASSERT_TRUE(RunExportWorker(app, app.transferOptions, recording.ops, nullptr));
  EXPECT_EQ(PlacementWrites(recording), (std::vector<int>{2, 9}));
}

TEST_F(ExportPlacementTest, ANewCarSetDoesNotPreselectThePlacementAndKeepsItUnsetThroughItsFile) {
  UseStandin("", false);
  LoadSlotFromTestBitmap(*this, CarSlotRef(app, 1, VARIANT_SOFTWARE), 3);
  SetExportOptions(app, app.transferOptions);
  EXPECT_FALSE(Selected(app.transferOptions, DATA_GROUP_NUMBER_PLACEMENT));
  // Chosen by hand all the same: nothing of the placement is written.
  app.transferOptions[DATA_GROUP_NUMBER_PLACEMENT] = 1;
  RecordingOps recording;
  ASSERT_TRUE(RunExportWorker(app, app.transferOptions, recording.ops, nullptr));
  EXPECT_TRUE(PlacementWrites(recording).empty());
  // Saved and reopened, the zeros still are no placement; one read from the game is.
  ASSERT_EQ(SaveCarSet(app, Path("new.zrv")), CARSET_SAVED);
  ASSERT_TRUE(LoadCarSet(app, Path("new.zrv")));
  EXPECT_TRUE(PlacementTeams(app).empty());
  ASSERT_TRUE(GameTransferOperations().readNumberPlacement(nullptr, app, 1));
  EXPECT_EQ(PlacementTeams(app), std::vector<int>{1});
  ASSERT_EQ(SaveCarSet(app, Path("placed.zrv")), CARSET_SAVED);
  ASSERT_TRUE(LoadCarSet(app, Path("placed.zrv")));
  EXPECT_EQ(PlacementTeams(app), std::vector<int>{1}) << "a stored placement is one";
}
