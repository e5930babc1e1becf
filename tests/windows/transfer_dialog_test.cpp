// The transfer dialog in the running main window on a stand-in game, as a user meets it: the
// import of everything into a new car set, an edit of a team, the export of only that team's data
// and car, and the restore of the game from the export's journal.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "document/slots.h"
#include "game/game_exe.h"
#include "game/game_tables.h"
#include "game_test_support.h"
#include "graphics/bitmap_file.h"
#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "main_window_fixture.h"
#include "resources/ids_teams.h"
#include "resources/ids_transfer.h"
#include "transfer/export_journal.h"
#include "ui/main_window.h"
#include "ui/page_host.h"

namespace {

const wchar_t* const IMPORT_TITLE = L"Importer les fichiers provenant de Zarvora...";
const wchar_t* const EXPORT_TITLE = L"Exporter les données dans les fichier de Zarvora ...";
const wchar_t* const RESTORE_TITLE = L"Remettre le jeu en état...";

class TransferDialogTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    game = folder + "\\Zarvora";
    WriteStandinW(WideFromCp1252(game));
  }
  void StartWithGame() {
    Start(std::string(QUIET_SETTINGS) + "ZRVR\xE9p=" + game + "\r\n");
    ASSERT_GE(App().exeStatus, 0);
    // The start-up's own changes of the game (the archive expansion, the crew textures) are
    // journalled too: the journals counted below are the ones that came after them.
    journalsAtStart = ListExportJournals(game).size();
  }
  static void Click(HWND dialog, int control) { SendMessageW(GetDlgItem(dialog, control), BM_CLICK, 0, 0); }
  static UINT State(HWND dialog, int control) { return IsDlgButtonChecked(dialog, control); }
  static bool Enabled(HWND dialog, int control) { return IsWindowEnabled(GetDlgItem(dialog, control)) != FALSE; }
  static void TypeInto(HWND dialog, int control, const std::wstring& text) {
    HWND edit = GetDlgItem(dialog, control);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_CHAR, VK_BACK, 0);
    for (wchar_t c : text) SendMessageW(edit, WM_CHAR, c, 0);
    PumpMessages(5);
  }
  // The picture of the dialog, kept in the build's screenshots and as the documentation's picture.
  static void Screenshot(HWND dialog, const wchar_t* name) {
    const std::wstring path = SaveWindowScreenshot(dialog, name);
    EXPECT_FALSE(path.empty());
  }
  std::map<std::string, std::vector<uint8_t>> GameFiles() const {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const char* sub : {"", "\\ZRVJAMS\\Liveries", "\\ZRVJAMSH\\Liveries", "\\BITMAPS", "\\LDATA"})
      for (const std::string& name : ListFiles(game + sub)) {
        std::vector<uint8_t> bytes;
        ReadWholeFile(game + sub + "\\" + name, bytes);
        files[std::string(sub) + "\\" + name] = bytes;
      }
    return files;
  }

  std::string game;
  size_t journalsAtStart = 0;
};

TEST_F(TransferDialogTest, ImportEditExportOneTeamAndRestore) {
  StartWithGame();
  AppState& app = App();

  // --- Import: everything is offered and selected; a quick box goes round its three states.
  bool checkedImport = false;
  ASSERT_TRUE(WithModalDialog(
      IMPORT_TITLE,
      [&](HWND dialog) {
        Screenshot(dialog, L"import-dialog");
        EXPECT_EQ(ControlText(dialog, IDOK), L"IMPORTER");
        EXPECT_EQ(ControlText(dialog, IDC_TRANSFER_TEAM_LABEL + 3), WideFromCp1252(app.teams[3].teamName));
        EXPECT_EQ(ControlText(dialog, IDC_TRANSFER_CAR_SOFTWARE), L"S");
        EXPECT_EQ(ControlText(dialog, IDC_TRANSFER_CAR_HARDWARE + 4), L"H");
        EXPECT_EQ(ControlText(dialog, IDC_TRANSFER_TYRE_SOFTWARE), L"S / H");
        EXPECT_EQ(ControlText(dialog, IDC_TRANSFER_RAIN_TYRE + 1), L"T");
        EXPECT_EQ(ControlText(dialog, IDC_TRANSFER_DRIVER_MENU + 10), L"11");
        for (int box : {100, 210, 111, 313, 250, 810}) EXPECT_EQ(State(dialog, box), BST_CHECKED) << box;
        EXPECT_EQ(State(dialog, 7001), BST_CHECKED);
        Click(dialog, 7001);  // checked -> indeterminate: back to the options (all selected)
        EXPECT_EQ(State(dialog, 7001), BST_INDETERMINATE);
        EXPECT_EQ(State(dialog, 105), BST_CHECKED);
        Click(dialog, 7001);  // -> unchecked: the whole group
        for (int t = 0; t < TEAM_COUNT; ++t) EXPECT_EQ(State(dialog, 100 + t), BST_UNCHECKED);
        EXPECT_EQ(State(dialog, 200), BST_CHECKED) << "the Hardware cars are another group";
        Click(dialog, 105);  // the user's own box: its option byte follows
        EXPECT_EQ(State(dialog, 7001), BST_INDETERMINATE) << "recomputed after a box click";
        Click(dialog, 7001);  // indeterminate -> unchecked
        Click(dialog, 7001);  // -> checked: all of them
        for (int t = 0; t < TEAM_COUNT; ++t) EXPECT_EQ(State(dialog, 100 + t), BST_CHECKED);
        checkedImport = true;
        Click(dialog, IDOK);
      },
      [&] { Command(IDM_GAME_IMPORT); }));
  ASSERT_TRUE(checkedImport);
  PumpMessages(30);
  EXPECT_TRUE(MessageTexts().empty()) << (MessageTexts().empty() ? L"" : MessageTexts()[0]);
  EXPECT_EQ(app.documentModified, 1u);
  EXPECT_STREQ(app.teams[0].teamName, "Valtera");
  EXPECT_EQ(app.teams[0].carState[0], SLOT_GAME);
  EXPECT_EQ(app.teams[9].driverMenuState, SLOT_GAME);
  EXPECT_EQ(app.helmetsPresent[1], 1u);

  // --- The user renames team 0 on the teams page and gives its Software car a new picture.
  ClickTab(TAB_TEAMS);
  TypeInto(Page(), IDC_TEAMS_TEAM_NAME, L"Équipe Neuve");
  EXPECT_STREQ(app.teams[0].teamName, "\xC9quipe Neuve");
  std::vector<uint8_t> picture(DibSize(256, 384, VARIANT_SOFTWARE));
  WriteDibHeader(picture.data(), 256, 384, VARIANT_SOFTWARE);
  for (size_t i = 0; i < 256 * 384; ++i) DibPixels(picture.data())[i] = static_cast<uint8_t>(1 + i / 4096);
  const std::string bitmap = folder + "\\livery.bmp";
  ASSERT_TRUE(SaveBitmapFile(bitmap, picture.data(), 256, 384));
  ASSERT_TRUE(SetSlotSource(CarSlotRef(app, 0, VARIANT_SOFTWARE), SLOT_FILE, bitmap));

  const auto before = GameFiles();
  const std::string livery0 = "\\ZRVJAMS\\Liveries\\" + JamBaseName(0).substr(JamBaseName(0).find('\\') + 1) + ".JAM";
  ASSERT_TRUE(before.count(livery0)) << livery0;

  // --- Export: only what holds something of its own is offered; the user keeps team 0's names
  // and car.
  bool checkedExport = false;
  ASSERT_TRUE(WithModalDialog(
      EXPORT_TITLE,
      [&](HWND dialog) {
        Screenshot(dialog, L"export-dialog");
        EXPECT_EQ(WindowText(dialog), EXPORT_TITLE);
        EXPECT_EQ(ControlText(dialog, IDOK), L"EXPORTER");
        EXPECT_TRUE(Enabled(dialog, 100));
        EXPECT_EQ(State(dialog, 100), BST_CHECKED);
        for (int box : {101, 200, 300, 370, 250, 114}) {
          EXPECT_FALSE(Enabled(dialog, box)) << box << ": the game holds it";
          EXPECT_EQ(State(dialog, box), BST_UNCHECKED) << box;
        }
        EXPECT_FALSE(Enabled(dialog, 7000)) << "no Hardware car of its own";
        EXPECT_EQ(State(dialog, 7001), BST_CHECKED);
        EXPECT_EQ(State(dialog, 111), BST_CHECKED) << "helmets are held as pixels";
        Click(dialog, 111);
        Click(dialog, 211);
        Click(dialog, 7007);  // checked -> indeterminate (the options: all data)
        Click(dialog, 7007);  // -> unchecked
        for (int box = 800; box <= 810; ++box) EXPECT_EQ(State(dialog, box), BST_UNCHECKED) << box;
        Click(dialog, 800);
        checkedExport = true;
        Click(dialog, IDOK);
      },
      [&] { Command(IDM_GAME_EXPORT); }));
  ASSERT_TRUE(checkedExport);
  PumpMessages(30);
  EXPECT_TRUE(MessageTexts().empty()) << (MessageTexts().empty() ? L"" : MessageTexts()[0]);
  EXPECT_EQ(app.teams[0].carState[0], SLOT_FILE) << "the export does not change the car set";

  const auto after = GameFiles();
  std::vector<std::string> changed;
  for (const auto& [name, bytes] : after)
    if (before.at(name) != bytes) changed.push_back(name);
  EXPECT_EQ(changed, (std::vector<std::string>{"\\F1GSTATE.SAV", "\\ZRV.EXE", livery0}));
  {
    AppState check{};
    check.teams = new TeamRecord[TEAM_RECORD_COUNT]{};
    check.gameFolder = app.gameFolder;
    check.exeStatus = app.exeStatus;
    ASSERT_TRUE(ReadExeTables(check, GT_TEAM_NAMES));
    EXPECT_STREQ(ScratchTeams(check)[0].teamName, "\xC9quipe Neuve");
    delete[] check.teams;
  }

  // --- Restore from the journal: the game is as it was before the export.
  ASSERT_EQ(ListExportJournals(game).size(), journalsAtStart + 1);
  prompts.AnswerMessage(IDYES);  // "Remettre le jeu dans l'état d'avant cette exportation?"
  ASSERT_TRUE(WithModalDialog(
      RESTORE_TITLE,
      [&](HWND dialog) {
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_RESTORE_LIST, LB_GETCOUNT, 0, 0) >= 1, true);
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_RESTORE_LIST, LB_GETCURSEL, 0, 0), 0);
        Click(dialog, IDOK);
      },
      [&] { Command(IDM_TOOLS_RESTORE_GAME); }));
  PumpMessages(30);
  ASSERT_FALSE(MessageTexts().empty());
  EXPECT_EQ(MessageTexts().back(), L"Le jeu a été remis dans l'état d'avant l'exportation.");
  EXPECT_TRUE(GameFiles() == before);
}

TEST_F(TransferDialogTest, ExportWithNothingSelectedSaysSoAndWritesNothing) {
  StartWithGame();
  const auto before = GameFiles();
  ASSERT_TRUE(WithModalDialog(
      EXPORT_TITLE,
      [&](HWND dialog) {
        // A new car set's number placement was never set: it is not preselected, so the quick
        // box starts indeterminate, and its cycle reaches "unchecked" one click earlier.
        EXPECT_EQ(State(dialog, 809), BST_UNCHECKED);
        EXPECT_EQ(State(dialog, 7007), BST_INDETERMINATE);
        Click(dialog, 7007);  // indeterminate -> unchecked: no data group, and a new car set has no graphics
        for (int box = 800; box <= 810; ++box) EXPECT_EQ(State(dialog, box), BST_UNCHECKED) << box;
        Click(dialog, IDOK);
      },
      [&] { Command(IDM_GAME_EXPORT); }));
  PumpMessages(30);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], L"Rien à Exporter!");
  EXPECT_TRUE(GameFiles() == before);
  EXPECT_EQ(ListExportJournals(game).size(), journalsAtStart) << "no journal for an export of nothing";
}

}  // namespace
