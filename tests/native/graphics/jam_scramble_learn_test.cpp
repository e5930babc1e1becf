// Learning a game's scramble constants from its Software JAM files.
#include "graphics/jam_scramble_learn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "graphics/jam_scramble_game.h"
#include "graphics/jam_software.h"
#include "graphics/packed_dib.h"
#include "jam_fixtures.h"
#include "platform/file_system.h"
#include "test_support.h"

namespace {

std::vector<uint8_t> ScrambledWith(std::vector<uint8_t> bytes, const JamScrambleKey& key) {
  JamScramble(bytes.data(), bytes.size(), key);
  return bytes;
}

// A sheet of `rows` rows with a few images, some with colour tables, pixels from `random`.
std::vector<uint8_t> SheetFile(std::mt19937& random, int rows, int images) {
  std::vector<FixtureEntry> entries;
  std::vector<uint8_t> pixels(static_cast<size_t>(rows) * 256);
  for (uint8_t& p : pixels) p = static_cast<uint8_t>(random());
  for (int i = 0; i < images; ++i) {
    FixtureEntry e;
    e.w = 1 + static_cast<int>(random() % 256);
    e.h = 1 + static_cast<int>(random() % static_cast<unsigned>(rows));
    e.x = static_cast<int>(random() % static_cast<unsigned>(257 - e.w));
    e.y = static_cast<int>(random() % static_cast<unsigned>(rows + 1 - e.h));
    const int colours = i % 3 == 2 ? 0 : 1 + static_cast<int>(random() % 256);
    for (int c = 0; c < colours; ++c) e.table.push_back(static_cast<uint8_t>(random()));
    if (colours > 0)
      for (int y = e.y; y < e.y + e.h; ++y)
        for (int x = e.x; x < e.x + e.w; ++x) pixels[static_cast<size_t>(y) * 256 + x] = static_cast<uint8_t>(random() % colours);
    entries.push_back(e);
  }
  // Later images with tables are drawn over earlier ones: keep the earlier ones' indexes valid by
  // giving every table image the last one's range at most.
  return SoftwareJamBytes(rows, entries, pixels);
}

// The property learning rests on: every file made with any constants gives back exactly those
// constants (the start value with its lowest bit set, as the stream uses it).
TEST(JamScrambleLearn, FindsRandomConstantsExactlyFromOneFile) {
  std::mt19937 random(20270102);
  struct Shape { int rows, images; } shapes[] = {{384, 3}, {64, 1}, {176, 11}, {180, 12}, {254, 1}, {150, 10}};
  int odd = 0, alone = 0;
  for (int round = 0; round < 60; ++round) {
    const Shape& shape = shapes[round % 6];
    const JamScrambleKey key{static_cast<uint32_t>(random()), static_cast<uint32_t>(random())};
    std::vector<uint8_t> plain = SheetFile(random, shape.rows, shape.images);
    // A table image drawn over by a later image may hold indexes of the later table: rebuild the
    // plain file so that each rectangle keeps indexes valid for every table covering it.
    SoftwareJamLayout layout;
    ASSERT_TRUE(ParseSoftwareJam(plain.data(), plain.size(), layout));
    int smallest = 256;
    for (const JamEntry& e : layout.entries)
      if (e.tableCount > 0 && e.tableCount < smallest) smallest = e.tableCount;
    for (const JamEntry& e : layout.entries)
      if (e.tableCount > 0)
        for (int y = e.y; y < e.y + e.height; ++y)
          for (int x = e.x; x < e.x + e.width; ++x) {
            uint8_t& p = plain[layout.pixelOffset + static_cast<size_t>(y) * 256 + x];
            p = static_cast<uint8_t>(p % smallest);
          }
    // The game's own table copies need not be equal: in half the files copies 2-4 differ.
    if (round % 2)
      for (const JamEntry& e : layout.entries)
        for (int i = e.tableCount; i < 4 * e.tableCount; ++i)
          plain[layout.tableArea + static_cast<size_t>(e.tableOffset + i)] = static_cast<uint8_t>(random());
    const std::vector<uint8_t> file = ScrambledWith(plain, key);
    const std::vector<JamScrambleKey> found = LearnJamScramble(file.data(), file.size(), shape.images, shape.rows);
    ASSERT_FALSE(found.empty()) << "round " << round;
    for (const JamScrambleKey& k : found) EXPECT_EQ(k.start, key.start | 1u) << "round " << round;
    if (key.multiplier & 1u) {
      // An odd multiplier (the game's, like any good one) is found exactly, as the likeliest.
      EXPECT_EQ(found[0].multiplier, key.multiplier) << "round " << round << ", " << found.size() << " found";
      alone += found.size() == 1;
      ++odd;
    } else {
      // An even one's keys run out to 0 after a few words: what its high bits change is only the
      // directory's uninterpreted bytes, so the likeliest key reads the sheet as the real one.
      std::vector<uint8_t> expected(DibSize(256, shape.rows, VARIANT_SOFTWARE)), got(expected.size());
      ASSERT_TRUE(DecodeSoftwareJam(plain.data(), plain.size(), shape.rows, shape.images, expected.data()));
      std::vector<uint8_t> descrambled = ScrambledWith(file, found[0]);
      ASSERT_TRUE(DecodeSoftwareJam(descrambled.data(), descrambled.size(), shape.rows, shape.images, got.data()));
      EXPECT_TRUE(got == expected) << "round " << round;
    }
  }
  EXPECT_GT(odd, 20);
  EXPECT_GT(alone * 4, odd * 3) << "most files leave no doubt at all";
}

TEST(JamScrambleLearn, FilesThatAreNoSoftwareJamGiveNoConstants) {
  std::mt19937 random(7);
  std::vector<uint8_t> noise(4 + 32 * 3 + 384 * 256 + 3 * 4 * 200);
  for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
  EXPECT_TRUE(LearnJamScramble(noise.data(), noise.size(), 3, 384).empty());
  const std::vector<uint8_t> sheet = Scrambled(SheetFile(random, 64, 1));
  EXPECT_TRUE(LearnJamScramble(sheet.data(), sheet.size(), 2, 64).empty()) << "wrong image count";
  EXPECT_TRUE(LearnJamScramble(sheet.data(), sheet.size(), 1, 65).empty()) << "wrong rows";
  EXPECT_TRUE(LearnJamScramble(sheet.data(), 100, 1, 64).empty()) << "too short";
}

// --- a whole installation ------------------------------------------------------------------------

std::string Quote(const std::string& text) { return "'" + text + "'"; }

std::string MakeGame(const std::string& options) {
  const std::string folder = MakeTestFolder() + "/game";
  EXPECT_EQ(RunBuiltProgram("velarik-standin", Quote(folder) + " " + options), 0);
  ForgetGameJamScrambles();
  return folder;
}

// A game file (its path has the game's backslashes, which the program's file layer resolves).
std::vector<uint8_t> GameFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(::ReadWholeFile(path, bytes)) << path;
  return bytes;
}

constexpr JamScrambleKey OTHER_KEY{0x1234ABCDu, 0x9E3779B1u};

TEST(GameJamScramble, TheDefaultStandInReadsWithTheBuiltInConstants) {
  const std::string game = MakeGame("");
  const GameJamScramble s = LearnGameJamScramble(game);
  EXPECT_FALSE(s.learned);
  EXPECT_TRUE(s.explained);
  EXPECT_EQ(s.key, JAM_SCRAMBLE_BUILT_IN);
}

TEST(GameJamScramble, AnInstallationWithOtherConstantsIsLearnedAndReadWrittenWithThem) {
  const std::string game = MakeGame("--scramble 0x1234ABCD,0x9E3779B1");
  const GameJamScramble s = LearnGameJamScramble(game);
  ASSERT_TRUE(s.learned);
  EXPECT_TRUE(s.explained);
  EXPECT_EQ(s.key, OTHER_KEY);
  EXPECT_GE(s.filesChecked, 2);

  // Every read of the folder learns on the fly; a write keeps the game's constants.
  for (int id : {0, 11, 35, 59, 100}) {
    JamShape shape;
    ASSERT_TRUE(JamKnownShape(id, VARIANT_SOFTWARE, shape));
    std::vector<uint8_t> sheet(DibSize(256, shape.rows, VARIANT_SOFTWARE));
    ASSERT_TRUE(JamRead(game, id, VARIANT_SOFTWARE, shape.rows, shape.images, sheet.data())) << id;
    for (size_t i = 0; i < 256; ++i) DibPixels(sheet.data())[i * 3] = static_cast<uint8_t>(i);
    ASSERT_TRUE(JamWrite(sheet.data(), shape.rows, shape.images, game, id, VARIANT_SOFTWARE)) << id;
    std::vector<uint8_t> again(sheet.size());
    ForgetGameJamScrambles();
    ASSERT_TRUE(JamRead(game, id, VARIANT_SOFTWARE, shape.rows, shape.images, again.data())) << id;
    const std::vector<uint8_t> file = GameFile(JamPath(game, id, VARIANT_SOFTWARE));
    EXPECT_TRUE(JamScrambleExplains(file.data(), file.size(), shape.images, shape.rows, OTHER_KEY)) << id;
    EXPECT_FALSE(JamScrambleExplains(file.data(), file.size(), shape.images, shape.rows, JAM_SCRAMBLE_BUILT_IN)) << id;
  }
  EXPECT_EQ(GameJamScrambleFor(game).key, OTHER_KEY);
}

TEST(GameJamScramble, ADamagedFileDoesNotStopTheLearningAndStillFails) {
  const std::string game = MakeGame("--scramble 77,0x2545F491 --jam-damaged software:0");
  const GameJamScramble s = GameJamScrambleFor(game);
  EXPECT_TRUE(s.learned);
  EXPECT_EQ(s.key, (JamScrambleKey{77, 0x2545F491u}));
  std::vector<uint8_t> sheet(DibSize(256, 384, VARIANT_SOFTWARE), 0x5A);
  const std::vector<uint8_t> before = sheet;
  EXPECT_FALSE(JamRead(game, 0, VARIANT_SOFTWARE, 384, 3, sheet.data()));
  EXPECT_EQ(sheet, before);
  EXPECT_TRUE(JamRead(game, 1, VARIANT_SOFTWARE, 384, 3, sheet.data()));
}

// Noise in place of every Software JAM of the folder but those in `keep`.
void ReplaceSoftwareJamsWithNoise(const std::string& game, std::vector<int> keep) {
  std::mt19937 random(3);
  for (int id = 0; id <= JAM_ID_GENERIC_CREW_LAST; ++id) {
    const std::string path = JamPath(game, id, VARIANT_SOFTWARE);
    if (std::find(keep.begin(), keep.end(), id) != keep.end() || path.empty() || !FileExists(path)) continue;
    std::vector<uint8_t> noise(GameFile(path).size());
    for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
    ASSERT_TRUE(ReplaceFileSafely(path, noise.data(), noise.size()));
  }
}

TEST(GameJamScramble, FilesNoConstantsExplainAreNamed) {
  const std::string game = MakeGame("--scramble 5,0x2545F491");
  ReplaceSoftwareJamsWithNoise(game, {});
  const GameJamScramble s = LearnGameJamScramble(game);
  EXPECT_FALSE(s.explained);
  EXPECT_EQ(s.unexplainedPath, JamPath(game, 0, VARIANT_SOFTWARE));
}

TEST(GameJamScramble, TwoReadableFilesAmongDamagedOnesAreEnough) {
  const std::string game = MakeGame("--scramble 5,0x2545F491");
  ReplaceSoftwareJamsWithNoise(game, {JAM_ID_PIT_STANDS, JAM_ID_GENERIC_CREW_LAST});
  const GameJamScramble s = LearnGameJamScramble(game);
  EXPECT_TRUE(s.explained);
  EXPECT_TRUE(s.learned);
  EXPECT_EQ(s.key, (JamScrambleKey{5, 0x2545F491u}));
}

TEST(GameJamScramble, AFileChosenOutsideTheGameReadsWithTheKeyOfAGameSeenThisRun) {
  const std::string game = MakeGame("--scramble 0x1234ABCD,0x9E3779B1");
  ASSERT_TRUE(GameJamScrambleFor(game).learned);
  const std::string copy = game + "/copy.jam";  // beside the game, not in its texture folders
  WriteWholeFile(copy, GameFile(JamPath(game, 35, VARIANT_SOFTWARE)));
  std::vector<uint8_t> sheet(DibSize(256, 64, VARIANT_HARDWARE));
  EXPECT_EQ(JamReadFile(copy, 64, sheet.data()), JAM_READ_SOFTWARE);
}

}  // namespace
