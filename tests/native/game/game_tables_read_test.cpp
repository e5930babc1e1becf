// Reading the game's team and driver tables into the car set: the stand-in season in both builds
// and layouts, and every clamping rule of the tables.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "game/exe_access.h"
#include "game/file_checksum.h"
#include "game/game_layout.h"
#include "game/game_tables.h"
#include "game_fixture.h"
#include "resources/ids_game.h"

namespace {

struct Installation {
  int build, layout;
};

class ImportStandin : public ::testing::TestWithParam<Installation> {};

TEST_P(ImportStandin, GivesTheSeasonOfTheGame) {
  const Installation where = GetParam();
  const std::string folder = MakeStandin("--build " + std::to_string(where.build) + " --save-layout " +
                                         std::to_string(where.layout));
  GameApp game;
  game.UseGame(folder);
  // Compares the status with the build number directly, so this relies on the enum values for the
  // two builds being 0 and 1, and likewise for the save layouts. Both are asserted first because
  // wrong identification would make every later mismatch misleading.
  ASSERT_EQ(game.app.exeStatus, where.build);
  ASSERT_EQ(game.app.saveStatus, where.layout);
  ASSERT_TRUE(ImportGameTables(game.app, GT_ALL));
  const TeamRecord* teams = game.app.teams;
  for (int t = 0; t < TEAM_COUNT; ++t) {
    EXPECT_STREQ(teams[t].teamName, season::TEAM_NAMES[t]) << t;
    EXPECT_EQ(teams[t].pitPosition, season::PIT_POSITIONS[t]) << t;
    EXPECT_EQ(teams[t].tyreMaker, season::TYRE_MAKERS[t]) << t;
    for (int d = 0; d < 2; ++d) EXPECT_EQ(teams[t].carNumber[d], season::CAR_NUMBERS[2 * t + d]) << t;
  }
  for (int c = 0; c < CAR_COUNT; ++c) {
    // For example, car 7 is in the list, so team 3's second driver must have the flag.
    const bool expectFlag = std::find(std::begin(season::S_FLAG_CARS), std::end(season::S_FLAG_CARS), c) !=
                            std::end(season::S_FLAG_CARS);
    EXPECT_EQ(teams[c / 2].driver[c % 2].sFlag, expectFlag ? 1 : 0) << c;
  }
  EXPECT_STREQ(teams[0].engineName, "Korsa V10");
  EXPECT_STREQ(teams[9].engineName, "Alc\xE1zar");
  EXPECT_STREQ(teams[0].driver[0].name, "Henrik Solvang");
  EXPECT_STREQ(teams[4].driver[0].name, "\xC9tienne Roussel");
  EXPECT_STREQ(teams[10].driver[1].name, "Hugo Weissmann");
  EXPECT_EQ(teams[0].enginePowerQualifying, 835);
  EXPECT_EQ(teams[0].enginePowerRace, 825);
  EXPECT_EQ(teams[10].enginePowerQualifying, 748);
  EXPECT_EQ(teams[10].failureProbability, 6400);
  EXPECT_EQ(teams[1].driver[0].performanceQualifying, 16700);
  EXPECT_EQ(teams[1].driver[0].performanceRace, 16610);
  EXPECT_EQ(teams[10].driver[1].abilityQualifying, 96);
  EXPECT_EQ(teams[10].driver[1].abilityRace, 124);
  const uint8_t team0Colours[16] = {3, 14, 24, 48, 96, 136, 96, 1, 96, 136, 176, 168, 96, 56, 120, 96};
  EXPECT_EQ(0, std::memcmp(teams[0].pitCrewColours, team0Colours, 16));
  // Team 6 keeps the marker 224 in entry 14: it takes entry 10's colour.
  EXPECT_EQ(teams[6].pitCrewColours[14], teams[6].pitCrewColours[10]);
  // Fixes the colour itself; the comparison above would also hold if both entries were wrong in
  // the same way.
  EXPECT_EQ(teams[6].pitCrewColours[10], 104);
}

// Executable build and save layout vary independently, so the mixed pairs show that each file is
// read with its own offsets.
INSTANTIATE_TEST_SUITE_P(GameTables, ImportStandin,
                         ::testing::Values(Installation{0, 0}, Installation{0, 1}, Installation{1, 0}, Installation{1, 1}),
                         [](const auto& info) {
                           return "Build" + std::to_string(info.param.build) + "Layout" + std::to_string(info.param.layout);
                         });

// --- Clamping rules, one raw value at a time ------------------------------------------------------

// Patches raw bytes into the stand-in executable (build 1), imports one table and gives the
// records.
struct ExePatch {
  GameApp game;
  std::string folder;

  // The save file is left out by default, since a usable one overrides names, car numbers, driver
  // codes and tyres and would hide the patched bytes. A caller who passes other options has to
  // repeat "--save missing" to keep that.
  explicit ExePatch(const std::string& options = "--save missing") {
    folder = MakeStandin("--build 1 " + options);
    game.UseGame(folder);
  }
  // offset[1] is the table's place in build 1, the build the constructor asks for, and `at` counts
  // bytes from there. The bytes are overwritten in place and the file keeps its length; the caller
  // must stay inside the table. Call it before Import, which reads the file from disk.
  void Patch(const BuildOffsets& where, size_t at, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> exe = ReadWholeFile(ExeOf(folder));
    std::copy(bytes.begin(), bytes.end(), exe.begin() + where.offset[1] + at);
    WriteWholeFile(ExeOf(folder), exe);
  }
  // Low byte first: 33617 is 0x8351 and is written as 0x51, 0x83.
  void Patch16(const BuildOffsets& where, size_t at, uint16_t value) {
    Patch(where, at, {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)});
  }
  // The pointer leads into this object's own app, so it is valid only while the ExePatch lives.
  const TeamRecord* Import(GameTableSet set) {
    EXPECT_TRUE(ImportGameTables(game.app, set));
    return game.app.teams;
  }
};

struct PowerCase {
  uint16_t raw, bhp;
};

class PowerClamp : public ::testing::TestWithParam<PowerCase> {};

// The raw word is the power plus 32817, limited to 0 to 1598. So 33617 gives 800 and 34416 would
// give 1599 but is cut to 1598. A raw value below 32817 must give 0 and not wrap round to a large
// number.
TEST_P(PowerClamp, ReadsAsBhpWithinLimits) {
  ExePatch exe;
  // One word per team, so these are team 3's qualifying and team 7's race power; different teams
  // keep the two tables from being confused.
  exe.Patch16(EXE_POWER_QUALIFYING, 2 * 3, GetParam().raw);
  exe.Patch16(EXE_POWER_RACE, 2 * 7, GetParam().raw);
  const TeamRecord* teams = exe.Import(GT_ENGINE_POWER);
  EXPECT_EQ(teams[3].enginePowerQualifying, GetParam().bhp);
  EXPECT_EQ(teams[7].enginePowerRace, GetParam().bhp);
}

INSTANTIATE_TEST_SUITE_P(GameTables, PowerClamp,
                         ::testing::Values(PowerCase{0, 0}, PowerCase{32816, 0}, PowerCase{32817, 0}, PowerCase{32818, 1},
                                           PowerCase{33617, 800}, PowerCase{34414, 1597}, PowerCase{34415, 1598},
                                           PowerCase{34416, 1598}, PowerCase{65535, 1598}));

struct ByteCase {
  uint8_t raw;
  uint16_t read;
};

class DriverCode : public ::testing::TestWithParam<ByteCase> {};

// The flag is 128 added to the driver's code: 134 is code 6 with the flag. 128 alone would be code
// 0 and does not count as flagged. Byte 5 is car 5, so team 2's second driver.
TEST_P(DriverCode, SetsTheFlagOnlyAbove128) {
  ExePatch exe;
  exe.Patch(EXE_DRIVER_CODES, 5, {GetParam().raw});
  EXPECT_EQ(exe.Import(GT_DRIVER_CODES)[2].driver[1].sFlag, GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(GameTables, DriverCode,
                         ::testing::Values(ByteCase{0, 0}, ByteCase{6, 0}, ByteCase{127, 0}, ByteCase{128, 0},
                                           ByteCase{129, 1}, ByteCase{134, 1}, ByteCase{255, 1}));

class CarNumber : public ::testing::TestWithParam<ByteCase> {};

// Byte 21 is the last car, team 10's second, so this also checks the far end of the table.
TEST_P(CarNumber, IsAtMost99) {
  ExePatch exe;
  exe.Patch(EXE_CAR_NUMBERS, 21, {GetParam().raw});
  EXPECT_EQ(exe.Import(GT_CAR_NUMBERS)[10].carNumber[1], GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(GameTables, CarNumber,
                         ::testing::Values(ByteCase{0, 0}, ByteCase{13, 13}, ByteCase{99, 99}, ByteCase{100, 99},
                                           ByteCase{255, 99}));

struct WordCase {
  uint16_t raw, read;
};

class Performance : public ::testing::TestWithParam<WordCase> {};

// Each car has four bytes, the qualifying word first and the race word after it; failure has one
// word per team. Car 9 is team 4's second driver, and the failure word is team 4's as well, so all
// three results are in one record.
TEST_P(Performance, AndFailureAreAtMost32767) {
  ExePatch exe;
  exe.Patch16(EXE_PERFORMANCE, 4 * 9, GetParam().raw);      // car 9, qualifying
  exe.Patch16(EXE_PERFORMANCE, 4 * 9 + 2, GetParam().raw);  // car 9, race
  exe.Patch16(EXE_FAILURE, 2 * 4, GetParam().raw);
  const TeamRecord* teams = exe.Import(GT_DRIVER_PERFORMANCE | GT_FAILURE);
  EXPECT_EQ(teams[4].driver[1].performanceQualifying, GetParam().read);
  EXPECT_EQ(teams[4].driver[1].performanceRace, GetParam().read);
  EXPECT_EQ(teams[4].failureProbability, GetParam().read);
}

// 32768 has to come out as 32767: the words are taken as unsigned and then limited, not read as
// negative numbers.
INSTANTIATE_TEST_SUITE_P(GameTables, Performance,
                         ::testing::Values(WordCase{0, 0}, WordCase{32767, 32767}, WordCase{32768, 32767},
                                           WordCase{40000, 32767}, WordCase{65535, 32767}));

// Unlike performance, abilities are not limited but taken as signed words, so 40000 reads as
// -25536.
TEST(GameTables, AbilitiesAboveThe16BitSignedRangeReadNegative) {
  ExePatch exe;
  exe.Patch16(EXE_ABILITY, 0, 40000);
  exe.Patch16(EXE_ABILITY, 2, 32767);
  const TeamRecord* teams = exe.Import(GT_DRIVER_ABILITY);
  EXPECT_EQ(teams[0].driver[0].abilityQualifying, 40000 - 65536);
  EXPECT_EQ(teams[0].driver[0].abilityRace, 32767);
}

struct TyreCase {
  uint32_t raw;
  uint16_t maker;
};

class TyreWord : public ::testing::TestWithParam<TyreCase> {};

// Each team has four bytes, so offset 8 is team 2. Only 0x03370336 means maker 1; the same two
// halves swapped (0x03360337), or just one of them, give maker 0, as does any other value tried
// here.
TEST_P(TyreWord, IsTheSecondMakerOnlyForItsExactWord) {
  ExePatch exe;
  const uint32_t raw = GetParam().raw;
  exe.Patch(EXE_TYRES, 4 * 2, {static_cast<uint8_t>(raw), static_cast<uint8_t>(raw >> 8),
                               static_cast<uint8_t>(raw >> 16), static_cast<uint8_t>(raw >> 24)});
  EXPECT_EQ(exe.Import(GT_TYRES)[2].tyreMaker, GetParam().maker);
}

INSTANTIATE_TEST_SUITE_P(GameTables, TyreWord,
                         ::testing::Values(TyreCase{0x03370336, 1}, TyreCase{0x03350334, 0}, TyreCase{0x03360337, 0},
                                           TyreCase{0x03370000, 0}, TyreCase{0, 0}, TyreCase{0x12345678, 0}));

// The fields are filled to the last byte with no terminating null, 24 bytes for a driver and 13
// for a team or engine. The reader must give up the last character for the null, which leaves 23
// and 12. Driver 3 is team 1's second.
TEST(GameTables, NamesAreCutToTheirFieldsLastCharacter) {
  ExePatch exe;
  exe.Patch(EXE_DRIVER_NAMES, 24 * 3, std::vector<uint8_t>(24, 'Q'));
  exe.Patch(EXE_TEAM_NAMES, 13 * 10, std::vector<uint8_t>(13, 'T'));
  exe.Patch(EXE_ENGINE_NAMES, 0, std::vector<uint8_t>(13, 'E'));
  const TeamRecord* teams = exe.Import(GT_DRIVER_NAMES | GT_TEAM_NAMES | GT_ENGINE_NAMES);
  EXPECT_EQ(std::string(teams[1].driver[1].name), std::string(23, 'Q'));
  EXPECT_EQ(std::string(teams[10].teamName), std::string(12, 'T'));
  EXPECT_EQ(std::string(teams[0].engineName), std::string(12, 'E'));
}

struct ColourCase {
  const char* name;
  std::vector<uint8_t> raw;
  std::vector<uint8_t> read;
};

// Entries are limited to 1 to 192, except for markers that stand for another entry's colour. 160,
// 176, 208 and 240 in entries 11, 12, 13 and 15 take entry 4's colour, and 224 in entry 14 takes
// entry 10's. A marker counts only in its own entry: 176 in entry 14 stays 176, and 240 in entry
// 12 becomes 192. Limiting comes before copying, so in the last case entry 4 goes from 0 to 1 and
// entry 11 then receives 1.
const ColourCase COLOUR_CASES[] = {
    {"InRange", {3, 14, 24, 48, 96, 136, 96, 1, 96, 136, 176, 168, 96, 56, 120, 96},
     {3, 14, 24, 48, 96, 136, 96, 1, 96, 136, 176, 168, 96, 56, 120, 96}},
    {"ClampedTo1And192", {0, 193, 255, 1, 192, 0, 200, 2, 3, 4, 5, 0, 255, 6, 7, 8},
     {1, 192, 192, 1, 192, 1, 192, 2, 3, 4, 5, 1, 192, 6, 7, 8}},
    {"MarkersTakeTheBodyColour", {1, 1, 1, 1, 40, 1, 1, 1, 1, 1, 88, 160, 176, 208, 1, 240},
     {1, 1, 1, 1, 40, 1, 1, 1, 1, 1, 88, 40, 40, 40, 1, 40}},
    {"GogglesMarkerTakesTheShoulders", {1, 1, 1, 1, 40, 1, 1, 1, 1, 1, 88, 1, 1, 1, 224, 1},
     {1, 1, 1, 1, 40, 1, 1, 1, 1, 1, 88, 1, 1, 1, 88, 1}},
    {"AMarkerOnTheWrongEntryIsOnlyClamped", {1, 1, 1, 1, 40, 1, 1, 1, 1, 1, 88, 224, 240, 160, 176, 208},
     {1, 1, 1, 1, 40, 1, 1, 1, 1, 1, 88, 192, 192, 160, 176, 192}},
    {"CopiedColoursAreTheClampedOnes", {1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 250, 160, 1, 1, 224, 1},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 192, 1, 1, 1, 192, 1}},
};

class CrewColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(CrewColours, FollowTheColourRule) {
  ExePatch exe;
  // Sixteen bytes per team, so this replaces team 8's whole row.
  exe.Patch(EXE_PIT_CREW_COLOURS, 16 * 8, GetParam().raw);
  const TeamRecord* teams = exe.Import(GT_PIT_CREW_COLOURS);
  EXPECT_EQ(std::vector<uint8_t>(teams[8].pitCrewColours, teams[8].pitCrewColours + 16), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(GameTables, CrewColours, ::testing::ValuesIn(COLOUR_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

struct PitOrderCase {
  const char* name;
  std::vector<uint8_t> raw;
  bool valid;
};

// A valid order has each number from 1 to 11 exactly once. The last case repeats a number only in
// the final place, which a check that stops one entry early would miss.
const PitOrderCase PIT_ORDER_CASES[] = {
    {"Permutation", {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, true},
    {"Identity", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, true},
    {"Repeated", {1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}, false},
    {"Zero", {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, false},
    {"Twelve", {12, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, false},
    {"RepeatedAtTheEnd", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2}, false},
};

class PitOrder : public ::testing::TestWithParam<PitOrderCase> {};

// The table is indexed by pit position and holds team numbers from 1, while the record holds the
// reverse: the position of each team, from 0. In "Permutation" the first byte is 11, so team 10
// gets position 0. An invalid table is dropped as a whole and every team gets its own index.
TEST_P(PitOrder, IsValidatedThenApplied) {
  ExePatch exe;
  exe.Patch(EXE_PIT_ORDER, 0, GetParam().raw);
  const TeamRecord* teams = exe.Import(GT_PIT_ORDER);
  for (int p = 0; p < TEAM_COUNT; ++p) {
    const int team = GetParam().valid ? GetParam().raw[p] - 1 : p;
    EXPECT_EQ(teams[team].pitPosition, p) << "position " << p;
  }
}

// Checks the validator directly. It works on the caller's array: a bad order returns false and is
// replaced with 1 to 11, while a good one is left as it was.
TEST_P(PitOrder, ValidatePitOrderKeepsOrReplacesTheBytes) {
  uint8_t order[TEAM_COUNT];
  // Copies as many bytes as the case has, so each row of the table must have exactly TEAM_COUNT of
  // them.
  std::copy(GetParam().raw.begin(), GetParam().raw.end(), order);
  EXPECT_EQ(ValidatePitOrder(order), GetParam().valid);
  for (int p = 0; p < TEAM_COUNT; ++p) EXPECT_EQ(order[p], GetParam().valid ? GetParam().raw[p] : p + 1);
}

INSTANTIATE_TEST_SUITE_P(GameTables, PitOrder, ::testing::ValuesIn(PIT_ORDER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Which file wins, which files are skipped ----------------------------------------------------

TEST(GameTables, TheSaveStateFileOverridesTheExecutablesNamesNumbersCodesAndTyres) {
  // Build 0 with layout 1, so the save file's offsets below use index 1 although the executable is
  // build 0.
  const std::string folder = MakeStandin("--build 0 --save-layout 1");
  std::vector<uint8_t> save = ReadWholeFile(SaveOf(folder));
  // Twelve characters and the null fill the 13-byte field exactly, so nothing of the old name
  // remains.
  const char renamed[13] = "Renamed Team";
  std::copy(renamed, renamed + 13, save.begin() + SAVE_TEAM_NAMES.offset[1]);
  save[SAVE_CAR_NUMBERS.offset[1] + 0] = 42;
  save[SAVE_DRIVER_CODES.offset[1] + 1] = 2 + 128;  // car 1 gets the "S" flag
  PutLe16(save, SAVE_TYRES.offset[1] + 4 * 1, 0x0336);
  PutLe16(save, SAVE_TYRES.offset[1] + 4 * 1 + 2, 0x0337);
  WriteWholeFile(SaveOf(folder), save);
  // The edits above change the bytes the checksum covers, so it has to be renewed before UseGame
  // checks the file.
  ASSERT_TRUE(UpdateFileChecksum(SaveOf(folder)));

  GameApp game;
  game.UseGame(folder);
  ASSERT_TRUE(ImportGameTables(game.app, GT_ALL));
  EXPECT_STREQ(game.app.teams[0].teamName, "Renamed Team");
  EXPECT_EQ(game.app.teams[0].carNumber[0], 42);
  EXPECT_EQ(game.app.teams[0].driver[1].sFlag, 1);
  EXPECT_EQ(game.app.teams[1].tyreMaker, 1);
  EXPECT_EQ(game.app.teams[0].enginePowerQualifying, 835);  // the executable's own table
}

// The import must check the file again instead of relying on the status in the app. The team name
// still arrives, from the executable.
TEST(GameTables, ADamagedSaveStateFileIsSkippedAndItsStatusRecomputed) {
  const std::string folder = MakeStandin("--save damaged");
  GameApp game;
  game.UseGame(folder);
  game.app.saveStatus = SAVE_V113;  // as it was before the game rewrote the file
  ASSERT_TRUE(ImportGameTables(game.app, GT_ALL));
  EXPECT_EQ(game.app.saveStatus, SAVE_DAMAGED);
  EXPECT_STREQ(game.app.teams[0].teamName, "Valtera");
}

// The name comes from the save file, while power and pit order are not taken from it. Team 0's pit
// position in the season is 1, so the 0 here shows that the new car set's value stayed.
TEST(GameTables, OnlyASaveStateFileGivesItsTablesAndLeavesTheOthers) {
  const std::string folder = MakeStandin("--exe unknown");
  GameApp game;
  game.UseGame(folder);
  ASSERT_EQ(game.app.exeStatus, EXE_UNKNOWN_VERSION);
  ASSERT_TRUE(ImportGameTables(game.app, GT_ALL));
  EXPECT_STREQ(game.app.teams[0].teamName, "Valtera");
  EXPECT_EQ(game.app.teams[0].enginePowerQualifying, 770);  // a new car set's, untouched
  EXPECT_EQ(game.app.teams[0].pitPosition, 0);
}

// Having nothing to read is not an error: the result is true and the records stay the same byte
// for byte.
TEST(GameTables, WithNeitherFileUsableImportDoesNothingAndSucceeds) {
  const std::string folder = MakeStandin("--exe unknown --save missing");
  GameApp game;
  game.UseGame(folder);
  const std::vector<TeamRecord> before = game.Teams();
  EXPECT_TRUE(ImportGameTables(game.app, GT_ALL));
  EXPECT_TRUE(SameTeams(before, game.app.teams));
}

// ReadExeTables is the stage before the car set changes. The staging records hold the car set's
// values with the selected tables laid over them, so an unselected engine name is still "Moteur"
// and not the season's "Korsa V10".
TEST(GameTables, ReadExeTablesFillsOnlyTheStagingCopy) {
  const std::string folder = MakeStandin();
  GameApp game;
  game.UseGame(folder);
  const std::vector<TeamRecord> before = game.Teams();
  ASSERT_TRUE(ReadExeTables(game.app, GT_TEAM_NAMES));
  EXPECT_TRUE(SameTeams(before, game.app.teams));
  EXPECT_STREQ(ScratchTeams(game.app)[0].teamName, "Valtera");
  EXPECT_STREQ(ScratchTeams(game.app)[0].engineName, "Moteur");  // not selected: the car set's value
}

TEST(GameTables, ReadingARecognisedButReadOnlyExecutableWorks) {
  const std::string folder = MakeStandin();
  // Made read-only before UseGame, so identifying the file and importing from it both have to
  // manage without write access.
  ASSERT_EQ(::chmod(ExeOf(folder).c_str(), 0444), 0);
  GameApp game;
  game.UseGame(folder);
  ASSERT_TRUE(ImportGameTables(game.app, GT_ALL));
  EXPECT_STREQ(game.app.teams[10].teamName, "Pellegrin");
}

}  // namespace
