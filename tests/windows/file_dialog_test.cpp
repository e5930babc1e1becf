// The open and save file dialogs: the save dialog's extension rules, the folder each dialog title
// remembers in the settings file, and one run of the real common dialog to prove the real path.
#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <string>

#include "dialogs_fixture.h"
#include "platform/program_settings.h"
#include "platform/settings_file.h"
#include "scripted_prompts.h"
#include "text/path_text.h"
#include "ui/ui_prompts.h"
#include "ui/user_dialogs.h"
#include "win_test_support.h"

namespace {

// Calls ChooseOpenFile and ChooseSaveFile with scripted answers and checks the path handed back,
// the prompt that was recorded and the folder kept in the settings. Answers are queued before the
// call and used in order; a dialog with no answer counts as cancelled but is still recorded. The
// folder kept under a title becomes the initial folder of the next dialog with that title. The
// last test sets up no script and types into the real dialog instead.
constexpr unsigned OPEN_CARSET_TITLE = 1005;   // "Ouvrir le Car Set"
constexpr unsigned SAVE_CARSET_TITLE = 1006;   // "Enregistrer le Car Set sous..."
constexpr unsigned CARSET_FILTER = 1007;
constexpr unsigned CARSET_EXTENSION = 106;     // "ZRV"
constexpr unsigned TEXT_LOAD_TITLE = 1069;     // "Charger Texte"
constexpr unsigned TEXT_FILTER = 1071;
// Two string numbers with one text: they show that folders are remembered by the title's words,
// not by its number.
constexpr unsigned HELMETS_LOAD_TITLE_A = 1026;  // both "Charger les Casques Software"
constexpr unsigned HELMETS_LOAD_TITLE_B = 1030;
constexpr unsigned BITMAP_FILTER = 1019;

class FileDialogs : public DialogsFixture {
 protected:
  // Keys are given as UTF-8 and looked up as Windows-1252. The default "(absent)" tells a key that
  // was never written from one with an empty value.
  std::string Setting(const char* key) const {
    return ReadProfileString(App().settingsPath, "Directorys", Utf8ToCp1252(key), "(absent)");
  }
};

TEST_F(FileDialogs, SaveDialogGivesTheNameTheDefaultExtension) {
  struct Case {
    const char* typed;     // below the test folder
    const char* returned;  // null: refused
  };
  // Only the part after the file name's last dot is replaced: "saison.98.bmp" loses ".bmp" but
  // keeps ".98". A name with nothing before its only dot is refused, even when what follows is the
  // default extension.
  const Case cases[] = {
      {"carset", "carset.ZRV"},
      {"carset.txt", "carset.ZRV"},
      {"carset.zrv", "carset.zrv"},  // the default extension in another case stays as typed
      {"saison.98.bmp", "saison.98.ZRV"},
      {"dossier.v2\\carset", "dossier.v2\\carset.ZRV"},  // a dot in a folder is no extension
      {".ZRV", nullptr},
      {".carset", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new script for each case starts the beep count at zero.
    ScriptedPrompts prompts;
    prompts.AnswerFile(Wide(folder_ + "\\" + c.typed));
    // The starting text shows whether a refused name leaves the caller's string alone.
    std::string out = "unchanged";
    const bool chosen = ChooseSaveFile(main_, SAVE_CARSET_TITLE, CARSET_FILTER, CARSET_EXTENSION, out);
    if (c.returned) {
      EXPECT_TRUE(chosen);
      EXPECT_EQ(out, folder_ + "\\" + c.returned);
      EXPECT_TRUE(prompts.beeps.empty());
    } else {
      EXPECT_FALSE(chosen);
      EXPECT_EQ(out, "unchanged");
      EXPECT_EQ(prompts.beeps.size(), 1u);
    }
  }
}

TEST_F(FileDialogs, DialogsAreExplorerStyleWithTheirTitleAndExistenceRules) {
  // Neither dialog gets an answer, so both are cancelled; the test needs only the recorded
  // prompts.
  ScriptedPrompts prompts;
  std::string out;
  ChooseOpenFile(main_, OPEN_CARSET_TITLE, CARSET_FILTER, out);
  ChooseSaveFile(main_, SAVE_CARSET_TITLE, CARSET_FILTER, CARSET_EXTENSION, out);
  ASSERT_EQ(prompts.prompts.size(), 2u);
  const RecordedPrompt& open = prompts.prompts[0];
  const RecordedPrompt& save = prompts.prompts[1];
  EXPECT_EQ(open.kind, L"open");
  EXPECT_EQ(open.text, L"Ouvrir le Car Set");
  // Opening demands an existing file and folder, while saving does not, since its file may be new.
  // OFN_NOCHANGEDIR keeps browsing from moving the process's current directory.
  EXPECT_EQ(open.flags, static_cast<UINT>(OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
                                          OFN_HIDEREADONLY));
  EXPECT_EQ(save.kind, L"save");
  EXPECT_EQ(save.text, L"Enregistrer le Car Set sous...");
  EXPECT_EQ(save.flags, static_cast<UINT>(OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY));
  EXPECT_EQ(save.defaultExtension, L"ZRV");
}

// What the last scripted open dialog was given as its filter, '|' after each NUL-ended text.
std::wstring gFilterSeen;
DWORD gFilterIndexSeen = 0;

// A dialog filter is a run of NUL-ended texts closed by an empty one. Stepping by wcslen(p) + 1
// passes each text with its NUL, and the loop stops at the empty text. Returning FALSE acts as a
// cancel.
BOOL RecordFilter(OPENFILENAMEW* ofn) {
  gFilterSeen.clear();
  for (const wchar_t* p = ofn->lpstrFilter; *p; p += wcslen(p) + 1) gFilterSeen += std::wstring(p) + L'|';
  gFilterIndexSeen = ofn->nFilterIndex;
  return FALSE;
}

TEST_F(FileDialogs, FilterTableTextBecomesTheDialogFilter) {
  UiPromptHandlers handlers;
  handlers.openFile = RecordFilter;
  // The handlers live on this test's stack, so they must be unset before it returns, or a later
  // dialog would call through a dangling pointer.
  SetUiPromptHandlers(&handlers);
  std::string out;
  EXPECT_FALSE(ChooseOpenFile(main_, TEXT_LOAD_TITLE, 1078, out));
  SetUiPromptHandlers(nullptr);
  EXPECT_EQ(gFilterSeen, L"Fichier données équipes (*.TXT,*.PER,*.ZRU)|*.TXT;*.PER;*.ZRU|");
  // Filter indexes count from 1, so this is the first description and pattern pair.
  EXPECT_EQ(gFilterIndexSeen, 1u);
}

TEST_F(FileDialogs, FirstUseStartsInTheProgramFolder) {
  ScriptedPrompts prompts;
  std::string out;
  ChooseOpenFile(main_, OPEN_CARSET_TITLE, CARSET_FILTER, out);
  const std::string program = ProgramFilePath();
  ASSERT_EQ(prompts.prompts.size(), 1u);
  // The + 1 keeps the trailing backslash, which the initial folder carries.
  EXPECT_EQ(prompts.prompts[0].initialFolder, Wide(program.substr(0, program.find_last_of('\\') + 1)));
}

TEST_F(FileDialogs, EachTitleRemembersItsOwnFolderAndOneTitleSharesOne) {
  CreateFolderAt(folder_ + "\\voitures");
  CreateFolderAt(folder_ + "\\textes");
  CreateFolderAt(folder_ + "\\casques");
  const std::string carsets = folder_ + "\\voitures\\";
  const std::string texts = folder_ + "\\textes\\";
  const std::string helmets = folder_ + "\\casques\\";
  std::string out;
  {
    // The block ends this script before the next one is made, so the second list of prompts starts
    // empty.
    ScriptedPrompts prompts;
    prompts.AnswerFile(Wide(carsets + "saison.ZRV"));
    prompts.AnswerFile(Wide(texts + "notes.TXT"));
    prompts.AnswerFile(Wide(helmets + "casques.BMP"));
    ASSERT_TRUE(ChooseOpenFile(main_, OPEN_CARSET_TITLE, CARSET_FILTER, out));
    ASSERT_TRUE(ChooseOpenFile(main_, TEXT_LOAD_TITLE, TEXT_FILTER, out));
    ASSERT_TRUE(ChooseOpenFile(main_, HELMETS_LOAD_TITLE_A, BITMAP_FILTER, out));
  }
  EXPECT_EQ(Setting("Ouvrir le Car Set"), carsets);
  EXPECT_EQ(Setting("Charger Texte"), texts);
  EXPECT_EQ(Setting("Charger les Casques Software"), helmets);
  // The save dialog was never shown, and its title has no folder although the open dialog for car
  // sets has one.
  EXPECT_EQ(Setting("Enregistrer le Car Set sous..."), "(absent)");

  ScriptedPrompts prompts;
  ChooseOpenFile(main_, TEXT_LOAD_TITLE, TEXT_FILTER, out);
  // The order differs from the first round, so a single "last folder used" shared by all titles
  // would fail here.
  ChooseOpenFile(main_, OPEN_CARSET_TITLE, CARSET_FILTER, out);
  ChooseOpenFile(main_, HELMETS_LOAD_TITLE_B, BITMAP_FILTER, out);  // another string, the same title
  ASSERT_EQ(prompts.prompts.size(), 3u);
  EXPECT_EQ(prompts.prompts[0].initialFolder, Wide(texts));
  EXPECT_EQ(prompts.prompts[1].initialFolder, Wide(carsets));
  EXPECT_EQ(prompts.prompts[2].initialFolder, Wide(helmets));
}

TEST_F(FileDialogs, ConfirmedSaveRemembersItsFolderAndACancelledDialogNothing) {
  std::string out = "unchanged";
  {
    ScriptedPrompts prompts;  // no answer: cancelled
    // A cancel must change neither the caller's string nor the settings; the save below then
    // stores the folder under the same title.
    EXPECT_FALSE(ChooseSaveFile(main_, SAVE_CARSET_TITLE, CARSET_FILTER, CARSET_EXTENSION, out));
  }
  EXPECT_EQ(out, "unchanged");
  EXPECT_EQ(Setting("Enregistrer le Car Set sous..."), "(absent)");
  {
    ScriptedPrompts prompts;
    prompts.AnswerFile(Wide(folder_ + "\\nouveau"));
    EXPECT_TRUE(ChooseSaveFile(main_, SAVE_CARSET_TITLE, CARSET_FILTER, CARSET_EXTENSION, out));
  }
  EXPECT_EQ(Setting("Enregistrer le Car Set sous..."), folder_ + "\\");
}

TEST_F(FileDialogs, NamesBeyondWindows1252AreTakenAndPathsTooLongAreRefused) {
  {
    ScriptedPrompts prompts;
    prompts.AnswerFile(Wide(folder_) + L"\\\u0416\u0443\u043A.ZRV");  // Cyrillic: no Windows-1252 letters
    std::string out = "unchanged";
    EXPECT_TRUE(ChooseOpenFile(main_, OPEN_CARSET_TITLE, CARSET_FILTER, out));
    // Compared as UTF-16, because the Cyrillic letters have no Windows-1252 bytes to compare.
    EXPECT_EQ(PathToUtf16(out), std::u16string(u"") + PathToUtf16(folder_) + u"\\\u0416\u0443\u043A.ZRV");
    EXPECT_EQ(Setting("Ouvrir le Car Set"), folder_ + "\\");
    EXPECT_TRUE(prompts.Of(L"message").empty());
  }
  ScriptedPrompts prompts;
  // The name alone is 304 characters with its extension, beyond the 260 of MAX_PATH before the
  // folder is even added.
  prompts.AnswerFile(Wide(folder_) + L"\\" + std::wstring(300, L'x') + L".ZRV");
  std::string out = "unchanged";
  EXPECT_FALSE(ChooseOpenFile(main_, OPEN_CARSET_TITLE, CARSET_FILTER, out));
  EXPECT_EQ(out, "unchanged");
  ASSERT_EQ(prompts.Of(L"message").size(), 1u);  // said, not taken for a cancel
  EXPECT_NE(prompts.Of(L"message")[0].text.find(L"Chemin trop long"), std::wstring::npos);
}

// --- The real common dialog ---------------------------------------------------------------------

HWND FindFileNameEdit(HWND dialog) {
  // The Explorer-style dialog's file name field: an edit inside combo box cmb13, or edit edt1.
  const int fileNameCombo = 0x47c, fileNameEdit = 0x480;
  // The edit can sit directly in the combo box or one level deeper, inside the combo box's first
  // child, so both are tried before the plain edit control. The result is null when none of them
  // exists, and the caller has to check for that.
  if (HWND combo = GetDlgItem(dialog, fileNameCombo)) {
    if (HWND edit = FindWindowExW(combo, nullptr, L"Edit", nullptr)) return edit;
    if (HWND inner = FindWindowExW(combo, nullptr, nullptr, nullptr))
      if (HWND edit = FindWindowExW(inner, nullptr, L"Edit", nullptr)) return edit;
  }
  return GetDlgItem(dialog, fileNameEdit);
}

// The callback runs while ChooseOpenFile is still waiting in its modal dialog, so results are
// carried out in captured variables and asserted after the dialog has closed.
TEST_F(FileDialogs, RealOpenDialogReturnsTheTypedFileAndRemembersItsFolder) {
  const std::string carsets = folder_ + "\\saisons\\";
  // The folder is created from the path without its trailing backslash; the form with the
  // backslash is the one stored in the settings.
  ASSERT_TRUE(CreateFolderAt(carsets.substr(0, carsets.size() - 1)));
  const std::string wanted = carsets + "saison98.ZRV";
  ASSERT_TRUE(WriteNewFile(wanted, "ZRV", 3));
  // The dialog starts in the folder remembered under its title, so the bare name finds the file.
  ASSERT_TRUE(WriteDialogFolder(App().settingsPath, "Ouvrir le Car Set", carsets));

  bool typed = false;
  std::string out;
  bool chosen = false;
  const bool seen = WithModalDialog(
      L"Ouvrir le Car Set",
      [&](HWND dialog) {
        HWND edit = FindFileNameEdit(dialog);
        // Without a name field the dialog is cancelled; otherwise it would stay open and
        // ChooseOpenFile would not return.
        if (!edit) {
          SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
          return;
        }
        SetFocus(edit);
        // The name is sent as single characters, as from a keyboard, and read back to prove that
        // the field took them before OK is pressed.
        for (wchar_t ch : std::wstring(L"saison98.ZRV")) SendMessageW(edit, WM_CHAR, ch, 1);
        typed = WindowText(edit) == L"saison98.ZRV";
        SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
      },
      [&] { chosen = ChooseOpenFile(main_, OPEN_CARSET_TITLE, CARSET_FILTER, out); });
  ASSERT_TRUE(seen);
  EXPECT_TRUE(typed);
  ASSERT_TRUE(chosen);
  // Case is ignored because Windows file names do not depend on it, and the dialog may return the
  // path in other letters than those typed.
  EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, out.c_str(), -1, wanted.c_str(), -1), CSTR_EQUAL)
      << out << " vs " << wanted;
  EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, Setting("Ouvrir le Car Set").c_str(), -1,
                           carsets.c_str(), -1),
            CSTR_EQUAL);
}

}  // namespace
