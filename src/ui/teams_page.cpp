/*
 * Edits one team of the car set: names, engine and driver figures, tyre maker, car numbers and S
 * flags. Notifications reach TeamsPageProc, whose handlers write straight into the current
 * TeamRecord, refill the controls that show the same data and record an undo step with
 * MarkDocumentChanged. The other way round, a team change or a reloaded car set runs RefreshAll.
 * Filling a control can itself send notifications, so the Show and Fill functions raise the
 * filling flag and OnTeamsCommand ignores what arrives meanwhile. The page's state hangs on the
 * window from WM_INITDIALOG to WM_DESTROY.
 */
#include "ui/teams_page.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "document/bounded_text.h"
#include "game/game_tables.h"
#include "resources/ids_teams.h"
#include "resources/string_table.h"
#include "teams/team_data_files.h"
#include "teams/teams.h"
#include "ui/app_globals.h"
#include "ui/export_identity_prompt.h"
#include "ui/main_window.h"
#include "ui/undo_commands.h"
#include "ui/page_host.h"
#include "ui/page_support.h"
#include "ui/team_list_pane.h"
#include "ui/text_fit.h"
#include "ui/user_dialogs.h"
#include "ui/wide_text.h"
#include "ui/game_change_messages.h"
#include "transfer/page_exports.h"

// OnScroll hands the Windows scroll codes to ScrollTarget unconverted, so both sets of constants
// must have the same values.
static_assert(SB_LINELEFT == SCROLL_LINE_LEFT && SB_LINERIGHT == SCROLL_LINE_RIGHT && SB_PAGELEFT == SCROLL_PAGE_LEFT &&
              SB_PAGERIGHT == SCROLL_PAGE_RIGHT && SB_THUMBPOSITION == SCROLL_THUMB_POSITION &&
              SB_THUMBTRACK == SCROLL_THUMB_TRACK && SB_LEFT == SCROLL_HOME && SB_RIGHT == SCROLL_END &&
              SB_ENDSCROLL == SCROLL_END_SCROLL);

namespace {

// One byte of each name field is kept for the terminating zero.
constexpr int TEAM_NAME_LIMIT = TEAM_NAME_CAPACITY - 1;
constexpr int DRIVER_NAME_LIMIT = DRIVER_NAME_CAPACITY - 1;
// Numbers 0 to 99, the position in the list being the number.
constexpr int CAR_NUMBER_ENTRIES = 100;

// Allocated in OnTeamsInit, reached through GWLP_USERDATA and deleted in OnTeamsDestroy.
struct TeamsPage {
  // Comes in as the dialog's creation parameter; it places the page and names the page buffer to
  // free at the end.
  int tab = 0;
  bool filling = false;  // set while the page fills its controls: their notifications are not edits
  TeamsPageFormats formats;
};

// Null before WM_INITDIALOG and again once OnTeamsDestroy has run.
TeamsPage* PageOf(HWND page) { return reinterpret_cast<TeamsPage*>(GetWindowLongPtrW(page, GWLP_USERDATA)); }

// A reference into the car set itself, so writing through it edits the document. It is looked up
// afresh on each call and follows currentTeam; App().teams must not be null.
TeamRecord& CurrentTeam() { return App().teams[App().currentTeam]; }
// Cars are numbered through the teams in pairs: team 3 has car 6 in slot 0 and car 7 in slot 1.
int OwnCar(int slot) { return 2 * static_cast<int>(App().currentTeam) + slot; }

// --- The eleven scroll bars ------------------------------------------------------------------

enum BarField { BAR_POWER_QUALIFYING, BAR_POWER_RACE, BAR_FAILURE, BAR_PERF_QUALIFYING, BAR_PERF_RACE,
                BAR_ABILITY_QUALIFYING, BAR_ABILITY_RACE };

// Ties a scroll bar to a figure of the team record. The slot picks the driver and is 0, unused,
// for the team's own figures; the text control showing the value has the id plus
// IDC_TEAMS_VALUE_OFFSET.
struct Bar {
  int id;
  BarField field;
  int slot;
  ScrollRange range;
};

// The team's bars must stay in front, because ShowTeamFields and ShowDriverFields split the table
// by position at TEAM_BAR_COUNT. Within each part the order does not matter.
constexpr Bar BARS[] = {
    {IDC_TEAMS_POWER_QUALIFYING, BAR_POWER_QUALIFYING, 0, ENGINE_POWER_BAR},
    {IDC_TEAMS_POWER_RACE, BAR_POWER_RACE, 0, ENGINE_POWER_BAR},
    {IDC_TEAMS_FAILURE, BAR_FAILURE, 0, FAILURE_BAR},
    {IDC_TEAMS_PERFORMANCE_QUALIFYING_1, BAR_PERF_QUALIFYING, 0, PERFORMANCE_BAR},
    {IDC_TEAMS_PERFORMANCE_RACE_1, BAR_PERF_RACE, 0, PERFORMANCE_BAR},
    {IDC_TEAMS_PERFORMANCE_QUALIFYING_2, BAR_PERF_QUALIFYING, 1, PERFORMANCE_BAR},
    {IDC_TEAMS_PERFORMANCE_RACE_2, BAR_PERF_RACE, 1, PERFORMANCE_BAR},
    {IDC_TEAMS_ABILITY_QUALIFYING_2, BAR_ABILITY_QUALIFYING, 1, ABILITY_BAR},
    {IDC_TEAMS_ABILITY_RACE_2, BAR_ABILITY_RACE, 1, ABILITY_BAR},
    {IDC_TEAMS_ABILITY_QUALIFYING_1, BAR_ABILITY_QUALIFYING, 0, ABILITY_BAR},
    {IDC_TEAMS_ABILITY_RACE_1, BAR_ABILITY_RACE, 0, ABILITY_BAR},
};
constexpr int TEAM_BAR_COUNT = 3;  // the first three belong to the team, the rest to its drivers

// Null for an id that is not in the table, which OnScroll takes as a scroll bar to ignore.
const Bar* BarOf(int id) {
  for (const Bar& bar : BARS)
    if (bar.id == id) return &bar;
  return nullptr;
}

int BarValue(const TeamRecord& team, const Bar& bar) {
  // Taken for the team's figures as well, so their slot must also be a valid index.
  const DriverBlock& d = team.driver[bar.slot];
  switch (bar.field) {
    case BAR_POWER_QUALIFYING: return team.enginePowerQualifying;
    case BAR_POWER_RACE: return team.enginePowerRace;
    case BAR_FAILURE: return team.failureProbability;
    case BAR_PERF_QUALIFYING: return d.performanceQualifying;
    case BAR_PERF_RACE: return d.performanceRace;
    case BAR_ABILITY_QUALIFYING: return d.abilityQualifying;
    case BAR_ABILITY_RACE: return d.abilityRace;
  }
  return 0;
}

// The counterpart of BarValue: a new BarField needs a case in both. The ability figures are cast
// to a signed type, the others to an unsigned one: -5 stays -5 as int16_t but would become 65531
// as uint16_t.
void SetBarValue(TeamRecord& team, const Bar& bar, int value) {
  DriverBlock& d = team.driver[bar.slot];
  switch (bar.field) {
    case BAR_POWER_QUALIFYING: team.enginePowerQualifying = static_cast<uint16_t>(value); break;
    case BAR_POWER_RACE: team.enginePowerRace = static_cast<uint16_t>(value); break;
    case BAR_FAILURE: team.failureProbability = static_cast<uint16_t>(value); break;
    case BAR_PERF_QUALIFYING: d.performanceQualifying = static_cast<uint16_t>(value); break;
    case BAR_PERF_RACE: d.performanceRace = static_cast<uint16_t>(value); break;
    case BAR_ABILITY_QUALIFYING: d.abilityQualifying = static_cast<int16_t>(value); break;
    case BAR_ABILITY_RACE: d.abilityRace = static_cast<int16_t>(value); break;
  }
}

// Engine power through "%d BHP"; the failure probability unsigned; the driver figures signed.
std::string BarText(const TeamsPage& state, const Bar& bar, int value) {
  if (bar.field == BAR_POWER_QUALIFYING || bar.field == BAR_POWER_RACE) return EnginePowerText(value, state.formats);
  if (bar.field == BAR_FAILURE) return std::to_string(static_cast<unsigned>(value));
  return std::to_string(value);
}

// The figure comes from the record, not from the bar. A stored value outside the range therefore
// still shows as it is, while the thumb stops at the end of the bar.
void ShowBar(HWND page, const TeamsPage& state, const Bar& bar) {
  const int value = BarValue(CurrentTeam(), bar);
  SetScrollPos(GetDlgItem(page, bar.id), SB_CTL, value, TRUE);
  SetControlText(page, bar.id + IDC_TEAMS_VALUE_OFFSET, BarText(state, bar, value));
}

// Covers the table rows from first up to, but not including, last. Ranges have to be set before
// ShowBar, since a bar holds its position inside the range it has at that moment.
void SetBarRanges(HWND page, int first, int last) {
  for (int i = first; i < last; ++i)
    SetScrollRange(GetDlgItem(page, BARS[i].id), SB_CTL, BARS[i].range.minimum, BARS[i].range.maximum, FALSE);
}

// --- Showing the car set ---------------------------------------------------------------------

std::string FieldText(const char* field, size_t capacity) { return std::string(field, BoundedTextLength(field, capacity)); }

void ShowTeamFields(HWND page, TeamsPage& state) {
  const AppState& app = App();
  const TeamRecord& team = CurrentTeam();
  // Setting the text of an edit control sends EN_CHANGE before the call returns; without the flag
  // OnNameEdit would handle the fill as typing.
  state.filling = true;
  SetControlText(page, IDC_TEAMS_TEAM_NAME, FieldText(team.teamName, TEAM_NAME_CAPACITY));
  SetControlText(page, IDC_TEAMS_ENGINE_NAME, FieldText(team.engineName, TEAM_NAME_CAPACITY));
  for (int i = 0; i < TEAM_BAR_COUNT; ++i) ShowBar(page, state, BARS[i]);
  for (int set = 0; set < TYRE_SET_COUNT; ++set)
    SetFittedButtonText(GetDlgItem(page, IDC_TEAMS_TYRE_MAKER_FIRST + set),
                        WideFromCp1252(FieldText(app.tyres[set].name, TYRE_SET_NAME_CAPACITY)));
  // Any tyreMaker other than 0 presses the second button.
  CheckRadioButton(page, IDC_TEAMS_TYRE_MAKER_FIRST, IDC_TEAMS_TYRE_MAKER_FIRST + 1,
                   IDC_TEAMS_TYRE_MAKER_FIRST + (team.tyreMaker ? 1 : 0));
  state.filling = false;
}

// Needed only once, at opening: the entries depend on the number and the format, not on the team.
// SelectNumbers does the part that follows the team.
void FillNumberLists(HWND page, TeamsPage& state) {
  state.filling = true;
  for (int slot = 0; slot < 2; ++slot) {
    HWND list = GetDlgItem(page, IDC_TEAMS_NUMBER_LIST_FIRST + slot);
    // Redrawing is off while the hundred entries go in, so the list does not repaint for each of
    // them.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (int n = 0; n < CAR_NUMBER_ENTRIES; ++n) {
      const std::wstring text = WideFromCp1252(CarNumberEntryText(n, state.formats));
      const LRESULT at = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
      SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(at), n);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  }
  state.filling = false;
}

// Entries are in number order, so a number is its own position; one above 99 selects nothing.
void SelectNumbers(HWND page, TeamsPage& state) {
  state.filling = true;
  for (int slot = 0; slot < 2; ++slot) {
    const int number = CurrentTeam().carNumber[slot];
    // A position of -1 clears the selection.
    SendDlgItemMessageW(page, IDC_TEAMS_NUMBER_LIST_FIRST + slot, CB_SETCURSEL,
                        static_cast<WPARAM>(number < CAR_NUMBER_ENTRIES ? number : -1), 0);
  }
  state.filling = false;
}

// Rebuilds both lists whole, because the entries are made from the records of all the teams and an
// edit on this page can change them. Each list then selects the car that belongs to its slot.
void FillDriverLists(HWND page, TeamsPage& state) {
  const AppState& app = App();
  state.filling = true;
  for (int slot = 0; slot < 2; ++slot) {
    HWND list = GetDlgItem(page, IDC_TEAMS_DRIVER_LIST_FIRST + slot);
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    int own = -1;
    for (int c = 0; c < CAR_COUNT; ++c) {
      const std::wstring text = WideFromCp1252(DriverEntryText(app.teams, c, state.formats));
      const LRESULT at = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
      // The car goes in as item data at the position the list returned, so a selection leads back
      // to its car wherever the entry was placed.
      SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(at), c);
      if (c == OwnCar(slot)) own = static_cast<int>(at);
    }
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(own), 0);
    FitComboText(list);  // driver names of 23 characters: the list as wide as they need
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on does not repaint what changed while it was off.
    InvalidateRect(list, nullptr, TRUE);
  }
  state.filling = false;
}

void ShowSFlags(HWND page, TeamsPage& state) {
  state.filling = true;
  for (int slot = 0; slot < 2; ++slot)
    CheckDlgButton(page, IDC_TEAMS_S_FLAG_FIRST + slot, CurrentTeam().driver[slot].sFlag ? BST_CHECKED : BST_UNCHECKED);
  state.filling = false;
}

void ShowDriverFields(HWND page, TeamsPage& state) {
  state.filling = true;
  for (int slot = 0; slot < 2; ++slot)
    SetControlText(page, IDC_TEAMS_DRIVER_NAME_FIRST + slot, FieldText(CurrentTeam().driver[slot].name, DRIVER_NAME_CAPACITY));
  // The rest of the table, for both drivers: each row carries its own slot.
  for (int i = TEAM_BAR_COUNT; i < static_cast<int>(std::size(BARS)); ++i) ShowBar(page, state, BARS[i]);
  state.filling = false;
}

void EnableGameButtons(HWND page) {
  // A negative exeStatus turns off the two buttons that work on the game; loading and saving files
  // stay available.
  const bool usable = App().exeStatus >= 0;
  EnableWindow(GetDlgItem(page, IDC_TEAMS_IMPORT), usable);
  EnableWindow(GetDlgItem(page, IDC_TEAMS_EXPORT), usable);
}

// Brings up to date what depends on the current team or the car set. Bar ranges, text limits and
// number entries are missing here because OnTeamsInit sets them for good.
void RefreshAll(HWND page, TeamsPage& state) {
  ShowTeamFields(page, state);
  SelectNumbers(page, state);
  FillDriverLists(page, state);
  ShowSFlags(page, state);
  ShowDriverFields(page, state);
  EnableGameButtons(page);
}

// --- Opening ----------------------------------------------------------------------------------

void ReadFormats(HWND page, TeamsPage& state) {
  state.formats.enginePower = TemplateText(page, IDC_TEAMS_FORMAT_POWER);
  state.formats.driverEntry = TemplateText(page, IDC_TEAMS_FORMAT_DRIVER);
  state.formats.sFlagSuffix = TemplateText(page, IDC_TEAMS_FORMAT_S_FLAG);
  state.formats.carNumber = TemplateText(page, IDC_TEAMS_FORMAT_NUMBER);
}

BOOL OnTeamsInit(HWND page, LPARAM tab) {
  auto* state = new TeamsPage;
  state->tab = static_cast<int>(tab);
  // Attached before any control is filled, so that notifications sent during the fill find the
  // state and its filling flag.
  SetWindowLongPtrW(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  const POINT origin = PageOriginFor(state->tab);
  SetWindowPos(page, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ReadFormats(page, *state);

  SendDlgItemMessageW(page, IDC_TEAMS_TEAM_NAME, EM_LIMITTEXT, TEAM_NAME_LIMIT, 0);
  SendDlgItemMessageW(page, IDC_TEAMS_ENGINE_NAME, EM_LIMITTEXT, TEAM_NAME_LIMIT, 0);
  // The ranges go in before ShowTeamFields sets the positions; the driver bars follow the same
  // order further down.
  SetBarRanges(page, 0, TEAM_BAR_COUNT);
  ShowTeamFields(page, *state);
  for (int slot = 0; slot < 2; ++slot)
    SendDlgItemMessageW(page, IDC_TEAMS_DRIVER_NAME_FIRST + slot, EM_LIMITTEXT, DRIVER_NAME_LIMIT, 0);
  FillNumberLists(page, *state);
  SelectNumbers(page, *state);
  FillDriverLists(page, *state);
  ShowSFlags(page, *state);
  SetBarRanges(page, TEAM_BAR_COUNT, static_cast<int>(std::size(BARS)));
  ShowDriverFields(page, *state);
  EnableGameButtons(page);
  return FALSE;  // the main window keeps the focus where it is
}

// --- The user's edits --------------------------------------------------------------------------

// A name edit: stored when it differs from the field. True when it changed.
template <size_t N>
bool StoreNameEdit(HWND page, int control, char (&field)[N]) {
  // N comes from the array passed in, so team and driver names are each read and stored with the
  // capacity of their own field.
  const std::string text = ControlAnsiText(page, control, N - 1);
  // One keystroke sends both EN_UPDATE and EN_CHANGE, and focus changes arrive here too. The first
  // to bring a new text stores it; the rest find it equal and record no step.
  if (text == FieldText(field, N)) return false;
  CopyBoundedText(field, text);
  return true;
}

void OnNameEdit(HWND page, TeamsPage& state, int control) {
  TeamRecord& team = CurrentTeam();
  const bool teamField = control == IDC_TEAMS_TEAM_NAME || control == IDC_TEAMS_ENGINE_NAME;
  // Named before the name changes: the step is "l'équipe" the user started from.
  const std::string step = TeamStepName(teamField ? IDS_STEP_TEAM_FIELD : IDS_STEP_DRIVER_FIELD,
                                        static_cast<int>(App().currentTeam));
  if (teamField) {
    if (!StoreNameEdit(page, control, control == IDC_TEAMS_TEAM_NAME ? team.teamName : team.engineName)) return;
    // The team buttons show both the team's and the engine's name.
    RefreshTeamList();
  } else {
    // The control's distance from the first driver name is the slot, 0 or 1.
    if (!StoreNameEdit(page, control, team.driver[control - IDC_TEAMS_DRIVER_NAME_FIRST].name)) return;
    // Driver names appear in the entries of both driver lists.
    FillDriverLists(page, state);
  }
  MarkDocumentChanged(step);
}

void OnTyreMaker(HWND page) {
  const uint16_t maker = IsDlgButtonChecked(page, IDC_TEAMS_TYRE_MAKER_FIRST + 1) == BST_CHECKED ? 1 : 0;
  // A click on the maker already chosen is no edit and records no step.
  if (maker == CurrentTeam().tyreMaker) return;
  CurrentTeam().tyreMaker = maker;
  MarkDocumentChanged(TeamStepName(IDS_STEP_TEAM_FIELD, static_cast<int>(App().currentTeam)));
}

// The item data of a drop-down list's selection, or -1 while it is dropped down or has none.
int SettledSelection(HWND page, int control) {
  HWND list = GetDlgItem(page, control);
  // With the list open, the arrow keys move the selection before the user has decided. The choice
  // is taken from a notification that comes once the list is closed.
  if (SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0)) return -1;
  const LRESULT at = SendMessageW(list, CB_GETCURSEL, 0, 0);
  if (at == CB_ERR) return -1;
  return static_cast<int>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
}

// Choosing another car's entry exchanges drivers with that car. For team 3, choosing car 10 in the
// first list exchanges cars 6 and 10.
void OnDriverList(HWND page, TeamsPage& state, int slot) {
  const int car = SettledSelection(page, IDC_TEAMS_DRIVER_LIST_FIRST + slot);
  // The car's own entry is the normal selection, so notifications that come without a new choice
  // end here.
  if (car < 0 || car >= CAR_COUNT || car == OwnCar(slot)) return;
  ExchangeDrivers(App().teams, OwnCar(slot), car);
  // The exchange may be between the team's own two cars, so the fields of both slots are shown
  // again. The refill also moves the selection back to the slot's own car.
  FillDriverLists(page, state);
  ShowDriverFields(page, state);
  ShowSFlags(page, state);
  MarkDocumentChanged(TeamStepName(IDS_STEP_DRIVER_FIELD, static_cast<int>(App().currentTeam)));
}

void OnNumberList(HWND page, TeamsPage& state, int slot) {
  const int number = SettledSelection(page, IDC_TEAMS_NUMBER_LIST_FIRST + slot);
  // An open or empty list gives -1, and an unchanged number must not record a step. What passes is
  // between 0 and 99 and fits the 16-bit field.
  if (number < 0 || number == CurrentTeam().carNumber[slot]) return;
  CurrentTeam().carNumber[slot] = static_cast<uint16_t>(number);
  FillDriverLists(page, state);
  SelectNumbers(page, state);
  MarkDocumentChanged(TeamStepName(IDS_STEP_DRIVER_FIELD, static_cast<int>(App().currentTeam)));
}

void OnSFlag(HWND page, TeamsPage& state, int slot) {
  CurrentTeam().driver[slot].sFlag = IsDlgButtonChecked(page, IDC_TEAMS_S_FLAG_FIRST + slot) == BST_CHECKED ? 1 : 0;
  // The S flag suffix is one of the formats the driver entries are built with, so the lists are
  // filled again.
  FillDriverLists(page, state);
  MarkDocumentChanged(TeamStepName(IDS_STEP_DRIVER_FIELD, static_cast<int>(App().currentTeam)));
}

// A scroll bar control does not move its own thumb: the page works out the new position, sets it,
// and stores the result in the record.
void OnScroll(HWND page, TeamsPage& state, HWND barWindow, int action, int thumb) {
  const Bar* bar = BarOf(GetDlgCtrlID(barWindow));
  // SB_ENDSCROLL only reports that the bar was released; the actions before it have already been
  // stored.
  if (!bar || action == SB_ENDSCROLL) return;
  TeamRecord& team = CurrentTeam();
  SetScrollPos(barWindow, SB_CTL, ScrollTarget(action, BarValue(team, *bar), thumb, bar->range), TRUE);
  // Read back instead of using the target directly: in a range of 0 to 100 a target of 103 comes
  // back as 100, and only that is stored.
  const int value = GetScrollPos(barWindow, SB_CTL);  // the bar keeps it inside its range
  SetBarValue(team, *bar, value);
  SetControlText(page, bar->id + IDC_TEAMS_VALUE_OFFSET, BarText(state, *bar, value));
  // Also when the value did not move: the user acted on the figure.
  MarkDocumentChanged(TeamStepName(IDS_STEP_TEAM_FIELD, static_cast<int>(App().currentTeam)), GetDlgCtrlID(barWindow));
}

// --- The four buttons --------------------------------------------------------------------------

void OnImport(HWND page) {
  AppState& app = App();
  if (!ImportGameTables(app, GT_TEAMS_PAGE)) {
    ShowError(page, IDS_TEAMS_GAME_READ_FAILED);
    return;
  }
  PostCarSetReloaded();
  MarkDocumentChanged(PlainStepName(IDS_STEP_TEAMS_IMPORT));
}

void OnExport(HWND page) {
  if (!ConfirmExeTablesLikeTheGame(page, App(), GT_TEAMS_PAGE)) return;
  // One journalled change of the tables' ranges in the executable and the save-state file.
  const MessageWriter write = [](void*) -> unsigned {
    return ExportGameTables(App(), GT_TEAMS_PAGE) ? 0 : IDS_TEAMS_GAME_WRITE_FAILED;
  };
  ShowGameChangeOutcome(page, PatchGameJournalled(App(), write, nullptr, IDS_TEAMS_GAME_WRITE_FAILED),
                        IDS_TEAMS_EXPORT_DONE);
}

void OnLoadFile(HWND page) {
  std::string path;
  // Cancelling the file dialog leaves the car set as it is and shows no message.
  if (!ChooseOpenFile(page, IDS_TEAMS_LOAD_TITLE, IDS_TEAMS_LOAD_FILTER, path)) return;
  if (!LoadTeamDataFile(App(), path)) {
    ShowError(page, IDS_TEAMS_FILE_LOAD_FAILED);
    return;
  }
  PostCarSetReloaded();
  MarkDocumentChanged(PlainStepName(IDS_STEP_TEAM_DATA_FILE));
}

// The text file cannot give back a name holding a comma: such a save is refused, naming the field.
bool TeamNamesFitTextFile(HWND page) {
  const std::string field = TeamNameWithComma(App().teams);
  if (field.empty()) return true;
  char message[400];
  // The string resource serves as the format and must take exactly one string, the field's name. A
  // longer message is cut to fit the buffer, still ending in a zero.
  std::snprintf(message, sizeof message, AnsiString(IDS_TEAMS_COMMA_REFUSED).c_str(), field.c_str());
  ShowError(page, 0, WideFromCp1252(message).c_str());
  return false;
}

// The names are checked before a path is asked for, so the user does not choose a file for a save
// that is then refused. Saving leaves the car set unchanged and therefore records no undo step.
void OnSaveFile(HWND page) {
  if (!TeamNamesFitTextFile(page)) return;
  std::string path;
  if (!ChooseSaveFile(page, IDS_TEAMS_SAVE_TITLE, IDS_TEAMS_SAVE_FILTER, IDS_TEAMS_TEXT_EXTENSION, path)) return;
  // Any answer other than yes gives up the save without a message.
  if (AskReplaceFile(page, path.c_str()) != IDYES) return;
  if (!SaveTeamTextFile(App().teams, path)) ShowError(page, IDS_TEAMS_FILE_SAVE_FAILED);
}

void OnTeamsCommand(HWND page, TeamsPage& state, int control, int notification) {
  // Whatever arrives during a fill comes from the page's own calls, not from the user.
  if (state.filling) return;
  // Moving the focus into or out of a list is not a choice. The other list notifications are let
  // through, and SettledSelection decides whether there is one to act on.
  const bool focusOnly = notification == CBN_SETFOCUS || notification == CBN_KILLFOCUS;
  switch (control) {
    case IDC_TEAMS_IMPORT: if (notification == BN_CLICKED) OnImport(page); return;
    case IDC_TEAMS_EXPORT: if (notification == BN_CLICKED) OnExport(page); return;
    case IDC_TEAMS_LOAD: if (notification == BN_CLICKED) OnLoadFile(page); return;
    case IDC_TEAMS_SAVE: if (notification == BN_CLICKED) OnSaveFile(page); return;
    case IDC_TEAMS_TEAM_NAME:
    case IDC_TEAMS_ENGINE_NAME:
    case IDC_TEAMS_DRIVER_NAME_FIRST:
    // Not filtered by notification, because StoreNameEdit compares the text and drops those that
    // change nothing.
    case IDC_TEAMS_DRIVER_NAME_FIRST + 1: OnNameEdit(page, state, control); return;
    case IDC_TEAMS_TYRE_MAKER_FIRST:
    case IDC_TEAMS_TYRE_MAKER_FIRST + 1: if (notification == BN_CLICKED) OnTyreMaker(page); return;
    case IDC_TEAMS_DRIVER_LIST_FIRST:
    case IDC_TEAMS_DRIVER_LIST_FIRST + 1:
      if (!focusOnly) OnDriverList(page, state, control - IDC_TEAMS_DRIVER_LIST_FIRST);
      return;
    case IDC_TEAMS_NUMBER_LIST_FIRST:
    case IDC_TEAMS_NUMBER_LIST_FIRST + 1:
      if (!focusOnly) OnNumberList(page, state, control - IDC_TEAMS_NUMBER_LIST_FIRST);
      return;
    case IDC_TEAMS_S_FLAG_FIRST:
    case IDC_TEAMS_S_FLAG_FIRST + 1:
      if (notification == BN_CLICKED) OnSFlag(page, state, control - IDC_TEAMS_S_FLAG_FIRST);
      return;
  }
}

// A one-pixel sunken frame just outside each scroll bar.
void DrawBarFrames(HWND page, HDC dc) {
  for (const Bar& bar : BARS) {
    RECT r;
    GetWindowRect(GetDlgItem(page, bar.id), &r);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    // The frame lies outside the bar, where the bar does not paint over it. A bar from (10, 20) to
    // (110, 36) gets a frame from (9, 19) to (111, 37), its right strip covering column 110.
    InflateRect(&r, 1, 1);
    const RECT left{r.left, r.top, r.left + 1, r.bottom}, top{r.left, r.top, r.right, r.top + 1};
    const RECT right{r.right - 1, r.top, r.right, r.bottom}, bottom{r.left, r.bottom - 1, r.right, r.bottom};
    // Shadow at the left and top with highlight at the right and bottom gives the sunken look.
    // System colour brushes belong to Windows and must not be deleted.
    FillRect(dc, &left, GetSysColorBrush(COLOR_BTNSHADOW));
    FillRect(dc, &top, GetSysColorBrush(COLOR_BTNSHADOW));
    FillRect(dc, &right, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    FillRect(dc, &bottom, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  }
}

void PaintBarFrames(HWND page) {
  PAINTSTRUCT ps;
  // BeginPaint also validates the page; without it Windows would keep sending WM_PAINT.
  HDC dc = BeginPaint(page, &ps);
  DrawBarFrames(page, dc);
  EndPaint(page, &ps);
}

void OnTeamsDestroy(HWND page) {
  TeamsPage* state = PageOf(page);
  // Detached before the state is deleted, so messages that still come during destruction find null
  // and are left to the dialog's default handling.
  SetWindowLongPtrW(page, GWLP_USERDATA, 0);
  if (!state) return;
  // Needs the tab number, so it comes before the delete.
  FreePageBuffer(state->tab);
  delete state;
}

}  // namespace

INT_PTR CALLBACK TeamsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  // Handled ahead of the lookup, since this is the message that creates the state. Messages that
  // come earlier, such as WM_SETFONT, find none and return FALSE.
  if (message == WM_INITDIALOG) return OnTeamsInit(page, lParam);
  TeamsPage* state = PageOf(page);
  if (!state) return FALSE;
  switch (message) {
    case WM_COMMAND:
      OnTeamsCommand(page, *state, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_HSCROLL:
      // The thumb position is a signed 16-bit half of wParam: 0xFFFB has to arrive as -5, not as
      // 65531.
      OnScroll(page, *state, reinterpret_cast<HWND>(lParam), LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)));
      return TRUE;
    case WM_PAINT:
      PaintBarFrames(page);
      return TRUE;
    case WM_PRINTCLIENT:  // a picture of the page (a screenshot or a test) gets the frames too
      DrawBarFrames(page, reinterpret_cast<HDC>(wParam));
      return TRUE;
    case MSG_TEAM_SELECTED:
    case MSG_CARSET_RELOADED:
      // Both messages change what CurrentTeam() returns or holds, so everything shown from it is
      // read again.
      RefreshAll(page, *state);
      return TRUE;
    case MSG_CONFIG_CHANGED:
      // Only the two game buttons depend on exeStatus, so the fields being edited are left alone.
      EnableGameButtons(page);
      return TRUE;
    case WM_DESTROY:
      OnTeamsDestroy(page);
      return TRUE;
  }
  return FALSE;
}
