/*
 * Lets the user edit the current team's pit crew: a picture in a hardware and a software variant,
 * and the colour ramps of the body parts, picked on a preview and a palette grid. Window state
 * lives in a PitCrewPage hung on the window, slot states and colours in the team record, and the
 * selected part in a variable that outlives the page. Picture commands work on a copy that
 * replaces the page's picture only on success; ramp changes go through SetRampStart, which redraws
 * the preview. ShowVariant fetches the stored picture, and painting only copies bitmaps made
 * beforehand. A new team or car set drops the held pictures and runs the same loading again.
 */
#include "ui/dither_choice.h"
#include "ui/pit_crew_page.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "document/slots.h"
#include "graphics/game_palette.h"
#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "livery/crew_colours.h"
#include "livery/crew_textures.h"
#include "livery/pit_crew.h"
#include "resources/ids_graphics.h"
#include "resources/ids_pit_crew.h"
#include "ui/app_globals.h"
#include "ui/crew_start_up.h"
#include "ui/display.h"
#include "ui/main_window.h"
#include "ui/undo_commands.h"
#include "ui/page_host.h"
#include "ui/page_support.h"
#include "ui/start_up.h"
#include "ui/ui_prompts.h"
#include "ui/user_dialogs.h"
#include "ui/wide_text.h"
#include "ui/game_change_messages.h"
#include "transfer/page_exports.h"

namespace {

constexpr int GRID_COLUMNS = 16;
constexpr int GRID_ROWS = 13;
// A cell's number is also its palette index, counted along the rows: cell 35 is row 2, column 3.
constexpr int GRID_CELLS = GRID_COLUMNS * GRID_ROWS;  // 208
constexpr UINT_PTR BLINK_TIMER = 1;
// The blinking frame in picture pixels: the top half spans y 4 to 252, the bottom half 258 to 506.
// DrawImageFrame is given the picture's size along with it.
constexpr int FRAME_X = 2, FRAME_TOP_Y = 4, FRAME_BOTTOM_Y = 258, FRAME_W = 166, FRAME_H = 248;
// Factors applied to the on-screen size of the area when its enlarged view is opened.
constexpr double PREVIEW_ZOOM = 1.9, PICTURE_ZOOM = 2.1;

// The selected body part, as its colour block: kept for the whole run.
int selectedBlock = 11;

struct PitCrewPage {
  int tab = 0;
  // Set while the page writes its own controls; OnCommand ignores what arrives meanwhile.
  bool filling = false;
  GraphicsVariant variant = VARIANT_HARDWARE;
  // Also the offset of the chosen radio from IDC_CREW_MODE_WHOLE; it tells the picture commands
  // which halves they are about.
  int mode = CREW_MODE_WHOLE;
  bool blink = false;
  // Owned by the page and freed in OnDestroy: the first two by ReleaseDisplayBitmap, the grid by
  // DeleteObject.
  HBITMAP pictureBitmap = nullptr, previewBitmap = nullptr, gridBitmap = nullptr;
  std::vector<RECT> cells;  // page coordinates; empty when they could not be made
  // Indexed by variant. An empty vector means that nothing is held for the current team;
  // CurrentPicture then supplies a blank.
  std::vector<uint8_t> pictures[2];
  // Load buffer of ShowVariant, so a load that fails does not spoil the picture already held.
  std::vector<uint8_t> work;
  // The preview keeps its original pixel values, from which the part under the mouse is found;
  // recoloured is the copy that is displayed.
  std::vector<uint8_t> preview, recoloured;
  bool hasPreview = false;
};

PitCrewPage* PageOf(HWND page) { return reinterpret_cast<PitCrewPage*>(GetWindowLongPtrW(page, GWLP_USERDATA)); }
int Team() { return static_cast<int>(App().currentTeam); }
TeamRecord& CurrentTeam() { return App().teams[Team()]; }
uint16_t SlotState(GraphicsVariant v) { return CurrentTeam().pitCrewState[v]; }
std::string CacheFile(unsigned id) {
  const CrewCaches caches = CrewCachesWithSettings(App().settingsPath);
  // Id 118 is the standard crew; any other id gives the colour preview's cache.
  return id == 118 ? caches.standardCrew : caches.colourPreview;
}

RECT AreaOf(HWND page, int control) {
  RECT r;
  GetPreviewRect(page, control, r);
  return r;
}

void Repaint(HWND page, int control) {
  const RECT r = AreaOf(page, control);
  // No background erase, which avoids flicker. Draw must therefore cover the area itself, also
  // when there is no picture.
  InvalidateRect(page, &r, FALSE);
}

// Fits the showMessage callback of SlotFetchOptions; the context has to be the page's window
// handle.
void ShowMessage(void* context, unsigned id) { ShowError(static_cast<HWND>(context), id); }

// --- Showing the picture ------------------------------------------------------------------------

void UpdateControls(HWND page, PitCrewPage& state) {
  const GraphicsVariant v = state.variant;
  const uint16_t slot = SlotState(v);
  ShowControl(page, IDC_CREW_NO_SOFTWARE, v == VARIANT_SOFTWARE && slot == SLOT_EMPTY);
  ShowControl(page, IDC_CREW_NO_HARDWARE, v == VARIANT_HARDWARE && slot == SLOT_EMPTY);
  // Not the same as an empty slot: the slot names a picture, but no bitmap of it could be shown.
  ShowControl(page, IDC_CREW_PICTURE_MISSING, slot != SLOT_EMPTY && !state.pictureBitmap);
  ShowControl(page, IDC_CREW_PREVIEW_MISSING, !state.previewBitmap);
  ShowControl(page, IDC_CREW_GRID_MISSING, !state.gridBitmap);
  const bool game = App().exeStatus >= 0;
  // Everything in the id range is enabled first and then restricted line by line, so this loop
  // must stay ahead of the conditions. A button without a condition below stays enabled.
  for (int id = IDC_CREW_IMPORT; id <= IDC_CREW_COPY; ++id) EnableWindow(GetDlgItem(page, id), TRUE);
  EnableWindow(GetDlgItem(page, IDC_CREW_IMPORT), game && slot != SLOT_GAME);
  EnableWindow(GetDlgItem(page, IDC_CREW_EXPORT), game && slot != SLOT_GAME && slot != SLOT_EMPTY);
  EnableWindow(GetDlgItem(page, IDC_CREW_COLOURS_IMPORT), game);
  EnableWindow(GetDlgItem(page, IDC_CREW_COLOURS_EXPORT), game);
  EnableWindow(GetDlgItem(page, IDC_CREW_SAVE), slot != SLOT_EMPTY);
  EnableWindow(GetDlgItem(page, IDC_CREW_REMOVE), slot != SLOT_EMPTY);
  const uint16_t hw = SlotState(VARIANT_HARDWARE), sw = SlotState(VARIANT_SOFTWARE);
  // Converting needs the source variant on screen, a filled slot, and a picture that is not itself
  // the result of a conversion.
  EnableWindow(GetDlgItem(page, IDC_CREW_MAKE_SOFTWARE),
               v == VARIANT_HARDWARE && hw != SLOT_EMPTY && hw != SLOT_CONVERTED);
  EnableWindow(GetDlgItem(page, IDC_CREW_MAKE_HARDWARE),
               v == VARIANT_SOFTWARE && sw != SLOT_EMPTY && sw != SLOT_CONVERTED);
}

void ShowVariant(HWND page, PitCrewPage& state) {
  AppState& app = App();
  const GraphicsVariant v = state.variant;
  if (SlotState(v) != SLOT_EMPTY) {
    SlotFetchOptions options;
    options.askMessages = true;
    options.askRepair = true;
    options.documentVersion = app.documentVersion;
    options.showMessage = ShowMessage;
    options.messageContext = page;
    // Sized for this variant before the load, which writes through a bare pointer.
    state.work.assign(CrewPictureSize(v), 0);
    bool has = false;
    // Both are needed: the call must succeed and must also report that there is a picture.
    if (LoadTeamPitCrew(app, Team(), v, options, state.work.data(), has) && has) {
      state.pictures[v] = state.work;
      MakeDisplayBitmap(state.pictures[v].data(), state.pictureBitmap);
    }
  }
  // The state is read again here and not handled in an else branch, so a slot that became empty
  // during the load is covered too.
  if (SlotState(v) == SLOT_EMPTY) ReleaseDisplayBitmap(state.pictureBitmap);
  UpdateControls(page, state);
}

// The page's picture became `picture`: keep it, make its display bitmap, tell the document.
void TakePicture(HWND page, PitCrewPage& state, GraphicsVariant v, const std::vector<uint8_t>& picture) {
  state.pictures[v] = picture;
  // The bitmap belongs to the variant on screen; a picture for the other one is only kept.
  if (v == state.variant) MakeDisplayBitmap(state.pictures[v].data(), state.pictureBitmap);
  MarkDocumentChanged(SlotStepName(IDS_STEP_PIT_CREW, v, Team()));
  UpdateControls(page, state);
  Repaint(page, IDC_CREW_PICTURE);
}

// The shown variant's current picture (blank when the slot is empty).
std::vector<uint8_t> CurrentPicture(const PitCrewPage& state) {
  // A copy, so a command can write into it and fail without harming what the page holds.
  std::vector<uint8_t> picture = state.pictures[state.variant];
  // Also true for a vector that was cleared on a change of team, which has size 0.
  if (picture.size() != CrewPictureSize(state.variant)) {
    picture.assign(CrewPictureSize(state.variant), 0);
    MakeBlankCrewPicture(picture.data(), state.variant);
  }
  return picture;
}

void SelectVariant(HWND page, PitCrewPage& state, GraphicsVariant v) {
  // Set before ShowVariant, which loads and enables according to it.
  state.variant = v;
  state.filling = true;
  CheckRadioButton(page, IDC_CREW_SOFTWARE, IDC_CREW_HARDWARE, v == VARIANT_SOFTWARE ? IDC_CREW_SOFTWARE : IDC_CREW_HARDWARE);
  state.filling = false;
  ShowVariant(page, state);
  Repaint(page, IDC_CREW_PICTURE);
}

GraphicsVariant ChosenVariant() {
  // Hardware wins when both slots are filled and also when both are empty; software is chosen only
  // when it alone has a picture.
  if (SlotState(VARIANT_HARDWARE) != SLOT_EMPTY) return VARIANT_HARDWARE;
  if (SlotState(VARIANT_SOFTWARE) != SLOT_EMPTY) return VARIANT_SOFTWARE;
  return VARIANT_HARDWARE;
}

// --- The colour preview and the grid --------------------------------------------------------------

void RefreshPreview(HWND page, PitCrewPage& state) {
  if (state.hasPreview) {
    // Starts from the untouched preview each time. Recolouring the previous result would work on
    // pixels whose original part values are already gone.
    state.recoloured = state.preview;
    RecolourCrew(state.recoloured.data(), CREW_PREVIEW_WIDTH, CREW_PREVIEW_HEIGHT, CurrentTeam().pitCrewColours);
    MakeDisplayBitmap(state.recoloured.data(), state.previewBitmap);
  }
  Repaint(page, IDC_CREW_PREVIEW);
  // The grid is repainted too, because its white frames mark the ramp of the selected part.
  Repaint(page, IDC_CREW_GRID);
}

void LoadPreview(HWND page, PitCrewPage& state) {
  state.preview.assign(DibSize(CREW_PREVIEW_WIDTH, CREW_PREVIEW_HEIGHT, VARIANT_SOFTWARE), 0);
  state.hasPreview = LoadColourPreview(App().gameFolder, CacheFile(119), state.preview.data());
  // The old bitmap would otherwise stay on screen, and with it UpdateControls would not report the
  // preview as missing.
  if (!state.hasPreview) ReleaseDisplayBitmap(state.previewBitmap);
  RefreshPreview(page, state);
  UpdateControls(page, state);
}

void MakeGrid(HWND page, PitCrewPage& state) {
  const RECT area = AreaOf(page, IDC_CREW_GRID);
  const int w = area.right - area.left, h = area.bottom - area.top;
  try {
    state.cells.resize(GRID_CELLS);
  } catch (...) {
    // Without cells the grid is still drawn below, but presses on it are ignored and no ramp is
    // framed.
    state.cells.clear();
    ShowError(MainWindow(), 1002);
  }
  for (int k = 0; k < static_cast<int>(state.cells.size()); ++k) {
    const int r = k / GRID_COLUMNS, c = k % GRID_COLUMNS;
    // Multiplying before dividing spreads the rounding over the row: with w = 165 the edges fall
    // at 0, 10, 20, 30, 41. Neighbours share an edge value, and since PtInRect leaves out right
    // and bottom, a point on it belongs to one cell. These are page coordinates, for mouse and
    // frames.
    state.cells[k] = RECT{area.left + (w - 1) * c / GRID_COLUMNS, area.top + (h - 1) * r / GRID_ROWS,
                          area.left + (w - 1) * (c + 1) / GRID_COLUMNS, area.top + (h - 1) * (r + 1) / GRID_ROWS};
  }
  HDC screen = GetDC(page);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, w, h};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  for (int k = 0; k < GRID_CELLS; ++k) {
    const int r = k / GRID_COLUMNS, c = k % GRID_COLUMNS;
    // The same edges in bitmap coordinates, without the area's offset. Starting one pixel further
    // in leaves the black lines between the colours.
    RECT inside{(w - 1) * c / GRID_COLUMNS + 1, (h - 1) * r / GRID_ROWS + 1, (w - 1) * (c + 1) / GRID_COLUMNS,
                (h - 1) * (r + 1) / GRID_ROWS};
    HBRUSH brush = CreateSolidBrush(RGB(PaletteRed(k), PaletteGreen(k), PaletteBlue(k)));
    FillRect(dc, &inside, brush);
    DeleteObject(brush);
  }
  // The bitmap has to leave this DC before Draw can select it into another one, and before the DC
  // is deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(page, screen);
  if (state.gridBitmap) DeleteObject(state.gridBitmap);
  state.gridBitmap = bitmap;
}

void FillPartList(HWND page, PitCrewPage& state) {
  state.filling = true;
  HWND list = GetDlgItem(page, IDC_CREW_PARTS);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  for (const CrewPart& part : CREW_PARTS) {
    const std::wstring label = WideFromCp1252(TemplateText(page, IDC_CREW_PART_LABEL_FIRST + part.item));
    const LRESULT at = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
    // The block travels as item data at the position the list returned, so OnPartList need not
    // know how list positions relate to blocks.
    SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(at), part.block);
  }
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(CrewPartItem(selectedBlock)), 0);
  state.filling = false;
}

void SelectBlock(HWND page, PitCrewPage& state, int block) {
  // The counterpart of OnPartList: here the page picks the part and moves the list to it.
  selectedBlock = block;
  state.filling = true;
  SendDlgItemMessageW(page, IDC_CREW_PARTS, CB_SETCURSEL, static_cast<WPARAM>(CrewPartItem(block)), 0);
  state.filling = false;
  Repaint(page, IDC_CREW_GRID);
}

void SetRampStart(HWND page, PitCrewPage& state, int value) {
  // A reference into the team record, so the assignment below changes the document directly.
  uint8_t& start = CurrentTeam().pitCrewColours[selectedBlock];
  // Picking the start that is already set leaves the document unmarked, so no empty change is
  // reported.
  if (start == value) return;
  start = static_cast<uint8_t>(value);
  MarkDocumentChanged(TeamStepName(IDS_STEP_PIT_CREW_COLOURS, Team()));
  RefreshPreview(page, state);
}

// The block under a point of the preview area, or -1 (no part, or outside the image).
int PreviewBlockAt(HWND page, const PitCrewPage& state, POINT at) {
  const RECT area = AreaOf(page, IDC_CREW_PREVIEW);
  // Besides a missing preview this rules out an empty area, whose width or height is divided by
  // below.
  if (!state.hasPreview || area.right <= area.left || area.bottom <= area.top) return -1;
  const int column = (at.x - area.left) * CREW_PREVIEW_WIDTH / (area.right - area.left);
  const int row = (at.y - area.top) * CREW_PREVIEW_HEIGHT / (area.bottom - area.top);
  // Left and top are tested on the point itself: integer division rounds towards zero, so a point
  // just outside can still come out as column or row 0.
  if (at.x < area.left || at.y < area.top || column >= CREW_PREVIEW_WIDTH || row >= CREW_PREVIEW_HEIGHT) return -1;
  const uint8_t* pixels = DibPixels(state.preview.data());
  // The rows are stored bottom up, so screen row 0 is the last one stored. The stride is used, not
  // the width, because DIB rows are padded to four bytes.
  const uint8_t p = pixels[DibStride(CREW_PREVIEW_WIDTH, 8) * (CREW_PREVIEW_HEIGHT - 1 - row) + column];
  return CrewBlockOfPixel(p);
}

void OnPreviewPress(HWND page, PitCrewPage& state, POINT at, bool right, bool twice) {
  if (!state.previewBitmap) {
    // A double click arrives as a press followed by a double-click message; staying silent on the
    // second gives one beep and not two.
    if (!twice) PromptBeep(MB_OK);
    return;
  }
  const int block = PreviewBlockAt(page, state, at);
  const int current = CurrentTeam().pitCrewColours[selectedBlock];
  if (block == selectedBlock) {
    // Double clicks count here as well, so quick clicking on the selected part moves one ramp for
    // each click.
    SetRampStart(page, state, right ? PreviousRampStart(current) : NextRampStart(current));
  } else if (block >= 0) {
    // Another part is selected by a double click only; the first press of it does nothing.
    if (twice) SelectBlock(page, state, block);
  } else if (!twice) {
    if (!right) {
      PromptBeep(MB_OK);
      return;
    }
    // Right press beside the parts: opens the enlarged view at the mouse, in screen coordinates.
    const RECT area = AreaOf(page, IDC_CREW_PREVIEW);
    POINT screen = at;
    ClientToScreen(page, &screen);
    ShowEnlargedView(page, state.previewBitmap, 0, 0, CREW_PREVIEW_WIDTH, CREW_PREVIEW_HEIGHT, screen.x, screen.y,
                     static_cast<int>((area.right - area.left) * PREVIEW_ZOOM),
                     static_cast<int>((area.bottom - area.top) * PREVIEW_ZOOM));
  }
}

void OnGridPress(HWND page, PitCrewPage& state, POINT at) {
  for (int k = 0; k < static_cast<int>(state.cells.size()); ++k)
    if (PtInRect(&state.cells[k], at) && k >= CREW_PICK_FIRST && k <= CREW_PICK_LAST) {
      SetRampStart(page, state, k);
      return;
    }
  PromptBeep(MB_OK);
}

void OnPicturePress(HWND page, PitCrewPage& state, bool right) {
  if (!right) return;
  if (SlotState(state.variant) == SLOT_EMPTY || !state.pictureBitmap) {
    PromptBeep(MB_OK);
    return;
  }
  const RECT area = AreaOf(page, IDC_CREW_PICTURE);
  // Unlike the preview's enlarged view, which opens at the mouse, this one is placed by the middle
  // of the picture area.
  POINT centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  ClientToScreen(page, &centre);
  ShowEnlargedView(page, state.pictureBitmap, 0, 0, CREW_PICTURE_WIDTH, CREW_PICTURE_HEIGHT, centre.x, centre.y,
                   static_cast<int>((area.right - area.left) * PICTURE_ZOOM),
                   static_cast<int>((area.bottom - area.top) * PICTURE_ZOOM));
}

void OnMouse(HWND page, PitCrewPage& state, LPARAM lParam, bool right, bool twice) {
  // The coordinates are signed 16-bit values. Without the cast to short a position of -1 would
  // read as 65535.
  const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  const RECT preview = AreaOf(page, IDC_CREW_PREVIEW), grid = AreaOf(page, IDC_CREW_GRID),
             picture = AreaOf(page, IDC_CREW_PICTURE);
  if (PtInRect(&preview, at))
    OnPreviewPress(page, state, at, right, twice);
  else if (PtInRect(&grid, at)) {
    // With no cells the press is dropped silently; MakeGrid has already shown the error.
    if (!state.cells.empty() && !twice) OnGridPress(page, state, at);
  } else if (PtInRect(&picture, at) && !twice)
    OnPicturePress(page, state, right);
}

// --- Commands on the picture ----------------------------------------------------------------------

// The game's JAM files of the chosen halves, one a line: what a failed import or export is about.
std::string CrewJamFiles(GraphicsVariant variant, int halves) {
  std::string files;
  // The halves are a bit mask. With both bits set the result is two paths with a line break
  // between them and none at the end.
  for (int half : {CREW_HALF_TOP, CREW_HALF_BOTTOM})
    if (halves & half) {
      if (!files.empty()) files += '\n';
      files += JamPath(App().gameFolder, CrewHalfJamId(Team(), half), variant);
    }
  return files;
}

void OnImport(HWND page, PitCrewPage& state) {
  // The import gets the current picture and the mode, so what it does not overwrite, such as the
  // other half, stays as it was.
  std::vector<uint8_t> picture = CurrentPicture(state);
  unsigned message = 0;
  if (!ImportCrewFromGame(App(), Team(), state.variant, state.mode, picture.data(), message)) {
    ShowFileError(page, IDS_JAM_IMPORT_FAILED, CrewJamFiles(state.variant, CrewHalvesOfMode(state.mode)));
    return;
  }
  TakePicture(page, state, state.variant, picture);
}

// "Exporter" as one journalled change of the team's crew JAM files of the variant.
void OnExport(HWND page, PitCrewPage& state) {
  if (SlotState(state.variant) == SLOT_EMPTY) return;
  struct Export {
    std::vector<uint8_t> picture;
    GraphicsVariant variant;
    // The writer gets all it needs through one context pointer, since its lambda captures nothing.
    // The job lives on this function's stack and is used by the call below before it goes.
    int halves;
  } job{CurrentPicture(state), state.variant, CrewHalvesOfMode(state.mode)};
  const MessageWriter write = [](void* c) -> unsigned {
    const Export& e = *static_cast<Export*>(c);
    // A writer answers 0 for success and otherwise the id of the message to show.
    return WriteTeamCrewJams(App().gameFolder, e.picture.data(), Team(), e.variant, e.halves) ? 0 : IDS_JAM_WRITE_FAILED;
  };
  ShowGameChangeOutcome(page, ExportItemJournalled(App(), TK_PIT_CREW, Team(), state.variant, write, &job, IDS_JAM_WRITE_FAILED),
                        IDS_FILE_MODIFIED, CrewJamFiles(state.variant, CrewHalvesOfMode(state.mode)));
}

void OnLoad(HWND page, PitCrewPage& state) {
  std::string path;
  // Cancelling the file dialog leaves the page and the document as they are.
  if (!ChooseOpenFile(page, state.variant == VARIANT_HARDWARE ? IDS_CREW_OPEN_HARDWARE : IDS_CREW_OPEN_SOFTWARE,
                      IDS_CREW_OPEN_FILTER, path))
    return;
  std::vector<uint8_t> picture = CurrentPicture(state);
  unsigned message = 0;
  // On failure the reason comes back in message, and the half-written copy is dropped.
  if (!LoadCrewFile(App(), Team(), state.variant, state.mode, path, picture.data(), message)) {
    ShowError(page, message);
    return;
  }
  TakePicture(page, state, state.variant, picture);
}

void OnSave(HWND page, PitCrewPage& state) {
  if (SlotState(state.variant) == SLOT_EMPTY) return;
  std::string path;
  if (!ChooseSaveFile(page, state.variant == VARIANT_HARDWARE ? IDS_CREW_SAVE_HARDWARE : IDS_CREW_SAVE_SOFTWARE,
                      IDS_CREW_SAVE_FILTER, IDS_CREW_BMP_EXTENSION, path))
    return;
  // Any answer other than yes ends the command before a file is written.
  if (AskReplaceFile(page, path.c_str()) != IDYES) return;
  const std::vector<uint8_t> picture = CurrentPicture(state);
  if (!SaveCrewPart(App(), Team(), state.variant, state.mode, picture.data(), path))
    ShowError(page, IDS_BITMAP_SAVE_FAILED);
}

void OnRemove(HWND page, PitCrewPage& state) {
  if (SlotState(state.variant) == SLOT_EMPTY) return;
  if (AskYesNo(page, IDS_CREW_ASK_REMOVE) != IDYES) return;
  EmptySlot(PitCrewSlotRef(App(), Team(), state.variant));
  MarkDocumentChanged(SlotStepName(IDS_STEP_REMOVE_PIT_CREW, state.variant, Team()));
  std::fill(state.pictures[state.variant].begin(), state.pictures[state.variant].end(), 0);
  // With the slot now empty this releases the bitmap and updates the buttons, so Draw fills the
  // area with the dialog colour.
  ShowVariant(page, state);
  Repaint(page, IDC_CREW_PICTURE);
}

void OnCopy(HWND page, PitCrewPage& state) {
  // A fresh buffer and not the current picture: the standard crew replaces the whole, whatever
  // mode is chosen.
  std::vector<uint8_t> picture(CrewPictureSize(state.variant));
  if (!CopyStandardCrew(App(), Team(), state.variant, CacheFile(118), picture.data())) {
    ShowError(page, IDS_BITMAP_CONVERT_FAILED);
    return;
  }
  TakePicture(page, state, state.variant, picture);
}

void OnGenerate(HWND page, PitCrewPage& state, GraphicsVariant from) {
  // The source must be the variant on screen, because CurrentPicture returns only that one.
  if (state.variant != from || SlotState(from) == SLOT_EMPTY) return;
  const GraphicsVariant to = from == VARIANT_SOFTWARE ? VARIANT_HARDWARE : VARIANT_SOFTWARE;
  const std::vector<uint8_t> copy = CurrentPicture(state);
  std::vector<uint8_t> out(CrewPictureSize(to));
  if (!ConvertCrewVariant(App(), out.data(), copy.data(), from, Team())) {
    ShowError(page, IDS_BITMAP_CONVERT_FAILED);
    return;
  }
  state.pictures[to] = out;
  MarkDocumentChanged(SlotStepName(IDS_STEP_GENERATE_PIT_CREW, to, Team()));
  // The result is shown at once: the page switches to the variant just made, which also updates
  // the buttons.
  SelectVariant(page, state, to);
}

void OnColoursImport(HWND page, PitCrewPage& state) {
  if (!ImportCrewColours(App(), Team())) {
    ShowError(page, IDS_CREW_GAME_READ_FAILED);
    return;
  }
  MarkDocumentChanged(TeamStepName(IDS_STEP_PIT_CREW_COLOURS, Team()));
  // The imported colours go directly into the team record, so only the preview and the grid frames
  // need redrawing.
  RefreshPreview(page, state);
}

// The team's crew colours into the executable, as one journalled change.
void OnColoursExport(HWND page) {
  // Needs no context: team and executable are reached through App(). The answer follows the same
  // rule as in OnExport, 0 or a message id.
  const MessageWriter write = [](void*) -> unsigned { return ExportCrewColours(App(), Team()) ? 0 : IDS_CREW_GAME_WRITE_FAILED; };
  ShowGameChangeOutcome(page, PatchGameJournalled(App(), write, nullptr, IDS_CREW_GAME_WRITE_FAILED), IDS_FILE_MODIFIED);
}

void OnPartList(HWND page) {
  const LRESULT at = SendDlgItemMessageW(page, IDC_CREW_PARTS, CB_GETCURSEL, 0, 0);
  // No item is selected, so there is no block to read and the earlier choice stays.
  if (at == CB_ERR) return;
  selectedBlock = static_cast<int>(SendDlgItemMessageW(page, IDC_CREW_PARTS, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  Repaint(page, IDC_CREW_GRID);
}

void OnCommand(HWND page, PitCrewPage& state, int control, int notification) {
  if (state.filling) return;
  // The list reports with combo box codes, so it has to be handled before the BN_CLICKED test.
  if (control == IDC_CREW_PARTS) {
    if (notification == CBN_SELCHANGE) OnPartList(page);
    return;
  }
  if (notification != BN_CLICKED) return;
  switch (control) {
    case IDC_CREW_IMPORT: OnImport(page, state); return;
    case IDC_CREW_EXPORT: OnExport(page, state); return;
    case IDC_CREW_LOAD: OnLoad(page, state); return;
    case IDC_CREW_SAVE: OnSave(page, state); return;
    case IDC_CREW_REMOVE: OnRemove(page, state); return;
    case IDC_CREW_COPY: OnCopy(page, state); return;
    // The button names the target, the argument the source: making software starts from hardware.
    case IDC_CREW_MAKE_SOFTWARE: OnGenerate(page, state, VARIANT_HARDWARE); return;
    case IDC_CREW_MAKE_HARDWARE: OnGenerate(page, state, VARIANT_SOFTWARE); return;
    case IDC_CREW_COLOURS_IMPORT: OnColoursImport(page, state); return;
    case IDC_CREW_COLOURS_EXPORT: OnColoursExport(page); return;
    case IDC_CREW_SOFTWARE:
    case IDC_CREW_HARDWARE: {
      const GraphicsVariant v = control == IDC_CREW_SOFTWARE ? VARIANT_SOFTWARE : VARIANT_HARDWARE;
      // Pressing the radio that is already chosen does not load the picture again.
      if (v != state.variant) SelectVariant(page, state, v);
      return;
    }
    case IDC_CREW_MODE_WHOLE:
    case IDC_CREW_MODE_TOP:
    case IDC_CREW_MODE_BOTTOM:
      state.mode = control - IDC_CREW_MODE_WHOLE;
      Repaint(page, IDC_CREW_PICTURE);
      return;
  }
}

// --- Painting -------------------------------------------------------------------------------------

void Draw(HWND page, const PitCrewPage& state, HDC dc) {
  const RECT picture = AreaOf(page, IDC_CREW_PICTURE);
  // Serves WM_PAINT and WM_PRINTCLIENT alike, so it draws only into the DC it is given.
  if (SlotState(state.variant) != SLOT_EMPTY && state.pictureBitmap) {
    PaintImage(dc, picture.left, picture.top, picture.right, picture.bottom, state.pictureBitmap, 0, 0,
               CREW_PICTURE_WIDTH, CREW_PICTURE_HEIGHT);
    if (state.blink && state.mode != CREW_MODE_WHOLE)
      DrawImageFrame(dc, picture, FRAME_X, state.mode == CREW_MODE_TOP ? FRAME_TOP_Y : FRAME_BOTTOM_Y, FRAME_W, FRAME_H,
                     CREW_PICTURE_WIDTH, CREW_PICTURE_HEIGHT);
  } else {
    FillRect(dc, &picture, GetSysColorBrush(COLOR_BTNFACE));
  }
  const RECT preview = AreaOf(page, IDC_CREW_PREVIEW);
  if (state.previewBitmap)
    PaintImage(dc, preview.left, preview.top, preview.right, preview.bottom, state.previewBitmap, 0, 0,
               CREW_PREVIEW_WIDTH, CREW_PREVIEW_HEIGHT);
  const RECT grid = AreaOf(page, IDC_CREW_GRID);
  if (state.gridBitmap) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, state.gridBitmap);
    BitBlt(dc, grid.left, grid.top, grid.right - grid.left, grid.bottom - grid.top, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    const int start = CurrentTeam().pitCrewColours[selectedBlock];
    // Frames the 16 cells of the selected part's ramp, cut to 1 to 207: a start of 200 frames 200
    // to 207, a start of 0 frames 1 to 15. Without cells nothing is framed.
    for (int k = start; k < start + 16 && k < static_cast<int>(state.cells.size()); ++k)
      if (k >= 1 && k <= 207) FrameRect(dc, &state.cells[k], white);
  }
}

void OnPaint(HWND page, const PitCrewPage& state) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(page, &ps);
  Draw(page, state, dc);
  EndPaint(page, &ps);
}

void OnTimer(HWND page, PitCrewPage& state) {
  state.blink = !state.blink;
  // The frame appears only in the half modes, so in whole mode there is nothing to repaint.
  if (state.mode != CREW_MODE_WHOLE && state.pictureBitmap) Repaint(page, IDC_CREW_PICTURE);
}

// --- Life of the page -----------------------------------------------------------------------------

BOOL OnInit(HWND page, LPARAM tab) {
  auto* state = new PitCrewPage;
  state->tab = static_cast<int>(tab);
  // Stored before the controls are filled, because their notifications reach PitCrewPageProc and
  // need the state.
  SetWindowLongPtrW(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  const POINT origin = PageOriginFor(state->tab);
  SetWindowPos(page, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  PrepareCrewTexturesForPage(App().imageWork);
  // Made ahead of the preview, because LoadPreview ends in UpdateControls, which reports the grid
  // as missing while it has no bitmap.
  MakeGrid(page, *state);
  LoadPreview(page, *state);
  FillPartList(page, *state);
  state->filling = true;
  CheckRadioButton(page, IDC_CREW_MODE_WHOLE, IDC_CREW_MODE_BOTTOM, IDC_CREW_MODE_WHOLE);
  state->filling = false;
  SelectVariant(page, *state, ChosenVariant());
  // The frame blinks at the speed the user has set for the text caret.
  SetTimer(page, BLINK_TIMER, GetCaretBlinkTime(), nullptr);
  return FALSE;
}

void OnReloaded(HWND page, PitCrewPage& state) {
  // Both pictures came from the previous car set; cleared, they can no longer be taken for the new
  // one.
  state.pictures[0].clear();
  state.pictures[1].clear();
  const GraphicsVariant v = ChosenVariant();
  if (v != state.variant) {
    SelectVariant(page, state, v);
  }
  state.preview.clear();
  LoadPreview(page, state);
  // Needed even after SelectVariant was skipped: the variant may be the same, but the records
  // behind it are new.
  ShowVariant(page, state);
  Repaint(page, IDC_CREW_PICTURE);
  RefreshPreview(page, state);
}

void OnDestroy(HWND page) {
  PitCrewPage* state = PageOf(page);
  // Cleared first, so a message arriving during the clean-up finds no state.
  SetWindowLongPtrW(page, GWLP_USERDATA, 0);
  if (!state) return;
  KillTimer(page, BLINK_TIMER);
  ReleaseDisplayBitmap(state->pictureBitmap);
  ReleaseDisplayBitmap(state->previewBitmap);
  if (state->gridBitmap) DeleteObject(state->gridBitmap);
  FreePageBuffer(state->tab);
  delete state;
}

}  // namespace

INT_PTR CALLBACK PitCrewPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ShowDitherChoice(page);
    return OnInit(page, lParam);
  }
  // The dither choice gets the command first and needs no page state; what it does not take goes
  // on to OnCommand.
  if (message == WM_COMMAND && OnDitherChoiceCommand(page, wParam)) return TRUE;
  PitCrewPage* state = PageOf(page);
  if (!state) return FALSE;
  switch (message) {
    case WM_COMMAND: OnCommand(page, *state, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_LBUTTONDOWN: OnMouse(page, *state, lParam, false, false); return TRUE;
    case WM_RBUTTONDOWN: OnMouse(page, *state, lParam, true, false); return TRUE;
    case WM_LBUTTONDBLCLK: OnMouse(page, *state, lParam, false, true); return TRUE;
    case WM_RBUTTONDBLCLK: OnMouse(page, *state, lParam, true, true); return TRUE;
    case WM_PAINT: OnPaint(page, *state); return TRUE;
    case WM_PRINTCLIENT: Draw(page, *state, reinterpret_cast<HDC>(wParam)); return TRUE;
    case WM_TIMER: if (wParam == BLINK_TIMER) OnTimer(page, *state); return TRUE;
    case MSG_TEAM_SELECTED:
      // The pictures belong to the team left behind. The variant on screen is kept here, whereas a
      // reload chooses it afresh.
      state->pictures[0].clear();
      state->pictures[1].clear();
      ShowVariant(page, *state);
      Repaint(page, IDC_CREW_PICTURE);
      RefreshPreview(page, *state);
      return TRUE;
    case MSG_CARSET_RELOADED: OnReloaded(page, *state); return TRUE;
    // A dialog procedure hands its result back through DWLP_MSGRESULT and returns TRUE. One is
    // added so that variant 0 differs from the 0 of an unanswered message.
    case MSG_QUERY_PAGE_VIEW: SetWindowLongPtrW(page, DWLP_MSGRESULT, state->variant + 1); return TRUE;
    case MSG_SHOW_PAGE_VIEW: {  // an undone step shows the variant it was made in
      GraphicsVariant variant;
      if (AskedVariant(wParam, state->variant, variant)) SelectVariant(page, *state, variant);
      return TRUE;
    }
    // Several buttons depend on the state of the game's executable, so they are set again.
    case MSG_CONFIG_CHANGED: UpdateControls(page, *state); return TRUE;
    case WM_DESTROY: OnDestroy(page); return TRUE;
  }
  return FALSE;
}
