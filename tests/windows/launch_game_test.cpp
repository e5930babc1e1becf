// Starting the game for real: the stand-in ZRV.EXE of the Windows build is a small program that
// lists the season its own file holds, so a launch shows whether the game started and what it
// would race with.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "dialogs_fixture.h"
#include "document/new_car_set.h"
#include "game/game_exe.h"
#include "game/game_tables.h"
#include "game_test_support.h"
#include "ui/config_dialog.h"

namespace {

// The current folder, however long (the system gives the size it needs when asked with none).
std::wstring CurrentFolder() {
  std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
  folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  return folder;
}

constexpr const wchar_t* GAME_WINDOW_CLASS = L"ZarvoraStandIn";

// The game window of the program started from `exe`: other tests may run their own games at the
// same time, so the window is told by the file its process runs.
struct GameSearch {
  std::wstring exe;
  HWND found = nullptr;
};

BOOL CALLBACK FindGameOf(HWND window, LPARAM searchAddress) {
  auto* search = reinterpret_cast<GameSearch*>(searchAddress);
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  if (std::wcscmp(className, GAME_WINDOW_CLASS) != 0) return TRUE;
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (!process) return TRUE;
  std::wstring image(32768, L'\0');  // the longest path the system has
  DWORD length = static_cast<DWORD>(image.size());
  const bool same =
      QueryFullProcessImageNameW(process, 0, image.data(), &length) && _wcsicmp(image.c_str(), search->exe.c_str()) == 0;
  CloseHandle(process);
  if (!same) return TRUE;
  search->found = window;
  return FALSE;
}

HWND GameWindowOf(const std::wstring& exe) {
  GameSearch search{exe};
  EnumWindows(FindGameOf, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForGameWindow(const std::wstring& exe, int milliseconds) {
  for (int waited = 0; waited < milliseconds; waited += 100) {
    if (HWND window = GameWindowOf(exe)) return window;
    PumpMessages(100);
  }
  return nullptr;
}

// Closes the game's window as its user would and waits for its process to end.
bool CloseGame(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId);
  PostMessageW(window, WM_CLOSE, 0, 0);
  bool ended = process && WaitForSingleObject(process, 20000) == WAIT_OBJECT_0;
  if (process && !ended) TerminateProcess(process, 1);
  if (process) CloseHandle(process);
  return ended;
}

// The game fills its listing after its window appears: this waits for it (at most a few seconds).
std::wstring GameListing(HWND window) {
  for (int waited = 0;; waited += 100) {
    HWND list = FindWindowExW(window, nullptr, L"EDIT", nullptr);
    wchar_t text[8192] = {};
    if (list) SendMessageW(list, WM_GETTEXT, 8192, reinterpret_cast<LPARAM>(text));
    if (text[0] || waited >= 20000) return text;
    PumpMessages(100);
  }
}

class LaunchGameTest : public DialogsFixture {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    savedDirectory_ = CurrentFolder();
  }
  void TearDown() override {
    if (!exe_.empty())
      if (HWND left = GameWindowOf(exe_)) CloseGame(left);
    SetCurrentDirectoryW(savedDirectory_.c_str());
    DialogsFixture::TearDown();
  }

  std::string Standin(const std::wstring& options) {
    const std::string folder = folder_ + "\\Zarvora";
    WriteStandinW(Wide(folder), options);
    exe_ = Wide(folder) + L"\\ZRV.EXE";
    std::strcpy(App().gameFolder, folder.c_str());
    App().exeStatus = IdentifyGameExe(folder);
    App().saveStatus = CheckSaveGameFile(folder);
    return folder;
  }

  std::wstring savedDirectory_;
  std::wstring exe_;
};

TEST_F(LaunchGameTest, StartsTheStandinGameWhichListsItsSeason) {
  const std::string folder = Standin(L"--build 1");
  ASSERT_EQ(App().exeStatus, 1);
  ASSERT_TRUE(LaunchGame());
  HWND game = WaitForGameWindow(exe_, 30000);
  ASSERT_NE(game, nullptr) << "the game's window did not appear";
  EXPECT_EQ(WindowText(game), L"Zarvora v1.13");
  const std::wstring listing = GameListing(game);
  EXPECT_NE(listing.find(L" 1. Valtera - Korsa V10  (835 BHP)"), std::wstring::npos) << listing;
  EXPECT_NE(listing.find(L"[05] Henrik Solvang (S)"), std::wstring::npos);
  EXPECT_NE(listing.find(L"[27] Hugo Weissmann"), std::wstring::npos);
  // The game runs from its own folder.
  EXPECT_EQ(_wcsicmp(CurrentFolder().c_str(), Wide(folder).c_str()), 0);
  SaveWindowScreenshot(game, L"standin-game");
  EXPECT_TRUE(CloseGame(game));
}

TEST_F(LaunchGameTest, TheGameShowsWhatAnExportWroteIntoIt) {
  Standin(L"--build 0 --save-layout 0");
  ASSERT_EQ(App().exeStatus, 0);
  NewCarSet(App());
  std::strcpy(App().teams[2].teamName, "Export\xE9" "e");  // Windows-1252, as car-set fields are
  std::strcpy(App().teams[2].driver[1].name, "Pilote d'essai");
  App().teams[2].carNumber[1] = 42;
  ASSERT_TRUE(ExportGameTables(App(), GT_TEAMS_PAGE));
  ASSERT_TRUE(LaunchGame());
  HWND game = WaitForGameWindow(exe_, 30000);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(WindowText(game), L"Zarvora v1.00");
  const std::wstring listing = GameListing(game);
  EXPECT_NE(listing.find(L" 3. Exportée - Moteur  (770 BHP)"), std::wstring::npos) << listing;
  EXPECT_NE(listing.find(L"[42] Pilote d'essai"), std::wstring::npos) << listing;
  EXPECT_TRUE(CloseGame(game));
}

TEST_F(LaunchGameTest, FailsWithoutAFolderItCanEnter) {
  for (const char* folder : {"", "Jeux\\Zarvora", "\\\\serveur\\jeux\\Zarvora"}) {
    std::strcpy(App().gameFolder, folder);
    EXPECT_FALSE(LaunchGame()) << folder;
  }
  const std::string missing = folder_ + "\\absent";
  std::strcpy(App().gameFolder, missing.c_str());
  EXPECT_FALSE(LaunchGame());
}

TEST_F(LaunchGameTest, FailsWhenTheFolderHasNoExecutable) {
  Standin(L"--exe missing");
  EXPECT_FALSE(LaunchGame());
  PumpMessages(500);
  EXPECT_EQ(GameWindowOf(exe_), nullptr);
}

}  // namespace
