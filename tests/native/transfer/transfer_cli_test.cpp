// velarik-cli import, export and restore, run as a user runs them, against stand-in games.
#include <gtest/gtest.h>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "graphics/jam_file.h"
#include "graphics/packed_dib.h"
#include "transfer/export_worker.h"
#include "transfer_fixture.h"

namespace {

// A wrong exit code is recorded as a non-fatal failure that prints the arguments and the program's
// output. The output is returned either way, so the caller's own checks on it still run.
std::string Cli(const std::string& arguments, int expectedExit) {
  std::string output;
  EXPECT_EQ(RunBuiltProgram("velarik-cli", arguments, &output), expectedExit) << arguments << "\n" << output;
  return output;
}

// Returns the whole DIB that JamRead fills, so comparing two results compares everything in the
// buffer. The buffer starts zeroed, so two failed reads could compare equal; the check on JamRead
// fails the test in that case.
std::vector<uint8_t> JamPixels(const std::string& game, int jamId, GraphicsVariant variant, int rows, int count) {
  std::vector<uint8_t> image(DibSize(256, rows, variant));
  EXPECT_TRUE(JamRead(game, jamId, variant, rows, count, image.data())) << game << " " << jamId;
  return image;
}

}  // namespace

using TransferCliTest = TransferTest;

TEST_F(TransferCliTest, ImportDryRunExportAndRestore) {
  UseStandin();
  const auto before = SnapshotFolder(game);
  const std::string carset = Path("imported.zrv");
  Cli("import " + Quoted(game) + " -o " + Quoted(carset) + " --only teams,drivers,car,helmets", 0);
  EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{}) << "import reads only";

  // Team 2's Hardware car given team 5's picture: a picture the game does not hold yet, which
  // the dry run lists (one the game already holds it would not).
  Cli("game get " + Quoted(game) + " car 5 hardware " + Quoted(Path("car5.bmp")), 0);
  // Input and output are the same file, so the exports below read a car set that differs from the
  // game in this one picture.
  Cli("carset put " + Quoted(carset) + " car 2 hardware " + Quoted(Path("car5.bmp")) + " -o " + Quoted(carset), 0);
  const std::string dry = Cli("export " + Quoted(carset) + " " + Quoted(game) + " --only team-names,car:2:hardware --dry-run --json", 0);
  EXPECT_NE(dry.find("\"dryRun\":true"), std::string::npos) << dry;
  // The literal stands for two backslashes in a row in the output, because JSON escapes each
  // single backslash of the path.
  EXPECT_NE(dry.find("ZRVJAMSH\\\\Liveries\\\\BENETT98.JAM"), std::string::npos) << dry;
  EXPECT_NE(dry.find("\"offset\":"), std::string::npos) << dry;
  EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{}) << "a dry run writes nothing";

  // Unknown names are a usage error and list the names.
  const std::string usage = Cli("export " + Quoted(carset) + " " + Quoted(game) + " --only wheels", 2);
  // This name was not typed on the command line, so finding it shows that the valid names were
  // printed and not just the rejected one echoed.
  EXPECT_NE(usage.find("number-placement"), std::string::npos) << usage;

  // The first command here that may change the game. The listing has to come before the restore,
  // since it checks the state of a backup that is still to be used.
  const std::string exported = Cli("export " + Quoted(carset) + " " + Quoted(game) + " --only teams,drivers,car --json", 0);
  EXPECT_NE(exported.find("\"exported\":true"), std::string::npos) << exported;
  const std::string list = Cli("restore " + Quoted(game) + " --list --json", 0);
  EXPECT_NE(list.find("\"state\":\"ok\""), std::string::npos) << list;
  Cli("restore " + Quoted(game), 0);
  // Files present on one side only count as differences too, so the export and restore must not
  // leave an extra file in the game folder.
  EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{});
  // The backup stays in the list after its use, now with another state.
  EXPECT_NE(Cli("restore " + Quoted(game) + " --list", 0).find("restored"), std::string::npos);
}

TEST_F(TransferCliTest, DryRunListsOldAndNewValuesOfTheDataGroups) {
  UseStandin();
  const std::string carset = Path("edited.zrv");
  Cli("import " + Quoted(game) + " -o " + Quoted(carset) + " --only teams,drivers", 0);
  // Edit a team name in the car set with the library, then save it back.
  ASSERT_TRUE(LoadCarSet(app, carset));
  std::strcpy(app.teams[4].teamName, "Nouvelle");
  // The command line runs as a separate program and sees the edit only through this file, so the
  // save has to succeed before the export.
  ASSERT_EQ(SaveCarSet(app, carset), CARSET_SAVED);
  const std::string dry = Cli("export " + Quoted(carset) + " " + Quoted(game) + " --only team-names --dry-run", 0);
  // The printed team number is the array index: teams[4] appears as team 4.
  EXPECT_NE(dry.find("team 4 teamName: Lumière -> Nouvelle"), std::string::npos) << dry;
  EXPECT_EQ(dry.find("team 3 teamName"), std::string::npos) << "unchanged fields are not listed";
}

// Import a first stand-in, save, export into a second one that differs from it: the second then
// holds the first one's values and pictures.
TEST_F(TransferCliTest, RoundTripCarriesOneGameIntoAnother) {
  UseStandin("--build 1 --save-layout 1");
  // UseStandin points `game` and `app` at the first game. The second is written directly, so
  // `game` stays on the first and `app` has to be redirected by hand below.
  const std::string first = game;
  const std::string second = folder + "/second";
  WriteFullStandin(second, "--build 0 --save-layout 0");
  {  // Make the second game differ: other names and another livery for team 6.
    AppState& a = app;
    std::strcpy(a.gameFolder, second.c_str());
    // Both statuses must be determined again for the second folder; those left by UseStandin
    // describe the first game.
    a.exeStatus = IdentifyGameExe(second);
    a.saveStatus = CheckSaveGameFile(second);
    for (int t = 0; t < TEAM_COUNT; ++t) std::snprintf(a.teams[t].teamName, TEAM_NAME_CAPACITY, "Autre %d", t);
    LoadSlotFromTestBitmap(*this, CarSlotRef(a, 6, VARIANT_SOFTWARE), 77);
    std::string error;
    // Limits this preparatory export to the names and one picture, so the rest of the second game
    // stays as it was written.
    ASSERT_TRUE(ParseTransferItems("team-names,car:6:software", a.transferOptions, error));
    ASSERT_TRUE(ExportToGame(a, a.transferOptions, GameTransferOperations(), nullptr).succeeded);
  }
  // Guards the test itself: if the pictures were already equal, team 6's comparison below would
  // pass even with nothing carried over.
  ASSERT_NE(JamPixels(first, 6, VARIANT_SOFTWARE, 384, 3), JamPixels(second, 6, VARIANT_SOFTWARE, 384, 3));

  const std::string carset = Path("first.zrv");
  // Without --only, both commands use their own default selection.
  Cli("import " + Quoted(first) + " -o " + Quoted(carset), 0);
  Cli("export " + Quoted(carset) + " " + Quoted(second), 0);

  // The results are read back from the two games into fresh records, because `app` still holds the
  // "Autre" names.
  AllocatedApp a, b;
  NewCarSet(a.app);
  NewCarSet(b.app);
  std::strcpy(a.app.gameFolder, first.c_str());
  a.app.exeStatus = IdentifyGameExe(first);
  a.app.saveStatus = CheckSaveGameFile(first);
  std::strcpy(b.app.gameFolder, second.c_str());
  b.app.exeStatus = IdentifyGameExe(second);
  b.app.saveStatus = CheckSaveGameFile(second);
  ASSERT_TRUE(ImportGameTables(a.app, GT_ALL));
  ASSERT_TRUE(ImportGameTables(b.app, GT_ALL));
  for (int t = 0; t < TEAM_COUNT; ++t) {
    EXPECT_STREQ(b.app.teams[t].teamName, a.app.teams[t].teamName) << t;
    EXPECT_EQ(b.app.teams[t].pitPosition, a.app.teams[t].pitPosition) << t;
    EXPECT_STREQ(b.app.teams[t].driver[1].name, a.app.teams[t].driver[1].name) << t;
    EXPECT_EQ(b.app.teams[t].driver[0].performanceRace, a.app.teams[t].driver[0].performanceRace) << t;
    // The team index is also the JAM id of the team's car, so this loop starts at id 0.
    EXPECT_EQ(JamPixels(second, t, VARIANT_SOFTWARE, 384, 3), JamPixels(first, t, VARIANT_SOFTWARE, 384, 3)) << t;
    EXPECT_EQ(JamPixels(second, t, VARIANT_HARDWARE, 384, 3), JamPixels(first, t, VARIANT_HARDWARE, 384, 3)) << t;
    // A second run of ids, one for each team, starts at 35: team 10 is read from id 45.
    EXPECT_EQ(JamPixels(second, 35 + t, VARIANT_HARDWARE, 256, 1), JamPixels(first, 35 + t, VARIANT_HARDWARE, 256, 1));
  }
  // These three ids lie outside both runs of the loop, and each is sampled in a single variant.
  EXPECT_EQ(JamPixels(second, 59, VARIANT_SOFTWARE, 176, 11), JamPixels(first, 59, VARIANT_SOFTWARE, 176, 11));
  EXPECT_EQ(JamPixels(second, 11, VARIANT_HARDWARE, 180, 12), JamPixels(first, 11, VARIANT_HARDWARE, 180, 12));
  EXPECT_EQ(JamPixels(second, 13, VARIANT_SOFTWARE, 254, 1), JamPixels(first, 13, VARIANT_SOFTWARE, 254, 1));
  // Both structs start from the same initial values, so a field that the reader does not fill
  // cannot make the whole-struct comparison fail through leftover memory.
  SeasonSettings seasonA{}, seasonB{};
  ASSERT_TRUE(ReadSeasonFromGame(a.app, seasonA));
  ASSERT_TRUE(ReadSeasonFromGame(b.app, seasonB));
  EXPECT_EQ(std::memcmp(&seasonA, &seasonB, sizeof seasonA), 0);
}
