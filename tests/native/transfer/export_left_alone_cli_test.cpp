// velarik-cli export says which pictures it left alone because the game already held them.
#include <gtest/gtest.h>

#include "transfer_fixture.h"

namespace {

std::string Cli(const std::string& arguments, int expectedExit) {
  std::string output;
  EXPECT_EQ(RunBuiltProgram("velarik-cli", arguments, &output), expectedExit) << arguments << "\n" << output;
  return output;
}

}  // namespace

using ExportLeftAloneCliTest = TransferTest;

TEST_F(ExportLeftAloneCliTest, AnImportExportedBackNamesWhatItDidNotRewrite) {
  UseStandin();
  const std::string carset = Path("imported.zrv");
  Cli("import " + Quoted(game) + " -o " + Quoted(carset) + " --only teams,car,tyre", 0);
  const auto before = SnapshotFolder(game);
  const std::string json = Cli("export " + Quoted(carset) + " " + Quoted(game) + " --only teams,car,tyre --json", 0);
  EXPECT_NE(json.find("\"exported\":true"), std::string::npos) << json;
  // The comma and space after the first name show that more follow; the tyre is looked for
  // separately, so its place in the list does not matter.
  EXPECT_NE(json.find("\"leftAlone\":\"car:0:software, "), std::string::npos) << json;
  EXPECT_NE(json.find("tyre:1:hardware"), std::string::npos) << json;
  // Other files may change, as the teams' data is exported too; only a difference under ZRVJAMS
  // means a rewritten picture.
  for (const std::string& changed : SnapshotDifferences(before, SnapshotFolder(game)))
    EXPECT_TRUE(changed.find("ZRVJAMS") == std::string::npos) << changed << " was rewritten";
  const std::string text = Cli("export " + Quoted(carset) + " " + Quoted(game) + " --only teams,car:4:software", 0);
  EXPECT_NE(text.find("Images déjà identiques dans le jeu, laissées telles quelles : car:4:software"), std::string::npos)
      << text;
}
