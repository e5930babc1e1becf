// velarik-cli identify, checksum and tables against stand-in installations of both builds and
// layouts.
#include <gtest/gtest.h>

#include "game/file_checksum.h"

#include "game_fixture.h"

namespace {

// Uses EXPECT rather than ASSERT because ASSERT needs a function that returns void. The output
// comes back even when the exit code is wrong, so the caller's text checks still run.
std::string Cli(const std::string& arguments, int expectedExit) {
  std::string output;
  EXPECT_EQ(RunBuiltProgram("velarik-cli", arguments, &output), expectedExit) << arguments << "\n" << output;
  return output;
}

struct IdentifyCase {
  const char* name;
  const char* options;
  int exit;
  const char* json;
};

// The exit code follows the executable alone: a damaged save still gives 0, while an unrecognised
// or absent executable gives 1 even beside a good save. The negative codes are not shared between
// the two columns: -101 means not found for the executable but damaged for the save, whose
// not-found code is -102.
const IdentifyCase IDENTIFY_CASES[] = {
    {"Build0Layout0", "--build 0 --save-layout 0", 0,
     "{\"exeStatus\":0,\"exe\":\"v1.00\",\"saveStatus\":0,\"save\":\"v1.00\"}\n"},
    {"Build1Layout0", "--build 1 --save-layout 0", 0,
     "{\"exeStatus\":1,\"exe\":\"v1.13\",\"saveStatus\":0,\"save\":\"v1.00\"}\n"},
    {"Build1Damaged", "--build 1 --save damaged", 0,
     "{\"exeStatus\":1,\"exe\":\"v1.13\",\"saveStatus\":-101,\"save\":\"ENDOMAGÉ!!\"}\n"},
    {"UnknownMissing", "--exe unknown --save missing", 1,
     "{\"exeStatus\":-100,\"exe\":\"VERSION INCONNUE!!\",\"saveStatus\":-102,\"save\":\"PAS TROUVÉ!!\"}\n"},
    {"NoExecutable", "--exe missing --save-layout 1", 1,
     "{\"exeStatus\":-101,\"exe\":\"PAS TROUVÉ!!\",\"saveStatus\":1,\"save\":\"v1.13\"}\n"},
};

class CliIdentify : public ::testing::TestWithParam<IdentifyCase> {};

TEST_P(CliIdentify, ReportsBothStatuses) {
  const std::string folder = MakeStandin(GetParam().options);
  // The whole output is compared, so key order, spacing and the final newline are all fixed.
  EXPECT_EQ(Cli("identify " + Quoted(folder) + " --json", GetParam().exit), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(Cli, CliIdentify, ::testing::ValuesIn(IDENTIFY_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Cli, IdentifyPrintsTheStatusLines) {
  const std::string folder = MakeStandin("--build 0 --save wrong-size");
  // A save of the wrong size is reported exactly like an absent one, and the exit code is still 0
  // because the executable was recognised.
  EXPECT_EQ(Cli("identify " + Quoted(folder), 0), "ZRV.EXE : v1.00 (0)\nF1GSTATE.SAV : PAS TROUVÉ!! (-102)\n");
}

TEST(Cli, ChecksumVerifyAndUpdate) {
  const std::string folder = MakeStandin("--save damaged");
  const std::string save = Quoted(SaveOf(folder));
  // The four calls share one file and depend on their order: the damage must be seen before the
  // update rewrites the trailer, and the last two verify that result.
  EXPECT_NE(Cli("checksum verify " + save, 1).find("MISMATCH"), std::string::npos);
  EXPECT_NE(Cli("checksum update " + save, 0).find("updated"), std::string::npos);
  EXPECT_NE(Cli("checksum verify " + save, 0).find("OK"), std::string::npos);
  EXPECT_NE(Cli("checksum verify " + save + " --json", 0).find("\"match\":true"), std::string::npos);
}

TEST(Cli, ChecksumUpdateRefusesATruncatedSaveState) {
  const std::string folder = MakeStandin("");
  const std::vector<uint8_t> whole = ReadWholeFile(SaveOf(folder));
  // Each cut is taken from the bytes read at the start, not from the previous cut. Five bytes are
  // enough to hold a trailer, so that case is refused by the save-state size rule and not for
  // being too short to seal.
  for (const size_t size : {whole.size() - 1, whole.size() / 2, size_t{5}}) {
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    WriteWholeFile(SaveOf(folder), cut);
    const std::string message = Cli("checksum update " + Quoted(SaveOf(folder)), 1);
    EXPECT_NE(message.find(std::to_string(size) + " octets"), std::string::npos) << message;
    EXPECT_EQ(ReadWholeFile(SaveOf(folder)), cut);  // left as it was, not sealed
  }
  // Other files take a trailer whatever their size.
  WriteWholeFile(folder + "/OTHER.BIN", std::vector<uint8_t>(37, 1));
  Cli("checksum update " + Quoted(folder + "/OTHER.BIN"), 0);
  EXPECT_TRUE(VerifyFileChecksum(folder + "/OTHER.BIN"));
}

TEST(Cli, ChecksumOfAFileThatCannotBeReadFails) {
  const std::string folder = MakeTestFolder();
  Cli("checksum verify " + Quoted(folder + "/none.bin"), 1);
  Cli("checksum update " + Quoted(folder + "/none.bin"), 1);
}

// Exit code 2 is for a malformed command: no subcommand, an unknown one, or no file. A well-formed
// command that fails on its file gives 1, as in the test above.
TEST(Cli, ChecksumUsageErrors) {
  Cli("checksum", 2);
  Cli("checksum check file", 2);
  Cli("checksum verify", 2);
}

class CliTables : public ::testing::TestWithParam<const char*> {};

TEST_P(CliTables, ListsTheSeasonTeamByTeam) {
  const std::string folder = MakeStandin(GetParam());
  const std::string text = Cli("tables " + Quoted(folder), 0);
  EXPECT_NE(text.find("team 4: Lumière / Pérac V10"), std::string::npos) << text;
  EXPECT_NE(text.find("  power 835 825 BHP, failure 3200, tyre maker 1, pit position 1\n"), std::string::npos);
  // Car numbers are padded to two digits in the text, so 5 is shown as [05], while the JSON holds
  // a plain number. The (S) mark appears for driver 0 and is missing for driver 1.
  EXPECT_NE(text.find("  driver 0: [05] Henrik Solvang (S), performance 16620 16540, ability 212 236\n"),
            std::string::npos);
  EXPECT_NE(text.find("  driver 1: [27] Hugo Weissmann, performance 15800 15740, ability 96 124\n"), std::string::npos);
  const std::string json = Cli("tables " + Quoted(folder) + " --json", 0);
  // The adjacent literals join into one unbroken string, so the order of the keys matters. It
  // stops inside the first driver, and what follows is not checked here.
  EXPECT_NE(json.find("{\"index\":9,\"teamName\":\"Cordova\",\"engineName\":\"Alcázar\",\"enginePowerQualifying\":760,"
                      "\"enginePowerRace\":752,\"failureProbability\":6100,\"tyreMaker\":0,\"pitPosition\":10,"
                      "\"pitCrewColours\":[3,14,24,48,192,176,192,1,192,176,168,136,192,176,168,192],"
                      "\"drivers\":[{\"name\":\"Joaquín Robles\",\"carNumber\":20,\"sFlag\":0,"),
            std::string::npos)
      << json;
}

// No name generator is given, so these cases are listed by index, 0 to 3 in this order.
INSTANTIATE_TEST_SUITE_P(Cli, CliTables,
                         ::testing::Values("--build 0 --save-layout 0", "--build 0 --save-layout 1",
                                           "--build 1 --save-layout 0", "--build 1 --save-layout 1"));

TEST(Cli, TablesOfAFolderWithoutTheGameFail) {
  const std::string folder = MakeStandin("--exe missing --save missing");
  Cli("tables " + Quoted(folder), 1);
  Cli("tables", 2);
}

TEST(Cli, TablesOfATruncatedExecutableReadOnlyTheSaveState) {
  // The short file has no signature any more: only the save-state tables are read.
  const std::string folder = MakeStandin("--exe short");
  // The command still succeeds with exit code 0: an executable that cannot be used is no failure
  // as long as the save state can be read. With both absent, as in the test above, it exits with
  // 1.
  const std::string text = Cli("tables " + Quoted(folder), 0);
  EXPECT_NE(text.find("team 0: Valtera / Korsa V10\n  power 770 760 BHP"), std::string::npos) << text;
}

}  // namespace
