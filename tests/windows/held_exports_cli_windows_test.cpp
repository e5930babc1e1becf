// velarik-cli.exe's small game changes (the tool editors' commands) with ZRV.EXE held by another
// program: exit 1, the command's message and below it, in UTF-8, that the file is in use (named)
// and that nothing was changed; the executable keeps its bytes and no journal is left.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_holder.h"
#include "game_test_support.h"
#include "graphics/jam_names.h"
#include "platform/file_system.h"
#include "transfer/export_journal.h"
#include "ui/wide_text.h"
#include "win_test_support.h"

TEST(HeldExportsCli, AToolCommandOnAHeldExecutableNamesItAndChangesNothing) {
  const std::wstring folder = MakeTestFolderW() + L"\\Zarvora";
  WriteStandinW(folder, L"--jams none");
  const std::wstring exe = folder + L"\\ZRV.EXE";
  std::vector<uint8_t> before, after;
  ASSERT_TRUE(ReadWholeFile(PathFromWide(exe), before));
  for (const wchar_t* tool : {L"damage", L"aids", L"camera"}) {
    std::string output;
    int exit = 0;
    {
      HeldFile holder(exe);
      exit = RunBinProgram(L"velarik-cli.exe", std::wstring(tool) + L" reset " + QuotedW(folder), &output);
    }
    EXPECT_EQ(exit, 1) << output;
    EXPECT_EQ(output.find("Erreur en modifiant les donn\xC3\xA9" "es de Zarvora!"), 0u) << output;  // refused before the journal
    EXPECT_NE(output.find("ZRV.EXE est utilis\xC3\xA9 par un autre programme : rien n'a \xC3\xA9t\xC3\xA9 modifi\xC3\xA9"),
              std::string::npos)
        << output;
    ASSERT_TRUE(ReadWholeFile(PathFromWide(exe), after));
    EXPECT_TRUE(after == before) << PathFromWide(tool);
    EXPECT_TRUE(ListExportJournals(PathFromWide(folder)).empty()) << output;
  }
}

TEST(HeldExportsCli, APictureIntoAHeldJamIsRefusedBeforeTheJournal) {
  const std::wstring base = MakeTestFolderW(), folder = base + L"\\Zarvora";
  WriteStandinW(folder);
  const std::wstring picture = base + L"\\cockpit.bmp", g = QuotedW(folder);
  ASSERT_EQ(RunBinProgram(L"velarik-cli.exe", L"game get " + g + L" cockpit 1 software " + QuotedW(picture)), 0);
  const std::string jam = JamPath(PathFromWide(folder), JAM_ID_COCKPIT_FIRST + 2, VARIANT_SOFTWARE);
  std::vector<uint8_t> before, after;
  ASSERT_TRUE(ReadWholeFile(jam, before));
  std::string output;
  int exit = 0;
  {
    HeldFile holder(WideFromCp1252(jam));
    exit = RunBinProgram(L"velarik-cli.exe", L"game put " + g + L" cockpit 2 software " + QuotedW(picture), &output);
  }
  EXPECT_EQ(exit, 1) << output;
  EXPECT_NE(output.find("est utilis\xC3\xA9 par un autre programme : rien n'a \xC3\xA9t\xC3\xA9 modifi\xC3\xA9"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find(JamBaseName(JAM_ID_COCKPIT_FIRST + 2).substr(9)), std::string::npos) << output;  // its name
  EXPECT_EQ(output.find("journal"), std::string::npos) << output;  // refused before the journal, not by it
  ASSERT_TRUE(ReadWholeFile(jam, after));
  EXPECT_TRUE(after == before);
  EXPECT_TRUE(ListExportJournals(PathFromWide(folder)).empty()) << output;
}
