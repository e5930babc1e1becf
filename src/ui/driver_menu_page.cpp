#include "ui/driver_menu_page.h"

#include <cstring>
#include <string>

#include "document/slots.h"
#include "resources/ids_driver_menu.h"
#include "text/display_format.h"
#include "ui/app_globals.h"
#include "ui/display.h"
#include "ui/driver_menu_page_state.h"
#include "ui/main_window.h"
#include "ui/undo_commands.h"
#include "ui/page_host.h"
#include "ui/page_support.h"
#include "ui/user_dialogs.h"
#include "ui/game_change_messages.h"
#include "transfer/page_exports.h"

namespace {

constexpr UINT ANIMATION_MS = 55;
constexpr int PICTURE_AREAS[] = {IDC_MENU_LOGO, IDC_MENU_DRIVER_1, IDC_MENU_DRIVER_2, IDC_MENU_BADGE,
                                 IDC_MENU_ADVANCED, IDC_MENU_CAR_SETUP, IDC_MENU_GRID, IDC_MENU_STARTING_GRID};

DriverMenuPage* PageOf(HWND page) { return reinterpret_cast<DriverMenuPage*>(GetWindowLongPtrW(page, GWLP_USERDATA)); }

int CurrentTeamIndex() { return static_cast<int>(App().currentTeam); }
TeamRecord& CurrentTeam() { return App().teams[CurrentTeamIndex()]; }
uint16_t CurrentState() { return CurrentTeam().driverMenuState; }

COLORREF FaceColour() { return GetSysColor(COLOR_BTNFACE); }
ColourRef FaceAsColourRef() {
  const COLORREF c = FaceColour();
  return MakeColourRef(GetRValue(c), GetGValue(c), GetBValue(c));
}

// --- The sheets ---------------------------------------------------------------------------------

// The display sheet (a copy of the stored one) made ready; with `newBitmap` also the bitmap.
void PrepareDisplay(DriverMenuPage& state, bool newBitmap) {
  PrepareSheetDisplay(state.Display(), FaceAsColourRef());
  if (newBitmap) MakeDisplayBitmap(state.Display(), state.display);
}

void KeepLoadedSheet(DriverMenuPage& state) {
  std::memcpy(state.Stored(), state.Display(), MENU_SHEET_SIZE);
  PrepareDisplay(state, true);
}

// A failed load or import: the last good sheet is shown again.
void RestoreStoredSheet(DriverMenuPage& state) {
  std::memcpy(state.Display(), state.Stored(), MENU_SHEET_SIZE);
  PrepareDisplay(state, false);
}

void RepaintPictures(HWND page) {
  for (int control : PICTURE_AREAS) InvalidateRect(GetDlgItem(page, control), nullptr, FALSE);
}

// --- Controls ----------------------------------------------------------------------------------

void ShowRange(HWND page, int first, int last, bool shown) {
  for (int id = first; id <= last; ++id) ShowControl(page, id, shown);
}

void UpdateControls(HWND page, DriverMenuPage& state) {
  const uint16_t slot = CurrentState();
  const bool hasSheet = slot != SLOT_EMPTY;
  const bool unreadable = hasSheet && !state.display;
  state.filling = true;
  ShowRange(page, IDC_MENU_NO_SHEET_FIRST, IDC_MENU_NO_SHEET_LAST, !hasSheet);
  ShowRange(page, IDC_MENU_CANNOT_LOAD_FIRST, IDC_MENU_CANNOT_LOAD_LAST, unreadable);
  ShowRange(page, IDC_MENU_LABEL_GRID, IDC_MENU_LABEL_ADVANCED, hasSheet && !unreadable);
  // Where a text stands in for the pictures, the areas give way to it.
  for (int control : PICTURE_AREAS) ShowControl(page, control, hasSheet && !unreadable);

  for (int id : {IDC_MENU_DRIVER_BUTTON_1, IDC_MENU_DRIVER_BUTTON_2, IDC_MENU_IMPORT, IDC_MENU_EXPORT, IDC_MENU_LOAD,
                 IDC_MENU_SAVE, IDC_MENU_REMOVE})
    EnableWindow(GetDlgItem(page, id), TRUE);
  for (int d = 0; d < 2; ++d) {
    const TeamRecord& team = CurrentTeam();
    const std::string name(team.driver[d].name, strnlen(team.driver[d].name, DRIVER_NAME_CAPACITY));
    SetControlText(page, IDC_MENU_DRIVER_BUTTON_1 + d,
                   FormatDisplayText(state.driverFormat, {static_cast<int>(team.carNumber[d]), name}));
  }
  const bool game = App().exeStatus >= 0;
  EnableWindow(GetDlgItem(page, IDC_MENU_IMPORT), game);
  EnableWindow(GetDlgItem(page, IDC_MENU_EXPORT), game);
  if (!hasSheet) {
    for (int id : {IDC_MENU_EXPORT, IDC_MENU_SAVE, IDC_MENU_REMOVE, IDC_MENU_DRIVER_BUTTON_1, IDC_MENU_DRIVER_BUTTON_2})
      EnableWindow(GetDlgItem(page, id), FALSE);
    SetControlText(page, IDC_MENU_DRIVER_BUTTON_1, "");
    SetControlText(page, IDC_MENU_DRIVER_BUTTON_2, "");
  }
  if (slot == SLOT_GAME) {
    EnableWindow(GetDlgItem(page, IDC_MENU_IMPORT), FALSE);
    EnableWindow(GetDlgItem(page, IDC_MENU_EXPORT), FALSE);
  }
  state.filling = false;
}

struct PageMessages {
  HWND page;
};

void ShowFetchError(void* context, unsigned id) {
  HWND page = static_cast<PageMessages*>(context)->page;
  ShowError(page, id);
}

void Refresh(HWND page, DriverMenuPage& state) {
  const int t = CurrentTeamIndex();
  if (CurrentState() != SLOT_EMPTY) {
    PageMessages messages{page};
    const MenuMessageSink sink{&messages, ShowFetchError};
    if (LoadTeamMenu(App(), state.Display(), state.Buffers(), t, true, &sink) && CurrentState() != SLOT_EMPTY)
      KeepLoadedSheet(state);
    else
      RestoreStoredSheet(state);
  }
  if (CurrentState() == SLOT_EMPTY) ReleaseDisplayBitmap(state.display);
  UpdateControls(page, state);
  RepaintPictures(page);
}

// --- Commands ----------------------------------------------------------------------------------

void OnImport(HWND page, DriverMenuPage& state) {
  if (!EnsureMenuArchive(App(), state.Buffers()) ||
      !ReadTeamSheet(App().gameFolder, state.Display(), state.Buffers(), CurrentTeamIndex())) {
    RestoreStoredSheet(state);
    ShowError(page, IDS_MENU_ARCHIVE_READ_FAILED);
    return;
  }
  KeepLoadedSheet(state);
  SetSlotSource(DriverMenuSlotRef(App(), CurrentTeamIndex()), SLOT_GAME);
  MarkDocumentChanged(TeamStepName(IDS_STEP_IMPORT_DRIVER_MENU, CurrentTeamIndex()));
  UpdateControls(page, state);
  RepaintPictures(page);
}

// "Exporter" as one journalled change of the menu archive (the team's pictures, or the whole
// archive when it must be expanded first).
void OnExport(HWND page, DriverMenuPage& state) {
  const MessageWriter write = [](void* c) -> unsigned {
    DriverMenuPage& s = *static_cast<DriverMenuPage*>(c);
    const bool written = EnsureMenuArchive(App(), s.Buffers()) &&
                         WriteTeamSheet(App().gameFolder, s.Stored(), s.Buffers(), CurrentTeamIndex());
    return written ? 0 : IDS_MENU_ARCHIVE_WRITE_FAILED;
  };
  ShowGameChangeOutcome(page,
                        ExportItemJournalled(App(), TK_DRIVER_MENU, CurrentTeamIndex(), VARIANT_HARDWARE, write, &state,
                                             IDS_MENU_ARCHIVE_WRITE_FAILED),
                        IDS_MENU_EXPORT_DONE);
}

void OnLoad(HWND page, DriverMenuPage& state) {
  std::string path;
  if (!ChooseOpenFile(page, IDS_MENU_OPEN_TITLE, IDS_MENU_BITMAP_FILTER, path)) return;
  if (!LoadSheetBitmap(path, state.Display())) {
    RestoreStoredSheet(state);
    ShowError(page, IDS_MENU_BITMAP_OPEN_FAILED);
    return;
  }
  KeepLoadedSheet(state);
  SetSlotSource(DriverMenuSlotRef(App(), CurrentTeamIndex()), SLOT_FILE, path);
  MarkDocumentChanged(TeamStepName(IDS_STEP_LOAD_DRIVER_MENU, CurrentTeamIndex()));
  UpdateControls(page, state);
  RepaintPictures(page);
}

void OnSave(HWND page, DriverMenuPage& state) {
  if (CurrentState() == SLOT_EMPTY) return;
  std::string path;
  if (!ChooseSaveFile(page, IDS_MENU_SAVE_TITLE, IDS_MENU_BITMAP_FILTER, IDS_MENU_BITMAP_EXTENSION, path)) return;
  if (AskReplaceFile(page, path.c_str()) != IDYES) return;
  if (!SaveSheetBitmap(path, state.Stored())) ShowError(page, IDS_MENU_BITMAP_SAVE_FAILED);
}

void OnRemove(HWND page, DriverMenuPage& state) {
  if (CurrentState() == SLOT_EMPTY) return;
  if (AskYesNo(page, IDS_MENU_ASK_REMOVE) != IDYES) return;
  EmptySlot(DriverMenuSlotRef(App(), CurrentTeamIndex()));
  MarkDocumentChanged(TeamStepName(IDS_STEP_REMOVE_DRIVER_MENU, CurrentTeamIndex()));
  std::memset(state.Stored(), 0, 2 * MENU_SHEET_SIZE);
  Refresh(page, state);
}

// A press of a driver's button: from a rest the animation starts; the box toggles in any case.
void OnDriverButton(HWND page, DriverMenuPage& state, int driver) {
  if (PressDriver(state.counter[driver])) SetTimer(page, IDT_MENU_DRIVER_1 + driver, ANIMATION_MS, nullptr);
}

void OnMenuCommand(HWND page, DriverMenuPage& state, int control, int notification) {
  if (state.filling || notification != BN_CLICKED) return;
  switch (control) {
    case IDC_MENU_IMPORT: OnImport(page, state); return;
    case IDC_MENU_EXPORT: OnExport(page, state); return;
    case IDC_MENU_LOAD: OnLoad(page, state); return;
    case IDC_MENU_SAVE: OnSave(page, state); return;
    case IDC_MENU_REMOVE: OnRemove(page, state); return;
    case IDC_MENU_DRIVER_BUTTON_1:
    case IDC_MENU_DRIVER_BUTTON_2: OnDriverButton(page, state, control - IDC_MENU_DRIVER_BUTTON_1); return;
  }
}

void OnMenuTimer(HWND page, DriverMenuPage& state, UINT_PTR timer) {
  if (timer == IDT_MENU_LOGO) {
    state.logoFrame = (state.logoFrame + 1) % MENU_LOGO_FRAMES;
    if (MenuPicturesShown(state)) InvalidateRect(GetDlgItem(page, IDC_MENU_LOGO), nullptr, FALSE);
    return;
  }
  if (timer != IDT_MENU_DRIVER_1 && timer != IDT_MENU_DRIVER_2) return;
  const int driver = static_cast<int>(timer) - IDT_MENU_DRIVER_1;
  if (TickDriver(state.counter[driver])) KillTimer(page, timer);
  if (MenuPicturesShown(state)) InvalidateRect(GetDlgItem(page, IDC_MENU_DRIVER_1 + driver), nullptr, FALSE);
}

// A left press on a driver's picture presses that driver's button.
void OnMenuLeftButton(HWND page, DriverMenuPage& state, POINT point) {
  if (!MenuPicturesShown(state)) return;
  const int area = MenuAreaAt(page, point);
  if (area != IDC_MENU_DRIVER_1 && area != IDC_MENU_DRIVER_2) return;
  SendDlgItemMessageW(page, IDC_MENU_DRIVER_BUTTON_1 + (area - IDC_MENU_DRIVER_1), BM_CLICK, 0, 0);
}

// --- Creation and destruction ---------------------------------------------------------------------

BOOL OnMenuInit(HWND page, LPARAM tab) {
  auto* state = new DriverMenuPage;
  state->tab = static_cast<int>(tab);
  state->work = App().driverMenuPageWork;
  SetWindowLongPtrW(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  const POINT origin = PageOriginFor(state->tab);
  SetWindowPos(page, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  state->driverFormat = TemplateText(page, IDC_MENU_FORMAT_DRIVER);
  if (!state->work) {  // no page memory: the page shows nothing but stays usable for the buttons' states
    UpdateControls(page, *state);
    return FALSE;
  }
  Refresh(page, *state);
  // A driver whose "S" flag is set rests at frame 2 with his button pressed.
  state->filling = true;
  for (int d = 0; d < 2; ++d) {
    const bool s = CurrentTeam().driver[d].sFlag != 0;
    CheckDlgButton(page, IDC_MENU_DRIVER_BUTTON_1 + d, s ? BST_CHECKED : BST_UNCHECKED);
    state->counter[d] = s ? DRIVER_REST_B : DRIVER_REST_A;
  }
  state->filling = false;
  state->logoFrame = 0;
  SetTimer(page, IDT_MENU_LOGO, ANIMATION_MS, nullptr);
  return FALSE;
}

void OnMenuDestroy(HWND page) {
  DriverMenuPage* state = PageOf(page);
  SetWindowLongPtrW(page, GWLP_USERDATA, 0);
  KillTimer(page, IDT_MENU_LOGO);
  KillTimer(page, IDT_MENU_DRIVER_1);
  KillTimer(page, IDT_MENU_DRIVER_2);
  if (!state) return;
  ReleaseDisplayBitmap(state->display);
  FreePageBuffer(state->tab);
  delete state;
}

POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

INT_PTR CALLBACK DriverMenuPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnMenuInit(page, lParam);
  DriverMenuPage* state = PageOf(page);
  if (!state) return FALSE;
  switch (message) {
    case WM_COMMAND:
      OnMenuCommand(page, *state, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_DRAWITEM:
      PaintMenuArea(page, *state, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_TIMER:
      OnMenuTimer(page, *state, wParam);
      return TRUE;
    case WM_LBUTTONDOWN:
      OnMenuLeftButton(page, *state, PointOf(lParam));
      return TRUE;
    case WM_RBUTTONDOWN:
      ZoomMenuPicture(page, *state, PointOf(lParam));
      return TRUE;
    case MSG_TEAM_SELECTED:
    case MSG_CARSET_RELOADED:
      if (state->work) Refresh(page, *state);
      return TRUE;
    case MSG_CONFIG_CHANGED:
      UpdateControls(page, *state);
      return TRUE;
    case WM_DESTROY:
      OnMenuDestroy(page);
      return TRUE;
  }
  return FALSE;
}
