// The misc page ("Divers") as the user works it: the power and spread radios, the level names and
// the year list, the points with their presets, and each group's import from and export to a
// stand-in game.
#include <gtest/gtest.h>

#include <cstring>

#include "document/season_defaults.h"
#include "game/file_checksum.h"
#include "game/game_exe.h"
#include "platform/file_system.h"
#include "resources/ids_misc.h"
#include "teams_pages_fixture.h"
#include "ui/misc_page.h"

namespace {

std::wstring Text(HWND dialog, int control) { return ControlText(dialog, control); }
bool Checked(HWND dialog, int control) { return IsDlgButtonChecked(dialog, control) == BST_CHECKED; }

const wchar_t* const DONE = L"Fichier modifié avec Succes !";
const wchar_t* const READ_FAILED = L"Erreur en lisant les données de Zarvora!";
const wchar_t* const WRITE_FAILED = L"Erreur en modifiant les données de Zarvora!";

// The level-name entry (260) of a language file, or "" when it has none.
std::string LevelEntry(const std::string& path) {
  // The entries are NUL-terminated strings after a 4-byte head, counted from 0, so 260 terminators
  // are passed to reach this one. In a file that ends earlier the position runs past the end, both
  // inner loops stop at once and the result is empty.
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes) || bytes.size() < 4) return "";
  size_t at = 4;
  for (int skipped = 0; skipped < 260; ++skipped) {
    while (at < bytes.size() && bytes[at] != 0) ++at;
    ++at;
  }
  std::string text;
  while (at < bytes.size() && bytes[at] != 0) text += static_cast<char>(bytes[at++]);
  return text;
}

// Starts from 0xAA, which no caller expects, so a failed read can't pass for a stored 0. The read
// is checked with EXPECT because ASSERT can't be used in a function that returns a value.
uint8_t ByteAt(const std::string& path, uint64_t offset) {
  uint8_t byte = 0xAA;
  EXPECT_TRUE(ReadFileRange(path, offset, &byte, 1));
  return byte;
}

}  // namespace

class MiscPageTest : public TeamsPagesTest {
 protected:
  void SetUp() override {
    TeamsPagesTest::SetUp();
    Start();
    page = ShowPage(TAB_MISC, MiscPageProc, IDD_PAGE_MISC);
    ASSERT_NE(page, nullptr);
    Reloaded();
  }
  SeasonSettings& Season() const { return *App().season; }
  // The folder and both statuses are set before the message goes out, because the message is what
  // tells the page that the configuration has changed. Without it the game buttons would stay as
  // they were with no game.
  void UseGame(const std::string& game) {
    std::strcpy(App().gameFolder, game.c_str());
    App().exeStatus = IdentifyGameExe(game);
    App().saveStatus = CheckSaveGameFile(game);
    SendMessageW(page, MSG_CONFIG_CHANGED, 0, 0);
    PumpMessages(10);
  }
  HWND page = nullptr;
};

TEST_F(MiscPageTest, EditsTheSeasonAsTheUserDoes) {
  // A new car set's season, and no game: the six game buttons are off.
  EXPECT_TRUE(Checked(page, IDC_MISC_POWER_CAR));
  EXPECT_TRUE(Checked(page, IDC_MISC_SPREAD_FIRST + 1));
  EXPECT_EQ(Text(page, IDC_MISC_NAME_FIRST), L"Velarik-fr Levels");
  EXPECT_EQ(Text(page, IDC_MISC_NAME_FIRST + 7), L"Níveis de Velarik-fr");
  EXPECT_EQ(Text(page, IDC_MISC_POINTS_FIRST), L"10");
  EXPECT_EQ(Text(page, IDC_MISC_POINTS_FIRST + 6), L"0");
  for (int id : {IDC_MISC_POWER_IMPORT, IDC_MISC_POWER_EXPORT, IDC_MISC_NAMES_IMPORT, IDC_MISC_NAMES_EXPORT,
                 IDC_MISC_POINTS_IMPORT, IDC_MISC_POINTS_EXPORT})
    EXPECT_FALSE(Enabled(page, id)) << id;
  EXPECT_TRUE(Enabled(page, IDC_MISC_PRESET_CART));

  // The year list: "...Niveaux", 1940..2020, the program's name.
  ASSERT_EQ(SendDlgItemMessageW(page, IDC_MISC_YEAR_LIST, CB_GETCOUNT, 0, 0), 83);
  EXPECT_EQ(ListEntry(page, IDC_MISC_YEAR_LIST, 0), L"...Niveaux");
  EXPECT_EQ(ListEntry(page, IDC_MISC_YEAR_LIST, 1), L"1940 Levels");
  EXPECT_EQ(ListEntry(page, IDC_MISC_YEAR_LIST, 82), L"Velarik-fr Levels");
  // The pick goes by the entry's item data, which is the year itself. One pick rewrites the names
  // of all languages checked here, each in its own wording, and the list doesn't stay on the year
  // afterwards.
  PickListData(page, IDC_MISC_YEAR_LIST, 2001);
  EXPECT_EQ(Text(page, IDC_MISC_NAME_FIRST + 1), L"Niveaux 2001");
  EXPECT_EQ(Text(page, IDC_MISC_NAME_FIRST + 6), L"Poziomy z 2001");
  EXPECT_STREQ(Season().levelName[3], "Leistungsstufen von 2001");
  EXPECT_EQ(App().documentModified, 1u);
  EXPECT_EQ(SelectedData(page, IDC_MISC_YEAR_LIST), -1);
  // 10000 is the item data that gives names with the program's name in place of a year.
  PickListData(page, IDC_MISC_YEAR_LIST, 10000);
  EXPECT_EQ(Text(page, IDC_MISC_NAME_FIRST), L"Velarik Levels");
  EXPECT_EQ(Text(page, IDC_MISC_NAME_FIRST + 1), L"Niveaux Velarik");

  // A typed name: 32 characters reach the edit, 31 the car set.
  Reloaded();
  // The letter is a single byte in Windows-1252, so characters in the edit and bytes in the season
  // can be compared one to one.
  TypeInto(page, IDC_MISC_NAME_FIRST + 4, std::wstring(33, L'\xE9'));
  EXPECT_EQ(Text(page, IDC_MISC_NAME_FIRST + 4), std::wstring(32, L'\xE9'));
  EXPECT_EQ(std::string(Season().levelName[4]), std::string(31, '\xE9'));
  EXPECT_EQ(App().documentModified, 1u);

  // Points: 200 is stored as 127 at once and shown so once the edit loses the focus.
  TypeInto(page, IDC_MISC_POINTS_FIRST + 2, L"200");
  EXPECT_EQ(Season().points[2], 127);
  EXPECT_EQ(Text(page, IDC_MISC_POINTS_FIRST + 2), L"200");
  FocusOn(page, IDC_MISC_POINTS_FIRST + 3);
  EXPECT_EQ(Text(page, IDC_MISC_POINTS_FIRST + 2), L"127");
  // An emptied edit counts as 0 points; it doesn't keep the earlier value.
  TypeInto(page, IDC_MISC_POINTS_FIRST + 3, L"");
  EXPECT_EQ(Season().points[3], 0);
  Click(page, IDC_MISC_PRESET_CART);
  EXPECT_EQ(Text(page, IDC_MISC_POINTS_FIRST + 1), L"16");
  Click(page, IDC_MISC_PRESET_ALL);
  // The preset gives every place points: 22 for the first, 22 - 21 = 1 for place index 21.
  for (int p = 0; p < POINTS_PLACES; ++p) {
    EXPECT_EQ(Text(page, IDC_MISC_POINTS_FIRST + p), std::to_wstring(22 - p));
    EXPECT_EQ(Season().points[p], 22 - p);
  }

  // The radios.
  Reloaded();
  Click(page, IDC_MISC_POWER_FIXED);
  EXPECT_EQ(Season().powerDependsOnCar, 0);
  EXPECT_EQ(App().documentModified, 1u);
  Click(page, IDC_MISC_SPREAD_FIRST + 2);
  EXPECT_EQ(Season().oppositionSpread, 2);

  // A reloaded car set shows again.
  SetDefaultSeason(Season());
  Season().points[21] = 99;
  Reloaded();
  EXPECT_EQ(Text(page, IDC_MISC_POINTS_FIRST + 21), L"99");
  EXPECT_TRUE(Checked(page, IDC_MISC_POWER_CAR));
  EXPECT_TRUE(Checked(page, IDC_MISC_SPREAD_FIRST + 1));
  EXPECT_FALSE(Checked(page, IDC_MISC_SPREAD_FIRST + 2));
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(MiscPageTest, ImportsAndExportsEachGroupWithAStandInGame) {
  // The game's settings differ from a new car set's, so a value that arrives on the page must come
  // from the game. Language file 2, the Italian one, is made too short on purpose.
  const std::string game = MakeStandinGame(L"--settings distinct --jams none --ldata-short 2 --save-layout 0");
  ASSERT_FALSE(game.empty());
  UseGame(game);
  // The fixed file offsets read further down belong to this executable and this save file, so the
  // test stops here if either is identified differently.
  ASSERT_EQ(App().exeStatus, 1);
  ASSERT_EQ(App().saveStatus, 0);
  EXPECT_TRUE(Enabled(page, IDC_MISC_POWER_IMPORT));

  Click(page, IDC_MISC_POWER_IMPORT);
  EXPECT_TRUE(Checked(page, IDC_MISC_POWER_FIXED));
  EXPECT_EQ(Season().powerDependsOnCar, 0);
  EXPECT_EQ(App().documentModified, 1u);
  Click(page, IDC_MISC_POINTS_IMPORT);
  EXPECT_EQ(Text(page, IDC_MISC_POINTS_FIRST), L"50");
  EXPECT_EQ(Text(page, IDC_MISC_POINTS_FIRST + 9), L"41");
  // The names button also brings in the spread: its radio moves from the default second button to
  // the first.
  Click(page, IDC_MISC_NAMES_IMPORT);
  EXPECT_EQ(Text(page, IDC_MISC_NAME_FIRST), L"Zarvora Levels");
  EXPECT_EQ(Text(page, IDC_MISC_NAME_FIRST + 2), L"Livelli del Velarik-fr");  // a file too short
  EXPECT_EQ(Text(page, IDC_MISC_NAME_FIRST + 7), L"Níveis de Zarvora");
  EXPECT_TRUE(Checked(page, IDC_MISC_SPREAD_FIRST));
  EXPECT_TRUE(MessageTexts().empty());
  SaveWindowScreenshot(page, L"misc-page");

  const std::string exe = game + "\\ZRV.EXE", save = game + "\\F1GSTATE.SAV";
  // The import left the power fixed, so the radio is set back first to give the export something
  // to change. The choice is stored at two places in the executable, and both must follow.
  Click(page, IDC_MISC_POWER_CAR);
  Click(page, IDC_MISC_POWER_EXPORT);
  EXPECT_EQ(ByteAt(exe, 0x37F1E), 0);
  EXPECT_EQ(ByteAt(exe, 0x380E0), 0);

  const std::string english = game + "\\LDATA\\english.str", italian = game + "\\LDATA\\italiano.str";
  std::vector<uint8_t> italianBefore;
  ASSERT_TRUE(ReadWholeFile(italian, italianBefore));
  // A read-only save-state file is made writable for the spread, as the game's tables are.
  ASSERT_TRUE(SetFileAttributesW(WideFromCp1252(save).c_str(), FILE_ATTRIBUTE_READONLY));
  // Only the English name is edited. The other names are still the imported ones, so the French
  // file must keep its text.
  TypeInto(page, IDC_MISC_NAME_FIRST, L"Saison Velarik 1998");
  Click(page, IDC_MISC_SPREAD_FIRST + 2);
  Click(page, IDC_MISC_NAMES_EXPORT);
  EXPECT_EQ(LevelEntry(english), "Saison Velarik 1998");
  // The export leaves the previous content beside the new file under an added .old.
  EXPECT_EQ(LevelEntry(english + ".old"), "Zarvora Levels");
  // The literal is split because the "a" after \xE7 would otherwise be read as another hex digit.
  EXPECT_EQ(LevelEntry(game + "\\LDATA\\fran\xE7" "ais.str"), "Niveaux Zarvora");
  std::vector<uint8_t> italianAfter;
  ASSERT_TRUE(ReadWholeFile(italian, italianAfter));
  // A file too short to hold the entry is skipped whole: not a byte changes and no .old copy
  // appears, while the other languages are still written.
  EXPECT_EQ(italianAfter, italianBefore);
  EXPECT_FALSE(FileExists(italian + ".old"));
  EXPECT_EQ(ByteAt(save, 5792), 2);
  // The spread lies inside a file that carries a checksum, so the export has to renew the checksum
  // after changing the byte.
  EXPECT_TRUE(VerifyFileChecksum(save));

  TypeInto(page, IDC_MISC_POINTS_FIRST, L"25");
  Click(page, IDC_MISC_POINTS_EXPORT);
  EXPECT_EQ(ByteAt(exe, 0x73C9EA), 25);
  // One byte per place: the typed 25 is followed by the imported 49.
  EXPECT_EQ(ByteAt(exe, 0x73C9EA + 1), 49);
  // One message for each of the three exports so far: power, names and points. The imports added
  // none.
  ASSERT_EQ(MessageTexts().size(), 3u);
  for (const std::wstring& text : MessageTexts()) EXPECT_EQ(text, DONE);

  // Without the executable the reads warn and change nothing, the writes warn.
  ASSERT_TRUE(DeleteFileAt(exe));
  const SeasonSettings before = Season();
  Click(page, IDC_MISC_POWER_IMPORT);
  Click(page, IDC_MISC_POINTS_IMPORT);
  Click(page, IDC_MISC_POINTS_EXPORT);
  Click(page, IDC_MISC_POWER_EXPORT);
  // Three earlier messages plus one for each of the four clicks. The two imports came first, so
  // indexes 3 and 4 are read errors and 5 and 6 write errors.
  ASSERT_EQ(MessageTexts().size(), 7u);
  EXPECT_EQ(MessageTexts()[3], READ_FAILED);
  EXPECT_EQ(MessageTexts()[4], READ_FAILED);
  EXPECT_EQ(MessageTexts()[5], WRITE_FAILED);
  EXPECT_EQ(MessageTexts()[6], WRITE_FAILED);
  EXPECT_EQ(std::memcmp(&before, &Season(), sizeof before), 0);
  // A failed export must not leave a new file where the executable was.
  EXPECT_FALSE(FileExists(exe));
}
