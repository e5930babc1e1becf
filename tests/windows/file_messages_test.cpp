// Messages about a file name the file on a second line below the program's message, and one
// trouble makes one message: a bitmap that went missing is not reported a second time as the
// car set's failure when the fetch falls back to a car set that never held the picture.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/jam_names.h"
#include "livery_pages_fixture.h"
#include "resources/ids_cars.h"
#include "ui/livery_page.h"

namespace {

const std::wstring BITMAP_FAILED = L"Echech lors de l'ouverture du bitmap!";
const std::wstring JAM_WRITE_FAILED = L"Incapable de Modifier le Fichier JAM!";
const std::wstring JAM_IMPORT_FAILED = L"Echeclors de l'importation du fichier JAM!";

class FileMessagesTest : public LiveryPagesTest {
 protected:
  void SetUp() override {
    LiveryPagesTest::SetUp();
    page = ShowTab(TAB_CARS);
    ASSERT_NE(page, nullptr);
    PickTeam(3);
    Click(page, IDC_CARS_SOFTWARE);
  }
  // Team 3's Software car loaded from a bitmap file of the test (made from a car of the game).
  std::wstring CarBitmap(const char* name) {
    Click(page, IDC_CARS_SOFTWARE);  // a page that re-read the car set shows what it holds
    prompts.AnswerFile(WideGamePath("ZRVJAMS\\Liveries\\ARROWS98.JAM"));
    Click(page, IDC_CARS_LOAD);
    prompts.AnswerFile(TestFile(name));
    Click(page, IDC_CARS_SAVE);
    prompts.AnswerFile(TestFile(name));
    Click(page, IDC_CARS_LOAD);
    EXPECT_EQ(std::string(App().teams[3].carPath[VARIANT_SOFTWARE]), TestFileAnsi(name))
        << (MessageTexts().empty() ? std::string("no message") : Cp1252FromWide(MessageTexts().back()));
    return TestFile(name);
  }
  HWND page = nullptr;
};

}  // namespace

TEST_F(FileMessagesTest, AMissingBitmapIsOneMessageNamingItEvenWhenTheCarSetHasNoPicture) {
  // A car set saved while team 3 had no Software car: its file holds no picture to fall back to.
  App().teams[3].carState[VARIANT_SOFTWARE] = SLOT_EMPTY;
  prompts.AnswerFile(TestFile("season.ZRV"));
  Command(IDM_FILE_SAVE_AS);
  ASSERT_NE(App().documentVersion, 0u);
  const std::wstring bitmap = CarBitmap("car3.bmp");
  ASSERT_TRUE(DeleteFileAt(TestFileAnsi("car3.bmp")));
  const size_t before = MessageTexts().size();

  Click(page, IDC_CARS_HARDWARE);
  Click(page, IDC_CARS_SOFTWARE);  // the fetch: the bitmap, then the car set
  const std::vector<std::wstring> texts = MessageTexts();
  ASSERT_EQ(texts.size(), before + 1) << "one trouble, one message";
  EXPECT_EQ(texts.back(), BITMAP_FAILED + L"\n" + bitmap);
  EXPECT_EQ(App().teams[3].carState[VARIANT_SOFTWARE], SLOT_EMPTY);
}

TEST_F(FileMessagesTest, JamFilesThatCannotBeReadOrWrittenAreNamed) {
  const std::wstring bitmap = CarBitmap("car3.bmp");
  // The game's JAM file of team 3's car, damaged: neither its import nor the export can use it.
  const std::string jam = LiveryGameFile(GRAPHIC_CAR, 3, VARIANT_SOFTWARE);
  ASSERT_FALSE(jam.empty());
  ASSERT_TRUE(FileExists(jam));
  ASSERT_TRUE(WriteNewFile(jam, "not a JAM file", 14));

  Click(page, IDC_CARS_EXPORT);
  ASSERT_FALSE(MessageTexts().empty());
  EXPECT_EQ(MessageTexts().back(), JAM_WRITE_FAILED + L"\n" + WideFromCp1252(jam));
  Click(page, IDC_CARS_IMPORT);
  EXPECT_EQ(MessageTexts().back(), JAM_IMPORT_FAILED + L"\n" + WideFromCp1252(jam));
}
