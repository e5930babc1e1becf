// The driver menu page in the running main window, worked as a user works it: importing a team's
// menu pictures from a stand-in game (the archive expanded on the way), loading, exporting, saving
// and removing sheets, the drivers' buttons and pictures, the logo animation. Pictures are checked
// as the page itself draws them (WM_PRINTCLIENT into a memory bitmap).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "document/slots.h"
#include "game/game_exe.h"
#include "livery/driver_menu.h"
#include "menuarchive/menu_sheet.h"
#include "platform/file_system.h"
#include "resources/ids_driver_menu.h"
#include "teams_pages_fixture.h"
#include "ui/driver_menu_page.h"

namespace {

// What the page draws into a window (and, for a page, each of its visible children in place), as
// 32-bit pixels, top row first.
struct Capture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
  bool operator==(const Capture& o) const { return width == o.width && height == o.height && pixels == o.pixels; }
};

Capture CaptureWindow(HWND window, bool withChildren);

// Each visible child drawn on its own and laid into the capture at its place, group boxes first so
// that they lie under what they hold.
void LayChildren(HWND window, Capture& c) {
  std::vector<HWND> children, boxes;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    wchar_t name[16] = L"";
    GetClassNameW(child, name, 16);
    const bool box = lstrcmpiW(name, L"Button") == 0 && (GetWindowLongW(child, GWL_STYLE) & 0xF) == BS_GROUPBOX;
    (box ? boxes : children).push_back(child);
  }
  boxes.insert(boxes.end(), children.begin(), children.end());
  for (HWND child : boxes) {
    const RECT at = RectInParent(child);
    const Capture part = CaptureWindow(child, false);
    const bool groupBox = std::find(children.begin(), children.end(), child) == children.end();
    for (int y = 0; y < part.height; ++y)
      for (int x = 0; x < part.width; ++x) {
        const int tx = at.left + x, ty = at.top + y;
        if (tx < 0 || ty < 0 || tx >= c.width || ty >= c.height) continue;
        // A group box's inside is the page's: only its frame and title are laid.
        if (groupBox && part.At(x, y) == c.At(tx, ty)) continue;
        c.pixels[static_cast<size_t>(ty) * c.width + tx] = part.pixels[static_cast<size_t>(y) * part.width + x];
      }
  }
}

Capture CaptureWindow(HWND window, bool withChildren) {
  RECT r;
  GetClientRect(window, &r);
  Capture c{r.right, r.bottom, {}};
  const MemorySurface surface(c.width, c.height, GetSysColor(COLOR_BTNFACE));
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.dc), PRF_CLIENT | PRF_ERASEBKGND);
  c.pixels = surface.Pixels();
  if (withChildren) LayChildren(window, c);
  return c;
}

// Writes a capture as a 24-bit bitmap file.
void SaveCapture(const Capture& c, const std::wstring& path) {
  const int stride = (c.width * 3 + 3) & ~3;
  std::vector<uint8_t> bytes(54 + static_cast<size_t>(stride) * c.height, 0);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, static_cast<uint32_t>(bytes.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(c.width));
  put32(22, static_cast<uint32_t>(c.height));
  bytes[26] = 1;
  bytes[28] = 24;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const uint32_t v = c.At(x, c.height - 1 - y);
      uint8_t* out = bytes.data() + 54 + static_cast<size_t>(stride) * y + 3 * x;
      out[0] = static_cast<uint8_t>(v);
      out[1] = static_cast<uint8_t>(v >> 8);
      out[2] = static_cast<uint8_t>(v >> 16);
    }
  FILE* f = _wfopen(path.c_str(), L"wb");
  ASSERT_NE(f, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

int CountNot(const Capture& c, uint32_t colour) {
  int n = 0;
  for (uint32_t p : c.pixels) n += (p & 0xFFFFFF) != colour;
  return n;
}

uint32_t FacePixel() {
  const COLORREF f = GetSysColor(COLOR_BTNFACE);
  return static_cast<uint32_t>(GetBValue(f) | GetGValue(f) << 8 | GetRValue(f) << 16);
}

const wchar_t* const IMPORT_FAILED = L"Erreur en important le Fichier ZRVART5.BIN!";
const wchar_t* const BITMAP_FAILED = L"Echech lors de l'ouverture du bitmap!";
const wchar_t* const EXPORT_DONE = L"Fichier modifié avec Succes !";

}  // namespace

class DriverMenuPageTest : public TeamsPagesTest {
 protected:
  void SetUp() override {
    TeamsPagesTest::SetUp();
    Start();
    UseDistinctCarSet();
    game = MakeStandinGame(L"--jams none");
    ASSERT_FALSE(game.empty());
    std::strcpy(App().gameFolder, game.c_str());
    App().exeStatus = IdentifyGameExe(game);
    ASSERT_GE(App().exeStatus, 0);
  }
  HWND ShowMenuPage() {
    page = ShowPage(TAB_DRIVER_MENU, DriverMenuPageProc, IDD_PAGE_DRIVER_MENU);
    return page;
  }
  void PickTeam(int t) {
    SendMessageW(GetDlgItem(TeamList(), IDC_TEAM_BUTTON_FIRST + t), BM_CLICK, 0, 0);
    PumpMessages(10);
  }
  Capture Area(int control) { return CaptureWindow(GetDlgItem(page, control), false); }
  // Team t's sheet as the game holds it, written as a sheet bitmap file.
  std::string GameSheetFile(int t, const char* name) {
    std::vector<uint8_t> sheet(MENU_SHEET_SIZE);
    EXPECT_TRUE(ReadGameMenuSheet(App(), t, sheet.data()));
    const std::string path = folder + "\\" + name;
    EXPECT_TRUE(SaveSheetBitmap(path, sheet.data()));
    return path;
  }
  std::vector<uint8_t> FileBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    ReadWholeFile(path, bytes);
    return bytes;
  }
  std::string game;
  HWND page = nullptr;
};

TEST_F(DriverMenuPageTest, AnEmptyTeamThenTheGamesPicturesImported) {
  ASSERT_NE(ShowMenuPage(), nullptr);
  // Nothing for this team yet: the "no sheet" texts, only Importer and Charger.
  EXPECT_TRUE(Visible(page, IDC_MENU_NO_SHEET_FIRST));
  EXPECT_TRUE(Visible(page, IDC_MENU_NO_SHEET_LAST));
  EXPECT_FALSE(Visible(page, IDC_MENU_LABEL_GRID));
  EXPECT_FALSE(Visible(page, IDC_MENU_CANNOT_LOAD_FIRST));
  EXPECT_TRUE(Enabled(page, IDC_MENU_IMPORT));
  EXPECT_TRUE(Enabled(page, IDC_MENU_LOAD));
  for (int id : {IDC_MENU_EXPORT, IDC_MENU_SAVE, IDC_MENU_REMOVE, IDC_MENU_DRIVER_BUTTON_1, IDC_MENU_DRIVER_BUTTON_2})
    EXPECT_FALSE(Enabled(page, id)) << id;
  EXPECT_EQ(ControlText(page, IDC_MENU_DRIVER_BUTTON_1), L"");

  Click(page, IDC_MENU_IMPORT);
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(Team(0).driverMenuState, SLOT_GAME);
  EXPECT_EQ(App().documentModified, 1u);
  // The archive was expanded on the way, with its backup, and the progress window is gone again.
  EXPECT_TRUE(FileExists(game + "\\BITMAPS\\ZRVART5.BIN.old"));
  EXPECT_EQ(App().progressWindow, nullptr);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_FALSE(Visible(page, IDC_MENU_NO_SHEET_FIRST));
  EXPECT_TRUE(Visible(page, IDC_MENU_LABEL_ADVANCED));
  EXPECT_FALSE(Enabled(page, IDC_MENU_IMPORT)) << "the game's own pictures";
  EXPECT_FALSE(Enabled(page, IDC_MENU_EXPORT));
  EXPECT_TRUE(Enabled(page, IDC_MENU_SAVE));
  EXPECT_EQ(ControlText(page, IDC_MENU_DRIVER_BUTTON_1), L"[01] Driver 0");
  EXPECT_EQ(ControlText(page, IDC_MENU_DRIVER_BUTTON_2), L"[02] Driver 1");
  EXPECT_GT(CountNot(Area(IDC_MENU_BADGE), FacePixel()), 1000) << "the badge is painted";

  // The page as a user sees it, for the documentation.
  const std::wstring shots = HostPathToWindows(VELARIK_SCREENSHOT_DIR);
  CreateDirectoryW(shots.c_str(), nullptr);
  SaveCapture(CaptureWindow(page, true), shots + L"\\driver-menu-page.bmp");

  // "Enregistrer" writes the stored sheet: exactly the game's sheet, no overlay cells, no face colour.
  const std::string expected = GameSheetFile(0, "expected.bmp");
  const std::string saved = folder + "\\saved.bmp";
  prompts.AnswerFile(WideFromCp1252(saved));
  Click(page, IDC_MENU_SAVE);
  EXPECT_TRUE(FileBytes(saved) == FileBytes(expected));
  EXPECT_EQ(FileBytes(saved).size(), 1996854u);

  // Another team and back: the sheet comes from the game again.
  PickTeam(1);
  EXPECT_TRUE(Visible(page, IDC_MENU_NO_SHEET_FIRST));
  PickTeam(0);
  EXPECT_FALSE(Visible(page, IDC_MENU_NO_SHEET_FIRST));
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(DriverMenuPageTest, LoadExportSaveAndRemoveASheetBitmap) {
  ASSERT_NE(ShowMenuPage(), nullptr);
  const std::string sheet5 = GameSheetFile(5, "team5.bmp");
  prompts.AnswerFile(WideFromCp1252(sheet5));
  Click(page, IDC_MENU_LOAD);
  ASSERT_TRUE(MessageTexts().empty());
  EXPECT_EQ(Team(0).driverMenuState, SLOT_FILE);
  EXPECT_STREQ(Team(0).driverMenuPath, sheet5.c_str());
  EXPECT_TRUE(Enabled(page, IDC_MENU_EXPORT));
  EXPECT_TRUE(Enabled(page, IDC_MENU_REMOVE));
  const Capture badge = Area(IDC_MENU_BADGE);

  // "Exporter": team 0 of the game now holds team 5's pictures.
  Click(page, IDC_MENU_EXPORT);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], EXPORT_DONE);
  EXPECT_TRUE(FileBytes(GameSheetFile(0, "team0.bmp")) == FileBytes(sheet5));

  // A bitmap of the wrong size: the message, and the pictures and the slot stay.
  std::vector<uint8_t> wrong = FileBytes(sheet5);
  wrong[18] = 0xFF;
  wrong[19] = 0x03;  // 1023 wide
  const std::string wrongPath = folder + "\\wrong.bmp";
  ASSERT_TRUE(WriteNewFile(wrongPath, wrong.data(), wrong.size()));
  prompts.AnswerFile(WideFromCp1252(wrongPath));
  Click(page, IDC_MENU_LOAD);
  ASSERT_EQ(MessageTexts().size(), 2u);
  EXPECT_EQ(MessageTexts()[1], BITMAP_FAILED);
  EXPECT_STREQ(Team(0).driverMenuPath, sheet5.c_str());
  EXPECT_TRUE(Area(IDC_MENU_BADGE) == badge);

  // "Enlever", confirmed: nothing left, even after going to another team and back.
  App().documentModified = 0;
  prompts.AnswerMessage(IDYES);
  Click(page, IDC_MENU_REMOVE);
  EXPECT_EQ(Team(0).driverMenuState, SLOT_EMPTY);
  EXPECT_EQ(Team(0).driverMenuPath[0], '\0');
  EXPECT_EQ(App().documentModified, 1u);
  PickTeam(2);
  PickTeam(0);
  EXPECT_TRUE(Visible(page, IDC_MENU_NO_SHEET_FIRST));
  EXPECT_EQ(CountNot(Area(IDC_MENU_BADGE), FacePixel()), 0);

  // A sheet whose file has gone: the message once, and the team falls back to no sheet.
  ASSERT_TRUE(SetSlotSource(DriverMenuSlotRef(App(), 3), SLOT_FILE, folder + "\\gone.bmp"));
  PickTeam(3);
  ASSERT_EQ(MessageTexts().size(), 4u);
  EXPECT_EQ(MessageTexts()[3], BITMAP_FAILED);
  EXPECT_EQ(Team(3).driverMenuState, SLOT_EMPTY);
  PickTeam(0);
  PickTeam(3);
  EXPECT_EQ(MessageTexts().size(), 4u);
}

TEST_F(DriverMenuPageTest, DriverButtonsAnimateBetweenTheTwoRestsAndTheLogoTurns) {
  Team(0).driver[0].sFlag = 1;
  Team(0).driverMenuState = SLOT_GAME;
  ASSERT_NE(ShowMenuPage(), nullptr);
  // The test moves the animations tick by tick: the page's own timers would add ticks of their own
  // whenever a busy machine lets them fall between two steps.
  const auto stopTimers = [&] {
    KillTimer(page, IDT_MENU_LOGO);
    KillTimer(page, IDT_MENU_DRIVER_1);
    KillTimer(page, IDT_MENU_DRIVER_2);
  };
  stopTimers();
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_MENU_DRIVER_BUTTON_1), BST_CHECKED) << "an S driver rests at frame 2";
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_MENU_DRIVER_BUTTON_2), BST_UNCHECKED);
  const Capture restB = Area(IDC_MENU_DRIVER_1), restA2 = Area(IDC_MENU_DRIVER_2);
  ASSERT_GT(CountNot(restB, FacePixel()), 1000);

  // A press, then the animation 2 -> 6 -> 7 -> 8: frame 3, then the rest at frame 0.
  Click(page, IDC_MENU_DRIVER_BUTTON_1);
  stopTimers();
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_MENU_DRIVER_BUTTON_1), BST_UNCHECKED);
  SendMessageW(page, WM_TIMER, IDT_MENU_DRIVER_1, 0);
  const Capture moving = Area(IDC_MENU_DRIVER_1);
  EXPECT_FALSE(moving == restB);
  // A second press during the animation turns the box but not the picture's way.
  Click(page, IDC_MENU_DRIVER_BUTTON_1);
  stopTimers();
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_MENU_DRIVER_BUTTON_1), BST_CHECKED);
  SendMessageW(page, WM_TIMER, IDT_MENU_DRIVER_1, 0);
  const Capture restA = Area(IDC_MENU_DRIVER_1);
  EXPECT_FALSE(restA == restB);
  EXPECT_FALSE(restA == moving);
  SendMessageW(page, WM_TIMER, IDT_MENU_DRIVER_1, 0);  // the timer stopped at the rest: no change
  EXPECT_TRUE(Area(IDC_MENU_DRIVER_1) == restA);

  // A left press on the picture presses the button: 8 -> 0 -> 1 -> 2, back to frame 2.
  const RECT at = RectInParent(GetDlgItem(page, IDC_MENU_DRIVER_1));
  SendMessageW(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((at.left + at.right) / 2, (at.top + at.bottom) / 2));
  stopTimers();
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_MENU_DRIVER_BUTTON_1), BST_UNCHECKED);
  for (int tick = 0; tick < 2; ++tick) SendMessageW(page, WM_TIMER, IDT_MENU_DRIVER_1, 0);
  EXPECT_TRUE(Area(IDC_MENU_DRIVER_1) == restB);
  EXPECT_TRUE(Area(IDC_MENU_DRIVER_2) == restA2) << "the other driver never moved";

  // The logo: thirty frames, then the first again.
  const Capture logo = Area(IDC_MENU_LOGO);
  SendMessageW(page, WM_TIMER, IDT_MENU_LOGO, 0);
  EXPECT_FALSE(Area(IDC_MENU_LOGO) == logo);
  for (int f = 1; f < 30; ++f) SendMessageW(page, WM_TIMER, IDT_MENU_LOGO, 0);
  EXPECT_TRUE(Area(IDC_MENU_LOGO) == logo);
}

TEST_F(DriverMenuPageTest, AGameTeamWithoutItsArchive) {
  ASSERT_TRUE(DeleteFileAt(game + "\\BITMAPS\\ZRVART5.BIN"));
  Team(0).driverMenuState = SLOT_GAME;
  ASSERT_NE(ShowMenuPage(), nullptr);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], IMPORT_FAILED);
  EXPECT_EQ(Team(0).driverMenuState, SLOT_EMPTY);
  Click(page, IDC_MENU_IMPORT);
  ASSERT_EQ(MessageTexts().size(), 2u);
  EXPECT_EQ(MessageTexts()[1], IMPORT_FAILED);
  EXPECT_EQ(Team(0).driverMenuState, SLOT_EMPTY);
  // Without a recognised game the game's buttons are off.
  App().exeStatus = EXE_NOT_FOUND;
  SendMessageW(page, MSG_CONFIG_CHANGED, 0, 0);
  EXPECT_FALSE(Enabled(page, IDC_MENU_IMPORT));
  EXPECT_TRUE(Enabled(page, IDC_MENU_LOAD));
}

class ArchiveStartUpTest : public TeamsPagesTest {};

TEST_F(ArchiveStartUpTest, TheStartExpandsTheGamesArchiveOnce) {
  const std::string game = MakeStandinGame(L"--jams none");
  ASSERT_FALSE(game.empty());
  Start(std::string(QUIET_SETTINGS) + "ZRVR\xE9p=" + game + "\r\n");
  ASSERT_GE(App().exeStatus, 0);
  ArchiveDirectory directory;
  ASSERT_TRUE(ReadArchiveDirectoryAt(game + "\\BITMAPS\\ZRVART5.BIN", directory));
  EXPECT_EQ(SummariseArchive(directory).teamPacked, 0);
  EXPECT_TRUE(FileExists(game + "\\BITMAPS\\ZRVART5.BIN.old"));
  EXPECT_EQ(App().progressWindow, nullptr) << "the progress window is gone again";
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_TRUE(MessageTexts().empty()) << "the start-up check shows nothing";
}
