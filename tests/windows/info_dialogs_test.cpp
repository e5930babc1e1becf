// The status page, the About dialog, the disclaimer, the car-set information editor and its
// read-only display, driven as a user would drive them.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs_fixture.h"
#include "platform/file_system.h"
#include "resources/resource_ids.h"
#include "scripted_prompts.h"
#include "ui/info_dialogs.h"
#include "win_test_support.h"

namespace {

constexpr int32_t EXE_V100 = 0, EXE_V113 = 1, EXE_UNKNOWN_VERSION = -100, EXE_NOT_FOUND = -101;
constexpr int32_t SAVE_V100 = 0, SAVE_V113 = 1, SAVE_DAMAGED = -101, SAVE_MISSING = -102;

// --- Status page --------------------------------------------------------------------------------

RECT ClientRectOf(HWND dialog, int control) {
  // GetWindowRect answers in screen coordinates. Mapping from the null window with a count of 2
  // converts both corners at once into the dialog's client area, the coordinates AtClient() takes.
  RECT r;
  GetWindowRect(GetDlgItem(dialog, control), &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

class StatusPage : public DialogsFixture {
 protected:
  // Opens the page over the main window and checks that App().statusPage records the same window.
  // A test that calls this twice closes the first page before the second call.
  HWND Create() {
    HWND page = CreateStatusPage(main_);
    EXPECT_NE(page, nullptr);
    FitMainWindowAround(page);
    EXPECT_EQ(AsWindow(App().statusPage), page);
    return page;
  }
};

// No status is set here, so the expected texts rest on what the fixture leaves in App().
TEST_F(StatusPage, WithTheGameFolderUnsetBothFilesAreNotFound) {
  HWND page = Create();
  EXPECT_EQ(ControlText(page, IDC_STATUS_EXE_LABEL), L"ZRV.EXE : ");
  EXPECT_EQ(ControlText(page, IDC_STATUS_EXE_BUILD), L"????");
  EXPECT_EQ(ControlText(page, IDC_STATUS_EXE_STATE), L"PAS TROUVÉ!!");
  EXPECT_EQ(ControlText(page, IDC_STATUS_SAVE_LABEL), L"F1GSTATE.SAV :");
  EXPECT_EQ(ControlText(page, IDC_STATUS_SAVE_LAYOUT), L"????");
  EXPECT_EQ(ControlText(page, IDC_STATUS_SAVE_STATE), L"PAS TROUVÉ!!");
  // The version line is compared whole. The About and disclaimer tests below look for parts of the
  // same text, so a new version or date has to be changed in all three places.
  EXPECT_EQ(ControlText(page, IDC_STATUS_VERSION), L"Velarik-fr version 1.13, compilé le 18/11/2000");
}

TEST_F(StatusPage, ShowsEachStatusOfTheExecutableAndTheSaveStateFile) {
  struct Case {
    int32_t exe, save;
    const wchar_t *exeBuild, *exeState, *saveLayout, *saveState;
  };
  const Case cases[] = {
      {EXE_V100, SAVE_V100, L"v1.00", L"OK", L"v1.00", L"OK"},
      {EXE_V113, SAVE_V113, L"v1.13", L"OK", L"v1.13", L"OK"},
      {EXE_UNKNOWN_VERSION, SAVE_DAMAGED, L"????", L"VERSION INCONNUE!!", L"????", L"ENDOMAGÉ!!"},
      {EXE_NOT_FOUND, SAVE_MISSING, L"????", L"PAS TROUVÉ!!", L"????", L"PAS TROUVÉ!!"},
      {EXE_V113, SAVE_MISSING, L"v1.13", L"OK", L"????", L"PAS TROUVÉ!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.exe << " " << c.save);
    App().exeStatus = c.exe;
    App().saveStatus = c.save;
    // The statuses must be set before this call, because the texts are read right after creation
    // and nothing asks the page to refresh.
    HWND page = Create();
    EXPECT_EQ(ControlText(page, IDC_STATUS_EXE_BUILD), c.exeBuild);
    EXPECT_EQ(ControlText(page, IDC_STATUS_EXE_STATE), c.exeState);
    EXPECT_EQ(ControlText(page, IDC_STATUS_SAVE_LAYOUT), c.saveLayout);
    EXPECT_EQ(ControlText(page, IDC_STATUS_SAVE_STATE), c.saveState);
    // Closing here lets the next round build a new page from its own statuses.
    CloseStatusPage();
    EXPECT_EQ(App().statusPage, nullptr);
  }
}

TEST_F(StatusPage, CoversThePaneAndThePageInBoldUntilAClick) {
  HWND page = Create();
  RECT r;
  GetWindowRect(page, &r);
  // PANE_X and PANE_Y are compared with positions in the main window's client area, so the screen
  // rectangle is mapped there first.
  MapWindowPoints(nullptr, main_, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, PANE_X);
  EXPECT_EQ(r.top, PANE_Y);
  EXPECT_FALSE(IsWindowVisible(pane_));
  EXPECT_FALSE(IsWindowVisible(page_));
  EXPECT_TRUE(IsWindowVisible(page));
  EXPECT_EQ(FocusWithin(main_), tabs_);
  for (int control : {IDC_STATUS_EXE_STATE, IDC_STATUS_SAVE_STATE, IDC_STATUS_VERSION, IDC_STATUS_CREDITS}) {
    LOGFONTW face{};
    // If a control had no font of its own, WM_GETFONT would return null, GetObjectW would fill
    // nothing and the zeroed lfWeight would stay 0, so the check below would fail rather than read
    // garbage.
    GetObjectW(reinterpret_cast<HFONT>(SendDlgItemMessageW(page, control, WM_GETFONT, 0, 0)), sizeof face, &face);
    EXPECT_EQ(face.lfWeight, FW_BOLD) << control;
  }

  // A click on one of its texts reaches the page itself, as it would on the screen.
  RECT text;
  GetWindowRect(GetDlgItem(page, IDC_STATUS_EXE_STATE), &text);
  // The point lies 3 pixels inside the text control. It is converted to the page's client area
  // because WM_LBUTTONDOWN carries coordinates relative to the window that receives it.
  POINT at{text.left + 3, text.top + 3};
  ScreenToClient(page, &at);
  SendMessageW(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  EXPECT_FALSE(IsWindow(page));
  EXPECT_EQ(App().statusPage, nullptr);
  EXPECT_TRUE(IsWindowVisible(pane_));
  EXPECT_TRUE(IsWindowVisible(page_));
}

TEST_F(StatusPage, ClosesOnARightClickAndOnItsTimer) {
  HWND page = Create();
  SendMessageW(page, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
  EXPECT_FALSE(IsWindow(page));
  EXPECT_TRUE(IsWindowVisible(page_));

  // Opening again after the right click also shows that closing left nothing behind that prevents
  // a new page.
  page = Create();
  // The wParam of WM_TIMER is the timer's id. Sending the message directly avoids waiting for a
  // real timer; the check only means something while STATUS_PAGE_TIMER is not 99.
  SendMessageW(page, WM_TIMER, 99, 0);  // somebody else's timer is not the page's
  EXPECT_TRUE(IsWindow(page));
  SendMessageW(page, WM_TIMER, STATUS_PAGE_TIMER, 0);
  EXPECT_FALSE(IsWindow(page));
  EXPECT_EQ(App().statusPage, nullptr);
  EXPECT_TRUE(IsWindowVisible(pane_));
}

TEST_F(StatusPage, PaintsTheArtworkAndScreenshot) {
  App().exeStatus = EXE_V113;
  App().saveStatus = SAVE_DAMAGED;
  HWND page = Create();
  const std::wstring path = SaveWindowScreenshot(main_, L"status_page");
  EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
  // The dark red field behind the logo, white text on black in the status area, the white rule,
  // read from the page's own surface.
  const RECT red = ClientRectOf(page, IDC_STATUS_RECT_RED);
  const RECT black = ClientRectOf(page, IDC_STATUS_RECT_BLACK);
  const RECT white = ClientRectOf(page, IDC_STATUS_RECT_WHITE);
  const WindowPicture picture = CaptureWindow(page);
  // Right and bottom lie just outside a RECT, so minus 3 is a point inside the corner, clear of
  // what is drawn further in. The white rule is read at bottom - 1, its last row, which hits it
  // even if it is a single pixel high.
  EXPECT_EQ(picture.AtClient(red.right - 3, red.bottom - 3), RGB(176, 0, 0));
  EXPECT_EQ(picture.AtClient(black.right - 3, black.bottom - 3), RGB(0, 0, 0));
  EXPECT_EQ(picture.AtClient(white.right - 3, white.bottom - 1), RGB(255, 255, 255));
  // The whole page lies inside the main window, whatever size the system's dialog font gives it.
  RECT pageRect, mainClient;
  GetWindowRect(page, &pageRect);
  MapWindowPoints(nullptr, main_, reinterpret_cast<POINT*>(&pageRect), 2);
  GetClientRect(main_, &mainClient);
  // Both edges are exclusive, so equality still means the page fits. Left and top are covered by
  // the PANE_X and PANE_Y checks above.
  EXPECT_LE(pageRect.right, mainClient.right);
  EXPECT_LE(pageRect.bottom, mainClient.bottom);
  CloseStatusPage();
}

// --- About and disclaimer -------------------------------------------------------------------------

class InfoDialogs : public DialogsFixture {};

TEST_F(InfoDialogs, AboutShowsVersionAndDateAndFermerCloses) {
  std::wstring credits;
  bool ran = false;
  // The second function opens the dialog and does not return until it closes, so the first one
  // must end by closing it. Texts are copied out inside, since the controls are gone afterwards.
  const bool seen = WithModalDialog(
      L"About Velarik...",
      [&](HWND dialog) {
        credits = ControlText(dialog, IDC_ABOUT_CREDITS);
        EXPECT_EQ(FocusWithin(dialog), GetDlgItem(dialog, IDCANCEL));
        // SWP_NOMOVE and SWP_NOSIZE make the four zeros ignored. Only the stacking order changes,
        // so that ordinary windows do not cover the dialog in the screenshot.
        SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SaveWindowScreenshot(dialog, L"about_dialog");
        SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
      },
      [&] { ran = RunAboutDialog(main_); });
  ASSERT_TRUE(seen);
  EXPECT_TRUE(ran);
  EXPECT_NE(credits.find(L"version 1.13"), std::wstring::npos) << credits;
  EXPECT_NE(credits.find(L"18/11/2000"), std::wstring::npos) << credits;
}

TEST_F(InfoDialogs, DisclaimerClosesOnContinuerAndOnEscape) {
  std::wstring heading;
  bool ran = false;
  bool seen = WithModalDialog(
      L"Disclaimer",
      [&](HWND dialog) {
        heading = ControlText(dialog, IDC_DISCLAIMER_HEADING);
        EXPECT_EQ(ControlText(dialog, IDOK), L" Continuer ");
        SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
      },
      [&] { ran = RunDisclaimerDialog(main_); });
  ASSERT_TRUE(seen);
  EXPECT_TRUE(ran);
  // With a start position of 0, rfind can match only at the very beginning, so this asks whether
  // the heading starts with the text.
  EXPECT_EQ(heading.rfind(L"Velarik-fr version 1.13", 0), 0u) << heading;

  // Reset so that the second run has to prove itself and cannot pass on the first one's result.
  ran = false;
  seen = WithModalDialog(
      L"Disclaimer", [&](HWND dialog) { PostMessageW(FocusWithin(dialog), WM_KEYDOWN, VK_ESCAPE, 0); },
      [&] { ran = RunDisclaimerDialog(main_); });
  ASSERT_TRUE(seen);
  EXPECT_TRUE(ran);
}

// --- The information editor --------------------------------------------------------------------

constexpr const wchar_t* EDITOR_TITLE = L"Editeur Des Informations Du Car Set";

class InfoEditor : public DialogsFixture {
 protected:
  // Opens the editor, lets `act` work in it, and returns whether it ran.
  bool Edit(const std::function<void(HWND)>& act) {
    bool ran = false;
    // `act` has to end with IDOK or IDCANCEL, or the modal editor stays open. The check below is
    // an EXPECT because ASSERT cannot be used in a function that returns a value.
    const bool seen = WithModalDialog(EDITOR_TITLE, act, [&] { ran = RunCarSetInfoEditor(main_); });
    EXPECT_TRUE(seen);
    return ran;
  }
  static void Click(HWND dialog, int button) { SendMessageW(GetDlgItem(dialog, button), BM_CLICK, 0, 0); }
  static void Type(HWND dialog, const std::wstring& text) {
    HWND edit = GetDlgItem(dialog, IDC_INFO_EDIT);
    // Sends one WM_CHAR for each UTF-16 unit. The text goes in at the caret and replaces a
    // selection, so a test that cares about the place sets it first.
    for (wchar_t ch : text) SendMessageW(edit, WM_CHAR, ch, 1);
  }
  // Sets the text, its flag and the menu item together, as the tests check all three. The copy has
  // no length check: `text` must fit the infoText buffer.
  void SetInfoText(const char* text) {
    std::strcpy(App().infoText, text);
    App().hasInfoText = text[0] != '\0';
    EnableMenuItem(GetMenu(main_), IDM_HELP_ABOUT_CARSET, MF_BYCOMMAND | (text[0] ? MF_ENABLED : MF_GRAYED));
  }
};

TEST_F(InfoEditor, EmptyTextShowsAZeroCounterAndOkStillMarksTheCarSetChanged) {
  std::wstring counter;
  ASSERT_TRUE(Edit([&](HWND dialog) {
    counter = ControlText(dialog, IDC_INFO_COUNTER);
    EXPECT_EQ(FocusWithin(dialog), GetDlgItem(dialog, IDC_INFO_EDIT));
    Click(dialog, IDOK);
  }));
  EXPECT_EQ(counter, L"[00000/20000 chars]");
  // OK marks the car set as changed even though nothing was typed, while the flag and the menu
  // item stay off.
  EXPECT_EQ(App().documentModified, 1u);
  EXPECT_EQ(App().hasInfoText, 0);
  EXPECT_FALSE(MenuItemEnabled(IDM_HELP_ABOUT_CARSET));
}

TEST_F(InfoEditor, TypingCountsAndOkStoresTheTextAndEnablesTheMenuItem) {
  SetInfoText("Saison ");
  std::wstring before, after;
  ASSERT_TRUE(Edit([&](HWND dialog) {
    before = ControlText(dialog, IDC_INFO_COUNTER);
    // Puts the caret after the 7 characters of "Saison ". The 8 typed ones then bring the counter
    // from 7 to 15.
    SendDlgItemMessageW(dialog, IDC_INFO_EDIT, EM_SETSEL, 7, 7);
    Type(dialog, L"1998 été");
    after = ControlText(dialog, IDC_INFO_COUNTER);
    Click(dialog, IDOK);
  }));
  EXPECT_EQ(before, L"[00007/20000 chars]");
  EXPECT_EQ(after, L"[00015/20000 chars]");
  // The literal is UTF-8, where each é takes two bytes. The stored text is CP1252 with one byte
  // each, so 15 characters are 15 bytes.
  EXPECT_EQ(std::string(App().infoText), Utf8ToCp1252("Saison 1998 été"));
  EXPECT_EQ(App().hasInfoText, 1);
  EXPECT_TRUE(MenuItemEnabled(IDM_HELP_ABOUT_CARSET));
  EXPECT_EQ(App().documentModified, 1u);
}

TEST_F(InfoEditor, ClearingTheTextAndOkDisablesAboutCarSet) {
  SetInfoText("Un texte qui disparait.");
  ASSERT_TRUE(MenuItemEnabled(IDM_HELP_ABOUT_CARSET));
  std::wstring counter;
  ASSERT_TRUE(Edit([&](HWND dialog) {
    // The range 0 to -1 selects the whole text. If the Delete key has already removed it, WM_CLEAR
    // finds no selection and changes nothing.
    SendDlgItemMessageW(dialog, IDC_INFO_EDIT, EM_SETSEL, 0, -1);
    SendDlgItemMessageW(dialog, IDC_INFO_EDIT, WM_KEYDOWN, VK_DELETE, 0);
    SendDlgItemMessageW(dialog, IDC_INFO_EDIT, WM_CLEAR, 0, 0);
    counter = ControlText(dialog, IDC_INFO_COUNTER);
    Click(dialog, IDOK);
  }));
  EXPECT_EQ(counter, L"[00000/20000 chars]");
  EXPECT_EQ(App().hasInfoText, 0);
  EXPECT_EQ(App().infoText[0], '\0');
  // Index 5 held the "x" of "Un texte", which a lone terminator at index 0 would have left in
  // place.
  EXPECT_EQ(App().infoText[5], '\0');  // the buffer was zero-filled, not just cut
  EXPECT_FALSE(MenuItemEnabled(IDM_HELP_ABOUT_CARSET));
}

TEST_F(InfoEditor, AnnulerChangesNothing) {
  SetInfoText("Garder");
  ASSERT_TRUE(Edit([&](HWND dialog) {
    Type(dialog, L" ceci pas");
    Click(dialog, IDCANCEL);
  }));
  EXPECT_EQ(std::string(App().infoText), "Garder");
  EXPECT_EQ(App().documentModified, 0u);
}

TEST_F(InfoEditor, ChargerLoadsTheFirst20000BytesOfALongerFile) {
  std::string bytes(30000, ' ');
  // The repeating alphabet holds no zero and no line feed, so the edit shows the bytes unchanged,
  // and a shifted or missing byte would show up in the comparison.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('A' + i % 26);
  const std::string path = WriteFile("long.TXT", bytes);
  ScriptedPrompts prompts;
  // The answer is queued before the editor opens, because the file prompt comes up inside the
  // click on the load button.
  prompts.AnswerFile(Wide(path));
  std::wstring text, counter;
  ASSERT_TRUE(Edit([&](HWND dialog) {
    Click(dialog, IDC_INFO_LOAD);
    text = ControlText(dialog, IDC_INFO_EDIT);
    counter = ControlText(dialog, IDC_INFO_COUNTER);
    Click(dialog, IDOK);
  }));
  ASSERT_EQ(prompts.Of(L"open").size(), 1u);
  EXPECT_EQ(prompts.Of(L"open")[0].text, L"Charger Texte");
  EXPECT_EQ(text, Wide(bytes.substr(0, 20000)));
  EXPECT_EQ(counter, L"[20000/20000 chars]");
  // Building the string reads up to the first zero, so this also requires a terminator right after
  // the 20,000th byte.
  EXPECT_EQ(std::string(App().infoText), bytes.substr(0, 20000));
}

TEST_F(InfoEditor, ChargerCountsWhatAFileWithBareLineFeedsHolds) {
  std::string bytes(20500, ' ');
  // Every hundredth byte is a line feed, at indexes 99, 199 and so on, which puts 200 of them in
  // the first 20,000 bytes.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = i % 100 == 99 ? '\n' : static_cast<char>('a' + i % 26);
  const std::string path = WriteFile("lines.TXT", bytes);
  ScriptedPrompts prompts;
  prompts.AnswerFile(Wide(path));
  std::wstring text, counter;
  ASSERT_TRUE(Edit([&](HWND dialog) {
    Click(dialog, IDC_INFO_LOAD);
    text = ControlText(dialog, IDC_INFO_EDIT);
    counter = ControlText(dialog, IDC_INFO_COUNTER);
    Click(dialog, IDOK);
  }));
  EXPECT_EQ(text.size(), 20000u + 200u);  // every one of the first 20,000 bytes, lines broken for the edit
  // Bytes 19997 and 19998 leave 3 and 4 when divided by 26, giving "d" and "e"; byte 19999 is a
  // line feed, shown as "\r\n". The counter stays at 20000 because the 200 added carriage returns
  // are not counted.
  EXPECT_EQ(text.substr(text.size() - 4), L"de\r\n");
  EXPECT_EQ(counter, L"[20000/20000 chars]");
  EXPECT_EQ(std::string(App().infoText), bytes.substr(0, 20000));  // as the file held it
}

TEST_F(InfoEditor, ChargerStopsAtTheZeroTheEditorWritesAndBreaksBareLineFeeds) {
  // The length 26 is passed because the string would otherwise end at the embedded zero and
  // "reste" would never reach the file. The existing "\r\n" must not gain a second carriage
  // return.
  const std::string path = WriteFile("notes.TXT", std::string("ligne 1\nligne 2\r\nfin\0reste", 26));
  ScriptedPrompts prompts;
  prompts.AnswerFile(Wide(path));
  std::wstring text;
  ASSERT_TRUE(Edit([&](HWND dialog) {
    Click(dialog, IDC_INFO_LOAD);
    text = ControlText(dialog, IDC_INFO_EDIT);
    Click(dialog, IDCANCEL);
  }));
  EXPECT_EQ(text, L"ligne 1\r\nligne 2\r\nfin");
}

TEST_F(InfoEditor, AFileThatCannotBeOpenedIsReportedAndLeavesTheText) {
  SetInfoText("intact");
  ScriptedPrompts prompts;
  // This file is never created, so opening it fails after the user has chosen it.
  prompts.AnswerFile(Wide(folder_ + "\\absent.TXT"));
  std::wstring text;
  ASSERT_TRUE(Edit([&](HWND dialog) {
    Click(dialog, IDC_INFO_LOAD);
    text = ControlText(dialog, IDC_INFO_EDIT);
    Click(dialog, IDCANCEL);
  }));
  EXPECT_EQ(text, L"intact");
  ASSERT_EQ(prompts.Of(L"message").size(), 1u);
  EXPECT_EQ(prompts.Of(L"message")[0].text, L"Imposible de Charger le Fichier!");
}

TEST_F(InfoEditor, EnregistrerSousWritesTheTextAndOneZero) {
  SetInfoText("Voici le car set.");
  ScriptedPrompts prompts;
  // The name is given without an extension, yet the file is read back below as notes.TXT.
  prompts.AnswerFile(Wide(folder_ + "\\notes"));
  ASSERT_TRUE(Edit([&](HWND dialog) {
    Click(dialog, IDC_INFO_SAVE_AS);
    Click(dialog, IDCANCEL);
  }));
  ASSERT_EQ(prompts.Of(L"save").size(), 1u);
  EXPECT_EQ(prompts.Of(L"save")[0].text, L"Enregistrer le Texte sous...");
  EXPECT_EQ(prompts.Of(L"save")[0].defaultExtension, L"TXT");
  std::vector<uint8_t> written;
  ASSERT_TRUE(ReadWholeFile(folder_ + "\\notes.TXT", written));
  // 17 characters and one zero make 18 bytes. The explicit length keeps that zero in the expected
  // string.
  EXPECT_EQ(std::string(written.begin(), written.end()), std::string("Voici le car set.\0", 18));
  EXPECT_TRUE(prompts.Of(L"message").empty());  // the file did not exist: nothing asked
}

TEST_F(InfoEditor, EnregistrerSousOverAnExistingFileAsksAndNoKeepsIt) {
  SetInfoText("nouveau");
  const std::string path = WriteFile("garde.TXT", "ancien");
  ScriptedPrompts prompts;
  prompts.AnswerFile(Wide(path));
  // This answers the replace question, which comes only after the file has been chosen.
  prompts.AnswerMessage(IDNO);
  ASSERT_TRUE(Edit([&](HWND dialog) {
    Click(dialog, IDC_INFO_SAVE_AS);
    Click(dialog, IDCANCEL);
  }));
  ASSERT_EQ(prompts.Of(L"message").size(), 1u);
  EXPECT_EQ(prompts.Of(L"message")[0].text, L"Remplacer le Fichier Existant?");
  std::vector<uint8_t> kept;
  ASSERT_TRUE(ReadWholeFile(path, kept));
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "ancien");
}

TEST_F(InfoEditor, EnregistrerSousWithAnEmptyTextOnlyBeeps) {
  ScriptedPrompts prompts;
  bool focusInEdit = false;
  ASSERT_TRUE(Edit([&](HWND dialog) {
    Click(dialog, IDC_INFO_SAVE_AS);
    // The focus has to be read while the dialog is still open, so the result is kept for the check
    // after it closes.
    focusInEdit = FocusWithin(dialog) == GetDlgItem(dialog, IDC_INFO_EDIT);
    Click(dialog, IDCANCEL);
  }));
  EXPECT_EQ(prompts.beeps.size(), 1u);
  EXPECT_TRUE(prompts.Of(L"save").empty());
  EXPECT_TRUE(focusInEdit);
}

// --- About car set --------------------------------------------------------------------------------

class AboutCarSet : public DialogsFixture {
 protected:
  // The defaults are failing values: if the dialog never appears, `seen` stays false, and
  // CLR_INVALID equals no colour made by RGB().
  struct Outcome {
    bool seen = false, ran = false, openAfterClick = false;
    std::wstring text;
    COLORREF background = CLR_INVALID;
  };
  // Opens the display, clicks into its text, and closes it with "Fermer" if the click did not.
  Outcome ClickInto(uint16_t mode) {
    // Must be set before the display opens. With 0 a click in the text closes it, with 1 it stays
    // open until "Fermer".
    App().infoDialogMode = mode;
    Outcome outcome;
    outcome.seen = WithModalDialog(
        L"A Propos Du Carset...",
        [&](HWND dialog) {
          HWND edit = GetDlgItem(dialog, IDC_ABOUT_CARSET_TEXT);
          UpdateWindow(dialog);
          UpdateWindow(edit);
          RECT client;
          GetClientRect(edit, &client);
          // Read near the bottom centre, away from the short text at the top. The two UpdateWindow
          // calls above force the pending painting first, otherwise the pixel could be read before
          // it is drawn.
          outcome.background = WindowPixel(edit, client.right / 2, client.bottom - 4);
          // Keys and the clipboard do nothing to the text.
          SendMessageW(edit, WM_CHAR, L'x', 1);
          SendMessageW(edit, WM_KEYDOWN, VK_DELETE, 0);
          SendMessageW(edit, WM_CUT, 0, 0);
          // Read after the key and cut messages, so a change made by one of them would show in the
          // comparison.
          outcome.text = WindowText(edit);
          SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
          // A modal dialog that has been ended is hidden at once but destroyed only when its loop
          // finishes, so IsWindow could still answer true here.
          outcome.openAfterClick = IsWindowVisible(dialog) != FALSE;
          // Without this press the display opened with mode 1 would stay up and RunAboutCarSet
          // would not return.
          if (outcome.openAfterClick) SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        },
        [&] { outcome.ran = RunAboutCarSet(main_); });
    return outcome;
  }
};

TEST_F(AboutCarSet, OpenedAfterALoadClosesOnAClickInItsText) {
  // Only the text is set, not hasInfoText: the display is called directly here and not through its
  // menu item.
  std::strcpy(App().infoText, "Car set de la saison 1998.");
  const Outcome outcome = ClickInto(0);
  ASSERT_TRUE(outcome.seen);
  EXPECT_TRUE(outcome.ran);
  EXPECT_FALSE(outcome.openAfterClick);
  EXPECT_EQ(outcome.text, L"Car set de la saison 1998.");
  EXPECT_EQ(outcome.background, RGB(176, 0, 0));
}

TEST_F(AboutCarSet, OpenedFromTheMenuStaysUntilFermer) {
  std::strcpy(App().infoText, "Car set de la saison 1998.");
  // Same text and same click as above; only the mode differs, so the opposite outcome comes from
  // infoDialogMode alone.
  const Outcome outcome = ClickInto(1);
  ASSERT_TRUE(outcome.seen);
  EXPECT_TRUE(outcome.ran);
  EXPECT_TRUE(outcome.openAfterClick);
  EXPECT_EQ(outcome.text, L"Car set de la saison 1998.");
}

}  // namespace
