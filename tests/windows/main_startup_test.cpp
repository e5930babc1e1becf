// Start-up and end of the program: the fresh window, the settings it reads and writes, the
// disclaimer rule, the failures that end it with exit code 1, and a real run of Velarik.exe.
#include <gtest/gtest.h>

#include <cstring>

#include "game_test_support.h"
#include "main_window_fixture.h"
#include "game/game_status.h"
#include "platform/program_settings.h"

namespace {

void ClickOk(HWND dialog) { SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0); }

}  // namespace

TEST_F(MainWindowTest, FreshStartShowsAnUntitledCarSetWithoutAnyMessage) {
  Start();
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_EQ(Title(), L"Velarik-fr v1.13 - [ ..... ]");
  EXPECT_TRUE(prompts.prompts.empty());
  EXPECT_EQ(App().exeStatus, EXE_NOT_FOUND);
  EXPECT_EQ(App().saveStatus, SAVE_MISSING);
  EXPECT_STREQ(App().settingsPath, SettingsPath().c_str());
  EXPECT_EQ(WorkingFoldersLeft(), 1);
  EXPECT_TRUE(FolderExists(App().workFolder));
  EXPECT_EQ(SendMessageW(main, WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(App().appIcon));
  EXPECT_NE(App().statusPage, nullptr);
  EXPECT_EQ(App().currentTeam, 0u);
}

TEST_F(MainWindowTest, WindowCanBeNeitherResizedNorMaximised) {
  Start();
  HMENU system = GetSystemMenu(main, FALSE);
  EXPECT_EQ(GetMenuState(system, SC_SIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuState(system, SC_MAXIMIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_NE(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
  const LONG_PTR style = GetWindowLongPtrW(main, GWL_STYLE);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
}

TEST_F(MainWindowTest, DisclaimerCounterDecidesAndIsStoredAtExit) {
  struct Case {
    const char* stored;
    bool shown;
    int afterStart;
    const char* written;
  };
  const Case cases[] = {
      {"114", true, 113, "Disclaimer=113"},  // the first start
      {"113", false, 113, "Disclaimer=113"},
      {"2", true, 113, "Disclaimer=113"},  // below 113 reads as 114
      {"200", true, 199, "Disclaimer=199"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    WriteSettings(std::string("[Configuration]\r\nDisclaimer=") + c.stored + "\r\n");
    bool started = false;
    const bool shown = WithModalDialog(L"Disclaimer", ClickOk, [&] { started = StartAnsweringConfiguration(); });
    ASSERT_TRUE(started);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(App().disclaimerCounter, c.afterStart);
    EXPECT_EQ(StopVelarik(), 0);
    EXPECT_NE(ReadSettings().find(c.written), std::string::npos) << ReadSettings();
  }
}

TEST_F(MainWindowTest, QuitEndsTheMessageLoopWithExitCodeZeroAndCleansUp) {
  Start();
  PostMessageW(main, WM_COMMAND, IDM_FILE_QUIT, 0);
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_FALSE(IsWindow(main));
  EXPECT_EQ(MainWindow(), nullptr);
  EXPECT_EQ(App().teams, nullptr);  // the blocks are freed
  EXPECT_EQ(WorkingFoldersLeft(), 0);
  EXPECT_NE(ReadSettings().find("Disclaimer=113"), std::string::npos);
  EXPECT_TRUE(prompts.prompts.empty());  // nothing changed, nothing asked
}

TEST_F(MainWindowTest, FailedAllocationAtStartShowsOutOfMemoryAndLeavesNothing) {
  for (int allocation : {1, 3, 6, APP_STATE_BLOCK_COUNT}) {
    SCOPED_TRACE(allocation);
    prompts.prompts.clear();
    WriteSettings(QUIET_SETTINGS);
    SetAllocationFailureForTesting(allocation);
    EXPECT_FALSE(StartVelarik(Options()));
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_EQ(MessageTexts()[0], OUT_OF_MEMORY_TEXT);
    EXPECT_EQ(MainWindow(), nullptr);
    EXPECT_EQ(App().workFolder, nullptr);
    EXPECT_EQ(App().teams, nullptr);
    EXPECT_EQ(WorkingFoldersLeft(), 0);
  }
}

TEST_F(MainWindowTest, AWorkingFolderNameInUseGivesTheNextName) {
  StartOptions options = Options();
  options.fixedTime = true;
  options.time = {8, 30, 15, 42};
  // Another run's folder and a file where the working folder would go: the next free name is taken.
  ASSERT_TRUE(CreateFolderAt(folder + "\\0f2a081e"));
  const std::string blocker = folder + "\\0f2a081f";
  ASSERT_TRUE(WriteNewFile(blocker, "x", 1));
  WriteSettings(QUIET_SETTINGS);
  ASSERT_TRUE(StartAnsweringConfiguration(options));
  EXPECT_STREQ(App().workFolder, (folder + "\\0f2a0820").c_str());
  EXPECT_TRUE(MessageTexts().empty());
  StopVelarik();
  EXPECT_TRUE(FileExists(blocker));  // not ours: left alone
  EXPECT_TRUE(FolderExists(folder + "\\0f2a081e"));
  EXPECT_FALSE(FolderExists(folder + "\\0f2a0820"));
}

TEST_F(MainWindowTest, StartsFromAFolderThatTakesNoNewFiles) {
  // The program's folder cannot take a file or folder (here it is a file: the same for the program
  // as a read-only folder, whoever runs the tests): the settings and the working folder go to the
  // user's own folder, and the start goes on.
  ASSERT_TRUE(WriteNewFile(folder + "\\readonly", "x", 1));
  StartOptions options = Options();
  options.programFilePath = folder + "\\readonly\\Velarik.exe";
  const std::string user = UserSettingsFolder();
  ASSERT_FALSE(user.empty());
  const std::string userSettings = user + "Velarik.INI";
  ASSERT_TRUE(ReplaceFileSafely(userSettings, QUIET_SETTINGS, std::strlen(QUIET_SETTINGS)));
  ASSERT_TRUE(StartAnsweringConfiguration(options));
  EXPECT_TRUE(MessageTexts().empty());  // no "Mémoire insufisante!"
  EXPECT_STREQ(App().settingsPath, userSettings.c_str());
  const std::string work = App().workFolder;
  EXPECT_EQ(work.substr(0, user.size()), user);
  EXPECT_TRUE(FolderExists(work));
  StopVelarik();
  EXPECT_FALSE(FolderExists(work));
}

TEST_F(MainWindowTest, FixedTimeNamesTheWorkingFolder) {
  StartOptions options = Options();
  options.fixedTime = true;
  options.time = {8, 30, 15, 42};
  WriteSettings(QUIET_SETTINGS);
  ASSERT_TRUE(StartAnsweringConfiguration(options));
  EXPECT_STREQ(App().workFolder, (folder + "\\0f2a081e").c_str());
  EXPECT_TRUE(FolderExists(folder + "\\0f2a081e"));
  StopVelarik();
  EXPECT_FALSE(FolderExists(folder + "\\0f2a081e"));
}

TEST(MainWindowCommandLine, CarSetPathIsTheWholeLineWithoutSpacesAndQuotesAround) {
  struct Case {
    const wchar_t* line;
    const char* path;
  };
  const Case cases[] = {
      {L"", ""},
      {L"   ", ""},
      {L"C:\\Sets\\Saison.ZRV", "C:\\Sets\\Saison.ZRV"},
      {L"  C:\\Sets\\Saison.ZRV  ", "C:\\Sets\\Saison.ZRV"},
      {L"\"C:\\Mes Sets\\Saison 98.ZRV\"", "C:\\Mes Sets\\Saison 98.ZRV"},
      {L"C:\\Mes Sets\\Saison 98.ZRV", "C:\\Mes Sets\\Saison 98.ZRV"},  // spaces inside stay
      {L"\"", "\""},
      {L"C:\\\u00C9quipes.ZRV", "C:\\\xC9quipes.ZRV"},  // Windows-1252
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CarSetPathFromCommandLine(c.line), c.path);
  }
}

namespace {

struct FoundWindow {
  DWORD process;
  HWND window;
};

BOOL CALLBACK FindProcessMainWindow(HWND window, LPARAM data) {
  auto* found = reinterpret_cast<FoundWindow*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == found->process && IsWindowVisible(window) &&
      WindowText(window).rfind(L"Velarik-fr v", 0) == 0) {
    found->window = window;
    return FALSE;
  }
  return TRUE;
}

std::wstring ProgramBesideTests() {
  return BinFolder() + L"\\Velarik.exe";
}

}  // namespace

// The real program, copied into the test folder, starts, shows its window and quits with 0,
// leaving only itself and its settings file behind.
// The prompts a separately running program shows, answered as its user would: the message box
// is confirmed (its text recorded), the configuration dialog cancelled.
struct ProcessPrompts {
  DWORD process;
  std::vector<std::wstring> messages;
  bool configurationCancelled = false;
};

BOOL CALLBACK AnswerProcessPrompt(HWND window, LPARAM data) {
  auto* prompts = reinterpret_cast<ProcessPrompts*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t className[16] = L"";
  GetClassNameW(window, className, 16);
  if (process != prompts->process || !IsWindowVisible(window) || std::wstring(className) != L"#32770")
    return TRUE;
  const std::wstring title = WindowText(window);
  if (title == CONFIGURATION_TITLE) {
    prompts->configurationCancelled = true;
    PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
  } else if (title.rfind(L"Velarik-fr v", 0) != 0) {
    prompts->messages.push_back(ControlText(window, 0xFFFF));  // a message box's text
    PostMessageW(window, WM_COMMAND, IDOK, 0);
  }
  return TRUE;
}

TEST_F(MainWindowTest, RealProgramRunsAndQuitsWithExitCodeZero) {
  const std::wstring copy = WideFromCp1252(programFile);
  ASSERT_TRUE(CopyFileW(ProgramBesideTests().c_str(), copy.c_str(), FALSE));
  WriteSettings(QUIET_SETTINGS);
  // A car set named on the command line that does not exist: its failure shows once the window is up.
  std::wstring commandLine = L"\"" + copy + L"\" " + WideFromCp1252(folder) + L"\\Absent.ZRV";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &process));
  ProcessPrompts prompts{process.dwProcessId, {}};
  for (int i = 0; i < 600 && !prompts.configurationCancelled; ++i) {
    Sleep(50);
    EnumWindows(AnswerProcessPrompt, reinterpret_cast<LPARAM>(&prompts));
  }
  EXPECT_TRUE(prompts.configurationCancelled);  // no game configured: the dialog opens at start
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0], L"Imposible d'ouvrir le Car Set!");
  FoundWindow found{process.dwProcessId, nullptr};
  EnumWindows(FindProcessMainWindow, reinterpret_cast<LPARAM>(&found));
  ASSERT_NE(found.window, nullptr);
  EXPECT_EQ(WindowText(found.window), L"Velarik-fr v1.13 - [ ..... ]");  // the failed load changed nothing
  PostMessageW(found.window, WM_COMMAND, IDM_FILE_QUIT, 0);
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
  DWORD exitCode = 99;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(WorkingFoldersLeft(), 0);
  EXPECT_NE(ReadSettings().find("Disclaimer=113"), std::string::npos);
}

// With no game configured, the start looks for no archive and no crew textures: nothing lands in
// the current folder, which other runs share (no journal, no lock).
TEST_F(MainWindowTest, AStartWithoutAGameWritesNothingIntoTheCurrentFolder) {
  const std::string here = folder + "\\current";
  ASSERT_TRUE(CreateFolderAt(here));
  std::wstring before(GetCurrentDirectoryW(0, nullptr), L'\0');
  ASSERT_GT(GetCurrentDirectoryW(static_cast<DWORD>(before.size()), before.data()), 0u);
  ASSERT_TRUE(SetCurrentDirectoryW(WideFromCp1252(here).c_str()));
  Start();
  const bool journalMade = FolderExists(here + "\\.journal");
  SetCurrentDirectoryW(before.c_str());
  EXPECT_FALSE(journalMade);
  EXPECT_EQ(App().exeStatus, EXE_NOT_FOUND);
}
