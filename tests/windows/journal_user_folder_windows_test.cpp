// On Windows too, a game whose journals cannot be beside it keeps them in the user's folder
// (%APPDATA%\Velarik\Journaux): the command line's change is journalled there, listed and undone.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game_test_support.h"
#include "platform/file_system.h"
#include "transfer/export_journal.h"
#include "ui/wide_text.h"
#include "win_test_support.h"

TEST(JournalUserFolderWindows, AChangeIsJournalledInTheUserFolderAndUndone) {
  const std::wstring folder = MakeTestFolderW();
  const std::wstring game = folder + L"\\Zarvora";
  WriteStandinW(game, L"--settings distinct");
  const std::string gameAnsi = Cp1252FromWide(game);
  ASSERT_TRUE(WriteNewFile(gameAnsi + ".journal", "x", 1));  // the name beside the game is taken
  const std::string own = UserJournalRoot(gameAnsi, UserSettingsFolder());
  ASSERT_EQ(own.compare(0, UserSettingsFolder().size(), UserSettingsFolder()), 0) << own;
  const std::vector<uint8_t> exe = WholeFileBytes(gameAnsi + "\\ZRV.EXE");

  RunCliW(L"damage reset " + QuotedW(game), 0);
  ASSERT_NE(WholeFileBytes(gameAnsi + "\\ZRV.EXE"), exe);
  EXPECT_TRUE(FolderExists(own));
  const std::vector<ExportJournal> journals = ListExportJournals(gameAnsi);
  ASSERT_EQ(journals.size(), 1u);
  EXPECT_EQ(journals[0].folder.compare(0, own.size(), own), 0) << journals[0].folder;
  const std::string list = RunCliW(L"restore " + QuotedW(game) + L" --list", 0);
  EXPECT_NE(list.find(journals[0].name), std::string::npos) << list;
  RunCliW(L"restore " + QuotedW(game), 0);
  EXPECT_EQ(WholeFileBytes(gameAnsi + "\\ZRV.EXE"), exe);
  EXPECT_TRUE(FileExists(gameAnsi + ".journal")) << "what held the name is left alone";
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(WideFromCp1252(own)), ignored);
}
