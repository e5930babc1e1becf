/*
 * Runs the dialog page that shows the helmet sheet of one graphics variant and lets the user
 * import, export, load, save, generate or remove it. The page procedure finds the state kept with
 * the window and passes each message to a handler. Handlers that change a sheet end in Changed,
 * which marks the document and then calls Refresh to rebuild the picture, the controls and the
 * preview. The sheets live in the shared application state, while the page holds only a display
 * bitmap made from one of them. The init handler must run first, since without its state other
 * messages are left unhandled.
 */
#include "ui/dither_choice.h"
#include "ui/helmets_page.h"

#include <shellapi.h>

#include <cstring>
#include <string>

#include "game/game_status.h"
#include "livery/helmets.h"
#include "platform/work_files.h"
#include "resources/ids_graphics.h"
#include "resources/ids_helmets.h"
#include "text/display_format.h"
#include "ui/app_globals.h"
#include "ui/display.h"
#include "ui/main_window.h"
#include "ui/undo_commands.h"
#include "ui/page_host.h"
#include "ui/page_support.h"
#include "ui/ui_prompts.h"
#include "ui/user_dialogs.h"
#include "ui/wide_text.h"
#include "ui/game_change_messages.h"
#include "transfer/page_exports.h"

namespace {

constexpr UINT_PTR BLINK_TIMER = 1;
constexpr int BUTTON_GAP = 3;  // pixels between the helmet buttons and the preview

// One per page window: allocated in OnHelmetsInit, reached through GWLP_USERDATA and deleted in
// OnHelmetsDestroy.
struct HelmetsPage {
  int tab = 0;
  // While set, OnHelmetsCommand drops every notification, so setting the radio buttons from code
  // cannot count as a user's choice.
  bool filling = false;
  GraphicsVariant shown = VARIANT_HARDWARE;
  int option = HELMET_OPTION_ALL;
  bool blinkOn = false;
  // Owned by the page and rebuilt by MakeDisplay; it may be missing even when the sheet is
  // present, so drawing tests both.
  HBITMAP display = nullptr;
  // Templates for the button texts of even (left) and odd (right) helmets, read from the dialog's
  // own controls at init.
  std::string formatLeft, formatRight;
};

// The selected helmet is kept between visits of the page.
int selectedHelmet = 0;

// Null before WM_INITDIALOG has stored the state and again once destruction has begun.
HelmetsPage* PageOf(HWND page) { return reinterpret_cast<HelmetsPage*>(GetWindowLongPtrW(page, GWLP_USERDATA)); }

bool Present(GraphicsVariant v) { return App().helmetsPresent[v] != 0; }

// Only these two statuses rule the game out; any other value leaves import and export available.
bool GameUsable() {
  const int32_t status = App().exeStatus;
  return status != EXE_UNKNOWN_VERSION && status != EXE_NOT_FOUND;
}

// --- Showing ---------------------------------------------------------------------------------

GraphicsVariant FirstVariant() {
  if (Present(VARIANT_HARDWARE)) return VARIANT_HARDWARE;
  if (Present(VARIANT_SOFTWARE)) return VARIANT_SOFTWARE;
  // With neither sheet present the page still needs a variant to show, and its controls then
  // report the missing sheet.
  return VARIANT_HARDWARE;
}

// When the sheet is absent or the conversion fails, the old bitmap is released so that the preview
// does not go on showing a sheet that is no longer current.
void MakeDisplay(HelmetsPage& state) {
  if (Present(state.shown) && MakeDisplayBitmap(HelmetSheet(App(), state.shown), state.display)) return;
  ReleaseDisplayBitmap(state.display);
}

// Helmets are numbered two to a team: helmet 7 is team 7 / 2 = 3, driver 7 % 2 = 1. The length is
// bounded because a name that fills its field need not end in a NUL.
std::string DriverName(int helmet) {
  const DriverBlock& driver = App().teams[helmet / 2].driver[helmet % 2];
  return std::string(driver.name, strnlen(driver.name, DRIVER_NAME_CAPACITY));
}

void ShowButtonTexts(HWND page, const HelmetsPage& state) {
  for (int h = 0; h < HELMET_COUNT; ++h)
    SetControlText(page, IDC_HELMETS_BUTTON_FIRST + h,
                   FormatDisplayText(h % 2 == 0 ? state.formatLeft : state.formatRight, {DriverName(h)}));
}

void CheckSelected(HWND page) {
  CheckRadioButton(page, IDC_HELMETS_BUTTON_FIRST, IDC_HELMETS_BUTTON_LAST, IDC_HELMETS_BUTTON_FIRST + selectedHelmet);
}

void Enable(HWND page, int control, bool enabled) { EnableWindow(GetDlgItem(page, control), enabled); }

// Reads state.display for the "no display" notice, so MakeDisplay has to run first whenever the
// sheet or the variant has changed.
void RefreshControls(HWND page, HelmetsPage& state) {
  state.filling = true;
  CheckRadioButton(page, IDC_HELMETS_SOFTWARE, IDC_HELMETS_HARDWARE,
                   state.shown == VARIANT_SOFTWARE ? IDC_HELMETS_SOFTWARE : IDC_HELMETS_HARDWARE);
  CheckRadioButton(page, IDC_HELMETS_OPTION_FIRST, IDC_HELMETS_OPTION_FIRST + 2, IDC_HELMETS_OPTION_FIRST + state.option);
  state.filling = false;
  const bool present = Present(state.shown);
  // Importing needs only a usable game, while exporting needs a sheet as well. The next loop only
  // disables, so it must come after this one, which would otherwise enable the export buttons
  // again.
  for (int control : {IDC_HELMETS_IMPORT_ONE, IDC_HELMETS_EXPORT_ONE, IDC_HELMETS_IMPORT_SHEET, IDC_HELMETS_EXPORT_SHEET})
    Enable(page, control, GameUsable());
  for (int control : {IDC_HELMETS_EXPORT_ONE, IDC_HELMETS_EXPORT_SHEET})
    if (!present) Enable(page, control, false);
  for (int control : {IDC_HELMETS_SAVE_ONE, IDC_HELMETS_SAVE_SHEET, IDC_HELMETS_REMOVE}) Enable(page, control, present);
  // A sheet is generated from the other variant, so each button is available only while that other
  // variant is shown and present.
  Enable(page, IDC_HELMETS_MAKE_HARDWARE, state.shown == VARIANT_SOFTWARE && Present(VARIANT_SOFTWARE));
  Enable(page, IDC_HELMETS_MAKE_SOFTWARE, state.shown == VARIANT_HARDWARE && Present(VARIANT_HARDWARE));
  ShowControl(page, IDC_HELMETS_NONE_SOFTWARE, state.shown == VARIANT_SOFTWARE && !present);
  ShowControl(page, IDC_HELMETS_NONE_HARDWARE, state.shown == VARIANT_HARDWARE && !present);
  ShowControl(page, IDC_HELMETS_NO_DISPLAY, present && !state.display);
}

// The rectangle is measured from the page window's outer corner but used as client coordinates for
// painting, hit tests and layout; the two agree only while the page has no border or caption.
RECT PreviewRect(HWND page) {
  RECT r;
  GetPreviewRect(page, IDC_HELMETS_PREVIEW, r);
  return r;
}

// No background erase is asked for: DrawPreview covers the whole rectangle either way, and erasing
// first would make the blinking frame flicker.
void RepaintPreview(HWND page) {
  const RECT r = PreviewRect(page);
  InvalidateRect(page, &r, FALSE);
}

// After any change of the sheets or of the shown variant.
void Refresh(HWND page, HelmetsPage& state) {
  // The bitmap comes first, because both the controls and the repaint depend on whether it could
  // be made.
  MakeDisplay(state);
  RefreshControls(page, state);
  RepaintPreview(page);
}

// Serves both WM_PAINT and WM_PRINTCLIENT, so it draws on the given DC and leaves BeginPaint to
// OnPaint.
void DrawPreview(HWND page, const HelmetsPage& state, HDC dc) {
  const RECT r = PreviewRect(page);
  if (!Present(state.shown) || !state.display) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  PaintImage(dc, r.left, r.top, r.right, r.bottom, state.display, 0, 0, HELMET_SHEET_WIDTH, HELMET_SHEET_HEIGHT);
  // The picture has just been drawn over any earlier frame, so in the off phase returning here is
  // enough to make the frame vanish.
  if (!state.blinkOn) return;
  if (state.option == HELMET_OPTION_D) DrawImageFrame(dc, r, 1, 3, 253, 176, HELMET_SHEET_WIDTH, HELMET_SHEET_HEIGHT);
  if (state.option == HELMET_OPTION_E) DrawImageFrame(dc, r, 1, 183, 253, 145, HELMET_SHEET_WIDTH, HELMET_SHEET_HEIGHT);
}

void OnPaint(HWND page, const HelmetsPage& state) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(page, &ps);
  DrawPreview(page, state, dc);
  EndPaint(page, &ps);
}

// The phase flips on every tick, but a repaint is requested only when a frame can be seen; the
// option for the whole sheet has none.
void OnBlink(HWND page, HelmetsPage& state) {
  state.blinkOn = !state.blinkOn;
  if (state.option != HELMET_OPTION_ALL && Present(state.shown) && state.display) RepaintPreview(page);
}

// --- Layout -----------------------------------------------------------------------------------

// Eleven rows of two buttons beside the preview, their widths kept.
void LayOutButtons(HWND page) {
  const RECT preview = PreviewRect(page);
  const int height = preview.bottom - preview.top;
  for (int h = 0; h < HELMET_COUNT; ++h) {
    HWND button = GetDlgItem(page, IDC_HELMETS_BUTTON_FIRST + h);
    const RECT r = [&] {
      RECT b;
      GetWindowRect(button, &b);
      return b;
    }();
    const int width = r.right - r.left;
    const int row = h / 2;
    // Multiplies before dividing so that rounding does not add up down the column. With 11 rows
    // and a height of 250, row 10 starts at 2520 / 11 = 229 from the top, where 10 * (252 / 11)
    // would give 220. The extra 2 and the -1 let the column reach one pixel past the preview at
    // both ends.
    const int top = (row * (height + 2)) / HELMET_ROWS_OF_SHEET + preview.top - 1;
    const int left = h % 2 == 0 ? preview.left - BUTTON_GAP - width : preview.right + BUTTON_GAP;
    SetWindowPos(button, nullptr, left, top, width, (height + 2) / HELMET_ROWS_OF_SHEET,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// --- Commands ----------------------------------------------------------------------------------

void Changed(HWND page, HelmetsPage& state) {
  // Records the undo step under the variant now shown, so state.shown must not be switched between
  // the edit and this call.
  MarkDocumentChanged(VariantStepName(IDS_STEP_HELMETS, state.shown));
  Refresh(page, state);
}

// Shows the result of an operation that changes the sheets.
void Finish(HWND page, HelmetsPage& state, unsigned message) {
  // Zero means success; anything else is the id of an error text, and then no step is recorded and
  // nothing is redrawn.
  if (message) {
    ShowError(page, message);
    return;
  }
  Changed(page, state);
}

// ChooseSaveFile can add or replace the extension after its dialog has closed and asks for no
// overwrite prompt, so the replace question is put here, about the final path.
bool ChooseSave(HWND page, unsigned title, std::string& path) {
  return ChooseSaveFile(page, title, IDS_HELMETS_BITMAP_FILTER, IDS_HELMETS_BMP_EXTENSION, path) &&
         AskReplaceFile(page, path.c_str()) == IDYES;
}

// Unlike saving, loading is not refused when the variant has no sheet yet.
void OnLoadOne(HWND page, HelmetsPage& state) {
  std::string path;
  const unsigned title = state.shown == VARIANT_SOFTWARE ? IDS_HELMETS_LOAD_ONE_SOFTWARE : IDS_HELMETS_LOAD_ONE_HARDWARE;
  if (!ChooseOpenFile(page, title, IDS_HELMETS_BITMAP_FILTER, path)) return;
  Finish(page, state, LoadHelmetBitmap(App(), state.shown, selectedHelmet, path));
}

void OnSaveOne(HWND page, const HelmetsPage& state) {
  if (!Present(state.shown)) return;
  std::string path;
  if (!ChooseSave(page, state.shown == VARIANT_SOFTWARE ? IDS_HELMETS_SAVE_ONE_SOFTWARE : IDS_HELMETS_SAVE_ONE_HARDWARE, path))
    return;
  if (const unsigned m = SaveHelmetBitmap(App(), state.shown, selectedHelmet, path)) ShowError(page, m);
}

void OnLoadSheet(HWND page, HelmetsPage& state) {
  std::string path;
  const unsigned title =
      state.shown == VARIANT_SOFTWARE ? IDS_HELMETS_LOAD_SHEET_SOFTWARE : IDS_HELMETS_LOAD_SHEET_HARDWARE;
  if (!ChooseOpenFile(page, title, IDS_HELMETS_GRAPHICS_FILTER, path)) return;
  Finish(page, state, LoadHelmetSheetFile(App(), state.shown, path));
}

void OnSaveSheet(HWND page, const HelmetsPage& state) {
  if (!Present(state.shown)) return;
  std::string path;
  if (!ChooseSave(page, state.shown == VARIANT_SOFTWARE ? IDS_HELMETS_SAVE_SHEET_SOFTWARE : IDS_HELMETS_SAVE_SHEET_HARDWARE,
                  path))
    return;
  // Passes the option itself, whereas import and export pass the parts HelmetOptionParts derives
  // from it.
  if (const unsigned m = SaveHelmetSheetFile(App(), state.shown, state.option, path)) ShowError(page, m);
}

void OnRemove(HWND page, HelmetsPage& state) {
  if (!Present(state.shown) || AskYesNo(page, IDS_HELMETS_REMOVE_QUESTION) != IDYES) return;
  RemoveHelmetSheet(App(), state.shown);
  // The removed variant stays shown, so the refresh turns the preview blank and brings up its
  // "none" notice.
  Changed(page, state);
}

void Show(HWND page, HelmetsPage& state, GraphicsVariant variant) {
  state.shown = variant;
  Refresh(page, state);
}

// `to` is the variant to be made. The shown one must be the other and must exist, the same
// condition RefreshControls uses for the two buttons.
void OnGenerate(HWND page, HelmetsPage& state, GraphicsVariant to) {
  if (state.shown == to || !Present(state.shown)) return;
  if (const unsigned m = GenerateHelmetSheet(App(), to)) {
    ShowError(page, m);
    return;
  }
  // The step is named after the generated variant, not the one still shown; only then does the
  // page switch to it.
  MarkDocumentChanged(VariantStepName(IDS_STEP_GENERATE_HELMETS, to));
  Show(page, state, to);
}

void OnVariantButton(HWND page, HelmetsPage& state) {
  const GraphicsVariant checked =
      IsDlgButtonChecked(page, IDC_HELMETS_SOFTWARE) == BST_CHECKED ? VARIANT_SOFTWARE : VARIANT_HARDWARE;
  // A click on the variant already shown is ignored, which spares rebuilding the bitmap.
  if (checked != state.shown) Show(page, state, checked);
}

// The sheet itself is unchanged, so the bitmap is kept and only the controls and the frame are
// brought up to date.
void OnOption(HWND page, HelmetsPage& state, int option) {
  state.option = option;
  RefreshControls(page, state);
  RepaintPreview(page);
}

// "Exporter" of the selected helmet or of the sheet's chosen parts, as one journalled change of
// the variant's helmet files.
void OnExport(HWND page, const HelmetsPage& state, bool sheet) {
  struct Export {
    GraphicsVariant variant;
    int helmet;  // or the sheet's parts
    bool sheet;
  } job{state.shown, sheet ? HelmetOptionParts(state.option) : selectedHelmet, sheet};
  // The lambda captures nothing and gets its data through the void pointer. That points to `job`
  // on this function's stack, so it is valid only until OnExport returns.
  const MessageWriter write = [](void* c) {
    const Export& e = *static_cast<Export*>(c);
    return e.sheet ? ExportHelmetSheet(App(), e.variant, e.helmet) : ExportHelmet(App(), e.variant, e.helmet);
  };
  ShowGameChangeOutcome(page, ExportItemJournalled(App(), TK_HELMETS, 0, state.shown, write, &job, IDS_JAM_WRITE_FAILED),
                        IDS_FILE_MODIFIED);
}

void OnHelmetsCommand(HWND page, HelmetsPage& state, int control, int notification) {
  if (state.filling || notification != BN_CLICKED) return;
  AppState& app = App();
  if (control >= IDC_HELMETS_BUTTON_FIRST && control <= IDC_HELMETS_BUTTON_LAST) {
    // Nothing is repainted, because the preview does not mark the selected helmet.
    if (IsDlgButtonChecked(page, control) == BST_CHECKED) selectedHelmet = control - IDC_HELMETS_BUTTON_FIRST;
    return;
  }
  switch (control) {
    case IDC_HELMETS_SOFTWARE:
    case IDC_HELMETS_HARDWARE: OnVariantButton(page, state); return;
    case IDC_HELMETS_MAKE_HARDWARE: OnGenerate(page, state, VARIANT_HARDWARE); return;
    case IDC_HELMETS_MAKE_SOFTWARE: OnGenerate(page, state, VARIANT_SOFTWARE); return;
    case IDC_HELMETS_IMPORT_ONE: Finish(page, state, ImportHelmet(app, state.shown, selectedHelmet)); return;
    case IDC_HELMETS_EXPORT_ONE:
      if (Present(state.shown)) OnExport(page, state, false);
      return;
    case IDC_HELMETS_LOAD_ONE: OnLoadOne(page, state); return;
    case IDC_HELMETS_SAVE_ONE: OnSaveOne(page, state); return;
    case IDC_HELMETS_IMPORT_SHEET: Finish(page, state, ImportHelmetSheet(app, state.shown, HelmetOptionParts(state.option))); return;
    case IDC_HELMETS_EXPORT_SHEET:
      if (Present(state.shown)) OnExport(page, state, true);
      return;
    case IDC_HELMETS_LOAD_SHEET: OnLoadSheet(page, state); return;
    case IDC_HELMETS_SAVE_SHEET: OnSaveSheet(page, state); return;
    case IDC_HELMETS_REMOVE: OnRemove(page, state); return;
    case IDC_HELMETS_OPTION_FIRST:
    case IDC_HELMETS_OPTION_FIRST + 1:
    case IDC_HELMETS_OPTION_FIRST + 2: OnOption(page, state, control - IDC_HELMETS_OPTION_FIRST); return;
  }
}

// --- The mouse and dropped files ---------------------------------------------------------------

int HelmetAt(HWND page, int x, int y) {
  // Takes page client coordinates; callers treat a negative result as no helmet at that point.
  const RECT r = PreviewRect(page);
  return HelmetAtPoint(r.left, r.top, r.right, r.bottom, x, y);
}

void Select(HWND page, int helmet) {
  selectedHelmet = helmet;
  CheckSelected(page);
}

// Either button selects the helmet under the pointer; the right one also opens the enlarged view,
// which closes when that button is released over it.
void OnMouseDown(HWND page, const HelmetsPage& state, int x, int y, bool right) {
  const int helmet = HelmetAt(page, x, y);
  if (helmet < 0) return;
  if (!Present(state.shown) || !state.display) {
    PromptBeep(MB_OK);
    return;
  }
  Select(page, helmet);
  if (!right) return;
  const RECT r = PreviewRect(page);
  const int width = r.right - r.left;
  POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // The enlarged view is placed and kept inside the screen in screen coordinates, so the preview's
  // centre has to be converted.
  ClientToScreen(page, &centre);
  // The source is the helmet's cell in a sheet two helmets wide: helmet 7 lies in column 1, row 3.
  // The call is modal and the view borrows the page's bitmap without copying it.
  ShowEnlargedView(page, state.display, (helmet % 2) * HELMET_WIDTH, (helmet / 2) * HELMET_HEIGHT, HELMET_WIDTH,
                   HELMET_HEIGHT, centre.x, centre.y, 2 * width, (width * 60) / HELMET_WIDTH);
}

// A bitmap or JAM file dropped on the preview loads as "Charger" would: onto the helmet under the
// pointer when it is one helmet's size, else as a sheet or a part of one.
void OnDropFiles(HWND page, HelmetsPage& state, HDROP drop) {
  // The name and the drop point must both be read before DragFinish, which frees the drop handle.
  // Only the first of several dropped files is used.
  const std::wstring name = DroppedFileName(drop, 0);
  POINT at{};
  const bool named = !name.empty();
  const bool inside = DragQueryPoint(drop, &at) != FALSE;
  DragFinish(drop);
  const int helmet = inside ? HelmetAt(page, at.x, at.y) : -1;
  if (!named || helmet < 0) return;
  const std::string path = PathFromWide(name);
  const int kind = FileKind(path);
  if (kind != FILE_KIND_BMP && kind != FILE_KIND_JAM) return;
  // A failure here shows no message: the bitmap is tried next as a sheet, and only that attempt's
  // error is reported. The selection moves only once the helmet has loaded.
  if (kind == FILE_KIND_BMP && LoadHelmetBitmap(App(), state.shown, helmet, path) == 0) {
    Select(page, helmet);
    Changed(page, state);
    return;
  }
  Finish(page, state, LoadHelmetSheetFile(App(), state.shown, path));
}

// --- Life cycle ---------------------------------------------------------------------------------

BOOL OnHelmetsInit(HWND page, LPARAM tab) {
  auto* state = new HelmetsPage;
  state->tab = static_cast<int>(tab);
  // Stored before the calls below, so that messages they cause already find the state.
  SetWindowLongPtrW(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  const POINT origin = PageOriginFor(state->tab);
  SetWindowPos(page, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The templates must be read before ShowButtonTexts fills them with driver names.
  state->formatLeft = TemplateText(page, IDC_HELMETS_FORMAT_LEFT);
  state->formatRight = TemplateText(page, IDC_HELMETS_FORMAT_RIGHT);
  ShowButtonTexts(page, *state);
  LayOutButtons(page);
  CheckSelected(page);
  state->shown = FirstVariant();
  state->option = HELMET_OPTION_ALL;
  Refresh(page, *state);
  SetTimer(page, BLINK_TIMER, GetCaretBlinkTime(), nullptr);
  DragAcceptFiles(page, TRUE);
  // FALSE keeps the dialog manager from setting the keyboard focus itself.
  return FALSE;
}

void OnHelmetsDestroy(HWND page) {
  HelmetsPage* state = PageOf(page);
  // Cleared first, so that a message arriving during the clean-up finds no state instead of one
  // being freed.
  SetWindowLongPtrW(page, GWLP_USERDATA, 0);
  KillTimer(page, BLINK_TIMER);
  if (!state) return;
  ReleaseDisplayBitmap(state->display);
  // Needs the tab number, so it comes before the state is deleted.
  FreePageBuffer(state->tab);
  delete state;
}

}  // namespace

INT_PTR CALLBACK HelmetsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ShowDitherChoice(page);
    return OnHelmetsInit(page, lParam);
  }
  // Handled ahead of the state lookup, since the dither choice does not use the page's state.
  if (message == WM_COMMAND && OnDitherChoiceCommand(page, wParam)) return TRUE;
  HelmetsPage* state = PageOf(page);
  if (!state) return FALSE;
  switch (message) {
    case WM_COMMAND:
      OnHelmetsCommand(page, *state, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_PAINT:
      OnPaint(page, *state);
      return TRUE;
    case WM_PRINTCLIENT:
      DrawPreview(page, *state, reinterpret_cast<HDC>(wParam));
      return TRUE;
    case WM_TIMER:
      if (wParam == BLINK_TIMER) OnBlink(page, *state);
      return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // The casts to short keep the sign: a coordinate word of 0xFFFF becomes -1 rather than
      // 65535.
      OnMouseDown(page, *state, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)),
                  message == WM_RBUTTONDOWN);
      return TRUE;
    case WM_DROPFILES:
      OnDropFiles(page, *state, reinterpret_cast<HDROP>(wParam));
      return TRUE;
    case MSG_QUERY_PAGE_VIEW:
      // A dialog procedure returns its answer through DWLP_MSGRESULT. Adding 1 keeps a variant
      // numbered 0 distinct from the 0 that an unhandled message gives.
      SetWindowLongPtrW(page, DWLP_MSGRESULT, state->shown + 1);
      return TRUE;
    case MSG_SHOW_PAGE_VIEW:  // an undone step shows the variant it was made in
      if (!AskedVariant(wParam, state->shown, state->shown)) return TRUE;
      ShowButtonTexts(page, *state);
      Refresh(page, *state);
      return TRUE;
    case MSG_CARSET_RELOADED:
      // The shown variant may be gone after a reload, so it is chosen afresh before falling
      // through to renew the names and the picture.
      state->shown = FirstVariant();
      [[fallthrough]];
    case MSG_TEAM_SELECTED:
      ShowButtonTexts(page, *state);
      Refresh(page, *state);
      return TRUE;
    case MSG_CONFIG_CHANGED:
      // The sheets are unaffected here, so updating the controls is enough; their state depends on
      // whether the game is usable.
      RefreshControls(page, *state);
      return TRUE;
    case WM_DESTROY:
      OnHelmetsDestroy(page);
      return TRUE;
  }
  return FALSE;
}
