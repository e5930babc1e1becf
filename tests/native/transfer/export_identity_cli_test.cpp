// The export does not patch an executable whose tables do not look like the game's, unless told to.
#include <gtest/gtest.h>

#include "transfer_fixture.h"

namespace {

std::string Cli(const std::string& arguments, int expectedExit) {
  std::string output;
  EXPECT_EQ(RunBuiltProgram("velarik-cli", arguments, &output), expectedExit) << arguments << "\n" << output;
  return output;
}

using ExportIdentityCli = TransferTest;

TEST_F(ExportIdentityCli, AForeignExecutableIsRefusedUnlessForced) {
  UseStandin("--exe foreign", false);
  const std::string carset = Path("new.zrv");
  Cli("carset new " + Quoted(carset), 0);
  const auto before = SnapshotFolder(game);
  const std::string refused = Cli("export " + Quoted(carset) + " " + Quoted(game) + " --only teams,drivers", 1);
  EXPECT_NE(refused.find("ZRV.EXE porte la signature du jeu"), std::string::npos) << refused;
  EXPECT_NE(refused.find("noms des équipes"), std::string::npos) << refused;
  EXPECT_EQ(SnapshotDifferences(before, SnapshotFolder(game)), std::vector<std::string>{}) << "nothing written";

  // A dry run shows what would be written, and says what the real run would refuse.
  const std::string dry = Cli("export " + Quoted(carset) + " " + Quoted(game) + " --only teams --dry-run", 0);
  EXPECT_NE(dry.find("ZRV.EXE porte la signature du jeu"), std::string::npos) << dry;
  // What does not touch the executable's tables goes on as before.
  Cli("export " + Quoted(carset) + " " + Quoted(game) + " --only season --dry-run", 0);

  const std::string forced = Cli("export " + Quoted(carset) + " " + Quoted(game) + " --only teams --force --json", 0);
  EXPECT_NE(forced.find("\"exported\":true"), std::string::npos) << forced;
}

TEST_F(ExportIdentityCli, TheGamesOwnExecutableIsPatchedWithoutForce) {
  UseStandin("", false);
  const std::string carset = Path("new.zrv");
  Cli("carset new " + Quoted(carset), 0);
  Cli("export " + Quoted(carset) + " " + Quoted(game) + " --only teams,drivers", 0);
  // Once written by the program, the tables still read as the game's.
  Cli("export " + Quoted(carset) + " " + Quoted(game) + " --only data", 0);
  Cli("export " + Quoted(carset) + " " + Quoted(game) + " --only data", 0);
}

}  // namespace
