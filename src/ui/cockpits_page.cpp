/*
 * Shows one cockpit image of the current team at a time, Software or Hardware, and lets the user
 * import, export, load, save, remove or convert it. The image bytes live in the shared imageWork
 * buffer and the slot states in the team record; the page's own state holds only its tab, the
 * shown variant and a display bitmap made from the bytes. A change of team or variant fetches the
 * slot again, while an import or a loaded file fills the shown image directly. Both paths then
 * rebuild the bitmap before the controls are refreshed, because the controls read the bitmap to
 * tell an unreadable image from an empty slot.
 */
#include "ui/dither_choice.h"
#include "ui/cockpits_page.h"

#include <shellapi.h>

#include <cstring>
#include <string>

#include "livery/cockpits.h"
#include "livery/livery_graphic.h"
#include "resources/ids_cockpits.h"
#include "ui/app_globals.h"
#include "ui/display.h"
#include "ui/livery_page.h"
#include "ui/main_window.h"
#include "ui/undo_commands.h"
#include "ui/page_host.h"
#include "ui/page_support.h"
#include "ui/user_dialogs.h"
#include "transfer/page_exports.h"
#include "ui/game_change_messages.h"

namespace {

// The page's images in imageWork: the Software cockpit, the Hardware cockpit, a work image.
constexpr size_t SOFTWARE_IMAGE_AT = 0;
constexpr size_t HARDWARE_IMAGE_AT = 17448;
// The offsets fix the room of each image: Software has 17448 bytes and Hardware 214096 - 17448 =
// 196648. A larger LiveryDibSize would run into the image that follows.
constexpr size_t WORK_IMAGE_AT = 214096;
constexpr unsigned MESSAGE_CONVERSION_FAILED = 1046;
constexpr unsigned MESSAGE_JAM_IMPORT_FAILED = 1023;
constexpr unsigned MESSAGE_JAM_WRITE_FAILED = 1024;
constexpr unsigned MESSAGE_FILE_CHANGED = 1044;
constexpr unsigned MESSAGE_BITMAP_SAVE_FAILED = 1022;
constexpr unsigned MESSAGE_REMOVE_QUESTION = 1041;
constexpr unsigned FILTER_GRAPHICS = 1102;
constexpr unsigned FILTER_BITMAP = 1019;
constexpr unsigned EXTENSION_BMP = 107;

// Allocated in OnInit, kept in the window's user data and deleted in OnDestroy. A null display
// means that there is nothing to draw, either because the slot is empty or because its image could
// not be fetched or turned into a bitmap.
struct CockpitsPage {
  int tab = 0;
  GraphicsVariant variant = VARIANT_HARDWARE;
  HBITMAP display = nullptr;
};

CockpitsPage* PageOf(HWND page) { return reinterpret_cast<CockpitsPage*>(GetWindowLongPtrW(page, GWLP_USERDATA)); }

// Read afresh at each use, so the page follows the team selection without a copy of its own. The
// value indexes the team array unchecked and must be a valid team.
int Team() { return static_cast<int>(App().currentTeam); }
uint8_t* Image(GraphicsVariant variant) {
  return App().imageWork + (variant == VARIANT_SOFTWARE ? SOFTWARE_IMAGE_AT : HARDWARE_IMAGE_AT);
}
uint8_t* WorkImage() { return App().imageWork + WORK_IMAGE_AT; }
uint16_t ShownState(const CockpitsPage& s) { return App().teams[Team()].cockpitState[s.variant]; }
bool ShownEmpty(const CockpitsPage& s) { return ShownState(s) == SLOT_EMPTY; }

// Needs s.display to be up to date. Only the Generate button that leads away from the shown
// variant can be enabled, and a slot in state SLOT_GAME allows neither import nor export.
void RefreshControls(HWND page, CockpitsPage& s) {
  const uint16_t state = ShownState(s);
  const bool empty = state == SLOT_EMPTY, usable = GameFilesUsable();
  const TeamRecord& team = App().teams[Team()];
  EnableWindow(GetDlgItem(page, IDC_COCKPITS_IMPORT), usable && state != SLOT_GAME);
  EnableWindow(GetDlgItem(page, IDC_COCKPITS_EXPORT), usable && state != SLOT_GAME && !empty);
  EnableWindow(GetDlgItem(page, IDC_COCKPITS_SAVE), !empty);
  EnableWindow(GetDlgItem(page, IDC_COCKPITS_REMOVE), !empty);
  EnableWindow(GetDlgItem(page, IDC_COCKPITS_GENERATE_SOFTWARE),
               s.variant == VARIANT_HARDWARE && LiveryCanConvertFrom(team.cockpitState[VARIANT_HARDWARE]));
  EnableWindow(GetDlgItem(page, IDC_COCKPITS_GENERATE_HARDWARE),
               s.variant == VARIANT_SOFTWARE && LiveryCanConvertFrom(team.cockpitState[VARIANT_SOFTWARE]));
  // A filled slot without a bitmap is one whose image failed. With an empty Software slot this is
  // false, and only the "no Software" text shows.
  const bool cannotLoad = !empty && !s.display;
  ShowControl(page, IDC_COCKPITS_NO_SOFTWARE, !cannotLoad && empty && s.variant == VARIANT_SOFTWARE);
  ShowControl(page, IDC_COCKPITS_NO_HARDWARE, !cannotLoad && empty && s.variant == VARIANT_HARDWARE);
  ShowControl(page, IDC_COCKPITS_CANNOT_LOAD, cannotLoad);
  CheckVariantButton(page, IDC_COCKPITS_SOFTWARE, s.variant);
}

// A failed build also drops the previous bitmap, so an older picture never stands in for the
// current image.
void RebuildDisplay(CockpitsPage& s) {
  if (ShownEmpty(s) || !MakeDisplayBitmap(Image(s.variant), s.display)) ReleaseDisplayBitmap(s.display);
}

void Refresh(HWND page, CockpitsPage& s) {
  RefreshControls(page, s);
  InvalidatePreview(page, IDC_COCKPITS_PREVIEW);
}

// Fetches the shown cockpit (messages shown, fall-back on) into the work image, then over the shown one.
void FetchShown(HWND page, CockpitsPage& s) {
  bool hasImage = false;
  SlotFetchReport report = BeginSlotFetchReport(page, GRAPHIC_COCKPIT, Team(), s.variant);
  // Fetching into the work image keeps the shown image's bytes intact when the fetch fails;
  // messages are gathered on the way and shown together afterwards.
  const bool fetched = FetchCockpitImage(App(), WorkImage(), Team(), s.variant, true, true, GatherSlotMessage, &report, hasImage);
  ShowSlotFetchReport(report);
  if (fetched && hasImage) {
    std::memcpy(Image(s.variant), WorkImage(), LiveryDibSize(GRAPHIC_COCKPIT, s.variant));
    RebuildDisplay(s);
  } else {
    ReleaseDisplayBitmap(s.display);
  }
  Refresh(page, s);
}

// The variant is set first because FetchShown takes the slot, the buffer and the image size from
// it.
void ShowVariant(HWND page, CockpitsPage& s, GraphicsVariant variant) {
  s.variant = variant;
  FetchShown(page, s);
}

// The area the image takes: the top quarter of the preview for the 64 rows of Software.
RECT ImageArea(HWND page, const CockpitsPage& s) {
  RECT r;
  GetPreviewRect(page, IDC_COCKPITS_PREVIEW, r);
  // Multiplied before dividing to keep the integer precision: a preview 400 high gives Software
  // 400 * 64 / 256 = 100.
  if (s.variant == VARIANT_SOFTWARE) r.bottom = r.top + (r.bottom - r.top) * CockpitRows(VARIANT_SOFTWARE) / 256;
  return r;
}

void PaintPreview(HWND page, const CockpitsPage& s, HDC dc) {
  RECT whole;
  GetPreviewRect(page, IDC_COCKPITS_PREVIEW, whole);
  if (!s.display || ShownEmpty(s)) {
    FillPreviewFace(dc, whole);
    return;
  }
  const RECT r = ImageArea(page, s);
  PaintImage(dc, r.left, r.top, r.right, r.bottom, s.display, 0, 0, COCKPIT_IMAGE_WIDTH, CockpitRows(s.variant));
  const RECT rest{whole.left, r.bottom, whole.right, whole.bottom};
  // Clears what a taller Hardware image may have left below the Software strip. With Hardware the
  // area reaches the bottom of the preview and nothing remains to fill.
  if (rest.bottom > rest.top) FillPreviewFace(dc, rest);
}

// BeginPaint validates the update region; without it Windows would keep sending WM_PAINT.
void OnPaint(HWND page, const CockpitsPage& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(page, &ps);
  PaintPreview(page, s, dc);
  EndPaint(page, &ps);
}

// Expects the new image to be in the shown variant's buffer already, so nothing is fetched.
void AfterNewSource(HWND page, CockpitsPage& s) {
  MarkDocumentChanged(SlotStepName(IDS_STEP_LOAD_COCKPIT, s.variant, Team()));
  RebuildDisplay(s);
  Refresh(page, s);
}

// Converts the shown variant into the other one by way of the work image, so a failed conversion
// leaves the other variant's buffer alone.
void OnGenerate(HWND page, CockpitsPage& s) {
  if (!ConvertCockpitImage(App(), WorkImage(), Image(s.variant), s.variant, Team())) {
    ShowError(page, MESSAGE_CONVERSION_FAILED);
    return;
  }
  // Relies on the two variants having the values 0 and 1.
  const GraphicsVariant other = static_cast<GraphicsVariant>(1 - s.variant);
  std::memcpy(Image(other), WorkImage(), LiveryDibSize(GRAPHIC_COCKPIT, other));
  MarkDocumentChanged(SlotStepName(IDS_STEP_GENERATE_COCKPIT, other, Team()));
  // Switches to the variant just made, which also fetches it again from its slot.
  ShowVariant(page, s, other);
}

void OnImport(HWND page, CockpitsPage& s) {
  if (!ImportLiveryFromGame(App(), GRAPHIC_COCKPIT, Team(), s.variant, Image(s.variant))) {
    ShowFileError(page, MESSAGE_JAM_IMPORT_FAILED, LiveryGameFile(GRAPHIC_COCKPIT, Team(), s.variant));
    return;
  }
  AfterNewSource(page, s);
}

void OnExport(HWND page, CockpitsPage& s) {
  if (ShownEmpty(s)) return;
  ShowGameChangeOutcome(
      page, ExportLiveryJournalled(App(), GRAPHIC_COCKPIT, Team(), s.variant, Image(s.variant), MESSAGE_JAM_WRITE_FAILED),
      MESSAGE_FILE_CHANGED, LiveryGameFile(GRAPHIC_COCKPIT, Team(), s.variant));
}

// Shared by the Load button and by a dropped file; the loader supplies the number of the message
// to show when it fails.
void LoadFile(HWND page, CockpitsPage& s, const std::string& path) {
  unsigned message = 0;
  if (!LoadLiveryFile(App(), GRAPHIC_COCKPIT, Team(), s.variant, path, Image(s.variant), message)) {
    ShowError(page, message);
    return;
  }
  AfterNewSource(page, s);
}

void OnLoad(HWND page, CockpitsPage& s) {
  std::string path;
  const unsigned title = s.variant == VARIANT_SOFTWARE ? IDS_COCKPITS_OPEN_SOFTWARE : IDS_COCKPITS_OPEN_HARDWARE;
  if (ChooseOpenFile(page, title, FILTER_GRAPHICS, path)) LoadFile(page, s, path);
}

void OnSave(HWND page, CockpitsPage& s) {
  if (ShownEmpty(s)) return;
  std::string path;
  const unsigned title = s.variant == VARIANT_SOFTWARE ? IDS_COCKPITS_SAVE_SOFTWARE : IDS_COCKPITS_SAVE_HARDWARE;
  if (!ChooseSaveFile(page, title, FILTER_BITMAP, EXTENSION_BMP, path)) return;
  if (AskReplaceFile(page, path.c_str()) != IDYES) return;
  if (!SaveLiveryFile(GRAPHIC_COCKPIT, s.variant, Image(s.variant), path)) ShowError(page, MESSAGE_BITMAP_SAVE_FAILED);
}

// The slot is emptied before the fetch, so that the fetch and the refreshed controls see its new
// state.
void OnRemove(HWND page, CockpitsPage& s) {
  if (ShownEmpty(s)) return;
  if (AskYesNo(page, MESSAGE_REMOVE_QUESTION) != IDYES) return;
  EmptyLiverySlot(App(), GRAPHIC_COCKPIT, Team(), s.variant);
  MarkDocumentChanged(SlotStepName(IDS_STEP_REMOVE_COCKPIT, s.variant, Team()));
  std::memset(Image(s.variant), 0, LiveryDibSize(GRAPHIC_COCKPIT, s.variant));
  FetchShown(page, s);
}

void OnCommand(HWND page, CockpitsPage& s, int control, int notification) {
  if (notification != BN_CLICKED) return;
  switch (control) {
    case IDC_COCKPITS_SOFTWARE:
    case IDC_COCKPITS_HARDWARE: {
      const GraphicsVariant checked = CheckedVariant(page, IDC_COCKPITS_SOFTWARE);
      // A click on the variant already shown does not fetch it again.
      if (checked != s.variant) ShowVariant(page, s, checked);
      return;
    }
    case IDC_COCKPITS_GENERATE_SOFTWARE:
    // One handler serves both buttons, since the direction follows from the shown variant.
    case IDC_COCKPITS_GENERATE_HARDWARE: OnGenerate(page, s); return;
    case IDC_COCKPITS_IMPORT: OnImport(page, s); return;
    case IDC_COCKPITS_EXPORT: OnExport(page, s); return;
    case IDC_COCKPITS_LOAD: OnLoad(page, s); return;
    case IDC_COCKPITS_SAVE: OnSave(page, s); return;
    case IDC_COCKPITS_REMOVE: OnRemove(page, s); return;
  }
}

void OnRightButton(HWND page, CockpitsPage& s, LPARAM lParam) {
  RECT whole;
  GetPreviewRect(page, IDC_COCKPITS_PREVIEW, whole);
  const POINT at = MessagePoint(lParam);
  // A click outside the preview is ignored silently; one inside it with no image under the pointer
  // beeps.
  if (!PointInside(whole, at)) return;
  const RECT r = ImageArea(page, s);
  if (!s.display || ShownEmpty(s) || !PointInside(r, at)) {  // below the Software strip: nothing there
    BeepNothing();
    return;
  }
  POINT screen = at;
  ClientToScreen(page, &screen);
  const int rows = CockpitRows(s.variant);
  const int width = 2 * (whole.right - whole.left);
  // The view is twice as wide as the preview and its height follows the rows: a preview 256 wide
  // gives 512, and the 64 Software rows give 512 * 64 / 256 = 128.
  ShowEnlargedView(page, s.display, 0, 0, COCKPIT_IMAGE_WIDTH, rows, screen.x, screen.y, width, width * rows / 256);
}

void OnDropFiles(HWND page, CockpitsPage& s, HDROP drop) {
  std::string path;
  if (TakeDroppedImageFile(page, drop, IDC_COCKPITS_PREVIEW, path)) LoadFile(page, s, path);
}

BOOL OnInit(HWND page, LPARAM tab) {
  auto* s = new CockpitsPage;
  s->tab = static_cast<int>(tab);
  SetWindowLongPtrW(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
  const POINT origin = PageOriginFor(s->tab);
  SetWindowPos(page, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Must be chosen before the first fetch, which loads whichever variant is set here.
  s->variant = LiveryFirstVariant(App(), GRAPHIC_COCKPIT, Team());
  FetchShown(page, *s);
  DragAcceptFiles(page, TRUE);
  // FALSE keeps the dialog manager from moving the keyboard focus to the page.
  return FALSE;
}

void OnDestroy(HWND page) {
  CockpitsPage* s = PageOf(page);
  // Cleared before the state is freed, so a later message finds no state and is left unhandled
  // instead of reaching deleted memory.
  SetWindowLongPtrW(page, GWLP_USERDATA, 0);
  if (!s) return;
  ReleaseDisplayBitmap(s->display);
  FreePageBuffer(s->tab);
  delete s;
}

}  // namespace

INT_PTR CALLBACK CockpitsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  // Comes before the state lookup because the state is only created here.
  if (message == WM_INITDIALOG) {
    ShowDitherChoice(page);
    return OnInit(page, lParam);
  }
  if (message == WM_COMMAND && OnDitherChoiceCommand(page, wParam)) return TRUE;
  CockpitsPage* s = PageOf(page);
  // Windows sends some messages before WM_INITDIALOG, when there is no state yet.
  if (!s) return FALSE;
  switch (message) {
    case WM_COMMAND: OnCommand(page, *s, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_PAINT: OnPaint(page, *s); return TRUE;
    // Draws into the caller's device context, so BeginPaint has no part in it.
    case WM_PRINTCLIENT: PaintPreview(page, *s, reinterpret_cast<HDC>(wParam)); return TRUE;
    case WM_RBUTTONDOWN: OnRightButton(page, *s, lParam); return TRUE;
    case WM_DROPFILES: OnDropFiles(page, *s, reinterpret_cast<HDROP>(wParam)); return TRUE;
    // A new team keeps the shown variant, whereas a reloaded car set starts again from the first
    // variant chosen for the team.
    case MSG_TEAM_SELECTED: FetchShown(page, *s); return TRUE;
    case MSG_CARSET_RELOADED: ShowVariant(page, *s, LiveryFirstVariant(App(), GRAPHIC_COCKPIT, Team())); return TRUE;
    // A dialog procedure hands back a value through DWLP_MSGRESULT, its TRUE only meaning
    // "handled". The variants 0 and 1 are answered as 1 and 2, so the page never answers 0.
    case MSG_QUERY_PAGE_VIEW: SetWindowLongPtrW(page, DWLP_MSGRESULT, s->variant + 1); return TRUE;
    case MSG_SHOW_PAGE_VIEW: {  // an undone step shows the variant it was made in
      GraphicsVariant variant;
      if (AskedVariant(wParam, s->variant, variant)) ShowVariant(page, *s, variant);
      return TRUE;
    }
    // The image stays as it is; the refresh brings the import and export buttons in line with
    // GameFilesUsable.
    case MSG_CONFIG_CHANGED: Refresh(page, *s); return TRUE;
    case WM_DESTROY: OnDestroy(page); return TRUE;
  }
  return FALSE;
}
