// The pit-stands page as the user works it on a stand-in installation: the sheet in both
// variants, the team's strip, strips exchanged by a double-click and moved with the teams when
// the pit-lane order changes by drag and drop or from the executable, files loaded (a dropped one
// too) and the "Ordre" explanation.
#include <gtest/gtest.h>

#include "game/game_layout.h"
#include "graphics/bitmap_file.h"
#include "graphics/jam_file.h"
#include "livery/pit_stands.h"
#include "livery_pages_fixture.h"
#include "resources/ids_pit_stands.h"
#include "ui/pit_stands_page.h"

namespace {

const uint8_t* ShownSheet(GraphicsVariant v) { return App().imageWork + (v == VARIANT_SOFTWARE ? 0 : 46120); }

// Strip s of a sheet's pixels (a copy).
std::vector<uint8_t> StripOf(const uint8_t* sheet, GraphicsVariant v, int s) {
  std::vector<uint8_t> strip(DibSize(256, 16, v));
  EXPECT_TRUE(ExtractPitStrip(sheet, v, s, strip.data()));
  return std::vector<uint8_t>(DibPixels(strip.data()), DibPixels(strip.data()) + DibStride(256, VariantBitCount(v)) * 16);
}

std::vector<std::vector<uint8_t>> AllStrips(GraphicsVariant v) {
  std::vector<std::vector<uint8_t>> strips;
  for (int s = 0; s < PIT_STRIP_COUNT; ++s) strips.push_back(StripOf(ShownSheet(v), v, s));
  return strips;
}

}  // namespace

class PitStandsPageTest : public LiveryPagesTest {
 protected:
  void SetUp() override {
    LiveryPagesTest::SetUp();
    UseDistinctCarSet();
    page = ShowTab(TAB_PIT_STANDS);
    ASSERT_NE(page, nullptr);
  }
  HWND List() const { return GetDlgItem(page, IDC_PIT_LANE_LIST); }
  int ItemTeam(int i) const { return static_cast<int>(SendMessageW(List(), LB_GETITEMDATA, static_cast<WPARAM>(i), 0)); }
  std::wstring ItemText(int i) const {
    wchar_t text[64] = L"";
    SendMessageW(List(), LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    return text;
  }
  void DoubleClickRow(int row) {
    const RECT r = PreviewOf(page, IDC_PIT_SHEET_PREVIEW);
    const int y = r.top + ((r.bottom - r.top) * (2 * row + 1)) / (2 * PIT_STRIP_COUNT);
    SendMessageW(page, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM((r.left + r.right) / 2, y));
    PumpMessages(5);
  }
  HWND page = nullptr;
};

TEST_F(PitStandsPageTest, SheetStripsDoubleClickAndThePitLaneOrderFromTheExecutable) {
  EXPECT_EQ(ControlText(page, IDC_PIT_TEAM_LABEL), L" Team 0 - Eng 0");
  ASSERT_EQ(SendMessageW(List(), LB_GETCOUNT, 0, 0), 11);
  EXPECT_EQ(ItemText(3), L" Team 3 - Eng 3");
  EXPECT_EQ(SendMessageW(List(), LB_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(Visible(page, IDC_PIT_SHEET_NO_HARDWARE));
  EXPECT_TRUE(Visible(page, IDC_PIT_STRIP_NO_HARDWARE));

  Click(page, IDC_PIT_SHEET_IMPORT);
  ASSERT_EQ(App().pitStands[VARIANT_HARDWARE].state, SLOT_GAME);
  EXPECT_FALSE(Visible(page, IDC_PIT_SHEET_NO_HARDWARE));
  const RECT strip = PreviewOf(page, IDC_PIT_STRIP_PREVIEW);
  EXPECT_GT(PaintedPixels(PictureOf(page), strip), (strip.right - strip.left) * (strip.bottom - strip.top) / 2);

  // Team 0 at position 0 shows strip 10; a double-click on it beeps, one on strip 4 exchanges them.
  const auto before = AllStrips(VARIANT_HARDWARE);
  const size_t beeps = prompts.beeps.size();
  DoubleClickRow(10);
  EXPECT_EQ(prompts.beeps.size(), beeps + 1);
  EXPECT_EQ(App().pitStands[VARIANT_HARDWARE].state, SLOT_GAME);
  DoubleClickRow(4);
  EXPECT_EQ(App().pitStands[VARIANT_HARDWARE].state, SLOT_FILE);
  const auto exchanged = AllStrips(VARIANT_HARDWARE);
  EXPECT_EQ(exchanged[10], before[4]);
  EXPECT_EQ(exchanged[4], before[10]);
  EXPECT_EQ(exchanged[0], before[0]);

  // The executable's order (team 1 first, team 0 second ...): the strips follow the teams.
  App().documentModified = 0;
  Click(page, IDC_PIT_ORDER_IMPORT);
  EXPECT_EQ(Team(0).pitPosition, 1);
  EXPECT_EQ(Team(1).pitPosition, 0);
  EXPECT_EQ(ItemTeam(0), 1);
  EXPECT_EQ(App().documentModified, 1u);
  const auto moved = AllStrips(VARIANT_HARDWARE);
  EXPECT_EQ(moved[PitStripOfPosition(1)], exchanged[PitStripOfPosition(0)]);  // team 0's picture
  EXPECT_EQ(moved[PitStripOfPosition(0)], exchanged[PitStripOfPosition(1)]);  // team 1's
  // The same order again changes nothing.
  App().documentModified = 0;
  Click(page, IDC_PIT_ORDER_IMPORT);
  EXPECT_EQ(App().documentModified, 0u);

  // "Ordre" explains the strip order.
  Click(page, IDC_PIT_ORDER_HELP);
  ASSERT_FALSE(prompts.Of(L"message").empty());
  const RecordedPrompt help = prompts.Of(L"message").back();
  EXPECT_EQ(help.caption, L"Ordre des fichier");
  EXPECT_EQ(help.text.rfind(L"L'ordre des images dans le fichier (PODGEN04.JAM)", 0), 0u);
  EXPECT_NE(help.text.find(L"bon ordre\u00a0:\n\n1) Sélectionnez"), std::wstring::npos);
  SaveDocsScreenshot(main, L"pit-stands-page");
}

TEST_F(PitStandsPageTest, DraggingTheFirstTeamToTheEndMovesItsStripInTheShownVariantOnly) {
  Click(page, IDC_PIT_SOFTWARE);
  Click(page, IDC_PIT_SHEET_IMPORT);
  Click(page, IDC_PIT_HARDWARE);
  Click(page, IDC_PIT_SHEET_IMPORT);
  const auto hardware = AllStrips(VARIANT_HARDWARE), software = AllStrips(VARIANT_SOFTWARE);

  const int h = static_cast<int>(SendMessageW(List(), LB_GETITEMHEIGHT, 0, 0));
  RECT client;
  GetClientRect(List(), &client);
  ASSERT_GT(client.bottom, 11 * h + 2) << "the list leaves room below its last item";
  PostMessageW(List(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, h / 2));
  PostMessageW(List(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 3 * h + 1));
  PostMessageW(List(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 11 * h + 2));
  PostMessageW(List(), WM_LBUTTONUP, 0, MAKELPARAM(10, 11 * h + 2));
  PumpMessages(50);

  EXPECT_EQ(ItemTeam(10), 0);
  EXPECT_EQ(ItemTeam(0), 1);
  EXPECT_EQ(Team(0).pitPosition, 10);
  for (int t = 1; t < TEAM_COUNT; ++t) EXPECT_EQ(Team(t).pitPosition, t - 1) << t;
  const auto after = AllStrips(VARIANT_HARDWARE);
  EXPECT_EQ(after[PitStripOfPosition(10)], hardware[PitStripOfPosition(0)]);
  for (int t = 1; t < TEAM_COUNT; ++t) EXPECT_EQ(after[PitStripOfPosition(t - 1)], hardware[PitStripOfPosition(t)]) << t;
  EXPECT_EQ(App().pitStands[VARIANT_SOFTWARE].state, SLOT_GAME);  // the other variant keeps its order
  Click(page, IDC_PIT_SOFTWARE);
  EXPECT_EQ(AllStrips(VARIANT_SOFTWARE), software);

  // "Exporter" writes the list's order into the executable.
  Click(page, IDC_PIT_ORDER_EXPORT);
  EXPECT_EQ(MessageTexts().back(), L"Fichier modifié avec Succes !");
  uint8_t table[TEAM_COUNT];
  ASSERT_TRUE(ReadFileRange(game + "\\ZRV.EXE", EXE_PIT_ORDER.offset[App().exeStatus], table, sizeof table));
  EXPECT_EQ(table[0], 2);
  EXPECT_EQ(table[10], 1);

  App().exeStatus = EXE_NOT_FOUND;
  SendMessageW(page, MSG_CONFIG_CHANGED, 0, 0);
  EXPECT_FALSE(Enabled(page, IDC_PIT_ORDER_IMPORT));
  EXPECT_FALSE(Enabled(page, IDC_PIT_SHEET_IMPORT));
  EXPECT_TRUE(Enabled(page, IDC_PIT_SHEET_SAVE));
}

TEST_F(PitStandsPageTest, StripAndSheetFilesDropsConversionAndRemove) {
  // A strip of 256 x 16 loaded into an empty sheet: the rest stays transparent.
  std::vector<uint8_t> sheet(DibSize(256, 176, VARIANT_SOFTWARE)), one(DibSize(256, 16, VARIANT_SOFTWARE));
  ASSERT_TRUE(JamRead(game, 59, VARIANT_SOFTWARE, 176, 11, sheet.data()));
  ASSERT_TRUE(ExtractPitStrip(sheet.data(), VARIANT_SOFTWARE, 3, one.data()));
  ASSERT_TRUE(SaveBitmapFile(TestFileAnsi("strip.bmp"), one.data(), 256, 16));
  Click(page, IDC_PIT_SOFTWARE);
  prompts.AnswerFile(TestFile("strip.bmp"));
  Click(page, IDC_PIT_STRIP_LOAD);
  EXPECT_EQ(prompts.Of(L"open").back().text, L"Charge les graphiques software des tribunes");
  ASSERT_EQ(App().pitStands[VARIANT_SOFTWARE].state, SLOT_FILE);
  EXPECT_EQ(StripOf(ShownSheet(VARIANT_SOFTWARE), VARIANT_SOFTWARE, 10), StripOf(sheet.data(), VARIANT_SOFTWARE, 3));
  EXPECT_EQ(StripOf(ShownSheet(VARIANT_SOFTWARE), VARIANT_SOFTWARE, 0), std::vector<uint8_t>(256 * 16, 0));

  // A bitmap of the wrong size for the strip: 1021, nothing changed.
  prompts.AnswerFile(WideGamePath("ZRVJAMS\\GenJam\\Podgen04.JAM"));
  Click(page, IDC_PIT_STRIP_LOAD);
  EXPECT_EQ(MessageTexts().back(), L"Echech lors de l'ouverture du bitmap!");

  // The game's Hardware sheet file dropped onto the sheet preview of the Software view.
  DropFile(page, WideGamePath("ZRVJAMSH\\GenJam\\Podgen04.JAM"), Middle(PreviewOf(page, IDC_PIT_SHEET_PREVIEW)));
  PumpMessages(10);
  EXPECT_EQ(App().pitStands[VARIANT_SOFTWARE].state, SLOT_FILE);
  BitmapFileInfo info;
  ASSERT_TRUE(ProbeBitmapFile(App().pitStands[VARIANT_SOFTWARE].path, info));
  EXPECT_EQ(info.bitCount, 24);

  // "Générer Hardware >>", "Enregistrer sous..." of the sheet and of the strip, "Enlever".
  Click(page, IDC_PIT_GENERATE_HARDWARE);
  ASSERT_TRUE(IsDlgButtonChecked(page, IDC_PIT_HARDWARE));
  EXPECT_EQ(App().pitStands[VARIANT_HARDWARE].state, SLOT_CONVERTED);
  prompts.AnswerFile(TestFile("sheet.bmp"));
  Click(page, IDC_PIT_SHEET_SAVE);
  ASSERT_TRUE(ProbeBitmapFile(TestFileAnsi("sheet.bmp"), info));
  EXPECT_EQ(info.height, 176);
  prompts.AnswerFile(TestFile("mine.bmp"));
  Click(page, IDC_PIT_STRIP_SAVE);
  ASSERT_TRUE(ProbeBitmapFile(TestFileAnsi("mine.bmp"), info));
  EXPECT_EQ(info.height, 16);
  Click(page, IDC_PIT_SOFTWARE);
  prompts.AnswerMessage(IDYES);
  Click(page, IDC_PIT_SHEET_REMOVE);
  EXPECT_EQ(App().pitStands[VARIANT_SOFTWARE].state, SLOT_EMPTY);
  EXPECT_EQ(App().pitStands[VARIANT_HARDWARE].state, SLOT_EMPTY);
  EXPECT_TRUE(Visible(page, IDC_PIT_SHEET_NO_SOFTWARE));
}
