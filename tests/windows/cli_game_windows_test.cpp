// velarik-cli.exe's game commands in the Windows build, against stand-ins of both builds and
// layouts made by velarik-standin.exe.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "game_test_support.h"
#include "win_test_support.h"

namespace {

// Runs velarik-cli.exe and returns what it printed. The exit code is checked here with EXPECT, so
// a wrong code fails the calling test but still returns the text; the same text is attached to the
// failure.
std::string Cli(const std::wstring& arguments, int expectedExit) {
  std::string output;
  EXPECT_EQ(RunBinProgram(L"velarik-cli.exe", arguments, &output), expectedExit) << output;
  // A console program's lines end in CR LF on Windows.
  std::string lines;
  // Every CR is dropped, so "a\r\nb\r\n" becomes "a\nb\n" and the expected texts below can use
  // plain "\n".
  for (char c : output)
    if (c != '\r') lines += c;
  return lines;
}

// `name` becomes the test's suffix, so it must be unique and hold only letters, digits or
// underscores. `json` is the expected line without its line end.
struct Installation {
  const char* name;
  const wchar_t* options;
  const char* json;
};

class CliGameWindows : public ::testing::TestWithParam<Installation> {};

TEST_P(CliGameWindows, IdentifyAndTablesReadTheStandin) {
  const std::wstring folder = MakeTestFolderW() + L"\\Zarvora";
  WriteStandinW(folder, GetParam().options);
  // The whole output is compared, so key order, spacing and the single final newline all count.
  EXPECT_EQ(Cli(L"identify " + QuotedW(folder) + L" --json", 0), std::string(GetParam().json) + "\n");
  const std::string tables = Cli(L"tables " + QuotedW(folder), 0);
  EXPECT_NE(tables.find("team 9: Cordova / Alcázar\n"), std::string::npos) << tables;
  EXPECT_NE(tables.find("  driver 1: [10] Noé Marchand (S), performance 16300 16250, ability 150 182\n"),
            std::string::npos);
}

// Executable and save are varied apart from each other: Build0Layout1 must report exeStatus 0 with
// saveStatus 1, so neither status can be derived from the other.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliGameWindows,
    ::testing::Values(
        Installation{"Build0Layout0", L"--build 0 --save-layout 0", "{\"exeStatus\":0,\"exe\":\"v1.00\",\"saveStatus\":0,\"save\":\"v1.00\"}"},
        Installation{"Build0Layout1", L"--build 0 --save-layout 1", "{\"exeStatus\":0,\"exe\":\"v1.00\",\"saveStatus\":1,\"save\":\"v1.13\"}"},
        Installation{"Build1Layout0", L"--build 1 --save-layout 0", "{\"exeStatus\":1,\"exe\":\"v1.13\",\"saveStatus\":0,\"save\":\"v1.00\"}"},
        Installation{"Build1SaveDamaged", L"--build 1 --save damaged",
                     "{\"exeStatus\":1,\"exe\":\"v1.13\",\"saveStatus\":-101,\"save\":\"ENDOMAGÉ!!\"}"}),
    [](const ::testing::TestParamInfo<Installation>& info) { return std::string(info.param.name); });

TEST(Cli, ChecksumVerifyAndUpdateInTheWindowsBuild) {
  const std::wstring folder = MakeTestFolderW() + L"\\Zarvora";
  WriteStandinW(folder, L"--save damaged");
  const std::wstring save = QuotedW(folder + L"\\F1GSTATE.SAV");
  // The order matters: the damaged save must fail with 1 before the update, or the 0 after it
  // would prove nothing.
  Cli(L"checksum verify " + save, 1);
  Cli(L"checksum update " + save, 0);
  Cli(L"checksum verify " + save, 0);
  // A folder that does not exist gives exit code 1, while a command without its argument gives 2.
  Cli(L"identify " + QuotedW(folder + L"\\nowhere"), 1);
  Cli(L"tables", 2);
}

}  // namespace
