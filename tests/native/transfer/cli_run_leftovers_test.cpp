// What killed runs of velarik-cli leave behind is removed by the next export: a working folder
// beside the program marked by a run that has ended, and half-written temporary files of such a
// run beside the game's files.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/run_mark.h"
#include "platform/work_folder.h"
#include "transfer_fixture.h"

namespace fs = std::filesystem;

using CliRunLeftoversTest = TransferTest;

TEST_F(CliRunLeftoversTest, AnExportRemovesWhatEndedRunsLeft) {
  UseStandin();
  const std::string carset = Path("set.zrv");
  std::string output;
  ASSERT_EQ(RunBuiltProgram("velarik-cli", "import " + Quoted(game) + " -o " + Quoted(carset) + " --only teams", &output), 0)
      << output;
  // No run of the program is ever named so (hour 255): only this test makes it.
  const fs::path leftover = fs::path(VELARIK_BIN_DIR) / ("ff" + std::to_string(::getpid() % 1000000 + 100000));
  fs::create_directories(leftover);
  RunMark ended = CurrentRunMark();
  ended.started += 1;  // this process's number with another start: a run that has ended
  WriteWholeFile((leftover / WORK_FOLDER_MARK).string(), RunMarkText(ended) + "\r\n");
  WriteWholeFile((leftover / "Vel-1-2-3.tmp").string(), std::string("partial"));
  const std::string halfWritten = game + "/ZRVJAMS/Liveries/" + TemporaryFileName("vlk", ended, 9);
  WriteWholeFile(halfWritten, std::string("9.5 MB, once"));

  ASSERT_EQ(RunBuiltProgram("velarik-cli", "export " + Quoted(carset) + " " + Quoted(game) + " --only team-names", &output), 0)
      << output;
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_FALSE(fs::exists(halfWritten));
}
