/*
 * Shows the season settings of the car set for editing and exchanges them with the game. The
 * season in App() holds the data and the controls are a view of it: ShowSeason fills them, while
 * user actions pass through MiscPageProc to OnMiscCommand, which picks the handler. Edits, presets
 * and imports write the season and then call MarkDocumentChanged. The page's own state hangs on
 * the window from WM_INITDIALOG to WM_DESTROY. The page host can run that pair repeatedly on one
 * kept window, so set-up must also work on controls that are already filled.
 */
#include "ui/misc_page.h"

#include <string>

#include "document/bounded_text.h"
#include "resources/ids_misc.h"
#include "resources/string_table.h"
#include "season/misc.h"
#include "ui/app_globals.h"
#include "ui/main_window.h"
#include "ui/undo_commands.h"
#include "ui/page_host.h"
#include "ui/page_support.h"
#include "ui/user_dialogs.h"
#include "ui/wide_text.h"

namespace {

constexpr int POINTS_EDIT_LIMIT = 3;
constexpr int NAME_EDIT_LIMIT = 32;  // one more than is stored: the 32nd character is cut
constexpr size_t YEAR_LIST_PROGRAM_NAME_LENGTH = 15;
// Item data of the neutral entry; it must differ from the years and from LEVEL_NAMES_PROGRAM,
// which share the same field.
constexpr int YEAR_LIST_NOTHING = -1;

struct MiscPage {
  int tab = 0;
  bool filling = false;  // set while the page fills its controls: their notifications are not edits
};

// Null before WM_INITDIALOG and again while the page is kept hidden at rest.
MiscPage* PageOf(HWND page) { return reinterpret_cast<MiscPage*>(GetWindowLongPtrW(page, GWLP_USERDATA)); }

SeasonSettings& Season() { return *App().season; }

std::string LevelName(int i) {
  return std::string(Season().levelName[i], BoundedTextLength(Season().levelName[i], LEVEL_NAME_CAPACITY));
}

// --- Showing the season ------------------------------------------------------------------------

void ShowSeason(HWND page, MiscPage& state, unsigned mask) {
  const SeasonSettings& season = Season();
  // SetWindowTextW sends EN_CHANGE before it returns, so without this flag filling an edit would
  // be taken for typing and recorded as a change.
  state.filling = true;
  if (mask & SHOW_SEASON_POWER)
    CheckRadioButton(page, IDC_MISC_POWER_FIXED, IDC_MISC_POWER_CAR,
                     season.powerDependsOnCar ? IDC_MISC_POWER_CAR : IDC_MISC_POWER_FIXED);
  if (mask & SHOW_SEASON_SPREAD_AND_NAMES) {
    // A stored spread above the maximum is limited for display only; the season keeps its value
    // until the user clicks a button.
    const int spread = season.oppositionSpread > OPPOSITION_SPREAD_MAXIMUM ? OPPOSITION_SPREAD_MAXIMUM : season.oppositionSpread;
    CheckRadioButton(page, IDC_MISC_SPREAD_FIRST, IDC_MISC_SPREAD_LAST, IDC_MISC_SPREAD_FIRST + spread);
    for (int i = 0; i < LANGUAGE_COUNT; ++i) SetControlText(page, IDC_MISC_NAME_FIRST + i, LevelName(i));
  }
  if (mask & SHOW_SEASON_POINTS)
    for (int p = 0; p < POINTS_PLACES; ++p) SetControlText(page, IDC_MISC_POINTS_FIRST + p, std::to_string(season.points[p]));
  state.filling = false;
}

void EnableGameButtons(HWND page) {
  const bool usable = App().exeStatus >= 0;
  for (int id : {IDC_MISC_POWER_IMPORT, IDC_MISC_POWER_EXPORT, IDC_MISC_NAMES_IMPORT, IDC_MISC_NAMES_EXPORT,
                 IDC_MISC_POINTS_IMPORT, IDC_MISC_POINTS_EXPORT})
    EnableWindow(GetDlgItem(page, id), usable);
}

// --- Opening ----------------------------------------------------------------------------------

void AddYearEntry(HWND list, const std::string& ansi, int data) {
  const std::wstring text = WideFromCp1252(ansi);
  // The data goes to the index the list returns, which stays right even if the list sorts its
  // entries.
  const LRESULT at = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
}

void FillYearList(HWND page) {
  HWND list = GetDlgItem(page, IDC_MISC_YEAR_LIST);
  // A kept page comes through here again with its old entries; without the reset the years would
  // be listed twice.
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  AddYearEntry(list, TemplateText(page, IDC_MISC_FORMAT_NO_YEAR), YEAR_LIST_NOTHING);
  const std::string format = AnsiString(IDS_MISC_YEAR_FORMAT);
  for (int year = LEVEL_NAMES_FIRST_YEAR; year <= LEVEL_NAMES_LAST_YEAR; ++year)
    AddYearEntry(list, FillPlaceholder(format, std::to_string(year)), year);
  AddYearEntry(list, FillPlaceholder(format, AnsiString(IDS_MISC_PROGRAM_NAME).substr(0, YEAR_LIST_PROGRAM_NAME_LENGTH)),
               LEVEL_NAMES_PROGRAM);
  SendMessageW(list, CB_SETCURSEL, 0, 0);
}

BOOL OnMiscInit(HWND page, LPARAM tab) {
  auto* state = new MiscPage;
  state->tab = static_cast<int>(tab);
  // The handlers find the state through this pointer, so it is set before the controls are filled
  // and start sending notifications.
  SetWindowLongPtrW(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  const POINT origin = PageOriginFor(state->tab);
  SetWindowPos(page, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // EM_LIMITTEXT restrains typing only; text set by the program may be longer.
  for (int p = 0; p < POINTS_PLACES; ++p)
    SendDlgItemMessageW(page, IDC_MISC_POINTS_FIRST + p, EM_LIMITTEXT, POINTS_EDIT_LIMIT, 0);
  for (int i = 0; i < LANGUAGE_COUNT; ++i) SendDlgItemMessageW(page, IDC_MISC_NAME_FIRST + i, EM_LIMITTEXT, NAME_EDIT_LIMIT, 0);
  FillYearList(page);
  ShowSeason(page, *state, SHOW_SEASON_ALL);
  EnableGameButtons(page);
  return FALSE;  // the main window keeps the focus where it is
}

// --- The user's edits --------------------------------------------------------------------------

void OnPowerRadio(HWND page) {
  const uint16_t mode = IsDlgButtonChecked(page, IDC_MISC_POWER_CAR) == BST_CHECKED ? 1 : 0;
  if (mode == Season().powerDependsOnCar) return;
  Season().powerDependsOnCar = mode;
  MarkDocumentChanged(PlainStepName(IDS_STEP_SEASON));
}

// A button's offset from the first is the spread itself: the third button stores 2. Clicking the
// value already stored returns early, so it makes no undo step.
void OnSpreadRadio(HWND page) {
  for (int value = 0; value <= OPPOSITION_SPREAD_MAXIMUM; ++value) {
    if (IsDlgButtonChecked(page, IDC_MISC_SPREAD_FIRST + value) != BST_CHECKED) continue;
    if (value == Season().oppositionSpread) return;
    Season().oppositionSpread = static_cast<uint16_t>(value);
    MarkDocumentChanged(PlainStepName(IDS_STEP_SEASON));
    return;
  }
}

void OnNameEdit(HWND page, int language) {
  const std::string text = LevelNameFromText(ControlAnsiText(page, IDC_MISC_NAME_FIRST + language, NAME_EDIT_LIMIT));
  // The comparison uses the text as it would be stored, so a keystroke that LevelNameFromText
  // drops makes no undo step.
  if (text == LevelName(language)) return;
  CopyBoundedText(Season().levelName[language], text);
  MarkDocumentChanged(PlainStepName(IDS_STEP_LEVEL_NAMES));
}

uint8_t PointsEditValue(HWND page, int place) {
  return PointsFromText(ControlAnsiText(page, IDC_MISC_POINTS_FIRST + place, POINTS_EDIT_LIMIT + 1));
}

// Runs at every keystroke and leaves the edit's text alone, so the caret does not jump;
// OnPointsLeave brings the text in line with the stored number.
void OnPointsChange(HWND page, int place) {
  Season().points[place] = PointsEditValue(page, place);
  MarkDocumentChanged(PlainStepName(IDS_STEP_POINTS));
}

// Leaving the edit shows what was stored: at most 127.
void OnPointsLeave(HWND page, MiscPage& state, int place) {
  Season().points[place] = PointsEditValue(page, place);
  // The rewrite would otherwise come back as EN_CHANGE and record another change.
  state.filling = true;
  SetControlText(page, IDC_MISC_POINTS_FIRST + place, std::to_string(Season().points[place]));
  state.filling = false;
}

void OnPreset(HWND page, MiscPage& state, PointsPreset preset) {
  ApplyPointsPreset(Season(), preset);
  ShowSeason(page, state, SHOW_SEASON_POINTS);
  MarkDocumentChanged(PlainStepName(IDS_STEP_POINTS));
}

// Called for both CBN_SELCHANGE and CBN_CLOSEUP, whose order Windows does not fix. While the list
// is open, moving through it applies nothing. Once it is closed, the chosen entry is applied and
// the selection returns to the neutral entry, so a second notification for the same choice reads
// -1 and changes nothing.
void OnYearList(HWND page, MiscPage& state) {
  HWND list = GetDlgItem(page, IDC_MISC_YEAR_LIST);
  if (SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0)) return;
  const LRESULT at = SendMessageW(list, CB_GETCURSEL, 0, 0);
  if (at == CB_ERR) return;
  const int data = static_cast<int>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  if (data != YEAR_LIST_NOTHING) {
    LevelNameTextFromYear(Season(), data);
    ShowSeason(page, state, SHOW_SEASON_SPREAD_AND_NAMES);
    MarkDocumentChanged(PlainStepName(IDS_STEP_LEVEL_NAMES));
  }
  SendMessageW(list, CB_SETCURSEL, 0, 0);
}

// --- The six game buttons ----------------------------------------------------------------------

void OnPowerImport(HWND page, MiscPage& state) {
  // Read into a local first, so a failed read leaves the season and the undo history as they were.
  uint16_t mode = 0;
  if (!ReadPowerMode(App(), mode)) {
    ShowError(page, IDS_MISC_GAME_READ_FAILED);
    return;
  }
  Season().powerDependsOnCar = mode;
  ShowSeason(page, state, SHOW_SEASON_POWER);
  MarkDocumentChanged(PlainStepName(IDS_STEP_SEASON));
}

void ReportExport(HWND page, bool done) {
  if (done)
    ShowInfo(page, IDS_MISC_EXPORT_DONE);
  else
    ShowError(page, IDS_MISC_GAME_WRITE_FAILED);
}

void OnNamesImport(HWND page, MiscPage& state) {
  ReadSpreadAndNames(App(), Season());
  ShowSeason(page, state, SHOW_SEASON_SPREAD_AND_NAMES);
  MarkDocumentChanged(PlainStepName(IDS_STEP_LEVEL_NAMES));
}

void OnPointsImport(HWND page, MiscPage& state) {
  // The local array keeps a failed read from leaving the season with a mix of old and new points.
  uint8_t points[POINTS_PLACES];
  if (!ReadPoints(App(), points)) {
    ShowError(page, IDS_MISC_GAME_READ_FAILED);
    return;
  }
  for (int p = 0; p < POINTS_PLACES; ++p) Season().points[p] = points[p];
  ShowSeason(page, state, SHOW_SEASON_POINTS);
  MarkDocumentChanged(PlainStepName(IDS_STEP_POINTS));
}

void OnPointsExport(HWND page) {
  // The edits are read once more, so the game receives the numbers that the fields stand for now.
  for (int p = 0; p < POINTS_PLACES; ++p) Season().points[p] = PointsEditValue(page, p);
  ReportExport(page, WritePoints(App(), Season().points));
}

void OnMiscCommand(HWND page, MiscPage& state, int control, int notification) {
  if (state.filling) return;
  const bool clicked = notification == BN_CLICKED;
  // The identifiers of a group must be consecutive, in the order of the season's array: the
  // control at IDC_MISC_POINTS_FIRST + 3 edits points[3]. The names and the spread below rely on
  // the same rule.
  if (control >= IDC_MISC_POINTS_FIRST && control <= IDC_MISC_POINTS_LAST) {
    if (notification == EN_CHANGE) OnPointsChange(page, control - IDC_MISC_POINTS_FIRST);
    if (notification == EN_KILLFOCUS) OnPointsLeave(page, state, control - IDC_MISC_POINTS_FIRST);
    return;
  }
  if (control >= IDC_MISC_NAME_FIRST && control <= IDC_MISC_NAME_LAST) {
    if (notification == EN_CHANGE) OnNameEdit(page, control - IDC_MISC_NAME_FIRST);
    return;
  }
  if (control >= IDC_MISC_SPREAD_FIRST && control <= IDC_MISC_SPREAD_LAST) {
    if (clicked) OnSpreadRadio(page);
    return;
  }
  switch (control) {
    case IDC_MISC_POWER_FIXED:
    // Both buttons share one handler, which reads the checked state instead of the identifier.
    case IDC_MISC_POWER_CAR: if (clicked) OnPowerRadio(page); return;
    case IDC_MISC_POWER_IMPORT: if (clicked) OnPowerImport(page, state); return;
    case IDC_MISC_POWER_EXPORT: if (clicked) ReportExport(page, WritePowerMode(App(), Season().powerDependsOnCar)); return;
    case IDC_MISC_NAMES_IMPORT: if (clicked) OnNamesImport(page, state); return;
    case IDC_MISC_NAMES_EXPORT: if (clicked) ReportExport(page, WriteSpreadAndNames(App(), Season())); return;
    case IDC_MISC_POINTS_IMPORT: if (clicked) OnPointsImport(page, state); return;
    case IDC_MISC_POINTS_EXPORT: if (clicked) OnPointsExport(page); return;
    case IDC_MISC_PRESET_F1: if (clicked) OnPreset(page, state, POINTS_PRESET_F1); return;
    case IDC_MISC_PRESET_CART: if (clicked) OnPreset(page, state, POINTS_PRESET_CART); return;
    case IDC_MISC_PRESET_ALL: if (clicked) OnPreset(page, state, POINTS_PRESET_ALL); return;
    case IDC_MISC_YEAR_LIST: if (notification == CBN_SELCHANGE || notification == CBN_CLOSEUP) OnYearList(page, state); return;
  }
}

void OnMiscDestroy(HWND page) {
  MiscPage* state = PageOf(page);
  // Cleared before the state is deleted: a page at rest gets a second WM_DESTROY when its window
  // really goes, and must then find no state to free again.
  SetWindowLongPtrW(page, GWLP_USERDATA, 0);
  if (!state) return;
  // The tab is read from the state, so this comes before the delete. The misc tab has no work
  // buffer in the host's table, and the call returns at once.
  FreePageBuffer(state->tab);
  delete state;
}

}  // namespace

INT_PTR CALLBACK MiscPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  // Handled before the lookup because the state does not exist yet; lParam is the tab index, both
  // at creation and when the host wakes a kept page.
  if (message == WM_INITDIALOG) return OnMiscInit(page, lParam);
  MiscPage* state = PageOf(page);
  if (!state) return FALSE;
  switch (message) {
    case WM_COMMAND:
      OnMiscCommand(page, *state, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case MSG_CARSET_RELOADED:
      // The year list is left out because its entries do not depend on the car set.
      ShowSeason(page, *state, SHOW_SEASON_ALL);
      return TRUE;
    case MSG_CONFIG_CHANGED:
      EnableGameButtons(page);
      return TRUE;
    case WM_DESTROY:
      OnMiscDestroy(page);
      return TRUE;
  }
  return FALSE;
}
