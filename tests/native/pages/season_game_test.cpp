// The season settings in the game: power mode, points, spread and level names read from and
// written to stand-in installations of both builds and layouts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "document/bounded_text.h"
#include "document/season_defaults.h"
#include "game/file_checksum.h"
#include "platform/file_system.h"
#include "season/misc.h"
#include "season_fixture.h"

namespace {

using namespace seasonplaces;

// Copies the name into a std::string so that EXPECT_EQ compares the characters and not the address
// they stand at.
std::string Name(const SeasonSettings& s, int i) { return std::string(s.levelName[i]); }

// The two numbers are independent: build picks the places in the executable (POWER_FIRST,
// POWER_SECOND, POINTS) and layout picks the place of the spread in the save file (SPREAD).
struct BuildCase {
  int build, layout;
};

// Runs each TEST_P below once per pair of build and layout, so a place that is right for one build
// and wrong for the other shows up under its own test name.
class SeasonBuilds : public ::testing::TestWithParam<BuildCase> {};

TEST_P(SeasonBuilds, ReadsTheDistinctSettingsAtTheBuildsPlaces) {
  const auto [build, layout] = GetParam();
  GameApp game;
  game.UseGame(MakeStandin("--settings distinct --build " + std::to_string(build) + " --save-layout " +
                           std::to_string(layout)));
  SeasonSettings season;
  SetDefaultSeason(season);
  ASSERT_TRUE(ReadSeasonFromGame(game.app, season));
  EXPECT_EQ(season.powerDependsOnCar, 0);
  // The two builds hold figures ten apart, 40 to 31 and 50 to 41 for places 0 and 9, so reading
  // the other build's table cannot pass by chance.
  EXPECT_EQ(season.points[0], build ? 50 : 40);
  EXPECT_EQ(season.points[9], build ? 41 : 31);
  EXPECT_EQ(season.points[10], 0);
  // Neither value is 1, which is what the reader gives when the save file is not sound. A save
  // that was refused would therefore fail here in both layouts.
  EXPECT_EQ(season.oppositionSpread, layout ? 2 : 0);
  EXPECT_EQ(Name(season, 0), "Zarvora Levels");
  EXPECT_EQ(Name(season, 6), "Poziomy z Zarvora");
  // \xED is the accented i in Windows-1252: the names stay in the game's single-byte text and are
  // not turned into UTF-8.
  EXPECT_EQ(Name(season, 7), "N\xEDveis de Zarvora");
}

TEST_P(SeasonBuilds, WriteThenReadGivesTheValuesBack) {
  const auto [build, layout] = GetParam();
  GameApp game;
  const std::string folder =
      MakeStandin("--build " + std::to_string(build) + " --save-layout " + std::to_string(layout));
  game.UseGame(folder);
  SeasonSettings written;
  SetDefaultSeason(written);
  written.powerDependsOnCar = 0;
  written.oppositionSpread = 2;
  ApplyPointsPreset(written, POINTS_PRESET_CART);
  LevelNameTextFromYear(written, 1998);
  ASSERT_TRUE(WriteSeasonToGame(game.app, written));
  // The spread lies in a file sealed by a checksum, so the write has to seal it again. A save that
  // is not sound reads as spread 1, and the value 2 would not come back below.
  EXPECT_TRUE(VerifyFileChecksum(SaveOf(folder)));
  const std::vector<uint8_t> exe = ReadWholeFile(ExeOf(folder));
  // The stored byte runs against the setting: powerDependsOnCar 0 is 0xFF in the file, and 1 is
  // stored as 0. A write sets both places although a read looks at the first.
  EXPECT_EQ(exe.at(POWER_FIRST[build]), 0xFF);
  EXPECT_EQ(exe.at(POWER_SECOND[build]), 0xFF);
  EXPECT_EQ(exe.at(POINTS[build]), 20);
  EXPECT_EQ(ReadWholeFile(SaveOf(folder)).at(SPREAD[layout]), 2);

  SeasonSettings read;
  SetDefaultSeason(read);
  ASSERT_TRUE(ReadSeasonFromGame(game.app, read));
  // memcmp also compares the bytes behind the end of each name and any padding. Both structs
  // therefore start from SetDefaultSeason, and a reader that left other bytes behind a name would
  // fail here although the texts agree.
  EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);
  EXPECT_EQ(Name(read, 3), "Leistungsstufen von 1998");
}

// Covers the four pairs, since either build can come with either save layout.
INSTANTIATE_TEST_SUITE_P(Season, SeasonBuilds, ::testing::Values(BuildCase{0, 0}, BuildCase{0, 1}, BuildCase{1, 0}, BuildCase{1, 1}),
                         [](const auto& info) {
                           // Gives names such as Build1Layout0. GoogleTest needs them unique and
                           // made of letters, digits and underscores.
                           return "Build" + std::to_string(info.param.build) + "Layout" + std::to_string(info.param.layout);
                         });

TEST(SeasonGame, PowerModeIsReadFromTheFirstPlaceAndWrittenToBoth) {
  GameApp game;
  const std::string folder = MakeStandin("--build 1");
  game.UseGame(folder);
  // 7 is not a mode, so a read that reported success without storing anything would be seen.
  uint16_t mode = 7;
  ASSERT_TRUE(ReadPowerMode(game.app, mode));
  EXPECT_EQ(mode, 1);
  PatchBytes(ExeOf(folder), POWER_SECOND[1], {0xFF});  // the second place is never read
  ASSERT_TRUE(ReadPowerMode(game.app, mode));
  EXPECT_EQ(mode, 1);
  PatchBytes(ExeOf(folder), POWER_FIRST[1], {0x12});  // anything but 0xFF is the car's power
  ASSERT_TRUE(ReadPowerMode(game.app, mode));
  EXPECT_EQ(mode, 1);
  PatchBytes(ExeOf(folder), POWER_FIRST[1], {0xFF});
  ASSERT_TRUE(ReadPowerMode(game.app, mode));
  EXPECT_EQ(mode, 0);
  // Both places hold 0xFF from the patches above, so the two zeros checked below can have come
  // from this write alone.
  ASSERT_TRUE(WritePowerMode(game.app, 1));
  const std::vector<uint8_t> exe = ReadWholeFile(ExeOf(folder));
  EXPECT_EQ(exe.at(POWER_FIRST[1]), 0);
  EXPECT_EQ(exe.at(POWER_SECOND[1]), 0);
}

TEST(SeasonGame, PointsAbove127ReadAs127AndAFailedReadChangesNothing) {
  GameApp game;
  const std::string folder = MakeStandin("--build 0");
  game.UseGame(folder);
  // Covers both sides of the limit: 255 and 128 come down to 127, while 127 and 0 pass unchanged.
  PatchBytes(ExeOf(folder), POINTS[0], {255, 128, 127, 0});
  uint8_t points[POINTS_PLACES];
  std::memset(points, 9, sizeof points);
  ASSERT_TRUE(ReadPoints(game.app, points));
  EXPECT_EQ(points[0], 127);
  EXPECT_EQ(points[1], 127);
  EXPECT_EQ(points[2], 127);
  EXPECT_EQ(points[3], 0);

  // A negative exeStatus makes both functions refuse before they touch anything. The 9s filled in
  // next are the mark that shows the array was left alone.
  game.app.exeStatus = -100;
  std::memset(points, 9, sizeof points);
  EXPECT_FALSE(ReadPoints(game.app, points));
  EXPECT_FALSE(WritePoints(game.app, points));
  EXPECT_EQ(points[0], 9);
}

TEST(SeasonGame, AnExecutableShorterThanTheTablesFailsWithNothingChanged) {
  GameApp game;
  const std::string folder = MakeStandin("--build 1");
  game.UseGame(folder);
  std::vector<uint8_t> exe = ReadWholeFile(ExeOf(folder));
  // Ten bytes of the points table remain, fewer than its POINTS_PLACES entries, so the read gets
  // past the power mode and fails afterwards.
  exe.resize(POINTS[1] + 10);  // the power places fit, the points do not
  WriteWholeFile(ExeOf(folder), exe);
  SeasonSettings season;
  SetDefaultSeason(season);
  const SeasonSettings before = season;
  EXPECT_FALSE(ReadSeasonFromGame(game.app, season));
  // The power mode could be read, yet it must not reach the struct: the caller sees either the
  // full set of values or its own old ones.
  EXPECT_EQ(std::memcmp(&season, &before, sizeof season), 0);
  season.powerDependsOnCar = 0;
  EXPECT_FALSE(WritePoints(game.app, season.points));
  // The refused write must neither fill the ten bytes that do fit nor lengthen the file.
  EXPECT_EQ(ReadWholeFile(ExeOf(folder)), exe);
}

TEST(SeasonGame, ImportFillsTheCarSetOnlyWhenItSucceeds) {
  GameApp game;
  game.UseGame(MakeStandin("--settings distinct --build 0"));
  ASSERT_TRUE(ImportSeasonSettings(game.app));
  EXPECT_EQ(game.app.season->powerDependsOnCar, 0);
  EXPECT_EQ(game.app.season->points[0], 40);
  game.app.exeStatus = -101;
  // Puts known values back after the successful import, so that the failed one has something to
  // spoil.
  SetDefaultSeason(*game.app.season);
  const SeasonSettings before = *game.app.season;
  EXPECT_FALSE(ImportSeasonSettings(game.app));
  EXPECT_FALSE(ExportSeasonSettings(game.app));
  EXPECT_EQ(std::memcmp(game.app.season, &before, sizeof before), 0);
}

TEST(SeasonGame, SpreadAbove2ReadsAs2) {
  GameApp game;
  const std::string folder = MakeStandin("--save-layout 0");
  PatchBytes(SaveOf(folder), SPREAD[0], {7});
  // Seals the file again after the patch. Without this the save would count as damaged, the spread
  // would read as 1, and the limit would not be tested.
  ASSERT_TRUE(UpdateFileChecksum(SaveOf(folder)));
  game.UseGame(folder);
  SeasonSettings season;
  SetDefaultSeason(season);
  ReadSpreadAndNames(game.app, season);
  EXPECT_EQ(season.oppositionSpread, 2);
}

TEST(SeasonGame, WithoutASoundSaveFileTheSpreadReadsAs1AndIsNotWritten) {
  for (const char* fault : {"missing", "damaged"}) {
    GameApp game;
    const std::string folder = MakeStandin(std::string("--settings distinct --save ") + fault);
    game.UseGame(folder);
    // Stays empty for the missing save, which is how the last check knows that there are no bytes
    // to compare.
    const std::vector<uint8_t> save = FileExists(SaveOf(folder)) ? ReadWholeFile(SaveOf(folder)) : std::vector<uint8_t>{};
    SeasonSettings season;
    SetDefaultSeason(season);
    // Starts at 0 so that the 1 expected below must have been stored by the reader.
    season.oppositionSpread = 0;
    ReadSpreadAndNames(game.app, season);
    EXPECT_EQ(season.oppositionSpread, 1) << fault;
    season.oppositionSpread = 2;
    SpreadAndNamesReport report;
    // Passing over the spread is no failure: the result is still true, and the report is what
    // tells the caller that nothing was written.
    EXPECT_TRUE(WriteSpreadAndNames(game.app, season, &report));
    EXPECT_FALSE(report.spreadWritten) << fault;
    // The write must not create a save file where there was none.
    EXPECT_EQ(FileExists(SaveOf(folder)), std::string(fault) != "missing");
    if (!save.empty()) EXPECT_EQ(ReadWholeFile(SaveOf(folder)), save) << fault;
  }
}

TEST(SeasonGame, AReadOnlySaveFileIsMadeWritableAndSealed) {
  GameApp game;
  const std::string folder = MakeStandin("--save-layout 1");
  game.UseGame(folder);
  // Mode 0444 takes away the write permission, so the write has to give it back before it can
  // change the byte and the checksum.
  ASSERT_EQ(::chmod(SaveOf(folder).c_str(), 0444), 0);
  SeasonSettings season;
  SetDefaultSeason(season);
  season.oppositionSpread = 0;
  SpreadAndNamesReport report;
  ASSERT_TRUE(WriteSpreadAndNames(game.app, season, &report));
  EXPECT_TRUE(report.spreadWritten);
  EXPECT_EQ(ReadWholeFile(SaveOf(folder)).at(SPREAD[1]), 0);
  EXPECT_TRUE(VerifyFileChecksum(SaveOf(folder)));
}

TEST(SeasonGame, LevelNamesOfMissingOrShortFilesAreDefaultsAndPassedOverOnWrite) {
  GameApp game;
  // The numbers are language indexes: file 2 is cut short and file 4 does not exist, while the
  // others are whole.
  const std::string folder = MakeStandin("--ldata-short 2 --ldata-missing 4");
  game.UseGame(folder);
  const std::vector<uint8_t> italian = ReadWholeFile(LanguageFileOf(folder, 2));
  SeasonSettings season;
  SetDefaultSeason(season);
  ReadSpreadAndNames(game.app, season);
  // Language 1 shows the name found in its file, while 2 and 4 keep the default text of their
  // language.
  EXPECT_EQ(Name(season, 1), "Niveaux Zarvora");
  EXPECT_EQ(Name(season, 2), "Livelli del Velarik-fr");
  EXPECT_EQ(Name(season, 4), "Niveles de Velarik-fr");

  LevelNameTextFromYear(season, 2001);
  SpreadAndNamesReport report;
  EXPECT_TRUE(WriteSpreadAndNames(game.app, season, &report));
  // The result is true although two languages were passed over. A caller who wants to know which
  // names reached the game must look at nameWritten.
  for (int i = 0; i < LANGUAGE_COUNT; ++i) EXPECT_EQ(report.nameWritten[i], i != 2 && i != 4) << i;
  EXPECT_EQ(ReadWholeFile(LanguageFileOf(folder, 2)), italian);
  EXPECT_FALSE(FileExists(LanguageFileOf(folder, 4)));
  // A file that is passed over gets no ".old" copy either. The copy belongs to a file that is
  // really replaced, as language 0 shows.
  EXPECT_FALSE(FileExists(LanguageFileOf(folder, 2) + ".old"));
  EXPECT_TRUE(FileExists(LanguageFileOf(folder, 0) + ".old"));
  // The level name is entry 260 of a language file.
  EXPECT_EQ(LanguageEntries(ReadWholeFile(LanguageFileOf(folder, 1)))[260], "Niveaux 2001");
}

TEST(SeasonGame, TwentyCharactersOverTenGrowTheFileByTen) {
  GameApp game;
  const std::string folder = MakeStandin();
  game.UseGame(folder);
  SeasonSettings season;
  SetDefaultSeason(season);
  ReadSpreadAndNames(game.app, season);
  CopyBoundedText(season.levelName[0], "0123456789");
  WriteSpreadAndNames(game.app, season);
  const std::vector<uint8_t> ten = ReadWholeFile(LanguageFileOf(folder, 0));
  CopyBoundedText(season.levelName[0], "ABCDEFGHIJKLMNOPQRST");
  WriteSpreadAndNames(game.app, season);
  const std::vector<uint8_t> twenty = ReadWholeFile(LanguageFileOf(folder, 0));
  EXPECT_EQ(twenty.size(), ten.size() + 10);
  EXPECT_TRUE(std::equal(ten.begin(), ten.begin() + 4, twenty.begin()));
  const std::vector<std::string> before = LanguageEntries(ten), after = LanguageEntries(twenty);
  ASSERT_EQ(before.size(), after.size());
  // A longer name moves the text behind it, so each other entry is compared to show that it is
  // still found whole.
  for (size_t e = 0; e < before.size(); ++e)
    if (e != 260) EXPECT_EQ(after[e], before[e]) << e;
  EXPECT_EQ(after[260], "ABCDEFGHIJKLMNOPQRST");
  // The copy holds the file as it stood before the latest write, here the ten-character version,
  // and not the first original.
  EXPECT_EQ(ReadWholeFile(LanguageFileOf(folder, 0) + ".old"), ten);
}

TEST(SeasonEdits, PresetsAndPointsText) {
  SeasonSettings season;
  SetDefaultSeason(season);
  ApplyPointsPreset(season, POINTS_PRESET_CART);
  EXPECT_EQ(season.points[0], 20);
  EXPECT_EQ(season.points[11], 1);
  EXPECT_EQ(season.points[12], 0);
  ApplyPointsPreset(season, POINTS_PRESET_ALL);
  // One point less for each place, starting from 22: place 0 gets 22 and place 12 gets 10, where
  // the CART preset has already run out.
  for (int p = 0; p < POINTS_PLACES; ++p) EXPECT_EQ(season.points[p], 22 - p);
  ApplyPointsPreset(season, POINTS_PRESET_F1);
  EXPECT_EQ(std::memcmp(season.points, DEFAULT_SEASON_POINTS, POINTS_PLACES), 0);

  // Text that is not a whole number gives 0 instead of its leading digits ("4a" is not 4), a
  // negative number gives 0, and a number too large for 32 bits still ends at 127. A leading space
  // is accepted.
  const std::pair<const char*, int> texts[] = {{"200", 127}, {"127", 127}, {"42", 42}, {"", 0}, {"4a", 0},
                                               {"-3", 0},    {"99999999999", 127}, {" 7", 7}};
  for (const auto& [text, value] : texts) EXPECT_EQ(PointsFromText(text), value) << text;
}

TEST(SeasonEdits, NamesFromAYearOrTheProgram) {
  SeasonSettings season;
  SetDefaultSeason(season);
  EXPECT_EQ(Name(season, 0), "Velarik-fr Levels");
  EXPECT_EQ(Name(season, 1), "Niveaux Velarik-fr");
  LevelNameTextFromYear(season, 2001);
  EXPECT_EQ(Name(season, 1), "Niveaux 2001");
  // The year stands where the phrase of each language has its name, so the words around it differ
  // from one index to the next.
  EXPECT_EQ(Name(season, 6), "Poziomy z 2001");
  LevelNameTextFromYear(season, LEVEL_NAMES_PROGRAM);
  EXPECT_EQ(Name(season, 0), "Velarik Levels");
  EXPECT_EQ(Name(season, 1), "Niveaux Velarik");
  // 32 characters are cut to 31, which leaves one byte of a 32-byte field for the terminator.
  EXPECT_EQ(LevelNameFromText(std::string(32, 'x')), std::string(31, 'x'));
}

}  // namespace
