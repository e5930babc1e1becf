// The pit-crew colour model: ramp stepping, recolouring and one team's record of the colour table
// in the executable, in both builds.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "game/game_fixture.h"
#include "game/game_layout.h"
#include "graphics/packed_dib.h"
#include "livery/crew_colours.h"

namespace {

// Checks the crew colours from the smallest piece upwards: stepping between ramp starts, moving an
// image's pixels to other ramps, decoding a raw 16-byte record, then copying one team's record
// between the app and the executable. Import decodes what it reads, while export writes the bytes
// as they stand, so the two are not mirror images. The last tests compare the whole executable,
// which shows any byte written outside the team's record.
struct Step {
  int from, next, previous;
};

TEST(CrewRamps, StepToTheNeighbouringRampStarts) {
  // From a value between two starts, such as 5, a step goes to the start on either side, 8 or 1.
  // Stepping on from 192 wraps to 1 and skips 208, while from 208 or above a step forward changes
  // nothing.
  const Step STEPS[] = {{1, 8, 192}, {136, 168, 128}, {192, 1, 176}, {5, 8, 1},   {208, 208, 192},
                        {8, 16, 1},  {2, 8, 192},     {168, 176, 136}, {0, 1, 208}, {230, 230, 208}};
  for (const Step& s : STEPS) {
    EXPECT_EQ(NextRampStart(s.from), s.next) << s.from;
    EXPECT_EQ(PreviousRampStart(s.from), s.previous) << s.from;
  }
}

TEST(CrewRamps, CyclesVisitEveryStartButTheLast) {
  std::set<int> forward, backward;
  int up = 1, down = 1;
  for (int i = 0; i < CREW_RAMP_START_COUNT - 1; ++i) {
    // The assignment inside the call moves on and records the value reached, so the starting 1
    // enters the set only when the cycle returns to it.
    forward.insert(up = NextRampStart(up));
    backward.insert(down = PreviousRampStart(down));
  }
  EXPECT_EQ(up, 1) << "21 steps go round";
  EXPECT_EQ(down, 1);
  // 21 distinct values in 21 steps means that no start is visited twice before the cycle closes.
  EXPECT_EQ(forward.size(), 21u);
  EXPECT_EQ(forward, backward);
  EXPECT_FALSE(forward.count(CREW_RAMP_LIMIT)) << "stepping never gives 208";
}

TEST(CrewRecolour, MovesEachBlockToItsRampAndLeavesTheRest) {
  // Three pixels a row: the fourth byte of each row is padding and stays.
  std::vector<uint8_t> image(DibSize(3, 2, VARIANT_SOFTWARE));
  WriteDibHeader(image.data(), 3, 2, VARIANT_SOFTWARE);
  uint8_t* p = DibPixels(image.data());
  const uint8_t before[8] = {70, 47, 0, 0xEE, 255, 48, 176, 0xEE};
  std::memcpy(p, before, 8);
  uint8_t colours[16] = {3, 14, 24, 48, 96, 1, 1, 1, 1, 1, 1, 192, 1, 1, 1, 30};
  ASSERT_TRUE(RecolourCrew(image.data(), 3, 2, colours));
  // 70 is 4 x 16 + 6 and block 4 moves to 96, giving 102. 255 is 15 x 16 + 15 with block 15 at 30,
  // giving 45, and 176 opens block 11, giving 192. 0 and 47 lie in the low blocks and stay, as do
  // the 0xEE padding bytes.
  const uint8_t after[8] = {102, 47, 0, 0xEE, 45, 48, 192, 0xEE};
  EXPECT_EQ(0, std::memcmp(p, after, 8));
  EXPECT_FALSE(RecolourCrew(image.data(), 4, 2, colours)) << "a header of another size";
}

TEST(CrewColourRecord, ClampsAndFollowsTheMarkersAsRead) {
  const uint8_t raw[16] = {0x03, 0x0E, 0x18, 0x30, 0x00, 0xC8, 0x60, 0, 0x60, 0x88, 0xE6, 0xA0, 0xB0, 0xD0, 0xE0, 0xF0};
  uint8_t colours[16];
  DecodeCrewColourRecord(raw, colours);
  // A raw 0 is raised to 1, and the raw 200 of the next entry is lowered to 192.
  EXPECT_EQ(colours[4], 1);
  EXPECT_EQ(colours[5], 192);
  EXPECT_EQ(colours[7], 1);
  EXPECT_EQ(colours[10], 192);
  // Entry 11 holds 160, which stands for a copy of byte 4. The copy takes the raw 0, although
  // entry 4 itself decodes to 1.
  EXPECT_EQ(colours[11], 0) << "byte 4 as read, not clamped";
  EXPECT_EQ(colours[12], 0);
  EXPECT_EQ(colours[13], 0);
  EXPECT_EQ(colours[14], 0xE6) << "byte 10 as read";
  EXPECT_EQ(colours[15], 0);
  const uint8_t plain[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 224, 224, 1, 1, 5, 1};
  DecodeCrewColourRecord(plain, colours);
  EXPECT_EQ(colours[11], 192) << "224 is a marker of entry 14 only";
  EXPECT_EQ(colours[14], 5);
}

class CrewColoursInTheGame : public ::testing::TestWithParam<int> {};

TEST_P(CrewColoursInTheGame, ImportAndExportOneTeamsRecord) {
  const int build = GetParam();
  const std::string folder = MakeStandin("--build " + std::to_string(build));
  GameApp game;
  game.UseGame(folder);
  ASSERT_EQ(game.app.exeStatus, build);
  const std::vector<uint8_t> exe = ReadWholeFile(ExeOf(folder));
  // A record is 16 bytes, so team 6's starts 96 bytes into the table.
  const size_t at = EXE_PIT_CREW_COLOURS.offset[build] + 16 * 6;
  ASSERT_TRUE(ImportCrewColours(game.app, 6));
  uint8_t expected[16];
  DecodeCrewColourRecord(&exe[at], expected);
  EXPECT_EQ(0, std::memcmp(game.app.teams[6].pitCrewColours, expected, 16));
  EXPECT_EQ(game.app.teams[5].pitCrewColours[4], 1) << "other teams untouched";

  // The 200, the 0 and the 160 would all change if they were decoded, so finding them unaltered in
  // the file shows that export does not convert.
  const uint8_t mine[16] = {9, 8, 7, 6, 200, 5, 4, 3, 2, 1, 0, 160, 1, 2, 3, 4};
  std::memcpy(game.app.teams[6].pitCrewColours, mine, 16);
  ASSERT_TRUE(ExportCrewColours(game.app, 6));
  std::vector<uint8_t> expectedExe = exe;
  std::memcpy(&expectedExe[at], mine, 16);
  EXPECT_TRUE(ReadWholeFile(ExeOf(folder)) == expectedExe) << "16 bytes as they are, nothing else";
}

INSTANTIATE_TEST_SUITE_P(Builds, CrewColoursInTheGame, ::testing::Values(0, 1));

TEST(CrewColoursInTheGame, AShortExecutableLosesNothing) {
  const std::string folder = MakeStandin();
  GameApp game;
  game.UseGame(folder);
  ASSERT_EQ(game.app.exeStatus, 1);
  std::vector<uint8_t> exe = ReadWholeFile(ExeOf(folder));
  // The cut leaves 5 of the 16 bytes of team 3's record. Team 2's, bytes 32 to 47 of the table,
  // stays whole and can still be imported below.
  exe.resize(EXE_PIT_CREW_COLOURS.offset[1] + 16 * 3 + 5);  // cut inside team 3's record
  WriteWholeFile(ExeOf(folder), exe);
  // The values a team has before any import. A failed import must leave them all in place,
  // including the entries whose bytes were still in the file.
  const uint8_t before[16] = {3, 14, 24, 48, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_FALSE(ImportCrewColours(game.app, 3));
  EXPECT_EQ(0, std::memcmp(game.app.teams[3].pitCrewColours, before, 16));
  EXPECT_FALSE(ExportCrewColours(game.app, 3)) << "the file is never grown";
  EXPECT_TRUE(ReadWholeFile(ExeOf(folder)) == exe);
  EXPECT_TRUE(ImportCrewColours(game.app, 2)) << "a record before the cut";
  // The executable is still on disk, but without a recognised build there is no offset to use, so
  // both directions must refuse.
  game.app.exeStatus = EXE_NOT_FOUND;
  EXPECT_FALSE(ImportCrewColours(game.app, 2));
  EXPECT_FALSE(ExportCrewColours(game.app, 2));
}

}  // namespace
