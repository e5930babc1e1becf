// velarik-cli's image family with the livery kinds, and the pit-order and number commands, on
// stand-in installations: what they write is what the pages' operations give.
#include <gtest/gtest.h>

#include "graphics/bitmap_file.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "livery/pit_stands.h"
#include "livery_fixture.h"

namespace {

// Runs velarik-cli with a line of arguments and checks its exit code, its text and the files it
// leaves. The expected pixels are read in the test itself with JamRead and LoadBitmapFile, so a
// command is compared with the game's files and not only with another command. Each test calls
// UseStandin first, since the commands work on that installation. Exit code 0 is success, 1 an
// operation that failed and 2 a wrong command line. Paths are put in single quotes without
// escaping, so they must not contain one.
std::string Q(const std::string& text) { return "'" + text + "'"; }

class LiveryCli : public LiveryTest {
 protected:
  // Uses EXPECT, so the output is returned even after a wrong exit code and the caller's own
  // checks still run; the failure message shows the arguments and the output.
  std::string Cli(const std::string& arguments, int expectedExit) {
    std::string output;
    EXPECT_EQ(RunBuiltProgram("velarik-cli", arguments, &output), expectedExit) << arguments << "\n" << output;
    return output;
  }
  std::vector<uint8_t> Bitmap(const std::string& path, int width, int height, GraphicsVariant v) {
    // The buffer must have the size for this width, height and variant before the load, which is
    // told the same three values.
    std::vector<uint8_t> image(DibSize(width, height, v));
    EXPECT_TRUE(LoadBitmapFile(path, width, height, v, image.data())) << path;
    return Pixels(image);
  }
  // Reads the picture straight from the game's JAM, bypassing the program under test. The width is
  // 256 for every kind.
  std::vector<uint8_t> Jam(int id, GraphicsVariant v, int rows, int count) {
    std::vector<uint8_t> image(DibSize(256, rows, v));
    EXPECT_TRUE(JamRead(game, id, v, rows, count, image.data()));
    return Pixels(image);
  }
};

// Joins the words a command takes with the JAM that should hold the same picture.
struct KindCase {
  const char* words;
  int jamId, rows, count;
  GraphicsVariant variant;
};
// A car's JAM id is its number, a cockpit's is 35 more (2 gives 37, 10 gives 45), and the pit
// stands share 59. The cockpit is the kind whose height depends on the variant, 64 rows or 256;
// the pit stands are 11 strips of 16 rows, 176 in all.
const KindCase KINDS[] = {
    {"car 3 software", 3, 384, 3, VARIANT_SOFTWARE},      {"car 9 hardware", 9, 384, 3, VARIANT_HARDWARE},
    {"cockpit 2 software", 37, 64, 1, VARIANT_SOFTWARE},  {"cockpit 10 hardware", 45, 256, 1, VARIANT_HARDWARE},
    {"pitstands software", 59, 176, 11, VARIANT_SOFTWARE}, {"pitstands hardware", 59, 176, 11, VARIANT_HARDWARE},
};

}  // namespace

TEST_F(LiveryCli, GameGetWritesWhatTheGameHoldsAndCarSetRoundTripsIt) {
  UseStandin();
  Cli("carset new " + Q(Path("empty.zrv")), 0);
  for (const KindCase& k : KINDS) {
    SCOPED_TRACE(k.words);
    const std::string bmp = Path("got.bmp"), set = Path("set.zrv"), back = Path("back.bmp");
    Cli("game get " + Q(game) + " " + k.words + " " + Q(bmp), 0);
    const std::vector<uint8_t> jam = Jam(k.jamId, k.variant, k.rows, k.count);
    EXPECT_EQ(Bitmap(bmp, 256, k.rows, k.variant), jam);
    // Every round starts from the empty set, so a picture put in by an earlier kind cannot make
    // this one pass.
    Cli("carset put " + Q(Path("empty.zrv")) + " " + k.words + " " + Q(bmp) + " -o " + Q(set), 0);
    Cli("carset get " + Q(set) + " " + k.words + " " + Q(back), 0);
    EXPECT_EQ(Bitmap(back, 256, k.rows, k.variant), jam);
  }
}

TEST_F(LiveryCli, GamePutThenGetAndTheStripOfATeamFollowsThePitOrder) {
  UseStandin();
  const std::string car0 = Path("car0.bmp");
  Cli("game get " + Q(game) + " car 0 hardware " + Q(car0), 0);
  Cli("game put " + Q(game) + " car 5 hardware " + Q(car0), 0);
  // The two slots must now hold the same pixels, which shows that the bitmap from slot 0 reached
  // slot 5 unchanged.
  EXPECT_EQ(Jam(5, VARIANT_HARDWARE, 384, 3), Jam(0, VARIANT_HARDWARE, 384, 3));
  // A JAM file is loaded as "Charger" loads it: the Software file into the Hardware slot.
  Cli("game put " + Q(game) + " car 6 hardware " + Q(JamPath(game, 1, VARIANT_SOFTWARE)), 0);

  // Team 0 stands at position 1 in the stand-in's order: strip 2 of the sheet.
  Cli("game get " + Q(game) + " pitstand 0 software " + Q(Path("strip.bmp")), 0);
  const std::vector<uint8_t> sheet = Jam(59, VARIANT_SOFTWARE, 176, 11);
  const std::vector<uint8_t> strip = Bitmap(Path("strip.bmp"), 256, 16, VARIANT_SOFTWARE);
  // The rows are stored bottom-up. Strip 2, counted from 0, covers rows 32 to 47 from the top, so
  // its data starts 176 - 48 = 128 rows into the sheet, at byte 32768.
  EXPECT_TRUE(std::equal(strip.begin(), strip.end(), sheet.begin() + 256 * (176 - 16 * 3)));
  // The list goes by team: its first number, 2, is the strip of team 0 compared above.
  EXPECT_NE(Cli("pitorder get " + Q(game) + " --json", 0).find("\"strip\":[2,10,4,1,3,6,0,7,8,5,9]"), std::string::npos);
}

TEST_F(LiveryCli, ConvertMakesTheOtherVariantAndBadInputChangesNothing) {
  UseStandin();
  const std::string set = Path("set.zrv"), conv = Path("conv.zrv");
  Cli("game get " + Q(game) + " car 4 hardware " + Q(Path("h.bmp")), 0);
  Cli("carset new " + Q(Path("empty.zrv")), 0);
  Cli("carset put " + Q(Path("empty.zrv")) + " car 4 hardware " + Q(Path("h.bmp")) + " -o " + Q(set), 0);
  Cli("carset convert " + Q(set) + " car 4 --to software -o " + Q(conv), 0);
  Cli("carset get " + Q(conv) + " car 4 software " + Q(Path("s.bmp")), 0);
  // No pixel may be 0, so an image that was only cleared and never converted cannot pass.
  for (uint8_t v : Bitmap(Path("s.bmp"), 256, 384, VARIANT_SOFTWARE)) ASSERT_NE(v, 0);
  // Nothing to convert from: a Software car that is not there.
  EXPECT_NE(Cli("carset convert " + Q(set) + " car 3 --to hardware -o " + Q(Path("x.zrv")), 1).find("Erreur en générant le bitmap!"),
            std::string::npos);
  EXPECT_FALSE(FileExists(Path("x.zrv")));
  // A bitmap of the wrong size: 1021, no file written, the game's JAM as it was.
  const std::vector<uint8_t> jamBefore = GameFileBytes(JamPath(game, 2, VARIANT_HARDWARE));
  // A hardware cockpit has 256 rows and a car 384, so this bitmap is well formed and only its size
  // is wrong for the put below.
  Cli("game get " + Q(game) + " cockpit 2 hardware " + Q(Path("c.bmp")), 0);
  EXPECT_NE(Cli("game put " + Q(game) + " car 2 hardware " + Q(Path("c.bmp")), 1).find("Echech lors de l'ouverture du bitmap!"),
            std::string::npos);
  EXPECT_EQ(GameFileBytes(JamPath(game, 2, VARIANT_HARDWARE)), jamBefore);
  // The same refusal for a car set: a car of 384 rows offered to a software cockpit of 64.
  EXPECT_NE(Cli("carset put " + Q(set) + " cockpit 1 software " + Q(Path("h.bmp")) + " -o " + Q(Path("y.zrv")), 1)
                .find("Echech"),
            std::string::npos);
  EXPECT_FALSE(FileExists(Path("y.zrv")));
  // An empty slot has no pixels to give.
  Cli("carset get " + Q(set) + " cockpit 1 software " + Q(Path("z.bmp")), 1);
  // Usage errors.
  Cli("game get " + Q(game) + " car 11 software " + Q(Path("u.bmp")), 2);
  // An unknown kind is an error of the command line, so it gives 2 and not the 1 of a failed
  // operation.
  Cli("game get " + Q(game) + " wheel 1 software " + Q(Path("u.bmp")), 2);
  Cli("carset convert " + Q(set) + " pitstand 1 --to software -o " + Q(Path("u.zrv")), 2);
  const std::string help = Cli("--help", 0);
  EXPECT_NE(help.find("pitstand N"), std::string::npos);
  EXPECT_NE(help.find("256 x 384"), std::string::npos);
}

TEST_F(LiveryCli, PitOrderSetRefusesARepeatedTeamAndNumbersGetReadsTheTeamsRecord) {
  // Pit order and numbers are tested here without any JAM files; the check below compares the
  // program file.
  UseStandin("--jams none --build 0");
  Cli("pitorder set " + Q(game) + " 10 9 8 7 6 5 4 3 2 1 0", 0);
  EXPECT_EQ(Cli("pitorder get " + Q(game), 0), "10 9 8 7 6 5 4 3 2 1 0\n");
  const std::vector<uint8_t> before = ReadWholeFile(ExePath());
  // Eleven numbers are given, so the count is right and only the repeated 0, with 1 missing, is at
  // fault.
  EXPECT_NE(Cli("pitorder set " + Q(game) + " 0 0 2 3 4 5 6 7 8 9 10", 1).find("Ordre des stands invalide"), std::string::npos);
  // Compares the whole file, so a refused order may not be written even in part.
  EXPECT_EQ(ReadWholeFile(ExePath()), before);
  // The text is compared whole, so field order, spacing and the final newline all count. Three
  // destinations go with two groups of three source rectangles.
  EXPECT_EQ(Cli("numbers get " + Q(game) + " 9 --json", 0),
            "{\"team\":9,\"destinations\":[{\"x\":46,\"y\":39},{\"x\":137,\"y\":47},{\"x\":197,\"y\":37}],"
            "\"sources\":[[{\"x\":5,\"y\":84,\"width\":15,\"height\":10},{\"x\":59,\"y\":0,\"width\":9,\"height\":12},"
            "{\"x\":238,\"y\":84,\"width\":14,\"height\":11}],[{\"x\":6,\"y\":97,\"width\":15,\"height\":10},"
            "{\"x\":192,\"y\":97,\"width\":9,\"height\":12},{\"x\":237,\"y\":98,\"width\":14,\"height\":11}]]}\n");
  Cli("numbers get " + Q(folder) + " 1", 1);  // no game there
}
