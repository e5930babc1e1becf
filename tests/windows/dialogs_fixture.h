#pragma once
// A stand-in for the running program around the shared dialogs: the program-wide state with its
// blocks, a plain top-level window in the main window's place (with the Help menu item that the
// information editor enables and a tab control for the status page's focus), a team list pane and
// a page as plain children, and a settings file of the test's own.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "document/app_state_lifetime.h"
#include "platform/file_system.h"
#include "resources/resource_ids.h"
#include "text/text_encoding.h"
#include "ui/app_globals.h"
#include "win_test_support.h"

class DialogsFixture : public ::testing::Test {
 protected:
  static constexpr int MAIN_CLIENT_WIDTH = 720;
  static constexpr int MAIN_CLIENT_HEIGHT = 470;
  static constexpr int PANE_X = 10, PANE_Y = 40, PANE_WIDTH = 180, PANE_HEIGHT = 420;
  static constexpr int PAGE_X = 195, PAGE_WIDTH = 510;

  void SetUp() override {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS | ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    AppState& app = App();
    if (!app.infoText) {
      ASSERT_TRUE(AllocateAppState(app, ProgramFilePath(), TimeOfDay{8, 30, 15, 42}));
      ownsState_ = true;
    }
    app.instance = GetModuleHandleW(nullptr);
    app.appIcon = LoadIconW(nullptr, IDI_APPLICATION);
    app.documentIcon = app.appIcon;
    app.documentVersion = 0;
    app.documentModified = 0;
    app.documentPath[0] = '\0';
    app.infoText[0] = '\0';
    app.hasInfoText = 0;
    app.infoDialogMode = 0;
    app.gameFolder[0] = '\0';
    app.exeStatus = -101;  // what start-up sets when no game folder is configured
    app.saveStatus = -102;
    folder_ = MakeTestFolderAnsi();
    const std::string settings = folder_ + "\\Velarik.INI";
    std::strcpy(app.settingsPath, settings.c_str());
    CreateMainWindow();
  }

  void TearDown() override {
    AppState& app = App();
    if (app.statusPage && IsWindow(AsWindow(app.statusPage))) DestroyWindow(AsWindow(app.statusPage));
    if (app.progressWindow && IsWindow(AsWindow(app.progressWindow))) DestroyWindow(AsWindow(app.progressWindow));
    DestroyWindow(main_);
    app.mainWindow = app.currentPage = app.teamListWindow = app.statusPage = app.progressWindow = nullptr;
    if (ownsState_) FreeAppState(app);
  }

  void CreateMainWindow() {
    static bool registered = false;
    if (!registered) {
      WNDCLASSW windowClass{};
      windowClass.lpfnWndProc = DefWindowProcW;
      windowClass.hInstance = GetModuleHandleW(nullptr);
      windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
      windowClass.lpszClassName = L"VelarikDialogsTestMain";
      windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      registered = RegisterClassW(&windowClass) != 0;
    }
    HMENU bar = CreateMenu();
    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING | MF_GRAYED, IDM_HELP_ABOUT_CARSET, L"A &propos du car set...");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Aide");
    RECT frame{0, 0, MAIN_CLIENT_WIDTH, MAIN_CLIENT_HEIGHT};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    AdjustWindowRect(&frame, style, TRUE);
    main_ = CreateWindowExW(0, L"VelarikDialogsTestMain", L"Velarik-fr v1.13 - [ ..... ]", style | WS_VISIBLE, 40, 30,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr, bar,
                            GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(main_, nullptr);
    tabs_ = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 4, 4,
                            MAIN_CLIENT_WIDTH - 8, MAIN_CLIENT_HEIGHT - 8, main_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_MAIN_TABS)), GetModuleHandleW(nullptr),
                            nullptr);
    pane_ = CreateWindowExW(0, L"STATIC", L"team list", WS_CHILD | WS_VISIBLE | SS_ETCHEDFRAME, PANE_X, PANE_Y,
                            PANE_WIDTH, PANE_HEIGHT, main_, nullptr, GetModuleHandleW(nullptr), nullptr);
    page_ = CreateWindowExW(0, L"STATIC", L"page", WS_CHILD | WS_VISIBLE | SS_ETCHEDFRAME, PAGE_X, PANE_Y,
                            PAGE_WIDTH, PANE_HEIGHT, main_, nullptr, GetModuleHandleW(nullptr), nullptr);
    AppState& app = App();
    app.mainWindow = main_;
    app.teamListWindow = pane_;
    app.currentPage = page_;
    app.teamListX = PANE_X;
    app.teamListWidth = PANE_WIDTH;
    app.pageRect = PageRect{PAGE_X, PANE_Y, PAGE_WIDTH, PANE_HEIGHT};
    PumpMessages(20);
  }

  // Grows the main window (and its tab control) so that `child` lies inside its client area with a
  // margin: the size of a dialog page follows the system's dialog font, so no fixed size holds it.
  void FitMainWindowAround(HWND child) {
    RECT r, client;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, main_, reinterpret_cast<POINT*>(&r), 2);
    GetClientRect(main_, &client);
    const int width = std::max<int>(client.right, r.right + 8), height = std::max<int>(client.bottom, r.bottom + 8);
    if (width == client.right && height == client.bottom) return;
    RECT frame{0, 0, width, height};
    AdjustWindowRect(&frame, static_cast<DWORD>(GetWindowLongW(main_, GWL_STYLE)), TRUE);
    SetWindowPos(main_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(tabs_, nullptr, 0, 0, width - 8, height - 8, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages(20);
  }

  // A text file in the test's folder; returns its path (Windows-1252).
  std::string WriteFile(const std::string& name, const std::string& bytes) const {
    const std::string path = folder_ + "\\" + name;
    EXPECT_TRUE(WriteNewFile(path, bytes.data(), bytes.size()));
    return path;
  }

  static std::wstring Wide(const std::string& ansi) {
    const std::u16string w = Cp1252ToUtf16(ansi);
    return std::wstring(w.begin(), w.end());
  }

  // The keyboard focus inside `topLevel`. Tests run side by side on one display, and another test's
  // window may take the activation away, which makes GetFocus() empty; activating the window again
  // (within this thread) gives back the control the window itself keeps the focus on.
  static HWND FocusWithin(HWND topLevel) {
    if (GetActiveWindow() != topLevel) SetActiveWindow(topLevel);
    return GetFocus();
  }

  bool MenuItemEnabled(UINT item) const {
    return (GetMenuState(GetMenu(main_), item, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
  }

  bool ownsState_ = false;
  std::string folder_;
  HWND main_ = nullptr;
  HWND tabs_ = nullptr;
  HWND pane_ = nullptr;
  HWND page_ = nullptr;
};
