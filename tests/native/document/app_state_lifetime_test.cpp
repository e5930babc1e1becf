#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/app_state_lifetime.h"

namespace {

const char* PROGRAM = "C:\\Jeux\\Velarik\\VELARIK.EXE";
const TimeOfDay TIME = {8, 30, 15, 42};

// The blocks in allocation order, as the pointers AppState holds.
const void* Block(const AppState& app, int i) {
  const void* blocks[APP_STATE_BLOCK_COUNT] = {
      app.workFolder, app.settingsPath, app.gameFolder, app.documentPath, app.infoText, app.imageWork,
      app.helmetImages, app.teams, app.tyres, app.pitStands, app.season};
  return blocks[i];
}

bool AllZero(const void* block, size_t n) {
  const auto* bytes = static_cast<const uint8_t*>(block);
  for (size_t i = 0; i < n; ++i)
    if (bytes[i] != 0) return false;
  return true;
}

}  // namespace

TEST(AppStateLifetime, AllocatesEveryBlockZeroFilledWithThePathsBuilt) {
  AppState app{};
  ASSERT_TRUE(AllocateAppState(app, PROGRAM, TIME));
  for (int i = 0; i < APP_STATE_BLOCK_COUNT; ++i) EXPECT_NE(Block(app, i), nullptr) << i;
  EXPECT_STREQ(app.workFolder, "C:\\Jeux\\Velarik\\0f2a081e");
  EXPECT_STREQ(app.settingsPath, "C:\\Jeux\\Velarik\\VELARIK.INI");
  EXPECT_TRUE(AllZero(app.gameFolder, PATH_CAPACITY));
  EXPECT_TRUE(AllZero(app.documentPath, PATH_CAPACITY));
  EXPECT_TRUE(AllZero(app.infoText, INFO_TEXT_CAPACITY));
  EXPECT_TRUE(AllZero(app.imageWork, IMAGE_WORK_SIZE));
  EXPECT_TRUE(AllZero(app.helmetImages, HELMET_IMAGES_SIZE));
  EXPECT_TRUE(AllZero(app.teams, sizeof(TeamRecord) * TEAM_RECORD_COUNT));
  EXPECT_TRUE(AllZero(app.tyres, sizeof(TyreSet) * TYRE_SET_COUNT));
  EXPECT_TRUE(AllZero(app.pitStands, sizeof(PitStandSlot) * PIT_STAND_COUNT));
  EXPECT_TRUE(AllZero(app.season, sizeof(SeasonSettings)));
  // Writing to the last byte of every block is inside it (AddressSanitizer checks the sizes).
  app.imageWork[IMAGE_WORK_SIZE - 1] = 1;
  app.helmetImages[HELMET_IMAGES_SIZE - 1] = 1;
  app.infoText[INFO_TEXT_CAPACITY - 1] = 0;
  ScratchTeams(app)[TEAM_RECORD_COUNT - SCRATCH_TEAMS - 1].tyreMaker = 1;
  FreeAppState(app);
  for (int i = 0; i < APP_STATE_BLOCK_COUNT; ++i) EXPECT_EQ(Block(app, i), nullptr) << i;
  FreeAppState(app);  // a second call has nothing left to free
}

// The k-th allocation fails: the call fails, the blocks before it exist, none after it does, and
// FreeAppState frees exactly those (a leak or a double free fails under the sanitizers).
TEST(AppStateLifetime, FailureAtEachAllocationLeavesWhatExistsForFreeAppState) {
  for (int k = 1; k <= APP_STATE_BLOCK_COUNT; ++k) {
    SCOPED_TRACE("failing allocation " + std::to_string(k));
    AppState app{};
    SetAllocationFailureForTesting(k);
    EXPECT_FALSE(AllocateAppState(app, PROGRAM, TIME));
    for (int i = 0; i < APP_STATE_BLOCK_COUNT; ++i) {
      if (i < k - 1)
        EXPECT_NE(Block(app, i), nullptr) << i;
      else
        EXPECT_EQ(Block(app, i), nullptr) << i;
    }
    FreeAppState(app);
    for (int i = 0; i < APP_STATE_BLOCK_COUNT; ++i) EXPECT_EQ(Block(app, i), nullptr) << i;
  }
  // The planned failure is used up: the next allocation succeeds in full.
  AppState app{};
  EXPECT_TRUE(AllocateAppState(app, PROGRAM, TIME));
  FreeAppState(app);
}

TEST(AppStateLifetime, FailurePlannedBeyondTheBlocksDoesNotHitAndCanBeTurnedOff) {
  AppState app{};
  SetAllocationFailureForTesting(APP_STATE_BLOCK_COUNT + 1);
  EXPECT_TRUE(AllocateAppState(app, PROGRAM, TIME));
  FreeAppState(app);
  SetAllocationFailureForTesting(0);
  SetAllocationFailureForTesting(1);
  SetAllocationFailureForTesting(0);
  EXPECT_TRUE(AllocateAppState(app, PROGRAM, TIME));
  FreeAppState(app);
}

// A path that would be cut names the wrong settings file or working folder: refused, and what
// was allocated is freed by FreeAppState as for any failure.
TEST(AppStateLifetime, ProgramPathTooLongForTheBuiltPathsFails) {
  const std::string folder = "C:\\" + std::string(240, 'd') + "\\";
  const std::string longName = folder + "V.EXE";  // 249 characters; its working folder has 252
  AppState app{};
  EXPECT_TRUE(AllocateAppState(app, longName, TIME));
  EXPECT_EQ(std::string(app.workFolder), folder + "0f2a081e");
  FreeAppState(app);

  const std::string tooLong = "C:\\" + std::string(250, 'd') + "\\V.EXE";  // working folder: 262
  EXPECT_FALSE(AllocateAppState(app, tooLong, TIME));
  EXPECT_NE(app.workFolder, nullptr);
  EXPECT_NE(app.settingsPath, nullptr);
  EXPECT_EQ(app.gameFolder, nullptr);
  FreeAppState(app);
}
