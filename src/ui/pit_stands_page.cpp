/*
 * Runs the dialog page that shows and edits the pit stand sheet, a bitmap with one strip per
 * garage, and the order of the teams along the pit lane. The page's state hangs on the window's
 * user data, while the sheets live in the shared image buffer and the positions in the team table,
 * so handlers work on those and then redraw. Most sheet edits are built in a work area, stored,
 * and only then copied over the shown sheet. The list of teams is subclassed for dragging, and a
 * drop moves strips and positions together. Initialisation must come first, because other messages
 * are ignored without the state.
 */
#include "ui/dither_choice.h"
#include "ui/pit_stands_page.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/bitmap_file.h"
#include "graphics/packed_dib.h"
#include "livery/livery_graphic.h"
#include "livery/pit_stands.h"
#include "livery/slot_sources.h"
#include "resources/ids_game.h"
#include "resources/ids_pit_stands.h"
#include "resources/resource_ids.h"
#include "teams/teams.h"
#include "ui/app_globals.h"
#include "ui/display.h"
#include "ui/livery_page.h"
#include "ui/main_window.h"
#include "ui/undo_commands.h"
#include "ui/page_host.h"
#include "ui/page_support.h"
#include "ui/ui_prompts.h"
#include "ui/user_dialogs.h"
#include "ui/wide_text.h"
#include "transfer/page_exports.h"
#include "ui/game_change_messages.h"

namespace {

// The page's images in imageWork: the Software sheet, the Hardware sheet, a work sheet, a strip.
constexpr size_t SOFTWARE_SHEET_AT = 0;
// The areas lie back to back, so an offset can't change alone. The Hardware area has 181328 -
// 46120 = 135208 bytes and the work area 316536 - 181328 = 135208, so the work area has room for
// whatever sheet fits either variant's area.
constexpr size_t HARDWARE_SHEET_AT = 46120;
constexpr size_t WORK_SHEET_AT = 181328;
constexpr size_t STRIP_AT = 316536;
constexpr UINT_PTR BLINK_TIMER = 1;
constexpr UINT_PTR DRAG_TIMER = 2;
// Milliseconds between two drag ticks. OnDragTick scrolls at most one row per tick, so holding the
// pointer outside the list moves it by up to about ten rows a second.
constexpr UINT DRAG_TIMER_PERIOD = 100;
constexpr int MARKER_SIZE = 5;  // the drag marker's triangles, in pixels
constexpr unsigned MESSAGE_BITMAP_OPEN_FAILED = 1021;
constexpr unsigned MESSAGE_BITMAP_SAVE_FAILED = 1022;
constexpr unsigned MESSAGE_JAM_IMPORT_FAILED = 1023;
constexpr unsigned MESSAGE_JAM_WRITE_FAILED = 1024;
constexpr unsigned MESSAGE_FILE_CHANGED = 1044;
constexpr unsigned MESSAGE_REMOVE_QUESTION = 1041;
constexpr unsigned MESSAGE_CONVERSION_FAILED = 1046;
constexpr unsigned MESSAGE_GAME_READ_FAILED = 1061;
constexpr unsigned MESSAGE_GAME_WRITE_FAILED = 1062;
constexpr unsigned FILTER_GRAPHICS = 1102;
constexpr unsigned FILTER_BITMAP = 1019;
constexpr unsigned EXTENSION_BMP = 107;

// Created in OnInit and deleted in OnDestroy; the window's user data holds the only lasting
// pointer to it. A null display means that nothing can be painted: either the shown slot is empty
// or its sheet could not be turned into a bitmap.
struct PitStandsPage {
  int tab = 0;
  GraphicsVariant variant = VARIANT_HARDWARE;
  bool blink = false;
  HBITMAP display = nullptr;
  int listWidth = 0;
  // The list's window procedure from before the subclassing. PitListProc forwards to it, and
  // OnDestroy puts it back before this object is deleted.
  WNDPROC listProc = nullptr;
};

// Gives null before OnInit has stored the state and after OnDestroy has cleared it, so callers
// that can run at those times test the result.
PitStandsPage* PageOf(HWND page) { return reinterpret_cast<PitStandsPage*>(GetWindowLongPtrW(page, GWLP_USERDATA)); }

int Team() { return static_cast<int>(App().currentTeam); }
uint8_t* Sheet(GraphicsVariant variant) {
  return App().imageWork + (variant == VARIANT_SOFTWARE ? SOFTWARE_SHEET_AT : HARDWARE_SHEET_AT);
}
uint8_t* WorkSheet() { return App().imageWork + WORK_SHEET_AT; }
uint8_t* StripBuffer() { return App().imageWork + STRIP_AT; }
size_t SheetSize(GraphicsVariant v) { return LiveryDibSize(GRAPHIC_PIT_STAND, v); }
// Read from the application's slots at each call instead of being kept in the page, so changes
// made elsewhere, such as a reloaded car set, are seen at the next refresh.
uint16_t ShownState(const PitStandsPage& s) { return App().pitStands[s.variant].state; }
bool ShownEmpty(const PitStandsPage& s) { return ShownState(s) == SLOT_EMPTY; }
// Both conditions matter: the slot can hold a sheet that failed to load, and a bitmap alone says
// nothing about the slot's current state.
bool SheetShown(const PitStandsPage& s) { return s.display && !ShownEmpty(s); }

// The team's name as its button in the team list shows it, else its name.
std::wstring TeamText(int team) {
  // The button's text is used as long as the team list window exists. This relies on the team
  // buttons having consecutive control ids in team order.
  HWND pane = AsWindow(App().teamListWindow);
  if (pane) {
    wchar_t text[PATH_CAPACITY] = L"";
    GetWindowTextW(GetDlgItem(pane, IDC_TEAM_BUTTON_FIRST + team), text, PATH_CAPACITY);
    return text;
  }
  // The name field may be filled to its last byte with no terminator, so its length is bounded by
  // the field's capacity.
  return WideFromCp1252(std::string(App().teams[team].teamName, strnlen(App().teams[team].teamName, TEAM_NAME_CAPACITY)));
}

// --- Showing ------------------------------------------------------------------------------------

void RefreshControls(HWND page, PitStandsPage& s) {
  const uint16_t state = ShownState(s);
  const bool empty = state == SLOT_EMPTY, usable = GameFilesUsable();
  // A slot in the SLOT_GAME state can be neither imported nor exported. An empty slot can be
  // imported but not exported, since there is nothing to write.
  EnableWindow(GetDlgItem(page, IDC_PIT_SHEET_IMPORT), usable && state != SLOT_GAME);
  EnableWindow(GetDlgItem(page, IDC_PIT_SHEET_EXPORT), usable && state != SLOT_GAME && !empty);
  EnableWindow(GetDlgItem(page, IDC_PIT_ORDER_IMPORT), GameTablesUsable());
  EnableWindow(GetDlgItem(page, IDC_PIT_ORDER_EXPORT), GameTablesUsable());
  for (int id : {IDC_PIT_SHEET_SAVE, IDC_PIT_SHEET_REMOVE, IDC_PIT_STRIP_SAVE}) EnableWindow(GetDlgItem(page, id), !empty);
  // Each generate button works from the opposite variant, so it is enabled only while that source
  // variant is shown and its slot state allows a conversion. At most one of the two is enabled at
  // a time.
  EnableWindow(GetDlgItem(page, IDC_PIT_GENERATE_SOFTWARE),
               s.variant == VARIANT_HARDWARE && LiveryCanConvertFrom(App().pitStands[VARIANT_HARDWARE].state));
  EnableWindow(GetDlgItem(page, IDC_PIT_GENERATE_HARDWARE),
               s.variant == VARIANT_SOFTWARE && LiveryCanConvertFrom(App().pitStands[VARIANT_SOFTWARE].state));
  // A filled slot without a bitmap is the failure case. It excludes the empty-slot placeholders
  // below, so a preview shows one explanation at most. This needs the display to be rebuilt or
  // released before the controls are refreshed.
  const bool cannotLoad = !empty && !s.display;
  for (int offset : {0, 3}) {  // the strip's placeholders and the sheet's
    ShowControl(page, IDC_PIT_STRIP_NO_SOFTWARE + offset, !cannotLoad && empty && s.variant == VARIANT_SOFTWARE);
    ShowControl(page, IDC_PIT_STRIP_NO_HARDWARE + offset, !cannotLoad && empty && s.variant == VARIANT_HARDWARE);
  }
  ShowControl(page, IDC_PIT_STRIP_CANNOT_LOAD, cannotLoad);
  ShowControl(page, IDC_PIT_SHEET_CANNOT_LOAD, cannotLoad);
  CheckVariantButton(page, IDC_PIT_SOFTWARE, s.variant);
}

void RepaintPreviews(HWND page) {
  InvalidatePreview(page, IDC_PIT_STRIP_PREVIEW);
  InvalidatePreview(page, IDC_PIT_SHEET_PREVIEW);
}

void Refresh(HWND page, PitStandsPage& s) {
  RefreshControls(page, s);
  RepaintPreviews(page);
}

void RebuildDisplay(PitStandsPage& s) {
  // Releasing the bitmap on failure as well as for an empty slot keeps an outdated picture from
  // being painted, and lets RefreshControls recognise the failure by the null display.
  if (ShownEmpty(s) || !MakeDisplayBitmap(Sheet(s.variant), s.display)) ReleaseDisplayBitmap(s.display);
}

// Loads the shown variant's sheet into its area of the image buffer. Messages met on the way are
// gathered in the report and shown once the fetch is over. The refresh comes last because the
// controls depend on the slot's state and on whether a bitmap exists.
void FetchShown(HWND page, PitStandsPage& s) {
  bool hasImage = false;
  SlotFetchReport report = BeginSlotFetchReport(page, GRAPHIC_PIT_STAND, 0, s.variant);
  FetchPitStandImage(App(), Sheet(s.variant), s.variant, true, true, GatherSlotMessage, &report, hasImage);
  ShowSlotFetchReport(report);
  if (hasImage) RebuildDisplay(s);
  else ReleaseDisplayBitmap(s.display);
  Refresh(page, s);
}

void ShowVariant(HWND page, PitStandsPage& s, GraphicsVariant variant) {
  s.variant = variant;
  FetchShown(page, s);
}

// Rebuilds the list in pit-lane order, so that the row index is the place in the lane and the item
// data is the team number. OnDrop and OnOrderExport read the order back from that pairing.
// Redrawing is off meanwhile, and the scroll position is restored so that the list doesn't jump
// after a drop.
void FillList(HWND page) {
  HWND list = GetDlgItem(page, IDC_PIT_LANE_LIST);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  int teamAt[TEAM_COUNT];
  // Turns positions by team into teams by place: teamAt[0] is the team to list first.
  PitLaneOrder(App().teams, teamAt);
  int selected = 0;
  for (int p = 0; p < TEAM_COUNT; ++p) {
    const std::wstring text = TeamText(teamAt[p]);
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), teamAt[p]);
    if (teamAt[p] == Team()) selected = p;
  }
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// The strip preview and the marker depend on the current team, so they are repainted, but the
// sheet holds all teams' strips and needs no new fetch.
void ShowTeam(HWND page, PitStandsPage& s) {
  SetWindowTextW(GetDlgItem(page, IDC_PIT_TEAM_LABEL), TeamText(Team()).c_str());
  FillList(page);
  RepaintPreviews(page);
  (void)s;
}

// --- Painting -----------------------------------------------------------------------------------

void DrawStripMarker(HDC dc, const RECT& r, int strip) {
  // The sheet preview is divided into equal bands. With a preview 240 pixels high and, say, 12
  // strips, a band is 20 pixels, and strip 3 is framed from 60 to 120 - 40 = 80, with the outer
  // frame one pixel beyond at the top and bottom.
  const int h = (r.bottom - r.top) / PIT_STRIP_COUNT;
  const RECT outer{r.left, r.top + strip * h - 1, r.right, r.top + (strip + 1) * h + 1};
  const RECT inner{r.left + 1, r.top + strip * h, r.right - 1, r.top + (strip + 1) * h};
  // DrawFocusRect inverts pixels, so drawing the same frame twice would remove it. PaintPreviews
  // therefore paints the image first and draws the marker once on top.
  DrawFocusRect(dc, &outer);
  DrawFocusRect(dc, &inner);
}

// Serves both WM_PAINT and WM_PRINTCLIENT, which is why it takes the device context from its
// caller and changes no state.
void PaintPreviews(HWND page, const PitStandsPage& s, HDC dc) {
  RECT strip, sheet;
  GetPreviewRect(page, IDC_PIT_STRIP_PREVIEW, strip);
  GetPreviewRect(page, IDC_PIT_SHEET_PREVIEW, sheet);
  if (!SheetShown(s)) {
    FillPreviewFace(dc, strip);
    FillPreviewFace(dc, sheet);
    return;
  }
  // The strip preview is a window into the same bitmap as the sheet preview: its source starts
  // PIT_STRIP_ROWS times the strip's index down. For strip 2 that skips the rows of strips 0 and
  // 1.
  const int own = PitStripOfTeam(App(), Team());
  PaintImage(dc, strip.left, strip.top, strip.right, strip.bottom, s.display, 0, PIT_STRIP_ROWS * own, PIT_SHEET_WIDTH,
             PIT_STRIP_ROWS);
  PaintImage(dc, sheet.left, sheet.top, sheet.right, sheet.bottom, s.display, 0, 0, PIT_SHEET_WIDTH, PIT_SHEET_ROWS);
  if (s.blink) DrawStripMarker(dc, sheet, own);
}

void OnPaint(HWND page, const PitStandsPage& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(page, &ps);
  PaintPreviews(page, s, dc);
  EndPaint(page, &ps);
}

// --- Changing the sheet -------------------------------------------------------------------------

// The work sheet becomes the shown sheet, stored as the slot's file.
bool StoreWorkSheet(HWND page, PitStandsPage& s) {
  // Storing comes before the copy, so a failure leaves the shown sheet, its bitmap and the
  // document's change mark as they were. Callers must have filled the whole work sheet in the
  // shown variant's format.
  if (!StorePitStandSheet(App(), s.variant, WorkSheet())) return false;
  std::memcpy(Sheet(s.variant), WorkSheet(), SheetSize(s.variant));
  MarkDocumentChanged(VariantStepName(IDS_STEP_PIT_STAND, s.variant));
  RebuildDisplay(s);
  Refresh(page, s);
  return true;
}

// Converts the shown sheet into the other variant, then switches the page to the result. The work
// sheet receives the conversion, so a failure doesn't touch the other variant's area.
void OnGenerate(HWND page, PitStandsPage& s) {
  if (!ConvertPitStandImage(App(), WorkSheet(), Sheet(s.variant), s.variant)) {
    ShowError(page, MESSAGE_CONVERSION_FAILED);
    return;
  }
  // The two variants are numbered 0 and 1, so the subtraction gives the opposite one. From here on
  // the sizes must be those of the target variant, because that is the format the work sheet now
  // holds.
  const GraphicsVariant other = static_cast<GraphicsVariant>(1 - s.variant);
  std::memcpy(Sheet(other), WorkSheet(), SheetSize(other));
  MarkDocumentChanged(VariantStepName(IDS_STEP_GENERATE_PIT_STAND, other));
  ShowVariant(page, s, other);
}

void LoadStrip(HWND page, PitStandsPage& s, const std::string& path) {
  if (!LoadBitmapFile(path, PIT_SHEET_WIDTH, PIT_STRIP_ROWS, s.variant, StripBuffer(), PictureReadOptionsOf(App()))) {
    ShowError(page, MESSAGE_BITMAP_OPEN_FAILED);
    return;
  }
  // The strip is pasted into a complete sheet: a new empty one if the slot has none, else a copy
  // of the shown one, so the other teams' strips are kept. Working on the copy means that a failed
  // paste or store leaves the shown sheet alone.
  if (ShownEmpty(s)) MakeEmptyPitSheet(WorkSheet(), s.variant);
  else std::memcpy(WorkSheet(), Sheet(s.variant), SheetSize(s.variant));
  if (!PastePitStrip(WorkSheet(), s.variant, PitStripOfTeam(App(), Team()), StripBuffer()) || !StoreWorkSheet(page, s))
    ShowError(page, MESSAGE_BITMAP_OPEN_FAILED);
}

void OnStripLoad(HWND page, PitStandsPage& s) {
  std::string path;
  const unsigned title = s.variant == VARIANT_HARDWARE ? IDS_PIT_STRIP_OPEN_HARDWARE : IDS_PIT_STRIP_OPEN_SOFTWARE;
  if (ChooseOpenFile(page, title, FILTER_BITMAP, path)) LoadStrip(page, s, path);
}

void OnStripSave(HWND page, PitStandsPage& s) {
  if (ShownEmpty(s)) return;
  std::string path;
  const unsigned title = s.variant == VARIANT_HARDWARE ? IDS_PIT_STRIP_SAVE_HARDWARE : IDS_PIT_STRIP_SAVE_SOFTWARE;
  if (!ChooseSaveFile(page, title, FILTER_BITMAP, EXTENSION_BMP, path)) return;
  // Asked before the strip is extracted, so declining leaves both the file and the strip buffer
  // untouched.
  if (AskReplaceFile(page, path.c_str()) != IDYES) return;
  if (!ExtractPitStrip(Sheet(s.variant), s.variant, PitStripOfTeam(App(), Team()), StripBuffer()) ||
      !SaveBitmapFile(path, StripBuffer(), PIT_SHEET_WIDTH, PIT_STRIP_ROWS))
    ShowError(page, MESSAGE_BITMAP_SAVE_FAILED);
}

void OnSheetImport(HWND page, PitStandsPage& s) {
  // Unlike the strip edits, this has the sheet written directly into the shown area, so on success
  // only the bitmap and the controls have to catch up.
  if (!ImportLiveryFromGame(App(), GRAPHIC_PIT_STAND, 0, s.variant, Sheet(s.variant))) {
    ShowFileError(page, MESSAGE_JAM_IMPORT_FAILED, LiveryGameFile(GRAPHIC_PIT_STAND, 0, s.variant));
    return;
  }
  MarkDocumentChanged(VariantStepName(IDS_STEP_IMPORT_PIT_STAND, s.variant));
  RebuildDisplay(s);
  Refresh(page, s);
}

// The sheet is written to the game through the journalled export, and the outcome, good or bad, is
// reported in one place. The document is not marked as changed, since the page's own data stays
// the same.
void OnSheetExport(HWND page, PitStandsPage& s) {
  if (ShownEmpty(s)) return;
  ShowGameChangeOutcome(
      page, ExportLiveryJournalled(App(), GRAPHIC_PIT_STAND, 0, s.variant, Sheet(s.variant), MESSAGE_JAM_WRITE_FAILED),
      MESSAGE_FILE_CHANGED, LiveryGameFile(GRAPHIC_PIT_STAND, 0, s.variant));
}

// Used by the file dialog and by dropped files alike. The loader chooses the error message itself
// through the last argument, so this function only displays it.
void LoadSheet(HWND page, PitStandsPage& s, const std::string& path) {
  unsigned message = 0;
  if (!LoadLiveryFile(App(), GRAPHIC_PIT_STAND, 0, s.variant, path, Sheet(s.variant), message)) {
    ShowError(page, message);
    return;
  }
  MarkDocumentChanged(VariantStepName(IDS_STEP_LOAD_PIT_STAND, s.variant));
  RebuildDisplay(s);
  Refresh(page, s);
}

void OnSheetLoad(HWND page, PitStandsPage& s) {
  std::string path;
  const unsigned title = s.variant == VARIANT_HARDWARE ? IDS_PIT_SHEET_OPEN_HARDWARE : IDS_PIT_SHEET_OPEN_SOFTWARE;
  if (ChooseOpenFile(page, title, FILTER_GRAPHICS, path)) LoadSheet(page, s, path);
}

void OnSheetSave(HWND page, PitStandsPage& s) {
  if (ShownEmpty(s)) return;
  std::string path;
  const unsigned title = s.variant == VARIANT_HARDWARE ? IDS_PIT_SHEET_SAVE_HARDWARE : IDS_PIT_SHEET_SAVE_SOFTWARE;
  if (!ChooseSaveFile(page, title, FILTER_BITMAP, EXTENSION_BMP, path)) return;
  if (AskReplaceFile(page, path.c_str()) != IDYES) return;
  if (!SaveLiveryFile(GRAPHIC_PIT_STAND, s.variant, Sheet(s.variant), path)) ShowError(page, MESSAGE_BITMAP_SAVE_FAILED);
}

void OnOrderHelp(HWND page) {
  HWND text = GetDlgItem(page, IDC_PIT_ORDER_TEXT);
  // One extra character makes room for the terminator that GetWindowTextW writes. The second
  // resize cuts the string to the count really copied: a text of 120 characters is read into 121
  // and ends up 120 long.
  std::wstring body(static_cast<size_t>(GetWindowTextLengthW(text)) + 1, L'\0');
  body.resize(static_cast<size_t>(GetWindowTextW(text, body.data(), static_cast<int>(body.size()))));
  wchar_t title[64] = L"";
  GetDlgItemTextW(page, IDC_PIT_ORDER_TITLE, title, 64);
  PromptMessageBox(page, body.c_str(), title, MB_OK | MB_ICONINFORMATION);
}

void OnSheetRemove(HWND page, PitStandsPage& s) {
  if (ShownEmpty(s)) return;
  if (AskYesNo(page, MESSAGE_REMOVE_QUESTION) != IDYES) return;
  // The slot is emptied first so that the fetch at the end finds the new state and shows the
  // placeholder. Clearing the buffer keeps the removed picture from lingering in the shared
  // memory.
  EmptyLiverySlot(App(), GRAPHIC_PIT_STAND, 0, s.variant);
  MarkDocumentChanged(VariantStepName(IDS_STEP_REMOVE_PIT_STAND, s.variant));
  std::memset(Sheet(s.variant), 0, SheetSize(s.variant));
  FetchShown(page, s);
}

// --- The pit-lane order -----------------------------------------------------------------------------

void Positions(uint16_t positions[TEAM_COUNT]) {
  // Entries are indexed by team and hold that team's place, the reverse of the list, where the
  // index is the place and the item data the team.
  for (int t = 0; t < TEAM_COUNT; ++t) positions[t] = App().teams[t].pitPosition;
}
void SetPositions(const uint16_t positions[TEAM_COUNT]) {
  for (int t = 0; t < TEAM_COUNT; ++t) App().teams[t].pitPosition = positions[t];
}
bool SamePositions(const uint16_t a[TEAM_COUNT], const uint16_t b[TEAM_COUNT]) {
  return std::memcmp(a, b, sizeof(uint16_t) * TEAM_COUNT) == 0;
}

// New positions for the teams: the shown sheet's strips follow them first (when it shows one).
bool MoveTeams(HWND page, PitStandsPage& s, const uint16_t old[TEAM_COUNT], const uint16_t now[TEAM_COUNT]) {
  if (!ShownEmpty(s)) {
    // Nothing has been changed in the team table at this point, so a failure can simply return:
    // OnDrop then refills the list from the old positions, which undoes the row it had already
    // moved.
    if (!MovePitStandStrips(App(), s.variant, Sheet(s.variant), old, now)) return false;
    RebuildDisplay(s);
  }
  // The positions may change only after the strips have moved, as the move needs both the old and
  // the new order. The list and the previews are redrawn from the new table.
  SetPositions(now);
  MarkDocumentChanged(PlainStepName(IDS_STEP_PIT_ORDER));
  FillList(page);
  Refresh(page, s);
  return true;
}

void OnOrderImport(HWND page, PitStandsPage& s) {
  uint16_t old[TEAM_COUNT], now[TEAM_COUNT];
  Positions(old);
  // ReadPitOrder writes straight into the team table, so the old positions are saved beforehand
  // and put back if the read fails, in case some were already overwritten.
  if (!ReadPitOrder(App())) {
    SetPositions(old);
    ShowError(page, MESSAGE_GAME_READ_FAILED);
    return;
  }
  // The freshly read order is taken aside and the old one restored until the sheets have followed.
  // If moving them fails, the table is thus still in its old order.
  Positions(now);
  SetPositions(old);
  // An unchanged order ends here, without touching the sheets or adding a change to the document.
  if (SamePositions(old, now)) return;
  // The game's order is the order of both variants' garages: both sheets follow it.
  if (!MoveEveryPitStandSheet(App(), old, now)) {
    ShowError(page, MESSAGE_GAME_READ_FAILED);
    return;
  }
  SetPositions(now);
  MarkDocumentChanged();
  FillList(page);
  // A full fetch is needed, not just a redraw: the sheets were moved without passing this page's
  // buffer, so the shown sheet has to be read again.
  FetchShown(page, s);
}

void OnOrderExport(HWND page) {
  // An order the car set holds with a position twice is refused here as the transfer refuses it;
  // moving a team in the list gives every team its own place again.
  if (!PitPositionsAreAnOrder(App().teams)) {
    ShowError(page, IDS_PIT_ORDER_INVALID);
    return;
  }
  HWND list = GetDlgItem(page, IDC_PIT_LANE_LIST);
  // Each team's position becomes its row number, counted from 0. The range check also drops
  // LB_ERR, which is negative and would otherwise index outside the team table.
  for (int i = 0; i < TEAM_COUNT; ++i) {
    const LRESULT team = SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
    if (team >= 0 && team < TEAM_COUNT) App().teams[team].pitPosition = static_cast<uint16_t>(i);
  }
  ShowGameChangeOutcome(page, WritePitOrderJournalled(App(), MESSAGE_GAME_WRITE_FAILED), MESSAGE_FILE_CHANGED);
  App().pendingMessage = 0;
}

// --- Dragging in the list -----------------------------------------------------------------------

struct Drag {
  HWND page, list;
  // The item is the dragged row's index, and pressY the pressed height in the list's client
  // coordinates. The item height divides pixel distances, so it must not be zero; TrackDrag keeps
  // it at 1 or more.
  int item = -1, itemHeight = 1, pressY = 0;
  bool dragging = false;
  int marker = -1;  // y of the boundary in the list's client coordinates, -1 none drawn
};

// Draws or erases the two triangles that point at a row boundary from either side of the list.
// They lie on the page, outside the list, so scrolling the list doesn't disturb them. Erasing
// paints the same shapes in the button face colour.
void DrawMarker(const Drag& d, int y, bool erase) {
  RECT list;
  GetWindowRect(d.list, &list);
  MapWindowPoints(nullptr, d.page, reinterpret_cast<POINT*>(&list), 2);
  // The boundary is given from the top of the list's client area, while the window rectangle
  // includes the border. Converting the client origin separately puts the triangles exactly on the
  // boundary.
  POINT origin{0, 0};
  ClientToScreen(d.list, &origin);
  ScreenToClient(d.page, &origin);
  const int at = origin.y + y;
  HDC dc = GetDC(d.page);
  const POINT left[3] = {{list.left - MARKER_SIZE - 1, at - MARKER_SIZE}, {list.left - 1, at}, {list.left - MARKER_SIZE - 1, at + MARKER_SIZE}};
  const POINT right[3] = {{list.right + MARKER_SIZE, at - MARKER_SIZE}, {list.right, at}, {list.right + MARKER_SIZE, at + MARKER_SIZE}};
  // A system colour brush belongs to the system and must not be deleted. The pen is created here
  // and is deleted, after it has been deselected from the device context.
  HBRUSH fill = GetSysColorBrush(erase ? COLOR_BTNFACE : COLOR_HIGHLIGHT);
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(erase ? COLOR_BTNFACE : COLOR_HIGHLIGHTTEXT));
  HGDIOBJ oldBrush = SelectObject(dc, fill), oldPen = SelectObject(dc, pen);
  Polygon(dc, left, 3);
  Polygon(dc, right, 3);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  ReleaseDC(d.page, dc);
}

void MoveMarker(Drag& d, int y) {
  // Mouse moves arrive far more often than the boundary changes, so an unchanged boundary is
  // skipped to avoid flicker. Otherwise the old marker is erased before its position is
  // overwritten.
  if (y == d.marker) return;
  if (d.marker >= 0) DrawMarker(d, d.marker, true);
  d.marker = y;
  DrawMarker(d, y, false);
}

int ItemCount(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); }
int TopIndex(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0)); }
int VisibleRows(const Drag& d) {
  RECT client;
  GetClientRect(d.list, &client);
  // Whole rows only: a client area 100 pixels high with rows of 16 gives 6, and the partly visible
  // seventh is not counted.
  return client.bottom / d.itemHeight;
}

void OnDragMove(Drag& d, int y) {
  if (!d.dragging) {
    // The drag starts once the pointer is more than half a row away from the press, so a plain
    // click moves nothing. With rows of 16 and a press at 40, heights from 32 to 48 are still a
    // click.
    if (y >= d.pressY - d.itemHeight / 2 && y <= d.pressY + d.itemHeight / 2) return;
    d.dragging = true;
  }
  const int top = TopIndex(d.list), count = ItemCount(d.list);
  // Above the list the timer takes over, scrolling and placing the marker. A negative height would
  // also give a wrong row in the division below.
  if (y < 0) return;
  const int index = top + y / d.itemHeight;
  // Below the last item the marker stays at the end of the list. Otherwise it moves to a row's top
  // edge while the pointer is in the row's upper half. With rows of 16 and no scrolling, height 35
  // is 3 into row 2 and puts the marker at 32; height 44 is 12 into it and leaves the marker where
  // it was.
  if (index >= count) MoveMarker(d, (count - top) * d.itemHeight);
  else if (y % d.itemHeight < d.itemHeight / 2) MoveMarker(d, (index - top) * d.itemHeight);
}

// Scrolls while the pointer is held above or below the list. It works from a timer because a
// pointer that rests there sends no mouse moves, and it asks for the cursor's position for the
// same reason.
void OnDragTick(Drag& d) {
  if (!d.dragging) return;
  POINT at;
  GetCursorPos(&at);
  ScreenToClient(d.list, &at);
  RECT client;
  GetClientRect(d.list, &client);
  const int top = TopIndex(d.list), count = ItemCount(d.list);
  if (at.y < 0) {
    if (top > 0) SendMessageW(d.list, LB_SETTOPINDEX, static_cast<WPARAM>(top - 1), 0);
    MoveMarker(d, 0);
  } else if (at.y >= client.bottom) {
    if (top + VisibleRows(d) < count) SendMessageW(d.list, LB_SETTOPINDEX, static_cast<WPARAM>(top + 1), 0);
    // The top index is read again because the line above may have scrolled. The smaller value puts
    // the marker under the last item when the list doesn't fill its window: with 6 visible rows
    // and 4 items, at 4 rows.
    MoveMarker(d, std::min(VisibleRows(d), count - TopIndex(d.list)) * d.itemHeight);
  }
}

void MoveItem(HWND list, int from, int to) {
  wchar_t text[PATH_CAPACITY] = L"";
  // The text is copied into a fixed buffer, so a text that would not fit with its terminator
  // leaves the list unchanged. OnDrop then finds equal positions and stops.
  if (SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(from), 0) >= PATH_CAPACITY) return;
  SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(from), reinterpret_cast<LPARAM>(text));
  const LRESULT team = SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(from), 0);
  const int top = TopIndex(list);
  SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(from), 0);
  // The target is a boundary counted with the item still in place; deleting an item above it
  // shifts it up by one. Moving row 1 to boundary 4 therefore inserts at index 3, after the former
  // row 3.
  if (to > from) --to;
  const LRESULT at = SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(to), reinterpret_cast<LPARAM>(text));
  // Deleting the row also lost its item data, so the team number is set again. Without it the new
  // row could no longer be matched to a team.
  SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), team);
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
}

void OnDrop(Drag& d) {
  // The marker is erased before the tests, because a cancelled drag also ends here and would
  // otherwise leave its triangles on the page.
  if (d.marker >= 0) DrawMarker(d, d.marker, true);
  if (!d.dragging || d.marker < 0) return;
  // Turns the marker into the index of the row before which the item goes. With the list scrolled
  // to row 2, rows of 16 and the marker at 48, that is 2 + 3 = 5.
  const int drop = TopIndex(d.list) + d.marker / d.itemHeight;
  // The boundaries just above and just below the dragged row both leave it where it is.
  if (drop == d.item || drop == d.item + 1) return;  // the same place
  PitStandsPage* s = PageOf(d.page);
  if (!s) return;
  MoveItem(d.list, d.item, drop);
  uint16_t old[TEAM_COUNT], now[TEAM_COUNT];
  Positions(old);
  // Starting from the old positions gives each team a defined value even if a row can't be read.
  // The loop then sets every listed team's place to its row, so one move renumbers all the rows in
  // between.
  Positions(now);
  for (int i = 0; i < ItemCount(d.list) && i < TEAM_COUNT; ++i) {
    const LRESULT team = SendMessageW(d.list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
    if (team >= 0 && team < TEAM_COUNT) now[team] = static_cast<uint16_t>(i);
  }
  if (SamePositions(old, now)) return;
  if (!MoveTeams(d.page, *s, old, now)) FillList(d.page);
}

// The list's own message loop while the left button is held.
void TrackDrag(HWND list, LPARAM pressedAt) {
  Drag d{GetParent(list), list};
  const int selected = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
  if (selected < 0) return;
  d.item = selected;
  d.itemHeight = std::max(1, static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0)));
  d.pressY = MessagePoint(pressedAt).y;
  // With the capture, mouse moves reach the list even when the pointer is outside it, which the
  // scrolling at the edges needs.
  SetCapture(list);
  SetTimer(list, DRAG_TIMER, DRAG_TIMER_PERIOD, nullptr);
  MSG msg;
  bool released = false;
  // The capture is tested before each wait, so the loop ends when another window has taken it.
  // Messages that don't concern the drag are dispatched as usual, which keeps the page painting
  // and its marker blinking.
  while (!released && GetCapture() == list && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.hwnd == list && msg.message == WM_MOUSEMOVE) {
      OnDragMove(d, MessagePoint(msg.lParam).y);
    } else if (msg.hwnd == list && msg.message == WM_TIMER && msg.wParam == DRAG_TIMER) {
      OnDragTick(d);
    } else if (msg.message == WM_LBUTTONUP) {
      released = true;
    } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      // Escape counts as a release with the drag switched off, so OnDrop erases the marker and
      // moves nothing.
      d.dragging = false;
      released = true;
    } else {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  KillTimer(list, DRAG_TIMER);
  if (GetCapture() == list) ReleaseCapture();
  if (!released) d.dragging = false;  // the capture was taken away: no drop
  OnDrop(d);
}

// A press selects the item under the pointer, as the list itself would, then tracks the drag.
// (The list's own press handling is left out: it waits for a drag gesture of its own.)
void OnListPress(HWND list, LPARAM lParam) {
  SetFocus(list);
  const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, lParam);
  // A non-zero high word means that the point lies outside the list's client area.
  if (HIWORD(hit) != 0) return;
  const int item = LOWORD(hit);
  if (SendMessageW(list, LB_GETCURSEL, 0, 0) != item) {
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(item), 0);
    // LB_SETCURSEL sends no notification of its own, so the parent is told here, as a click
    // handled by the list would do.
    SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  }
  TrackDrag(list, lParam);
}

// Replaces the list's procedure so that a left press is handled by OnListPress and goes no
// further; the rest is passed on. The call returns only when the drag is over, since TrackDrag
// runs its own loop.
LRESULT CALLBACK PitListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  PitStandsPage* s = PageOf(GetParent(list));
  WNDPROC original = s ? s->listProc : nullptr;
  if (!original) return DefWindowProcW(list, message, wParam, lParam);
  if (message == WM_LBUTTONDOWN) {
    OnListPress(list, lParam);
    return 0;
  }
  return CallWindowProcW(original, list, message, wParam, lParam);
}

// --- Mouse on the previews --------------------------------------------------------------------------

void OnDoubleClick(HWND page, PitStandsPage& s, LPARAM lParam) {
  RECT r;
  GetPreviewRect(page, IDC_PIT_SHEET_PREVIEW, r);
  const POINT at = MessagePoint(lParam);
  if (!PointInside(r, at) || !SheetShown(s)) return;
  const int row = PitStripAt(at.y, r.top, r.bottom);
  const int own = PitStripOfTeam(App(), Team());
  if (row < 0 || row == own) {
    BeepNothing();
    return;
  }
  // Swaps the current team's strip with the double-clicked one; the pit-lane order stays as it is.
  // Both copies read from the shown sheet and write to the work sheet, so the first can't
  // overwrite what the second needs. With own strip 3 and row 7, strip 7 goes to 3 and the
  // untouched strip 3 to 7.
  std::memcpy(WorkSheet(), Sheet(s.variant), SheetSize(s.variant));
  CopyPitStrip(Sheet(s.variant), row, WorkSheet(), own, s.variant);
  CopyPitStrip(Sheet(s.variant), own, WorkSheet(), row, s.variant);
  if (!StoreWorkSheet(page, s)) BeepNothing();
}

void OnRightButton(HWND page, PitStandsPage& s, LPARAM lParam) {
  const POINT at = MessagePoint(lParam);
  for (int control : {IDC_PIT_STRIP_PREVIEW, IDC_PIT_SHEET_PREVIEW}) {
    RECT r;
    GetPreviewRect(page, control, r);
    if (!PointInside(r, at)) continue;
    if (!SheetShown(s)) {
      BeepNothing();
      return;
    }
    // The enlarged view is placed in screen coordinates, while the mouse message gives client
    // ones.
    POINT screen = at;
    ClientToScreen(page, &screen);
    // The views are sized from the preview's width, and the height follows the source's
    // proportions. A preview 200 pixels wide opens the strip at 400 and the whole sheet at 440.
    const int w = r.right - r.left;
    if (control == IDC_PIT_STRIP_PREVIEW)
      ShowEnlargedView(page, s.display, 0, PIT_STRIP_ROWS * PitStripOfTeam(App(), Team()), PIT_SHEET_WIDTH, PIT_STRIP_ROWS,
                       screen.x, screen.y, 2 * w, 2 * w * PIT_STRIP_ROWS / PIT_SHEET_WIDTH);
    else
      ShowEnlargedView(page, s.display, 0, 0, PIT_SHEET_WIDTH, PIT_SHEET_ROWS, screen.x, screen.y, RoundedInt(2.2 * w),
                       RoundedInt(2.2 * w * PIT_SHEET_ROWS / PIT_SHEET_WIDTH));
    return;
  }
}

void OnDropFiles(HWND page, PitStandsPage& s, HDROP drop) {
  POINT at{};
  DragQueryPoint(drop, &at);
  RECT strip;
  GetPreviewRect(page, IDC_PIT_STRIP_PREVIEW, strip);
  // Only a drop inside the strip preview loads a strip. A drop anywhere else on the page is taken
  // as a whole sheet.
  const bool onStrip = PointInside(strip, at);
  std::string path;
  if (!TakeDroppedImageFile(page, drop, onStrip ? IDC_PIT_STRIP_PREVIEW : IDC_PIT_SHEET_PREVIEW, path)) return;
  if (onStrip) LoadStrip(page, s, path);
  else LoadSheet(page, s, path);
}

void OnTimer(HWND page, PitStandsPage& s) {
  // With no sheet shown there is no marker to blink, so the preview is not repainted needlessly.
  if (!SheetShown(s)) return;
  s.blink = !s.blink;
  InvalidatePreview(page, IDC_PIT_SHEET_PREVIEW);
}

void OnCommand(HWND page, PitStandsPage& s, int control, int notification) {
  // Only button clicks are handled, so the list's selection notifications end here.
  if (notification != BN_CLICKED) return;
  switch (control) {
    case IDC_PIT_SOFTWARE:
    case IDC_PIT_HARDWARE: {
      const GraphicsVariant checked = CheckedVariant(page, IDC_PIT_SOFTWARE);
      // Clicking the variant that is already shown does nothing, which avoids a needless fetch and
      // its possible messages.
      if (checked != s.variant) ShowVariant(page, s, checked);
      return;
    }
    case IDC_PIT_GENERATE_SOFTWARE:
    case IDC_PIT_GENERATE_HARDWARE: OnGenerate(page, s); return;
    case IDC_PIT_STRIP_LOAD: OnStripLoad(page, s); return;
    case IDC_PIT_STRIP_SAVE: OnStripSave(page, s); return;
    case IDC_PIT_SHEET_IMPORT: OnSheetImport(page, s); return;
    case IDC_PIT_SHEET_EXPORT: OnSheetExport(page, s); return;
    case IDC_PIT_SHEET_LOAD: OnSheetLoad(page, s); return;
    case IDC_PIT_SHEET_SAVE: OnSheetSave(page, s); return;
    case IDC_PIT_ORDER_HELP: OnOrderHelp(page); return;
    case IDC_PIT_SHEET_REMOVE: OnSheetRemove(page, s); return;
    case IDC_PIT_ORDER_IMPORT: OnOrderImport(page, s); return;
    case IDC_PIT_ORDER_EXPORT: OnOrderExport(page); return;
  }
}

// Prefers Hardware, and falls back to Software only when Hardware is empty and Software is not.
// With both slots empty the page opens on Hardware.
GraphicsVariant FirstVariant() {
  if (App().pitStands[VARIANT_HARDWARE].state != SLOT_EMPTY) return VARIANT_HARDWARE;
  if (App().pitStands[VARIANT_SOFTWARE].state != SLOT_EMPTY) return VARIANT_SOFTWARE;
  return VARIANT_HARDWARE;
}

BOOL OnInit(HWND page, LPARAM tab) {
  auto* s = new PitStandsPage;
  s->tab = static_cast<int>(tab);
  // The pointer must be stored before the list is subclassed, because PitListProc finds the
  // previous procedure through it.
  SetWindowLongPtrW(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
  const POINT origin = PageOriginFor(s->tab);
  SetWindowPos(page, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  HWND list = GetDlgItem(page, IDC_PIT_LANE_LIST);
  RECT r;
  GetClientRect(list, &r);
  s->listWidth = r.right;
  s->listProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PitListProc)));
  ShowTeam(page, *s);
  s->variant = FirstVariant();
  FetchShown(page, *s);
  DragAcceptFiles(page, TRUE);
  SetTimer(page, BLINK_TIMER, GetCaretBlinkTime(), nullptr);
  // FALSE tells the dialog manager not to set the keyboard focus itself.
  return FALSE;
}

void OnDestroy(HWND page) {
  PitStandsPage* s = PageOf(page);
  if (!s) return;
  KillTimer(page, BLINK_TIMER);
  // A parent gets WM_DESTROY before its children are destroyed, so the list still exists and will
  // receive more messages. Its own procedure is restored first, as those messages must not go
  // through the state deleted below.
  SetWindowLongPtrW(GetDlgItem(page, IDC_PIT_LANE_LIST), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s->listProc));
  SetWindowLongPtrW(page, GWLP_USERDATA, 0);
  ReleaseDisplayBitmap(s->display);
  FreePageBuffer(s->tab);
  delete s;
}

}  // namespace

INT_PTR CALLBACK PitStandsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ShowDitherChoice(page);
    return OnInit(page, lParam);
  }
  // Handled before the state is looked up, as it needs only the window and the command.
  if (message == WM_COMMAND && OnDitherChoiceCommand(page, wParam)) return TRUE;
  PitStandsPage* s = PageOf(page);
  if (!s) return FALSE;
  switch (message) {
    case WM_COMMAND: OnCommand(page, *s, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_PAINT: OnPaint(page, *s); return TRUE;
    case WM_PRINTCLIENT: PaintPreviews(page, *s, reinterpret_cast<HDC>(wParam)); return TRUE;
    case WM_TIMER: OnTimer(page, *s); return TRUE;
    case WM_LBUTTONDBLCLK: OnDoubleClick(page, *s, lParam); return TRUE;
    case WM_RBUTTONDOWN: OnRightButton(page, *s, lParam); return TRUE;
    case WM_DROPFILES: OnDropFiles(page, *s, reinterpret_cast<HDROP>(wParam)); return TRUE;
    case MSG_TEAM_SELECTED: ShowTeam(page, *s); return TRUE;
    case MSG_CARSET_RELOADED: {
      // The reloaded car set may have other slots filled, so the variant is chosen afresh, as on
      // opening, before the sheet is fetched.
      const GraphicsVariant v = FirstVariant();
      if (v != s->variant) s->variant = v;
      FetchShown(page, *s);
      ShowTeam(page, *s);
      return TRUE;
    }
    // A dialog procedure returns such a value through DWLP_MSGRESULT and answers TRUE. Adding 1
    // keeps the result from being zero: variants 0 and 1 are reported as 1 and 2.
    case MSG_QUERY_PAGE_VIEW: SetWindowLongPtrW(page, DWLP_MSGRESULT, s->variant + 1); return TRUE;
    case MSG_SHOW_PAGE_VIEW:  // an undone step shows the variant it was made in
      if (!AskedVariant(wParam, s->variant, s->variant)) return TRUE;
      FetchShown(page, *s);
      ShowTeam(page, *s);
      return TRUE;
    // Whether the game's files and tables can be used may have changed, which affects only the
    // controls; the sheet needs no new fetch.
    case MSG_CONFIG_CHANGED: RefreshControls(page, *s); return TRUE;
    case WM_DESTROY: OnDestroy(page); return TRUE;
  }
  return FALSE;
}
