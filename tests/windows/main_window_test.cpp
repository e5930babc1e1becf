// The main window's title and menu state, and the document commands as the user gives them:
// New, Open, Save, Save as, and closing, with the save question answered each way.
#include <gtest/gtest.h>

#include <cstring>

#include "document/bounded_text.h"
#include "main_window_fixture.h"
#include "ui/main_window.h"
#include "ui/team_list_pane.h"

namespace {

// Written out in full, not built from the program's own constants, so a change to the visible text
// fails here. Tests add the star themselves.
const wchar_t* const UNTITLED_TITLE = L"Velarik-fr v1.13 - [ ..... ]";
const wchar_t* const SAVE_QUESTION = L"Sauvegarder les modifications apportées au Car Set?";
const wchar_t* const REPLACE_QUESTION = L"Remplacer le Fichier Existant?";
const wchar_t* const SAVE_TITLE = L"Enregistrer le Car Set sous...";
const wchar_t* const OPEN_TITLE = L"Ouvrir le Car Set";

// A change the user made: the first team's name, marked and shown as the teams page does it.
void ChangeFirstTeamName() {
  // The record is written directly, so the other two steps are needed: the refresh puts the new
  // name on the button, and the mark is what makes New, Open and closing ask about saving.
  CopyBoundedText(App().teams[0].teamName, TEAM_NAME_CAPACITY, "Changed");
  RefreshTeamList();
  MarkDocumentChanged();
}

int setTextCount = 0;
WNDPROC originalMainProc = nullptr;

// Setting a window's title from its own process arrives as WM_SETTEXT, so counting that message
// counts the title changes. Everything is passed on, and the title still changes.
LRESULT CALLBACK CountSetText(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) ++setTextCount;
  return CallWindowProcW(originalMainProc, window, message, wParam, lParam);
}

}  // namespace

TEST_F(MainWindowTest, TitleShowsDotsForAnUntitledCarSetAndAStarWhileChanged) {
  Start();
  EXPECT_EQ(Title(), UNTITLED_TITLE);
  EXPECT_FALSE(MenuItemEnabled(IDM_FILE_SAVE));
  EXPECT_FALSE(MenuItemEnabled(IDM_HELP_ABOUT_CARSET));
  MarkDocumentChanged();
  EXPECT_EQ(Title(), std::wstring(UNTITLED_TITLE) + L"*");
  EXPECT_EQ(App().documentModified, 1u);
  // The answer is queued before the command, because SendMessageW returns only after New has asked
  // its question and acted on the reply.
  prompts.AnswerMessage(IDNO);
  Command(IDM_FILE_NEW);
  EXPECT_EQ(Title(), UNTITLED_TITLE);
}

TEST_F(MainWindowTest, TitleOfACarSetWithAFileNamesTheFileAndShowsTheDocumentIcon) {
  Start();
  // The state of a car set with a file is written straight into the fields, with no file loaded;
  // RefreshTitle then brings title, icon and menu items into line with it.
  App().documentVersion = 110;
  CopyBoundedText(App().documentPath, PATH_CAPACITY, folder + "\\Saison.ZRV");
  App().hasInfoText = 1;
  RefreshTitle();
  const std::wstring title = Title();
  // The name may show with or without its extension. The form found is kept in `title`, so the
  // star is checked against that same form.
  EXPECT_TRUE(title == L"Velarik-fr v1.13 - [ Saison.ZRV ]" || title == L"Velarik-fr v1.13 - [ Saison ]") << title;
  EXPECT_EQ(SendMessageW(main, WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(App().documentIcon));
  EXPECT_TRUE(MenuItemEnabled(IDM_FILE_SAVE));
  EXPECT_TRUE(MenuItemEnabled(IDM_HELP_ABOUT_CARSET));
  MarkDocumentChanged();
  EXPECT_EQ(Title(), title + L"*");
}

TEST_F(MainWindowTest, TitleIsSetOnlyWhenItChanges) {
  Start();
  originalMainProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountSetText)));
  setTextCount = 0;
  RefreshTitle();
  RefreshTitle();
  // Two refreshes with nothing changed set no title. The first mark adds the star and counts 1;
  // the second finds the star already there and the count stays at 1.
  EXPECT_EQ(setTextCount, 0);
  MarkDocumentChanged();
  EXPECT_EQ(setTextCount, 1);
  MarkDocumentChanged();
  EXPECT_EQ(setTextCount, 1);
  // The window's own procedure goes back before TearDown stops the program.
  SetWindowLongPtrW(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(originalMainProc));
}

TEST_F(MainWindowTest, SaveOnAnUntitledCarSetOpensTheSaveAsDialog) {
  Start();
  // No file answer is queued, so the save dialog counts as cancelled.
  Command(IDM_FILE_SAVE);
  const auto saves = prompts.Of(L"save");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].text, SAVE_TITLE);
  EXPECT_EQ(saves[0].defaultExtension, L"ZRV");
  EXPECT_TRUE(MessageTexts().empty());  // cancelled: nothing else happens
  EXPECT_EQ(App().documentPath[0], '\0');
}

TEST_F(MainWindowTest, ToolbarSaveButtonActsAsSaveAsWhileTheMenuItemIsGreyed) {
  Start();
  ASSERT_FALSE(MenuItemEnabled(IDM_FILE_SAVE));
  // The prompts are read straight after the click without pumping messages, so the dialog has to
  // come up during the click itself.
  ClickToolbarButton(4);
  const auto saves = prompts.Of(L"save");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].text, SAVE_TITLE);
  EXPECT_EQ(saves[0].defaultExtension, L"ZRV");
}

TEST_F(MainWindowTest, SaveAsOntoAnExistingFileAsksAndNoLeavesFileAndCarSetAlone) {
  Start();
  ChangeFirstTeamName();
  const std::string existing = folder + "\\Existant.ZRV";
  ASSERT_TRUE(WriteNewFile(existing, "old", 3));
  // Two prompts follow each other here: the dialog gets the path of the existing file, then the
  // question about replacing it gets No.
  prompts.AnswerFile(WideFromCp1252(existing));
  prompts.AnswerMessage(IDNO);
  Command(IDM_FILE_SAVE_AS);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], REPLACE_QUESTION);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(existing, bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old");
  // Path and version must still be those of an untitled car set: the chosen name may not be taken
  // over before the user agrees to replace the file.
  EXPECT_EQ(App().documentPath[0], '\0');
  EXPECT_EQ(App().documentVersion, 0u);
  EXPECT_EQ(App().documentModified, 1u);
  EXPECT_STREQ(App().teams[0].teamName, "Changed");
  EXPECT_EQ(Title(), std::wstring(UNTITLED_TITLE) + L"*");
}

// Yes saves first; a save that does not happen (here its dialog is cancelled) stops New, so the
// changes the user wanted to keep are not thrown away.
TEST_F(MainWindowTest, SaveQuestionOnNewCancelKeepsNoDiscardsYesSavesFirst) {
  struct Case {
    int answer;
    bool saveDialogShown;
    bool carSetReplaced;
  };
  // One program run serves all three answers, and each round makes the change again. No gives a
  // fresh car set; Yes has no file answer queued, so its save dialog is cancelled and the change
  // stays.
  const Case cases[] = {{IDCANCEL, false, false}, {IDNO, false, true}, {IDYES, true, false}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    prompts.prompts.clear();
    ChangeFirstTeamName();
    prompts.AnswerMessage(c.answer);
    Command(IDM_FILE_NEW);
    // Has to stop the test here, since the next line reads the first message and would run past an
    // empty list.
    ASSERT_FALSE(MessageTexts().empty());
    EXPECT_EQ(MessageTexts()[0], SAVE_QUESTION);
    EXPECT_EQ(prompts.Of(L"save").size(), c.saveDialogShown ? 1u : 0u);
    // The record holds Windows-1252 text, where \xE9 is the é that the button label shows as a
    // wide character.
    EXPECT_STREQ(App().teams[0].teamName, c.carSetReplaced ? "Nom \xE9quipe" : "Changed");
    EXPECT_EQ(App().documentModified, c.carSetReplaced ? 0u : 1u);
    EXPECT_EQ(ControlText(TeamList(), IDC_TEAM_BUTTON_FIRST),
              c.carSetReplaced ? L" Nom équipe - Moteur" : L" Changed - Moteur");
  }
}

TEST_F(MainWindowTest, NewOnAnUnchangedCarSetAsksNothing) {
  Start();
  // The content differs but the mark is missing, so this shows that the question depends on
  // documentModified and not on comparing the data.
  CopyBoundedText(App().teams[0].teamName, TEAM_NAME_CAPACITY, "Unsaved?");  // not marked
  Command(IDM_FILE_NEW);
  EXPECT_TRUE(prompts.prompts.empty());
  EXPECT_STREQ(App().teams[0].teamName, "Nom \xE9quipe");
}

TEST_F(MainWindowTest, OpenAsksFirstAndShowsTheOpenDialog) {
  Start();
  ChangeFirstTeamName();
  prompts.AnswerMessage(IDCANCEL);
  Command(IDM_FILE_OPEN);
  EXPECT_TRUE(prompts.Of(L"open").empty());

  // Cancel left the car set marked as changed, so the second Open asks again and needs its own
  // answer.
  prompts.AnswerMessage(IDNO);
  Command(IDM_FILE_OPEN);
  const auto opens = prompts.Of(L"open");
  ASSERT_EQ(opens.size(), 1u);
  EXPECT_EQ(opens[0].text, OPEN_TITLE);
  // The dialog was cancelled: the car set is as it was.
  EXPECT_STREQ(App().teams[0].teamName, "Changed");
  EXPECT_EQ(App().documentModified, 1u);
}

// As for New: Yes shows the save dialog first, and closing goes on only when the car set was saved.
TEST_F(MainWindowTest, ClosingWithUnsavedChangesFollowsTheAnswer) {
  struct Case {
    int answer;
    bool closes;
    bool saveDialogShown;
  };
  const Case cases[] = {{IDCANCEL, false, false}, {IDNO, true, false}, {IDYES, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    prompts.prompts.clear();
    // Started anew in each round, because No destroys the window. StopVelarik at the end of the
    // round clears the way for the next start.
    Start();
    ChangeFirstTeamName();
    prompts.AnswerMessage(c.answer);
    SendMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_FALSE(MessageTexts().empty());
    EXPECT_EQ(MessageTexts()[0], SAVE_QUESTION);
    EXPECT_EQ(prompts.Of(L"save").size(), c.saveDialogShown ? 1u : 0u);
    EXPECT_EQ(IsWindow(main) != FALSE, !c.closes);
    int code = -1;
    // QuitPosted also takes WM_QUIT off the queue; left there, it could end a message loop in a
    // later round or test.
    EXPECT_EQ(QuitPosted(&code), c.closes);
    if (c.closes) {
      EXPECT_EQ(code, 0);
      EXPECT_EQ(WorkingFoldersLeft(), 0);
    } else {
      EXPECT_EQ(Title(), std::wstring(UNTITLED_TITLE) + L"*");
    }
    StopVelarik();
  }
}

TEST_F(MainWindowTest, EndOfSessionAsksAndEndsOnlyWhenTheSessionEnds) {
  Start();
  ChangeFirstTeamName();
  prompts.AnswerMessage(IDCANCEL);
  EXPECT_EQ(SendMessageW(main, WM_QUERYENDSESSION, 0, 0), FALSE);
  EXPECT_TRUE(IsWindow(main));

  prompts.AnswerMessage(IDNO);
  // Agreeing to the end of the session must not close anything yet, since another program can
  // still refuse it.
  EXPECT_EQ(SendMessageW(main, WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_TRUE(IsWindow(main));
  SendMessageW(main, WM_ENDSESSION, FALSE, 0);  // another program refused: go on
  EXPECT_TRUE(IsWindow(main));
  ClickTab(TAB_CARS);  // the window still works as before
  EXPECT_EQ(ShownPageTab(), TAB_CARS);
  // Windows may end the process once this message has been handled, so the window, the working
  // folder and the settings must all be dealt with inside it. The checks below therefore come
  // without a call to StopVelarik.
  SendMessageW(main, WM_ENDSESSION, TRUE, 0);
  EXPECT_FALSE(IsWindow(main));
  EXPECT_TRUE(QuitPosted());
  EXPECT_EQ(WorkingFoldersLeft(), 0);
  EXPECT_NE(ReadSettings().find("Disclaimer=113"), std::string::npos);
}

TEST_F(MainWindowTest, YesWithASaveThatFailsReportsItAndKeepsTheWindow) {
  Start();
  ChangeFirstTeamName();
  prompts.AnswerMessage(IDYES);
  // The folder does not exist, so there is no file to replace either: the only messages are the
  // save question and then the failure.
  prompts.AnswerFile(WideFromCp1252(folder) + L"\\NoSuchFolder\\Saison.ZRV");  // cannot be written
  SendMessageW(main, WM_CLOSE, 0, 0);
  ASSERT_EQ(MessageTexts().size(), 2u);
  EXPECT_EQ(MessageTexts()[0], SAVE_QUESTION);
  EXPECT_EQ(MessageTexts()[1], L"Imposible de Sauvegardé le Car Set!");
  EXPECT_TRUE(IsWindow(main));
  // A path that could not be written is not kept as the car set's own, so the car set stays
  // untitled.
  EXPECT_EQ(App().documentPath[0], '\0');
  EXPECT_STREQ(App().teams[0].teamName, "Changed");
}
