/*
 * Shows one figure of the whole field in an editable grid and keeps a lap-time ranking beside it
 * in step with the edits. The dialog procedure hangs a PerformancePage on the window for its
 * lifetime, while view, choices, steps and calculator settings sit in gState and outlive the
 * window. Typing, quick edits and copies write straight into the team records, then report the
 * change with MarkDocumentChanged, then redraw what depends on it. Writing a control raises the
 * same notifications as typing, so the page raises its filling flag around such writes and the
 * command handler ignores what arrives meanwhile.
 */
#include "ui/performance_page.h"

#include <new>
#include <string>

#include "document/bounded_text.h"
#include "resources/ids_shell.h"
#include "resources/ids_teams.h"
#include "teams/performance.h"
#include "teams/teams.h"
#include "text/display_format.h"
#include "ui/app_globals.h"
#include "ui/main_window.h"
#include "ui/undo_commands.h"
#include "ui/page_host.h"
#include "ui/page_support.h"
#include "ui/text_fit.h"
#include "ui/ui_prompts.h"

namespace {

constexpr int STEP_EDIT_LIMIT = 4;
// The view radios have consecutive ids in the order of the view numbers, so a radio's id minus
// IDC_PERF_VIEW_FIRST is the view itself.
constexpr int VIEW_RADIO_COUNT = PERF_VIEW_COUNT;

// Kept for the whole run, not written anywhere.
PerformancePageState gState;

struct PerformancePage {
  // Kept from the creation parameter because FreePageBuffer needs it again when the page is
  // destroyed.
  int tab = 0;
  bool filling = false;  // set while the page writes its own controls
  CalculatorFormats formats;
  // Stays empty when the page opens without a team list window, see ReadFormats.
  TeamListFormats teamList;
  std::string reliabilityFormat;
};

// Null until WM_INITDIALOG has stored the pointer and again once the page is being destroyed; the
// procedure then answers FALSE.
PerformancePage* PageOf(HWND page) {
  return reinterpret_cast<PerformancePage*>(GetWindowLongPtrW(page, GWLP_USERDATA));
}

TeamRecord* Teams() { return App().teams; }
// The row of gState.steps that belongs to the view and its chosen radio. It reads both from
// gState, so these must be set before the steps are shown or stored.
int CurrentRow() { return QuickEditRowOf(gState.view, gState.choice[gState.view]); }

// Passes an explicit length to std::string, with the field's capacity as the bound, so the string
// does not depend on a terminating zero in the record.
std::string FieldText(const char* field, size_t capacity) {
  return std::string(field, BoundedTextLength(field, capacity));
}

// --- The grid ------------------------------------------------------------------------------

std::string CellText(int view, int controlId) {
  const int value = GridCellValue(Teams(), view, controlId);
  // An unsigned cell goes through a cast: a value of -1 would be printed as 4294967295, not with a
  // minus sign.
  return GridCellIsSigned(view, controlId) ? std::to_string(value) : std::to_string(static_cast<unsigned>(value));
}

std::string RowLabel(const PerformancePage& state, int row) {
  // Rows run in pairs, two drivers to a team: row 5 is team 2 (5 / 2) and its driver 1 (5 % 2).
  const TeamRecord& team = Teams()[row / 2];
  if (gState.view == PERF_VIEW_ENGINE || gState.view == PERF_VIEW_RELIABILITY)
    return TeamButtonText(team, state.teamList);
  return FieldText(team.driver[row % 2].name, DRIVER_NAME_CAPACITY);
}

// Every text of the grid; `editing` (a cell the user is typing in) keeps its text and caret.
void FillGrid(HWND page, PerformancePage& state, int editing = 0) {
  state.filling = true;
  for (int row = 0; row < CAR_COUNT; ++row) {
    // Measuring a text is the dear part under Wine: only a label whose text changed is fitted again.
    if (SetControlText(page, IDC_PERF_ROW_LABEL_FIRST + row, RowLabel(state, row)))
      FitControlText(GetDlgItem(page, IDC_PERF_ROW_LABEL_FIRST + row));
    // The valid test leaves out the cells that the current view does not use; ShowGridControls
    // hides these by the same test.
    for (int column : {IDC_PERF_FIRST_COLUMN, IDC_PERF_SECOND_COLUMN})
      if (column + row != editing && GridCellOf(gState.view, column + row).valid)
        SetControlText(page, column + row, CellText(gState.view, column + row));
  }
  // The percentages are derived from the failure probabilities, one a team and not a car, and
  // exist in this view alone.
  if (gState.view == PERF_VIEW_RELIABILITY)
    for (int t = 0; t < TEAM_COUNT; ++t)
      SetControlText(page, IDC_PERF_RELIABILITY_FIRST + t,
                     FormatDisplayText(state.reliabilityFormat, {ReliabilityPercent(Teams()[t].failureProbability)}));
  state.filling = false;
}

void ShowGridControls(HWND page) {
  const int view = gState.view;
  const bool drivers = view == PERF_VIEW_QUALIFYING || view == PERF_VIEW_RACE;
  for (int row = 0; row < CAR_COUNT; ++row) {
    // The engine and reliability views have one label a team, on the even row of the pair. The
    // driver views label both rows.
    ShowControl(page, IDC_PERF_ROW_LABEL_FIRST + row, row % 2 == 0 || drivers);
    for (int column : {IDC_PERF_FIRST_COLUMN, IDC_PERF_SECOND_COLUMN}) {
      ShowControl(page, column + row, GridCellOf(view, column + row).valid);
      // The nested choice reads: 4 characters in both columns of the engine view, otherwise 5 in
      // the first column and 6 in the second.
      const int limit = view == PERF_VIEW_ENGINE ? 4 : column == IDC_PERF_FIRST_COLUMN ? 5 : 6;
      SendDlgItemMessageW(page, column + row, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    }
  }
  const bool reliability = view == PERF_VIEW_RELIABILITY;
  ShowControl(page, IDC_PERF_RELIABILITY_HEADER, reliability);
  ShowControl(page, IDC_PERF_RELIABILITY_FRAME, reliability);
  for (int t = 0; t < TEAM_COUNT; ++t) ShowControl(page, IDC_PERF_RELIABILITY_FIRST + t, reliability);
}

void SetHeaders(HWND page) {
  const int view = gState.view;
  const bool drivers = view == PERF_VIEW_QUALIFYING || view == PERF_VIEW_RACE;
  // The four headers are two figures (+0, +1) and two variations (+2, +3). The driver views use
  // them all, the engine view puts its two titles in +0 and +2, and the reliability view hides the
  // four and leaves their texts alone.
  if (view == PERF_VIEW_ENGINE) {
    SetControlText(page, IDC_PERF_HEADER_FIRST, TemplateText(page, IDC_PERF_TEXT_ENGINE_QUALIFYING));
    SetControlText(page, IDC_PERF_HEADER_FIRST + 2, TemplateText(page, IDC_PERF_TEXT_ENGINE_RACE));
  } else if (drivers) {
    const std::string figure =
        TemplateText(page, view == PERF_VIEW_QUALIFYING ? IDC_PERF_TEXT_DRIVERS_QUALIFYING : IDC_PERF_TEXT_DRIVERS_RACE);
    const std::string variation = TemplateText(page, IDC_PERF_TEXT_VARIATION);
    for (int side = 0; side < 2; ++side) {
      SetControlText(page, IDC_PERF_HEADER_FIRST + side, figure);
      SetControlText(page, IDC_PERF_HEADER_FIRST + 2 + side, variation);
    }
  }
  ShowControl(page, IDC_PERF_HEADER_FIRST, view != PERF_VIEW_RELIABILITY);
  ShowControl(page, IDC_PERF_HEADER_FIRST + 2, view != PERF_VIEW_RELIABILITY);
  ShowControl(page, IDC_PERF_HEADER_FIRST + 1, drivers);
  ShowControl(page, IDC_PERF_HEADER_FIRST + 3, drivers);
}

// --- The calculator --------------------------------------------------------------------------

void ComputeCalculator(HWND page, PerformancePage& state) {
  // The ranking is built completely before a control is touched, so running out of memory inside
  // ComputeRanking cannot leave a half-updated list.
  std::vector<RankRow> rows;
  try {
    rows = ComputeRanking(Teams(), gState.calculatorMode, gState.calculatorLabels, state.formats);
  } catch (const std::bad_alloc&) {
    return;  // without working memory the calculator keeps showing what it showed
  }
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    SetControlText(page, IDC_PERF_RANK_FIRST + i, rows[i].rank);
    SetControlText(page, IDC_PERF_LABEL_FIRST + i, rows[i].label);
    // The first row gets no gap text; gap controls are written from IDC_PERF_GAP_FIRST + 1 on.
    if (i > 0) SetControlText(page, IDC_PERF_GAP_FIRST + i, rows[i].gapText);
  }
}

void ShowCalculatorButtons(HWND page) {
  // The mode is used as an offset from the qualifying radio, so mode values and radio ids must
  // keep the same order.
  CheckRadioButton(page, IDC_PERF_CALC_QUALIFYING, IDC_PERF_CALC_RACE, IDC_PERF_CALC_QUALIFYING + gState.calculatorMode);
  // The toggle names what a press would show.
  SetControlText(page, IDC_PERF_CALC_LABELS,
                 TemplateText(page, gState.calculatorLabels == CALC_LABEL_TEAMS ? IDC_PERF_TEXT_DRIVERS : IDC_PERF_TEXT_TEAMS));
}

void SetCalculatorMode(HWND page, PerformancePage& state, int mode) {
  // An unchanged mode means no recalculation here. A caller that has changed figures must
  // therefore run ComputeCalculator itself, as RefreshFigures does.
  if (mode == gState.calculatorMode) return;
  gState.calculatorMode = mode;
  ShowCalculatorButtons(page);
  ComputeCalculator(page, state);
}

// --- The quick edit ----------------------------------------------------------------------------

void ShowSteps(HWND page, PerformancePage& state) {
  // Without the flag each text set here would come back as EN_CHANGE and be parsed into the steps
  // again.
  state.filling = true;
  for (int k = 0; k < QE_TARGET_COUNT; ++k)
    SetControlText(page, IDC_PERF_STEP_FIRST + k, std::to_string(gState.steps[CurrentRow()][k]));
  state.filling = false;
}

void SetQuickEditControls(HWND page, PerformancePage& state) {
  const int view = gState.view;
  // These defaults serve the two driver views; the other views replace one or both below.
  int first = IDC_PERF_TEXT_CHOICE_PERFORMANCE, second = IDC_PERF_TEXT_CHOICE_ABILITY;
  if (view == PERF_VIEW_ENGINE) {
    first = IDC_PERF_TEXT_CHOICE_QUALIFYING;
    second = IDC_PERF_TEXT_CHOICE_RACE;
  }
  if (view == PERF_VIEW_RELIABILITY) first = IDC_PERF_TEXT_CHOICE_RELIABILITY;
  SetControlText(page, IDC_PERF_CHOICE_FIRST, TemplateText(page, first));
  SetControlText(page, IDC_PERF_CHOICE_FIRST + 1, TemplateText(page, second));
  const bool pairs = view != PERF_VIEW_RELIABILITY;
  ShowControl(page, IDC_PERF_CHOICE_FIRST + 1, pairs);
  ShowControl(page, IDC_PERF_COPY_TO_QUALIFYING, pairs);
  ShowControl(page, IDC_PERF_COPY_TO_RACE, pairs);
  // Reliability has a single choice. It is reset before the radio is checked and the steps are
  // shown, because both read it.
  if (!pairs) gState.choice[view] = 0;
  CheckRadioButton(page, IDC_PERF_CHOICE_FIRST, IDC_PERF_CHOICE_FIRST + 1, IDC_PERF_CHOICE_FIRST + gState.choice[view]);
  ShowSteps(page, state);
}

void BuildView(HWND page, PerformancePage& state) {
  state.filling = true;
  CheckRadioButton(page, IDC_PERF_VIEW_FIRST, IDC_PERF_VIEW_FIRST + VIEW_RADIO_COUNT - 1, IDC_PERF_VIEW_FIRST + gState.view);
  SetHeaders(page);
  ShowGridControls(page);
  // The flag is a plain bool, not a counter: ShowSteps, reached through SetQuickEditControls,
  // clears it on its way out, so it is lowered here before that call and not held around it.
  state.filling = false;
  SetQuickEditControls(page, state);
  // The calculator follows the view, but recalculates only if that changes its mode.
  SetCalculatorMode(page, state, CalculatorModeOfView(gState.view, gState.choice[gState.view]));
}

void RefreshFigures(HWND page, PerformancePage& state) {
  FillGrid(page, state);
  ComputeCalculator(page, state);
}

void OnQuickEdit(HWND page, PerformancePage& state, int target, int direction) {
  const int row = CurrentRow();
  // Direction is -1 or 1, and the size of the change is the step stored for this row and target.
  const QuickEditOutcome outcome = ApplyQuickEdit(Teams(), row, target, direction, gState.steps[row][target]);
  if (outcome.beep) PromptBeep(MB_OK);
  MarkDocumentChanged(TeamStepName(IDS_STEP_PERFORMANCE, static_cast<int>(App().currentTeam)));  // also when only a beep sounded
  RefreshFigures(page, state);
}

void OnCopy(HWND page, PerformancePage& state, bool toQualifying) {
  // When the copy reports false, no change is marked and nothing is redrawn.
  if (!CopyQualifyingRace(Teams(), gState.view, gState.choice[gState.view], toQualifying)) return;
  MarkDocumentChanged(TeamStepName(IDS_STEP_PERFORMANCE, static_cast<int>(App().currentTeam)));
  RefreshFigures(page, state);
}

// --- Edits ---------------------------------------------------------------------------------------

std::string EditText(HWND page, int control) { return ControlAnsiText(page, control, 16); }

void OnCellEdit(HWND page, PerformancePage& state, int control, int notification) {
  if (!GridCellOf(gState.view, control).valid) return;
  if (notification == EN_CHANGE) {
    // Stored at every keystroke but not written back, so the caret and a half-typed number are
    // left alone until the focus leaves.
    StoreGridCell(Teams(), gState.view, control, EditText(page, control));
    MarkDocumentChanged(TeamStepName(IDS_STEP_PERFORMANCE, static_cast<int>(App().currentTeam)));
    ComputeCalculator(page, state);
    // The percentages depend on the cell just typed in. Passing its id keeps FillGrid from
    // rewriting that cell under the user's hands.
    if (gState.view == PERF_VIEW_RELIABILITY) FillGrid(page, state, control);
  } else if (notification == EN_KILLFOCUS) {
    StoreGridCell(Teams(), gState.view, control, EditText(page, control));
    state.filling = true;
    // Shows what the record now holds, which can differ from the text that was typed.
    SetControlText(page, control, CellText(gState.view, control));
    state.filling = false;
  }
}

void OnStepEdit(HWND page, PerformancePage& state, int control, int notification) {
  const int target = control - IDC_PERF_STEP_FIRST;
  if (notification != EN_CHANGE && notification != EN_KILLFOCUS) return;
  // Steps are settings of the page and not part of the car set, so no document change is marked.
  gState.steps[CurrentRow()][target] = ParseStepText(EditText(page, control));
  if (notification == EN_KILLFOCUS) {
    state.filling = true;
    SetControlText(page, control, std::to_string(gState.steps[CurrentRow()][target]));
    state.filling = false;
  }
}

bool IsCell(int control) {
  return (control >= IDC_PERF_FIRST_COLUMN && control < IDC_PERF_FIRST_COLUMN + CAR_COUNT) ||
         (control >= IDC_PERF_SECOND_COLUMN && control < IDC_PERF_SECOND_COLUMN + CAR_COUNT);
}

void OnPerformanceCommand(HWND page, PerformancePage& state, int control, int notification) {
  // Has to come first: SetControlText raises its notifications while the page is still inside its
  // own writing.
  if (state.filling) return;
  if (IsCell(control)) {
    OnCellEdit(page, state, control, notification);
    return;
  }
  if (control >= IDC_PERF_STEP_FIRST && control < IDC_PERF_STEP_FIRST + QE_TARGET_COUNT) {
    OnStepEdit(page, state, control, notification);
    return;
  }
  // Cells and steps are handled above this test because they report with edit codes, not with
  // BN_CLICKED.
  if (notification != BN_CLICKED) return;
  if (control >= IDC_PERF_VIEW_FIRST && control < IDC_PERF_VIEW_FIRST + VIEW_RADIO_COUNT) {
    if (control - IDC_PERF_VIEW_FIRST == gState.view) return;
    gState.view = control - IDC_PERF_VIEW_FIRST;
    BuildView(page, state);
    // Switching the view alters no figures, so the grid is refilled without a forced
    // recalculation.
    FillGrid(page, state);
  } else if (control == IDC_PERF_CHOICE_FIRST || control == IDC_PERF_CHOICE_FIRST + 1) {
    gState.choice[gState.view] = gState.view == PERF_VIEW_RELIABILITY ? 0 : control - IDC_PERF_CHOICE_FIRST;
    ShowSteps(page, state);
    SetCalculatorMode(page, state, CalculatorModeOfView(gState.view, gState.choice[gState.view]));
  } else if (control >= IDC_PERF_DOWN_FIRST && control < IDC_PERF_DOWN_FIRST + QE_TARGET_COUNT) {
    OnQuickEdit(page, state, control - IDC_PERF_DOWN_FIRST, -1);
  } else if (control >= IDC_PERF_UP_FIRST && control < IDC_PERF_UP_FIRST + QE_TARGET_COUNT) {
    OnQuickEdit(page, state, control - IDC_PERF_UP_FIRST, 1);
  } else if (control == IDC_PERF_COPY_TO_QUALIFYING || control == IDC_PERF_COPY_TO_RACE) {
    OnCopy(page, state, control == IDC_PERF_COPY_TO_QUALIFYING);
  } else if (control == IDC_PERF_CALC_QUALIFYING || control == IDC_PERF_CALC_RACE) {
    SetCalculatorMode(page, state, control - IDC_PERF_CALC_QUALIFYING);
  } else if (control == IDC_PERF_CALC_LABELS) {
    gState.calculatorLabels = gState.calculatorLabels == CALC_LABEL_TEAMS ? CALC_LABEL_DRIVERS : CALC_LABEL_TEAMS;
    ShowCalculatorButtons(page);
    ComputeCalculator(page, state);
  }
}

// --- Opening and closing -----------------------------------------------------------------------

void ReadFormats(HWND page, PerformancePage& state) {
  state.formats.equalRank = TemplateText(page, IDC_PERF_FORMAT_EQUAL_RANK);
  state.formats.rank = TemplateText(page, IDC_PERF_FORMAT_RANK);
  state.formats.gap = TemplateText(page, IDC_PERF_FORMAT_GAP);
  state.formats.teamLabel = TemplateText(page, IDC_PERF_FORMAT_TEAM_LABEL);
  state.reliabilityFormat = TemplateText(page, IDC_PERF_FORMAT_RELIABILITY);
  // The row labels of the team views are the team list's button texts, in its own formats.
  HWND teamList = AsWindow(App().teamListWindow);
  // Without that window the formats keep their earlier values, which are empty on a page just
  // opened.
  if (teamList) {
    state.teamList.bothNames = TemplateText(teamList, IDC_TEAM_LIST_FORMAT_BOTH);
    state.teamList.oneName = TemplateText(teamList, IDC_TEAM_LIST_FORMAT_ONE);
  }
}

BOOL OnPerformanceInit(HWND page, LPARAM tab) {
  auto* state = new PerformancePage;
  state->tab = static_cast<int>(tab);
  // Stored before any control is written, since the notifications that follow come back through
  // PerformancePageProc and look the state up here.
  SetWindowLongPtrW(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  const POINT origin = PageOriginFor(state->tab);
  SetWindowPos(page, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Done once a run, so a page that is opened again returns to the view and steps it had.
  if (!gState.initialised) InitPerformancePageState(gState);
  ReadFormats(page, *state);
  // Needed although BuildView sets the calculator mode: SetCalculatorMode returns early when the
  // mode already fits and would leave the radios unset.
  ShowCalculatorButtons(page);
  BuildView(page, *state);
  RefreshFigures(page, *state);
  for (int k = 0; k < QE_TARGET_COUNT; ++k)
    SendDlgItemMessageW(page, IDC_PERF_STEP_FIRST + k, EM_LIMITTEXT, STEP_EDIT_LIMIT, 0);
  return FALSE;  // the main window keeps the focus where it is
}

void OnPerformanceDestroy(HWND page) {
  PerformancePage* state = PageOf(page);
  // Cleared before the state is deleted, so a later message finds null and not a dangling pointer.
  SetWindowLongPtrW(page, GWLP_USERDATA, 0);
  if (!state) return;
  FreePageBuffer(state->tab);
  delete state;
}

}  // namespace

void ResetPerformancePageStateForTesting() { gState = PerformancePageState{}; }

INT_PTR CALLBACK PerformancePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnPerformanceInit(page, lParam);
  PerformancePage* state = PageOf(page);
  // Windows sends some messages, such as WM_SETFONT, before WM_INITDIALOG, when there is no state
  // yet.
  if (!state) return FALSE;
  switch (message) {
    case WM_COMMAND:
      OnPerformanceCommand(page, *state, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case MSG_CARSET_RELOADED:
      ReadFormats(page, *state);
      BuildView(page, *state);
      // BuildView recalculates only on a change of mode, so new records need this full refresh as
      // well.
      RefreshFigures(page, *state);
      return TRUE;
    case MSG_TEAM_SELECTED:
    case MSG_CONFIG_CHANGED:
      return TRUE;  // the page always shows every team
    case WM_DESTROY:
      OnPerformanceDestroy(page);
      return TRUE;
  }
  return FALSE;
}
