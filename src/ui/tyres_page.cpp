/*
 * Runs the dialog page that shows and edits two tyre sets, with one texture on the left and one of
 * two textures, sharing a single buffer, on the right. Each message finds its TyresPage through
 * the window's user data, while the current set and the half modes live in file-level variables
 * that nearly every function reads. A command is bundled into a SideCommand, handed to the livery
 * or transfer functions, and on success ends by marking the document changed and refreshing the
 * display bitmap, controls and preview. currentSet and rightMode must therefore be updated before
 * anything is fetched, enabled or painted. The pictures are painted by the page itself, inside the
 * rectangles of its preview controls.
 */
#include "ui/tyres_page.h"

#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

#include "livery/slot_sources.h"
#include "livery/tyres.h"
#include "platform/work_files.h"
#include "resources/ids_graphics.h"
#include "resources/ids_tyres.h"
#include "ui/app_globals.h"
#include "ui/display.h"
#include "ui/main_window.h"
#include "ui/undo_commands.h"
#include "ui/page_host.h"
#include "ui/page_support.h"
#include "ui/text_fit.h"
#include "ui/ui_prompts.h"
#include "ui/user_dialogs.h"
#include "ui/wide_text.h"
#include "ui/game_change_messages.h"
#include "transfer/page_exports.h"

namespace {

constexpr UINT_PTR BLINK_TIMER = 1;
constexpr int TYRE_NAME_LIMIT = TYRE_SET_NAME_CAPACITY - 1;
// Right-hand modes below this show the Hardware texture, and modes from it upward the rain
// texture. RightGraphic, RightPreview and the painting all split on it.
constexpr int RIGHT_RAIN_FIRST_MODE = 3;

// One side of the page: the Software texture on the left, the Hardware or rain texture on the right.
struct Side {
  uint8_t* texture = nullptr;  // the side's picture (in tyresPageWork)
  bool held = false;           // the texture holds the slot's pixels
  // Built from texture by MakeDisplayBitmap. It can be null while held is true: the pixels are
  // then still there to export or save, but the page shows the "no display" control instead of a
  // picture.
  HBITMAP display = nullptr;
};

// State of one open page, allocated in OnTyresInit and deleted in OnTyresDestroy. The texture
// pointers in left and right may point into ownBuffer, so neither copy this struct nor resize that
// vector once UseBuffers has run.
struct TyresPage {
  int tab = 0;
  // Set while the page writes to its own controls. OnTyresCommand drops every notification that
  // arrives meanwhile, so the page's own updates are not taken for the user's input.
  bool filling = false;
  // Phase of the blinking half frame, flipped by each timer tick. The left frame is drawn when it
  // is true and the right one when it is false, so the two alternate.
  bool blink = false;
  Side left, right;
  std::vector<uint8_t> ownBuffer;  // when the shell gave no tyresPageWork
};

// The current set and the modes persist for the whole run.
int currentSet = 0;
int leftMode = 0;   // 0 whole, 1 top half, 2 bottom half
int rightMode = 0;  // 0-2 the Hardware texture, 3-5 the rain texture

// Null before WM_INITDIALOG has stored the state and again once OnTyresDestroy has cleared it.
TyresPage* PageOf(HWND page) { return reinterpret_cast<TyresPage*>(GetWindowLongPtrW(page, GWLP_USERDATA)); }

TyreGraphic RightGraphic() { return rightMode < RIGHT_RAIN_FIRST_MODE ? TYRE_HARDWARE_TEXTURE : TYRE_RAIN_TEXTURE; }
// The remainder serves directly as the mask of halves: modes 1 and 4 give 1 (top), modes 2 and 5
// give 2 (bottom), and modes 0 and 3 give both. The half constants have to keep those values.
int HalvesOfMode(int mode) { return mode % 3 == 0 ? TYRE_HALVES_BOTH : mode % 3; }
int LeftHalves() { return HalvesOfMode(leftMode); }
int RightHalves() { return HalvesOfMode(rightMode); }
int RightPreview() { return rightMode < RIGHT_RAIN_FIRST_MODE ? IDC_TYRES_HARDWARE_PREVIEW : IDC_TYRES_RAIN_PREVIEW; }

uint16_t SlotState(TyreGraphic graphic) { return *TyreGraphicSlot(App(), currentSet, graphic).state; }

// The side of a graphic, with its controls.
struct SideControls {
  // What tells one side from the other when its controls are updated. The import member is the
  // first of five consecutive control ids, which UpdateSide reaches as import + 0 to import + 4.
  TyreGraphic graphic;
  int preview, none, noDisplay, import;
};
SideControls LeftControls() {
  return {TYRE_SOFTWARE_TEXTURE, IDC_TYRES_LEFT_PREVIEW, IDC_TYRES_LEFT_NONE, IDC_TYRES_LEFT_NO_DISPLAY,
          IDC_TYRES_LEFT_IMPORT};
}
// Built anew at each call because the graphic and preview depend on rightMode. Do not keep the
// result across a mode change.
SideControls RightControls() {
  return {RightGraphic(), RightPreview(), IDC_TYRES_RIGHT_NONE, IDC_TYRES_RIGHT_NO_DISPLAY, IDC_TYRES_RIGHT_IMPORT};
}

// --- Showing -----------------------------------------------------------------------------------

struct MessageOwner {
  HWND page;
};
// Callback given to the fetch. Its context is the MessageOwner on FetchSide's stack, so it is
// valid only while that fetch is running.
void ShowFetchMessage(void* context, unsigned id) { ShowError(static_cast<MessageOwner*>(context)->page, id); }

// The side's picture fetched from its slot (messages and repair), and its display bitmap.
void FetchSide(HWND page, Side& side, TyreGraphic graphic) {
  // Cleared first, so that each way out other than a complete fetch leaves the side marked as
  // holding no pixels.
  side.held = false;
  if (SlotState(graphic) == SLOT_EMPTY) {
    ReleaseDisplayBitmap(side.display);
    return;
  }
  MessageOwner owner{page};
  SlotFetchOptions options = QuietFetchOptions(App());
  options.askMessages = true;
  options.askRepair = true;
  options.showMessage = ShowFetchMessage;
  options.messageContext = &owner;
  // The fetch writes to a buffer of its own, and the side's texture is overwritten only once a
  // whole picture has arrived.
  std::vector<uint8_t> work(TyreGraphicSize(graphic));
  bool hasImage = false;
  if (FetchTyreGraphic(App(), currentSet, graphic, options, work.data(), hasImage) && hasImage) {
    std::memcpy(side.texture, work.data(), work.size());
    // Set before the display bitmap is made: if that step fails, the pixels still count as held
    // and only the display is released.
    side.held = true;
    if (MakeDisplayBitmap(side.texture, side.display)) return;
  }
  ReleaseDisplayBitmap(side.display);
}

void Enable(HWND page, int control, bool enabled) { EnableWindow(GetDlgItem(page, control), enabled); }

void UpdateSide(HWND page, const Side& side, const SideControls& c) {
  const uint16_t state = SlotState(c.graphic);
  ShowControl(page, c.none, state == SLOT_EMPTY);
  ShowControl(page, c.noDisplay, state != SLOT_EMPTY && !side.display);
  const bool usable = App().exeStatus >= 0;
  Enable(page, c.import, usable && state != SLOT_GAME);
  Enable(page, c.import + 1, usable && state != SLOT_GAME && state != SLOT_EMPTY);
  Enable(page, c.import + 2, true);
  Enable(page, c.import + 3, state != SLOT_EMPTY);
  Enable(page, c.import + 4, state != SLOT_EMPTY);
}

void UpdateLeft(HWND page, TyresPage& state) { UpdateSide(page, state.left, LeftControls()); }
void UpdateRight(HWND page, TyresPage& state) { UpdateSide(page, state.right, RightControls()); }

RECT PreviewRect(HWND page, int control) {
  RECT r;
  GetPreviewRect(page, control, r);
  return r;
}

// Invalidates without erasing, as DrawLeft and DrawRight cover the whole rectangle with either the
// picture or the button-face colour. Erasing first would only add flicker at every blink.
void RepaintArea(HWND page, int control) {
  const RECT r = PreviewRect(page, control);
  InvalidateRect(page, &r, FALSE);
}

void ShowLeft(HWND page, TyresPage& state) {
  FetchSide(page, state.left, TYRE_SOFTWARE_TEXTURE);
  UpdateLeft(page, state);
  RepaintArea(page, IDC_TYRES_LEFT_PREVIEW);
}

// Fetches whichever graphic rightMode selects into the one right-hand buffer, replacing what the
// other graphic left there.
void ShowRight(HWND page, TyresPage& state) {
  FetchSide(page, state.right, RightGraphic());
  UpdateRight(page, state);
  RepaintArea(page, RightPreview());
}

// Swaps the two right-hand preview controls and the group title to match rightMode. The whole page
// is invalidated with erasing, because the picture painted in the other preview's rectangle
// belongs to the page and would otherwise stay visible.
void ShowRightArea(HWND page) {
  ShowControl(page, IDC_TYRES_HARDWARE_PREVIEW, rightMode < RIGHT_RAIN_FIRST_MODE);
  ShowControl(page, IDC_TYRES_RAIN_PREVIEW, rightMode >= RIGHT_RAIN_FIRST_MODE);
  SetControlText(page, IDC_TYRES_RIGHT_GROUP,
                 TemplateText(page, rightMode < RIGHT_RAIN_FIRST_MODE ? IDC_TYRES_TITLE_HARDWARE : IDC_TYRES_TITLE_RAIN));
  InvalidateRect(page, nullptr, TRUE);
}

// The two sets' buttons, a name too long for its button cut with "…" and whole in a tooltip.
void ShowSetButtons(HWND page) {
  for (int set = 0; set < TYRE_SET_COUNT; ++set)
    SetFittedButtonText(GetDlgItem(page, IDC_TYRES_SET_FIRST + set), WideFromCp1252(TyreSetName(App(), set)));
}

// Setting the edit's text raises EN_CHANGE at once. Without the filling flag, OnNameEdit would run
// as though the user had typed the name.
void ShowNames(HWND page, TyresPage& state) {
  state.filling = true;
  ShowSetButtons(page);
  SetControlText(page, IDC_TYRES_NAME, TyreSetName(App(), currentSet));
  state.filling = false;
}

void CheckButtons(HWND page, TyresPage& state) {
  state.filling = true;
  CheckRadioButton(page, IDC_TYRES_SET_FIRST, IDC_TYRES_SET_FIRST + 1, IDC_TYRES_SET_FIRST + currentSet);
  CheckRadioButton(page, IDC_TYRES_LEFT_MODE_FIRST, IDC_TYRES_LEFT_MODE_FIRST + 2, IDC_TYRES_LEFT_MODE_FIRST + leftMode);
  CheckRadioButton(page, IDC_TYRES_RIGHT_MODE_FIRST, IDC_TYRES_RIGHT_MODE_FIRST + 5, IDC_TYRES_RIGHT_MODE_FIRST + rightMode);
  state.filling = false;
}

// Set 0 when it has a texture, else set 1 when it has one, else set 0.
int FirstSet() {
  for (int set = 0; set < TYRE_SET_COUNT; ++set) {
    const TyreSet& tyres = App().tyres[set];
    if (tyres.textureState[0] != SLOT_EMPTY || tyres.textureState[1] != SLOT_EMPTY) return set;
  }
  return 0;
}

// --- Painting ----------------------------------------------------------------------------------

void FillFace(HDC dc, const RECT& r) { FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE)); }

void DrawLeft(HWND page, const TyresPage& state, HDC dc) {
  const RECT r = PreviewRect(page, IDC_TYRES_LEFT_PREVIEW);
  if (SlotState(TYRE_SOFTWARE_TEXTURE) == SLOT_EMPTY || !state.left.display) return FillFace(dc, r);
  PaintImage(dc, r.left, r.top, r.right, r.bottom, state.left.display, 0, 0, 256, 512);
  // The frame's top lies 4 rows into the chosen half of the 256 by 512 picture: mode 1 gives 256 *
  // 0 + 4 = 4 and mode 2 gives 256 * 1 + 4 = 260. With a height of 249 it ends at 253 or 509,
  // inside its half.
  if (state.blink && leftMode != 0) DrawImageFrame(dc, r, 2, 256 * (leftMode - 1) + 4, 251, 249, 256, 512);
}

void DrawRight(HWND page, const TyresPage& state, HDC dc) {
  const RECT r = PreviewRect(page, RightPreview());
  if (SlotState(RightGraphic()) == SLOT_EMPTY || !state.right.display) return FillFace(dc, r);
  if (rightMode < RIGHT_RAIN_FIRST_MODE) {
    PaintImage(dc, r.left, r.top, r.right, r.bottom, state.right.display, 0, 0, 512, 960);
    // Halves are 480 rows high here: mode 1 starts the frame at 6 and mode 2 at 486, and 486 + 470
    // = 956 stays inside the 960 rows.
    if (!state.blink && rightMode != 0) DrawImageFrame(dc, r, 4, 480 * (rightMode - 1) + 6, 503, 470, 512, 960);
  } else {
    PaintImage(dc, r.left, r.top, r.right, r.bottom, state.right.display, 0, 0, 256, 400);
    // Mode 3 is the whole rain texture and gets no frame. Mode 4 starts it at row 4 and mode 5 at
    // row 204, each inside its half of 200 rows.
    if (!state.blink && rightMode >= 4) DrawImageFrame(dc, r, 2, 200 * (rightMode - 4) + 4, 251, 194, 256, 400);
  }
}

void DrawPage(HWND page, const TyresPage& state, HDC dc) {
  DrawLeft(page, state, dc);
  DrawRight(page, state, dc);
}

void OnPaint(HWND page, const TyresPage& state) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(page, &ps);
  DrawPage(page, state, dc);
  EndPaint(page, &ps);
}

// Repaints only a side that has a half selected and a picture to show. The whole preview is
// redrawn, since painting the picture again is what removes the frame in the off phase.
void OnBlink(HWND page, TyresPage& state) {
  state.blink = !state.blink;
  if (leftMode != 0 && state.left.display && SlotState(TYRE_SOFTWARE_TEXTURE) != SLOT_EMPTY)
    RepaintArea(page, IDC_TYRES_LEFT_PREVIEW);
  if (rightMode % 3 != 0 && state.right.display && SlotState(RightGraphic()) != SLOT_EMPTY) RepaintArea(page, RightPreview());
}

// --- Commands ----------------------------------------------------------------------------------

struct SideCommand {
  // One side's target for a command, taken when the command arrives. graphic and halves are copies
  // of what the modes selected at that moment, while side points into the page's state.
  Side* side;
  TyreGraphic graphic;
  int halves;
  bool left;
};
SideCommand LeftCommand(TyresPage& state) { return {&state.left, TYRE_SOFTWARE_TEXTURE, LeftHalves(), true}; }
SideCommand RightCommand(TyresPage& state) { return {&state.right, RightGraphic(), RightHalves(), false}; }

// After a change of the side's picture and slot.
void Changed(HWND page, TyresPage& state, const SideCommand& c) {
  c.side->held = true;
  // Sets count from 0 in the code and from 1 in the step's name, so set 0 is named with 1.
  MarkDocumentChanged(NumberStepName(IDS_STEP_TYRES, currentSet + 1));
  if (!MakeDisplayBitmap(c.side->texture, c.side->display)) ReleaseDisplayBitmap(c.side->display);
  if (c.left) {
    UpdateLeft(page, state);
    RepaintArea(page, IDC_TYRES_LEFT_PREVIEW);
  } else {
    UpdateRight(page, state);
    RepaintArea(page, RightPreview());
  }
}

// The game's files of the side's chosen halves, one a line: what a failed import or export is about.
std::string TyreGameFiles(const SideCommand& c) {
  std::string files;
  // The halves are bits: with both chosen, the top file comes first and the bottom file follows on
  // a second line.
  for (int half : {TYRE_HALF_TOP, TYRE_HALF_BOTTOM})
    if (c.halves & half) {
      if (!files.empty()) files += '\n';
      files += TyreHalfPath(App().gameFolder, currentSet, c.graphic, half);
    }
  return files;
}

// Common end of a load: a non-zero message id means failure, which is reported without marking the
// document changed or refreshing the side.
void Finish(HWND page, TyresPage& state, const SideCommand& c, unsigned message) {
  if (message) {
    ShowError(page, message);
    return;
  }
  Changed(page, state, c);
}

// Reports failures itself instead of going through Finish, because the message has to name the
// game files concerned.
void OnImport(HWND page, TyresPage& state, const SideCommand& c) {
  const unsigned m = ImportTyreGraphic(App(), currentSet, c.graphic, c.halves, c.side->texture, c.side->held);
  if (m) {
    ShowFileError(page, m, TyreGameFiles(c));
    return;
  }
  Changed(page, state, c);
}

// "Exporter" as one journalled change of the set's files of that texture.
void OnExport(HWND page, const SideCommand& c) {
  if (SlotState(c.graphic) == SLOT_EMPTY) return;
  // Carries the arguments through the writer's void pointer, as the lambda captures nothing. It
  // lives on this stack frame and is valid only during the ExportItemJournalled call. A null
  // texture means the page holds no pixels for this slot.
  struct Export {
    TyreGraphic graphic;
    int halves;
    const uint8_t* texture;
  } job{c.graphic, c.halves, c.side->held ? c.side->texture : nullptr};
  const MessageWriter write = [](void* x) {
    const Export& e = *static_cast<Export*>(x);
    return ExportTyreGraphic(App(), currentSet, e.graphic, e.halves, e.texture);
  };
  const TransferKind kind = c.graphic == TYRE_RAIN_TEXTURE ? TK_RAIN_TYRE : TK_TYRE_TEXTURE;
  // The rain texture goes under the hardware variant, as the Hardware texture does; only the
  // Software texture uses the software one.
  const GraphicsVariant variant = c.graphic == TYRE_SOFTWARE_TEXTURE ? VARIANT_SOFTWARE : VARIANT_HARDWARE;
  ShowGameChangeOutcome(page, ExportItemJournalled(App(), kind, currentSet, variant, write, &job, IDS_JAM_WRITE_FAILED),
                        IDS_FILE_MODIFIED, TyreGameFiles(c));
}

void LoadPath(HWND page, TyresPage& state, const SideCommand& c, const std::string& path) {
  Finish(page, state, c, LoadTyreGraphicFile(App(), currentSet, c.graphic, c.halves, path, c.side->texture, c.side->held));
}

void OnLoad(HWND page, TyresPage& state, const SideCommand& c) {
  const unsigned title = c.graphic == TYRE_SOFTWARE_TEXTURE   ? IDS_TYRES_OPEN_SOFTWARE
                         : c.graphic == TYRE_HARDWARE_TEXTURE ? IDS_TYRES_OPEN_HARDWARE
                                                              : IDS_TYRES_OPEN_RAIN;
  const unsigned filter = c.left ? IDS_TYRES_GRAPHICS_FILTER : IDS_TYRES_BITMAP_FILTER;
  std::string path;
  if (!ChooseOpenFile(page, title, filter, path)) return;
  LoadPath(page, state, c, path);
}

void OnSave(HWND page, const SideCommand& c) {
  if (SlotState(c.graphic) == SLOT_EMPTY) return;
  const unsigned title = c.graphic == TYRE_SOFTWARE_TEXTURE   ? IDS_TYRES_SAVE_SOFTWARE
                         : c.graphic == TYRE_HARDWARE_TEXTURE ? IDS_TYRES_SAVE_HARDWARE
                                                              : IDS_TYRES_SAVE_RAIN;
  std::string path;
  if (!ChooseSaveFile(page, title, IDS_TYRES_BITMAP_FILTER, IDS_TYRES_BMP_EXTENSION, path)) return;
  // Asked after the path is chosen and before anything is written. Any answer but yes abandons the
  // save.
  if (AskReplaceFile(page, path.c_str()) != IDYES) return;
  const unsigned m = SaveTyreGraphicFile(currentSet, c.graphic, c.halves, c.side->held ? c.side->texture : nullptr, path);
  if (m) ShowError(page, m);
}

void OnRemove(HWND page, TyresPage& state, const SideCommand& c) {
  if (SlotState(c.graphic) == SLOT_EMPTY || AskYesNo(page, IDS_TYRES_REMOVE_QUESTION) != IDYES) return;
  RemoveTyreGraphic(App(), currentSet, c.graphic, c.side->texture);
  // The slot has changed beneath the page, so the pixels are disowned and ShowLeft or ShowRight
  // then fetches the side again from the slot's new state.
  c.side->held = false;
  MarkDocumentChanged(NumberStepName(IDS_STEP_REMOVE_TYRES, currentSet + 1));
  if (c.left)
    ShowLeft(page, state);
  else
    ShowRight(page, state);
}

// The numbers are offsets from the side's import button, so the five control ids must stay
// consecutive and in this order on both sides.
void OnSideButton(HWND page, TyresPage& state, const SideCommand& c, int button) {
  switch (button) {
    case 0: OnImport(page, state, c); return;
    case 1: OnExport(page, c); return;
    case 2: OnLoad(page, state, c); return;
    case 3: OnSave(page, c); return;
    case 4: OnRemove(page, state, c); return;
  }
}

void ShowBoth(HWND page, TyresPage& state) {
  ShowRight(page, state);
  ShowLeft(page, state);
}

void OnSetButton(HWND page, TyresPage& state, int set) {
  // Ignores a click on the set already shown, which would otherwise fetch both textures again and
  // could repeat their messages.
  if (IsDlgButtonChecked(page, IDC_TYRES_SET_FIRST + set) != BST_CHECKED || set == currentSet) return;
  currentSet = set;
  ShowBoth(page, state);
  ShowNames(page, state);
}

// Runs at each edit of the name. When SetTyreSetName returns false, no step is recorded. Only the
// set buttons are refreshed; writing the text back into the edit would move the caret while the
// user types.
void OnNameEdit(HWND page, TyresPage& state) {
  if (!SetTyreSetName(App(), currentSet, ControlAnsiText(page, IDC_TYRES_NAME, TYRE_NAME_LIMIT))) return;
  state.filling = true;
  ShowSetButtons(page);
  state.filling = false;
  MarkDocumentChanged(NumberStepName(IDS_STEP_TYRE_SET_NAME, currentSet + 1));
}

// Only the frame depends on this mode, so the left picture is repainted and not fetched again.
void OnLeftMode(HWND page, int mode) {
  if (IsDlgButtonChecked(page, IDC_TYRES_LEFT_MODE_FIRST + mode) != BST_CHECKED) return;
  leftMode = mode;
  RepaintArea(page, IDC_TYRES_LEFT_PREVIEW);
}

void OnRightMode(HWND page, TyresPage& state, int mode) {
  if (IsDlgButtonChecked(page, IDC_TYRES_RIGHT_MODE_FIRST + mode) != BST_CHECKED || mode == rightMode) return;
  // Going from mode 1 to 2 keeps the Hardware texture and only moves the frame. Going from 2 to 4
  // changes to the rain texture, which needs the other preview control and a new fetch into the
  // shared buffer.
  const bool sameGroup = (mode < RIGHT_RAIN_FIRST_MODE) == (rightMode < RIGHT_RAIN_FIRST_MODE);
  rightMode = mode;
  if (sameGroup) {
    RepaintArea(page, RightPreview());
    return;
  }
  ShowRightArea(page);
  ShowRight(page, state);
}

// Turns a control id into a side, set or mode by its distance from the first id of its group, so
// each group must stay a consecutive range. The name edit is handled before the BN_CLICKED test
// because it reports EN_CHANGE.
void OnTyresCommand(HWND page, TyresPage& state, int control, int notification) {
  if (state.filling) return;
  if (control == IDC_TYRES_NAME) {
    if (notification == EN_CHANGE) OnNameEdit(page, state);
    return;
  }
  if (notification != BN_CLICKED) return;
  if (control >= IDC_TYRES_LEFT_IMPORT && control <= IDC_TYRES_LEFT_REMOVE)
    return OnSideButton(page, state, LeftCommand(state), control - IDC_TYRES_LEFT_IMPORT);
  if (control >= IDC_TYRES_RIGHT_IMPORT && control <= IDC_TYRES_RIGHT_REMOVE)
    return OnSideButton(page, state, RightCommand(state), control - IDC_TYRES_RIGHT_IMPORT);
  if (control >= IDC_TYRES_SET_FIRST && control < IDC_TYRES_SET_FIRST + TYRE_SET_COUNT)
    return OnSetButton(page, state, control - IDC_TYRES_SET_FIRST);
  if (control >= IDC_TYRES_LEFT_MODE_FIRST && control <= IDC_TYRES_LEFT_MODE_FIRST + 2)
    return OnLeftMode(page, control - IDC_TYRES_LEFT_MODE_FIRST);
  if (control >= IDC_TYRES_RIGHT_MODE_FIRST && control <= IDC_TYRES_RIGHT_MODE_FIRST + 5)
    return OnRightMode(page, state, control - IDC_TYRES_RIGHT_MODE_FIRST);
}

// --- The mouse and dropped files ---------------------------------------------------------------

bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

void OnRightButton(HWND page, const TyresPage& state, int x, int y) {
  const bool onLeft = Inside(PreviewRect(page, IDC_TYRES_LEFT_PREVIEW), x, y);
  const bool onRight = Inside(PreviewRect(page, RightPreview()), x, y);
  if (!onLeft && !onRight) return;
  const Side& side = onLeft ? state.left : state.right;
  const TyreGraphic graphic = onLeft ? TYRE_SOFTWARE_TEXTURE : RightGraphic();
  if (SlotState(graphic) == SLOT_EMPTY || !side.display) {
    PromptBeep(MB_OK);
    return;
  }
  const RECT r = PreviewRect(page, onLeft ? IDC_TYRES_LEFT_PREVIEW : RightPreview());
  // Picks the half under the pointer: in a preview 300 pixels high, offset 149 gives 298 / 300 = 0
  // and offset 150 gives 1. Inside excludes the bottom edge, so the result cannot reach 2, and it
  // also guarantees a height above zero for the division.
  const int q = (2 * (y - r.top)) / (r.bottom - r.top);
  const int cw = r.right - r.left;
  POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // The enlarged view is given screen coordinates, whereas the preview rectangle is in the page's
  // client coordinates.
  ClientToScreen(page, &centre);
  // The sizes follow the preview's width and keep the half's proportions. For a preview 100 wide,
  // the Software half appears at 220 by 220, the Hardware half at 300 by 281 (512 to 480) and the
  // rain half at 220 by 171 (256 to 200), the fractions being cut off.
  if (graphic == TYRE_SOFTWARE_TEXTURE)
    ShowEnlargedView(page, side.display, 0, 256 * q, 256, 256, centre.x, centre.y, 22 * cw / 10, 22 * cw / 10);
  else if (graphic == TYRE_HARDWARE_TEXTURE)
    ShowEnlargedView(page, side.display, 0, 480 * q, 512, 480, centre.x, centre.y, 3 * cw, 1440 * cw / 512);
  else
    ShowEnlargedView(page, side.display, 0, 200 * q, 256, 200, centre.x, centre.y, 22 * cw / 10, 22 * cw * 200 / 2560);
}

// A bitmap or JAM file dropped on a preview loads into that side as its "Charger" would.
void OnDropFiles(HWND page, TyresPage& state, HDROP drop) {
  // Only the first of several dropped files is used.
  const std::wstring name = DroppedFileName(drop, 0);
  POINT at{};
  const bool named = !name.empty();
  const bool inside = DragQueryPoint(drop, &at) != FALSE;
  // Releases the drop handle, so the name and the point have to be read before it. It stands ahead
  // of the early returns so that a refused drop is released too.
  DragFinish(drop);
  if (!named || !inside) return;
  const std::string path = PathFromWide(name);
  if (FileKind(path) != FILE_KIND_BMP && FileKind(path) != FILE_KIND_JAM) return;
  if (Inside(PreviewRect(page, IDC_TYRES_LEFT_PREVIEW), at.x, at.y))
    LoadPath(page, state, LeftCommand(state), path);
  else if (Inside(PreviewRect(page, RightPreview()), at.x, at.y))
    LoadPath(page, state, RightCommand(state), path);
}

// --- Life cycle ---------------------------------------------------------------------------------

void UseBuffers(TyresPage& state) {
  uint8_t* work = App().tyresPageWork;
  if (!work) {
    // ownBuffer keeps this memory alive for as long as the page state exists. A buffer supplied by
    // the shell is not owned here.
    state.ownBuffer.assign(TYRES_PAGE_WORK_SIZE, 0);
    work = state.ownBuffer.data();
  }
  // The Software texture, then the right-hand texture (the Hardware one, or the rain one in its
  // first bytes); the work image after them is the operations' own.
  state.left.texture = work;
  state.right.texture = work + TyreGraphicSize(TYRE_SOFTWARE_TEXTURE);
}

BOOL OnTyresInit(HWND page, LPARAM tab) {
  auto* state = new TyresPage;
  state->tab = static_cast<int>(tab);
  // Stored before the controls are touched, so that messages they send during the setup below
  // already find the state.
  SetWindowLongPtrW(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  const POINT origin = PageOriginFor(state->tab);
  SetWindowPos(page, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Must come before ShowBoth, whose fetches copy into the texture pointers set here.
  UseBuffers(*state);
  // The set is chosen afresh each time the page is created, while leftMode and rightMode keep
  // their last values and CheckButtons shows them again.
  currentSet = FirstSet();
  CheckButtons(page, *state);
  ShowBoth(page, *state);
  SendDlgItemMessageW(page, IDC_TYRES_NAME, EM_LIMITTEXT, TYRE_NAME_LIMIT, 0);
  ShowNames(page, *state);
  ShowRightArea(page);
  SetTimer(page, BLINK_TIMER, GetCaretBlinkTime(), nullptr);
  DragAcceptFiles(page, TRUE);
  // FALSE tells the dialog manager not to set the keyboard focus itself.
  return FALSE;
}

// Changes the set from code instead of by a click, so the radio buttons must be checked here too.
// currentSet goes first because all the calls after it read it.
void ShowSet(HWND page, TyresPage& state, int set) {
  currentSet = set;
  CheckButtons(page, state);
  ShowBoth(page, state);
  ShowNames(page, state);
  InvalidateRect(page, nullptr, FALSE);
}

void OnReloaded(HWND page, TyresPage& state) { ShowSet(page, state, FirstSet()); }

// Ignores a set outside the range, and the one already shown, which needs no new fetch.
void OnShowSet(HWND page, TyresPage& state, int set) {
  if (set >= 0 && set < TYRE_SET_COUNT && set != currentSet) ShowSet(page, state, set);
}

void OnTyresDestroy(HWND page) {
  TyresPage* state = PageOf(page);
  // Cleared before anything is freed: a message arriving later gets null from PageOf and is left
  // unhandled instead of reaching deleted state.
  SetWindowLongPtrW(page, GWLP_USERDATA, 0);
  KillTimer(page, BLINK_TIMER);
  if (!state) return;
  ReleaseDisplayBitmap(state->left.display);
  ReleaseDisplayBitmap(state->right.display);
  FreePageBuffer(state->tab);
  delete state;
}

}  // namespace

INT_PTR CALLBACK TyresPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnTyresInit(page, lParam);
  TyresPage* state = PageOf(page);
  // Messages sent before WM_INITDIALOG or after the state is gone are left to the default
  // handling.
  if (!state) return FALSE;
  switch (message) {
    case WM_COMMAND:
      OnTyresCommand(page, *state, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_PAINT:
      OnPaint(page, *state);
      return TRUE;
    case WM_PRINTCLIENT:
      // Draws into the caller's device context, so there is no BeginPaint and EndPaint pair as in
      // OnPaint.
      DrawPage(page, *state, reinterpret_cast<HDC>(wParam));
      return TRUE;
    case WM_TIMER:
      if (wParam == BLINK_TIMER) OnBlink(page, *state);
      return TRUE;
    case WM_RBUTTONDOWN:
      // The casts to short keep the sign of the two packed coordinates.
      OnRightButton(page, *state, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      return TRUE;
    case WM_DROPFILES:
      OnDropFiles(page, *state, reinterpret_cast<HDROP>(wParam));
      return TRUE;
    case MSG_CARSET_RELOADED:
      OnReloaded(page, *state);
      return TRUE;
    case MSG_QUERY_PAGE_VIEW:
      // A dialog procedure's return value only says that the message was handled; the answer
      // itself goes through DWLP_MSGRESULT. The view is the set counted from 1, and
      // MSG_SHOW_PAGE_VIEW takes the same number and subtracts the 1, so a view of 0 becomes set
      // -1 and is ignored.
      SetWindowLongPtrW(page, DWLP_MSGRESULT, currentSet + 1);
      return TRUE;
    case MSG_SHOW_PAGE_VIEW:  // an undone step shows the tyre set it was made on
      OnShowSet(page, *state, static_cast<int>(wParam) - 1);
      return TRUE;
    case MSG_CONFIG_CHANGED:
      // Only the buttons and notices are updated, since import and export depend on exeStatus. The
      // pictures are not fetched again.
      UpdateLeft(page, *state);
      UpdateRight(page, *state);
      return TRUE;
    case WM_DESTROY:
      OnTyresDestroy(page);
      return TRUE;
  }
  return FALSE;
}
