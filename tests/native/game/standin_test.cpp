// The stand-in installation: deterministic bytes (golden fingerprints), the sizes and faults the
// options ask for, and the settings tables of the executable at their offsets with the defaults.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/file_checksum.h"
#include "game/game_layout.h"
#include "game_fixture.h"

namespace {

struct GoldenCase {
  const char* name;
  const char* options;
  const char* file;
  uint32_t size;
  uint64_t fingerprint;  // FNV-1a 64 of the file; a change in the stand-in's output shows here
};

// Two rows expect faulty sizes: the short executable ends at 0x73B8B0 + 5 * 24 = 0x73B928, below
// the 0x80C000 of a whole one, and the wrong-size save is layout 0's 88138 bytes plus one. The
// damaged save names no layout yet expects layout 1's 88334 bytes, so this table also depends on
// the writer's default layout.
const GoldenCase GOLDEN_CASES[] = {
    {"ExeBuild0", "--build 0", "ZRV.EXE", 0x80A000, 0xb618ab68edac53e7ull},
    {"ExeBuild1", "--build 1", "ZRV.EXE", 0x80C000, 0xb4706c38402f3addull},
    {"SaveLayout0", "--save-layout 0", "F1GSTATE.SAV", 88138, 0x5bde522ab9db937dull},
    {"SaveLayout1", "--save-layout 1", "F1GSTATE.SAV", 88334, 0xda4d4a8ac368ef60ull},
    {"ExeUnknown", "--exe unknown", "ZRV.EXE", 0x80C000, 0xddc72cfeda90b565ull},
    {"ExeShort", "--exe short", "ZRV.EXE", 0x73B8B0 + 5 * 24, 0x26e9c4c1515b4cb3ull},
    {"SaveDamaged", "--save damaged", "F1GSTATE.SAV", 88334, 0xda4da48ac369884eull},
    {"SaveWrongSize", "--save-layout 0 --save wrong-size", "F1GSTATE.SAV", 88139, 0x64aefa1f20209c9eull},
};

class StandinGolden : public ::testing::TestWithParam<GoldenCase> {};

// Size and hash are checked apart, so a failure tells a changed length from changed content. On a
// mismatch the message prints the new hash in hex, the form the table uses.
TEST_P(StandinGolden, FileHasItsSizeAndFingerprint) {
  const std::string folder = MakeStandin(GetParam().options);
  const std::vector<uint8_t> bytes = ReadWholeFile(folder + "/" + GetParam().file);
  EXPECT_EQ(bytes.size(), GetParam().size);
  EXPECT_EQ(Fingerprint(bytes), GetParam().fingerprint) << std::hex << "0x" << Fingerprint(bytes);
}

// The row's name becomes the test's suffix; googletest accepts only letters, digits and
// underscores there, and no name twice.
INSTANTIATE_TEST_SUITE_P(Standin, StandinGolden, ::testing::ValuesIn(GOLDEN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Standin, TheSameOptionsGiveTheSameBytes) {
  const std::string folder = MakeTestFolder();
  // Two sibling folders, so that each installation is written from nothing and a folder path
  // leaking into the bytes would show.
  const std::string first = folder + "/a", second = folder + "/b";
  WriteStandin(first, "--build 0 --save-layout 1");
  WriteStandin(second, "--build 0 --save-layout 1");
  EXPECT_TRUE(ReadWholeFile(ExeOf(first)) == ReadWholeFile(ExeOf(second)));
  EXPECT_TRUE(ReadWholeFile(SaveOf(first)) == ReadWholeFile(SaveOf(second)));
}

TEST(Standin, MissingFilesAreRemovedFromAnEarlierInstallation) {
  const std::string folder = MakeStandin();
  // Without this check a writer that never made the executable would pass the expectation below.
  ASSERT_TRUE(std::filesystem::exists(ExeOf(folder)));
  WriteStandin(folder, "--exe missing --save missing");
  EXPECT_FALSE(std::filesystem::exists(ExeOf(folder)));
  EXPECT_FALSE(std::filesystem::exists(SaveOf(folder)));
}

TEST(Standin, TheDamagedSaveStateFileDiffersFromTheGoodOneOnlyInItsTrailer) {
  const std::vector<uint8_t> good = ReadWholeFile(SaveOf(MakeStandin()));
  const std::vector<uint8_t> damaged = ReadWholeFile(SaveOf(MakeStandin("--save damaged")));
  // The std::equal calls below take the second range to be as long as the first, so the sizes must
  // match before they run.
  ASSERT_EQ(good.size(), damaged.size());
  EXPECT_TRUE(std::equal(good.begin(), good.end() - 4, damaged.begin()));
  EXPECT_FALSE(std::equal(good.end() - 4, good.end(), damaged.end() - 4));
}

TEST(Standin, BadOptionsAreUsageErrors) {
  const std::string folder = MakeTestFolder();
  // Exit code 2 stands for a bad command line: a known option with a value it does not take or, in
  // the last case, with no value at all.
  for (const char* options : {"--build 2", "--save-layout x", "--save lost", "--exe broken", "--build"}) {
    std::string output;
    EXPECT_EQ(RunBuiltProgram("velarik-standin", Quoted(folder + "/g") + " " + options, &output), 2) << options;
  }
  EXPECT_EQ(RunBuiltProgram("velarik-standin", ""), 2);
  EXPECT_EQ(RunBuiltProgram("velarik-standin", "--build 1"), 2);
}

TEST(Standin, FurtherOptionsAreLeftToOtherWriters) {
  const std::string folder = MakeTestFolder() + "/g";
  std::string output;
  // An option the writer does not know is passed over with exit code 0, unlike a known option with
  // a bad value.
  EXPECT_EQ(RunBuiltProgram("velarik-standin", Quoted(folder) + " --weather rain", &output), 0) << output;
  EXPECT_TRUE(std::filesystem::exists(ExeOf(folder)));
}

TEST(Standin, AFolderThatCannotBeMadeFails) {
  const std::string folder = MakeTestFolder();
  WriteWholeFile(folder + "/file", std::string("x"));
  // A regular file stands where a parent folder is needed, so creation fails whatever the user's
  // permissions. That is a runtime failure, exit code 1, and not the usage error 2.
  EXPECT_EQ(RunBuiltProgram("velarik-standin", Quoted(folder + "/file/game")), 1);
}

// --- The executable's settings tables, with the defaults of a fresh installation -----------------

class StandinSettings : public ::testing::TestWithParam<int> {};

TEST_P(StandinSettings, HoldTheDefaultsAtTheBuildsOffsets) {
  const int b = GetParam();
  const std::vector<uint8_t> exe = ReadWholeFile(ExeOf(MakeStandin("--build " + std::to_string(b))));
  // Season: the car's power (0) at both places, points 10 6 4 3 2 1 then 0.
  EXPECT_EQ(exe[EXE_POWER_MODE_FIRST.offset[b]], 0);
  EXPECT_EQ(exe[EXE_POWER_MODE_SECOND.offset[b]], 0);
  const std::vector<uint8_t> points(exe.begin() + EXE_POINTS.offset[b], exe.begin() + EXE_POINTS.offset[b] + 22);
  EXPECT_EQ(points, (std::vector<uint8_t>{10, 6, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Number placement: team 0's left destination, team 10's car 1 right-side height, team 9's front x.
  EXPECT_EQ(GetLe32(exe, EXE_NUMBER_DESTINATIONS.offset[b]), 165u);
  EXPECT_EQ(GetLe32(exe, EXE_NUMBER_DESTINATIONS.offset[b] + 4), 108u);
  // A team's destinations take 24 bytes, so 24 * 9 + 8 = 224 is the third 32-bit word of team 9.
  EXPECT_EQ(GetLe32(exe, EXE_NUMBER_DESTINATIONS.offset[b] + 24 * 9 + 8), 137u);
  // Sources take 96 bytes a team and 48 a car: 96 * 10 + 48 + 44 = 1052 is the last of the twelve
  // words of team 10's second car.
  EXPECT_EQ(GetLe32(exe, EXE_NUMBER_SOURCES.offset[b] + 96 * 10 + 48 + 44), 12u);
  EXPECT_EQ(GetLe32(exe, EXE_NUMBER_SOURCES.offset[b] + 96 * 7 + 8), 23u);  // team 7, car 0, left width
  // Damage: the nose at the chain's base, the left board 84 bytes on, the collision values.
  EXPECT_EQ(GetLe16(exe, EXE_DAMAGE_CHAIN.offset[b]), 2);
  // Chain values are 16-bit words at uneven distances, some odd like 19 and 63, so they are read
  // by byte offset and not as an array.
  EXPECT_EQ(GetLe16(exe, EXE_DAMAGE_CHAIN.offset[b] + 19), 136);
  EXPECT_EQ(GetLe16(exe, EXE_DAMAGE_CHAIN.offset[b] + 63), 256);
  EXPECT_EQ(GetLe16(exe, EXE_DAMAGE_CHAIN.offset[b] + 84), 8);
  EXPECT_EQ(GetLe16(exe, EXE_WALL_DAMAGE.offset[b]), 7424);
  EXPECT_EQ(GetLe16(exe, EXE_WALL_REBOUND.offset[b]), 16);
  EXPECT_EQ(GetLe16(exe, EXE_CAR_DAMAGE.offset[b]), 8192);
  EXPECT_EQ(GetLe16(exe, EXE_CAR_REBOUND.offset[b]), 32);
  // Driver aids, each stored + 64.
  const uint16_t aids[5] = {0x37F, 0x37E, 0x27E, 0x272, 0x072};
  // Taking the 64 off gives the level words: 0x37F becomes 0x33F, and 0x072 becomes 50.
  for (int level = 0; level < 5; ++level) EXPECT_EQ(GetLe16(exe, EXE_DRIVER_AIDS.offset[b] + 2 * level), aids[level]);
  // Cameras: camera 1's direction -180 degrees is -32767 game units; camera 3's depth by build.
  EXPECT_EQ(static_cast<int16_t>(GetLe16(exe, EXE_CAMERAS.offset[b] + 6)), -32767);
  EXPECT_EQ(static_cast<int16_t>(GetLe16(exe, EXE_CAMERAS.offset[b] + 12)), -32768);
  // A camera takes 20 bytes, ten words, so 20 * 2 + 4 = 44 is the third word of the third camera.
  EXPECT_EQ(static_cast<int16_t>(GetLe16(exe, EXE_CAMERAS.offset[b] + 20 * 2 + 4)), b == 0 ? -464 : -456);
  EXPECT_EQ(static_cast<int16_t>(GetLe16(exe, EXE_CAMERAS.offset[b] + 20 * 5 + 4)), b == 0 ? -464 : -456);
  EXPECT_EQ(static_cast<int16_t>(GetLe16(exe, EXE_CAMERAS.offset[b] + 20 * 8 + 18)), 256);
  // The spread byte of the save-state file: the program's levels.
  const std::vector<uint8_t> save = ReadWholeFile(SaveOf(MakeStandin("--save-layout " + std::to_string(b))));
  EXPECT_EQ(save[SAVE_OPPOSITION_SPREAD.offset[b]], 1);
}

INSTANTIATE_TEST_SUITE_P(Standin, StandinSettings, ::testing::Values(0, 1));

TEST(Standin, TheOtherBuildsSignatureOffsetHoldsNoSignature) {
  const std::vector<uint8_t> exe = ReadWholeFile(ExeOf(MakeStandin("--build 1")));
  const std::string text = "\xA9Mara Vilde & Tomas Quillant";
  // Copied into unsigned bytes because char may be signed: 0xA9 would then be -87 and never equal
  // the file's 169.
  const std::vector<uint8_t> signature(text.begin(), text.end());
  EXPECT_FALSE(std::equal(signature.begin(), signature.end(), exe.begin() + EXE_SIGNATURE.offset[0]));
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), exe.begin() + EXE_SIGNATURE.offset[1]));
}

}  // namespace
