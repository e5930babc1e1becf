// New, Open, Save and Save as on real car-set files, acting as the user: typing on the teams
// page, the file dialogs answered, the files on disk checked.
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "resources/ids_teams.h"

namespace {

class MainCarSetFileTest : public MainWindowTest {
 protected:
  // Types a team name into the teams page, as the user does (the page takes it on the change).
  void TypeTeamName(const wchar_t* name) {
    HWND edit = GetDlgItem(Page(), IDC_TEAMS_TEAM_NAME);
    ASSERT_NE(edit, nullptr);
    SetWindowTextW(edit, name);
    PumpMessages(20);
  }

  std::wstring ShownTeamName() const { return ControlText(Page(), IDC_TEAMS_TEAM_NAME); }

  std::wstring FilePath(const char* name) const { return WideFromCp1252(folder) + L"\\" + WideFromCp1252(name); }

  std::vector<uint8_t> FileBytes(const char* name) const {
    std::vector<uint8_t> bytes;
    ReadWholeFile(folder + "\\" + name, bytes);
    return bytes;
  }
};

TEST_F(MainCarSetFileTest, SaveOnAnUntitledCarSetWritesTheFileAndNamesTheDocument) {
  Start();
  TypeTeamName(L"Ferrovia");
  EXPECT_EQ(App().documentModified, 1u);
  prompts.AnswerFile(FilePath("saison"));  // no extension: the dialog adds ".ZRV"
  Command(IDM_FILE_SAVE);
  ASSERT_EQ(prompts.Of(L"save").size(), 1u);
  EXPECT_EQ(prompts.Of(L"save")[0].text, L"Enregistrer le Car Set sous...");
  const std::vector<uint8_t> bytes = FileBytes("saison.ZRV");
  ASSERT_GT(bytes.size(), 200u);  // the header, the team data and the trailer
  EXPECT_EQ(App().documentVersion, 110u);
  EXPECT_EQ(App().documentModified, 0u);
  EXPECT_NE(Title().find(L"saison"), std::wstring::npos) << Title();
  EXPECT_EQ(Title().back(), L']');  // no "*"
  EXPECT_TRUE(MenuItemEnabled(IDM_FILE_SAVE));
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(MainCarSetFileTest, AltSOnAnUntitledCarSetSavesAsTheToolbarsSaveDoes) {
  Start();
  TypeTeamName(L"Ferrovia");
  ASSERT_FALSE(MenuItemEnabled(IDM_FILE_SAVE));  // greyed: the car set has no file yet
  prompts.AnswerFile(FilePath("clavier"));
  // Alt+S as the keyboard gives it: a WM_SYSKEYDOWN offered to the accelerators by the message loop.
  MSG key{GetFocus(), WM_SYSKEYDOWN, 'S', static_cast<LPARAM>(0x201F0001), 0, {0, 0}};
  // The accelerators read the Alt key's state, as it is while the user holds it.
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_MENU] = keys[VK_LMENU] = 0x80;
  SetKeyboardState(keys);
  EXPECT_TRUE(OfferToMainWindow(key));
  keys[VK_MENU] = keys[VK_LMENU] = 0;
  SetKeyboardState(keys);
  PumpMessages(20);
  ASSERT_EQ(prompts.Of(L"save").size(), 1u);
  EXPECT_EQ(prompts.Of(L"save")[0].text, L"Enregistrer le Car Set sous...");
  EXPECT_GT(FileBytes("clavier.ZRV").size(), 200u);
  EXPECT_EQ(App().documentModified, 0u);
}

TEST_F(MainCarSetFileTest, OpenBringsBackWhatWasSavedAndTheQuestionComesFirst) {
  Start();
  TypeTeamName(L"Ferrovia");
  prompts.AnswerFile(FilePath("saison.ZRV"));
  Command(IDM_FILE_SAVE_AS);
  ASSERT_GT(FileBytes("saison.ZRV").size(), 200u);

  Command(IDM_FILE_NEW);  // nothing changed since the save: no question
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(ShownTeamName(), L"Nom équipe");
  EXPECT_NE(Title().find(L"....."), std::wstring::npos);

  TypeTeamName(L"Brouillon");
  prompts.AnswerMessage(IDNO);  // discard the draft
  prompts.AnswerFile(FilePath("saison.ZRV"));
  Command(IDM_FILE_OPEN);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], L"Sauvegarder les modifications apportées au Car Set?");
  ASSERT_EQ(prompts.Of(L"open").size(), 1u);
  EXPECT_EQ(prompts.Of(L"open")[0].text, L"Ouvrir le Car Set");
  EXPECT_EQ(ShownTeamName(), L"Ferrovia");  // the page re-read the loaded car set
  EXPECT_EQ(App().documentModified, 0u);
  EXPECT_NE(Title().find(L"saison"), std::wstring::npos) << Title();
}

TEST_F(MainCarSetFileTest, SaveOnANamedCarSetRewritesItsFileWithoutADialog) {
  Start();
  prompts.AnswerFile(FilePath("saison.ZRV"));
  Command(IDM_FILE_SAVE_AS);
  const std::vector<uint8_t> before = FileBytes("saison.ZRV");
  TypeTeamName(L"Ferrovia");
  Command(IDM_FILE_SAVE);
  EXPECT_EQ(prompts.Of(L"save").size(), 1u);  // only the first Save as
  const std::vector<uint8_t> after = FileBytes("saison.ZRV");
  EXPECT_NE(after, before);
  EXPECT_EQ(App().documentModified, 0u);

  // Save as onto the existing file asks first; No leaves the file and the car set alone.
  TypeTeamName(L"Autre");
  prompts.AnswerFile(FilePath("saison.ZRV"));
  prompts.AnswerMessage(IDNO);
  Command(IDM_FILE_SAVE_AS);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], L"Remplacer le Fichier Existant?");
  EXPECT_EQ(FileBytes("saison.ZRV"), after);
  EXPECT_EQ(App().documentModified, 1u);
}

TEST_F(MainCarSetFileTest, OpeningFilesThatAreNotCarSetsShowsTheirMessageAndKeepsTheDocument) {
  struct Case {
    const char* name;
    std::string bytes;
    const wchar_t* message;
  };
  const Case cases[] = {
      {"texte.ZRV", std::string(300, 'x'), L"Le Fichier N'est pas un Car Set Velarik!"},
      {"vide.ZRV", std::string(), L"Le Fichier N'est pas un Car Set Velarik!"},
  };
  Start();
  TypeTeamName(L"Ferrovia");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteNewFile(folder + "\\" + c.name, c.bytes.data(), c.bytes.size()));
    prompts.prompts.clear();
    prompts.AnswerMessage(IDNO);  // keep the changes unsaved
    prompts.AnswerFile(FilePath(c.name));
    Command(IDM_FILE_OPEN);
    const std::vector<std::wstring> texts = MessageTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], c.message);
    EXPECT_EQ(ShownTeamName(), L"Ferrovia");
    EXPECT_STREQ(App().teams[0].teamName, "Ferrovia");
    EXPECT_EQ(App().documentVersion, 0u);
  }
}

TEST_F(MainCarSetFileTest, ACorruptedCarSetIsRefusedAsDamaged) {
  Start();
  prompts.AnswerFile(FilePath("saison.ZRV"));
  Command(IDM_FILE_SAVE_AS);
  std::vector<uint8_t> bytes = FileBytes("saison.ZRV");
  ASSERT_GT(bytes.size(), 300u);
  bytes[bytes.size() / 2] ^= 0x5A;  // inside the protected regions of a small file
  ASSERT_TRUE(WriteNewFile(folder + "\\saison.ZRV", bytes.data(), bytes.size()));
  Command(IDM_FILE_NEW);
  prompts.prompts.clear();
  prompts.AnswerFile(FilePath("saison.ZRV"));
  Command(IDM_FILE_OPEN);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], L"Fichier corrompu!");
  EXPECT_EQ(App().documentVersion, 0u);
}

}  // namespace
