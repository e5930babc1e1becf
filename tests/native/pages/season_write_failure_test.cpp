// The level-name and spread writes report a failure as a failure: a language file that cannot be
// replaced (its ".old" copy's name taken by a folder) is left whole, WriteSpreadAndNames says false
// and the others are still written; the export's season step fails with it.
#include <gtest/gtest.h>

#include <filesystem>

#include "document/bounded_text.h"
#include "document/season_defaults.h"
#include "platform/file_system.h"
#include "season/misc.h"
#include "season_fixture.h"

TEST(SeasonWriteFailure, ALanguageFileThatCannotBeReplacedIsReportedAndLeftWhole) {
  GameApp game;
  const std::string folder = MakeStandin();
  game.UseGame(folder);
  SeasonSettings season;
  SetDefaultSeason(season);
  ReadSpreadAndNames(game.app, season);
  const std::vector<uint8_t> french = ReadWholeFile(LanguageFileOf(folder, 1));
  std::filesystem::create_directory(LanguageFileOf(folder, 1) + ".old");
  CopyBoundedText(season.levelName[1], "Niveaux bloqués");
  CopyBoundedText(season.levelName[0], "Levels written");

  SpreadAndNamesReport report;
  EXPECT_FALSE(WriteSpreadAndNames(game.app, season, &report));
  EXPECT_FALSE(report.nameWritten[1]);
  EXPECT_TRUE(report.nameWritten[0]) << "one failure does not stop the others";
  EXPECT_TRUE(report.spreadWritten);
  EXPECT_EQ(ReadWholeFile(LanguageFileOf(folder, 1)), french) << "left whole";
  for (const auto& item : std::filesystem::directory_iterator(std::filesystem::path(LanguageFileOf(folder, 1)).parent_path()))
    EXPECT_NE(item.path().extension(), ".tmp") << item.path();
  EXPECT_FALSE(WriteSeasonToGame(game.app, season)) << "the export's season step fails with it";

  std::filesystem::remove(LanguageFileOf(folder, 1) + ".old");
  EXPECT_TRUE(WriteSpreadAndNames(game.app, season, &report));
}
