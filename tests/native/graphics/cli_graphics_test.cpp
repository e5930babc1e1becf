// velarik-cli jam info / to-bmp / put and bmp convert, against the stand-in game.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/bitmap_file.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "platform/file_system.h"
#include "test_support.h"

namespace {

std::string Quote(const std::string& text) { return "'" + text + "'"; }

int RunProgram(const std::string& program, const std::string& arguments, std::string* output = nullptr) {
  return RunBuiltProgram(program, arguments, output);
}

// Runs the command, checks its exit code and returns the output for further checks. A wrong code
// is recorded with the arguments and the output, but the test goes on, so one run can report
// several failures.
std::string Cli(const std::string& arguments, int expectedExit) {
  std::string output;
  EXPECT_EQ(RunProgram("velarik-cli", arguments, &output), expectedExit) << arguments << "\n" << output;
  return output;
}

class CliGraphics : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Each test runs in a process of its own, possibly beside the others: a folder per process.
    game = new std::string(std::string(VELARIK_TEST_TMP) + "/CliGraphics-" + std::to_string(getpid()));
    std::string output;
    // An assertion that fails in a suite's set-up keeps its tests from running against a folder
    // without a game.
    ASSERT_EQ(RunProgram("velarik-standin", Quote(*game), &output), 0) << output;
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*game);
    delete game;
    game = nullptr;
  }
  // One installation for all tests of the suite, which only read it. A test that changes a sheet
  // has to make a game of its own, as the jam put test does.
  static std::string* game;
};
std::string* CliGraphics::game = nullptr;

}  // namespace

TEST_F(CliGraphics, JamInfoOfBothVariants) {
  const std::string software = Cli("jam info " + Quote(JamPath(*game, 59, VARIANT_SOFTWARE)) + " --json", 0);
  // rfind with position 0 can match only at the start, so this tests the beginning of the JSON,
  // including the order of its fields.
  EXPECT_EQ(software.rfind("{\"variant\":\"software\",\"images\":11,\"rows\":176,", 0), 0u) << software;
  EXPECT_NE(software.find("{\"x\":0,\"y\":16,\"w\":256,\"h\":16,"), std::string::npos) << software;
  const std::string hardware = Cli("jam info " + Quote(JamPath(*game, 0, VARIANT_HARDWARE)) + " --json", 0);
  EXPECT_EQ(hardware.rfind("{\"variant\":\"hardware\",\"images\":3,\"rows\":384,", 0), 0u) << hardware;
  EXPECT_NE(hardware.find("\"firstControl\":"), std::string::npos);
  const std::string text = Cli("jam info " + Quote(JamPath(*game, 11, VARIANT_SOFTWARE)), 0);
  EXPECT_NE(text.find("images: 12\nrows: 180\n"), std::string::npos) << text;
  // The last of the 12 entries ends at 150 + 30 = 180, the row count reported above it.
  EXPECT_NE(text.find("entry 11: x 128 y 150 w 128 h 30"), std::string::npos) << text;
  // A missing file is a failure of the work, a missing argument one of usage; the two codes must
  // stay apart.
  Cli("jam info " + Quote(*game + "/nothing.jam"), 1);
  Cli("jam info", 2);
}

TEST_F(CliGraphics, JamToBmpWritesWhatJamReadFileDecodes) {
  const std::string folder = MakeTestFolder();
  for (GraphicsVariant v : {VARIANT_SOFTWARE, VARIANT_HARDWARE}) {
    const std::string out = folder + (v == VARIANT_SOFTWARE ? "/s.bmp" : "/h.bmp");
    const std::string said = Cli("jam to-bmp " + Quote(JamPath(*game, 36, v)) + " " + Quote(out) + " --rows " +
                                     (v == VARIANT_SOFTWARE ? "64" : "256"),
                                 0);
    EXPECT_NE(said.find(v == VARIANT_SOFTWARE ? "Software" : "Hardware"), std::string::npos);
    const int rows = v == VARIANT_SOFTWARE ? 64 : 256;
    std::vector<uint8_t> expected(DibSize(256, rows, v)), got(expected.size());
    // The expected image comes straight from the library's sheet reader, while the other one went
    // through the program and a BMP file. Equal blocks mean that headers, palette and pixels all
    // survived the trip.
    ASSERT_TRUE(JamRead(*game, 36, v, rows, 1, expected.data()));
    ASSERT_TRUE(LoadBitmapFile(out, 256, rows, v, got.data()));
    EXPECT_EQ(got, expected);
  }
  // The row count has to agree with the sheet: 65 fails for the one that decoded with 64 above.
  // Leaving the option out is a usage error, since the count is not guessed.
  Cli("jam to-bmp " + Quote(JamPath(*game, 36, VARIANT_SOFTWARE)) + " " + Quote(folder + "/x.bmp") + " --rows 65", 1);
  Cli("jam to-bmp " + Quote(JamPath(*game, 36, VARIANT_SOFTWARE)) + " " + Quote(folder + "/x.bmp"), 2);
}

TEST_F(CliGraphics, JamPutRewritesTheGamesFile) {
  // A separate game, because the command rewrites a sheet in place. The local name hides the
  // suite's shared folder.
  const std::string game = MakeTestFolder() + "/game";
  std::string output;
  ASSERT_EQ(RunProgram("velarik-standin", Quote(game), &output), 0) << output;
  // A Hardware picture for the pit stands, written through a BMP.
  std::vector<uint8_t> image(DibSize(256, 176, VARIANT_HARDWARE));
  // All three channels have their low three bits clear, and the read below must return them
  // without any loss.
  MakeBlankImage(image.data(), 256, 176, MakeColourRef(0xF8, 0x80, 0x08), 0, VARIANT_HARDWARE);
  const std::string bmp = game + "/stands.bmp";
  ASSERT_TRUE(SaveBitmapFile(bmp, image.data(), 256, 176));
  Cli("jam put " + Quote(game) + " 59 hardware " + Quote(bmp), 0);
  std::vector<uint8_t> back(image.size());
  // Read back through the library from the game folder, which shows that the command replaced the
  // sheet the game uses and not a copy elsewhere.
  ASSERT_TRUE(JamRead(game, 59, VARIANT_HARDWARE, 176, 11, back.data()));
  EXPECT_EQ(back, image);
  // The wrong size of picture, an id the program does not write in that variant, a bad variant.
  Cli("jam put " + Quote(game) + " 0 hardware " + Quote(bmp), 1);
  Cli("jam put " + Quote(game) + " 50 hardware " + Quote(bmp), 2);
  Cli("jam put " + Quote(game) + " 59 soft " + Quote(bmp), 2);
  // The arguments are well formed but there is no game in that folder, so this is a failure of the
  // work, code 1.
  Cli("jam put " + Quote(game + "/elsewhere") + " 59 hardware " + Quote(bmp), 1);
}

TEST(CliBmp, ConvertBothWaysWithAndWithoutKeepZero) {
  const std::string folder = MakeTestFolder();
  std::vector<uint8_t> hw(DibSize(3, 2, VARIANT_HARDWARE));
  // This is the transparent colour. In an 8-bit image it can become index 0 or the ordinary index
  // 16, and the two conversions below differ in just that.
  MakeBlankImage(hw.data(), 3, 2, MakeColourRef(0x3F, 0x67, 0x67), 0, VARIANT_HARDWARE);
  ASSERT_TRUE(SaveBitmapFile(folder + "/in24.bmp", hw.data(), 3, 2));
  Cli("bmp convert " + Quote(folder + "/in24.bmp") + " " + Quote(folder + "/out8.bmp") + " --to software", 0);
  Cli("bmp convert " + Quote(folder + "/in24.bmp") + " " + Quote(folder + "/zero8.bmp") + " --to software --keep-zero", 0);
  std::vector<uint8_t> sw(DibSize(3, 2, VARIANT_SOFTWARE));
  ASSERT_TRUE(LoadBitmapFile(folder + "/out8.bmp", 3, 2, VARIANT_SOFTWARE, sw.data()));
  // Byte 1064 is the first pixel, after 40 bytes of header and 1024 of table.
  EXPECT_EQ(sw[1064], 16);
  ASSERT_TRUE(LoadBitmapFile(folder + "/zero8.bmp", 3, 2, VARIANT_SOFTWARE, sw.data()));
  EXPECT_EQ(sw[1064], 0);
  // Byte 28 is the low byte of the bit count in the BMP header.
  EXPECT_EQ(ReadWholeFile(folder + "/zero8.bmp")[28], 8) << "an 8-bit file";
  Cli("bmp convert " + Quote(folder + "/zero8.bmp") + " " + Quote(folder + "/back24.bmp") + " --to hardware", 0);
  std::vector<uint8_t> back(hw.size());
  ASSERT_TRUE(LoadBitmapFile(folder + "/back24.bmp", 3, 2, VARIANT_HARDWARE, back.data()));
  EXPECT_EQ(back, hw) << "index 0 is the transparent colour again";
  // The first command fails on a missing input, code 1. The other three are refused as usage
  // errors: no target variant, no output file and a variant that does not exist.
  Cli("bmp convert " + Quote(folder + "/missing.bmp") + " " + Quote(folder + "/x.bmp") + " --to hardware", 1);
  Cli("bmp convert " + Quote(folder + "/in24.bmp") + " " + Quote(folder + "/x.bmp"), 2);
  Cli("bmp convert " + Quote(folder + "/in24.bmp") + " --to hardware", 2);
  Cli("bmp convert " + Quote(folder + "/in24.bmp") + " " + Quote(folder + "/x.bmp") + " --to both", 2);
}

TEST(CliBmp, AnEightBitFileMadeHardwareTakesItsOwnColourTable) {
  const std::string folder = MakeTestFolder();
  std::vector<uint8_t> bytes = BitmapFileHeaders(4, 2, VARIANT_SOFTWARE);
  ASSERT_EQ(bytes.size(), 14u + 40u + 1024u);
  const uint8_t own[4] = {30, 20, 10, 0};  // entry 5: blue 30, green 20, red 10 (not the game's)
  // Table entries take four bytes, so entry 5 starts at 54 + 20 = 74.
  std::copy(own, own + 4, bytes.begin() + 54 + 4 * 5);
  // Four pixels a row need no padding, so eight bytes complete both rows. All point at the changed
  // entry.
  for (int i = 0; i < 8; ++i) bytes.push_back(5);
  WriteWholeFile(folder + "/own.bmp", bytes);
  Cli("bmp convert " + Quote(folder + "/own.bmp") + " " + Quote(folder + "/own24.bmp") + " --to hardware", 0);
  std::vector<uint8_t> expected(DibSize(4, 2, VARIANT_HARDWARE));
  ASSERT_TRUE(LoadBitmapFile(folder + "/own.bmp", 4, 2, VARIANT_HARDWARE, expected.data()));  // as the pages load it
  std::vector<uint8_t> converted(expected.size());
  ASSERT_TRUE(LoadBitmapFile(folder + "/own24.bmp", 4, 2, VARIANT_HARDWARE, converted.data()));
  EXPECT_EQ(converted, expected);
  const std::vector<uint8_t> out = ReadWholeFile(folder + "/own24.bmp");
  ASSERT_GT(out.size(), 54u + 2u);
  EXPECT_EQ(out[28], 24);
  // The 24-bit file has no table, so its pixels start at 54. The bytes are checked directly here
  // because the comparison above would also pass if both loads went wrong in the same way.
  EXPECT_EQ(out[54], 30);  // the first pixel: blue, green, red of the file's own entry
  EXPECT_EQ(out[55], 20);
  EXPECT_EQ(out[56], 10);
}

TEST_F(CliGraphics, JamInfoAndJamToBmpGiveOneVerdictOnTruncatedFiles) {
  const std::string folder = MakeTestFolder();
  std::vector<uint8_t> whole;
  ASSERT_TRUE(ReadWholeFile(JamPath(*game, 0, VARIANT_HARDWARE), whole));  // the game's path form
  ASSERT_GT(whole.size(), 1000u);
  int refused = 0;
  for (int cut = 1; cut <= 20; ++cut) {
    // The cuts are spread evenly from 1/21 to 20/21 of the file, so they fall in different parts
    // of it and none leaves it whole.
    const size_t size = whole.size() * static_cast<size_t>(cut) / 21;
    const std::string path = folder + "/cut" + std::to_string(cut) + ".jam";
    WriteWholeFile(path, std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
    std::string output;
    const int info = RunProgram("velarik-cli", "jam info " + Quote(path), &output);
    const int toBmp = RunProgram("velarik-cli", "jam to-bmp " + Quote(path) + " " + Quote(folder + "/x.bmp") + " --rows 384");
    // Both commands must agree on each cut. If only one of them decoded the sheet fully, a broken
    // file could pass as good in the listing and fail in the export.
    EXPECT_EQ(info, toBmp) << "cut at " << size << " of " << whole.size() << ": " << output;
    if (info != 0) ++refused;
  }
  EXPECT_EQ(refused, 20);  // a cut file never decodes
}

TEST_F(CliGraphics, AFullDiskDuringJamToBmpNamesTheOutputFile) {
  const std::string folder = MakeTestFolder();
  std::string output;
  // A 24-bit sheet of 384 rows is 295 KB; 64 blocks of 512 bytes cannot take it.
  EXPECT_EQ(RunBuiltProgramWithWriteLimit(64, "velarik-cli",
                                          "jam to-bmp " + Quote(JamPath(*game, 0, VARIANT_HARDWARE)) + " " +
                                              Quote(folder + "/sheet.bmp") + " --rows 384",
                                          &output),
            1);
  // The message must carry the full output path, so that the user learns which of the two files
  // could not be written.
  EXPECT_NE(output.find("Impossible d'\u00e9crire le fichier " + folder + "/sheet.bmp"), std::string::npos) << output;
  // Both spellings of the extension are searched for, because the sheet's path may use either.
  EXPECT_EQ(output.find(".jam"), std::string::npos) << output;  // the input is not blamed
  EXPECT_EQ(output.find(".JAM"), std::string::npos) << output;
}
