// velarik-cli.exe under Wine on installations that differ from the stand-in as a real one does:
// other scramble constants (learned on the fly by every command), the diagnosis, a foreign
// executable refused by the export.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_test_support.h"
#include "platform/file_system.h"
#include "ui/wide_text.h"
#include "win_test_support.h"

namespace {

// Drives the command line on installations made with unusual options and checks exit codes,
// fragments of the printed text and whole files. Cli returns the output whatever the exit code, so
// a mismatch is recorded and the test goes on. Bytes reads a file through the narrow-path file
// system, and its contents serve as snapshots that later reads are compared with. One test follows
// pictures through reading, writing, import, export and restore; the other expects refusal and an
// unchanged executable.
std::string Cli(const std::wstring& arguments, int expectedExit) {
  std::string output;
  EXPECT_EQ(RunBinProgram(L"velarik-cli.exe", arguments, &output), expectedExit) << output;
  return output;
}

// An unreadable file records a failure here but still returns a vector, so the caller's comparison
// runs as well.
std::vector<uint8_t> Bytes(const std::wstring& path) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(ReadWholeFile(Cp1252FromWide(path), bytes));
  return bytes;
}

TEST(CliInstallationWindows, OtherConstantsReadWriteAndAreReportedByTheDiagnosis) {
  const std::wstring folder = MakeTestFolderW();
  const std::wstring plain = folder + L"\\Default", other = folder + L"\\Other";
  WriteStandinW(plain);
  WriteStandinW(other, L"--scramble 0x0BADCAFE,0x5851F42D");
  // The same cockpit read from both installations must give identical bitmaps, so the constants
  // may affect only how it is stored, not the picture.
  Cli(L"game get " + QuotedW(plain) + L" cockpit 2 software " + QuotedW(folder + L"\\a.bmp"), 0);
  Cli(L"game get " + QuotedW(other) + L" cockpit 2 software " + QuotedW(folder + L"\\b.bmp"), 0);
  EXPECT_EQ(Bytes(folder + L"\\a.bmp"), Bytes(folder + L"\\b.bmp"));
  // Cockpit 2's picture is written over cockpit 5, so the write path is tested too; the later
  // import then carries this changed cockpit.
  Cli(L"game put " + QuotedW(other) + L" cockpit 5 software " + QuotedW(folder + L"\\a.bmp"), 0);
  Cli(L"game get " + QuotedW(other) + L" cockpit 5 software " + QuotedW(folder + L"\\c.bmp"), 0);
  EXPECT_EQ(Bytes(folder + L"\\a.bmp"), Bytes(folder + L"\\c.bmp"));

  // The import, the export of everything and the restore, as on the default game.
  const std::wstring carset = folder + L"\\other.zrv";
  Cli(L"import " + QuotedW(other) + L" -o " + QuotedW(carset), 0);
  // Taken after the import and just before the export, since this is the state that the restore
  // must bring back.
  const std::vector<uint8_t> livery = Bytes(other + L"\\ZRVJAMS\\Liveries\\WILLIA98.JAM");
  const std::string exported = Cli(L"export " + QuotedW(carset) + L" " + QuotedW(other) + L" --json", 0);
  EXPECT_NE(exported.find("\"exported\":true"), std::string::npos) << exported;
  Cli(L"game get " + QuotedW(other) + L" cockpit 5 software " + QuotedW(folder + L"\\d.bmp"), 0);
  EXPECT_EQ(Bytes(folder + L"\\a.bmp"), Bytes(folder + L"\\d.bmp")) << "exported back as it was imported";
  Cli(L"restore " + QuotedW(other), 0);
  EXPECT_TRUE(Bytes(other + L"\\ZRVJAMS\\Liveries\\WILLIA98.JAM") == livery);

  const std::string json = Cli(L"doctor " + QuotedW(other) + L" --json", 0);
  EXPECT_NE(json.find("\"scramble\":{\"start\":195939071,\"multiplier\":1481765933,\"source\":\"learned\""),
            std::string::npos) << json;
  EXPECT_EQ(json.find("\"verdict\":\"failed\""), std::string::npos) << json;
}

TEST(CliInstallationWindows, AForeignExecutableIsDiagnosedAndNotPatched) {
  const std::wstring folder = MakeTestFolderW();
  const std::wstring game = folder + L"\\Zarvora";
  WriteStandinW(game, L"--exe foreign");
  const std::string json = Cli(L"doctor " + QuotedW(game) + L" --json", 1);
  EXPECT_NE(json.find("{\"name\":\"export data\",\"verdict\":\"failed\""), std::string::npos) << json;
  // Snapshot before the refused export; the last check compares the executable with it.
  const std::vector<uint8_t> exe = Bytes(game + L"\\ZRV.EXE");
  Cli(L"carset new " + QuotedW(folder + L"\\new.zrv"), 0);
  const std::string refused = Cli(L"export " + QuotedW(folder + L"\\new.zrv") + L" " + QuotedW(game) + L" --only teams", 1);
  EXPECT_NE(refused.find("ZRV.EXE porte la signature du jeu"), std::string::npos) << refused;
  EXPECT_TRUE(Bytes(game + L"\\ZRV.EXE") == exe);
}

}  // namespace
