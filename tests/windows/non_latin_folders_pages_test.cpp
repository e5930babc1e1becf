// The editor with the folders Windows users have beyond Windows-1252 (an account named "Łódź",
// "Ελληνικά" or "Русский"): a game there is identified, imported and exported from the cars page,
// a picture is saved and loaded there, a car set is saved there and names the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/bounded_text.h"
#include "game/game_exe.h"
#include "game_test_support.h"
#include "livery_pages_fixture.h"
#include "resources/ids_cars.h"
#include "resources/ids_shell.h"
#include "text/path_text.h"
#include "ui/main_window.h"

namespace {

const wchar_t* const FILE_CHANGED = L"Fichier modifi\u00e9 avec Succes !";

}  // namespace

class NonLatinFoldersTest : public LiveryPagesTest {};

TEST_F(NonLatinFoldersTest, GamePictureAndCarSetUnderPolishGreekAndRussianNames) {
  for (const wchar_t* name : {L"\u0141\u00f3d\u017a gra", L"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac",
                              L"\u0420\u0443\u0441\u0441\u043a\u0438\u0439"}) {
    SCOPED_TRACE(PathToUtf8(PathFromWide(name)));
    const std::wstring place = WideFromCp1252(folder) + L"\\" + name;
    ASSERT_TRUE(CreateDirectoryW(place.c_str(), nullptr));
    const std::wstring gameW = place + L"\\Zarvora";
    WriteStandinW(gameW);
    const std::string nonLatinGame = PathFromWide(gameW);
    ASSERT_TRUE(CopyBoundedText(App().gameFolder, PATH_CAPACITY, nonLatinGame));
    App().exeStatus = IdentifyGameExe(nonLatinGame);
    App().saveStatus = CheckSaveGameFile(nonLatinGame);
    ASSERT_GE(App().exeStatus, 0);

    HWND page = ShowTab(TAB_CARS);
    ASSERT_NE(page, nullptr);
    SendMessageW(page, MSG_CONFIG_CHANGED, 0, 0);
    PickTeam(3);
    Click(page, IDC_CARS_IMPORT);
    Click(page, IDC_CARS_GENERATE_SOFTWARE);
    const std::string jam = nonLatinGame + "\\ZRVJAMS\\Liveries\\MCLARE98.JAM";
    FileVersion before, after;
    ASSERT_TRUE(FileVersionOf(jam, before));
    const size_t shownBefore = MessageTexts().size();
    Click(page, IDC_CARS_EXPORT);
    ASSERT_EQ(MessageTexts().size(), shownBefore + 1);
    EXPECT_EQ(MessageTexts().back(), FILE_CHANGED);
    ASSERT_TRUE(FileVersionOf(jam, after));
    EXPECT_FALSE(after == before);  // written anew

    // The shown car saved as a picture under the name, and loaded back from there.
    const std::wstring picture = place + L"\\" + name + L".bmp";
    prompts.AnswerFile(picture);
    Click(page, IDC_CARS_SAVE);
    EXPECT_NE(GetFileAttributesW(picture.c_str()), INVALID_FILE_ATTRIBUTES);
    prompts.AnswerFile(picture);
    Click(page, IDC_CARS_LOAD);
    EXPECT_EQ(MessageTexts().size(), shownBefore + 1);  // no error

    // The car set saved there names the window with its own name.
    const std::wstring carset = place + L"\\\u00c9curie " + name + L".ZRV";
    prompts.AnswerFile(carset);
    Command(IDM_FILE_SAVE_AS);
    EXPECT_NE(GetFileAttributesW(carset.c_str()), INVALID_FILE_ATTRIBUTES);
    std::wstring title(static_cast<size_t>(GetWindowTextLengthW(main)), L'\0');
    title.resize(static_cast<size_t>(GetWindowTextW(main, title.data(), static_cast<int>(title.size()) + 1)));
    EXPECT_NE(title.find(name), std::wstring::npos) << title;
  }
}
