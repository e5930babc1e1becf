// velarik-cli.exe's season and tool commands in the Windows build, against stand-ins of both
// builds made by velarik-standin.exe.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game_test_support.h"
#include "win_test_support.h"

namespace {

std::string Cli(const std::wstring& arguments, int expectedExit) {
  std::string output;
  EXPECT_EQ(RunBinProgram(L"velarik-cli.exe", arguments, &output), expectedExit) << output;
  std::string lines;
  for (char c : output)
    if (c != '\r') lines += c;
  return lines;
}

// Binary mode writes the text exactly as given. A failed ASSERT_NE leaves only this helper, so the
// calling test continues.
void WriteText(const std::wstring& path, const std::string& text) {
  FILE* out = _wfopen(path.c_str(), L"wb");
  ASSERT_NE(out, nullptr);
  fwrite(text.data(), 1, text.size(), out);
  fclose(out);
}

class CliSeasonWindows : public ::testing::TestWithParam<int> {};

TEST_P(CliSeasonWindows, SeasonAndToolsOfTheStandin) {
  const int build = GetParam();
  const std::wstring folder = MakeTestFolderW() + L"\\Zarvora";
  WriteStandinW(folder, L"--settings distinct --jams none --build " + std::to_wstring(build));
  const std::string season = Cli(L"season get " + QuotedW(folder) + L" --json", 0);
  // Comparing the position with 0 makes this a prefix check: the points must begin with 50 for
  // build 1 and 40 for build 0.
  EXPECT_EQ(season.find(build ? "{\"powerDependsOnCar\":false,\"oppositionSpread\":2,\"points\":[50,"
                              : "{\"powerDependsOnCar\":false,\"oppositionSpread\":2,\"points\":[40,"),
            0u)
      << season;
  EXPECT_NE(season.find("\"portuguese\":\"Níveis de Zarvora\""), std::string::npos) << season;

  EXPECT_NE(Cli(L"damage get " + QuotedW(folder), 0).find(build ? "coefficients: 1100 1137" : "coefficients: 1000 1037"),
            std::string::npos);
  const std::wstring file = folder + L"\\aids.json";
  WriteText(file, "{\"levels\":[1,2,4,8,16]}");
  Cli(L"aids set " + QuotedW(folder) + L" " + QuotedW(file), 0);
  EXPECT_NE(Cli(L"aids get " + QuotedW(folder) + L" --json", 0).find("\"levels\":[1,2,4,8,16]"), std::string::npos);
  // A wrong value in the data file is a failure (1), not a usage mistake, and writes nothing.
  WriteText(file, "{\"levels\":[1,2,4,8,64]}");
  Cli(L"aids set " + QuotedW(folder) + L" " + QuotedW(file), 1);
  // The levels from the first, valid file must still be there: 16 as the last value, not the
  // rejected 64.
  EXPECT_NE(Cli(L"aids get " + QuotedW(folder) + L" --json", 0).find("\"levels\":[1,2,4,8,16]"), std::string::npos);
  // Resetting first means the cameras read next are the build's own defaults, with -456 or -464 as
  // third value.
  Cli(L"camera reset " + QuotedW(folder), 0);
  const std::string cameras = Cli(L"camera get " + QuotedW(folder) + L" --json", 0);
  EXPECT_NE(cameras.find(build ? "[144,68,-456," : "[144,68,-464,"), std::string::npos) << cameras;
}

// Names the two runs Build0 and Build1, so a failure shows which build it concerns.
INSTANTIATE_TEST_SUITE_P(Cli, CliSeasonWindows, ::testing::Values(0, 1),
                         [](const auto& info) { return "Build" + std::to_string(info.param); });

}  // namespace
