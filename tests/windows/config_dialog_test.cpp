// The configuration dialog as the user meets it: typing or browsing to a folder, "OK" with a
// stand-in installation, with an executable of an unknown build, with none, and "Annuler".
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "dialogs_fixture.h"
#include "game/game_status.h"
#include "game_test_support.h"
#include "platform/program_settings.h"
#include "resources/resource_ids.h"
#include "scripted_prompts.h"
#include "ui/config_dialog.h"
#include "ui/main_window.h"

namespace {

// Counts MSG_CONFIG_CHANGED per window, by subclassing the fixture's stand-in windows.
struct ConfigChangedCounter {
  // The three arrays share one index per watched window: 0 is the main window, 1 the team list
  // pane, 2 the page. They are static because a window procedure receives no object to keep them
  // in.
  static inline int counts[3] = {};
  static inline WNDPROC originals[3] = {};
  static inline HWND windows[3] = {};

  // The slot number is compiled into the procedure, so each watched window gets a function of its
  // own that knows its counter and its original procedure without any lookup.
  template <int I>
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MSG_CONFIG_CHANGED) ++counts[I];
    // Counted or not, the message goes on to the procedure that was there before, so watching
    // leaves the window's behaviour as it was.
    return CallWindowProcW(originals[I], window, message, wParam, lParam);
  }
  template <int I>
  static void Watch(HWND window) {
    // The counts are static and outlive a test, so each test has to begin again from zero.
    counts[I] = 0;
    windows[I] = window;
    // SetWindowLongPtrW returns the procedure it replaces, which Proc<I> then forwards to. Watch a
    // window only once per slot: a second call would store Proc<I> as its own original, and the
    // forwarding would never end.
    originals[I] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc<I>)));
  }
};

class ConfigDialog : public DialogsFixture {
 protected:
  // The base class creates the three windows, so it has to run before they can be subclassed.
  void SetUp() override {
    DialogsFixture::SetUp();
    ConfigChangedCounter::Watch<0>(main_);
    ConfigChangedCounter::Watch<1>(pane_);
    ConfigChangedCounter::Watch<2>(page_);
  }

  // Only puts the game on disk and returns its folder. The program learns of it when a test types
  // the path into the field or lets the folder browser return it.
  std::wstring Standin(const std::wstring& options) {
    const std::wstring folder = Wide(folder_) + L"\\Zarvora";
    WriteStandinW(folder, options);
    return folder;
  }

  // Opens the dialog, lets `act` work in it, and gives the dialog's result.
  bool Run(const std::function<void(HWND)>& act) {
    // RunConfigurationDialog is modal, so `act` has to close the dialog before there is a result.
    // The messages pumped afterwards let any notification still queued reach the watched windows
    // before a test reads the counts.
    bool result = false;
    EXPECT_TRUE(WithModalDialog(L"Velarik Configuration", act, [&] { result = RunConfigurationDialog(main_); }));
    PumpMessages(30);
    return result;
  }

  // Replaces the whole text of the field in one step; no keystrokes are simulated.
  static void Type(HWND dialog, const std::wstring& text) {
    SetDlgItemTextW(dialog, IDC_CONFIG_FOLDER, text.c_str());
  }
  // BM_CLICK is sent, not posted, so the dialog has finished handling the button when this returns
  // and a test can look at the outcome on its next line.
  static void Click(HWND dialog, int control) { SendMessageW(GetDlgItem(dialog, control), BM_CLICK, 0, 0); }
  // The dialog is made the active window of this thread before the keyboard focus inside it is
  // looked at, as it is when it opens in front of the user.
  static void Activate(HWND dialog) {
    if (GetActiveWindow() != dialog) SetActiveWindow(dialog);
    PumpMessages(10);
  }
  // With TRUE as the last argument, WM_NEXTDLGCTL takes a window handle. Unlike a bare SetFocus,
  // it lets the dialog manager keep the default button in step with the focus.
  static void FocusControl(HWND dialog, int control) {
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, control)), TRUE);
  }

  // Reads the settings file again, so it shows what was written there and not what App() holds in
  // memory.
  std::string StoredFolder() const { return ReadProgramSettings(App().settingsPath).gameFolder; }
  static int Changes(int window) { return ConfigChangedCounter::counts[window]; }
};

// The executable and the save layout are given different versions on purpose: build 0 must give
// EXE_V100 and layout 1 SAVE_V113, so neither status can be copied from the other.
TEST_F(ConfigDialog, OkOnAStandinFolderTakesItAndTellsTheWindows) {
  const std::wstring folder = Standin(L"--build 0 --save-layout 1");
  ScriptedPrompts prompts;
  EXPECT_TRUE(Run([&](HWND dialog) {
    Type(dialog, folder);
    SaveWindowScreenshot(dialog, L"config-dialog");
    Click(dialog, IDOK);
  }));
  EXPECT_TRUE(prompts.Of(L"message").empty());
  EXPECT_EQ(App().exeStatus, EXE_V100);
  EXPECT_EQ(App().saveStatus, SAVE_V113);
  EXPECT_EQ(Wide(App().gameFolder), folder);
  EXPECT_EQ(Wide(StoredFolder()), folder);
  EXPECT_EQ(Changes(0), 1);
  EXPECT_EQ(Changes(1), 1);
  EXPECT_EQ(Changes(2), 1);
}

// The unknown build brings a warning but no refusal: the folder is still stored and the main
// window is told once.
TEST_F(ConfigDialog, AnUnknownBuildIsTakenAfterItsWarning) {
  const std::wstring folder = Standin(L"--exe unknown --save damaged");
  ScriptedPrompts prompts;
  EXPECT_TRUE(Run([&](HWND dialog) {
    Type(dialog, folder);
    Click(dialog, IDOK);
  }));
  const auto boxes = prompts.Of(L"message");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"Version Insupporté de ZRV.EXE détecté!");
  EXPECT_EQ(boxes[0].flags, static_cast<UINT>(MB_ICONEXCLAMATION | MB_OK));
  EXPECT_EQ(App().exeStatus, EXE_UNKNOWN_VERSION);
  EXPECT_EQ(App().saveStatus, SAVE_DAMAGED);
  EXPECT_EQ(Wide(StoredFolder()), folder);
  EXPECT_EQ(Changes(0), 1);
}

TEST_F(ConfigDialog, AFolderWithoutAnExecutableIsRefusedAndTheDialogStaysOpen) {
  const std::wstring folder = Standin(L"--exe missing");
  ScriptedPrompts prompts;
  bool stayedOpen = false, textSelected = false, fieldFocused = false, active = false;
  // The result is true even though IDCANCEL closes the dialog, so it does not tell whether a
  // folder was taken. The stored folder and the change counts do.
  EXPECT_TRUE(Run([&](HWND dialog) {
    Activate(dialog);
    Type(dialog, folder);
    FocusControl(dialog, IDOK);  // as a click on the button would
    // Leaves a bare caret after the second character, so the full selection found later can only
    // come from the refusal.
    SendMessageW(GetDlgItem(dialog, IDC_CONFIG_FOLDER), EM_SETSEL, 2, 2);
    Click(dialog, IDOK);
    // Window state has to be read here, while the dialog exists; the checks after Run see only
    // these copies.
    stayedOpen = IsWindow(dialog) && IsWindowVisible(dialog);
    HWND field = GetDlgItem(dialog, IDC_CONFIG_FOLDER);
    DWORD start = 0, end = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    textSelected = start == 0 && end == folder.size();
    active = GetActiveWindow() == dialog;
    fieldFocused = GetFocus() == field;
    Click(dialog, IDCANCEL);
  }));
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(textSelected);
  EXPECT_TRUE(active);
  EXPECT_TRUE(fieldFocused);
  const auto boxes = prompts.Of(L"message");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"ZRV.EXE introuvable dans ce répertoire!\nIndiquez le répertoire où Zarvora est installé.");
  EXPECT_EQ(App().exeStatus, EXE_NOT_FOUND);
  EXPECT_EQ(App().saveStatus, SAVE_MISSING);
  EXPECT_STREQ(App().gameFolder, "");
  EXPECT_EQ(StoredFolder(), "");
  // Counts start at zero and only grow, so a sum of zero means that none of the three windows was
  // told.
  EXPECT_EQ(Changes(0) + Changes(1) + Changes(2), 0);
}

TEST_F(ConfigDialog, AnnulerAfterAnEditChangesNothing) {
  const std::wstring folder = Standin(L"--build 1");
  std::strcpy(App().gameFolder, "C:\\Ancien\\Zarvora");
  App().exeStatus = EXE_V100;
  App().saveStatus = SAVE_DAMAGED;
  ScriptedPrompts prompts;
  std::wstring shown;
  EXPECT_TRUE(Run([&](HWND dialog) {
    shown = ControlText(dialog, IDC_CONFIG_FOLDER);
    Type(dialog, folder);
    Click(dialog, IDCANCEL);
  }));
  EXPECT_EQ(shown, L"C:\\Ancien\\Zarvora");
  EXPECT_STREQ(App().gameFolder, "C:\\Ancien\\Zarvora");
  EXPECT_EQ(App().exeStatus, EXE_V100);
  EXPECT_EQ(App().saveStatus, SAVE_DAMAGED);
  // The old folder was set only in memory, so the settings file must still name none.
  EXPECT_EQ(StoredFolder(), "");
  EXPECT_TRUE(prompts.prompts.empty());
  EXPECT_EQ(Changes(0) + Changes(1) + Changes(2), 0);
}

TEST_F(ConfigDialog, OpensOnTheCurrentFolderSelectedWithTheProgramIcon) {
  std::strcpy(App().gameFolder, "C:\\Jeux\\Zarvora");
  std::wstring shown;
  // Starting values that no selection from the beginning of the text gives, so an unanswered
  // EM_GETSEL fails the checks. For this path the expected range is 0 to 15.
  DWORD start = 1, end = 0;
  bool fieldFocused = false, active = false;
  LRESULT icon = 0;
  int limit = 0;
  Run([&](HWND dialog) {
    Activate(dialog);
    HWND field = GetDlgItem(dialog, IDC_CONFIG_FOLDER);
    shown = ControlText(dialog, IDC_CONFIG_FOLDER);
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    active = GetActiveWindow() == dialog;
    fieldFocused = GetFocus() == field;
    icon = SendMessageW(dialog, WM_GETICON, ICON_BIG, 0);
    limit = static_cast<int>(SendMessageW(field, EM_GETLIMITTEXT, 0, 0));
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(shown, L"C:\\Jeux\\Zarvora");
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, shown.size());
  EXPECT_EQ(reinterpret_cast<HICON>(icon), static_cast<HICON>(App().appIcon));
  EXPECT_EQ(limit, 259);
  EXPECT_TRUE(active);
  EXPECT_TRUE(fieldFocused);
}

TEST_F(ConfigDialog, ParcourirPutsTheChosenFolderIntoTheField) {
  const std::wstring folder = Standin(L"--build 1 --save-layout 0");
  ScriptedPrompts prompts;
  // The answer is queued before the dialog opens, because the click on the browse button uses it
  // at once.
  prompts.AnswerFolder(folder);
  std::wstring afterBrowse;
  EXPECT_TRUE(Run([&](HWND dialog) {
    Click(dialog, IDC_CONFIG_BROWSE);
    afterBrowse = ControlText(dialog, IDC_CONFIG_FOLDER);
    Click(dialog, IDOK);
  }));
  const auto browsers = prompts.Of(L"folder");
  ASSERT_EQ(browsers.size(), 1u);
  EXPECT_EQ(browsers[0].text, L"Localiser votre répertoire 'Zarvora'...");
  EXPECT_EQ(afterBrowse, folder);
  // The reverse pairing of the first test: build 1 with layout 0 gives EXE_V113 and SAVE_V100.
  EXPECT_EQ(App().exeStatus, EXE_V113);
  EXPECT_EQ(App().saveStatus, SAVE_V100);
}

TEST_F(ConfigDialog, CancellingTheFolderBrowserKeepsTheField) {
  std::strcpy(App().gameFolder, "C:\\Jeux\\Zarvora");
  ScriptedPrompts prompts;  // no folder queued: the browser is cancelled
  std::wstring afterBrowse;
  Run([&](HWND dialog) {
    Click(dialog, IDC_CONFIG_BROWSE);
    afterBrowse = ControlText(dialog, IDC_CONFIG_FOLDER);
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(prompts.Of(L"folder").size(), 1u);
  EXPECT_EQ(afterBrowse, L"C:\\Jeux\\Zarvora");
}

TEST_F(ConfigDialog, AnEmptyFieldIsAFolderWithoutAnExecutable) {
  ScriptedPrompts prompts;
  bool stayedOpen = false;
  Run([&](HWND dialog) {
    Type(dialog, L"");
    Click(dialog, IDOK);
    // Taken before the cancelling click, which would close the dialog in any case.
    stayedOpen = IsWindow(dialog) != FALSE;
    Click(dialog, IDCANCEL);
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(prompts.Of(L"message").size(), 1u);
  EXPECT_EQ(App().exeStatus, EXE_NOT_FOUND);
}

}  // namespace
