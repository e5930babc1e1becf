// An import that fails at its last read leaves the car set exactly as it was: the tables read
// before, the season and the slots switched to the game's pictures are all put back.
#include <gtest/gtest.h>

#include <cstring>

#include "transfer/import_worker.h"
#include "transfer_fixture.h"

using ImportAllOrNothingTest = TransferTest;

TEST_F(ImportAllOrNothingTest, AFailureAtTheLastReadChangesNothing) {
  UseStandin();
  std::strcpy(app.teams[0].teamName, "Avant");
  app.teams[3].driver[1].performanceRace = 4321;
  LoadSlotFromTestBitmap(*this, CarSlotRef(app, 2, VARIANT_SOFTWARE), 7);
  const std::vector<TeamRecord> teams(app.teams, app.teams + TEAM_COUNT);
  const SeasonSettings season = *app.season;
  uint8_t options[TRANSFER_OPTIONS_SIZE];
  std::string error;
  ASSERT_TRUE(ParseTransferItems("teams,drivers,season,car,number-placement", options, error)) << error;
  // The real reads, except the number placement's (the last step), which fails.
  TransferOperations ops = GameTransferOperations();
  ops.readNumberPlacement = [](void*, AppState&, int) { return false; };
  EXPECT_FALSE(RunImportWorker(app, options, ops));
  for (int t = 0; t < TEAM_COUNT; ++t)
    EXPECT_EQ(std::memcmp(&app.teams[t], &teams[static_cast<size_t>(t)], sizeof(TeamRecord)), 0) << "team " << t;
  EXPECT_EQ(std::memcmp(app.season, &season, sizeof season), 0);
  EXPECT_EQ(app.teams[2].carState[0], teams[2].carState[0]) << "the slot keeps its own picture";
  // The same import with every read working changes the car set.
  ASSERT_TRUE(RunImportWorker(app, options, GameTransferOperations()));
  EXPECT_STRNE(app.teams[0].teamName, "Avant");
}
