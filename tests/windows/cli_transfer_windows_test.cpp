// velarik-cli.exe import, export and restore under Wine: the Windows build of the command line on
// a stand-in game, ending with the game as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game_test_support.h"
#include "platform/file_system.h"
#include "ui/wide_text.h"
#include "win_test_support.h"

namespace {

std::string Cli(const std::wstring& arguments, int expectedExit) {
  std::string output;
  EXPECT_EQ(RunBinProgram(L"velarik-cli.exe", arguments, &output), expectedExit) << output;
  return output;
}

// Takes a snapshot of the game: path below the game folder to file contents. Comparing two
// snapshots finds changed, added and removed files alike, but only in the six folders listed here;
// a file written elsewhere goes unnoticed.
std::map<std::string, std::vector<uint8_t>> Files(const std::string& game) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const char* sub : {"", "\\ZRVJAMS\\Liveries", "\\ZRVJAMSH\\Liveries", "\\ZRVJAMS\\main", "\\LDATA", "\\BITMAPS"})
    for (const std::string& name : ListFiles(game + sub)) {
      std::vector<uint8_t> bytes;
      ReadWholeFile(game + sub + "\\" + name, bytes);
      // The empty entry stands for the game folder itself, so a file there gets a key such as
      // "\\ZRV.EXE".
      files[std::string(sub) + "\\" + name] = bytes;
    }
  return files;
}

TEST(CliTransferWindows, ImportExportDryRunAndRestore) {
  const std::wstring folder = MakeTestFolderW();
  const std::wstring game = folder + L"\\Zarvora";
  WriteStandinW(game);
  const std::string gameAnsi = Cp1252FromWide(game);
  const auto before = Files(gameAnsi);
  const std::wstring carset = folder + L"\\jeu.zrv";
  Cli(L"import " + QuotedW(game) + L" -o " + QuotedW(carset) + L" --only teams,drivers,car,helmets --json", 0);
  // Team 3's Software car given team 5's picture: one the game does not hold yet, which the dry run
  // lists (a picture the game already holds it would leave alone, and not list).
  const std::wstring picture = folder + L"\\car5.bmp";
  Cli(L"game get " + QuotedW(game) + L" car 5 software " + QuotedW(picture), 0);
  Cli(L"carset put " + QuotedW(carset) + L" car 3 software " + QuotedW(picture) + L" -o " + QuotedW(carset), 0);
  const std::string dry = Cli(L"export " + QuotedW(carset) + L" " + QuotedW(game) + L" --only car:3 --dry-run", 0);
  EXPECT_NE(dry.find("MCLARE98.JAM"), std::string::npos) << dry;
  EXPECT_TRUE(Files(gameAnsi) == before);
  const std::string exported = Cli(L"export " + QuotedW(carset) + L" " + QuotedW(game) + L" --json", 0);
  EXPECT_NE(exported.find("\"exported\":true"), std::string::npos) << exported;
  Cli(L"restore " + QuotedW(game) + L" --json", 0);
  EXPECT_TRUE(Files(gameAnsi) == before);
}

}  // namespace
