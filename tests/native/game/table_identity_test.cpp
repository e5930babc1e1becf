// The identity of the game's tables beyond the build signature.
#include "game/table_identity.h"

#include <gtest/gtest.h>

#include "game/game_exe.h"
#include "game/game_layout.h"
#include "platform/file_system.h"
#include "test_support.h"

namespace {

std::string MakeGame(const std::string& options) {
  const std::string folder = MakeTestFolder() + "/game";
  EXPECT_EQ(RunBuiltProgram("velarik-standin", "'" + folder + "' " + options), 0);
  return folder;
}

TEST(TableIdentity, TheGamesOwnTablesLookRightInBothBuildsAndLayouts) {
  for (const char* options : {"--build 0 --save-layout 0", "--build 1 --save-layout 1"}) {
    const std::string game = MakeGame(options);
    const GameExeStatus build = IdentifyGameExe(game);
    ASSERT_GE(build, 0);
    const std::vector<TableIdentity> exe = CheckExeTableIdentity(game, build);
    // The count is fixed so that a check missing from the list cannot go unnoticed: the loop below
    // sees only the entries that are there.
    EXPECT_EQ(exe.size(), 13u);
    for (const TableIdentity& t : exe) EXPECT_TRUE(t.looksRight) << options << " " << t.name;
    const std::vector<TableIdentity> save = CheckSaveTableIdentity(game, CheckSaveGameFile(game));
    EXPECT_EQ(save.size(), 6u);
    for (const TableIdentity& t : save) EXPECT_TRUE(t.looksRight) << options << " save " << t.name;
    EXPECT_EQ(ExeTablesUnlikeTheGame(game, build, GT_ALL), 0u);
  }
}

TEST(TableIdentity, AForeignExecutableWithTheSignatureIsTold) {
  const std::string game = MakeGame("--exe foreign");
  const GameExeStatus build = IdentifyGameExe(game);
  ASSERT_GE(build, 0) << "the signature is there";
  const GameTableSet unlike = ExeTablesUnlikeTheGame(game, build, GT_ALL);
  // Random bytes make no NUL-ended names, no maker's tyre words, no order of the eleven teams.
  for (GameTableSet t : {GT_DRIVER_NAMES, GT_TEAM_NAMES, GT_ENGINE_NAMES, GT_TYRES, GT_PIT_ORDER, GT_ENGINE_POWER})
    EXPECT_TRUE(unlike & t) << t;
  // Asked about this table alone, the check must find nothing, since random bytes are valid
  // abilities.
  EXPECT_EQ(ExeTablesUnlikeTheGame(game, build, GT_DRIVER_ABILITY), 0u) << "any ability is the game's";
}

// One field broken at a time: each check catches what it is for and nothing else.
TEST(TableIdentity, EachBrokenFieldIsCaughtByItsOwnTable) {
  const std::string game = MakeGame("");
  const GameExeStatus build = IdentifyGameExe(game);
  const std::string exe = GameExePath(game);
  // Each case writes bytes at a distance from the table's start. For the driver names 24 * 3 + 2 =
  // 74 is the third byte of the fourth 24-byte field.
  struct Case { BuildOffsets where; size_t at; std::vector<uint8_t> bytes; GameTableSet caught; } cases[] = {
      {EXE_TEAM_NAMES, 0, std::vector<uint8_t>(13, 'A'), GT_TEAM_NAMES},       // no NUL in the field
      {EXE_DRIVER_NAMES, 24 * 3 + 2, {0x07}, GT_DRIVER_NAMES},                  // a control character
      {EXE_CAR_NUMBERS, 5, {100}, GT_CAR_NUMBERS},
      {EXE_DRIVER_CODES, 0, {0x80}, GT_DRIVER_CODES},
      {EXE_POWER_RACE, 4, {0x00, 0x10}, GT_ENGINE_POWER},
      {EXE_FAILURE, 2, {0x00, 0x80}, GT_FAILURE},
      {EXE_TYRES, 8, {1, 2, 3, 4}, GT_TYRES},
      {EXE_PIT_CREW_COLOURS, 3, {0}, GT_PIT_CREW_COLOURS},
      {EXE_PIT_ORDER, 4, {1}, GT_PIT_ORDER},
  };
  for (const Case& c : cases) {
    const uint64_t at = c.where.offset[build] + c.at;
    std::vector<uint8_t> saved(c.bytes.size());
    ASSERT_TRUE(ReadFileRange(exe, at, saved.data(), saved.size()));
    ASSERT_TRUE(PatchFileRange(exe, at, c.bytes.data(), c.bytes.size()));
    // Compared for equality, so a second table reported along with the right one is a failure too.
    EXPECT_EQ(ExeTablesUnlikeTheGame(game, build, GT_ALL), c.caught) << c.caught;
    // Puts the original bytes back, so the next case again has only one broken field.
    ASSERT_TRUE(PatchFileRange(exe, at, saved.data(), saved.size()));
  }
  EXPECT_EQ(ExeTablesUnlikeTheGame(game, build, GT_ALL), 0u);
}

}  // namespace
