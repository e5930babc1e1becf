// After an export, the user is told which pictures the game already held and were left as they
// were, in the export dialog's own words: the team, then "Voiture Software", "Cockpit Hardware"...
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "carset_file/carset_save.h"
#include "game_test_support.h"
#include "main_window_fixture.h"
#include "transfer/import_worker.h"
#include "transfer/transfer_options.h"
#include "ui/main_window.h"

namespace {

const wchar_t* const EXPORT_TITLE = L"Exporter les données dans les fichier de Zarvora ...";

class ExportLeftAloneDialogTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    game = folder + "\\Zarvora";
    WriteStandinW(WideFromCp1252(game));
  }
  std::string game;
};

}  // namespace

TEST_F(ExportLeftAloneDialogTest, TheSummaryNamesTheTeamsAndPicturesAsTheDialogDoes) {
  Start(std::string(QUIET_SETTINGS) + "ZRVR\xE9p=" + game + "\r\n");
  ASSERT_GE(App().exeStatus, 0);
  SetImportOptions(App().transferOptions);
  ASSERT_TRUE(RunImportWorker(App(), App().transferOptions, GameTransferOperations()));
  const std::string path = folder + "\\import.ZRV";
  ASSERT_EQ(SaveCarSet(App(), path), CARSET_SAVED);
  prompts.AnswerFile(WideFromCp1252(path));
  Command(IDM_FILE_OPEN);
  PumpMessages(20);
  const std::wstring team = WideFromCp1252(App().teams[0].teamName);
  ASSERT_FALSE(team.empty());

  bool exported = false;
  ASSERT_TRUE(WithModalDialog(
      EXPORT_TITLE,
      [&](HWND dialog) {
        EXPECT_EQ(ControlText(dialog, 600), team) << "the row of team 1";
        SendMessageW(GetDlgItem(dialog, 7007), BM_CLICK, 0, 0);  // data: checked -> indeterminate
        SendMessageW(GetDlgItem(dialog, 7007), BM_CLICK, 0, 0);  // -> none: pictures only
        exported = true;
        SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
      },
      [&] { Command(IDM_GAME_EXPORT); }));
  // Set just before OK is pressed, so it proves that the callback ran to its end.
  ASSERT_TRUE(exported);
  PumpMessages(30);
  const std::vector<std::wstring> messages = MessageTexts();
  ASSERT_EQ(messages.size(), 1u);
  const std::wstring& said = messages[0];
  // rfind from position 0 can match only at the start, so this checks the opening words of the
  // message.
  EXPECT_EQ(said.rfind(L"Ces images sont déjà identiques dans le jeu", 0), 0u) << said;
  EXPECT_NE(said.find(team + L" : Voiture Software, Voiture Hardware"), std::wstring::npos) << said;
  EXPECT_NE(said.find(L"Casques : Software, Hardware"), std::wstring::npos) << said;
  EXPECT_EQ(said.find(L"car:"), std::wstring::npos) << "no command-line item names: " << said;
}
