// Pictures as modders have them, in the real pages: the "Tramage" box beside each page's Software
// conversion is one setting kept in the settings file, and "Charger", a drop and "Enregistrer
// sous..." take and write PNG files.
#include <gtest/gtest.h>

#include "graphics/bitmap_file.h"
#include "graphics/conversion.h"
#include "graphics/packed_dib.h"
#include "graphics/png_file.h"
#include "livery_pages_fixture.h"
#include "platform/file_system.h"
#include "resources/ids_cars.h"
#include "resources/ids_graphics.h"
#include "resources/string_table.h"

namespace {

constexpr int CAR_W = 256, CAR_H = 384;

std::vector<uint8_t> Gradient() {
  std::vector<uint8_t> image(DibSize(CAR_W, CAR_H, VARIANT_HARDWARE));
  WriteDibHeader(image.data(), CAR_W, CAR_H, VARIANT_HARDWARE);
  for (int y = 0; y < CAR_H; ++y)
    for (int x = 0; x < CAR_W; ++x) {
      uint8_t* p = DibPixels(image.data()) + DibStride(CAR_W, 24) * y + 3 * x;
      p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y * 2 / 3), p[2] = static_cast<uint8_t>(255 - x / 2);
    }
  return image;
}

}  // namespace

class PicturePagesTest : public LiveryPagesTest {};

TEST_F(PicturePagesTest, TheTramageBoxIsOneSettingOnEveryPageWithASoftwareConversion) {
  HWND page = ShowTab(TAB_CARS);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(ControlText(page, IDC_DITHER_CHECK), WideFromCp1252(std::string(StringText(IDS_DITHER_CHECK))));
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_DITHER_CHECK), BST_UNCHECKED);
  Click(page, IDC_DITHER_CHECK);
  EXPECT_EQ(App().ditherConversions, 1);
  EXPECT_NE(ReadSettings().find("Tramage=1"), std::string::npos) << ReadSettings();
  for (int tab : {TAB_COCKPITS, TAB_HELMETS, TAB_PIT_CREW, TAB_PIT_STANDS}) {
    page = ShowTab(tab);
    ASSERT_NE(page, nullptr) << tab;
    ASSERT_NE(GetDlgItem(page, IDC_DITHER_CHECK), nullptr) << tab;
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_DITHER_CHECK))) << tab;
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_DITHER_CHECK), BST_CHECKED) << tab << ": the same choice everywhere";
  }
  Click(page, IDC_DITHER_CHECK);
  EXPECT_EQ(App().ditherConversions, 0);
  EXPECT_NE(ReadSettings().find("Tramage=0"), std::string::npos);
}

TEST_F(PicturePagesTest, ThePagesLoadDropAndSavePngFiles) {
  const std::vector<uint8_t> picture = Gradient();
  const std::string png = folder + "\\livery.png";
  ASSERT_TRUE(SaveBitmapFile(png, picture.data(), CAR_W, CAR_H));
  HWND page = ShowTab(TAB_CARS);
  ASSERT_NE(page, nullptr);
  PickTeam(1);
  Click(page, IDC_CARS_SOFTWARE);
  Click(page, IDC_DITHER_CHECK);  // dithered, as the box says
  prompts.AnswerFile(TestFile("livery.png"));
  Click(page, IDC_CARS_LOAD);
  EXPECT_TRUE(MessageTexts().empty()) << (MessageTexts().empty() ? L"" : MessageTexts()[0]);
  ASSERT_EQ(Team(1).carState[VARIANT_SOFTWARE], SLOT_FILE);
  std::vector<uint8_t> expected(DibSize(CAR_W, CAR_H, VARIANT_SOFTWARE));
  ASSERT_TRUE(HardwareToSoftware(picture.data(), CAR_W, CAR_H, expected.data(), false, CONVERSION_DITHER));

  // "Enregistrer sous..." with a name ending in .png writes a palette PNG of exactly those indexes.
  prompts.AnswerFile(TestFile("saved.png"));
  Click(page, IDC_CARS_SAVE);
  std::vector<uint8_t> saved;
  ASSERT_TRUE(ReadWholeFile(folder + "\\saved.png", saved));
  PngFileInfo info;
  ASSERT_TRUE(CheckPngFile(saved.data(), saved.size(), info)) << "a PNG file, not a BMP renamed";
  EXPECT_EQ(info.colourType, 3);
  std::vector<uint8_t> back(expected.size());
  ASSERT_TRUE(LoadBitmapFile(folder + "\\saved.png", CAR_W, CAR_H, VARIANT_SOFTWARE, back.data()));
  EXPECT_EQ(back, expected);

  // A PNG dropped on the preview of another team loads as "Charger" would.
  PickTeam(2);
  Click(page, IDC_CARS_SOFTWARE);
  DropFile(page, TestFile("livery.png"), Middle(PreviewOf(page, IDC_CARS_PREVIEW)));
  PumpMessages(10);
  EXPECT_EQ(Team(2).carState[VARIANT_SOFTWARE], SLOT_FILE);
  EXPECT_STREQ(Team(2).carPath[VARIANT_SOFTWARE], png.c_str());
}
