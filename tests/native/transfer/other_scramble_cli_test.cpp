// An installation whose Software JAM files were scrambled with other constants than the built-in
// ones, as a real game's will be: every command works on it exactly as on the default stand-in.
#include <gtest/gtest.h>

#include "graphics/jam_names.h"
#include "graphics/jam_scramble_game.h"
#include "graphics/jam_scramble_learn.h"
#include "platform/file_system.h"
#include "transfer_fixture.h"

namespace {

// The low bit is the only difference between the two spellings: the option passes 0x0BADCAFE,
// while the checks compare with 0x0BADCAFF. The multiplier is the same in both, so change the two
// constants together.
constexpr const char* OTHER_SCRAMBLE = "--scramble 0x0BADCAFE,0x5851F42D";
constexpr JamScrambleKey OTHER_KEY{0x0BADCAFFu, 0x5851F42Du};  // the start value as the stream uses it

// A wrong exit code is recorded with the arguments and the output, but the test goes on and the
// caller still gets the text.
std::string Cli(const std::string& arguments, int expectedExit) {
  std::string output;
  EXPECT_EQ(RunBuiltProgram("velarik-cli", arguments, &output), expectedExit) << arguments << "\n" << output;
  return output;
}

// The read is checked here because two failed reads could otherwise compare as equal.
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(::ReadWholeFile(path, bytes)) << path;
  return bytes;
}

// UseStandin leaves its result in game, so each path is copied before the next call replaces it.
// After SetUp, game is the installation with the other constants.
struct OtherScrambleCli : TransferTest {
  std::string defaultGame, otherGame;
  void SetUp() override {
    TransferTest::SetUp();
    UseStandin("", true, folder + "/default");
    defaultGame = game;
    UseStandin(OTHER_SCRAMBLE, true, folder + "/other");
    otherGame = game;
    ForgetGameJamScrambles();
  }
};

TEST_F(OtherScrambleCli, GameGetAndPutGiveWhatTheDefaultGameGives) {
  struct Case { const char* kind; const char* variant; } cases[] = {
      {"car 0", "software"}, {"cockpit 3", "software"}, {"helmets", "software"}, {"pitstands", "software"},
      {"pitcrew 5", "software"}, {"tyre 0", "software"}, {"car 1", "hardware"}};
  for (const Case& c : cases) {
    const std::string a = Path("default.bmp"), b = Path("other.bmp");
    Cli("game get " + Quoted(defaultGame) + " " + c.kind + " " + c.variant + " " + Quoted(a), 0);
    Cli("game get " + Quoted(otherGame) + " " + c.kind + " " + c.variant + " " + Quoted(b), 0);
    EXPECT_EQ(FileBytes(a), FileBytes(b)) << c.kind;
  }
  // A picture put into the game is written with the game's constants and reads back.
  const std::string picture = Path("picture.bmp"), back = Path("back.bmp");
  // The picture comes from car 4 but goes into car 0, so a put that wrote nothing would leave car
  // 0's old picture for the last get to return.
  Cli("game get " + Quoted(defaultGame) + " car 4 software " + Quoted(picture), 0);
  Cli("game put " + Quoted(otherGame) + " car 0 software " + Quoted(picture), 0);
  Cli("game get " + Quoted(otherGame) + " car 0 software " + Quoted(back), 0);
  EXPECT_EQ(FileBytes(picture), FileBytes(back));
  // The round trip alone cannot tell which constants were used, so the raw file is tested against
  // the key, as 3 images of 384 rows.
  const std::vector<uint8_t> file = FileBytes(JamPath(otherGame, 0, VARIANT_SOFTWARE));
  EXPECT_TRUE(JamScrambleExplains(file.data(), file.size(), 3, 384, OTHER_KEY));
}

TEST_F(OtherScrambleCli, ImportExportAndRestoreWorkAsOnTheDefaultGame) {
  const std::string fromDefault = Path("default.zrv"), fromOther = Path("other.zrv");
  Cli("import " + Quoted(defaultGame) + " -o " + Quoted(fromDefault), 0);
  Cli("import " + Quoted(otherGame) + " -o " + Quoted(fromOther), 0);
  // Taken after the import, because an earlier snapshot would show the expanded archive as a
  // difference once the export is restored.
  const auto before = SnapshotFolder(otherGame);  // the import expanded the menu archive, once for good
  const std::string a = Path("a"), b = Path("b");
  Cli("carset extract " + Quoted(fromDefault) + " " + Quoted(a), 0);
  Cli("carset extract " + Quoted(fromOther) + " " + Quoted(b), 0);
  const auto extractedA = SnapshotFolder(a), extractedB = SnapshotFolder(b);
  EXPECT_EQ(extractedA.size(), extractedB.size());
  EXPECT_EQ(SnapshotDifferences(extractedA, extractedB), std::vector<std::string>{}) << "the same pictures";

  const std::string exported = Cli("export " + Quoted(fromOther) + " " + Quoted(otherGame) + " --json", 0);
  EXPECT_NE(exported.find("\"exported\":true"), std::string::npos) << exported;
  // The export must scramble each of these files with the game's own constants. An unknown shape
  // stops the test, since the check needs its image and row counts.
  for (int id : {0, 35, 59, JAM_ID_HELMETS_D}) {
    JamShape shape;
    ASSERT_TRUE(JamKnownShape(id, VARIANT_SOFTWARE, shape));
    const std::vector<uint8_t> file = FileBytes(JamPath(otherGame, id, VARIANT_SOFTWARE));
    EXPECT_TRUE(JamScrambleExplains(file.data(), file.size(), shape.images, shape.rows, OTHER_KEY)) << id;
  }
  Cli("restore " + Quoted(otherGame), 0);
  EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(otherGame)), std::vector<std::string>{});
}

TEST_F(OtherScrambleCli, CrewPreparationWorksWithTheGamesConstants) {
  const std::string done = Cli("crew prepare " + Quoted(otherGame) + " --json", 0);
  // JSON doubles the backslash, so the name main\PC-EXTR1 appears with two. The list is left open
  // after it, so more names may follow.
  EXPECT_NE(done.find("\"prepared\":[\"main\\\\PC-EXTR1\""), std::string::npos) << done;
  const std::vector<uint8_t> file = FileBytes(JamPath(otherGame, JAM_ID_GENERIC_CREW_FIRST, VARIANT_SOFTWARE));
  JamShape shape;
  ASSERT_TRUE(JamKnownShape(JAM_ID_GENERIC_CREW_FIRST, VARIANT_SOFTWARE, shape));
  EXPECT_TRUE(JamScrambleExplains(file.data(), file.size(), shape.images, shape.rows, OTHER_KEY));
  // After the real preparation, a dry run must find no work left.
  EXPECT_EQ(Cli("crew prepare " + Quoted(otherGame) + " --dry-run", 0).find("to prepare"), std::string::npos);
}

TEST_F(OtherScrambleCli, ARandomJamStillFailsAndChangesNothing) {
  const std::string path = JamPath(otherGame, 2, VARIANT_SOFTWARE);
  // The noise keeps the real file's length, so only its content can cause the failure.
  std::vector<uint8_t> noise(FileBytes(path).size());
  uint32_t x = 12345;
  // The seed is fixed, so every run gets the same bytes. The product wraps at 32 bits and the top
  // byte is kept: the first x is 3554416254, which gives 0xD3.
  for (uint8_t& byte : noise) byte = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
  ASSERT_TRUE(ReplaceFileSafely(path, noise.data(), noise.size()));
  // Taken with the noise already in place: the failed commands must leave even the unreadable file
  // as it is.
  const auto before = SnapshotFolder(otherGame);
  const std::string out = Cli("game get " + Quoted(otherGame) + " car 2 software " + Quoted(Path("x.bmp")), 1);
  EXPECT_NE(out.find("Echeclors de l'importation du fichier JAM!"), std::string::npos) << out;
  Cli("game put " + Quoted(otherGame) + " car 2 software " + Quoted(Path("x.bmp")), 1);
  EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(otherGame)), std::vector<std::string>{});
  // One unreadable file must not stop the others in the same game from being read.
  Cli("game get " + Quoted(otherGame) + " car 3 software " + Quoted(Path("y.bmp")), 0);
}

}  // namespace
