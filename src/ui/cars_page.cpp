/*
 * Runs the page that shows a team's car texture, moves it between game, files and variants, and
 * edits where the car numbers are taken from and placed. The textures lie in the shared imageWork
 * buffer, slot states and placement values in App().teams, and the view's own state in a CarsPage
 * tied to the window. CarsPageProc hands messages to handlers that change slot or team, mark the
 * document changed, and renew fields, bitmap and controls. Typed placement text is stored before
 * the user switches team or car, because FieldValue finds its target through both.
 */
#include "ui/dither_choice.h"
#include "ui/cars_page.h"

#include <shellapi.h>

#include <cstring>
#include <string>

#include "document/number_placement.h"
#include "game/number_placement_exe.h"
#include "livery/cars.h"
#include "livery/livery_graphic.h"
#include "resources/ids_cars.h"
#include "teams/teams.h"
#include "text/display_format.h"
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

// The page's images in imageWork: the Software texture, the Hardware texture, a work texture.
constexpr size_t SOFTWARE_TEXTURE_AT = 0;
// The gap to the next offset is the room a texture has: 99368 bytes for Software and 394320 -
// 99368 = 294952 for Hardware. A larger image would run into its neighbour.
constexpr size_t HARDWARE_TEXTURE_AT = 99368;
constexpr size_t WORK_TEXTURE_AT = 394320;
// The marker scheme needs placement field ids below 1000: a focused field 850, say, is held as 850
// and, once it loses the focus, as 1850.
constexpr int MARKER_NONE_OFFSET = 1000;  // added to the field id while no placement field has the focus
constexpr int MARKER_AT_START = 2001;
constexpr UINT_PTR BLINK_TIMER = 1;
constexpr unsigned MESSAGE_CONVERSION_FAILED = 1046;
constexpr unsigned MESSAGE_JAM_WRITE_FAILED = 1024;
constexpr unsigned MESSAGE_FILE_CHANGED = 1044;
constexpr unsigned MESSAGE_BITMAP_SAVE_FAILED = 1022;
constexpr unsigned MESSAGE_REMOVE_QUESTION = 1041;
constexpr unsigned MESSAGE_GAME_READ_FAILED = 1061;
constexpr unsigned MESSAGE_GAME_WRITE_FAILED = 1062;
constexpr unsigned MESSAGE_JAM_IMPORT_FAILED = 1023;
constexpr unsigned FILTER_GRAPHICS = 1102;
constexpr unsigned FILTER_BITMAP = 1019;
constexpr unsigned EXTENSION_BMP = 107;

// Made by OnInit and deleted by OnDestroy; the window's user data holds the pointer in between.
struct CarsPage {
  int tab = 0;
  // Set while FillFields writes the controls; OnCommand then drops their notifications, which
  // would otherwise count as typing.
  bool filling = false;
  GraphicsVariant variant = VARIANT_HARDWARE;
  int team = 0;                    // the team whose placement the fields show
  int marker = MARKER_AT_START;    // the focused placement field, + 1000 while none has the focus
  int fieldLeft = 0;               // the field that has just lost the focus, 0 when none
  bool blink = false;
  // Null for an empty slot and also when no bitmap could be made; RefreshControls tells the two
  // apart by the slot's state.
  HBITMAP display = nullptr;
  std::string numberFormat = "[%.2d]";
};

// The shown car (0 first, 1 second) stays for the rest of the run.
int gShownCar = 0;
HWND gCarsPage = nullptr;

CarsPage* PageOf(HWND page) { return reinterpret_cast<CarsPage*>(GetWindowLongPtrW(page, GWLP_USERDATA)); }

uint8_t* Texture(GraphicsVariant variant) {
  return App().imageWork + (variant == VARIANT_SOFTWARE ? SOFTWARE_TEXTURE_AT : HARDWARE_TEXTURE_AT);
}
uint8_t* WorkTexture() { return App().imageWork + WORK_TEXTURE_AT; }
uint16_t ShownState(const CarsPage& s) { return App().teams[s.team].carState[s.variant]; }
bool ShownEmpty(const CarsPage& s) { return ShownState(s) == SLOT_EMPTY; }

bool IsDestinationField(int id) { return id >= IDC_CARS_DESTINATION_FIRST && id <= IDC_CARS_DESTINATION_LAST; }
bool IsSourceField(int id) { return id >= IDC_CARS_SOURCE_FIRST && id <= IDC_CARS_SOURCE_LAST; }
bool IsPlacementField(int id) { return IsDestinationField(id) || IsSourceField(id); }
// A side has two destination fields and four source fields: the fourth destination field gives 3 /
// 2 = 1, the fifth source field 4 / 4 = 1. The id must be a placement field's.
int SideOf(int field) {
  return IsDestinationField(field) ? (field - IDC_CARS_DESTINATION_FIRST) / 2 : (field - IDC_CARS_SOURCE_FIRST) / 4;
}
// Buttons that keep the frame shown when they take the focus straight from a field.
bool KeepsFrame(int id) {
  return id == IDC_CARS_CAR_FIRST || id == IDC_CARS_CAR_FIRST + 1 || id == IDC_CARS_NUMBERS_IMPORT ||
         id == IDC_CARS_NUMBERS_EXPORT;
}

// --- Placement fields ---------------------------------------------------------------------------

// The value a field stands for and its limit.
uint16_t* FieldValue(TeamRecord& team, int field, uint16_t& limit) {
  if (IsDestinationField(field)) {
    const int k = field - IDC_CARS_DESTINATION_FIRST;
    limit = k % 2 == 0 ? NUMBER_LIMIT_X : NUMBER_LIMIT_Y;
    return &team.numberPlace[k / 2][k % 2];
  }
  // For the source field at k = 6 this is side 6 / 4 = 1, entry 6 % 4 = 2, the frame's width; an
  // even k takes the X limit. The shown car picks the record, so the same field means another
  // value after gShownCar changes.
  const int k = field - IDC_CARS_SOURCE_FIRST;
  limit = k % 2 == 0 ? NUMBER_LIMIT_X : NUMBER_LIMIT_Y;
  return &team.numberSource[gShownCar][k / 4][k % 4];
}

template <typename F>
void ForEachField(F f) {
  for (int id = IDC_CARS_DESTINATION_FIRST; id <= IDC_CARS_DESTINATION_LAST; ++id) f(id);
  for (int id = IDC_CARS_SOURCE_FIRST; id <= IDC_CARS_SOURCE_LAST; ++id) f(id);
}

void FillFields(HWND page, CarsPage& s) {
  TeamRecord& team = App().teams[s.team];
  // Without a car image the fields are blank; StoreFields returns early in the same case, so the
  // blanks are not written over the team's values.
  const bool shown = TeamHasCarImage(team);
  s.filling = true;
  ForEachField([&](int id) {
    uint16_t limit = 0;
    SetControlText(page, id, shown ? std::to_string(*FieldValue(team, id, limit)) : std::string());
  });
  for (int car = 0; car < 2; ++car)
    SetControlText(page, IDC_CARS_CAR_FIRST + car, FormatDisplayText(s.numberFormat, {int(team.carNumber[car])}));
  CheckRadioButton(page, IDC_CARS_CAR_FIRST, IDC_CARS_CAR_FIRST + 1, IDC_CARS_CAR_FIRST + gShownCar);
  s.filling = false;
}

void StoreFields(HWND page, CarsPage& s) {
  TeamRecord& team = App().teams[s.team];
  if (!TeamHasCarImage(team)) return;
  ForEachField([&](int id) {
    uint16_t limit = 0;
    uint16_t* value = FieldValue(team, id, limit);
    *value = PlacementFieldValue(ControlAnsiText(page, id, PLACEMENT_FIELD_CHARS), limit);
  });
}

// --- Showing ------------------------------------------------------------------------------------

void RefreshControls(HWND page, CarsPage& s) {
  const uint16_t state = ShownState(s);
  const bool empty = state == SLOT_EMPTY, usable = GameFilesUsable();
  const bool placement = TeamHasCarImage(App().teams[s.team]);
  EnableWindow(GetDlgItem(page, IDC_CARS_IMPORT), usable && state != SLOT_GAME);
  EnableWindow(GetDlgItem(page, IDC_CARS_EXPORT), usable && state != SLOT_GAME && !empty);
  EnableWindow(GetDlgItem(page, IDC_CARS_SAVE), !empty);
  EnableWindow(GetDlgItem(page, IDC_CARS_REMOVE), !empty);
  const uint16_t hardware = App().teams[s.team].carState[VARIANT_HARDWARE];
  const uint16_t software = App().teams[s.team].carState[VARIANT_SOFTWARE];
  EnableWindow(GetDlgItem(page, IDC_CARS_GENERATE_SOFTWARE), s.variant == VARIANT_HARDWARE && LiveryCanConvertFrom(hardware));
  EnableWindow(GetDlgItem(page, IDC_CARS_GENERATE_HARDWARE), s.variant == VARIANT_SOFTWARE && LiveryCanConvertFrom(software));
  ForEachField([&](int id) { EnableWindow(GetDlgItem(page, id), placement); });
  for (int id = IDC_CARS_PLACEMENT_LABEL_FIRST; id <= IDC_CARS_PLACEMENT_LABEL_LAST; ++id)
    EnableWindow(GetDlgItem(page, id), placement);
  EnableWindow(GetDlgItem(page, IDC_CARS_CAR_FIRST), placement);
  EnableWindow(GetDlgItem(page, IDC_CARS_CAR_FIRST + 1), placement);
  EnableWindow(GetDlgItem(page, IDC_CARS_NUMBERS_IMPORT), placement && GameTablesUsable());
  EnableWindow(GetDlgItem(page, IDC_CARS_NUMBERS_EXPORT), placement && GameTablesUsable());
  // Reads s.display, so the bitmap has to be renewed before this runs. An empty slot shows its
  // variant's note, a filled slot without a bitmap the cannot-load note, and a filled slot with
  // one shows none of the three.
  const bool cannotLoad = !empty && !s.display;
  ShowControl(page, IDC_CARS_NO_SOFTWARE, !cannotLoad && empty && s.variant == VARIANT_SOFTWARE);
  ShowControl(page, IDC_CARS_NO_HARDWARE, !cannotLoad && empty && s.variant == VARIANT_HARDWARE);
  ShowControl(page, IDC_CARS_CANNOT_LOAD, cannotLoad);
  CheckVariantButton(page, IDC_CARS_SOFTWARE, s.variant);
}

void RebuildDisplay(CarsPage& s) {
  // An empty slot skips the making of a bitmap; there and when the making fails the old bitmap is
  // released, so the preview cannot show a texture that is gone.
  if (ShownEmpty(s) || !MakeDisplayBitmap(Texture(s.variant), s.display)) ReleaseDisplayBitmap(s.display);
}

// Fetches the shown texture (messages shown, fall-back on) and makes its display bitmap.
void FetchShown(HWND page, CarsPage& s) {
  bool hasImage = false;
  SlotFetchReport report = BeginSlotFetchReport(page, GRAPHIC_CAR, s.team, s.variant);
  FetchCarImage(App(), Texture(s.variant), s.team, s.variant, true, true, GatherSlotMessage, &report, hasImage);
  ShowSlotFetchReport(report);
  if (hasImage) RebuildDisplay(s);
  else ReleaseDisplayBitmap(s.display);
}

void Refresh(HWND page, CarsPage& s) {
  RefreshControls(page, s);
  InvalidatePreview(page, IDC_CARS_PREVIEW);
}

void ShowVariant(HWND page, CarsPage& s, GraphicsVariant variant) {
  // The variant is set first because the fetch and the buffer choice read it; Refresh comes last
  // because the controls depend on the display bitmap.
  s.variant = variant;
  FillFields(page, s);
  FetchShown(page, s);
  Refresh(page, s);
}

// --- Painting -----------------------------------------------------------------------------------

void DrawPlacementFrame(HDC dc, const CarsPage& s, const RECT& r) {
  const int field = s.marker;
  const int side = SideOf(field);
  const TeamRecord& team = App().teams[s.team];
  // The source record also gives the size for the destination frame, which stores a position
  // alone, so both frames are equally large.
  const uint16_t* source = team.numberSource[gShownCar][side];
  // With a source field focused, the frame alternates between source and destination at the
  // timer's pace; with a destination field it stays on the destination.
  const bool showSource = IsSourceField(field) && s.blink;
  const int x = showSource ? source[0] : team.numberPlace[side][0];
  const int y = showSource ? source[1] : team.numberPlace[side][1];
  // Scales texture rows to preview pixels: with a preview half as high as the texture, sy is 0.5.
  // For side 1 the frame's limits are the rows CAR_BAND_ROWS and 2 * CAR_BAND_ROWS, which keeps it
  // out of the neighbouring bands.
  const double sy = static_cast<double>(r.bottom - r.top) / CAR_TEXTURE_ROWS;
  const int limitTop = r.top + RoundedInt(CAR_BAND_ROWS * side * sy);
  const int limitBottom = r.top + RoundedInt(CAR_BAND_ROWS * (side + 1) * sy);
  DrawImageFrameWithin(dc, r, x, CAR_BAND_ROWS * side + y, source[2], source[3], CAR_TEXTURE_WIDTH, CAR_TEXTURE_ROWS,
                       limitTop, limitBottom);
}

void PaintPreview(HWND page, const CarsPage& s, HDC dc) {
  RECT r;
  GetPreviewRect(page, IDC_CARS_PREVIEW, r);
  if (!s.display || ShownEmpty(s)) {
    FillPreviewFace(dc, r);
    return;
  }
  PaintImage(dc, r.left, r.top, r.right, r.bottom, s.display, 0, 0, CAR_TEXTURE_WIDTH, CAR_TEXTURE_ROWS);
  // Drawn after the image so that it lies on top; a marker raised by 1000 is not a placement field
  // and gives no frame.
  if (IsPlacementField(s.marker)) DrawPlacementFrame(dc, s, r);
}

void OnPaint(HWND page, const CarsPage& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(page, &ps);
  PaintPreview(page, s, dc);
  EndPaint(page, &ps);
}

// --- Commands ---------------------------------------------------------------------------------------

void OnGenerate(HWND page, CarsPage& s) {
  AppState& app = App();
  // Converts into the work texture first, so a failed conversion leaves the other variant's buffer
  // as it was; the copy follows on success.
  if (!ConvertCarImage(app, WorkTexture(), Texture(s.variant), s.variant, s.team)) {
    ShowError(page, MESSAGE_CONVERSION_FAILED);
    return;
  }
  // Flips the variant and relies on the two values being 0 and 1.
  const GraphicsVariant other = static_cast<GraphicsVariant>(1 - s.variant);
  std::memcpy(Texture(other), WorkTexture(), LiveryDibSize(GRAPHIC_CAR, other));
  MarkDocumentChanged(SlotStepName(IDS_STEP_GENERATE_CAR, other, s.team));
  ShowVariant(page, s, other);
}

// The caller has already filled the texture buffer, so the bitmap is built from it without another
// fetch. The fields are refilled because the team's first image turns them from blank into
// editable.
void AfterNewSource(HWND page, CarsPage& s) {
  MarkDocumentChanged(SlotStepName(IDS_STEP_LOAD_CAR, s.variant, s.team));
  RebuildDisplay(s);
  FillFields(page, s);
  Refresh(page, s);
}

void OnImport(HWND page, CarsPage& s) {
  if (!ImportLiveryFromGame(App(), GRAPHIC_CAR, s.team, s.variant, Texture(s.variant))) {
    ShowFileError(page, MESSAGE_JAM_IMPORT_FAILED, LiveryGameFile(GRAPHIC_CAR, s.team, s.variant));
    return;
  }
  AfterNewSource(page, s);
}

void OnExport(HWND page, CarsPage& s) {
  if (ShownEmpty(s)) return;
  ShowGameChangeOutcome(
      page, ExportLiveryJournalled(App(), GRAPHIC_CAR, s.team, s.variant, Texture(s.variant), MESSAGE_JAM_WRITE_FAILED),
      MESSAGE_FILE_CHANGED, LiveryGameFile(GRAPHIC_CAR, s.team, s.variant));
}

void LoadFile(HWND page, CarsPage& s, const std::string& path) {
  unsigned message = 0;
  if (!LoadLiveryFile(App(), GRAPHIC_CAR, s.team, s.variant, path, Texture(s.variant), message)) {
    ShowError(page, message);
    return;
  }
  AfterNewSource(page, s);
}

void OnLoad(HWND page, CarsPage& s) {
  std::string path;
  const unsigned title = s.variant == VARIANT_SOFTWARE ? IDS_CARS_OPEN_SOFTWARE : IDS_CARS_OPEN_HARDWARE;
  if (ChooseOpenFile(page, title, FILTER_GRAPHICS, path)) LoadFile(page, s, path);
}

void OnSave(HWND page, CarsPage& s) {
  if (ShownEmpty(s)) return;
  std::string path;
  const unsigned title = s.variant == VARIANT_SOFTWARE ? IDS_CARS_SAVE_SOFTWARE : IDS_CARS_SAVE_HARDWARE;
  if (!ChooseSaveFile(page, title, FILTER_BITMAP, EXTENSION_BMP, path)) return;
  if (AskReplaceFile(page, path.c_str()) != IDYES) return;
  if (!SaveLiveryFile(GRAPHIC_CAR, s.variant, Texture(s.variant), path)) ShowError(page, MESSAGE_BITMAP_SAVE_FAILED);
}

void OnRemove(HWND page, CarsPage& s) {
  if (ShownEmpty(s)) return;
  if (AskYesNo(page, MESSAGE_REMOVE_QUESTION) != IDYES) return;
  // The slot is emptied before the step is recorded, and the buffer is zeroed by the size of the
  // shown variant, so the neighbouring textures are kept. Refilling blanks the fields if the team
  // has no car image left.
  EmptyLiverySlot(App(), GRAPHIC_CAR, s.team, s.variant);
  MarkDocumentChanged(SlotStepName(IDS_STEP_REMOVE_CAR, s.variant, s.team));
  std::memset(Texture(s.variant), 0, LiveryDibSize(GRAPHIC_CAR, s.variant));
  FillFields(page, s);
  FetchShown(page, s);
  Refresh(page, s);
}

void OnCarButton(HWND page, CarsPage& s, int car) {
  if (car == gShownCar) return;
  // Stored while gShownCar still names the old car; after the switch the old car's source values
  // would land in the other car's record.
  StoreFields(page, s);
  gShownCar = car;
  FillFields(page, s);
  InvalidatePreview(page, IDC_CARS_PREVIEW);
}

void OnNumbersImport(HWND page, CarsPage& s) {
  if (!ReadNumberPlacement(App(), s.team)) ShowError(page, MESSAGE_GAME_READ_FAILED);
  else MarkDocumentChanged(TeamStepName(IDS_STEP_NUMBER_PLACEMENT, s.team));
  FillFields(page, s);
  InvalidatePreview(page, IDC_CARS_PREVIEW);
}

void OnNumbersExport(HWND page, CarsPage& s) {
  // The write works from the team record, so the fields are stored first.
  StoreFields(page, s);
  // One journalled change of the team's number-placement records in the executable.
  const MessageWriter write = [](void* c) -> unsigned {
    return WriteNumberPlacement(App(), *static_cast<int*>(c)) ? 0 : MESSAGE_GAME_WRITE_FAILED;
  };
  int team = s.team;
  ShowGameChangeOutcome(page, PatchGameJournalled(App(), write, &team, MESSAGE_GAME_WRITE_FAILED), MESSAGE_FILE_CHANGED);
}

void OnFieldCommand(HWND page, CarsPage& s, int field, int notification) {
  switch (notification) {
    case EN_SETFOCUS:
      s.marker = field;
      s.fieldLeft = 0;
      InvalidatePreview(page, IDC_CARS_PREVIEW);
      return;
    case EN_KILLFOCUS:
      StoreFields(page, s);
      FillFields(page, s);  // shows the limited values
      // The test keeps the offset from being added twice: 850 becomes 1850, and a further loss of
      // focus leaves it there.
      if (s.marker < MARKER_NONE_OFFSET) s.marker += MARKER_NONE_OFFSET;
      s.fieldLeft = field;
      InvalidatePreview(page, IDC_CARS_PREVIEW);
      return;
    case EN_CHANGE:
      if (!TeamHasCarImage(App().teams[s.team])) return;
      // Stored at each change, so the frame in the preview follows the typing; out-of-range text
      // stays visible until the focus leaves and FillFields rewrites it.
      StoreFields(page, s);
      App().teams[s.team].numberPlacementSet = 1;  // the user's own placement, worth exporting
      MarkDocumentChanged(TeamStepName(IDS_STEP_NUMBER_PLACEMENT, s.team));
      InvalidatePreview(page, IDC_CARS_PREVIEW);
      return;
  }
}

// The car buttons and the placement's import and export buttons keep the frame of the field they
// took the focus from, and hide it when they lose the focus.
void OnKeeperFocus(HWND page, CarsPage& s, int notification) {
  // A field's EN_KILLFOCUS comes before the button's BN_SETFOCUS, so fieldLeft names the field
  // just left. It is cleared below, so the frame returns only when the focus came straight from a
  // field.
  if (notification == BN_SETFOCUS && s.fieldLeft) s.marker = s.fieldLeft;
  if (notification == BN_KILLFOCUS && s.marker < MARKER_NONE_OFFSET) s.marker += MARKER_NONE_OFFSET;
  s.fieldLeft = 0;
  InvalidatePreview(page, IDC_CARS_PREVIEW);
}

void OnCommand(HWND page, CarsPage& s, int control, int notification) {
  if (s.filling) return;
  if (IsPlacementField(control)) {
    OnFieldCommand(page, s, control, notification);
    return;
  }
  // Has to precede the BN_CLICKED filter below, which would throw the focus notifications away.
  if (KeepsFrame(control) && (notification == BN_SETFOCUS || notification == BN_KILLFOCUS)) {
    OnKeeperFocus(page, s, notification);
    return;
  }
  if (notification != BN_CLICKED) return;
  switch (control) {
    case IDC_CARS_SOFTWARE:
    case IDC_CARS_HARDWARE: {
      const GraphicsVariant checked = CheckedVariant(page, IDC_CARS_SOFTWARE);
      if (checked != s.variant) ShowVariant(page, s, checked);
      return;
    }
    case IDC_CARS_GENERATE_SOFTWARE:
    case IDC_CARS_GENERATE_HARDWARE: OnGenerate(page, s); return;
    case IDC_CARS_IMPORT: OnImport(page, s); return;
    case IDC_CARS_EXPORT: OnExport(page, s); return;
    case IDC_CARS_LOAD: OnLoad(page, s); return;
    case IDC_CARS_SAVE: OnSave(page, s); return;
    case IDC_CARS_REMOVE: OnRemove(page, s); return;
    case IDC_CARS_CAR_FIRST:
    case IDC_CARS_CAR_FIRST + 1: OnCarButton(page, s, control - IDC_CARS_CAR_FIRST); return;
    case IDC_CARS_NUMBERS_IMPORT: OnNumbersImport(page, s); return;
    case IDC_CARS_NUMBERS_EXPORT: OnNumbersExport(page, s); return;
  }
}

// Right-button press: the band under the pointer, enlarged.
void OnRightButton(HWND page, CarsPage& s, LPARAM lParam) {
  RECT r;
  GetPreviewRect(page, IDC_CARS_PREVIEW, r);
  const POINT at = MessagePoint(lParam);
  if (!PointInside(r, at)) return;
  if (!s.display || ShownEmpty(s)) {
    BeepNothing();
    return;
  }
  const int band = CarBandAt(at.y, r.top, r.bottom);
  POINT screen = at;
  ClientToScreen(page, &screen);
  // The view is 2.5 times the preview's width and half as high as it is wide: a preview 200 pixels
  // wide gives 500 by 250.
  const int width = RoundedInt(2.5 * (r.right - r.left));
  ShowEnlargedView(page, s.display, 0, CAR_BAND_ROWS * band, CAR_TEXTURE_WIDTH, CAR_BAND_ROWS, screen.x, screen.y, width,
                   RoundedInt(width / 2.0));
}

void OnDropFiles(HWND page, CarsPage& s, HDROP drop) {
  std::string path;
  if (TakeDroppedImageFile(page, drop, IDC_CARS_PREVIEW, path)) LoadFile(page, s, path);
}

void OnTimer(HWND page, CarsPage& s) {
  if (!IsPlacementField(s.marker)) return;
  s.blink = !s.blink;
  InvalidatePreview(page, IDC_CARS_PREVIEW);
}

void OnTeamSelected(HWND page, CarsPage& s) {
  // App().currentTeam has already moved on, but s.team still names the old team, so the typed text
  // goes to the team it belongs to.
  StoreFields(page, s);
  s.team = static_cast<int>(App().currentTeam);
  FillFields(page, s);
  FetchShown(page, s);
  Refresh(page, s);
}

// An undone or redone step shows the variant it was made in.
void OnShowView(HWND page, CarsPage& s, WPARAM view) {
  GraphicsVariant variant;
  if (AskedVariant(view, s.variant, variant)) ShowVariant(page, s, variant);
}

void OnReloaded(HWND page, CarsPage& s) {
  // The fields are not stored here: their text belongs to the car set that was replaced and would
  // overwrite the new one's values.
  s.team = static_cast<int>(App().currentTeam);
  ShowVariant(page, s, LiveryFirstVariant(App(), GRAPHIC_CAR, s.team));
}

BOOL OnInit(HWND page, LPARAM tab) {
  auto* s = new CarsPage;
  s->tab = static_cast<int>(tab);
  // Stored before the controls are touched, so that messages they cause find the page's state.
  SetWindowLongPtrW(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
  gCarsPage = page;
  const POINT origin = PageOriginFor(s->tab);
  SetWindowPos(page, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  s->numberFormat = TemplateText(page, IDC_CARS_FORMAT_NUMBER);
  ForEachField([&](int id) { SendDlgItemMessageW(page, id, EM_LIMITTEXT, PLACEMENT_FIELD_CHARS, 0); });
  s->team = static_cast<int>(App().currentTeam);
  s->variant = LiveryFirstVariant(App(), GRAPHIC_CAR, s->team);
  FillFields(page, *s);
  FetchShown(page, *s);
  RefreshControls(page, *s);
  DragAcceptFiles(page, TRUE);
  SetTimer(page, BLINK_TIMER, GetCaretBlinkTime(), nullptr);
  return FALSE;
}

void OnDestroy(HWND page) {
  CarsPage* s = PageOf(page);
  SetWindowLongPtrW(page, GWLP_USERDATA, 0);
  // If a newer page has taken the variable over already, its handle is kept.
  if (gCarsPage == page) gCarsPage = nullptr;
  if (!s) return;
  KillTimer(page, BLINK_TIMER);
  // At WM_DESTROY the child controls still exist, so text typed last can be read and stored.
  StoreFields(page, *s);
  ReleaseDisplayBitmap(s->display);
  FreePageBuffer(s->tab);
  delete s;
}

}  // namespace

void CarsPageTeamButtonFocus(bool gained) {
  if (!gCarsPage) return;
  CarsPage* s = PageOf(gCarsPage);
  if (!s) return;
  s->marker = gained ? MarkerOnTeamButtonFocus(s->marker) : MarkerOnTeamButtonBlur(s->marker);
  s->fieldLeft = 0;
  InvalidatePreview(gCarsPage, IDC_CARS_PREVIEW);
}

int CarsPageMarkerForTesting() {
  CarsPage* s = gCarsPage ? PageOf(gCarsPage) : nullptr;
  return s ? s->marker : MARKER_AT_START;
}

INT_PTR CALLBACK CarsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ShowDitherChoice(page);
    return OnInit(page, lParam);
  }
  if (message == WM_COMMAND && OnDitherChoiceCommand(page, wParam)) return TRUE;
  CarsPage* s = PageOf(page);
  if (!s) return FALSE;
  switch (message) {
    case WM_COMMAND: OnCommand(page, *s, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_PAINT: OnPaint(page, *s); return TRUE;
    case WM_PRINTCLIENT: PaintPreview(page, *s, reinterpret_cast<HDC>(wParam)); return TRUE;
    case WM_TIMER: OnTimer(page, *s); return TRUE;
    case WM_RBUTTONDOWN: OnRightButton(page, *s, lParam); return TRUE;
    case WM_DROPFILES: OnDropFiles(page, *s, reinterpret_cast<HDROP>(wParam)); return TRUE;
    case MSG_TEAM_SELECTED: OnTeamSelected(page, *s); return TRUE;
    case MSG_CARSET_RELOADED: OnReloaded(page, *s); return TRUE;
    // A dialog procedure returns such a reply through DWLP_MSGRESULT; variants 0 and 1 are
    // reported as 1 and 2.
    case MSG_QUERY_PAGE_VIEW: SetWindowLongPtrW(page, DWLP_MSGRESULT, s->variant + 1); return TRUE;
    case MSG_SHOW_PAGE_VIEW: OnShowView(page, *s, wParam); return TRUE;
    case MSG_CONFIG_CHANGED: Refresh(page, *s); return TRUE;
    case WM_DESTROY: OnDestroy(page); return TRUE;
  }
  return FALSE;
}
