// The cockpits page as the user works it on a stand-in installation: both variants, the
// conversions both ways with the HCOCKPIT.DAT template beside the program (built from the game
// when missing), files loaded (a dropped one too), saved and removed, and the right-click rules.
#include <gtest/gtest.h>

#include <set>

#include "graphics/bitmap_file.h"
#include "graphics/game_palette.h"
#include "graphics/jam_file.h"
#include "livery_pages_fixture.h"
#include "platform/program_settings.h"
#include "platform/work_files.h"
#include "resources/ids_cockpits.h"
#include "ui/cockpits_page.h"

class CockpitsPageTest : public LiveryPagesTest {
 protected:
  void SetUp() override {
    LiveryPagesTest::SetUp();
    page = ShowTab(TAB_COCKPITS);
    ASSERT_NE(page, nullptr);
  }
  TeamRecord& Shown() { return Team(static_cast<int>(App().currentTeam)); }
  HWND page = nullptr;
};

TEST_F(CockpitsPageTest, BothVariantsConversionsTemplateFilesAndRightClicks) {
  PickTeam(2);
  EXPECT_TRUE(Visible(page, IDC_COCKPITS_NO_HARDWARE));
  Click(page, IDC_COCKPITS_SOFTWARE);
  EXPECT_TRUE(Visible(page, IDC_COCKPITS_NO_SOFTWARE));
  Click(page, IDC_COCKPITS_IMPORT);
  ASSERT_EQ(Shown().cockpitState[VARIANT_SOFTWARE], SLOT_GAME);
  EXPECT_FALSE(Visible(page, IDC_COCKPITS_NO_SOFTWARE));

  // The Software strip takes the top quarter of the preview; a right-click below it beeps.
  const RECT preview = PreviewOf(page, IDC_COCKPITS_PREVIEW);
  const DrawnPicture picture = PictureOf(page);
  const int strip = (preview.bottom - preview.top) * 64 / 256;
  EXPECT_GT(PaintedPixels(picture, RECT{preview.left, preview.top, preview.right, preview.top + strip}), 0);
  EXPECT_EQ(PaintedPixels(picture, RECT{preview.left, preview.top + strip + 1, preview.right, preview.bottom}), 0);
  const size_t beeps = prompts.beeps.size();
  SendMessageW(page, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(preview.left + 10, preview.bottom - 10));
  EXPECT_EQ(prompts.beeps.size(), beeps + 1);

  // "Générer Hardware" without HCOCKPIT.DAT builds it from the game (256 x 192, 252 and 254 only).
  const std::string templ = BesideSettingsFile(App().settingsPath, "HCOCKPIT.DAT");  // kept with the settings
  DeleteFileAt(templ);
  Click(page, IDC_COCKPITS_GENERATE_HARDWARE);
  EXPECT_TRUE(MessageTexts().empty());
  ASSERT_TRUE(IsDlgButtonChecked(page, IDC_COCKPITS_HARDWARE));
  EXPECT_EQ(Shown().cockpitState[VARIANT_HARDWARE], SLOT_CONVERTED);
  std::vector<uint8_t> t(DibSize(256, 192, VARIANT_SOFTWARE));
  ASSERT_TRUE(LoadBitmapFile(templ, 256, 192, VARIANT_SOFTWARE, t.data()));
  const std::set<uint8_t> values(DibPixels(t.data()), DibPixels(t.data()) + 256 * 192);
  EXPECT_EQ(values, (std::set<uint8_t>{252, 254}));
  EXPECT_GT(PaintedPixels(PictureOf(page), preview), (preview.right - preview.left) * (preview.bottom - preview.top) / 2);
  SaveDocsScreenshot(main, L"cockpits-page");

  // "Enregistrer sous..." of the Hardware cockpit, then loaded into team 4 by a drop.
  prompts.AnswerFile(TestFile("cockpit.bmp"));
  Click(page, IDC_COCKPITS_SAVE);
  BitmapFileInfo info;
  ASSERT_TRUE(ProbeBitmapFile(TestFileAnsi("cockpit.bmp"), info));
  EXPECT_EQ(info.height, 256);
  PickTeam(4);
  DropFile(page, TestFile("cockpit.bmp"), Middle(preview));
  PumpMessages(10);
  EXPECT_EQ(Team(4).cockpitState[VARIANT_HARDWARE], SLOT_FILE);
  EXPECT_EQ(std::string(Team(4).cockpitPath[VARIANT_HARDWARE]), TestFileAnsi("cockpit.bmp"));

  // "<<<< Générer Software": only rows 0-63, never the transparent index.
  Click(page, IDC_COCKPITS_GENERATE_SOFTWARE);
  ASSERT_TRUE(IsDlgButtonChecked(page, IDC_COCKPITS_SOFTWARE));
  EXPECT_EQ(Team(4).cockpitState[VARIANT_SOFTWARE], SLOT_CONVERTED);
  const uint8_t* software = App().imageWork;
  ASSERT_TRUE(DibMatches(software, 256, 64, VARIANT_SOFTWARE));
  for (int i = 0; i < 256 * 64; ++i) ASSERT_NE(DibPixels(software)[i], 0) << i;

  // A cockpit JAM of the wrong rows, a BMP of a car's size: the messages, the slot as it was.
  prompts.AnswerFile(WideGamePath("ZRVJAMSH\\Liveries\\Pa_ferra.JAM"));  // 256 rows, not 64
  Click(page, IDC_COCKPITS_LOAD);
  EXPECT_EQ(MessageTexts().back(), L"Echeclors de l'importation du fichier JAM!");
  EXPECT_EQ(Team(4).cockpitState[VARIANT_SOFTWARE], SLOT_CONVERTED);
  prompts.AnswerFile(WideGamePath("ZRVJAMS\\Liveries\\Pa_ferra.JAM"));  // the right one
  Click(page, IDC_COCKPITS_LOAD);
  EXPECT_EQ(Team(4).cockpitState[VARIANT_SOFTWARE], SLOT_FILE);

  // "Exporter" into team 4's Software file, then "Enlever".
  Click(page, IDC_COCKPITS_EXPORT);
  EXPECT_EQ(MessageTexts().back(), L"Fichier modifié avec Succes !");
  std::vector<uint8_t> a(DibSize(256, 64, VARIANT_SOFTWARE)), b(a.size());
  ASSERT_TRUE(JamRead(game, 35 + 4, VARIANT_SOFTWARE, 64, 1, a.data()));
  ASSERT_TRUE(JamRead(game, 35 + 1, VARIANT_SOFTWARE, 64, 1, b.data()));
  EXPECT_TRUE(std::equal(DibPixels(a.data()), DibPixels(a.data()) + 256 * 64, DibPixels(b.data())));
  prompts.AnswerMessage(IDNO);
  Click(page, IDC_COCKPITS_REMOVE);
  EXPECT_EQ(Team(4).cockpitState[VARIANT_SOFTWARE], SLOT_FILE);
  prompts.AnswerMessage(IDYES);
  Click(page, IDC_COCKPITS_REMOVE);
  EXPECT_EQ(Team(4).cockpitState[VARIANT_SOFTWARE], SLOT_EMPTY);
  EXPECT_EQ(Team(4).cockpitState[VARIANT_HARDWARE], SLOT_FILE);  // a file of its own, not a conversion
  EXPECT_TRUE(Visible(page, IDC_COCKPITS_NO_SOFTWARE));
}
