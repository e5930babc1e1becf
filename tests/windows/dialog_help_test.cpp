// F1 inside the windows of their own (the tool editors, the transfer dialog in each role, the
// restore and configuration dialogs, the installation diagnostic): each opens its own section of
// the manual, at an anchor the built page really has.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "built_manual.h"
#include "game_test_support.h"
#include "main_window_fixture.h"
#include "resources/ids_install.h"
#include "resources/ids_transfer.h"
#include "ui/help_manual.h"
#include "ui/wide_text.h"

namespace {

// Binary mode keeps the bytes as they are in the file. A file that cannot be opened gives an empty
// string, so a search in it simply finds nothing.
std::string FileText(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the system does on F1: WM_HELP to the control that has the focus, which passes it up.
void PressF1In(HWND dialog) {
  // GetFocus sees only this thread's focus. When it is empty or lies outside the dialog, the
  // dialog itself receives the help request.
  HWND focus = GetFocus();
  if (!focus || (focus != dialog && !IsChild(dialog, focus))) focus = dialog;
  // The structure is a local variable; that works because SendMessageW returns only after the
  // message has been handled.
  HELPINFO info{sizeof info, HELPINFO_WINDOW, GetDlgCtrlID(focus), focus, 0, {0, 0}};
  SendMessageW(focus, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

struct DialogCase {
  const wchar_t* title;
  int command;
  ManualDialog section;
};

// Both the anchor test and the F1 test walk this table. An entry whose section lies on a page
// other than the three copied by StartWithGameAndManual needs that page added there too.
const DialogCase DIALOG_CASES[] = {
    {L"Editeur de domage de la voiture", IDM_TOOLS_DAMAGE, ManualDialog::DamageEditor},
    {L"Editeur D'aide Aux Pilotes", IDM_TOOLS_DRIVER_AIDS, ManualDialog::DriverAidsEditor},
    {L"Editeur de Caméra Interne", IDM_TOOLS_CAMERAS, ManualDialog::CameraEditor},
    {L"Importer les fichiers provenant de Zarvora...", IDM_GAME_IMPORT, ManualDialog::Import},
    {L"Exporter les données dans les fichier de Zarvora ...", IDM_GAME_EXPORT, ManualDialog::Export},
    {L"Remettre le jeu en état...", IDM_TOOLS_RESTORE_GAME, ManualDialog::Restore},
    {L"Velarik Configuration", IDM_OPTIONS_CONFIGURATION, ManualDialog::Configuration},
    {L"Diagnostic de l'installation", IDM_TOOLS_DIAGNOSE, ManualDialog::Diagnostic},
};

class DialogHelpTest : public MainWindowTest {
 protected:
  // The game and the manual pages are put in place before Start, whose settings text already names
  // the game's folder.
  void StartWithGameAndManual() {
    const std::string game = folder + "\\Zarvora";
    WriteStandinW(WideFromCp1252(game));
    const std::wstring help = WideFromCp1252(folder) + L"\\help\\";
    ASSERT_TRUE(CreateDirectoryW(help.c_str(), nullptr));
    for (const wchar_t* page : {L"outils.html", L"transferts.html", L"demarrage.html"})
      ASSERT_TRUE(CopyFileW((BuiltManualFolder() + page).c_str(), (help + page).c_str(), TRUE));
    // The escape \xE9 is é in Windows-1252. It ends there because the following p is not a
    // hexadecimal digit.
    Start(std::string(QUIET_SETTINGS) + "ZRVR\xE9p=" + game + "\r\n");
    ASSERT_GE(App().exeStatus, 0);
  }
  // The URL the browser is given: the page beside the program, with forward slashes, and the anchor.
  std::wstring ExpectedUrl(ManualDialog section) const {
    const std::string pageAndAnchor = ManualSectionOf(section);
    std::wstring url = L"file:///" + WideFromCp1252(folder) + L"/help/" + WideFromCp1252(pageAndAnchor);
    for (wchar_t& c : url)
      if (c == L'\\') c = L'/';
    return url;
  }
};

}  // namespace

// Needs no running program: it compares the table with the built pages directly.
TEST_F(DialogHelpTest, EverySectionIsAnAnchorOfTheBuiltManual) {
  for (const DialogCase& dialog : DIALOG_CASES) {
    const std::string pageAndAnchor = ManualSectionOf(dialog.section);
    const size_t hash = pageAndAnchor.find('#');
    ASSERT_NE(hash, std::string::npos) << pageAndAnchor;
    const std::string page = FileText(BuiltManualFolder() + WideFromCp1252(pageAndAnchor.substr(0, hash)));
    // The closing quote is part of the search, so a longer id that merely begins with this anchor
    // does not count.
    EXPECT_NE(page.find("id=\"" + pageAndAnchor.substr(hash + 1) + "\""), std::string::npos) << pageAndAnchor;
  }
}

TEST_F(DialogHelpTest, F1InEachDialogOpensItsOwnSection) {
  StartWithGameAndManual();
  for (const DialogCase& dialog : DIALOG_CASES) {
    // Cleared for each dialog, so the single opened document counted below belongs to this one.
    prompts.prompts.clear();
    bool pressed = false;
    const bool seen = WithModalDialog(
        dialog.title,
        [&](HWND window) {
          PumpMessages(10);
          PressF1In(window);
          pressed = true;
          EXPECT_TRUE(IsWindow(window)) << "the dialog stays open";
          // Command does not return while the modal dialog is open, so it has to be closed here
          // before the next case can begin.
          SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
        },
        [&] { Command(dialog.command); });
    EXPECT_TRUE(seen) << Cp1252FromWide(dialog.title);
    // Stops the whole loop if the action never ran, since the checks below would then say nothing
    // about F1.
    ASSERT_TRUE(pressed);
    const auto opened = prompts.Of(L"document");
    ASSERT_EQ(opened.size(), 1u) << Cp1252FromWide(dialog.title);
    EXPECT_EQ(opened[0].text, ExpectedUrl(dialog.section)) << Cp1252FromWide(dialog.title);
    EXPECT_TRUE(prompts.Of(L"message").empty()) << Cp1252FromWide(dialog.title);
  }
}

// The help folder is deliberately not created here, so the section's page cannot be found.
TEST_F(DialogHelpTest, MissingSectionPageIsReportedWithItsFile) {
  const std::string game = folder + "\\Zarvora";
  WriteStandinW(WideFromCp1252(game));
  Start(std::string(QUIET_SETTINGS) + "ZRVR\xE9p=" + game + "\r\n");
  ASSERT_TRUE(WithModalDialog(
      L"Editeur de Caméra Interne",
      [&](HWND window) {
        PressF1In(window);
        SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
      },
      [&] { Command(IDM_TOOLS_CAMERAS); }));
  EXPECT_TRUE(prompts.Of(L"document").empty());
  ASSERT_EQ(prompts.Of(L"message").size(), 1u);
  const std::wstring text = prompts.Of(L"message")[0].text;
  // Only the part after the first line break is compared: the full path of the page, with
  // backslashes and without the anchor. The wording before it is left open.
  const size_t lineBreak = text.find(L'\n');
  ASSERT_NE(lineBreak, std::wstring::npos) << Cp1252FromWide(text);
  EXPECT_EQ(text.substr(lineBreak + 1), WideFromCp1252(folder) + L"\\help\\outils.html");
}
