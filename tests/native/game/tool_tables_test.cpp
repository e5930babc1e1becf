// The settings held only in the executable: damage, driver aids and internal cameras, read from
// and written to stand-in executables of both builds, with the editors' limits.
#include <gtest/gtest.h>

#include <cstring>

#include "game/camera_table.h"
#include "game/damage_table.h"
#include "game/driver_aids_table.h"
#include "game_fixture.h"

namespace {

// The places, kept here on their own so that a wrong offset in the program shows.
constexpr uint32_t DAMAGE_CHAIN[2] = {0x13FC79, 0x140EE5};
// The distance between the builds is not one constant: 0x1260 for these collision words, 0x126C
// for the chain, 0x14C4 for the aids and 0x1598 for the cameras. One build's place therefore
// cannot be worked out from the other's.
constexpr uint32_t WALL_DAMAGE[2] = {0x13EE0E, 0x14006E};
constexpr uint32_t WALL_REBOUND[2] = {0x13EEBD, 0x14011D};
constexpr uint32_t CAR_REBOUND[2] = {0x13EE01, 0x140061};
constexpr uint32_t AIDS[2] = {0x722C18, 0x7240DC};
constexpr uint32_t CAMERAS[2] = {0x79E59E, 0x79FB36};
// Byte distances of the 22 chain values from the chain's base. The gaps are 3, 4 or 5 bytes, so
// they have to be listed; each value takes two bytes, so neighbours never overlap.
constexpr int CHAIN[22] = {0, 4, 8, 12, 16, 19, 23, 27, 31, 36, 40, 44, 47, 51, 55, 59, 63, 67, 71, 75, 80, 84};

// Changes one little-endian word and writes the whole file back at the same size. Both bytes, at
// and at + 1, must lie inside the file.
void Patch16(const std::string& path, size_t at, uint16_t value) {
  std::vector<uint8_t> bytes = ReadWholeFile(path);
  PutLe16(bytes, at, value);
  WriteWholeFile(path, bytes);
}

class ToolBuilds : public ::testing::TestWithParam<int> {};

TEST_P(ToolBuilds, DamageReadsTheDistinctValuesAndWritesThemBack) {
  const int build = GetParam();
  GameApp game;
  const std::string folder = MakeStandin("--settings distinct --build " + std::to_string(build));
  game.UseGame(folder);
  DamageSettings block;
  // The block starts from the defaults, so the values expected below can only have come from the
  // file. The last argument of the transfer calls is true to read the executable and false to
  // write it.
  SetDefaultDamage(block);
  ASSERT_TRUE(TransferDamageSettings(game.app, block, true));
  // Every index and build has a value of its own, so a swapped place or a wrong build shows: index
  // 21 of build 1 is 1000 + 777 + 100 = 1877.
  for (int k = 0; k < 22; ++k) EXPECT_EQ(block.values[k], 1000 + 37 * k + 100 * build) << k;
  EXPECT_EQ(block.values[22], 5000 + build);
  EXPECT_EQ(block.values[23], 40 + build);
  EXPECT_EQ(block.values[24], 6000 + build);
  EXPECT_EQ(block.values[25], 50 + build);

  // Values just under each limit, lowered by the index to keep them apart: 65535 - 21 = 65514 for
  // the last chain value, 255 - 25 = 230 for the car rebound. The large ones would also reveal a
  // signed 16-bit step on the way.
  for (int i = 0; i < DAMAGE_VALUE_COUNT; ++i) block.values[i] = static_cast<uint16_t>(DamageValueMaximum(i) - i);
  ASSERT_TRUE(TransferDamageSettings(game.app, block, false));
  const std::vector<uint8_t> exe = ReadWholeFile(ExeOf(folder));
  EXPECT_EQ(GetLe16(exe, DAMAGE_CHAIN[build] + CHAIN[21]), 65535 - 21);
  EXPECT_EQ(GetLe16(exe, CAR_REBOUND[build]), 255 - 25);
  DamageSettings back;
  // Reset to the defaults first, or a read that did nothing could not be told from one that
  // worked.
  SetDefaultDamage(back);
  ASSERT_TRUE(TransferDamageSettings(game.app, back, true));
  EXPECT_EQ(std::memcmp(&back, &block, sizeof back), 0);
}

TEST_P(ToolBuilds, DriverAidsRoundTripWithTheBias) {
  const int build = GetParam();
  GameApp game;
  const std::string folder = MakeStandin("--settings distinct --build " + std::to_string(build));
  game.UseGame(folder);
  DriverAidLevels levels;
  SetDefaultDriverAids(levels);
  ASSERT_TRUE(TransferDriverAids(game.app, levels, true));
  const uint16_t expected[2][5] = {{0x13F, 0x03E, 0x23C, 0x202, 0x010}, {0x33D, 0x13A, 0x03E, 0x222, 0x000}};
  for (int level = 0; level < 5; ++level) EXPECT_EQ(levels.words[level], expected[build][level]) << level;
  // None of these words has bit 0x40 set, so adding the file's bias of 64 and taking it off again
  // gives back the same word. An empty level is included because it is stored as 64, not as 0.
  const DriverAidLevels written = {{0x33F, 0, 0x100, 0x021, 0x30C}};
  levels = written;
  ASSERT_TRUE(TransferDriverAids(game.app, levels, false));
  // 0x33F + 64 = 0x37F: the executable is read directly here, since a round trip alone would also
  // pass if the bias were missing in both directions.
  EXPECT_EQ(GetLe16(ReadWholeFile(ExeOf(folder)), AIDS[build]), 0x37F);
  EXPECT_EQ(GetLe16(ReadWholeFile(ExeOf(folder)), AIDS[build] + 2), 64);
  SetDefaultDriverAids(levels);
  ASSERT_TRUE(TransferDriverAids(game.app, levels, true));
  EXPECT_EQ(std::memcmp(&levels, &written, sizeof levels), 0);
}

TEST_P(ToolBuilds, CamerasRoundTripInDegrees) {
  const int build = GetParam();
  GameApp game;
  const std::string folder = MakeStandin("--settings distinct --build " + std::to_string(build));
  game.UseGame(folder);
  CameraSettings table;
  SetDefaultCameras(table, build);
  ASSERT_TRUE(TransferCameras(game.app, table, true));
  EXPECT_EQ(table.values[0][0], 1000 * build - 500);
  // This index is an angle, so the expectation is in degrees: 160 - 80 + 14 = 94, plus the build.
  EXPECT_EQ(table.values[8][5], 20 * 8 - 80 + 14 + build);
  EXPECT_EQ(table.values[4][9], 409 - build);
  CameraSettings written;
  // Fills every cell within its range: angles run from c * 40 - 180 + v, such as -177 for the
  // first camera's index 3, and stay below 180; the other values start at -32768 and end at 56000
  // - 32768 + 9 = 23241, which still fits 16 bits.
  for (int c = 0; c < 9; ++c)
    for (int v = 0; v < 10; ++v)
      written.values[c][v] = static_cast<int16_t>(IsCameraAngle(v) ? (c * 40 - 180 + v) : (c * 7000 - 32768 + v));
  table = written;
  ASSERT_TRUE(TransferCameras(game.app, table, false));
  // Byte 6 is index 3 of the first camera, written above as -177 degrees. The file must hold it in
  // game units, so the raw word is compared with the converted value.
  EXPECT_EQ(static_cast<int16_t>(GetLe16(ReadWholeFile(ExeOf(folder)), CAMERAS[build] + 6)), CameraDegreesToUnits(-177));
  SetDefaultCameras(table, build);
  ASSERT_TRUE(TransferCameras(game.app, table, true));
  EXPECT_EQ(std::memcmp(&table, &written, sizeof table), 0);
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolBuilds, ::testing::Values(0, 1),
                         [](const auto& info) { return "Build" + std::to_string(info.param); });

TEST(DamageTable, DefaultsLimitsAndGroups) {
  DamageSettings block;
  SetDefaultDamage(block);
  EXPECT_EQ(block.values[0], 2);
  EXPECT_EQ(block.values[16], 256);
  EXPECT_EQ(block.values[22], 7424);
  EXPECT_EQ(block.values[25], 32);
  // The argument is wider than 16 bits, so 70000 arrives whole and is cut to the limit instead of
  // wrapping to 4464. The limit depends on the index: 65535 for a coefficient, 32767 for wall
  // damage and 255 for wall rebound.
  EXPECT_EQ(ClampDamageValue(3, 70000), 65535);
  EXPECT_EQ(ClampDamageValue(22, 40000), 32767);
  EXPECT_EQ(ClampDamageValue(23, 300), 255);
  EXPECT_EQ(ClampDamageValue(24, 12), 12);
  EXPECT_EQ(DamageGroupOf(0), DAMAGE_GROUP_CHASSIS);
  EXPECT_EQ(DamageGroupOf(19), DAMAGE_GROUP_WINGS);
  EXPECT_EQ(DamageGroupOf(12), DAMAGE_GROUP_WHEELS);
  EXPECT_EQ(DamageGroupOf(23), DAMAGE_GROUP_COLLISIONS);
}

TEST(DamageTable, CollisionWordsAreClampedCoefficientsTakenAsTheyAre) {
  GameApp game;
  const std::string folder = MakeStandin("--build 0");
  Patch16(ExeOf(folder), WALL_DAMAGE[0], 40000);
  Patch16(ExeOf(folder), WALL_REBOUND[0], 300);
  Patch16(ExeOf(folder), DAMAGE_CHAIN[0] + CHAIN[5], 65000);
  game.UseGame(folder);
  DamageSettings block;
  SetDefaultDamage(block);
  ASSERT_TRUE(TransferDamageSettings(game.app, block, true));
  EXPECT_EQ(block.values[22], 32767);
  EXPECT_EQ(block.values[23], 255);
  EXPECT_EQ(block.values[5], 65000);
  EXPECT_EQ(block.values[6], 136);  // the stand-in holds the game's own values
}

TEST(ToolTables, AShortExecutableOrAnUnknownBuildChangesNothing) {
  GameApp game;
  const std::string folder = MakeStandin("--build 1");
  game.UseGame(folder);
  std::vector<uint8_t> exe = ReadWholeFile(ExeOf(folder));
  // The camera table needs 9 * 20 = 180 bytes and finds 100, enough for five cameras. A read that
  // stored cameras as it went would leave the table half changed, which the comparison below would
  // catch.
  exe.resize(CAMERAS[1] + 100);  // damage and aids fit, the cameras do not
  WriteWholeFile(ExeOf(folder), exe);
  CameraSettings table, before;
  SetDefaultCameras(table, 1);
  before = table;
  EXPECT_FALSE(TransferCameras(game.app, table, true));
  EXPECT_EQ(std::memcmp(&table, &before, sizeof table), 0);
  EXPECT_FALSE(TransferCameras(game.app, table, false));
  EXPECT_EQ(ReadWholeFile(ExeOf(folder)), exe);

  // The file still holds build 1 and both tables still fit in it, so the refusals below come from
  // this status alone.
  game.app.exeStatus = -100;
  DamageSettings block;
  SetDefaultDamage(block);
  DriverAidLevels levels;
  SetDefaultDriverAids(levels);
  EXPECT_FALSE(TransferDamageSettings(game.app, block, false));
  EXPECT_FALSE(TransferDriverAids(game.app, levels, false));
  EXPECT_FALSE(TransferDamageSettings(game.app, block, true));
  EXPECT_EQ(ReadWholeFile(ExeOf(folder)), exe);
}

TEST(DriverAidsTable, DecodingAsTheEditorDoes) {
  struct Case {
    uint16_t gameWord, read, written;
    const char* offered;  // columns offered, F1..F8
  };
  // The file's word loses 64 on reading and gains it on writing. 50 is 2 + 16 + 32, which gives
  // three offered columns, and it goes back as 114. 128 reads as 64, decodes to the six lower aids
  // and is encoded as 0x3F, so 127 is written and the 128 does not come back.
  const Case cases[] = {
      {0x37F, 0x33F, 0x37F, "11111111"},
      {50, 50, 114, "01000011"},
      {128, 64, 0x03F + 64, "11110011"},  // a left-over 0x40 takes the lower aids with it
      {64, 0, 64, "00000000"},            // a level without aids stays one
  };
  for (const Case& c : cases) {
    GameApp game;
    const std::string folder = MakeStandin("--build 0");
    Patch16(ExeOf(folder), AIDS[0], c.gameWord);
    game.UseGame(folder);
    DriverAidLevels levels;
    SetDefaultDriverAids(levels);
    ASSERT_TRUE(TransferDriverAids(game.app, levels, true));
    EXPECT_EQ(levels.words[0], c.read) << c.gameWord;
    bool offered[DRIVER_AID_COUNT];
    DecodeDriverAidWord(levels.words[0], offered);
    std::string shown;
    for (bool o : offered) shown += o ? '1' : '0';
    EXPECT_EQ(shown, c.offered) << c.gameWord;
    // The word is rebuilt from the offered columns alone, so bits that decoding does not keep are
    // lost on the way back to the file.
    levels.words[0] = EncodeDriverAidWord(offered);
    ASSERT_TRUE(TransferDriverAids(game.app, levels, false));
    EXPECT_EQ(GetLe16(ReadWholeFile(ExeOf(folder)), AIDS[0]), c.written) << c.gameWord;
  }
  DriverAidLevels defaults;
  SetDefaultDriverAids(defaults);
  EXPECT_EQ(defaults.words[0], 831);
  EXPECT_EQ(defaults.words[4], 50);
}

TEST(CameraTable, AngleConversions) {
  // The two directions are not exact mirrors: -180 gives -32767, while both -32768 and -32767 lie
  // at -180 degrees when read.
  EXPECT_EQ(CameraDegreesToUnits(-180), -32767);
  EXPECT_EQ(CameraDegreesToUnits(90), 16384);
  EXPECT_EQ(CameraUnitsToDegrees(16384), 90);
  EXPECT_EQ(CameraUnitsToDegrees(-32768), -180);
  EXPECT_EQ(CameraUnitsToDegrees(32767), 180);
  // One degree is about 182.04 units. Whole degrees therefore survive a round trip, but most game
  // values do not.
  EXPECT_EQ(CameraDegreesToUnits(1), 182);
  CameraSettings v100, v113;
  SetDefaultCameras(v100, 0);
  SetDefaultCameras(v113, 1);
  EXPECT_EQ(v100.values[2][2], -464);
  EXPECT_EQ(v100.values[5][2], -464);
  EXPECT_EQ(v113.values[2][2], -456);
  EXPECT_EQ(v113.values[0][6], -32768);
  EXPECT_EQ(CameraRangeOf(4).maximum, 180);
  // Four characters hold "-180" and six hold "-32768", the longest entry of each kind.
  EXPECT_EQ(CameraRangeOf(4).editLength, 4);
  EXPECT_EQ(CameraRangeOf(9).minimum, -32768);
  EXPECT_EQ(CameraRangeOf(0).editLength, 6);
}

TEST(CameraTable, AGameAngleOfMinus32768ReadsAsMinus180AndIsWrittenAsMinus32767) {
  GameApp game;
  const std::string folder = MakeStandin("--build 1");
  // Camera 2 starts 20 bytes in, and index 4 lies 8 bytes further. 0x8000 is -32768 as a signed
  // word.
  Patch16(ExeOf(folder), CAMERAS[1] + 20 + 2 * 4, 0x8000);  // camera 2, "Verticale"
  game.UseGame(folder);
  CameraSettings table;
  SetDefaultCameras(table, 1);
  ASSERT_TRUE(TransferCameras(game.app, table, true));
  EXPECT_EQ(table.values[1][4], -180);
  EXPECT_EQ(table.values[0][3], -180);  // the stand-in's own -180 degrees
  ASSERT_TRUE(TransferCameras(game.app, table, false));
  // Nothing was edited, yet the word changed by one: saving passes through degrees, and -180
  // always leaves as -32767.
  EXPECT_EQ(static_cast<int16_t>(GetLe16(ReadWholeFile(ExeOf(folder)), CAMERAS[1] + 20 + 2 * 4)), -32767);
}

}  // namespace
