// The pit crew page in the running main window, on a stand-in game: the crew textures prepared at
// start-up, the crew picture's commands and the colour editing, as a user does them.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "document/slots.h"
#include "game/file_checksum.h"
#include "game/game_layout.h"
#include "game/game_status.h"
#include "game_test_support.h"
#include "graphics/bitmap_file.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "livery/crew_colours.h"
#include "livery/crew_textures.h"
#include "livery/pit_crew.h"
#include "main_window_fixture.h"
#include "platform/file_system.h"
#include "resources/ids_pit_crew.h"
#include "ui/crew_start_up.h"
#include "ui/main_window.h"
#include "ui/user_dialogs.h"

namespace {

class PitCrewPageTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ResetCrewTexturesMessageForTesting();
    game = folder + "\\Zarvora";
    WriteStandinW(WideFromCp1252(game));
    for (int id = JAM_ID_GENERIC_CREW_FIRST; id <= JAM_ID_GENERIC_CREW_LAST; ++id) {
      std::vector<uint8_t> bytes;
      ReadWholeFile(Texture(id), bytes);
      originals.push_back(bytes);
    }
  }
  std::string Texture(int id) const { return JamPath(game, id, VARIANT_SOFTWARE); }
  void StartWithGame() {
    Start(std::string(QUIET_SETTINGS) + "ZRVR\xE9p=" + game + "\r\n");
    ASSERT_EQ(App().exeStatus, 1);
  }
  HWND ShowCrewPage() {
    ClickTab(TAB_PIT_CREW);
    return Page();
  }
  static void Click(HWND dialog, int control) { SendMessageW(GetDlgItem(dialog, control), BM_CLICK, 0, 0); }
  static bool Visible(HWND dialog, int control) { return IsWindowVisible(GetDlgItem(dialog, control)) != FALSE; }
  static bool Enabled(HWND dialog, int control) { return IsWindowEnabled(GetDlgItem(dialog, control)) != FALSE; }
  static void Press(HWND page, UINT message, POINT at) { SendMessageW(page, message, 0, MAKELPARAM(at.x, at.y)); }
  static RECT Area(HWND page, int control) {
    RECT r;
    GetPreviewRect(page, control, r);
    return r;
  }
  // A page point over preview pixel (x, y from the top).
  static POINT PreviewPoint(HWND page, int x, int y) {
    const RECT r = Area(page, IDC_CREW_PREVIEW);
    return POINT{r.left + ((2 * x + 1) * (r.right - r.left)) / (2 * CREW_PREVIEW_WIDTH),
                 r.top + ((2 * y + 1) * (r.bottom - r.top)) / (2 * CREW_PREVIEW_HEIGHT)};
  }
  // A preview pixel of colour block `block` in the cached preview.
  POINT PixelOfBlock(int block) const {
    std::vector<uint8_t> preview(DibSize(CREW_PREVIEW_WIDTH, CREW_PREVIEW_HEIGHT, VARIANT_SOFTWARE));
    EXPECT_TRUE(LoadBitmapFile(folder + "\\PITCOLOR.DAT", CREW_PREVIEW_WIDTH, CREW_PREVIEW_HEIGHT, VARIANT_SOFTWARE,
                               preview.data()));
    // The middle of a run of that block, so the point is well inside it whatever the scaling.
    for (int y = 4; y < CREW_PREVIEW_HEIGHT - 4; ++y)
      for (int x = 4; x < CREW_PREVIEW_WIDTH - 4; ++x) {
        bool all = true;
        for (int dy = -3; dy <= 3 && all; ++dy)
          for (int dx = -3; dx <= 3 && all; ++dx)
            all = CrewBlockOfPixel(DibPixels(preview.data())[DibStride(CREW_PREVIEW_WIDTH, 8) *
                                                                 (CREW_PREVIEW_HEIGHT - 1 - y - dy) + x + dx]) == block;
        if (all) return POINT{x, y};
      }
    ADD_FAILURE() << "no area of block " << block;
    return POINT{0, 0};
  }
  // The page as it draws itself, its controls over it (top-down rows of 0x00RRGGBB).
  static std::vector<uint32_t> Picture(HWND page, int& width, int& height) {
    const WindowPicture picture = CaptureClientArea(page, GetSysColor(COLOR_BTNFACE), CHILDREN_OVER_OWN_DRAWING);
    width = picture.width, height = picture.height;
    return picture.pixels;
  }
  // Saves such a picture into the build's screenshots folder.
  static void SavePicture(HWND page, const wchar_t* name) {
    SavePictureScreenshot(CaptureClientArea(page, GetSysColor(COLOR_BTNFACE), CHILDREN_OVER_OWN_DRAWING), name);
  }

  std::string game;
  std::vector<std::vector<uint8_t>> originals;
};

TEST_F(PitCrewPageTest, StartUpPreparesTheTexturesOnceAndThePageBuildsItsCaches) {
  StartWithGame();
  for (int id = JAM_ID_GENERIC_CREW_FIRST; id <= JAM_ID_GENERIC_CREW_LAST; ++id) {
    EXPECT_TRUE(VerifyFileChecksum(Texture(id))) << id;
    std::vector<uint8_t> old;
    EXPECT_TRUE(ReadWholeFile(Texture(id) + ".old", old) && old == originals[id - 100]) << id;
  }
  EXPECT_EQ(App().progressWindow, nullptr);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_TRUE(MessageTexts().empty()) << "the stand-in's textures are the known ones";
  std::vector<uint8_t> prepared;
  ASSERT_TRUE(ReadWholeFile(Texture(100), prepared));

  HWND page = ShowCrewPage();
  ASSERT_NE(page, nullptr);
  std::vector<uint8_t> again;
  ASSERT_TRUE(ReadWholeFile(Texture(100), again));
  EXPECT_TRUE(again == prepared) << "a prepared texture is not prepared again";
  EXPECT_TRUE(FileExists(folder + "\\PITCOLOR.DAT"));
  EXPECT_FALSE(Visible(page, IDC_CREW_PREVIEW_MISSING));
  EXPECT_FALSE(Visible(page, IDC_CREW_GRID_MISSING));
  EXPECT_TRUE(Visible(page, IDC_CREW_NO_HARDWARE)) << "a new car set has no pit-crew picture";
  EXPECT_EQ(SendDlgItemMessageW(page, IDC_CREW_PARTS, CB_GETCOUNT, 0, 0), 13);
  EXPECT_EQ(ControlText(page, IDC_CREW_PARTS), L"Tête.");

  // A texture the game reinstalls (no trailer) is prepared again when the page opens next.
  ASSERT_TRUE(WriteNewFile(Texture(105), originals[5].data(), originals[5].size()));
  ClickTab(TAB_TEAMS);
  ShowCrewPage();
  EXPECT_TRUE(VerifyFileChecksum(Texture(105)));
  EXPECT_TRUE(FileExists(folder + "\\PITCOLOR.DAT")) << "rebuilt at once by the page";

  // The textures do not depend on the executable: with one the program does not recognise, a
  // reinstalled texture is prepared all the same.
  App().exeStatus = EXE_UNKNOWN_VERSION;
  ASSERT_TRUE(WriteNewFile(Texture(104), originals[4].data(), originals[4].size()));
  ClickTab(TAB_TEAMS);
  ShowCrewPage();
  EXPECT_TRUE(VerifyFileChecksum(Texture(104)));
}

TEST_F(PitCrewPageTest, ColoursAreEditedOnThePreviewTheGridAndInTheGame) {
  StartWithGame();
  HWND page = ShowCrewPage();
  App().currentTeam = 2;
  SendMessageW(page, MSG_TEAM_SELECTED, 0, 0);
  uint8_t* colours = App().teams[2].pitCrewColours;
  colours[11] = 136;
  // The head is selected: a left press on it steps its ramp start up, a right press down.
  const POINT head = PreviewPoint(page, PixelOfBlock(11).x, PixelOfBlock(11).y);
  App().documentModified = 0;
  Press(page, WM_LBUTTONDOWN, head);
  EXPECT_EQ(colours[11], 168);
  EXPECT_EQ(App().documentModified, 1u);
  Press(page, WM_RBUTTONDOWN, head);
  Press(page, WM_RBUTTONDOWN, head);
  EXPECT_EQ(colours[11], 128);
  // A press on another part changes nothing; a double click selects it.
  const POINT body = PreviewPoint(page, PixelOfBlock(4).x, PixelOfBlock(4).y);
  const uint8_t bodyBefore = colours[4];
  Press(page, WM_LBUTTONDOWN, body);
  EXPECT_EQ(colours[4], bodyBefore);
  Press(page, WM_LBUTTONDBLCLK, body);
  EXPECT_EQ(ControlText(page, IDC_CREW_PARTS), L"Corps.");
  EXPECT_EQ(colours[4], bodyBefore);
  // The grid: cell 96 gives the body the ramp at 96; cell 200 is beyond the ramps: a beep.
  const RECT grid = Area(page, IDC_CREW_GRID);
  auto cell = [&](int k) {
    const int w = grid.right - grid.left - 1, h = grid.bottom - grid.top - 1;
    return POINT{grid.left + (w * (k % 16) + w * (k % 16 + 1)) / 32 + 1, grid.top + (h * (k / 16) + h * (k / 16 + 1)) / 26 + 1};
  };
  Press(page, WM_LBUTTONDOWN, cell(96));
  EXPECT_EQ(colours[4], 96);
  const size_t beeps = prompts.beeps.size();
  Press(page, WM_LBUTTONDOWN, cell(200));
  EXPECT_EQ(colours[4], 96);
  EXPECT_EQ(prompts.beeps.size(), beeps + 1);
  // The list chooses the part too.
  SendDlgItemMessageW(page, IDC_CREW_PARTS, CB_SETCURSEL, 5, 0);
  SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_CREW_PARTS, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_CREW_PARTS)));
  Press(page, WM_LBUTTONDOWN, cell(24));
  EXPECT_EQ(colours[15], 24) << "Mains.";

  // The preview shows the team's colours: a new ramp start changes the body's pixels.
  int w = 0, h = 0;
  const std::vector<uint32_t> before = Picture(page, w, h);
  Press(page, WM_LBUTTONDBLCLK, body);
  Press(page, WM_LBUTTONDOWN, cell(160));
  const std::vector<uint32_t> after = Picture(page, w, h);
  EXPECT_NE(before[body.y * w + body.x], after[body.y * w + body.x]);

  // Exporter writes the team's record into the executable, Importer reads it back.
  Click(page, IDC_CREW_COLOURS_EXPORT);
  std::vector<uint8_t> exe;
  ASSERT_TRUE(ReadWholeFile(game + "\\ZRV.EXE", exe));
  EXPECT_EQ(0, std::memcmp(&exe[EXE_PIT_CREW_COLOURS.offset[1] + 32], colours, 16));
  ASSERT_FALSE(MessageTexts().empty());
  EXPECT_EQ(MessageTexts().back(), L"Fichier modifié avec Succes !");
  colours[4] = 1;
  Click(page, IDC_CREW_COLOURS_IMPORT);
  EXPECT_EQ(colours[4], 160);
}

TEST_F(PitCrewPageTest, PictureCommandsMoveTheSlotsAndTheGamesFiles) {
  StartWithGame();
  App().currentTeam = 7;
  HWND page = ShowCrewPage();
  SendMessageW(page, MSG_TEAM_SELECTED, 0, 0);
  const SlotRef hardware = PitCrewSlotRef(App(), 7, VARIANT_HARDWARE);
  const SlotRef software = PitCrewSlotRef(App(), 7, VARIANT_SOFTWARE);
  EXPECT_TRUE(Visible(page, IDC_CREW_NO_HARDWARE));
  EXPECT_FALSE(Enabled(page, IDC_CREW_EXPORT));
  EXPECT_FALSE(Enabled(page, IDC_CREW_MAKE_SOFTWARE));

  Click(page, IDC_CREW_IMPORT);  // the whole picture from the game
  EXPECT_EQ(*hardware.state, SLOT_GAME);
  EXPECT_FALSE(Visible(page, IDC_CREW_NO_HARDWARE));
  EXPECT_FALSE(Enabled(page, IDC_CREW_IMPORT));
  EXPECT_FALSE(Enabled(page, IDC_CREW_EXPORT));
  EXPECT_TRUE(Enabled(page, IDC_CREW_MAKE_SOFTWARE));

  // The standard crew in the team's colours, then only its bottom half into the game.
  Click(page, IDC_CREW_MODE_BOTTOM);
  Click(page, IDC_CREW_COPY);
  EXPECT_EQ(*hardware.state, SLOT_FILE);
  EXPECT_EQ(std::string(hardware.path), std::string(App().workFolder) + "\\Pjack071.tmp");
  const std::string top = JamPath(game, CrewHalfJamId(7, CREW_HALF_TOP), VARIANT_HARDWARE);
  std::vector<uint8_t> topBefore, topAfter;
  ASSERT_TRUE(ReadWholeFile(top, topBefore));
  Click(page, IDC_CREW_EXPORT);
  EXPECT_EQ(MessageTexts().back(), L"Fichier modifié avec Succes !");
  ASSERT_TRUE(ReadWholeFile(top, topAfter));
  EXPECT_TRUE(topAfter == topBefore) << "only the chosen half is written";
  std::vector<uint8_t> sheet(DibSize(256, 255, VARIANT_HARDWARE));
  ASSERT_TRUE(JamRead(game, CrewHalfJamId(7, CREW_HALF_BOTTOM), VARIANT_HARDWARE, 255, 1, sheet.data()));
  const uint8_t* corner = DibPixels(sheet.data());  // bottom-left of the mechanic's feet row: transparent
  EXPECT_EQ(corner[1], 252) << "the crew key colour";

  // Générer Software: the Software slot converted, the page now on Software.
  Click(page, IDC_CREW_MAKE_SOFTWARE);
  EXPECT_EQ(*software.state, SLOT_CONVERTED);
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_CREW_SOFTWARE), BST_CHECKED);
  EXPECT_FALSE(Enabled(page, IDC_CREW_MAKE_HARDWARE)) << "a conversion is no source";

  // Enlever on Hardware, after a yes: both go (the conversion had nothing left to come from).
  Click(page, IDC_CREW_HARDWARE);
  prompts.AnswerMessage(IDYES);
  Click(page, IDC_CREW_REMOVE);
  EXPECT_EQ(*hardware.state, SLOT_EMPTY);
  EXPECT_EQ(*software.state, SLOT_EMPTY);
  EXPECT_TRUE(Visible(page, IDC_CREW_NO_HARDWARE));

  // Charger a 172 x 508 bitmap for Software.
  Click(page, IDC_CREW_SOFTWARE);
  std::vector<uint8_t> picture(CrewPictureSize(VARIANT_SOFTWARE));
  MakeBlankImage(picture.data(), 172, 508, 0, 70, VARIANT_SOFTWARE);
  const std::string bitmap = folder + "\\crew.bmp";
  ASSERT_TRUE(SaveBitmapFile(bitmap, picture.data(), 172, 508));
  Click(page, IDC_CREW_MODE_WHOLE);
  prompts.AnswerFile(WideFromCp1252(bitmap));
  Click(page, IDC_CREW_LOAD);
  EXPECT_EQ(*software.state, SLOT_FILE);
  EXPECT_EQ(std::string(software.path), bitmap);
  EXPECT_FALSE(Visible(page, IDC_CREW_NO_SOFTWARE));
  EXPECT_EQ(prompts.Of(L"open").back().text, L"Ouvrir les mécaniciens Software");
  // A file that is no picture: the message, and the slot stays.
  const std::string junk = folder + "\\junk.bmp";
  ASSERT_TRUE(WriteNewFile(junk, "BMjunk", 6));
  prompts.AnswerFile(WideFromCp1252(junk));
  Click(page, IDC_CREW_LOAD);
  EXPECT_EQ(MessageTexts().back(), L"Echech lors de l'ouverture du bitmap!");
  EXPECT_EQ(std::string(software.path), bitmap);
}

TEST_F(PitCrewPageTest, AForeignTextureIsLeftAloneAndToldOnce) {
  // Another picture in PC-EXTR4 than the one its mask was made for.
  std::vector<uint8_t> foreign = originals[3];
  foreign[foreign.size() / 2] ^= 0x5A;
  ASSERT_TRUE(WriteNewFile(Texture(103), foreign.data(), foreign.size()));
  StartWithGame();
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_NE(MessageTexts()[0].find(L"textures de mécaniciens"), std::wstring::npos);
  std::vector<uint8_t> now;
  ASSERT_TRUE(ReadWholeFile(Texture(103), now));
  EXPECT_TRUE(now == foreign);
  EXPECT_FALSE(FileExists(Texture(103) + ".old"));
  EXPECT_TRUE(VerifyFileChecksum(Texture(102))) << "the others are prepared";
  HWND page = ShowCrewPage();
  EXPECT_EQ(MessageTexts().size(), 1u) << "once a run";
  // A press on a pixel of no part beeps and changes nothing; one just outside the image is no
  // press on the preview at all.
  const RECT area = Area(page, IDC_CREW_PREVIEW);
  const std::vector<uint8_t> before(App().teams[0].pitCrewColours, App().teams[0].pitCrewColours + 16);
  const size_t beeps = prompts.beeps.size();
  Press(page, WM_LBUTTONDOWN, POINT{area.left + 1, area.top});  // the top row: transparent there
  EXPECT_EQ(prompts.beeps.size(), beeps + 1);
  Press(page, WM_LBUTTONDOWN, POINT{area.right, area.top + 5});
  EXPECT_EQ(prompts.beeps.size(), beeps + 1);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), App().teams[0].pitCrewColours));
}

TEST_F(PitCrewPageTest, ScreenshotOfThePage) {
  StartWithGame();
  App().currentTeam = 1;
  HWND page = ShowCrewPage();
  SendMessageW(page, MSG_TEAM_SELECTED, 0, 0);
  Click(page, IDC_CREW_COLOURS_IMPORT);
  EXPECT_TRUE(MessageTexts().empty());
  Click(page, IDC_CREW_COPY);
  Click(page, IDC_CREW_MODE_TOP);
  PumpMessages(50);
  int w = 0, h = 0;
  const std::vector<uint32_t> pixels = Picture(page, w, h);
  const RECT area = Area(page, IDC_CREW_PICTURE);
  const POINT middle{(area.left + area.right) / 2, area.top + (area.bottom - area.top) / 3};
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const uint32_t faceDib = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  EXPECT_NE(pixels[middle.y * w + middle.x] & 0xFFFFFF, faceDib) << "the picture is painted";
  SavePicture(page, L"pit-crew-page");
}

}  // namespace
