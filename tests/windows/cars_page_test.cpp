// The cars page as the user works it on a stand-in installation: importing and exporting the
// team's livery in both variants, "Générer", loading and saving files (a dropped file too), the
// number placement fields with their limits and the executable, and the frame marker that follows
// the focus, the team buttons' included.
#include <gtest/gtest.h>

#include <set>

#include "document/number_placement.h"
#include "game/game_layout.h"
#include "graphics/bitmap_file.h"
#include "graphics/jam_file.h"
#include "livery_pages_fixture.h"
#include "resources/ids_cars.h"
#include "ui/cars_page.h"

namespace {

const wchar_t* const FILE_CHANGED = L"Fichier modifié avec Succes !";
const wchar_t* const BITMAP_FAILED = L"Echech lors de l'ouverture du bitmap!";

int32_t ExeI32(const std::string& game, uint64_t offset) {
  int32_t value = 0;
  EXPECT_TRUE(ReadFileRange(game + "\\ZRV.EXE", offset, &value, 4));
  return value;
}

}  // namespace

class CarsPageTest : public LiveryPagesTest {
 protected:
  void SetUp() override {
    LiveryPagesTest::SetUp();
    page = ShowTab(TAB_CARS);
    ASSERT_NE(page, nullptr);
  }
  TeamRecord& Shown() { return Team(static_cast<int>(App().currentTeam)); }
  int PreviewPixels() { return PaintedPixels(PictureOf(page), PreviewOf(page, IDC_CARS_PREVIEW)); }
  HWND page = nullptr;
};

TEST_F(CarsPageTest, ImportGenerateExportAndRemoveInBothVariants) {
  PickTeam(3);
  EXPECT_TRUE(IsDlgButtonChecked(page, IDC_CARS_HARDWARE));  // nothing held: the Hardware view
  EXPECT_TRUE(Visible(page, IDC_CARS_NO_HARDWARE));
  EXPECT_FALSE(Enabled(page, IDC_CARS_EXPORT));
  EXPECT_FALSE(Enabled(page, IDC_CARS_SOURCE_FIRST));  // no image: no placement
  const RECT preview = PreviewOf(page, IDC_CARS_PREVIEW);
  const int area = (preview.right - preview.left) * (preview.bottom - preview.top);
  EXPECT_LT(PreviewPixels(), area / 20);  // the face colour and the placeholder's words

  Click(page, IDC_CARS_IMPORT);
  EXPECT_EQ(Shown().carState[VARIANT_HARDWARE], SLOT_GAME);
  EXPECT_EQ(App().documentModified, 1u);
  EXPECT_FALSE(Visible(page, IDC_CARS_NO_HARDWARE));
  EXPECT_FALSE(Enabled(page, IDC_CARS_IMPORT));  // it is the game's already
  EXPECT_TRUE(Enabled(page, IDC_CARS_SOURCE_FIRST));
  EXPECT_GT(PreviewPixels(), area / 2);

  // A right-click on the front band enlarges it: 2.5 times the preview's width, half as high.
  SIZE view{};
  const POINT front{(preview.left + preview.right) / 2, preview.top + (preview.bottom - preview.top) / 2};
  EXPECT_TRUE(WithModalDialog(
      L"",
      [&](HWND popup) {
        RECT r;
        GetWindowRect(popup, &r);
        view = SIZE{r.right - r.left, r.bottom - r.top};
        PostMessageW(popup, WM_COMMAND, IDCANCEL, 0);
      },
      [&] { SendMessageW(page, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(front.x, front.y)); }));
  const int width = preview.right - preview.left;
  EXPECT_EQ(view.cx, (5 * width + 1) / 2);
  EXPECT_EQ(view.cy, (view.cx + 1) / 2);

  // "<<<< Générer Software": a Software car without the transparent index, shown at once.
  Click(page, IDC_CARS_GENERATE_SOFTWARE);
  EXPECT_TRUE(IsDlgButtonChecked(page, IDC_CARS_SOFTWARE));
  EXPECT_EQ(Shown().carState[VARIANT_SOFTWARE], SLOT_CONVERTED);
  const uint8_t* software = App().imageWork;
  ASSERT_TRUE(DibMatches(software, 256, 384, VARIANT_SOFTWARE));
  std::set<uint8_t> used(DibPixels(software), DibPixels(software) + 256 * 384);
  EXPECT_EQ(used.count(0), 0u);
  EXPECT_GT(PreviewPixels(), 0);

  // "Exporter" writes the shown Software car into team 3's JAM.
  Click(page, IDC_CARS_EXPORT);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], FILE_CHANGED);
  std::vector<uint8_t> jam(DibSize(256, 384, VARIANT_SOFTWARE));
  ASSERT_TRUE(JamRead(game, 3, VARIANT_SOFTWARE, 384, 3, jam.data()));
  size_t same = 0;
  for (size_t i = 0; i < 256 * 384; ++i) same += DibPixels(jam.data())[i] == DibPixels(software)[i];
  EXPECT_GT(same, 256u * 384 * 9 / 10);  // the bands the file stores whole

  // "Enlever" the Hardware car (Yes): the converted Software car goes with it.
  Click(page, IDC_CARS_HARDWARE);
  prompts.AnswerMessage(IDYES);
  Click(page, IDC_CARS_REMOVE);
  EXPECT_EQ(Shown().carState[VARIANT_HARDWARE], SLOT_EMPTY);
  EXPECT_EQ(Shown().carState[VARIANT_SOFTWARE], SLOT_EMPTY);
  EXPECT_TRUE(Visible(page, IDC_CARS_NO_HARDWARE));
  EXPECT_EQ(ControlText(page, IDC_CARS_DESTINATION_FIRST), L"");
  EXPECT_LT(PreviewPixels(), area / 20);
}

TEST_F(CarsPageTest, NumberPlacementFieldsLimitsExecutableAndFocusMarker) {
  PickTeam(9);
  Click(page, IDC_CARS_IMPORT);
  ClearNumberPlacement(Shown());
  Click(page, IDC_CARS_NUMBERS_IMPORT);  // the stand-in's own table for team 9
  EXPECT_EQ(ControlText(page, IDC_CARS_DESTINATION_FIRST), L"46");
  EXPECT_EQ(ControlText(page, IDC_CARS_SOURCE_FIRST + 5), L"0");   // front y of car 0
  EXPECT_EQ(ControlText(page, IDC_CARS_SOURCE_FIRST + 6), L"9");   // front width of car 0
  EXPECT_EQ(ControlText(page, IDC_CARS_CAR_FIRST + 1), L"[21]");

  // 300 is stored and shown as 256 in an x field, 128 in a y field.
  TypeInto(page, IDC_CARS_DESTINATION_FIRST, L"300");
  EXPECT_EQ(Shown().numberPlace[0][0], 256);
  TypeInto(page, IDC_CARS_DESTINATION_FIRST + 1, L"300");
  EXPECT_EQ(Shown().numberPlace[0][1], 128);
  EXPECT_EQ(CarsPageMarkerForTesting(), IDC_CARS_DESTINATION_FIRST + 1);
  FocusOn(page, IDC_CARS_SOURCE_FIRST);
  EXPECT_EQ(ControlText(page, IDC_CARS_DESTINATION_FIRST), L"256");
  EXPECT_EQ(ControlText(page, IDC_CARS_DESTINATION_FIRST + 1), L"128");
  EXPECT_EQ(CarsPageMarkerForTesting(), IDC_CARS_SOURCE_FIRST);

  // A team button takes the focus: the frame stays on the field; it goes when the button loses it.
  FocusOn(TeamList(), IDC_TEAM_BUTTON_FIRST + 9);
  EXPECT_EQ(CarsPageMarkerForTesting(), IDC_CARS_SOURCE_FIRST);
  FocusOn(page, IDC_CARS_NUMBERS_IMPORT);  // a button of the page that is not a field
  EXPECT_EQ(CarsPageMarkerForTesting(), IDC_CARS_SOURCE_FIRST + 1000);
  // The car button straight from a field keeps it too.
  FocusOn(page, IDC_CARS_SOURCE_FIRST + 2);
  FocusOn(page, IDC_CARS_CAR_FIRST + 1);
  EXPECT_EQ(CarsPageMarkerForTesting(), IDC_CARS_SOURCE_FIRST + 2);

  // The second car's sources, then the placement written into the executable.
  Click(page, IDC_CARS_CAR_FIRST + 1);
  EXPECT_EQ(ControlText(page, IDC_CARS_SOURCE_FIRST), L"6");
  TypeInto(page, IDC_CARS_SOURCE_FIRST + 3, L"77");
  EXPECT_EQ(Shown().numberSource[1][0][3], 77);
  Click(page, IDC_CARS_NUMBERS_EXPORT);
  ASSERT_FALSE(MessageTexts().empty());
  EXPECT_EQ(MessageTexts().back(), FILE_CHANGED);
  const int build = App().exeStatus;
  EXPECT_EQ(ExeI32(game, EXE_NUMBER_DESTINATIONS.offset[build] + 24 * 9), 256);
  EXPECT_EQ(ExeI32(game, EXE_NUMBER_DESTINATIONS.offset[build] + 24 * 9 + 4), 128);
  EXPECT_EQ(ExeI32(game, EXE_NUMBER_SOURCES.offset[build] + 96 * 9 + 48 + 12), 77);
  EXPECT_EQ(ExeI32(game, EXE_NUMBER_DESTINATIONS.offset[build] + 24 * 8), 241);  // team 8 untouched

  // An executable shorter than the tables: the message, no value changed.
  std::vector<uint8_t> exe;
  ASSERT_TRUE(ReadWholeFile(game + "\\ZRV.EXE", exe));
  exe.resize(EXE_NUMBER_SOURCES.offset[build] + 100);
  ASSERT_TRUE(WriteNewFile(game + "\\ZRV.EXE", exe.data(), exe.size()));
  const TeamRecord before = Shown();
  Click(page, IDC_CARS_NUMBERS_IMPORT);
  EXPECT_EQ(MessageTexts().back(), L"Erreur en lisant les données de Zarvora!");
  EXPECT_EQ(std::memcmp(&before, &Shown(), sizeof before), 0);

  // Without a recognised executable the game's buttons are off.
  App().exeStatus = EXE_UNKNOWN_VERSION;
  SendMessageW(page, MSG_CONFIG_CHANGED, 0, 0);
  EXPECT_FALSE(Enabled(page, IDC_CARS_IMPORT));
  EXPECT_FALSE(Enabled(page, IDC_CARS_EXPORT));
  EXPECT_FALSE(Enabled(page, IDC_CARS_NUMBERS_IMPORT));
  EXPECT_TRUE(Enabled(page, IDC_CARS_DESTINATION_FIRST));
}

TEST_F(CarsPageTest, LoadSaveDropAndBadFiles) {
  PickTeam(5);
  Click(page, IDC_CARS_SOFTWARE);
  // A Hardware JAM loaded in the Software view: a Software slot on a 24-bit working bitmap.
  prompts.AnswerFile(WideGamePath("ZRVJAMSH\\Liveries\\ARROWS98.JAM"));
  Click(page, IDC_CARS_LOAD);
  EXPECT_TRUE(MessageTexts().empty());
  ASSERT_EQ(Shown().carState[VARIANT_SOFTWARE], SLOT_FILE);
  BitmapFileInfo info;
  ASSERT_TRUE(ProbeBitmapFile(Shown().carPath[VARIANT_SOFTWARE], info));
  EXPECT_EQ(info.bitCount, 24);
  EXPECT_EQ(prompts.Of(L"open").back().text, L"Ouvrir la voiture Software");

  // "Enregistrer sous..." writes the shown car as an 8-bit BMP.
  prompts.AnswerFile(TestFile("saved.bmp"));
  Click(page, IDC_CARS_SAVE);
  ASSERT_TRUE(ProbeBitmapFile(TestFileAnsi("saved.bmp"), info));
  EXPECT_EQ(info.bitCount, 8);

  // A bitmap of the wrong size and a JAM with the wrong rows: the message, the slot as it was.
  const std::string path = Shown().carPath[VARIANT_SOFTWARE];
  std::vector<uint8_t> small(DibSize(256, 64, VARIANT_SOFTWARE));
  WriteDibHeader(small.data(), 256, 64, VARIANT_SOFTWARE);
  ASSERT_TRUE(SaveBitmapFile(TestFileAnsi("small.bmp"), small.data(), 256, 64));
  prompts.AnswerFile(TestFile("small.bmp"));
  Click(page, IDC_CARS_LOAD);
  EXPECT_EQ(MessageTexts().back(), BITMAP_FAILED);
  prompts.AnswerFile(WideGamePath("ZRVJAMS\\Liveries\\Pa_ferra.JAM"));
  Click(page, IDC_CARS_LOAD);
  EXPECT_EQ(MessageTexts().back(), L"Echeclors de l'importation du fichier JAM!");
  EXPECT_EQ(Shown().carState[VARIANT_SOFTWARE], SLOT_FILE);
  EXPECT_EQ(std::string(Shown().carPath[VARIANT_SOFTWARE]), path);

  // A BMP dropped from the file manager onto the preview loads as "Charger" does.
  const size_t before = MessageTexts().size();
  DropFile(page, TestFile("saved.bmp"), Middle(PreviewOf(page, IDC_CARS_PREVIEW)));
  PumpMessages(10);
  EXPECT_EQ(MessageTexts().size(), before);
  EXPECT_EQ(std::string(Shown().carPath[VARIANT_SOFTWARE]), TestFileAnsi("saved.bmp"));
  // Dropped beside the preview, or a file of another kind: nothing happens.
  DropFile(page, TestFile("small.bmp"), POINT{2, 2});
  ASSERT_TRUE(WriteNewFile(TestFileAnsi("notes.txt"), "x", 1));
  DropFile(page, TestFile("notes.txt"), Middle(PreviewOf(page, IDC_CARS_PREVIEW)));
  PumpMessages(10);
  EXPECT_EQ(std::string(Shown().carPath[VARIANT_SOFTWARE]), TestFileAnsi("saved.bmp"));
  Click(page, IDC_CARS_NUMBERS_IMPORT);  // the placement of the game beside the picture
  EXPECT_EQ(ControlText(page, IDC_CARS_DESTINATION_FIRST), L"237");
  SaveDocsScreenshot(main, L"cars-page");

  // The slot's file deleted: 1021 naming the file, and an untitled car set has nothing to fall back to.
  ASSERT_TRUE(DeleteFileAt(TestFileAnsi("saved.bmp")));
  Click(page, IDC_CARS_HARDWARE);
  Click(page, IDC_CARS_SOFTWARE);
  EXPECT_EQ(MessageTexts().back(), std::wstring(BITMAP_FAILED) + L"\n" + TestFile("saved.bmp"));
  EXPECT_EQ(Shown().carState[VARIANT_SOFTWARE], SLOT_EMPTY);
  EXPECT_TRUE(Visible(page, IDC_CARS_NO_SOFTWARE));

  // A right-click on an empty preview beeps.
  const size_t beeps = prompts.beeps.size();
  const POINT at = Middle(PreviewOf(page, IDC_CARS_PREVIEW));
  SendMessageW(page, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(prompts.beeps.size(), beeps + 1);
}
