// The editors of the menu "Outils" as the user works them: the damage editor with its areas,
// edits and car picture, the driver aids grid, the internal cameras with their validation and
// up-down bars; each from its defaults, with and without a stand-in game.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "game/damage_picture.h"
#include "game/game_exe.h"
#include "graphics/game_palette.h"
#include "platform/file_system.h"
#include "resources/ids_tools.h"
#include "teams_pages_fixture.h"
#include "ui/damage_dialog.h"

namespace {

std::wstring Text(HWND dialog, int control) { return ControlText(dialog, control); }
bool Checked(HWND dialog, int control) { return IsDlgButtonChecked(dialog, control) == BST_CHECKED; }

const wchar_t* const DAMAGE_TITLE = L"Editeur de domage de la voiture";
const wchar_t* const AIDS_TITLE = L"Editeur D'aide Aux Pilotes";
const wchar_t* const CAMERA_TITLE = L"Editeur de Caméra Interne";
const wchar_t* const DONE = L"Fichier modifié avec Succes !";

uint16_t WordAt(const std::string& path, uint64_t offset) {
  uint8_t bytes[2] = {0xAA, 0xAA};
  EXPECT_TRUE(ReadFileRange(path, offset, bytes, 2));
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

}  // namespace

class ToolEditorsTest : public TeamsPagesTest {
 protected:
  void SetUp() override {
    TeamsPagesTest::SetUp();
    Start();
  }
  void UseGame(const std::string& game) {
    std::strcpy(App().gameFolder, game.c_str());
    App().exeStatus = IdentifyGameExe(game);
    App().saveStatus = CheckSaveGameFile(game);
  }
  // Opens the editor by its menu command and hands it to `work`, which acts in it; then the
  // user closes it with "Fermer".
  void InEditor(const wchar_t* title, int command, const std::function<void(HWND)>& work) {
    bool closed = false;
    const bool seen = WithModalDialog(
        title,
        [&](HWND dialog) {
          PumpMessages(20);
          work(dialog);
          Click(dialog, IDCANCEL);
          closed = true;
        },
        [&] { Command(command); });
    EXPECT_TRUE(seen) << "no editor titled as expected";
    EXPECT_TRUE(closed);
  }
  // The colour the car picture shows at the middle of the frame's pixel (x, y) of the 120 x 294 picture.
  static uint32_t PictureColour(HWND dialog, const DrawnPicture& picture, int x, int y) {
    RECT frame;
    GetWindowRect(GetDlgItem(dialog, IDC_DAMAGE_PICTURE), &frame);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&frame), 2);
    InflateRect(&frame, -2, -2);
    const POINT client{frame.left + (2 * x + 1) * (frame.right - frame.left) / (2 * DAMAGE_PICTURE_WIDTH),
                       frame.top + (2 * y + 1) * (frame.bottom - frame.top) / (2 * DAMAGE_PICTURE_HEIGHT)};
    const POINT at = ClientToPicture(dialog, client);
    return picture.At(at.x, at.y);
  }
};

TEST_F(ToolEditorsTest, DamageEditorFromItsDefaults) {
  InEditor(DAMAGE_TITLE, IDM_TOOLS_DAMAGE, [&](HWND dialog) {
    EXPECT_FALSE(Enabled(dialog, IDC_DAMAGE_IMPORT));
    EXPECT_FALSE(Enabled(dialog, IDC_DAMAGE_EXPORT));
    EXPECT_TRUE(Checked(dialog, IDC_DAMAGE_AREA_FIRST));
    EXPECT_EQ(Text(dialog, IDC_DAMAGE_COEFFICIENT_FIRST), L"2");
    EXPECT_EQ(Text(dialog, IDC_DAMAGE_COEFFICIENT_FIRST + 16), L"256");
    EXPECT_EQ(Text(dialog, IDC_DAMAGE_COLLISION_FIRST), L"7424");
    EXPECT_EQ(Text(dialog, IDC_DAMAGE_COLLISION_FIRST + 3), L"32");
    // The chassis area: its six edits and labels only.
    EXPECT_TRUE(Visible(dialog, IDC_DAMAGE_COEFFICIENT_FIRST + 20));
    EXPECT_TRUE(Visible(dialog, IDC_DAMAGE_LABEL_FIRST + 9));
    EXPECT_FALSE(Visible(dialog, IDC_DAMAGE_COEFFICIENT_FIRST + 1));
    EXPECT_FALSE(Visible(dialog, IDC_DAMAGE_LABEL_FIRST + 5));
    EXPECT_TRUE(Visible(dialog, IDC_DAMAGE_COLLISION_FIRST + 2));
    EXPECT_EQ(DamageEditorHighlight(dialog), DAMAGE_HIGHLIGHT_CHASSIS);

    // The picture: the nose (region 0, a chassis part) bright, a front wing (related) lighter.
    DrawnPicture picture = PrintWindowPicture(dialog);
    EXPECT_EQ(PictureColour(dialog, picture, 60, 50), GAME_PALETTE[78]);
    EXPECT_EQ(PictureColour(dialog, picture, 80, 16), GAME_PALETTE[76]);
    EXPECT_EQ(PictureColour(dialog, picture, 2, 150), GAME_PALETTE[39]);  // beside the car

    Click(dialog, IDC_DAMAGE_AREA_FIRST + 2);
    EXPECT_EQ(DamageEditorHighlight(dialog), DAMAGE_HIGHLIGHT_WHEELS);
    EXPECT_TRUE(Visible(dialog, IDC_DAMAGE_COEFFICIENT_FIRST + 5));
    EXPECT_FALSE(Visible(dialog, IDC_DAMAGE_COEFFICIENT_FIRST));
    Click(dialog, IDC_DAMAGE_AREA_FIRST + 1);
    EXPECT_TRUE(Visible(dialog, IDC_DAMAGE_COEFFICIENT_FIRST + 3));
    // The focus on a part highlights it; on a collision value, nothing.
    FocusOn(dialog, IDC_DAMAGE_COEFFICIENT_FIRST + 3);
    EXPECT_EQ(DamageEditorHighlight(dialog), 3);
    picture = PrintWindowPicture(dialog);
    EXPECT_EQ(PictureColour(dialog, picture, 112, 15), GAME_PALETTE[78]);  // the right side wing
    EXPECT_EQ(PictureColour(dialog, picture, 80, 16), GAME_PALETTE[52]);   // the front wing beside it
    EXPECT_EQ(PictureColour(dialog, picture, 60, 50), GAME_PALETTE[51]);   // the nose, left alone
    SaveWindowScreenshot(dialog, L"damage-editor");

    // 70000 is stored as 65535 and shown so once the edit loses the focus.
    TypeInto(dialog, IDC_DAMAGE_COEFFICIENT_FIRST + 3, L"70000");
    FocusOn(dialog, IDC_DAMAGE_COLLISION_FIRST + 1);
    EXPECT_EQ(DamageEditorHighlight(dialog), DAMAGE_HIGHLIGHT_NONE);
    EXPECT_EQ(Text(dialog, IDC_DAMAGE_COEFFICIENT_FIRST + 3), L"65535");
    TypeInto(dialog, IDC_DAMAGE_COLLISION_FIRST + 1, L"999");
    FocusOn(dialog, IDC_DAMAGE_COLLISION_FIRST);
    EXPECT_EQ(Text(dialog, IDC_DAMAGE_COLLISION_FIRST + 1), L"255");
    TypeInto(dialog, IDC_DAMAGE_COLLISION_FIRST, L"99999");
    FocusOn(dialog, IDC_DAMAGE_COEFFICIENT_FIRST + 1);
    EXPECT_EQ(Text(dialog, IDC_DAMAGE_COLLISION_FIRST), L"32767");
    Click(dialog, IDC_DAMAGE_DEFAULTS);
    EXPECT_EQ(Text(dialog, IDC_DAMAGE_COEFFICIENT_FIRST + 3), L"66");
    EXPECT_EQ(Text(dialog, IDC_DAMAGE_COLLISION_FIRST), L"7424");
  });
  EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(ToolEditorsTest, DamageEditorReadsAndWritesTheGame) {
  const std::string game = MakeStandinGame(L"--settings distinct --jams none --build 0");
  ASSERT_FALSE(game.empty());
  UseGame(game);
  ASSERT_EQ(App().exeStatus, 0);
  const std::string exe = game + "\\ZRV.EXE";
  InEditor(DAMAGE_TITLE, IDM_TOOLS_DAMAGE, [&](HWND dialog) {
    EXPECT_EQ(Text(dialog, IDC_DAMAGE_COEFFICIENT_FIRST), L"2");  // the defaults, until "Importer"
    Click(dialog, IDC_DAMAGE_IMPORT);
    EXPECT_EQ(Text(dialog, IDC_DAMAGE_COEFFICIENT_FIRST), L"1000");
    EXPECT_EQ(Text(dialog, IDC_DAMAGE_COEFFICIENT_FIRST + 21), L"1777");
    EXPECT_EQ(Text(dialog, IDC_DAMAGE_COLLISION_FIRST + 1), L"40");
    TypeInto(dialog, IDC_DAMAGE_COEFFICIENT_FIRST + 9, L"4321");
    TypeInto(dialog, IDC_DAMAGE_COLLISION_FIRST + 3, L"77");
    Click(dialog, IDC_DAMAGE_EXPORT);
    EXPECT_EQ(WordAt(exe, 0x13FC79 + 36), 4321);
    EXPECT_EQ(WordAt(exe, 0x13EE01), 77);
    EXPECT_EQ(WordAt(exe, 0x13FC79), 1000);
    // A read that fails keeps what the user typed.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(exe, bytes));
    bytes.resize(0x13FC79);
    ASSERT_TRUE(WriteNewFile(exe, bytes.data(), bytes.size()));
    TypeInto(dialog, IDC_DAMAGE_COEFFICIENT_FIRST, L"12");
    Click(dialog, IDC_DAMAGE_IMPORT);
    EXPECT_EQ(Text(dialog, IDC_DAMAGE_COEFFICIENT_FIRST), L"12");
    Click(dialog, IDC_DAMAGE_EXPORT);
  });
  ASSERT_EQ(MessageTexts().size(), 3u);
  EXPECT_EQ(MessageTexts()[0], DONE);
  EXPECT_EQ(MessageTexts()[1], L"Erreur en lisant les données de Zarvora!");
  EXPECT_EQ(MessageTexts()[2], L"Erreur en modifiant les données de Zarvora!");
  uint64_t size = 0;
  ASSERT_TRUE(FileSizeOf(exe, size));
  EXPECT_EQ(size, 0x13FC79u);  // never grown by the failed write
}

TEST_F(ToolEditorsTest, DriverAidsEditor) {
  const std::string game = MakeStandinGame(L"--settings distinct --jams none --build 1");
  ASSERT_FALSE(game.empty());
  const std::string exe = game + "\\ZRV.EXE";
  // Without a usable game: the defaults, and no game buttons.
  InEditor(AIDS_TITLE, IDM_TOOLS_DRIVER_AIDS, [&](HWND dialog) {
    EXPECT_FALSE(Enabled(dialog, IDC_AIDS_IMPORT));
    for (int column = 0; column < 8; ++column) EXPECT_FALSE(Checked(dialog, IDC_AIDS_BOX_FIRST + column)) << column;
    // "As" (0x032): F2, F7 and F8 offered, the others pressed.
    for (int column = 0; column < 8; ++column)
      EXPECT_EQ(Checked(dialog, IDC_AIDS_BOX_FIRST + 32 + column), column != 1 && column != 6 && column != 7) << column;
    // An offered aid shows the legend's bright icon, a pressed box the dimmed one.
    const LRESULT bright = SendDlgItemMessageW(dialog, IDC_AIDS_LEGEND_FIRST + 1, STM_GETIMAGE, IMAGE_BITMAP, 0);
    EXPECT_NE(bright, 0);
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_AIDS_BOX_FIRST + 33, BM_GETIMAGE, IMAGE_BITMAP, 0), bright);
    const LRESULT dimmed = SendDlgItemMessageW(dialog, IDC_AIDS_BOX_FIRST + 32, BM_GETIMAGE, IMAGE_BITMAP, 0);
    EXPECT_NE(dimmed, SendDlgItemMessageW(dialog, IDC_AIDS_LEGEND_FIRST, STM_GETIMAGE, IMAGE_BITMAP, 0));
    Click(dialog, IDC_AIDS_BOX_FIRST + 33);
    EXPECT_TRUE(Checked(dialog, IDC_AIDS_BOX_FIRST + 33));
    EXPECT_NE(SendDlgItemMessageW(dialog, IDC_AIDS_BOX_FIRST + 33, BM_GETIMAGE, IMAGE_BITMAP, 0), bright);
    SaveWindowScreenshot(dialog, L"driver-aids-editor");
  });
  UseGame(game);
  InEditor(AIDS_TITLE, IDM_TOOLS_DRIVER_AIDS, [&](HWND dialog) {
    EXPECT_FALSE(Checked(dialog, IDC_AIDS_BOX_FIRST + 1));  // the defaults first
    Click(dialog, IDC_AIDS_IMPORT);
    // "Débutant" 0x33D: every aid but F2.
    for (int column = 0; column < 8; ++column) EXPECT_EQ(Checked(dialog, IDC_AIDS_BOX_FIRST + column), column == 1) << column;
    // "As" 0x000: none.
    for (int column = 0; column < 8; ++column) EXPECT_TRUE(Checked(dialog, IDC_AIDS_BOX_FIRST + 32 + column)) << column;
    Click(dialog, IDC_AIDS_BOX_FIRST + 1);   // F2 offered for "Débutant" now
    Click(dialog, IDC_AIDS_BOX_FIRST + 36);  // F5 for "As"
    Click(dialog, IDC_AIDS_EXPORT);
    EXPECT_EQ(WordAt(exe, 0x7240DC), 0x33F + 64);
    EXPECT_EQ(WordAt(exe, 0x7240DC + 8), 0x100 + 64);
    Click(dialog, IDC_AIDS_DEFAULTS);
    for (int column = 0; column < 8; ++column)
      EXPECT_EQ(Checked(dialog, IDC_AIDS_BOX_FIRST + 32 + column), column != 1 && column != 6 && column != 7) << column;
  });
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], DONE);
}

TEST_F(ToolEditorsTest, CameraEditorValidatesSpinsAndTransfers) {
  InEditor(CAMERA_TITLE, IDM_TOOLS_CAMERAS, [&](HWND dialog) {
    EXPECT_FALSE(Enabled(dialog, IDC_CAMERA_IMPORT));
    EXPECT_EQ(Text(dialog, IDC_CAMERA_RADIO_FIRST), L"Camera [01]");
    EXPECT_EQ(Text(dialog, IDC_CAMERA_RADIO_FIRST + 8), L"Camera [09]");
    EXPECT_TRUE(Checked(dialog, IDC_CAMERA_RADIO_FIRST));
    EXPECT_EQ(Text(dialog, IDC_CAMERA_VALUE_FIRST + 2), L"192");
    EXPECT_EQ(Text(dialog, IDC_CAMERA_VALUE_FIRST + 3), L"-180");
    EXPECT_EQ(Text(dialog, IDC_CAMERA_VALUE_FIRST + 6), L"-32768");
    // 200 degrees: refused with its message, camera 1 stays.
    TypeInto(dialog, IDC_CAMERA_VALUE_FIRST + 4, L"200");
    Click(dialog, IDC_CAMERA_RADIO_FIRST + 1);
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_EQ(MessageTexts()[0], L"Angle: -180 to 180.");
    EXPECT_TRUE(Checked(dialog, IDC_CAMERA_RADIO_FIRST));
    EXPECT_FALSE(Checked(dialog, IDC_CAMERA_RADIO_FIRST + 1));
    EXPECT_EQ(Text(dialog, IDC_CAMERA_VALUE_FIRST), L"0");
    // Edit lengths: 4 characters for an angle, 6 for the others.
    TypeInto(dialog, IDC_CAMERA_VALUE_FIRST + 4, L"-12345");
    EXPECT_EQ(Text(dialog, IDC_CAMERA_VALUE_FIRST + 4), L"-123");
    TypeInto(dialog, IDC_CAMERA_VALUE_FIRST + 9, L"-327689");
    EXPECT_EQ(Text(dialog, IDC_CAMERA_VALUE_FIRST + 9), L"-32768");
    TypeInto(dialog, IDC_CAMERA_VALUE_FIRST + 7, L"40000");
    Click(dialog, IDC_CAMERA_RADIO_FIRST + 1);
    ASSERT_EQ(MessageTexts().size(), 2u);
    EXPECT_EQ(MessageTexts()[1], L"Valeur : -32768 to 32767.");
    // An empty edit becomes 0; then camera 2 shows, and camera 1 kept what was typed.
    TypeInto(dialog, IDC_CAMERA_VALUE_FIRST + 4, L"90");
    TypeInto(dialog, IDC_CAMERA_VALUE_FIRST + 7, L"");
    Click(dialog, IDC_CAMERA_RADIO_FIRST + 1);
    ASSERT_EQ(MessageTexts().size(), 2u);
    EXPECT_EQ(Text(dialog, IDC_CAMERA_VALUE_FIRST), L"80");
    EXPECT_TRUE(Checked(dialog, IDC_CAMERA_RADIO_FIRST + 1));
    Click(dialog, IDC_CAMERA_RADIO_FIRST);
    EXPECT_EQ(Text(dialog, IDC_CAMERA_VALUE_FIRST + 4), L"90");
    EXPECT_EQ(Text(dialog, IDC_CAMERA_VALUE_FIRST + 7), L"0");
    EXPECT_EQ(Text(dialog, IDC_CAMERA_VALUE_FIRST + 9), L"-32768");
    // The up-down bars: at the ends the value stays.
    TypeInto(dialog, IDC_CAMERA_VALUE_FIRST + 5, L"180");
    HWND bar = GetDlgItem(dialog, IDC_CAMERA_SPIN_FIRST + 5);
    SendMessageW(dialog, WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(Text(dialog, IDC_CAMERA_VALUE_FIRST + 5), L"180");
    SendMessageW(dialog, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(Text(dialog, IDC_CAMERA_VALUE_FIRST + 5), L"179");
    SendMessageW(dialog, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3), reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(Text(dialog, IDC_CAMERA_VALUE_FIRST + 5), L"179");
    bar = GetDlgItem(dialog, IDC_CAMERA_SPIN_FIRST + 9);
    SendMessageW(dialog, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(Text(dialog, IDC_CAMERA_VALUE_FIRST + 9), L"-32768");
    SaveWindowScreenshot(dialog, L"camera-editor");
    Click(dialog, IDC_CAMERA_DEFAULTS);
    EXPECT_EQ(Text(dialog, IDC_CAMERA_VALUE_FIRST + 5), L"0");
    EXPECT_EQ(Text(dialog, IDC_CAMERA_VALUE_FIRST + 9), L"0");
  });

  const std::string game = MakeStandinGame(L"--settings distinct --jams none --build 0");
  ASSERT_FALSE(game.empty());
  UseGame(game);
  const std::string exe = game + "\\ZRV.EXE";
  InEditor(CAMERA_TITLE, IDM_TOOLS_CAMERAS, [&](HWND dialog) {
    EXPECT_TRUE(Checked(dialog, IDC_CAMERA_RADIO_FIRST));  // camera 1 again at every opening
    Click(dialog, IDC_CAMERA_RADIO_FIRST + 2);
    EXPECT_EQ(Text(dialog, IDC_CAMERA_VALUE_FIRST + 2), L"-464");  // the v1.00 default
    Click(dialog, IDC_CAMERA_IMPORT);
    EXPECT_EQ(Text(dialog, IDC_CAMERA_VALUE_FIRST), L"-480");
    EXPECT_EQ(Text(dialog, IDC_CAMERA_VALUE_FIRST + 3), L"-40");
    TypeInto(dialog, IDC_CAMERA_VALUE_FIRST + 3, L"90");
    TypeInto(dialog, IDC_CAMERA_VALUE_FIRST + 8, L"-7");
    Click(dialog, IDC_CAMERA_EXPORT);
    EXPECT_EQ(static_cast<int16_t>(WordAt(exe, 0x79E59E + 40 + 6)), 16384);
    EXPECT_EQ(static_cast<int16_t>(WordAt(exe, 0x79E59E + 40 + 16)), -7);
    EXPECT_EQ(static_cast<int16_t>(WordAt(exe, 0x79E59E)), -500);  // camera 1 as read
    TypeInto(dialog, IDC_CAMERA_VALUE_FIRST, L"x");
    Click(dialog, IDC_CAMERA_EXPORT);
  });
  ASSERT_EQ(MessageTexts().size(), 4u);
  EXPECT_EQ(MessageTexts()[2], DONE);
  EXPECT_EQ(MessageTexts()[3], L"Coordonner: -32768 to 32767.");
}
