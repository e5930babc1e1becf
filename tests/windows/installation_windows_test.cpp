// The program on an installation that differs from the stand-in as a real one does: Software JAM
// files scrambled with other constants (learned at start-up, kept in the settings file, used by the
// pages), files no constants explain (told once), and the Outils dialogs that diagnose the
// installation and take the user's crew masks.
#include <gtest/gtest.h>

#include <cstring>

#include "game/file_checksum.h"
#include "graphics/jam_names.h"
#include "graphics/jam_scramble_game.h"
#include "graphics/jam_scramble_learn.h"
#include "game_test_support.h"
#include "main_window_fixture.h"
#include "platform/file_system.h"
#include "resources/ids_cars.h"
#include "resources/ids_install.h"
#include "resources/ids_teams.h"
#include "transfer/transfer_options.h"
#include "ui/crew_start_up.h"
#include "ui/export_identity_prompt.h"
#include "ui/jam_scramble_start_up.h"

namespace {

constexpr JamScrambleKey OTHER_KEY{0x0BADCAFFu, 0x5851F42Du};

class InstallationTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // These three calls clear state kept outside the fixture. Without them, constants learned or a
    // message already told by an earlier test in the same process could change what this start-up
    // learns or says.
    ForgetGameJamScrambles();
    ResetJamScrambleMessageForTesting();
    ResetCrewTexturesMessageForTesting();
    game = folder + "\\Zarvora";
  }
  void StartWithGame(const std::wstring& options) {
    WriteStandinW(WideFromCp1252(game), options);
    // The settings are Windows-1252 bytes, so the accented letter is written \xE9. The escape ends
    // there because the "p" after it is not a hexadecimal digit.
    Start(std::string(QUIET_SETTINGS) + "ZRVR\xE9p=" + game + "\r\n");
    ASSERT_GE(App().exeStatus, 0);
  }
  // SendMessageW returns once the click has been handled, so a test can check the result on its
  // next line.
  static void Click(HWND dialog, int control) { SendMessageW(GetDlgItem(dialog, control), BM_CLICK, 0, 0); }
  // EXPECT rather than ASSERT, since ASSERT returns nothing and cannot be used in a function with
  // a result. If the read fails, the test is marked failed and goes on with whatever bytes holds.
  std::vector<uint8_t> GameFile(int jamId) const {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(JamPath(game, jamId, VARIANT_SOFTWARE), bytes));
    return bytes;
  }
  std::string game;
};

TEST_F(InstallationTest, OtherConstantsAreLearnedAtStartUpKeptAndUsedByThePages) {
  StartWithGame(L"--scramble 0x0BADCAFE,0x5851F42D");
  EXPECT_TRUE(MessageTexts().empty()) << "the files are explained: nothing to tell";
  const std::string settings = ReadSettings();
  EXPECT_NE(settings.find("JamStart=0BADCAFF"), std::string::npos) << settings;
  EXPECT_NE(settings.find("JamMultiplier=5851F42D"), std::string::npos) << settings;
  EXPECT_NE(settings.find("JamFolder=" + game), std::string::npos) << settings;

  // The cars page imports and exports the Software livery as on the default game.
  ClickTab(TAB_CARS);
  HWND page = Page();
  Click(page, IDC_CARS_SOFTWARE);
  PumpMessages(10);
  Click(page, IDC_CARS_IMPORT);
  EXPECT_EQ(App().teams[0].carState[VARIANT_SOFTWARE], SLOT_GAME);
  EXPECT_TRUE(MessageTexts().empty()) << (MessageTexts().empty() ? L"" : MessageTexts()[0]);
  Click(page, IDC_CARS_EXPORT);
  ASSERT_FALSE(MessageTexts().empty());
  EXPECT_EQ(MessageTexts().back(), L"Fichier modifié avec Succes !");
  // The exported file must still be explained by the learned constants, as 3 images and 384 rows.
  // An export that scrambled with the default ones would fail here, even though the page had told
  // of success.
  const std::vector<uint8_t> file = GameFile(0);
  EXPECT_TRUE(JamScrambleExplains(file.data(), file.size(), 3, 384, OTHER_KEY));

  // The crew textures were prepared at start-up with the game's constants.
  const std::vector<uint8_t> crew = GameFile(JAM_ID_GENERIC_CREW_FIRST);
  JamShape shape;
  ASSERT_TRUE(JamKnownShape(JAM_ID_GENERIC_CREW_FIRST, VARIANT_SOFTWARE, shape));
  EXPECT_TRUE(VerifyFileChecksum(JamPath(game, JAM_ID_GENERIC_CREW_FIRST, VARIANT_SOFTWARE)));
  EXPECT_TRUE(JamScrambleExplains(crew.data(), crew.size(), shape.images, shape.rows, OTHER_KEY));
}

TEST_F(InstallationTest, FilesNoConstantsExplainAreToldOnceAndTheProgramGoesOn) {
  WriteStandinW(WideFromCp1252(game));
  // Both ends of the id range are included. Ids with no path or no readable file are skipped, so
  // gaps in the numbering do no harm.
  for (int id = 0; id <= JAM_ID_GENERIC_CREW_LAST; ++id) {
    const std::string path = JamPath(game, id, VARIANT_SOFTWARE);
    std::vector<uint8_t> bytes;
    if (path.empty() || !ReadWholeFile(path, bytes)) continue;
    // Each byte changes in a way that depends on its place, modulo 256: a 10 at offset 2 gives 290
    // + 14 + 3 = 307, stored as 51. As 29 is odd, different bytes at one offset stay different.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(bytes[i] * 29 + i * 7 + 3);
    ASSERT_TRUE(WriteNewFile(path, bytes.data(), bytes.size()));
  }
  Start(std::string(QUIET_SETTINGS) + "ZRVR\xE9p=" + game + "\r\n");
  size_t told = 0;
  for (const std::wstring& text : MessageTexts())
    told += text.find(L"ne se lisent avec aucune clé connue") != std::wstring::npos;
  // Many files are unreadable, yet exactly one message may speak of it. No constants may be saved
  // either, or a later start would find a key that explains nothing.
  EXPECT_EQ(told, 1u);
  EXPECT_EQ(ReadSettings().find("JamStart"), std::string::npos);
  // The Hardware files still read.
  ClickTab(TAB_CARS);
  Click(Page(), IDC_CARS_HARDWARE);
  Click(Page(), IDC_CARS_IMPORT);
  EXPECT_EQ(App().teams[0].carState[VARIANT_HARDWARE], SLOT_GAME);
}

TEST_F(InstallationTest, ACrewTextureNoMaskFitsIsToldWithWhatToDo) {
  WriteStandinW(WideFromCp1252(game));
  const std::string path = JamPath(game, JAM_ID_GENERIC_CREW_FIRST + 4, VARIANT_SOFTWARE);
  std::vector<uint8_t> bytes;
  // The byte changed below is at size - 253, column 3 of the last 256-byte row. XOR with 1 is sure
  // to alter it, whatever it held, while the file keeps its length.
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  // Another texture than the stand-in's: one stored index of the sheet's last row changed.
  bytes[bytes.size() - 256 + 3] ^= 1;
  ASSERT_TRUE(WriteNewFile(path, bytes.data(), bytes.size()));
  Start(std::string(QUIET_SETTINGS) + "ZRVR\xE9p=" + game + "\r\n");
  // The text looked for is also the title of the crew masks dialog, so the message names the place
  // where the user can act.
  size_t told = 0;
  for (const std::wstring& text : MessageTexts())
    told += text.find(L"Masques des mécaniciens") != std::wstring::npos;
  EXPECT_EQ(told, 1u);
}

TEST_F(InstallationTest, TheDiagnosisListsVerdictsAndCopiesThem) {
  StartWithGame(L"--scramble 0x0BADCAFE,0x5851F42D --jam-damaged software:36");
  std::vector<std::wstring> rows;
  std::wstring clipboard;
  // The last function opens the dialog and its SendMessageW does not return while the dialog is
  // up. The one before it works inside the dialog and has to end with IDCANCEL, or the test would
  // hang.
  const bool seen = WithModalDialog(
      L"Diagnostic de l'installation",
      [&](HWND dialog) {
        PumpMessages(10);
        HWND list = GetDlgItem(dialog, IDC_DOCTOR_LIST);
        const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
          // LB_GETTEXTLEN leaves out the final null, but LB_GETTEXT writes it. It lands on the
          // string's own terminator, so the row needs no extra character and no trimming.
          std::wstring row(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)), L'\0');
          SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row.data()));
          rows.push_back(row);
        }
        Click(dialog, IDC_DOCTOR_COPY);
        if (OpenClipboard(dialog)) {
          // The handle still belongs to the clipboard and is not freed here. The assignment copies
          // the text while it is locked, so the copy outlives the unlock and the close.
          if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            clipboard = static_cast<const wchar_t*>(GlobalLock(data));
            GlobalUnlock(data);
          }
          CloseClipboard();
        }
        Click(dialog, IDCANCEL);
      },
      [&] { SendMessageW(main, WM_COMMAND, IDM_TOOLS_DIAGNOSE, 0); });
  ASSERT_TRUE(seen);
  // Fatal, because rows 1 and 3 are indexed below. It also shows that the list went on after the
  // damaged file.
  ASSERT_GT(rows.size(), 40u);
  // Only the Software cockpit 36 is damaged: the import stops at it, the other groups work.
  EXPECT_EQ(rows[1].rfind(L"[Échec] Importer du jeu — fichier illisible : ", 0), 0u) << rows[1];
  EXPECT_NE(rows[1].find(L"Pa_ferra.JAM"), std::wstring::npos) << rows[1];
  EXPECT_EQ(rows[3], L"[OK] Exporter : voitures Software");
  bool cockpits = false, learned = false;
  for (const std::wstring& row : rows) {
    cockpits |= row.rfind(L"[Échec] Exporter : cockpits Software — fichier illisible", 0) == 0;
    learned |= row.find(L"(apprise des fichiers du jeu)") != std::wstring::npos;
  }
  EXPECT_TRUE(cockpits);
  EXPECT_TRUE(learned);
  // Each row ends with CR LF, the last one included: rows "a" and "b" are expected on the
  // clipboard as "a\r\nb\r\n".
  std::wstring joined;
  for (const std::wstring& row : rows) joined += row + L"\r\n";
  EXPECT_EQ(clipboard, joined);
}

TEST_F(InstallationTest, TheCrewMasksDialogSaysWhichMaskFitsAndExportsThePicture) {
  StartWithGame(L"");
  const std::wstring picture = WideFromCp1252(folder + "\\mask.bmp");
  // The answer is queued before the dialog opens, because the export button asks for the file from
  // inside the modal loop.
  prompts.AnswerFile(picture);
  std::wstring state;
  const bool seen = WithModalDialog(
      L"Masques des mécaniciens",
      [&](HWND dialog) {
        PumpMessages(10);
        state = ControlText(dialog, IDC_CREW_MASKS_STATE);
        Click(dialog, IDC_CREW_MASKS_EXPORT);
        Click(dialog, IDCANCEL);
      },
      [&] { SendMessageW(main, WM_COMMAND, IDM_TOOLS_CREW_MASKS, 0); });
  ASSERT_TRUE(seen);
  EXPECT_EQ(state, L"Masque : celui de Velarik, fait pour cette texture.");
  JamShape shape;
  ASSERT_TRUE(JamKnownShape(JAM_ID_GENERIC_CREW_FIRST, VARIANT_SOFTWARE, shape));
  uint64_t size = 0;
  EXPECT_TRUE(FileSizeOf(folder + "\\mask.bmp", size));
  // An 8-bit BMP: 14 + 40 bytes of headers and 256 * 4 of palette make 1078, then one byte per
  // pixel. Rows of 256 bytes need no padding, so 100 rows would give 26678 bytes.
  EXPECT_EQ(size, 1078u + 256u * static_cast<uint64_t>(shape.rows));
  ASSERT_FALSE(MessageTexts().empty());
  EXPECT_EQ(MessageTexts().back().rfind(L"Image du masque écrite", 0), 0u);
}

TEST_F(InstallationTest, TheExportAsksBeforePatchingAnExecutableWhoseTablesAreNotTheGames) {
  StartWithGame(L"--exe foreign");
  // All groups are cleared so that the one set next decides alone whether the question is asked.
  std::memset(App().transferOptions, 0, TRANSFER_OPTIONS_SIZE);
  App().transferOptions[DATA_GROUP_FIRST] = 1;  // team and engine names
  // Start-up may already have told something about this executable, so messages are counted from
  // here: one more for each question, none when nothing is asked.
  const size_t before = MessageTexts().size();
  prompts.AnswerMessage(IDNO);
  EXPECT_FALSE(ConfirmExeTablesLikeTheGame(main, App()));
  ASSERT_EQ(MessageTexts().size(), before + 1);
  EXPECT_NE(MessageTexts().back().find(L"noms des équipes"), std::wstring::npos) << MessageTexts().back();
  EXPECT_NE(MessageTexts().back().find(L"Exporter quand même ?"), std::wstring::npos) << MessageTexts().back();
  prompts.AnswerMessage(IDYES);
  EXPECT_TRUE(ConfirmExeTablesLikeTheGame(main, App()));
  // What writes nothing into the executable's tables is not asked about.
  std::memset(App().transferOptions, 0, TRANSFER_OPTIONS_SIZE);
  App().transferOptions[DATA_GROUP_SEASON] = 1;
  EXPECT_TRUE(ConfirmExeTablesLikeTheGame(main, App()));
  EXPECT_EQ(MessageTexts().size(), before + 2);

  // The teams page's "Exporter" asks the same; "Non" leaves the executable as it was.
  std::vector<uint8_t> exe;
  // The bytes are taken before the click and compared whole afterwards. Only the season group is
  // still chosen in the options, yet the page asks, so its question does not depend on them.
  ASSERT_TRUE(ReadWholeFile(game + "\\ZRV.EXE", exe));
  ClickTab(TAB_TEAMS);
  prompts.AnswerMessage(IDNO);
  Click(Page(), IDC_TEAMS_EXPORT);
  ASSERT_EQ(MessageTexts().size(), before + 3);
  EXPECT_NE(MessageTexts().back().find(L"Exporter quand même ?"), std::wstring::npos);
  std::vector<uint8_t> after;
  ASSERT_TRUE(ReadWholeFile(game + "\\ZRV.EXE", after));
  EXPECT_TRUE(after == exe);
}

}  // namespace
