// The tyres page as the user works it on a stand-in game: the two sets and their names (which
// label the teams page's tyre choice), the half load with its working file, the Hardware write and
// read with the key-colour columns, the rain export and its tread files, refused files and drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "graphics/jam_names.h"
#include "helmets_tyres_pages_fixture.h"
#include "livery/tyres.h"
#include "resources/ids_teams.h"
#include "resources/ids_tyres.h"
#include "ui/tyres_page.h"

namespace {

const wchar_t* const WRITTEN = L"Fichier modifié avec Succes !";

Bytes FileBytes(const std::string& path) {
  Bytes bytes;
  if (!ReadWholeFile(path, bytes)) bytes.clear();
  return bytes;
}

}  // namespace

class TyresPageTest : public HelmetsTyresPagesTest {
 protected:
  void SetUp() override {
    HelmetsTyresPagesTest::SetUp();
    page = StartOnPage(TAB_TYRES, TyresPageProc, IDD_PAGE_TYRES);
    ASSERT_NE(page, nullptr);
    // The modes last for the run: start from the whole textures.
    Click(page, IDC_TYRES_LEFT_MODE_FIRST);
    Click(page, IDC_TYRES_RIGHT_MODE_FIRST);
  }
  bool Checked(int control) const { return IsDlgButtonChecked(page, control) == BST_CHECKED; }
  std::string TechJam() const { return game + "\\ZRVJAMSH\\TechJam"; }
  std::map<std::string, Bytes> TechJamFiles() const {
    std::map<std::string, Bytes> files;
    for (const std::string& name : ListFiles(TechJam())) files[name] = FileBytes(TechJam() + "\\" + name);
    return files;
  }
  HWND page = nullptr;
};

TEST_F(TyresPageTest, SetsNamesAndTheHalfLoad) {
  EXPECT_FALSE(IsWindowVisible(TeamList()));
  EXPECT_EQ(ControlText(page, IDC_TYRES_SET_FIRST), L"Pneu 1");
  EXPECT_EQ(ControlText(page, IDC_TYRES_SET_FIRST + 1), L"Pneu 2");
  EXPECT_EQ(ControlText(page, IDC_TYRES_NAME), L"Pneu 1");
  EXPECT_TRUE(Checked(IDC_TYRES_SET_FIRST));
  EXPECT_TRUE(Checked(IDC_TYRES_LEFT_MODE_FIRST));
  EXPECT_TRUE(Checked(IDC_TYRES_RIGHT_MODE_FIRST));
  EXPECT_TRUE(Visible(page, IDC_TYRES_LEFT_NONE));
  EXPECT_TRUE(Visible(page, IDC_TYRES_RIGHT_NONE));
  EXPECT_EQ(ControlText(page, IDC_TYRES_RIGHT_GROUP), L"Pneu Interne Hardware");
  EXPECT_FALSE(Enabled(page, IDC_TYRES_RIGHT_EXPORT));
  EXPECT_FALSE(Enabled(page, IDC_TYRES_RIGHT_REMOVE));
  EXPECT_TRUE(Enabled(page, IDC_TYRES_RIGHT_IMPORT));

  // A 640 x 480 half while "WHEEL.BMP" is chosen: the top half, kept in a working file.
  AnswerFile(TyreHalfPath(game, 1, TYRE_HARDWARE_TEXTURE, 1));
  Click(page, IDC_TYRES_RIGHT_LOAD);
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(prompts.Of(L"open").back().text, L"Ouvrir les pneus Hardware");
  EXPECT_EQ(App().tyres[0].textureState[1], SLOT_FILE);
  const std::string work = std::string(App().workFolder) + "\\Tyres01.tmp";
  EXPECT_STREQ(App().tyres[0].texturePath[1], work.c_str());
  EXPECT_FALSE(Visible(page, IDC_TYRES_RIGHT_NONE));
  EXPECT_FALSE(Visible(page, IDC_TYRES_RIGHT_NO_DISPLAY));
  EXPECT_EQ(App().documentModified, 1u);
  Bytes half(TyreGraphicSize(TYRE_HARDWARE_TEXTURE));
  ASSERT_TRUE(ReadHardwareTyre(game, half.data(), 1, TYRE_HALF_TOP));
  Bytes texture(TyreGraphicSize(TYRE_HARDWARE_TEXTURE));
  ASSERT_TRUE(LoadBitmapFile(work, 512, 960, VARIANT_HARDWARE, texture.data()));
  for (int y = 0; y < 480; ++y) ASSERT_EQ(std::memcmp(DibPictureRow(texture.data(), y), DibPictureRow(half.data(), y), 1536), 0) << y;
  // The preview draws it: the top-left corner of the picture is the texture's first pixel.
  const RECT area = PreviewOf(page, IDC_TYRES_HARDWARE_PREVIEW);
  EXPECT_EQ(DrawnBy(page, false).At(area.left, area.top), BgrToRgb(DibPictureRow(texture.data(), 0)));

  // Set 2 is empty; back on set 1 the texture reads back from its working file.
  Click(page, IDC_TYRES_SET_FIRST + 1);
  EXPECT_EQ(ControlText(page, IDC_TYRES_NAME), L"Pneu 2");
  EXPECT_TRUE(Visible(page, IDC_TYRES_RIGHT_NONE));
  Click(page, IDC_TYRES_SET_FIRST);
  EXPECT_FALSE(Visible(page, IDC_TYRES_RIGHT_NONE));
  EXPECT_FALSE(Visible(page, IDC_TYRES_RIGHT_NO_DISPLAY));
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(DrawnBy(page, false).At(area.left, area.top), BgrToRgb(DibPictureRow(texture.data(), 0)));

  // The name: typed, stored, labelling the set's button and the teams page's tyre choice.
  TypeInto(page, IDC_TYRES_NAME, L"Pluie Forte");
  EXPECT_STREQ(App().tyres[0].name, "Pluie Forte");
  EXPECT_EQ(ControlText(page, IDC_TYRES_SET_FIRST), L"Pluie Forte");

  // The rain modes switch the right area and its title.
  Click(page, IDC_TYRES_RIGHT_MODE_FIRST + 3);
  EXPECT_EQ(ControlText(page, IDC_TYRES_RIGHT_GROUP), L"Pneu de pluie software et hardware ");
  EXPECT_TRUE(Visible(page, IDC_TYRES_RAIN_PREVIEW));
  EXPECT_FALSE(Visible(page, IDC_TYRES_HARDWARE_PREVIEW));
  EXPECT_TRUE(Visible(page, IDC_TYRES_RIGHT_NONE));

  // The left side: the game's Software texture, then a JAM file of the wrong height refused.
  Click(page, IDC_TYRES_LEFT_IMPORT);
  EXPECT_EQ(App().tyres[0].textureState[0], SLOT_GAME);
  EXPECT_FALSE(Enabled(page, IDC_TYRES_LEFT_IMPORT));
  EXPECT_FALSE(Enabled(page, IDC_TYRES_LEFT_EXPORT));
  EXPECT_TRUE(Enabled(page, IDC_TYRES_LEFT_SAVE));
  Click(page, IDC_TYRES_RIGHT_IMPORT);
  EXPECT_EQ(App().tyres[0].rainState, SLOT_GAME);
  EXPECT_FALSE(Visible(page, IDC_TYRES_RIGHT_NONE));
  Click(page, IDC_TYRES_LEFT_MODE_FIRST + 1);
  SaveDrawnPicture(page, L"tyres-page");
  TypeInto(page, IDC_TYRES_NAME, std::wstring(40, L'n'));
  EXPECT_EQ(std::string(App().tyres[0].name), std::string(31, 'n'));
  AnswerFile(JamPath(game, JAM_ID_HELMETS_D, VARIANT_SOFTWARE));
  Click(page, IDC_TYRES_LEFT_LOAD);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], L"Echeclors de l'importation du fichier JAM!");
  EXPECT_EQ(App().tyres[0].textureState[0], SLOT_GAME);

  // The teams page offers the sets by their names.
  HWND teams = ShowTeamsPage();
  EXPECT_EQ(ControlText(teams, IDC_TEAMS_TYRE_MAKER_FIRST), std::wstring(31, L'n'));
  EXPECT_EQ(ControlText(teams, IDC_TEAMS_TYRE_MAKER_FIRST + 1), L"Pneu 2");
}

TEST_F(TyresPageTest, HardwareWriteAndReadKeepTheKeyColumns) {
  // Set 2, a whole texture bitmap; "WHXX0.BMP" exports only the top half's bitmap.
  Click(page, IDC_TYRES_SET_FIRST + 1);
  const std::string whole = TestBitmap("whole.bmp", 512, 960, VARIANT_HARDWARE, 7);
  Bytes picture(TyreGraphicSize(TYRE_HARDWARE_TEXTURE));
  ASSERT_TRUE(LoadBitmapFile(whole, 512, 960, VARIANT_HARDWARE, picture.data()));
  AnswerFile(whole);
  Click(page, IDC_TYRES_RIGHT_LOAD);
  EXPECT_STREQ(App().tyres[1].texturePath[1], whole.c_str());
  Click(page, IDC_TYRES_RIGHT_MODE_FIRST + 1);
  const std::map<std::string, Bytes> before = TechJamFiles();
  Click(page, IDC_TYRES_RIGHT_EXPORT);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], WRITTEN);
  std::set<std::string> changed;
  for (const auto& [name, bytes] : TechJamFiles())
    if (!before.count(name) || before.at(name) != bytes) changed.insert(name);
  EXPECT_EQ(changed, std::set<std::string>{"Whbridg0.bmp"});
  const Bytes file = FileBytes(TyreHalfPath(game, 1, TYRE_HARDWARE_TEXTURE, 1));
  ASSERT_EQ(file.size(), 54u + 1920u * 480u);
  for (int r = 0; r < 480; r += 5)
    for (int x : {256, 513, 639}) {
      const uint8_t* p = file.data() + 54 + 1920 * r + 3 * x;
      ASSERT_EQ(BgrToRgb(p), 0xFF00FFu) << r << " " << x;
    }
  // Removed, then imported in the same mode: the top half comes back exactly.
  prompts.AnswerMessage(IDYES);
  Click(page, IDC_TYRES_RIGHT_REMOVE);
  EXPECT_EQ(App().tyres[1].textureState[1], SLOT_EMPTY);
  EXPECT_TRUE(Visible(page, IDC_TYRES_RIGHT_NONE));
  Click(page, IDC_TYRES_RIGHT_IMPORT);
  EXPECT_EQ(App().tyres[1].textureState[1], SLOT_FILE);
  Bytes back(TyreGraphicSize(TYRE_HARDWARE_TEXTURE));
  ASSERT_TRUE(LoadBitmapFile(App().tyres[1].texturePath[1], 512, 960, VARIANT_HARDWARE, back.data()));
  for (int y = 0; y < 480; ++y) ASSERT_EQ(std::memcmp(DibPictureRow(back.data(), y), DibPictureRow(picture.data(), y), 1536), 0) << y;
  // Saved as a half: the same file as the export wrote.
  AnswerFile(File("half.bmp"));
  Click(page, IDC_TYRES_RIGHT_SAVE);
  EXPECT_EQ(FileBytes(File("half.bmp")), file);
}

TEST_F(TyresPageTest, RainExportWritesItsTreadFilesAndDropsLoad) {
  Click(page, IDC_TYRES_SET_FIRST + 1);
  Click(page, IDC_TYRES_RIGHT_MODE_FIRST + 3);
  // A rain texture with black and the transparent colour in its first strip, dropped on the area.
  Bytes rain = TestPicture(256, 400, VARIANT_HARDWARE, 9);
  for (int x = 0; x < 32; ++x) {
    std::memset(const_cast<uint8_t*>(DibPictureRow(rain.data(), 3)) + 3 * x, 0, 3);
    uint8_t* p = const_cast<uint8_t*>(DibPictureRow(rain.data(), 4)) + 3 * x;
    p[0] = 0x67, p[1] = 0x67, p[2] = 0x3F;
  }
  ASSERT_TRUE(SaveBitmapFile(File("rain.bmp"), rain.data(), 256, 400));
  const RECT area = PreviewOf(page, IDC_TYRES_RAIN_PREVIEW);
  DropFile(page, File("rain.bmp"), (area.left + area.right) / 2, (area.top + area.bottom) / 2);
  EXPECT_EQ(App().tyres[1].rainState, SLOT_FILE);
  EXPECT_STREQ(App().tyres[1].rainPath, File("rain.bmp").c_str());
  const std::map<std::string, Bytes> before = TechJamFiles();
  Click(page, IDC_TYRES_RIGHT_EXPORT);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], WRITTEN);
  std::set<std::string> changed;
  for (const auto& [name, bytes] : TechJamFiles())
    if (!before.count(name) || before.at(name) != bytes) changed.insert(name);
  const std::set<std::string> expected = {"treadbs1_art.bmp", "treadbs2_art.bmp", "tread20.bin", "tread21.bin",
                                          "tread22.bin",      "tread23.bin",      "tread30.bin", "tread31.bin",
                                          "tread32.bin",      "tread33.bin"};
  EXPECT_EQ(changed, expected);
  EXPECT_TRUE(before.count("tread33.bin"));  // the game's own, rewritten
  for (const std::string& name : expected) {
    if (name.find(".bin") == std::string::npos) continue;
    const Bytes strip = FileBytes(TechJam() + "\\" + name);
    ASSERT_EQ(strip.size(), 12800u) << name;
    EXPECT_EQ(std::count(strip.begin(), strip.end(), 0), 0) << name;
  }
  const Bytes first = FileBytes(TechJam() + "\\tread20.bin");
  EXPECT_EQ(first[(49 - 3) * 256 + 5], 1);   // black
  EXPECT_EQ(first[(49 - 4) * 256 + 5], 16);  // the transparent colour

  // A Software texture dropped on the left preview; something else refused with 1021.
  const std::string software = TestBitmap("wheel.bmp", 256, 512, VARIANT_SOFTWARE, 2);
  const RECT left = PreviewOf(page, IDC_TYRES_LEFT_PREVIEW);
  DropFile(page, software, left.left + 10, left.top + 10);
  EXPECT_EQ(App().tyres[1].textureState[0], SLOT_FILE);
  EXPECT_STREQ(App().tyres[1].texturePath[0], software.c_str());
  EXPECT_FALSE(Visible(page, IDC_TYRES_LEFT_NONE));
  DropFile(page, TestBitmap("odd.bmp", 30, 30, VARIANT_SOFTWARE, 1), left.left + 10, left.top + 10);
  ASSERT_EQ(MessageTexts().size(), 2u);
  EXPECT_EQ(MessageTexts()[1], L"Echech lors de l'ouverture du bitmap!");
  EXPECT_STREQ(App().tyres[1].texturePath[0], software.c_str());

  // A missing Hardware folder: the export fails with 1024 and creates nothing.
  for (const auto& entry : TechJamFiles()) ASSERT_TRUE(DeleteFileAt(TechJam() + "\\" + entry.first));
  ASSERT_TRUE(RemoveFolderAt(TechJam()));
  Click(page, IDC_TYRES_RIGHT_EXPORT);
  ASSERT_EQ(MessageTexts().size(), 3u);
  EXPECT_EQ(MessageTexts()[2], L"Incapable de Modifier le Fichier JAM!\n" +
                                   WideFromCp1252(TyreHalfPath(game, 1, TYRE_RAIN_TEXTURE, TYRE_HALF_TOP)) + L"\n" +
                                   WideFromCp1252(TyreHalfPath(game, 1, TYRE_RAIN_TEXTURE, TYRE_HALF_BOTTOM)));
  EXPECT_FALSE(FolderExists(TechJam()));
}
