#include "ui/undo_commands.h"

#include <commctrl.h>

#include <cwchar>

#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "text/display_format.h"
#include "text/text_encoding.h"
#include "ui/app_globals.h"
#include "ui/dialog_text.h"
#include "ui/info_dialogs.h"
#include "ui/main_window.h"
#include "ui/page_host.h"
#include "ui/user_dialogs.h"
#include "ui/wide_text.h"

namespace {

UndoHistory history;

// The last change marked: what a later settling records it as.
struct MarkedChange {
  std::string name;
  UndoPlace place;
  int mergeKey = 0;
};
MarkedChange lastMark;
bool lastMarkRecorded = false;  // the top step holds the last marked change

std::string TeamNameText(int team) {
  const TeamRecord& record = App().teams[team];
  return Cp1252ToUtf8({record.teamName, strnlen(record.teamName, TEAM_NAME_CAPACITY)});
}

std::string_view VariantName(int variant) {
  return StringText(variant == VARIANT_SOFTWARE ? IDS_STEP_VARIANT_SOFTWARE : IDS_STEP_VARIANT_HARDWARE);
}

// The tab's text without its mnemonic mark.
std::string PageName(int tab) {
  std::string name(StringText(PageTabAt(tab).labelId));
  std::string plain;
  for (char c : name)
    if (c != '&') plain += c;
  return plain;
}

std::string DefaultStepName(const UndoPlace& place) {
  if (place.page < 0 || place.page >= PAGE_TAB_COUNT) return std::string(StringText(IDS_STEP_CARSET_CHANGE));
  if (!PageTabAt(place.page).showsTeamList)
    return FormatDisplayText(StringText(IDS_STEP_PAGE_CHANGE), {PageName(place.page)});
  return FormatDisplayText(StringText(IDS_STEP_PAGE_CHANGE_TEAM), {PageName(place.page), TeamNameText(place.team)});
}

bool IsEditField(HWND window) {
  if (!window) return false;
  wchar_t className[16] = L"";
  GetClassNameW(window, className, 16);
  return _wcsicmp(className, L"Edit") == 0;
}

// The edit field of the last mark and its text then: what tells typing from another change made
// while the field keeps the focus (an import through a button's mnemonic or the toolbar, a list
// picked without a click).
HWND lastField = nullptr;
std::wstring lastFieldText;

// Typing into one field is one step: the field is the key (non-zero, whatever its number). A change
// is typed when the focused field's text moved since the last mark in it or, for a field not
// marked yet, when the user changed its text since the page last filled it.
int FocusedFieldKey() {
  HWND focus = GetFocus();
  if (!IsEditField(focus)) return 0;
  const std::wstring text = WindowTextOf(focus, static_cast<size_t>(GetWindowTextLengthW(focus)) + 1);
  const bool typed = focus == lastField ? text != lastFieldText : SendMessageW(focus, EM_GETMODIFY, 0, 0) != 0;
  lastField = focus;
  lastFieldText = text;
  return typed ? 0x10000 | (GetDlgCtrlID(focus) & 0xFFFF) : 0;
}

UndoPlace CurrentPlace() {
  HWND page = AsWindow(App().currentPage);
  const int view = page ? static_cast<int>(SendMessageW(page, MSG_QUERY_PAGE_VIEW, 0, 0)) : 0;
  return {ShownPageTab(), static_cast<int>(App().currentTeam), view};
}

bool Record(const MarkedChange& change, int mergeKey) {
  const UndoRecordResult result = RecordDocumentChange(history, App(), change.name, change.place, mergeKey);
  if (result == UNDO_RECORD_TOO_LARGE) ShowInfo(MainWindow(), IDS_UNDO_STEP_TOO_LARGE);
  return result != UNDO_RECORD_NO_CHANGE;
}

// The step's place comes into view: its page, its team, and every control filled anew.
void ShowPlace(HWND mainWindow, const UndoPlace& place) {
  AppState& app = App();
  if (place.team >= 0 && place.team < TEAM_COUNT) app.currentTeam = static_cast<uint32_t>(place.team);
  if (place.page >= 0 && place.page < PAGE_TAB_COUNT && place.page != ShownPageTab()) {
    SendDlgItemMessageW(mainWindow, IDC_MAIN_TABS, TCM_SETCURSEL, static_cast<WPARAM>(place.page), 0);
    OnPageTabChanged(mainWindow);
  }
  CloseStatusPage();
  BroadcastCarSetReloaded();
  if (place.view != 0 && app.currentPage)
    SendMessageW(AsWindow(app.currentPage), MSG_SHOW_PAGE_VIEW, static_cast<WPARAM>(place.view), 0);
  RefreshTitle();
}

// Menu texts take '&' as a mnemonic mark: a name's own '&' is doubled.
std::string MenuSafe(const std::string& name) {
  std::string safe;
  for (char c : name) {
    safe += c;
    if (c == '&') safe += '&';
  }
  return safe;
}

void SetMenuCommand(HMENU menu, int command, const std::string& stepName, unsigned format, unsigned nothing) {
  const std::wstring text = WideFromUtf8(stepName.empty() ? std::string(StringText(nothing))
                                                          : FormatDisplayText(StringText(format), {MenuSafe(stepName)}));
  MENUITEMINFOW item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_STRING;
  item.dwTypeData = const_cast<wchar_t*>(text.c_str());
  SetMenuItemInfoW(menu, static_cast<UINT>(command), FALSE, &item);
  EnableMenuItem(menu, static_cast<UINT>(command), MF_BYCOMMAND | (stepName.empty() ? MF_GRAYED : MF_ENABLED));
}

using CanMove = bool (*)(const UndoHistory&);
using Move = bool (*)(UndoHistory&, AppState&, UndoPlace&);

// Undo or redo: what was marked last is recorded first, so that nothing done is lost.
void MoveInHistory(HWND mainWindow, CanMove canMove, Move move) {
  // A field being typed in keeps its own text when its page refills, and stores it when it loses
  // the focus: it loses it now, before the car set changes under it.
  if (IsEditField(GetFocus())) SetFocus(GetDlgItem(mainWindow, IDC_MAIN_TABS));
  SettleDocumentChange();
  if (!canMove(history)) return;
  UndoPlace place;
  if (!move(history, App(), place)) {
    ShowError(mainWindow, IDS_UNDO_RESTORE_FAILED);
    return;
  }
  lastMark = MarkedChange{};
  lastMarkRecorded = false;
  lastField = nullptr;
  ShowPlace(mainWindow, place);
}

}  // namespace

UndoHistory& DocumentHistory() { return history; }

bool AskedVariant(WPARAM view, int shown, GraphicsVariant& variant) {
  const int asked = static_cast<int>(view) - 1;
  if (asked != VARIANT_SOFTWARE && asked != VARIANT_HARDWARE) return false;
  if (asked == shown) return false;
  variant = static_cast<GraphicsVariant>(asked);
  return true;
}

std::string TeamStepName(unsigned format, int team) {
  return FormatDisplayText(StringText(format), {TeamNameText(team)});
}

std::string PlainStepName(unsigned name) { return std::string(StringText(name)); }

std::string VariantStepName(unsigned format, int variant) {
  return FormatDisplayText(StringText(format), {VariantName(variant)});
}

std::string NumberStepName(unsigned format, int number) { return FormatDisplayText(StringText(format), {number}); }

std::string SlotStepName(unsigned format, int variant, int team) {
  return FormatDisplayText(StringText(format), {VariantName(variant), TeamNameText(team)});
}

void ResetDocumentHistory() {
  ResetUndoHistory(history, App());
  lastMark = MarkedChange{};
  lastMarkRecorded = false;
  RefreshUndoCommands();
}

void RecordPageChange(const std::string& stepName, int mergeKey) {
  MarkedChange change;
  change.place = CurrentPlace();
  change.name = stepName.empty() ? DefaultStepName(change.place) : stepName;
  change.mergeKey = mergeKey != 0 ? mergeKey : FocusedFieldKey();
  // A change of another kind ends the typing of the field before.
  if (change.mergeKey != lastMark.mergeKey) CloseUndoMerge(history);
  lastMark = change;
  lastMarkRecorded = Record(change, change.mergeKey);
  // Nothing to record (yet): the user acted on the car set all the same, as the page says.
  if (!lastMarkRecorded) App().documentModified = 1;
  if (HWND main = MainWindow()) PostMessageW(main, MSG_SETTLE_DOCUMENT_CHANGE, 0, 0);
}

void SettleDocumentChange() {
  if (lastMark.name.empty()) return;
  // What was stored after its mark belongs to the step that mark made.
  const bool mergeOpen = history.mergeOpen;
  const bool recorded = Record(lastMark, lastMarkRecorded ? UNDO_JOIN_TOP_STEP : lastMark.mergeKey);
  if (lastMarkRecorded) history.mergeOpen = mergeOpen;
  lastMarkRecorded = lastMarkRecorded || recorded;
  if (lastMarkRecorded) SetTopStepPlaceAfter(history, CurrentPlace());
  RefreshTitle();
}

void UndoDocumentStep(HWND mainWindow) { MoveInHistory(mainWindow, CanUndo, UndoLastStep); }
void RedoDocumentStep(HWND mainWindow) { MoveInHistory(mainWindow, CanRedo, RedoNextStep); }

void RefreshUndoCommands() {
  HWND main = MainWindow();
  if (!main) return;
  HMENU menu = GetMenu(main);
  SetMenuCommand(menu, IDM_EDIT_UNDO, UndoStepName(history), IDS_UNDO_MENU_FORMAT, IDS_UNDO_MENU_NOTHING);
  SetMenuCommand(menu, IDM_EDIT_REDO, RedoStepName(history), IDS_REDO_MENU_FORMAT, IDS_REDO_MENU_NOTHING);
  DrawMenuBar(main);
  if (HWND toolbar = AsWindow(App().toolbar)) {
    SendMessageW(toolbar, TB_ENABLEBUTTON, IDM_EDIT_UNDO, MAKELPARAM(CanUndo(history) ? TRUE : FALSE, 0));
    SendMessageW(toolbar, TB_ENABLEBUTTON, IDM_EDIT_REDO, MAKELPARAM(CanRedo(history) ? TRUE : FALSE, 0));
  }
}

std::wstring UndoButtonTip(int command) {
  const bool undo = command == IDM_EDIT_UNDO;
  if (!undo && command != IDM_EDIT_REDO) return {};
  const std::string step = undo ? UndoStepName(history) : RedoStepName(history);
  if (step.empty()) return {};
  return WideFromUtf8(FormatDisplayText(StringText(undo ? IDS_UNDO_TOOLTIP_FORMAT : IDS_REDO_TOOLTIP_FORMAT), {step}));
}

bool IsFieldUndoKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != 'Z') return false;
  if (GetKeyState(VK_CONTROL) >= 0) return false;
  return IsEditField(GetFocus());
}
