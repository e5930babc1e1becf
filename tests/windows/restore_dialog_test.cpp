// "Remettre le jeu en état..." in the running main window: a file changed since the export and
// refused is named and the game is never said to be back; a ".old" copy is put back only after
// the user is told what will be lost.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/file_checksum.h"
#include "game_test_support.h"
#include "standin_game_window_fixture.h"
#include "main_window_fixture.h"
#include "resources/ids_transfer.h"
#include "transfer/export_journal.h"
#include "transfer/export_worker.h"
#include "transfer/transfer_options.h"
#include "ui/main_window.h"

namespace {

const wchar_t* const RESTORE_TITLE = L"Remettre le jeu en état...";

class RestoreDialogTest : public StandinGameWindowTest {
 protected:
  std::vector<uint8_t> Bytes(const std::string& relative) const {
    std::vector<uint8_t> bytes;
    ReadWholeFile(game + "\\" + relative, bytes);
    return bytes;
  }
  // Picks line `line` of the restore dialog (journals newest first, then the ".old" copies).
  void ChooseLine(int line) {
    ASSERT_TRUE(WithModalDialog(
        RESTORE_TITLE,
        [&](HWND dialog) {
          SendDlgItemMessageW(dialog, IDC_RESTORE_LIST, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
          SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        },
        [&] { Command(IDM_TOOLS_RESTORE_GAME); }));
    PumpMessages(30);
  }
};

TEST_F(RestoreDialogTest, ARefusedFileIsNamedAndTheGameIsNotSaidToBeBack) {
  // An export of the team names, then the game writes its save-state file again.
  AppState& app = App();
  std::strcpy(app.teams[0].teamName, "Refus");
  std::string error;
  ASSERT_TRUE(ParseTransferItems("team-names", app.transferOptions, error));
  ASSERT_TRUE(ExportToGame(app, app.transferOptions, GameTransferOperations(), nullptr).succeeded);
  std::vector<uint8_t> save = Bytes("F1GSTATE.SAV");
  ASSERT_FALSE(save.empty());
  save[10] ^= 0x21;
  ASSERT_TRUE(ReplaceFileSafely(game + "\\F1GSTATE.SAV", save.data(), save.size()));
  ASSERT_TRUE(UpdateFileChecksum(game + "\\F1GSTATE.SAV"));  // as the game seals what it saves
  save = Bytes("F1GSTATE.SAV");

  prompts.AnswerMessage(IDYES);  // "Remettre le jeu dans l'état d'avant cette exportation?"
  prompts.AnswerMessage(IDNO);   // "Le fichier F1GSTATE.SAV a changé depuis cette exportation..."
  ChooseLine(0);
  const std::vector<std::wstring> texts = MessageTexts();
  std::wstring all;
  for (const std::wstring& t : texts) all += t + L"\n--\n";
  ASSERT_GE(texts.size(), 3u) << Cp1252FromWide(all);
  EXPECT_NE(texts[1].find(L"F1GSTATE.SAV"), std::wstring::npos) << texts[1];
  EXPECT_NE(texts.back(), L"Le jeu a été remis dans l'état d'avant l'exportation.");
  EXPECT_NE(texts.back().find(L"F1GSTATE.SAV"), std::wstring::npos) << texts.back();
  EXPECT_EQ(Bytes("F1GSTATE.SAV"), save) << "refused: left whole";
}

TEST_F(RestoreDialogTest, AnOldCopyIsPutBackOnlyAfterSayingWhatWillBeLost) {
  ASSERT_TRUE(CreateFolderAt(game + "\\BITMAPS") || FolderExists(game + "\\BITMAPS"));
  const std::vector<uint8_t> archive = Bytes("BITMAPS\\ZRVART5.BIN");
  ASSERT_TRUE(WriteNewFile(game + "\\BITMAPS\\ZRVART5.BIN.old", "older", 5));

  // The start-up's own journalled changes (the archive expansion, the crew textures) come first.
  const int oldLine = static_cast<int>(ListExportJournals(game).size());
  ASSERT_EQ(ListOldBackups(game).front(), "BITMAPS\\ZRVART5.BIN.old");
  prompts.AnswerMessage(IDNO);  // not now
  ChooseLine(oldLine);
  ASSERT_FALSE(MessageTexts().empty());
  EXPECT_NE(MessageTexts().back().find(L"sera perdu"), std::wstring::npos) << MessageTexts().back();
  EXPECT_EQ(Bytes("BITMAPS\\ZRVART5.BIN"), archive) << "nothing replaced without a yes";

  prompts.AnswerMessage(IDYES);
  ChooseLine(oldLine);
  EXPECT_NE(MessageTexts().back().find(L"copie de sauvegarde"), std::wstring::npos) << MessageTexts().back();
  EXPECT_EQ(Bytes("BITMAPS\\ZRVART5.BIN"), (std::vector<uint8_t>{'o', 'l', 'd', 'e', 'r'}));
  // And that too is undone like an export: the journal of the replacement puts the archive back.
  std::vector<ExportJournal> journals = ListExportJournals(game);
  ASSERT_EQ(journals.size(), static_cast<size_t>(oldLine) + 1);
  RestoreReport report;
  ASSERT_TRUE(RestoreExportJournal(game, journals.back(), nullptr, nullptr, report));
  EXPECT_EQ(Bytes("BITMAPS\\ZRVART5.BIN"), archive);
}

}  // namespace
