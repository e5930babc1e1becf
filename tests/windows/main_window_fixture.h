#pragma once
// A running main window for the tests: the program started as from a program file in the test's
// own folder (so its settings file and working folder go there), every prompt scripted, and the
// user's gestures — menu commands, toolbar clicks, tab clicks — as helpers.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/app_state_lifetime.h"
#include "platform/file_system.h"
#include "resources/resource_ids.h"
#include "scripted_prompts.h"
#include "ui/app_globals.h"
#include "ui/page_host.h"
#include "ui/start_up.h"
#include "ui/toolbar.h"
#include "ui/wide_text.h"
#include "win_test_support.h"

// Settings that skip the disclaimer, so a start does not stop on a modal dialog.
inline const wchar_t* const CONFIGURATION_TITLE = L"Velarik Configuration";
inline const char* const QUIET_SETTINGS = "[Configuration]\r\nDisclaimer=113\r\n";

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = MakeTestFolderAnsi();
    programFile = folder + "\\Velarik.exe";
  }

  void TearDown() override {
    StopVelarik();
    SetPageBufferFailureForTesting(false);
    SetToolbarFailureForTesting(TOOLBAR_FAIL_NONE);
    SetAllocationFailureForTesting(0);
  }

  std::string SettingsPath() const { return folder + "\\Velarik.INI"; }

  void WriteSettings(const std::string& text) const {
    ASSERT_TRUE(WriteNewFile(SettingsPath(), text.data(), text.size()));
  }

  std::string ReadSettings() const {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(SettingsPath(), bytes)) return "";
    return std::string(bytes.begin(), bytes.end());
  }

  StartOptions Options() const {
    StartOptions options;
    options.instance = GetModuleHandleW(nullptr);
    options.programFilePath = programFile;
    return options;
  }

  // Starts the program with `settings` in its settings file; fails the test when it does not start.
  // Without a game folder the start opens the configuration dialog: the user cancels it.
  void Start(const std::string& settings = QUIET_SETTINGS) {
    WriteSettings(settings);
    ASSERT_TRUE(StartAnsweringConfiguration());
    main = MainWindow();
    ASSERT_NE(main, nullptr);
    PumpMessages(50);
  }

  // StartVelarik with the start-up's configuration dialog (shown while no usable game is
  // configured) answered "Annuler", as a user without the game would.
  bool StartAnsweringConfiguration() { return StartAnsweringConfiguration(Options()); }
  bool StartAnsweringConfiguration(const StartOptions& options) {
    bool started = false;
    WithModalDialog(
        CONFIGURATION_TITLE, [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); },
        [&] { started = StartVelarik(options); });
    return started;
  }

  HWND Tabs() const { return GetDlgItem(main, IDC_MAIN_TABS); }
  HWND Toolbar() const { return AsWindow(App().toolbar); }
  HWND TeamList() const { return AsWindow(App().teamListWindow); }
  HWND Page() const { return AsWindow(App().currentPage); }

  void Command(int id) { SendMessageW(main, WM_COMMAND, static_cast<WPARAM>(id), 0); }

  // A left click on the middle of a window's rectangle `r` (client coordinates of `window`).
  static void ClickAt(HWND window, const RECT& r) {
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageW(window, WM_MOUSEMOVE, 0, at);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(window, WM_LBUTTONUP, 0, at);
  }

  // Clicks on tab `index` as the user would; the tab control sends its own notifications.
  void ClickTab(int index) {
    RECT r{};
    ASSERT_TRUE(SendMessageW(Tabs(), TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)));
    ClickAt(Tabs(), r);
    PumpMessages(20);
  }

  // Clicks on toolbar button `index` (0..14); what the command posts stays in the queue.
  void ClickToolbarButton(int index) {
    RECT r{};
    ASSERT_TRUE(SendMessageW(Toolbar(), TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)));
    ClickAt(Toolbar(), r);
  }

  int SelectedTab() const { return static_cast<int>(SendMessageW(Tabs(), TCM_GETCURSEL, 0, 0)); }

  // The next command posted to the main window, taken off the queue; 0 when none is waiting.
  int TakePostedCommand() const {
    MSG message;
    if (!PeekMessageW(&message, main, WM_COMMAND, WM_COMMAND, PM_REMOVE)) return 0;
    return LOWORD(message.wParam);
  }

  bool QuitPosted(int* code = nullptr) const {
    MSG message;
    if (!PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return false;
    if (code) *code = static_cast<int>(message.wParam);
    return true;
  }

  std::wstring Title() const { return WindowText(main); }

  bool MenuItemEnabled(int command) const {
    const UINT state = GetMenuState(GetMenu(main), static_cast<UINT>(command), MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
  }

  // The message boxes shown so far, by text.
  std::vector<std::wstring> MessageTexts() const {
    std::vector<std::wstring> texts;
    for (const auto& p : prompts.Of(L"message")) texts.push_back(p.text);
    return texts;
  }

  // Working folders (eight hexadecimal digits) left in the test folder.
  int WorkingFoldersLeft() const {
    int count = 0;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((WideFromCp1252(folder) + L"\\????????").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return 0;
    do {
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ++count;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return count;
  }

  // Opens the modal dialog of menu command `command` (titled `title`), hands it to `inspect`, then
  // closes it with Cancel. False when no such dialog appeared.
  bool InspectDialogOfCommand(int command, const wchar_t* title, const std::function<void(HWND)>& inspect) {
    const bool shown = WithModalDialog(
        title,
        [&](HWND dialog) {
          inspect(dialog);
          PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        },
        [&] { Command(command); });
    PumpMessages(20);
    return shown;
  }

  // A key pressed with only `modifier` held (VK_CONTROL, VK_SHIFT, VK_MENU or 0), offered to the
  // program's message loop as the keyboard gives it; true when the loop took it.
  static bool OfferKey(HWND target, UINT key, LPARAM keyData, int modifier = 0) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = keys[VK_SHIFT] = keys[VK_MENU] = 0;
    if (modifier) keys[modifier] = 0x80;
    SetKeyboardState(keys);
    MSG message{target, modifier == VK_MENU ? static_cast<UINT>(WM_SYSKEYDOWN) : static_cast<UINT>(WM_KEYDOWN),
                key, keyData, 0, {0, 0}};
    const bool taken = OfferToMainWindow(message);
    keys[modifier] = 0;
    SetKeyboardState(keys);
    return taken;
  }

  ScriptedPrompts prompts;
  std::string folder;
  std::string programFile;
  HWND main = nullptr;
};

// The rectangle of a child window in its parent's client coordinates.
inline RECT RectInParent(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

inline SIZE ClientSizeOf(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

inline const wchar_t* const OUT_OF_MEMORY_TEXT = L"Mémoire insufisante!";
