// The helmets page as the user works it on a stand-in game: the driver names beside the helmets,
// importing helmet 13 and the sheet parts, loading sheets and parts of every size, clicks on the
// preview, conversions that keep the transparent colour, files dropped on a helmet, removal.
#include <gtest/gtest.h>

#include "graphics/conversion.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "helmets_tyres_pages_fixture.h"
#include "livery/helmets.h"
#include "resources/ids_helmets.h"
#include "ui/helmets_page.h"

namespace {

const wchar_t* const BITMAP_FAILED = L"Echech lors de l'ouverture du bitmap!";

}  // namespace

class HelmetsPageTest : public HelmetsTyresPagesTest {
 protected:
  void SetUp() override {
    HelmetsTyresPagesTest::SetUp();
    page = StartOnPage(TAB_HELMETS, HelmetsPageProc, IDD_PAGE_HELMETS);
    ASSERT_NE(page, nullptr);
  }
  Bytes Sheet(GraphicsVariant v) const {
    const uint8_t* s = HelmetSheet(App(), v);
    return Bytes(s, s + HelmetSheetSize(v));
  }
  bool Checked(int control) const { return IsDlgButtonChecked(page, control) == BST_CHECKED; }
  // A left click at a point of the page.
  void ClickPage(int x, int y, UINT down = WM_LBUTTONDOWN) {
    SendMessageW(page, down, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, MAKELPARAM(x, y));
    SendMessageW(page, down + 1, 0, MAKELPARAM(x, y));
    PumpMessages(5);
  }
  // The centre of helmet h on the preview.
  POINT HelmetCentre(int h) const {
    const RECT r = PreviewOf(page, IDC_HELMETS_PREVIEW);
    const int w = r.right - r.left, height = r.bottom - r.top;
    return POINT{r.left + w * (2 * (h % 2) + 1) / 4, r.top + height * (2 * (h / 2) + 1) / 22};
  }
  // Whether the drawn point has the colour of the sheet pixel it stands for (or of a neighbour:
  // the stretch rounds its way).
  bool ShowsSheetPixel(const Picture& drawn, POINT at, const Bytes& sheet) const {
    const RECT r = PreviewOf(page, IDC_HELMETS_PREVIEW);
    const int sx = (at.x - r.left) * 256 / (r.right - r.left), sy = (at.y - r.top) * 330 / (r.bottom - r.top);
    for (int y = sy - 1; y <= sy + 1; ++y)
      for (int x = sx - 1; x <= sx + 1; ++x)
        if (drawn.At(at.x, at.y) == BgrToRgb(DibPictureRow(sheet.data(), y) + 3 * x)) return true;
    return false;
  }
  HWND page = nullptr;
};

TEST_F(HelmetsPageTest, ImportsHelmetThirteenAndLoadsSheetsAndParts) {
  // The page covers the team list and names the drivers beside their helmets.
  EXPECT_FALSE(IsWindowVisible(TeamList()));
  EXPECT_EQ(ControlText(page, IDC_HELMETS_BUTTON_FIRST + 6), L"Driver 6 >");
  EXPECT_EQ(ControlText(page, IDC_HELMETS_BUTTON_FIRST + 7), L"< Driver 7");
  const RECT preview = RectInParent(GetDlgItem(page, IDC_HELMETS_PREVIEW));
  const RECT left = RectInParent(GetDlgItem(page, IDC_HELMETS_BUTTON_FIRST + 6));
  const RECT right = RectInParent(GetDlgItem(page, IDC_HELMETS_BUTTON_FIRST + 7));
  EXPECT_EQ(left.right, preview.left + 2 - 3);
  EXPECT_EQ(right.left, preview.right - 2 + 3);
  EXPECT_EQ(left.top, right.top);
  EXPECT_TRUE(Checked(IDC_HELMETS_HARDWARE));
  EXPECT_TRUE(Visible(page, IDC_HELMETS_NONE_HARDWARE));
  EXPECT_FALSE(Enabled(page, IDC_HELMETS_EXPORT_SHEET));
  EXPECT_FALSE(Enabled(page, IDC_HELMETS_REMOVE));
  EXPECT_TRUE(Enabled(page, IDC_HELMETS_IMPORT_SHEET));

  // A whole sheet from a bitmap, then helmet 13 from the game.
  const std::string sheetFile = TestBitmap("sheet.bmp", 256, 330, VARIANT_HARDWARE, 3);
  AnswerFile(sheetFile);
  Click(page, IDC_HELMETS_LOAD_SHEET);
  ASSERT_EQ(App().helmetsPresent[1], 1u);
  EXPECT_EQ(App().documentModified, 1u);
  EXPECT_FALSE(Visible(page, IDC_HELMETS_NONE_HARDWARE));
  EXPECT_TRUE(Enabled(page, IDC_HELMETS_REMOVE));
  const Bytes before = Sheet(VARIANT_HARDWARE);
  Click(page, IDC_HELMETS_BUTTON_FIRST + 13);
  Click(page, IDC_HELMETS_IMPORT_ONE);
  EXPECT_TRUE(MessageTexts().empty());
  const Bytes after = Sheet(VARIANT_HARDWARE);
  Bytes gameE(DibSize(256, 150, VARIANT_HARDWARE));
  ASSERT_TRUE(JamRead(game, JAM_ID_HELMETS_E, VARIANT_HARDWARE, 150, 10, gameE.data()));
  for (int y = 0; y < 330; ++y)
    for (int x = 0; x < 256; ++x) {
      const bool inside = y >= 180 && y < 210 && x >= 128;
      const uint8_t* expected = inside ? DibPictureRow(gameE.data(), y - 180) + 3 * x : DibPictureRow(before.data(), y) + 3 * x;
      ASSERT_EQ(std::memcmp(DibPictureRow(after.data(), y) + 3 * x, expected, 3), 0) << x << "," << y;
    }

  // The preview shows the sheet: the middle of helmet 13 in the page's own drawing.
  const POINT c13 = HelmetCentre(13);
  const Picture drawn = DrawnBy(page, false);
  EXPECT_TRUE(ShowsSheetPixel(drawn, c13, after)) << std::hex << drawn.At(c13.x, c13.y);

  // A click in the right half of the fourth row selects helmet 7.
  const POINT c7 = HelmetCentre(7);
  ClickPage(c7.x, c7.y);
  EXPECT_TRUE(Checked(IDC_HELMETS_BUTTON_FIRST + 7));
  EXPECT_FALSE(Checked(IDC_HELMETS_BUTTON_FIRST + 13));

  // "HELMETSD.JAM" chosen: a 256 x 180 bitmap replaces that part only.
  Click(page, IDC_HELMETS_OPTION_FIRST + 1);
  const std::string topFile = TestBitmap("top.bmp", 256, 180, VARIANT_HARDWARE, 8);
  Bytes top(DibSize(256, 180, VARIANT_HARDWARE));
  ASSERT_TRUE(LoadBitmapFile(topFile, 256, 180, VARIANT_HARDWARE, top.data()));
  AnswerFile(topFile);
  Click(page, IDC_HELMETS_LOAD_SHEET);
  const Bytes loaded = Sheet(VARIANT_HARDWARE);
  for (int y = 0; y < 180; ++y) ASSERT_EQ(std::memcmp(DibPictureRow(loaded.data(), y), DibPictureRow(top.data(), y), 768), 0) << y;
  for (int y = 180; y < 330; ++y) ASSERT_EQ(std::memcmp(DibPictureRow(loaded.data(), y), DibPictureRow(after.data(), y), 768), 0) << y;

  // A bitmap of another size: 1021, nothing changed.
  AnswerFile(TestBitmap("odd.bmp", 200, 100, VARIANT_HARDWARE, 1));
  Click(page, IDC_HELMETS_LOAD_SHEET);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], BITMAP_FAILED);
  EXPECT_EQ(Sheet(VARIANT_HARDWARE), loaded);

  // Importing the chosen part from the game, then the sheet saved as a bitmap of that part.
  Click(page, IDC_HELMETS_IMPORT_SHEET);
  Bytes gameD(DibSize(256, 180, VARIANT_HARDWARE));
  ASSERT_TRUE(JamRead(game, JAM_ID_HELMETS_D, VARIANT_HARDWARE, 180, 12, gameD.data()));
  const Bytes imported = Sheet(VARIANT_HARDWARE);
  for (int y = 0; y < 180; ++y) ASSERT_EQ(std::memcmp(DibPictureRow(imported.data(), y), DibPictureRow(gameD.data(), y), 768), 0) << y;
  AnswerFile(File("saved.bmp"));
  Click(page, IDC_HELMETS_SAVE_SHEET);
  Bytes saved(DibSize(256, 180, VARIANT_HARDWARE));
  EXPECT_TRUE(LoadBitmapFile(File("saved.bmp"), 256, 180, VARIANT_HARDWARE, saved.data()));
  EXPECT_EQ(saved, gameD);
  EXPECT_EQ(prompts.Of(L"save").back().text, L"Enregistrer les Casques Hardware Sous...");
  EXPECT_EQ(prompts.Of(L"open").front().text, L"Charger les Casques Hardware");

  // Both parts from the game, for the picture of the page.
  Click(page, IDC_HELMETS_OPTION_FIRST);
  Click(page, IDC_HELMETS_IMPORT_SHEET);
  EXPECT_EQ(MessageTexts().size(), 1u);
  SaveDrawnPicture(page, L"helmets-page");
}

TEST_F(HelmetsPageTest, ConversionsDropsAndRemoval) {
  // A Hardware sheet on the game's transparent colour, with a white stripe.
  Bytes sheet(HelmetSheetSize(VARIANT_HARDWARE));
  MakeEmptyHelmetSheet(sheet.data(), VARIANT_HARDWARE);
  for (int x = 0; x < 256; ++x) std::memset(const_cast<uint8_t*>(DibPictureRow(sheet.data(), 40)) + 3 * x, 0xFF, 3);
  ASSERT_TRUE(SaveBitmapFile(File("transparent.bmp"), sheet.data(), 256, 330));
  AnswerFile(File("transparent.bmp"));
  Click(page, IDC_HELMETS_LOAD_SHEET);
  EXPECT_TRUE(Enabled(page, IDC_HELMETS_MAKE_SOFTWARE));
  EXPECT_FALSE(Enabled(page, IDC_HELMETS_MAKE_HARDWARE));
  Click(page, IDC_HELMETS_MAKE_SOFTWARE);
  EXPECT_TRUE(Checked(IDC_HELMETS_SOFTWARE));
  ASSERT_EQ(App().helmetsPresent[0], 1u);
  const uint8_t* software = HelmetSheet(App(), VARIANT_SOFTWARE);
  EXPECT_EQ(DibPictureRow(software, 0)[0], 0);
  EXPECT_EQ(DibPictureRow(software, 329)[255], 0);
  EXPECT_EQ(DibPictureRow(software, 40)[100], 39);
  EXPECT_TRUE(Enabled(page, IDC_HELMETS_MAKE_HARDWARE));
  EXPECT_FALSE(Enabled(page, IDC_HELMETS_MAKE_SOFTWARE));

  // A helmet-sized bitmap dropped on helmet 4 lands there and selects it.
  const std::string helmetFile = TestBitmap("helmet.bmp", 128, 30, VARIANT_SOFTWARE, 5);
  Bytes helmet(HelmetImageSize(VARIANT_SOFTWARE));
  ASSERT_TRUE(LoadBitmapFile(helmetFile, 128, 30, VARIANT_SOFTWARE, helmet.data()));
  const POINT c4 = HelmetCentre(4);
  DropFile(page, helmetFile, c4.x, c4.y);
  EXPECT_TRUE(Checked(IDC_HELMETS_BUTTON_FIRST + 4));
  Bytes back(HelmetImageSize(VARIANT_SOFTWARE));
  ExtractHelmet(HelmetSheet(App(), VARIANT_SOFTWARE), VARIANT_SOFTWARE, 4, back.data());
  EXPECT_EQ(back, helmet);
  // A HELMETSE-sized one dropped anywhere on the preview replaces that part.
  const std::string partFile = TestBitmap("part.bmp", 256, 150, VARIANT_SOFTWARE, 6);
  Bytes part(DibSize(256, 150, VARIANT_SOFTWARE));
  ASSERT_TRUE(LoadBitmapFile(partFile, 256, 150, VARIANT_SOFTWARE, part.data()));
  DropFile(page, partFile, c4.x, c4.y);
  for (int y = 0; y < 150; ++y) ASSERT_EQ(std::memcmp(DibPictureRow(HelmetSheet(App(), VARIANT_SOFTWARE), 180 + y), DibPictureRow(part.data(), y), 256), 0);
  ExtractHelmet(HelmetSheet(App(), VARIANT_SOFTWARE), VARIANT_SOFTWARE, 4, back.data());
  EXPECT_EQ(back, helmet);
  // A drop outside the preview does nothing; a file of no accepted size says 1021.
  const Bytes kept = Bytes(HelmetSheet(App(), VARIANT_SOFTWARE), HelmetSheet(App(), VARIANT_SOFTWARE) + HelmetSheetSize(VARIANT_SOFTWARE));
  DropFile(page, partFile, 2, 2);
  DropFile(page, TestBitmap("odd.bmp", 64, 64, VARIANT_SOFTWARE, 1), c4.x, c4.y);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], BITMAP_FAILED);
  EXPECT_EQ(Bytes(HelmetSheet(App(), VARIANT_SOFTWARE), HelmetSheet(App(), VARIANT_SOFTWARE) + HelmetSheetSize(VARIANT_SOFTWARE)), kept);

  // "Enlever" after "Oui": the Software sheet is gone, its placeholder shows, clicks beep.
  prompts.AnswerMessage(IDYES);
  Click(page, IDC_HELMETS_REMOVE);
  EXPECT_EQ(App().helmetsPresent[0], 0u);
  EXPECT_TRUE(Visible(page, IDC_HELMETS_NONE_SOFTWARE));
  EXPECT_FALSE(Enabled(page, IDC_HELMETS_SAVE_ONE));
  const size_t beeps = prompts.beeps.size();
  ClickPage(c4.x, c4.y);
  EXPECT_EQ(prompts.beeps.size(), beeps + 1);
  // The Hardware sheet is still there: showing it again.
  Click(page, IDC_HELMETS_HARDWARE);
  EXPECT_FALSE(Visible(page, IDC_HELMETS_NONE_HARDWARE));
  EXPECT_TRUE(Enabled(page, IDC_HELMETS_REMOVE));
}

TEST_F(HelmetsPageTest, GameButtonsFollowTheExecutableAndExportsReport) {
  App().exeStatus = EXE_NOT_FOUND;
  SendMessageW(page, MSG_CONFIG_CHANGED, 0, 0);
  EXPECT_FALSE(Enabled(page, IDC_HELMETS_IMPORT_ONE));
  EXPECT_FALSE(Enabled(page, IDC_HELMETS_IMPORT_SHEET));
  App().exeStatus = IdentifyGameExe(game);
  SendMessageW(page, MSG_CONFIG_CHANGED, 0, 0);
  EXPECT_TRUE(Enabled(page, IDC_HELMETS_IMPORT_ONE));
  Click(page, IDC_HELMETS_IMPORT_SHEET);
  ASSERT_EQ(App().helmetsPresent[1], 1u);
  Click(page, IDC_HELMETS_EXPORT_ONE);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], L"Fichier modifié avec Succes !");
  // A missing game file: the export says 1024, the import 1023, and the sheet stays.
  ASSERT_TRUE(DeleteFileAt(JamPath(game, JAM_ID_HELMETS_D, VARIANT_HARDWARE)));
  const Bytes kept = Sheet(VARIANT_HARDWARE);
  Click(page, IDC_HELMETS_EXPORT_SHEET);
  Click(page, IDC_HELMETS_IMPORT_SHEET);
  ASSERT_EQ(MessageTexts().size(), 3u);
  EXPECT_EQ(MessageTexts()[1], L"Incapable de Modifier le Fichier JAM!");
  EXPECT_EQ(MessageTexts()[2], L"Echeclors de l'importation du fichier JAM!");
  EXPECT_EQ(Sheet(VARIANT_HARDWARE), kept);
  // A reload that brings no sheets shows the Hardware placeholder again.
  App().helmetsPresent[1] = 0;
  SendMessageW(page, MSG_CARSET_RELOADED, 0, 0);
  EXPECT_TRUE(Visible(page, IDC_HELMETS_NONE_HARDWARE));
}
