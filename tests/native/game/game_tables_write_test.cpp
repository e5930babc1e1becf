// Writing the car set's tables into the game: the encodings, the round trip, the files' sizes,
// the refused pit order and the read-only executable.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "game/file_checksum.h"
#include "game/game_layout.h"
#include "game/game_tables.h"
#include "game_fixture.h"
#include "resources/ids_game.h"

namespace {

// A car set whose every exported field differs from the stand-in's and from a new car set's.
void MakeDistinctCarSet(TeamRecord* teams) {
  // The values are worked out from the team and car index, so a name, power or car number that
  // lands in the wrong record shows up as a mismatch. Single records hold an edge value in place
  // of the pattern, and tests below quote these results as plain numbers, so changing a formula
  // here means changing them too.
  for (int t = 0; t < TEAM_COUNT; ++t) {
    TeamRecord& team = teams[t];
    std::snprintf(team.teamName, sizeof team.teamName, "Team %02d Ltd", t);
    std::snprintf(team.engineName, sizeof team.engineName, "Motor %d", 40 + t);
    // Team 0 qualifies with 1598, the highest power the export writes, and team 1 races with 0.
    // The other qualifying powers run from 637 for team 1 to 970 for team 10.
    team.enginePowerQualifying = static_cast<uint16_t>(t == 0 ? 1598 : 600 + 37 * t);
    team.enginePowerRace = static_cast<uint16_t>(t == 1 ? 0 : 590 + 31 * t);
    team.failureProbability = static_cast<uint16_t>(t == 2 ? 32767 : 1000 + 777 * t);
    team.tyreMaker = static_cast<uint16_t>((t + 1) % 2);
    // An export that includes the pit order refuses positions that are not a permutation of 0..10.
    // Steps of 4 modulo 11 put teams 0, 1, 2 and 3 at positions 0, 4, 8 and 1, and no position
    // comes up twice.
    team.pitPosition = static_cast<uint16_t>((t * 4) % TEAM_COUNT);  // 4 and 11 are coprime
    for (int k = 0; k < 16; ++k) team.pitCrewColours[k] = static_cast<uint8_t>(1 + (t * 16 + k * 11) % 192);
    // Entries 11..15 must not hold their markers, which read back as another entry's colour.
    for (int d = 0; d < 2; ++d) {
      // Cars are counted across the teams, two to a team: driver 1 of team 10 is car 21.
      const int c = 2 * t + d;
      DriverBlock& driver = team.driver[d];
      // The byte E9 lies above 127, so the names also test a character outside ASCII. The escape
      // ends there because the r that follows is not a hexadecimal digit.
      std::snprintf(driver.name, sizeof driver.name, "Pilote num\xE9ro %02d", c);
      // Car 21 gets 99, the largest number the export writes; the others get 30 to 50.
      team.carNumber[d] = static_cast<uint16_t>(c == 21 ? 99 : 30 + c);
      driver.sFlag = static_cast<uint16_t>(c % 3 == 0);
      driver.performanceQualifying = static_cast<uint16_t>(c == 5 ? 32767 : 14000 + 97 * c);
      driver.performanceRace = static_cast<uint16_t>(13900 + 89 * c);
      // -25536 is the word 40000 read as a signed number (40000 - 65536), and -1 is 65535. Cars 7
      // and 8 thus carry abilities with the top bit set, which a clamp to positive values would
      // lose.
      driver.abilityQualifying = static_cast<int16_t>(c == 7 ? -25536 : 50 + 9 * c);
      driver.abilityRace = static_cast<int16_t>(c == 8 ? -1 : 60 + 7 * c);
    }
  }
  for (int t = 0; t < TEAM_COUNT; ++t)
    for (int k = 11; k < 16; ++k) {
      const uint8_t markers[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 160, 176, 208, 224, 240};
      // A colour is compared with the marker of its own entry only: 160 matters in entry 11 but is
      // an ordinary colour in entry 12.
      if (teams[t].pitCrewColours[k] == markers[k]) teams[t].pitCrewColours[k] = 7;
    }
}

// The fields the tables carry (not slots, placements or anything else of the records).
void ExpectSameTableFields(const TeamRecord* a, const TeamRecord* b) {
  for (int t = 0; t < TEAM_COUNT; ++t) {
    // Adds the team number to the message of a check that fails inside this pass, since the checks
    // themselves show values but no index.
    SCOPED_TRACE("team " + std::to_string(t));
    // The comparison stops at the terminating zero, so bytes left over behind it in the name
    // fields do not count as a difference.
    EXPECT_STREQ(a[t].teamName, b[t].teamName);
    EXPECT_STREQ(a[t].engineName, b[t].engineName);
    EXPECT_EQ(a[t].enginePowerQualifying, b[t].enginePowerQualifying);
    EXPECT_EQ(a[t].enginePowerRace, b[t].enginePowerRace);
    EXPECT_EQ(a[t].failureProbability, b[t].failureProbability);
    EXPECT_EQ(a[t].tyreMaker, b[t].tyreMaker);
    EXPECT_EQ(a[t].pitPosition, b[t].pitPosition);
    // The colours have no terminator and may hold any byte, so all 16 are compared as raw memory.
    EXPECT_EQ(0, std::memcmp(a[t].pitCrewColours, b[t].pitCrewColours, 16));
    for (int d = 0; d < 2; ++d) {
      EXPECT_EQ(a[t].carNumber[d], b[t].carNumber[d]);
      EXPECT_STREQ(a[t].driver[d].name, b[t].driver[d].name);
      EXPECT_EQ(a[t].driver[d].sFlag, b[t].driver[d].sFlag);
      EXPECT_EQ(a[t].driver[d].performanceQualifying, b[t].driver[d].performanceQualifying);
      EXPECT_EQ(a[t].driver[d].performanceRace, b[t].driver[d].performanceRace);
      EXPECT_EQ(a[t].driver[d].abilityQualifying, b[t].driver[d].abilityQualifying);
      EXPECT_EQ(a[t].driver[d].abilityRace, b[t].driver[d].abilityRace);
    }
  }
}

// The executable's build and the save-state layout are chosen separately, so the tests also cover
// a pair whose versions differ.
struct Installation {
  int build, layout;
};

class RoundTrip : public ::testing::TestWithParam<Installation> {};

TEST_P(RoundTrip, ExportThenImportGivesBackEveryTable) {
  const std::string folder = MakeStandin("--build " + std::to_string(GetParam().build) + " --save-layout " +
                                         std::to_string(GetParam().layout));
  // The sizes are taken before the export, as the tables must be replaced in place without making
  // either file longer or shorter.
  const uint32_t exeSize = GetFileSize(ExeOf(folder));
  const uint32_t saveSize = GetFileSize(SaveOf(folder));
  GameApp source;
  source.UseGame(folder);
  MakeDistinctCarSet(source.app.teams);
  ASSERT_TRUE(ExportGameTables(source.app, GT_ALL));

  EXPECT_EQ(GetFileSize(ExeOf(folder)), exeSize);
  EXPECT_EQ(GetFileSize(SaveOf(folder)), saveSize);
  // The export changes bytes that the trailer covers, so the trailer has to be computed again
  // after the last table is written.
  EXPECT_TRUE(VerifyFileChecksum(SaveOf(folder)));
  // The builds are numbered like the status values, 0 for EXE_V100 and 1 for EXE_V113. The check
  // also shows that the export did not write over the signature.
  EXPECT_EQ(IdentifyGameExe(folder), GetParam().build);

  // A second car set does the reading. Importing into the source would pass even if nothing were
  // read, because the expected values are already there.
  GameApp target;
  target.UseGame(folder);
  ASSERT_TRUE(ImportGameTables(target.app, GT_ALL));
  ExpectSameTableFields(source.app.teams, target.app.teams);
}

// All four pairs of build and layout are run, as the table offsets are looked up separately for
// the two files.
INSTANTIATE_TEST_SUITE_P(GameTables, RoundTrip,
                         ::testing::Values(Installation{0, 0}, Installation{0, 1}, Installation{1, 0}, Installation{1, 1}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the two
                           // numbers are joined with words, as in Build0Layout1.
                           return "Build" + std::to_string(info.param.build) + "Layout" + std::to_string(info.param.layout);
                         });

TEST(GameTables, TheSaveStateTablesAloneCarryTheirFieldsBack) {
  // Without an executable the export and the import work on the save-state file alone and still
  // succeed.
  const std::string folder = MakeStandin("--exe missing --save-layout 0");
  GameApp source;
  source.UseGame(folder);
  MakeDistinctCarSet(source.app.teams);
  ASSERT_TRUE(ExportGameTables(source.app, GT_ALL));
  GameApp target;
  target.UseGame(folder);
  ASSERT_TRUE(ImportGameTables(target.app, GT_ALL));
  // Car c belongs to team c / 2 as driver c % 2, so car 7 is driver 1 of team 3.
  for (int c = 0; c < CAR_COUNT; ++c) {
    EXPECT_STREQ(target.app.teams[c / 2].driver[c % 2].name, source.app.teams[c / 2].driver[c % 2].name);
    EXPECT_EQ(target.app.teams[c / 2].carNumber[c % 2], source.app.teams[c / 2].carNumber[c % 2]);
    EXPECT_EQ(target.app.teams[c / 2].driver[c % 2].sFlag, source.app.teams[c / 2].driver[c % 2].sFlag);
  }
  EXPECT_STREQ(target.app.teams[3].teamName, "Team 03 Ltd");
  // The source gives team 3 the maker (3 + 1) % 2 = 0.
  EXPECT_EQ(target.app.teams[3].tyreMaker, 0);
  // The source holds 600 + 37 * 3 = 711 for this team. Finding 770 shows that engine power did not
  // travel through the save-state file.
  EXPECT_EQ(target.app.teams[3].enginePowerQualifying, 770);  // no executable table was there
}

// The executable's bytes outside the given ranges of build 1.
std::vector<uint8_t> Outside(std::vector<uint8_t> bytes, const std::vector<std::pair<uint32_t, size_t>>& ranges) {
  // The ranges are zeroed in a copy, so two images treated alike compare equal exactly when they
  // differ nowhere else. The length is kept, and the ranges must lie within the image.
  for (const auto& [at, size] : ranges) std::fill(bytes.begin() + at, bytes.begin() + at + size, 0);
  return bytes;
}

TEST(GameTables, ExportWritesTheEncodingsAtTheirOffsetsAndNothingElse) {
  const std::string folder = MakeStandin("--build 1");
  const std::vector<uint8_t> before = ReadWholeFile(ExeOf(folder));
  GameApp game;
  game.UseGame(folder);
  MakeDistinctCarSet(game.app.teams);
  // The save-state file is usable as well, but this test looks at the executable alone.
  ASSERT_TRUE(ExportGameTables(game.app, GT_ENGINE_POWER | GT_DRIVER_CODES | GT_TYRES | GT_PIT_ORDER));
  const std::vector<uint8_t> after = ReadWholeFile(ExeOf(folder));
  ASSERT_EQ(after.size(), before.size());

  // Power is stored as a little-endian word with 32817 added, so 1598 becomes 34415. Index 1 of an
  // offset pair is build 1.
  EXPECT_EQ(GetLe16(after, EXE_POWER_QUALIFYING.offset[1]), 1598 + 32817);
  // The words follow the team order, two bytes each, so team 1 is at + 2. A power of 0 is stored
  // as the bare 32817, not as 0.
  EXPECT_EQ(GetLe16(after, EXE_POWER_RACE.offset[1] + 2), 32817);  // team 1, 0 BHP
  EXPECT_EQ(after[EXE_DRIVER_CODES.offset[1] + 0], 1 + 128);  // car 0: flag set
  EXPECT_EQ(after[EXE_DRIVER_CODES.offset[1] + 1], 2);        // car 1: clear
  // Car 21 has its flag set because 21 % 3 is 0, which gives 22 + 128 = 150.
  EXPECT_EQ(after[EXE_DRIVER_CODES.offset[1] + 21], 22 + 128);
  // A team takes four bytes here, a pair of words that depends on the maker: 0x0336 and 0x0337 for
  // maker 1, 0x0334 and 0x0335 for maker 0.
  EXPECT_EQ(GetLe32(after, EXE_TYRES.offset[1] + 0), 0x03370336u);  // team 0, maker 1
  EXPECT_EQ(GetLe32(after, EXE_TYRES.offset[1] + 4), 0x03350334u);  // team 1, maker 0
  // Team t is at position 4t mod 11: position p holds team (3p mod 11) + 1.
  for (int p = 0; p < TEAM_COUNT; ++p) EXPECT_EQ(after[EXE_PIT_ORDER.offset[1] + p], (3 * p) % 11 + 1) << p;

  // The sizes follow from the encodings: 11 teams at two bytes, 22 cars at one byte, 11 teams at
  // four bytes and 11 positions at one byte. A table that grows or is added to the selection needs
  // its range changed here too.
  const std::vector<std::pair<uint32_t, size_t>> written = {
      {EXE_POWER_QUALIFYING.offset[1], 22}, {EXE_POWER_RACE.offset[1], 22}, {EXE_DRIVER_CODES.offset[1], 22},
      {EXE_TYRES.offset[1], 44}, {EXE_PIT_ORDER.offset[1], 11}};
  EXPECT_TRUE(Outside(before, written) == Outside(after, written));
}

TEST(GameTables, OutOfRangeFieldsAreWrittenAsTheirLimits) {
  const std::string folder = MakeStandin("--build 0 --save missing");
  GameApp game;
  game.UseGame(folder);
  // 5000 is above the limit of 1598 and 300 above the limit of 99. The export clamps such values
  // and succeeds, unlike bad pit positions, which it refuses.
  game.app.teams[2].enginePowerQualifying = 5000;
  game.app.teams[2].carNumber[1] = 300;
  ASSERT_TRUE(ExportGameTables(game.app, GT_ENGINE_POWER | GT_CAR_NUMBERS));
  const std::vector<uint8_t> exe = ReadWholeFile(ExeOf(folder));
  // Team 2 is the third word, at + 4, and driver 1 of team 2 is car 5, the sixth byte of the car
  // numbers.
  EXPECT_EQ(GetLe16(exe, EXE_POWER_QUALIFYING.offset[0] + 4), 1598 + 32817);
  EXPECT_EQ(exe[EXE_CAR_NUMBERS.offset[0] + 5], 99);
}

TEST(GameTables, NegativeAbilitiesGoBackAsTheWordsTheyCameFrom) {
  const std::string folder = MakeStandin("--build 1");
  std::vector<uint8_t> exe = ReadWholeFile(ExeOf(folder));
  // 40000 does not fit a signed 16-bit field and is held as -25536 after the import. The entries
  // are four bytes apart, so 4 * 3 is the first word of entry 3.
  PutLe16(exe, EXE_ABILITY.offset[1] + 4 * 3, 40000);
  WriteWholeFile(ExeOf(folder), exe);
  GameApp game;
  game.UseGame(folder);
  ASSERT_TRUE(ImportGameTables(game.app, GT_DRIVER_ABILITY));
  // The word is cleared in the file between import and export. Otherwise the 40000 put there above
  // would satisfy the last check even if the export wrote nothing.
  PutLe16(exe, EXE_ABILITY.offset[1] + 4 * 3, 0);
  WriteWholeFile(ExeOf(folder), exe);
  ASSERT_TRUE(ExportGameTables(game.app, GT_DRIVER_ABILITY));
  EXPECT_EQ(GetLe16(ReadWholeFile(ExeOf(folder)), EXE_ABILITY.offset[1] + 4 * 3), 40000);
}

TEST(GameTables, DriverCodesAreRewrittenFromTheCarIndex) {
  // The lower seven bits of a code are ignored on reading and rebuilt as c + 1 on writing.
  const std::string folder = MakeStandin("--build 1 --save missing");
  std::vector<uint8_t> exe = ReadWholeFile(ExeOf(folder));
  // 189 is 128 + 61: the top bit sets the flag and the 61 is dropped, so car 4 goes back as 5 +
  // 128 = 133. The 77 below has the top bit clear, so car 5 goes back as a plain 6.
  exe[EXE_DRIVER_CODES.offset[1] + 4] = 129 + 60;
  exe[EXE_DRIVER_CODES.offset[1] + 5] = 77;
  WriteWholeFile(ExeOf(folder), exe);
  GameApp game;
  game.UseGame(folder);
  ASSERT_TRUE(ImportGameTables(game.app, GT_DRIVER_CODES));
  ASSERT_TRUE(ExportGameTables(game.app, GT_DRIVER_CODES));
  exe = ReadWholeFile(ExeOf(folder));
  EXPECT_EQ(exe[EXE_DRIVER_CODES.offset[1] + 4], 5 + 128);
  EXPECT_EQ(exe[EXE_DRIVER_CODES.offset[1] + 5], 6);
}

// --- Pit positions that are not a permutation ----------------------------------------------------

struct BadPositions {
  const char* name;
  int team;
  // Unsigned, so 65535 is the farthest a position can be from the valid 0..10.
  uint16_t position;
};

class RefusedPitOrder : public ::testing::TestWithParam<BadPositions> {};

TEST_P(RefusedPitOrder, IsRefusedBeforeAnythingIsWritten) {
  const std::string folder = MakeStandin();
  const std::vector<uint8_t> exeBefore = ReadWholeFile(ExeOf(folder));
  const std::vector<uint8_t> saveBefore = ReadWholeFile(SaveOf(folder));
  GameApp game;
  game.UseGame(folder);
  MakeDistinctCarSet(game.app.teams);
  // One position is spoilt after the valid set is made, so the refusal can come from nothing else
  // in the car set.
  game.app.teams[GetParam().team].pitPosition = GetParam().position;
  // Cleared first, so that the message found afterwards must come from this export.
  game.app.pendingMessage = 0;
  EXPECT_FALSE(ExportGameTables(game.app, GT_ALL));
  EXPECT_EQ(game.app.pendingMessage, static_cast<uint32_t>(IDS_PIT_ORDER_INVALID));
  // Both files must be untouched, so the positions have to be checked before the first table goes
  // into either of them.
  EXPECT_TRUE(ReadWholeFile(ExeOf(folder)) == exeBefore);
  EXPECT_TRUE(ReadWholeFile(SaveOf(folder)) == saveBefore);
}

// Team 5 normally stands at 9 and team 10 at 7. Moving team 5 to 0 repeats a position and leaves 9
// empty, while 11 is the first value beyond the last position.
INSTANTIATE_TEST_SUITE_P(GameTables, RefusedPitOrder,
                         ::testing::Values(BadPositions{"Repeated", 5, 0},  // team 0 holds position 0 too
                                           BadPositions{"PastTheEnd", 10, 11}, BadPositions{"FarOff", 3, 65535}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameTables, BadPitPositionsDoNotStopAnExportWithoutThePitOrder) {
  const std::string folder = MakeStandin();
  GameApp game;
  game.UseGame(folder);
  game.app.teams[4].pitPosition = 0;  // repeats team 0's
  // The positions are checked only when the pit order is among the chosen tables, so other pages
  // can still be exported from such a car set.
  EXPECT_TRUE(ExportGameTables(game.app, GT_TEAMS_PAGE | GT_PIT_CREW_COLOURS));
}

TEST(GameTables, EncodePitOrderListsTeamNumbersByPosition) {
  TeamRecord teams[TEAM_COUNT] = {};
  // The teams stand in reverse: team 10 is at position 0, so order[0] is its number 11, and
  // order[10] is 1.
  for (int t = 0; t < TEAM_COUNT; ++t) teams[t].pitPosition = static_cast<uint16_t>(TEAM_COUNT - 1 - t);
  uint8_t order[TEAM_COUNT] = {};
  ASSERT_TRUE(EncodePitOrder(teams, order));
  for (int p = 0; p < TEAM_COUNT; ++p) EXPECT_EQ(order[p], TEAM_COUNT - p);
  teams[0].pitPosition = 0;  // now two teams at 0, none at 10
  // The 9s make a partial write visible: an encoder that filled the array while checking would
  // have put a team number into entry 0.
  uint8_t untouched[TEAM_COUNT] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_FALSE(EncodePitOrder(teams, untouched));
  EXPECT_EQ(untouched[0], 9);
}

// --- Files that cannot take the tables -----------------------------------------------------------

TEST(GameTables, AShortExecutableIsNotWrittenAndKeepsItsSize) {
  const std::string folder = MakeStandin("--exe short --save missing");
  const std::vector<uint8_t> before = ReadWholeFile(ExeOf(folder));
  GameApp game;
  game.UseGame(folder);
  // A file this short is not recognised by its signature, so the status is set by hand to get past
  // that check and reach the write itself.
  game.app.exeStatus = EXE_V113;  // recognised at start-up, cut since
  MakeDistinctCarSet(game.app.teams);
  EXPECT_FALSE(ExportGameTables(game.app, GT_ALL));
  EXPECT_EQ(game.app.pendingMessage, static_cast<uint32_t>(IDS_GAME_WRITE_FAILED));
  EXPECT_TRUE(ReadWholeFile(ExeOf(folder)) == before);
  // The tables that lie within the short file can still be written.
  EXPECT_TRUE(ExportGameTables(game.app, GT_ENGINE_POWER | GT_FAILURE));
  // A write within the present length changes bytes in place and does not extend the file.
  EXPECT_EQ(GetFileSize(ExeOf(folder)), before.size());
}

TEST(GameTables, AReadOnlyExecutableIsMadeWritableForTheExport) {
  const std::string folder = MakeStandin();
  ASSERT_EQ(::chmod(ExeOf(folder).c_str(), 0444), 0);
  GameApp game;
  game.UseGame(folder);
  MakeDistinctCarSet(game.app.teams);
  ASSERT_TRUE(ExportGameTables(game.app, GT_TEAM_NAMES));
  // The word struct is needed because stat also names the function called on the next line.
  struct stat st {};
  ASSERT_EQ(::stat(ExeOf(folder).c_str(), &st), 0);
  // The mode is checked as well as the result, because a process running as root can write to a
  // read-only file without changing it.
  EXPECT_TRUE(st.st_mode & S_IWUSR);
  GameApp check;
  check.UseGame(folder);
  ASSERT_TRUE(ImportGameTables(check.app, GT_TEAM_NAMES));
  EXPECT_STREQ(check.app.teams[5].teamName, "Team 05 Ltd");
}

// The save-state file is opened for update and its trailer rewritten on every export while it is
// usable, even when none of the chosen tables lives in it.
TEST(GameTables, AnExportWithoutSaveStateTablesStillUpdatesTheSaveStateFile) {
  const std::string folder = MakeStandin("--save-layout 1");
  const std::vector<uint8_t> before = ReadWholeFile(SaveOf(folder));
  ASSERT_EQ(::chmod(SaveOf(folder).c_str(), 0444), 0);
  GameApp game;
  game.UseGame(folder);
  MakeDistinctCarSet(game.app.teams);
  ASSERT_TRUE(ExportGameTables(game.app, GT_ENGINE_POWER | GT_FAILURE));
  struct stat st {};
  ASSERT_EQ(::stat(SaveOf(folder).c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IWUSR);
  // The content is unchanged, so the trailer computed from it comes out the same as before.
  EXPECT_TRUE(ReadWholeFile(SaveOf(folder)) == before);  // same bytes, same trailer
}

TEST(GameTables, AnEmptySelectionStillOpensTheExecutableForUpdate) {
  const std::string folder = MakeStandin("--save-layout 0");
  ASSERT_EQ(::chmod(ExeOf(folder).c_str(), 0444), 0);
  GameApp game;
  game.UseGame(folder);
  // Called directly with no table bits set: the file is made writable before the selection
  // matters.
  EXPECT_TRUE(WriteExeTables(game.app, 0));
  struct stat st {};
  ASSERT_EQ(::stat(ExeOf(folder).c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IWUSR);
}

TEST(GameTables, WithNeitherFileUsableExportWritesNothingAndSucceeds) {
  const std::string folder = MakeStandin("--exe unknown --save damaged");
  const std::vector<uint8_t> exe = ReadWholeFile(ExeOf(folder));
  const std::vector<uint8_t> save = ReadWholeFile(SaveOf(folder));
  GameApp game;
  game.UseGame(folder);
  MakeDistinctCarSet(game.app.teams);
  // The export passes over a file whose status is not usable and reports success, whereas
  // WriteExeTables and WriteSaveGameTables fail when called directly on one.
  EXPECT_TRUE(ExportGameTables(game.app, GT_ALL));
  EXPECT_TRUE(ReadWholeFile(ExeOf(folder)) == exe);
  EXPECT_TRUE(ReadWholeFile(SaveOf(folder)) == save);
}

TEST(GameTables, ASaveStateWriteRewritesOnlyItsTablesAndTheTrailer) {
  const std::string folder = MakeStandin("--save-layout 0 --exe missing");
  const std::vector<uint8_t> before = ReadWholeFile(SaveOf(folder));
  GameApp game;
  game.UseGame(folder);
  MakeDistinctCarSet(game.app.teams);
  ASSERT_TRUE(WriteSaveGameTables(game.app, GT_CAR_NUMBERS));
  const std::vector<uint8_t> after = ReadWholeFile(SaveOf(folder));
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    // The car numbers take one byte for each of the 22 cars.
    const bool inTable = i >= SAVE_CAR_NUMBERS.offset[0] && i < SAVE_CAR_NUMBERS.offset[0] + 22;
    // The trailer is the last four bytes, two 16-bit sums. It has to change along with the table,
    // so it is left out of the comparison.
    const bool inTrailer = i >= after.size() - 4;
    if (!inTable && !inTrailer) {
      ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }
  }
  EXPECT_EQ(after[SAVE_CAR_NUMBERS.offset[0] + 21], 99);
  EXPECT_TRUE(VerifyFileChecksum(SaveOf(folder)));
}

}  // namespace
