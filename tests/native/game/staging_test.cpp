// Reading is all-or-nothing per file: a read that fails leaves the car set exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/file_checksum.h"
#include "game/game_tables.h"
#include "game_fixture.h"
#include "resources/ids_game.h"

namespace {

TEST(Staging, ATruncatedExecutableLeavesTheCarSetIdentical) {
  // Both builds are run because their tables lie at different offsets.
  for (const char* build : {"0", "1"}) {
    SCOPED_TRACE(std::string("build ") + build);
    const std::string folder = MakeStandin(std::string("--exe short --build ") + build);
    GameApp game;
    game.UseGame(folder);
    // The digit gives 0 or 1, which are the values of EXE_V100 and EXE_V113. Without it the short
    // file would count as unknown and not be read.
    game.app.exeStatus = build[0] - '0';  // recognised at start-up, cut since
    game.app.teams[3].enginePowerQualifying = 1234;  // a value the file would overwrite
    const std::vector<TeamRecord> before = game.Teams();
    game.app.pendingMessage = 0;
    EXPECT_FALSE(ImportGameTables(game.app, GT_ALL));
    // The power table lies before the cut and can be read, yet team 3 must keep its 1234. The
    // tables are applied only once all of them have been read.
    EXPECT_TRUE(SameTeams(before, game.app.teams));
    EXPECT_EQ(game.app.pendingMessage, static_cast<uint32_t>(IDS_GAME_READ_FAILED));
  }
}

TEST(Staging, TablesWithinAShortExecutableStillRead) {
  const std::string folder = MakeStandin("--exe short --build 1 --save missing");
  GameApp game;
  game.UseGame(folder);
  game.app.exeStatus = EXE_V113;
  // These three tables end before the cut, so the import succeeds: what counts is the reach of the
  // chosen tables, not the length of the file.
  ASSERT_TRUE(ImportGameTables(game.app, GT_ENGINE_POWER | GT_FAILURE | GT_PIT_CREW_COLOURS));
  EXPECT_EQ(game.app.teams[1].enginePowerQualifying, 842);
  EXPECT_EQ(game.app.teams[1].failureProbability, 2800);
}

TEST(Staging, AnExecutableThatVanishedFailsTheImportWithoutAChange) {
  const std::string folder = MakeStandin();
  GameApp game;
  game.UseGame(folder);
  // Removed after UseGame, so the status still says the executable is there and the import tries
  // to open it.
  std::filesystem::remove(ExeOf(folder));
  const std::vector<TeamRecord> before = game.Teams();
  EXPECT_FALSE(ImportGameTables(game.app, GT_TEAMS_PAGE));
  EXPECT_TRUE(SameTeams(before, game.app.teams));
  EXPECT_FALSE(ReadExeTables(game.app, GT_TEAM_NAMES));
}

TEST(Staging, ASaveStateFileThatCannotBeReadLeavesTheCarSet) {
  // saveStatus still says v1.13, but the file has gone (a folder of its name stands there).
  const std::string folder = MakeStandin("--save-layout 1");
  GameApp game;
  game.UseGame(folder);
  std::filesystem::remove(SaveOf(folder));
  // A folder of the same name cannot be read or written as a file, so both calls below have to
  // fail on opening it.
  std::filesystem::create_directory(SaveOf(folder));
  const std::vector<TeamRecord> before = game.Teams();
  EXPECT_FALSE(ReadSaveGameTables(game.app, GT_TEAM_NAMES));
  EXPECT_TRUE(SameTeams(before, game.app.teams));
  EXPECT_FALSE(WriteSaveGameTables(game.app, GT_TEAM_NAMES));
}

TEST(Staging, ExeTablesReadWhileTheExecutableIsNotRecognisedFail) {
  const std::string folder = MakeStandin();
  GameApp game;
  game.UseGame(folder);
  // The file on disk is sound; the status alone makes the calls fail, since without a known build
  // there is no offset to use.
  game.app.exeStatus = EXE_UNKNOWN_VERSION;
  EXPECT_FALSE(ReadExeTables(game.app, GT_ALL));
  EXPECT_FALSE(WriteExeTables(game.app, GT_ALL));
  game.app.saveStatus = SAVE_DAMAGED;
  // ReadSaveGameTables and WriteSaveGameTables follow the same rule for saveStatus.
  EXPECT_FALSE(ReadSaveGameTables(game.app, GT_ALL));
  EXPECT_FALSE(WriteSaveGameTables(game.app, GT_ALL));
}

}  // namespace
