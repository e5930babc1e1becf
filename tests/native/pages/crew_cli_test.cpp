// velarik-cli's crew commands on a stand-in installation.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/bitmap_file.h"
#include "graphics/packed_dib.h"
#include "game/game_fixture.h"

namespace {

// Runs the built velarik-cli as a separate process and judges it by its exit status, its printed
// text or JSON and the files it leaves. Commands go through this helper, which checks the status
// without stopping the test and returns the output for closer checks. In the cases here 0 means
// done, 1 that the given files could not serve, and 2 that an argument was refused. Several steps
// build on files left by earlier ones, so their order matters.
std::string Cli(const std::string& arguments, int expected) {
  std::string output;
  EXPECT_EQ(RunBuiltProgram("velarik-cli", arguments, &output), expected) << arguments << "\n" << output;
  return output;
}

TEST(CrewCli, PrepareListsThenPreparesOnceAndRestores) {
  const std::string folder = MakeTestFolder();
  std::string output;
  ASSERT_EQ(RunBuiltProgram("velarik-standin", Quoted(folder + "/game") + " --jam-missing software:108", &output), 0);
  const std::string game = Quoted(folder + "/game");
  std::string dry = Cli("crew prepare " + game + " --dry-run --json", 0);
  // The four backslashes in the source are two in the output, which is how JSON writes the single
  // one in main\PC-EXTR1.
  EXPECT_NE(dry.find("{\"jamId\":100,\"name\":\"main\\\\PC-EXTR1\",\"state\":\"to prepare\"}"), std::string::npos) << dry;
  EXPECT_NE(dry.find("{\"jamId\":108,\"name\":\"main\\\\PC-WHEEL\",\"state\":\"missing\"}"), std::string::npos) << dry;
  EXPECT_NE(dry.find("\"prepared\":[]"), std::string::npos) << "a dry run changes nothing";
  const std::vector<uint8_t> before = ReadWholeFile(folder + "/game/ZRVJAMS/main/PC-JACK.JAM");
  const std::string done = Cli("crew prepare " + game + " --json", 0);
  EXPECT_NE(done.find("\"prepared\":[\"main\\\\PC-EXTR1\""), std::string::npos) << done;
  // After the real run nothing may be listed as still to prepare, so a second run would not apply
  // the masks twice.
  EXPECT_EQ(Cli("crew prepare " + game + " --dry-run", 0).find("to prepare"), std::string::npos);
  const std::vector<uint8_t> prepared = ReadWholeFile(folder + "/game/ZRVJAMS/main/PC-JACK.JAM");
  // Shows that preparing really altered the file. Without it, the later comparison with the
  // original bytes would prove nothing.
  EXPECT_FALSE(prepared == before);
  const std::string wouldRestore = Cli("crew restore " + game + " --dry-run --json", 0);
  EXPECT_NE(wouldRestore.find("\"toRestore\":[\"main\\\\PC-EXTR1\""), std::string::npos) << wouldRestore;
  EXPECT_TRUE(ReadWholeFile(folder + "/game/ZRVJAMS/main/PC-JACK.JAM") == prepared) << "a dry run changes nothing";
  const std::string restored = Cli("crew restore " + game, 0);
  EXPECT_NE(restored.find("restored main\\PC-JACK"), std::string::npos) << restored;
  EXPECT_TRUE(ReadWholeFile(folder + "/game/ZRVJAMS/main/PC-JACK.JAM") == before);
  // Restoring uses up the ".old" copy: the original bytes are back under the JAM's own name and no
  // copy stays behind.
  EXPECT_FALSE(FileExists(folder + "/game/ZRVJAMS/main/PC-JACK.JAM.old"));
  // The putting back is journalled too: a plain restore undoes it, ".old" copy included.
  Cli("restore " + game, 0);
  // The plain restore goes back one step, to the state just before "crew restore": the prepared
  // JAM in place and the original in ".old".
  EXPECT_TRUE(ReadWholeFile(folder + "/game/ZRVJAMS/main/PC-JACK.JAM") == prepared);
  EXPECT_TRUE(ReadWholeFile(folder + "/game/ZRVJAMS/main/PC-JACK.JAM.old") == before);
}

TEST(CrewCli, ColoursAndRecolour) {
  const std::string folder = MakeStandin("--build 0");
  const std::string json = Cli("crew colours " + Quoted(folder) + " 0 --json", 0);
  // rfind with position 0 matches only at the start of the text, so this is a prefix test and the
  // rest of the JSON is left open.
  EXPECT_EQ(json.rfind("{\"team\":0,\"colours\":[3,14,24,48,96,136,96,1,96,136,176,168,96,56,120,96]", 0), 0u) << json;
  // The start given for block 11 is entry 11 of the colour list above, 168.
  EXPECT_NE(json.find("{\"item\":0,\"block\":11,\"start\":168}"), std::string::npos);
  // A team number out of range is a bad argument and gives 2, while the empty folder on the next
  // line is a well-formed request that finds no game and gives 1.
  Cli("crew colours " + Quoted(folder) + " 11", 2);
  Cli("crew colours " + Quoted(MakeTestFolder()) + " 3", 1);

  std::vector<uint8_t> image(DibSize(2, 1, VARIANT_SOFTWARE));
  WriteDibHeader(image.data(), 2, 1, VARIANT_SOFTWARE);
  DibPixels(image.data())[0] = 70;
  DibPixels(image.data())[1] = 47;
  const std::string in = MakeTestFolder() + "/in.bmp", out = in + ".out.bmp";
  ASSERT_TRUE(SaveBitmapFile(in, image.data(), 2, 1));
  Cli("crew recolour " + Quoted(in) + " " + Quoted(out) + " 3 14 24 48 96 1 1 1 1 1 1 1 1 1 1 1", 0);
  std::vector<uint8_t> back(image.size());
  ASSERT_TRUE(LoadBitmapFile(out, 2, 1, VARIANT_SOFTWARE, back.data()));
  // 70 is 4 x 16 + 6, so it lies in block 4 at place 6. The fifth colour given is 96, and 96 + 6 =
  // 102.
  EXPECT_EQ(DibPixels(back.data())[0], 102);
  // 47 lies in block 2, below the blocks that are moved, so the third colour, 24, has no effect on
  // it.
  EXPECT_EQ(DibPixels(back.data())[1], 47);
  // The command takes all sixteen colours or refuses the call. With the full list but no input
  // picture, as on the next line, the status is 1 instead.
  Cli("crew recolour " + Quoted(in) + " " + Quoted(out) + " 1 2 3", 2);
  Cli("crew recolour " + Quoted(in + ".none") + " " + Quoted(out) + " 3 14 24 48 96 1 1 1 1 1 1 1 1 1 1 1", 1);
}

TEST(CrewCli, PitCrewImageKind) {
  const std::string folder = MakeTestFolder();
  std::string output;
  ASSERT_EQ(RunBuiltProgram("velarik-standin", Quoted(folder + "/game"), &output), 0);
  const std::string game = Quoted(folder + "/game"), bmp = Quoted(folder + "/crew.bmp");
  Cli("game get " + game + " pitcrew 7 software " + bmp, 0);
  std::vector<uint8_t> picture(DibSize(172, 508, VARIANT_SOFTWARE));
  ASSERT_TRUE(LoadBitmapFile(folder + "/crew.bmp", 172, 508, VARIANT_SOFTWARE, picture.data()));
  Cli("game put " + game + " pitcrew 2 software " + bmp, 0);
  Cli("game get " + game + " pitcrew 2 software " + Quoted(folder + "/back.bmp"), 0);
  // Whole files are compared, so the picture must survive the put and the get without a single
  // byte changing.
  EXPECT_TRUE(ReadWholeFile(folder + "/back.bmp") == ReadWholeFile(folder + "/crew.bmp")) << "team 7's picture in team 2's files";
  // The refused call names crew.bmp as its output. That file has to stay intact, because it is the
  // input of "carset put" below.
  Cli("game get " + game + " pitcrew 11 software " + bmp, 2);
  Cli("carset new " + Quoted(folder + "/a.zrv"), 0);
  // With -o the result goes to b.zrv and a.zrv keeps its empty slots, which the last check of this
  // test relies on.
  Cli("carset put " + Quoted(folder + "/a.zrv") + " pitcrew 2 software " + bmp + " -o " + Quoted(folder + "/b.zrv"), 0);
  Cli("carset convert " + Quoted(folder + "/b.zrv") + " pitcrew 2 --to hardware -o " + Quoted(folder + "/c.zrv"), 0);
  Cli("carset get " + Quoted(folder + "/c.zrv") + " pitcrew 2 hardware " + Quoted(folder + "/hw.bmp"), 0);
  std::vector<uint8_t> hardware(DibSize(172, 508, VARIANT_HARDWARE));
  ASSERT_TRUE(LoadBitmapFile(folder + "/hw.bmp", 172, 508, VARIANT_HARDWARE, hardware.data()));
  const uint8_t* corner = DibPixels(hardware.data());
  EXPECT_EQ(corner[0], 248) << "transparent as the crew key colour";
  EXPECT_EQ(corner[1], 252);
  // The set has no picture for this slot, so the command fails with 1 even though its arguments
  // are valid.
  Cli("carset get " + Quoted(folder + "/a.zrv") + " pitcrew 2 software " + bmp, 1);
}

}  // namespace
