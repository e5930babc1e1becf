// Undo and redo as the user works them: a sequence of changes on several pages undone to the state
// after opening and redone to the end, the pages showing each state exactly; the Edition menu's
// texts and greyed states, the toolbar's two buttons, Ctrl+Z and Ctrl+Y, and Ctrl+Z inside an
// edit field left to the field.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "livery_pages_fixture.h"
#include "resources/ids_cars.h"
#include "resources/ids_helmets.h"
#include "resources/ids_misc.h"
#include "resources/ids_undo.h"
#include "text/text_encoding.h"
#include "ui/app_main.h"
#include "ui/undo_commands.h"

namespace {

// What the user sees of a dialog: every child's class, text, check state, visibility and
// enabled state, in the window order.
std::vector<std::wstring> ViewOf(HWND dialog) {
  std::vector<std::wstring> view;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t className[32] = L"";
    GetClassNameW(child, className, 32);
    std::wstring line = std::wstring(className) + L"|" + std::to_wstring(GetDlgCtrlID(child)) + L"|" + WindowText(child);
    if (_wcsicmp(className, L"Button") == 0)
      line += L"|" + std::to_wstring(SendMessageW(child, BM_GETCHECK, 0, 0));
    line += IsWindowVisible(child) ? L"|v" : L"|h";
    line += IsWindowEnabled(child) ? L"|e" : L"|d";
    view.push_back(line);
  }
  return view;
}

// The car set as the history keeps it, byte for byte.
std::vector<uint8_t> CarSetBytes() {
  const AppState& app = App();
  std::vector<uint8_t> bytes;
  auto add = [&](const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + n);
  };
  add(app.teams, sizeof(TeamRecord) * TEAM_COUNT);
  add(app.season, sizeof(SeasonSettings));
  add(app.tyres, sizeof(TyreSet) * TYRE_SET_COUNT);
  add(app.pitStands, sizeof(PitStandSlot) * PIT_STAND_COUNT);
  add(app.helmetsPresent, sizeof app.helmetsPresent);
  add(app.helmetImages, HELMET_SOFTWARE_DIB_SIZE + HELMET_HARDWARE_DIB_SIZE);
  return bytes;
}

std::wstring MenuText(HWND main, int command) {
  wchar_t text[256] = L"";
  GetMenuStringW(GetMenu(main), static_cast<UINT>(command), text, 256, MF_BYCOMMAND);
  return text;
}

// The toolbar button's tooltip, asked as the tooltip control asks the main window.
std::wstring TooltipOf(HWND main, int command) {
  NMTTDISPINFOW info{};
  info.hdr.idFrom = static_cast<UINT_PTR>(command);
  info.hdr.code = TTN_GETDISPINFOW;
  SendMessageW(main, WM_NOTIFY, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&info));
  return info.lpszText ? info.lpszText : L"";
}

std::wstring TeamNameOf(int team) { return WideFromUtf8(Cp1252ToUtf8(App().teams[team].teamName)); }

}  // namespace

class UndoRedoTest : public LiveryPagesTest {
 protected:
  void SetUp() override {
    LiveryPagesTest::SetUp();
    ShowTab(TAB_PERFORMANCE);  // the status page of the start goes
    ShowTab(TAB_TEAMS);
    ResetDocumentHistory();  // as after opening: what the fixture set up is the file's state
    RefreshTitle();
  }

  // What a state looks like: the car set, and the page and team list as they show it.
  struct Seen {
    std::vector<uint8_t> carSet;
    int tab = 0;
    int team = 0;
    std::vector<std::wstring> page, teamList;
    int previewPixels = -1;  // the cars page's picture
  };
  Seen Look() {
    PumpMessages(20);
    Seen seen{CarSetBytes(), SelectedTab(), static_cast<int>(App().currentTeam), ViewOf(Page()), ViewOf(TeamList())};
    if (seen.tab == TAB_CARS) seen.previewPixels = PaintedPixels(PictureOf(Page()), PreviewOf(Page(), IDC_CARS_PREVIEW));
    return seen;
  }
  static void ExpectSame(const Seen& now, const Seen& expected) {
    EXPECT_EQ(now.carSet, expected.carSet);
    EXPECT_EQ(now.tab, expected.tab);
    EXPECT_EQ(now.team, expected.team);
    EXPECT_EQ(now.page, expected.page);
    EXPECT_EQ(now.teamList, expected.teamList);
    EXPECT_EQ(now.previewPixels, expected.previewPixels);
  }

  // One change of the user's: how the page looked before it and after it.
  struct Change {
    const char* what;
    Seen before, after;
  };
  template <typename Gesture>
  void Make(std::vector<Change>& changes, const char* what, int tab, int team, Gesture gesture) {
    if (SelectedTab() != tab) ShowTab(tab);
    if (static_cast<int>(App().currentTeam) != team) PickTeam(team);
    Change change{what, Look(), {}};
    gesture(Page());
    change.after = Look();
    ASSERT_NE(change.after.carSet, change.before.carSet) << what;
    changes.push_back(change);
  }

  void PressKey(WPARAM key, bool control) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(keys);
    const LPARAM scanCode = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC)) << 16;
    MSG down{GetFocus(), WM_KEYDOWN, key, scanCode | 1, 0, {0, 0}};
    if (!OfferToMainWindow(down)) {
      TranslateMessage(&down);
      DispatchMessageW(&down);
    }
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    PumpMessages(20);
  }

  bool ToolbarButtonEnabled(int command) const {
    return SendMessageW(Toolbar(), TB_ISBUTTONENABLED, static_cast<WPARAM>(command), 0) != 0;
  }
};

TEST_F(UndoRedoTest, ChangesOnSeveralPagesUndoToTheOpenedStateAndRedoToTheEnd) {
  std::vector<Change> changes;
  Make(changes, "team name typed", TAB_TEAMS, 2,
       [&](HWND page) { TypeInto(page, IDC_TEAMS_TEAM_NAME, L"Orso Corse"); });
  Make(changes, "tyre maker", TAB_TEAMS, 2, [&](HWND page) { Click(page, IDC_TEAMS_TYRE_MAKER_FIRST + 1); });
  Make(changes, "car imported", TAB_CARS, 3, [&](HWND page) { Click(page, IDC_CARS_IMPORT); });
  Make(changes, "Software generated", TAB_CARS, 3, [&](HWND page) { Click(page, IDC_CARS_GENERATE_SOFTWARE); });
  Make(changes, "Software removed", TAB_CARS, 3, [&](HWND page) {
    prompts.AnswerMessage(IDYES);
    Click(page, IDC_CARS_REMOVE);
  });
  Make(changes, "helmets imported", TAB_HELMETS, 3, [&](HWND page) { Click(page, IDC_HELMETS_IMPORT_SHEET); });
  Make(changes, "Software helmets made", TAB_HELMETS, 3, [&](HWND page) { Click(page, IDC_HELMETS_MAKE_SOFTWARE); });
  Make(changes, "points preset", TAB_MISC, 3, [&](HWND page) { Click(page, IDC_MISC_PRESET_CART); });
  Make(changes, "spread", TAB_MISC, 3, [&](HWND page) { Click(page, IDC_MISC_SPREAD_FIRST + 2); });
  ASSERT_EQ(changes.size(), 9u);
  ASSERT_EQ(DocumentHistory().steps.size(), 9u) << "typing the name is one step";
  EXPECT_EQ(App().documentModified, 1u);

  for (size_t i = changes.size(); i-- > 0;) {
    SCOPED_TRACE(std::string("undo ") + changes[i].what);
    ASSERT_TRUE(MenuItemEnabled(IDM_EDIT_UNDO));
    Command(IDM_EDIT_UNDO);
    ExpectSame(Look(), changes[i].before);
  }
  EXPECT_FALSE(MenuItemEnabled(IDM_EDIT_UNDO));
  EXPECT_EQ(App().documentModified, 0u) << "back at the opened state";
  EXPECT_EQ(Title().find(L'*'), std::wstring::npos);

  for (size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(std::string("redo ") + changes[i].what);
    ASSERT_TRUE(MenuItemEnabled(IDM_EDIT_REDO));
    Command(IDM_EDIT_REDO);
    ExpectSame(Look(), changes[i].after);
  }
  EXPECT_FALSE(MenuItemEnabled(IDM_EDIT_REDO));
  EXPECT_EQ(App().documentModified, 1u);
  EXPECT_NE(Title().find(L'*'), std::wstring::npos);
  EXPECT_EQ(MessageTexts().size(), 1u) << "the removal's question only: no failure on the way";
}

TEST_F(UndoRedoTest, TheEditionMenuNamesTheStepsAndGreysWhenThereIsNone) {
  EXPECT_EQ(MenuText(main, IDM_EDIT_UNDO), L"&Annuler\tCtrl+Z");
  EXPECT_EQ(MenuText(main, IDM_EDIT_REDO), L"&Rétablir\tCtrl+Y");
  EXPECT_FALSE(MenuItemEnabled(IDM_EDIT_UNDO));
  EXPECT_FALSE(MenuItemEnabled(IDM_EDIT_REDO));
  EXPECT_FALSE(ToolbarButtonEnabled(IDM_EDIT_UNDO));
  EXPECT_FALSE(ToolbarButtonEnabled(IDM_EDIT_REDO));
  EXPECT_EQ(TooltipOf(main, IDM_EDIT_UNDO), L"Annuler la dernière modification");

  // The menu stands between "&Fichier" and "&Options".
  wchar_t second[32] = L"";
  GetMenuStringW(GetMenu(main), 1, second, 32, MF_BYPOSITION);
  EXPECT_STREQ(second, L"&Edition");

  ShowTab(TAB_CARS);
  PickTeam(3);
  Click(Page(), IDC_CARS_IMPORT);
  Click(Page(), IDC_CARS_GENERATE_SOFTWARE);
  prompts.AnswerMessage(IDYES);
  Click(Page(), IDC_CARS_REMOVE);
  const std::wstring team = TeamNameOf(3);
  EXPECT_EQ(MenuText(main, IDM_EDIT_UNDO), L"&Annuler Enlever la voiture Software de " + team + L"\tCtrl+Z");
  EXPECT_TRUE(ToolbarButtonEnabled(IDM_EDIT_UNDO));
  EXPECT_FALSE(ToolbarButtonEnabled(IDM_EDIT_REDO));
  EXPECT_EQ(TooltipOf(main, IDM_EDIT_UNDO), L"Annuler Enlever la voiture Software de " + team);

  ShowTab(TAB_MISC);
  ClickToolbarButton(6);  // the toolbar's Undo: back on the cars page of that team
  PumpMessages(20);
  EXPECT_EQ(SelectedTab(), TAB_CARS);
  EXPECT_EQ(App().currentTeam, 3u);
  EXPECT_EQ(Team(3).carState[VARIANT_SOFTWARE], SLOT_CONVERTED);
  EXPECT_EQ(MenuText(main, IDM_EDIT_UNDO), L"&Annuler Générer la voiture Software de " + team + L"\tCtrl+Z");
  EXPECT_EQ(MenuText(main, IDM_EDIT_REDO), L"&Rétablir Enlever la voiture Software de " + team + L"\tCtrl+Y");
  EXPECT_TRUE(ToolbarButtonEnabled(IDM_EDIT_REDO));
  ClickToolbarButton(7);  // Redo
  PumpMessages(20);
  EXPECT_EQ(Team(3).carState[VARIANT_SOFTWARE], SLOT_EMPTY);
}

TEST_F(UndoRedoTest, CtrlZAndCtrlYUndoAndRedoAndAnEditFieldKeepsItsOwnCtrlZ) {
  ShowTab(TAB_MISC);
  const SeasonSettings opened = *App().season;
  Click(Page(), IDC_MISC_PRESET_CART);
  const SeasonSettings changed = *App().season;
  SetFocus(Tabs());
  PressKey('Z', true);
  EXPECT_EQ(std::memcmp(App().season, &opened, sizeof opened), 0);
  EXPECT_EQ(App().documentModified, 0u);
  PressKey('Y', true);
  EXPECT_EQ(std::memcmp(App().season, &changed, sizeof changed), 0);

  // In the team name's field, Ctrl+Z is the field's: the car set's history is left alone.
  ShowTab(TAB_TEAMS);
  TypeInto(Page(), IDC_TEAMS_TEAM_NAME, L"Orso");
  const size_t steps = DocumentHistory().steps.size();
  ASSERT_EQ(GetFocus(), GetDlgItem(Page(), IDC_TEAMS_TEAM_NAME));
  PressKey('Z', true);
  EXPECT_NE(ControlText(Page(), IDC_TEAMS_TEAM_NAME), L"Orso") << "the field undid its typing";
  EXPECT_EQ(std::memcmp(App().season, &changed, sizeof changed), 0) << "the preset is still there";
  EXPECT_LE(DocumentHistory().steps.size(), steps);
  EXPECT_FALSE(CanRedo(DocumentHistory()));
}

TEST_F(UndoRedoTest, TheBudgetComesFromTheSettings) {
  StopVelarik();
  Start(std::string(QUIET_SETTINGS) + "AnnulationMo=3\r\n");
  EXPECT_EQ(DocumentHistory().budget, 3u * 1024u * 1024u);
}
