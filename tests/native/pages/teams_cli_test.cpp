// velarik-cli's team commands on real car-set files: the calculator's ranking, and the team data
// files written from and read into a car set.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <string>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "document/app_state_lifetime.h"
#include "document/bounded_text.h"
#include "document/new_car_set.h"
#include "platform/file_system.h"
#include "teams/performance.h"
#include "teams/team_data_files.h"
#include "test_support.h"
#include "text/text_encoding.h"

namespace {

// Runs velarik-cli as a separate process on a car set written by SetUp, then checks its exit code,
// its printed text and the files it leaves. Expected results come from calling the library in this
// process on the same saved file, or from literal strings where the exact wording or numbers
// matter. CarSetApp holds the application state for those calls and for building the car set. The
// tests rely on three exit codes: 0 for success, 1 for an operation that failed and 2 for wrong
// arguments.
struct CarSetApp {
  AppState app{};
  CarSetApp() {
    // EXPECT is used because ASSERT returns from its function with a value, which a constructor
    // does not allow. A failed allocation is reported, but NewCarSet still runs.
    EXPECT_TRUE(AllocateAppState(app, "C:\\Jeux\\Velarik\\VELARIK.EXE", TimeOfDay{1, 2, 3, 4}));
    NewCarSet(app);
  }
  ~CarSetApp() { FreeAppState(app); }
  // The destructor frees what the constructor allocated, so a copy would free the same state
  // twice.
  CarSetApp(const CarSetApp&) = delete;
  CarSetApp& operator=(const CarSetApp&) = delete;
};

// Nothing is quoted here: callers put single quotes around each path themselves. The output
// pointer may stay null when a test needs only the exit code.
int RunCli(const std::string& arguments, std::string* output = nullptr) {
  return RunBuiltProgram("velarik-cli", arguments, output);
}

struct TeamsCliTest : ::testing::Test {
  std::string folder = MakeTestFolder();
  // Must stay below folder: members are initialised in declaration order, and this one reads
  // folder.
  std::string carSet = folder + "/season.zrv";

  void SetUp() override {
    CarSetApp c;
    for (int t = 0; t < TEAM_COUNT; ++t) {
      // The document holds names in Windows-1252, where \xC9 is one byte. The tool prints UTF-8,
      // so these names also exercise its conversion.
      CopyBoundedText(c.app.teams[t].teamName, "\xC9quipe " + std::to_string(t));  // "Équipe t"
      // Qualifying power rises with the team index and race power falls, so the two modes have
      // opposite winners: team 10 leads qualifying with 710, team 0 leads the race with 800.
      c.app.teams[t].enginePowerQualifying = static_cast<uint16_t>(700 + t);
      c.app.teams[t].enginePowerRace = static_cast<uint16_t>(800 - t);
      for (int slot = 0; slot < 2; ++slot)
        CopyBoundedText(c.app.teams[t].driver[slot].name, "Pilote " + std::to_string(2 * t + slot));
    }
    // A failed ASSERT in SetUp keeps the test body from running, so no test works on a missing car
    // set.
    ASSERT_EQ(SaveCarSet(c.app, carSet), CARSET_SAVED);
  }
};

}  // namespace

// Without options the tool ranks by qualifying power and labels the rows with drivers. The rows
// are checked against ComputeRanking and also against literals, which would still catch a mistake
// shared by both sides.
TEST_F(TeamsCliTest, RankPrintsTheCalculatorRowsAsThePageShowsThem) {
  std::string out;
  ASSERT_EQ(RunCli("rank '" + carSet + "'", &out), 0) << out;
  // Team 10 has the most qualifying power; its two drivers are level and ordered by name.
  EXPECT_EQ(out.substr(0, out.find('\n')), "1.\tPilote 20\t");
  CarSetApp c;
  // The figures are read back from the file, so both sides start from what was saved and not from
  // what SetUp assigned.
  ASSERT_TRUE(LoadCarSet(c.app, carSet));
  std::string expected;
  for (const RankRow& row : ComputeRanking(c.app.teams, CALC_QUALIFYING, CALC_LABEL_DRIVERS))
    expected += row.rank + "\t" + Cp1252ToUtf8(row.label) + "\t" + row.gapText + "\n";
  EXPECT_EQ(out, expected);
  // A level driver gets "= " in place of a number but still uses up a place, so the next row is 3
  // and not 2. That row is Pilote 18, the first driver of team 9, with 709 against 710.
  EXPECT_NE(out.find("= \tPilote 21\t\n"), std::string::npos);
  EXPECT_NE(out.find("3.\tPilote 18\t+0.02%\n"), std::string::npos);  // 1 BHP: 0.04575 * 0.527 = 0.024%
}

TEST_F(TeamsCliTest, RankInRaceModeWithTeamLabelsAsJson) {
  std::string out;
  // Each option shows in a different part of the output: the mode, the labels and the JSON form.
  // The team and slot fields count from 0, while the number in the label starts at 01.
  ASSERT_EQ(RunCli("rank '" + carSet + "' --race --teams --json", &out), 0) << out;
  EXPECT_NE(out.find("\"mode\":\"race\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"labels\":\"teams\""), std::string::npos);
  // Team 0 has the most race power; labels are UTF-8.
  EXPECT_NE(out.find("{\"rank\":\"1.\",\"label\":\"[01] - \xC3\x89quipe 0\",\"gap\":\"\",\"team\":0,\"slot\":0}"),
            std::string::npos)
      << out;
}

TEST_F(TeamsCliTest, SaveTextWritesTheTeamDataTextFile) {
  const std::string text = folder + "/teams.txt";
  std::string out;
  ASSERT_EQ(RunCli("teams save-txt '" + carSet + "' '" + text + "'", &out), 0) << out;
  CarSetApp c;
  ASSERT_TRUE(LoadCarSet(c.app, carSet));
  const std::string direct = folder + "/direct.txt";
  ASSERT_TRUE(SaveTeamTextFile(c.app.teams, direct));
  // The tool must produce byte for byte what SaveTeamTextFile writes for the same teams.
  EXPECT_EQ(ReadWholeFile(text), ReadWholeFile(direct));
}

TEST_F(TeamsCliTest, SaveTextOnAFullDiskFailsAndKeepsTheOldFile) {
  const std::string text = folder + "/teams.txt";
  // This first save runs without a limit and provides the old file that the second save must not
  // damage.
  ASSERT_EQ(RunCli("teams save-txt '" + carSet + "' '" + text + "'"), 0);
  const std::vector<uint8_t> before = ReadWholeFile(text);
  // The limit below allows 2 * 512 = 1024 bytes. A shorter text file would fit, and the second
  // save would not fail.
  ASSERT_GT(before.size(), 1024u);
  std::string out;
  // Two 512-byte blocks: the car set is read, the new text file cannot be written whole.
  EXPECT_EQ(RunBuiltProgramWithWriteLimit(2, "velarik-cli", "teams save-txt '" + carSet + "' '" + text + "'", &out), 1)
      << out;
  EXPECT_NE(out.find("Imposible d'enregistrer le Fichier!"), std::string::npos) << out;
  // A save that wrote straight into the target would leave it cut short, which this comparison
  // catches.
  EXPECT_EQ(ReadWholeFile(text), before);
}

TEST_F(TeamsCliTest, SaveTextRefusesANameWithAComma) {
  CarSetApp c;
  ASSERT_TRUE(LoadCarSet(c.app, carSet));
  // The car set format accepts the comma, as the save below shows; it is the text export that
  // refuses it.
  CopyBoundedText(c.app.teams[2].driver[1].name, "Smith, J");
  const std::string withComma = folder + "/comma.zrv";
  ASSERT_EQ(SaveCarSet(c.app, withComma), CARSET_SAVED);
  const std::string text = folder + "/teams.txt";
  std::string out;
  EXPECT_EQ(RunCli("teams save-txt '" + withComma + "' '" + text + "'", &out), 1);
  // The message has to name both the driver and the team, so the user can find the entry among all
  // the names.
  EXPECT_NE(out.find("nom de pilote \u00ab Smith, J \u00bb de l'\u00e9quipe \u00c9quipe 2"), std::string::npos) << out;
  // The refusal must come before the target is created, so not even an empty file remains.
  EXPECT_FALSE(FileExists(text));
}

TEST_F(TeamsCliTest, LoadReplacesTheTeamsAndSavesTheCarSet) {
  const std::string per = folder + "/data.per";
  // Keys under [NOME] are team indexes and keys under [Nom] are driver indexes across all teams: 9
  // is team 9 / 2 = 4, slot 9 % 2 = 1.
  WriteWholeFile(per, std::string("[NOME]\r\n4=Nouvelle\r\n[Nom]\r\n9=Nouveau pilote\r\n"));
  const std::string output = folder + "/out.zrv";
  std::string out;
  ASSERT_EQ(RunCli("teams load '" + carSet + "' '" + per + "' -o '" + output + "'", &out), 0) << out;
  CarSetApp c;
  ASSERT_TRUE(LoadCarSet(c.app, output));
  EXPECT_STREQ(c.app.teams[4].teamName, "Nouvelle");
  EXPECT_STREQ(c.app.teams[4].driver[1].name, "Nouveau pilote");
  // Team 3 is not in the file, yet it loses its old name: a load replaces the whole team data and
  // does not merge the given keys into it.
  EXPECT_STREQ(c.app.teams[3].teamName, "Nom \xE9quipe");  // the .PER default
}

TEST_F(TeamsCliTest, AFailedLoadWritesNothing) {
  const std::string broken = folder + "/broken.txt";
  // Only the header section is present, with no team data after it.
  WriteWholeFile(broken, std::string("[Fichier]\r\nVersion=213\r\n"));
  const std::string output = folder + "/out.zrv";
  std::string out;
  EXPECT_EQ(RunCli("teams load '" + carSet + "' '" + broken + "' -o '" + output + "'", &out), 1);
  EXPECT_NE(out.find("Imposible de Charger le Fichier!"), std::string::npos) << out;
  // The output must not appear at all, not even as an unchanged copy of the input car set.
  EXPECT_FALSE(FileExists(output));
  // A car set that does not exist is a failed operation with exit code 1, not a usage error.
  EXPECT_EQ(RunCli("rank '" + folder + "/missing.zrv'", &out), 1);
  EXPECT_NE(out.find("Imposible d'ouvrir le Car Set!"), std::string::npos) << out;
}

TEST_F(TeamsCliTest, SixtySimultaneousSavesAllSucceed) {
  const std::string text = folder + "/teams.txt";
  // The text file comes from the same car set, so each of the sixty loads has valid input and a
  // failure can only come from running together.
  ASSERT_EQ(RunCli("teams save-txt '" + carSet + "' '" + text + "'"), 0);
  std::string script = "cd '" + folder + "'; ";
  for (int i = 0; i < 60; ++i) {
    const std::string out = folder + "/copy" + std::to_string(i) + ".zrv";
    WriteWholeFile(out, ReadWholeFile(carSet));  // saving over an existing file uses the working folder
    // Each run goes into its own background subshell that reports the exit code. The tool's own
    // output is discarded, so only the "rc" lines reach the pipe.
    script += "('" + std::string(VELARIK_BIN_DIR) + "/velarik-cli' teams load '" + carSet + "' '" + text + "' -o '" +
              out + "' >/dev/null 2>&1; echo \"rc $?\") & ";
  }
  // Keeps the shell alive until all background runs have ended.
  script += "wait";
  FILE* pipe = popen(script.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  pclose(pipe);
  size_t succeeded = 0;
  // Exit codes print without leading zeros, so "rc 0" matches successes only. Moving on by one
  // keeps find from returning the same match again.
  for (size_t at = 0; (at = output.find("rc 0", at)) != std::string::npos; ++at) ++succeeded;
  EXPECT_EQ(succeeded, 60u) << output;
}

TEST_F(TeamsCliTest, SavesWhenTheProgramsFolderIsReadOnly) {
  // A copy of the tool in a folder its user cannot write to (the superuser writes anywhere, so the
  // tool then runs as the unprivileged "nobody").
  const std::string programs = folder + "/programs";
  const std::string work = folder + "/work";
  // The order matters: the tool is copied in before its folder loses write permission. The work
  // folder and car set are opened to everyone because the tool may run as a user who does not own
  // them.
  ASSERT_EQ(std::system(("mkdir -p '" + programs + "' '" + work + "' && cp '" + std::string(VELARIK_BIN_DIR) +
                         "/velarik-cli' '" + programs + "/' && cp '" + carSet + "' '" + work + "/season.zrv' && " +
                         "chmod 0555 '" + programs + "' && chmod 0777 '" + work + "' '" + folder + "' && chmod 0666 '" +
                         work + "/season.zrv'")
                            .c_str()),
            0);
  const std::string asUser = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const std::string cli = asUser + "'" + programs + "/velarik-cli'";
  // The load runs only if the text save succeeded, and it writes over the car set it has just
  // read.
  const std::string command = cli + " teams save-txt '" + work + "/season.zrv' '" + work + "/t.txt' && " + cli +
                              " teams load '" + work + "/season.zrv' '" + work + "/t.txt' -o '" + work +
                              "/season.zrv' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  // pclose returns a wait status, not an exit code, hence the macros. The status is that of the
  // last command that ran, so a failed text save is seen too.
  const int status = pclose(pipe);
  // Gives the owner write permission back, which deleting the copied tool from this folder
  // requires. It comes before the checks so that it runs whatever they find.
  std::system(("chmod 0755 '" + programs + "'").c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  CarSetApp c;
  EXPECT_TRUE(LoadCarSet(c.app, work + "/season.zrv"));
}

// These tests create none of the named files. Exit code 2 instead of 1 shows that the arguments
// are judged before a missing file is noticed.
TEST_F(TeamsCliTest, UsageErrors) {
  EXPECT_EQ(RunCli("rank"), 2);
  EXPECT_EQ(RunCli("rank a.zrv --fast"), 2);
  EXPECT_EQ(RunCli("teams"), 2);
  EXPECT_EQ(RunCli("teams save-txt only.zrv"), 2);
  // Both inputs are given, but load has no default output, so leaving out -o is an error.
  EXPECT_EQ(RunCli("teams load a.zrv b.txt"), 2);
  EXPECT_EQ(RunCli("teams rename x"), 2);
}
