// Undo and redo as the user works them: a sequence of changes on several pages undone to the state
// after opening and redone to the end, the pages showing each state exactly; the Edition menu's
// texts and greyed states, the toolbar's two buttons, Ctrl+Z and Ctrl+Y, and Ctrl+Z inside an
// edit field left to the field.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphics/bitmap_file.h"
#include "graphics/packed_dib.h"
#include "livery_pages_fixture.h"
#include "resources/ids_cars.h"
#include "resources/ids_helmets.h"
#include "resources/ids_misc.h"
#include "resources/ids_pit_crew.h"
#include "resources/ids_pit_stands.h"
#include "resources/ids_teams.h"
#include "resources/ids_tyres.h"
#include "teams/performance.h"
#include "resources/ids_undo.h"
#include "resources/string_table.h"
#include "text/text_encoding.h"
#include "ui/app_main.h"
#include "ui/undo_commands.h"
#include "ui/user_dialogs.h"

namespace {

// What the user sees of a dialog: every child's class, text, check state, visibility and
// enabled state, in the window order; of a hidden child only that it is hidden.
std::vector<std::wstring> ViewOf(HWND dialog) {
  std::vector<std::wstring> view;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t className[32] = L"";
    GetClassNameW(child, className, 32);
    if (!IsWindowVisible(child)) {
      view.push_back(std::wstring(className) + L"|" + std::to_wstring(GetDlgCtrlID(child)) + L"|h");
      continue;
    }
    std::wstring line = std::wstring(className) + L"|" + std::to_wstring(GetDlgCtrlID(child)) + L"|" + WindowText(child);
    if (_wcsicmp(className, L"Button") == 0)
      line += L"|" + std::to_wstring(SendMessageW(child, BM_GETCHECK, 0, 0));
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
  ShowTab(TAB_PERFORMANCE);
  Click(Page(), IDC_PERF_VIEW_FIRST + PERF_VIEW_ENGINE);
  Make(changes, "engine power typed", TAB_PERFORMANCE, 3,
       [&](HWND page) { TypeInto(page, IDC_PERF_FIRST_COLUMN + 2, L"1200"); });
  ShowTab(TAB_TYRES);
  Click(Page(), IDC_TYRES_SET_FIRST + 1);  // the second tyre set, a view only
  Make(changes, "tyre-set name typed", TAB_TYRES, 3, [&](HWND page) { TypeInto(page, IDC_TYRES_NAME, L"Pluie"); });
  Make(changes, "points preset", TAB_MISC, 3, [&](HWND page) { Click(page, IDC_MISC_PRESET_CART); });
  Make(changes, "spread", TAB_MISC, 3, [&](HWND page) { Click(page, IDC_MISC_SPREAD_FIRST + 2); });
  ASSERT_EQ(changes.size(), 11u);
  ASSERT_EQ(DocumentHistory().steps.size(), 11u) << "typing the name or a figure is one step";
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

  // New system colours make the toolbar again: Redo is still greyed, Undo still offered.
  SendMessageW(main, WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_TRUE(ToolbarButtonEnabled(IDM_EDIT_UNDO));
  EXPECT_FALSE(ToolbarButtonEnabled(IDM_EDIT_REDO));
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

TEST_F(UndoRedoTest, BackAtTheOpenedStateTheProgramEndsWithoutAsking) {
  ShowTab(TAB_MISC);
  Click(Page(), IDC_MISC_PRESET_CART);
  Click(Page(), IDC_MISC_SPREAD_FIRST + 2);
  Command(IDM_EDIT_UNDO);
  Command(IDM_EDIT_UNDO);
  EXPECT_EQ(App().documentModified, 0u);
  SendMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(MessageTexts().empty()) << "no question about unsaved changes";
  EXPECT_FALSE(IsWindow(main));
}

TEST_F(UndoRedoTest, ANewCarSetStartsTheHistoryAgain) {
  ShowTab(TAB_MISC);
  Click(Page(), IDC_MISC_PRESET_CART);
  ASSERT_TRUE(MenuItemEnabled(IDM_EDIT_UNDO));
  prompts.AnswerMessage(IDNO);  // the unsaved changes are given up
  Command(IDM_FILE_NEW);
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_FALSE(MenuItemEnabled(IDM_EDIT_UNDO));
  EXPECT_FALSE(MenuItemEnabled(IDM_EDIT_REDO));
  EXPECT_EQ(App().documentModified, 0u);
  Click(Page(), IDC_MISC_SPREAD_FIRST + 2);
  ASSERT_TRUE(MenuItemEnabled(IDM_EDIT_UNDO));
  Command(IDM_EDIT_UNDO);
  EXPECT_FALSE(MenuItemEnabled(IDM_EDIT_UNDO)) << "the step before New is gone";
  EXPECT_EQ(App().documentModified, 0u);
}

TEST_F(UndoRedoTest, SavingIsNoStepAndTheSavedStateIsUnchanged) {
  ShowTab(TAB_MISC);
  Click(Page(), IDC_MISC_PRESET_CART);
  prompts.AnswerFile(TestFile("saved.zrv"));
  Command(IDM_FILE_SAVE_AS);
  ASSERT_TRUE(FileExists(TestFileAnsi("saved.zrv")));
  EXPECT_EQ(App().documentModified, 0u);
  EXPECT_FALSE(MenuItemEnabled(IDM_EDIT_UNDO));
  Click(Page(), IDC_MISC_SPREAD_FIRST + 2);
  EXPECT_EQ(App().documentModified, 1u);
  Command(IDM_EDIT_UNDO);
  EXPECT_EQ(App().documentModified, 0u) << "back at what the file holds";
  EXPECT_EQ(Title().find(L'*'), std::wstring::npos);
  Command(IDM_EDIT_REDO);
  EXPECT_EQ(App().documentModified, 1u);
}

TEST_F(UndoRedoTest, AStepBeyondTheBudgetIsDoneAndTheUserIsTold) {
  SetUndoBudget(DocumentHistory(), UndoHistoryBytes(DocumentHistory()) + 100000);
  ShowTab(TAB_MISC);
  Click(Page(), IDC_MISC_PRESET_CART);  // a small step: kept
  ASSERT_TRUE(MenuItemEnabled(IDM_EDIT_UNDO));
  ShowTab(TAB_HELMETS);
  Click(Page(), IDC_HELMETS_IMPORT_SHEET);  // a whole helmet sheet: larger than what is left
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], WideFromUtf8(std::string(StringText(IDS_UNDO_STEP_TOO_LARGE))));
  EXPECT_NE(App().helmetsPresent[VARIANT_HARDWARE], 0u) << "the import is done all the same";
  EXPECT_FALSE(MenuItemEnabled(IDM_EDIT_UNDO));
  EXPECT_EQ(App().documentModified, 1u);
}

// The other kinds of change, each a step: a driver name and a car number, an import from the game
// (one step for the whole car set), a copy between qualifying and race, a crew colour and the
// pit-lane order dragged. Pages put to rest meanwhile show the restored state when shown again.
TEST_F(UndoRedoTest, NumbersImportCopyCrewColoursAndPitLaneOrderUndoAndRedoPageByPage) {
  SendMessageW(Page(), MSG_CONFIG_CHANGED, 0, 0);  // the game found: Importer is offered
  ShowTab(TAB_PERFORMANCE);
  Click(Page(), IDC_PERF_VIEW_FIRST + PERF_VIEW_ENGINE);  // a view only
  // How each page looks at the opened state, seen before any change.
  const int tabs[] = {TAB_TEAMS, TAB_PERFORMANCE, TAB_PIT_CREW, TAB_PIT_STANDS, TAB_TYRES};
  std::vector<Seen> opened;
  for (int tab : tabs) {
    ShowTab(tab);
    if (App().currentTeam != 1) PickTeam(1);
    opened.push_back(Look());
  }

  std::vector<Change> changes;
  Make(changes, "driver name typed", TAB_TEAMS, 1,
       [&](HWND page) { TypeInto(page, IDC_TEAMS_DRIVER_NAME_FIRST + 1, L"Lucie Marchal"); });
  // Both with the focus still in the name field (a button's mnemonic, a list picked from the
  // keyboard's view): neither is typing, so neither joins the name's step.
  Make(changes, "imported from the game", TAB_TEAMS, 1, [&](HWND page) {
    Click(page, IDC_TEAMS_IMPORT);
    PumpMessages(30);  // the import posts its reload
  });
  Make(changes, "car number", TAB_TEAMS, 1, [&](HWND page) { PickListData(page, IDC_TEAMS_NUMBER_LIST_FIRST, 77); });
  Make(changes, "engine power typed", TAB_PERFORMANCE, 1,
       [&](HWND page) { TypeInto(page, IDC_PERF_FIRST_COLUMN + 2, L"987"); });
  Make(changes, "qualifying copied to the race", TAB_PERFORMANCE, 1,
       [&](HWND page) { Click(page, IDC_PERF_COPY_TO_RACE); });
  Make(changes, "crew colour", TAB_PIT_CREW, 1, [&](HWND page) {
    RECT grid;
    GetPreviewRect(page, IDC_CREW_GRID, grid);
    const int w = grid.right - grid.left - 1, h = grid.bottom - grid.top - 1;
    const int cell = 3 * 16 + 5;  // a ramp start no stand-in team has
    SendMessageW(page, WM_LBUTTONDOWN, 0,
                 MAKELPARAM(grid.left + (w * (cell % 16) + w * (cell % 16 + 1)) / 32 + 1,
                            grid.top + (h * (cell / 16) + h * (cell / 16 + 1)) / 26 + 1));
  });
  Make(changes, "pit-lane order dragged", TAB_PIT_STANDS, 1, [&](HWND page) {
    HWND list = GetDlgItem(page, IDC_PIT_LANE_LIST);
    const int h = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, h / 2));
    PostMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 3 * h + 1));
    PostMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 5 * h + 2));
    PostMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(10, 5 * h + 2));
    PumpMessages(50);
  });
  // A texture dropped from the file manager while the name field keeps the focus (a drop does not
  // take it): a step of its own, not more of the name's typing.
  Make(changes, "tyre-set name typed", TAB_TYRES, 1, [&](HWND page) { TypeInto(page, IDC_TYRES_NAME, L"Sec"); });
  Make(changes, "tyre texture dropped", TAB_TYRES, 1, [&](HWND page) {
    std::vector<uint8_t> texture(DibSize(256, 512, VARIANT_SOFTWARE));
    WriteDibHeader(texture.data(), 256, 512, VARIANT_SOFTWARE);
    for (size_t i = 0; i < 256 * 512; ++i) DibPixels(texture.data())[i] = static_cast<uint8_t>(i % 191);
    ASSERT_TRUE(SaveBitmapFile(TestFileAnsi("wheel.bmp"), texture.data(), 256, 512));
    const RECT left = PreviewOf(page, IDC_TYRES_LEFT_PREVIEW);
    DropFile(page, TestFile("wheel.bmp"), POINT{left.left + 10, left.top + 10});
    PumpMessages(10);
  });
  std::string names;
  for (const UndoStep& step : DocumentHistory().steps) names += step.name + "; ";
  ASSERT_EQ(DocumentHistory().steps.size(), changes.size()) << "each change one step: " << names;

  for (size_t i = changes.size(); i-- > 0;) {
    SCOPED_TRACE(std::string("undo ") + changes[i].what);
    Command(IDM_EDIT_UNDO);
    ExpectSame(Look(), changes[i].before);
  }
  EXPECT_EQ(App().documentModified, 0u);
  // Every page, shown again from rest, shows the opened state.
  for (size_t i = 0; i < opened.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "page " << tabs[i] << " after undoing all");
    ShowTab(tabs[i]);
    ExpectSame(Look(), opened[i]);
  }

  for (size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(std::string("redo ") + changes[i].what);
    Command(IDM_EDIT_REDO);
    ExpectSame(Look(), changes[i].after);
  }
  // A page left before its changes were redone shows them when it comes back.
  ShowTab(TAB_TEAMS);
  EXPECT_EQ(ControlText(Page(), IDC_TEAMS_TEAM_NAME), TeamNameOf(1));
  ShowTab(TAB_PERFORMANCE);
  EXPECT_EQ(Look().page, changes[4].after.page);
}
