/*
 * Finds the file behind a livery slot, reports the trouble of a fetch in one box, and serves the
 * previews, variant buttons and dropped files of a page. A report is begun before the fetch,
 * passed to GatherSlotMessage as its context, then given to ShowSlotFetchReport. Game folder,
 * document path and executable status are read from App() on each call, so nothing is cached here.
 */
#include "ui/livery_page.h"

#include <shellapi.h>

#include <cmath>

#include "game/game_status.h"
#include "graphics/jam_names.h"
#include "livery/livery_graphic.h"
#include "platform/work_files.h"
#include "ui/app_globals.h"
#include "ui/ui_prompts.h"
#include "ui/user_dialogs.h"
#include "ui/wide_text.h"

std::string LiveryGameFile(SlotGraphic graphic, int index, GraphicsVariant variant) {
  LiveryShape shape;
  const char* game = App().gameFolder;
  if (!game || !game[0] || !LiveryShapeOf(graphic, index, variant, shape)) return "";
  return JamPath(game, shape.jamId, variant);
}

SlotFetchReport BeginSlotFetchReport(HWND page, SlotGraphic graphic, int index, GraphicsVariant variant) {
  AppState& app = App();
  SlotFetchReport report;
  report.page = page;
  const SlotRef slot = LiverySlot(app, graphic, index, variant);
  // A slot without a state counts as empty; its file stays blank, and ShowSlotFetchReport then
  // shows the message without a file name.
  switch (slot.state ? *slot.state : SLOT_EMPTY) {
    case SLOT_GAME: report.file = LiveryGameFile(graphic, index, variant); break;
    case SLOT_CARSET: report.file = app.documentPath ? app.documentPath : ""; break;
    case SLOT_EMPTY: break;
    default:
      if (slot.path && slot.path[0]) report.file = slot.path;
      else if (app.documentPath) report.file = app.documentPath;  // a conversion of the car set's picture
  }
  return report;
}

void GatherSlotMessage(void* report, unsigned stringId) {
  auto* gathered = static_cast<SlotFetchReport*>(report);
  if (gathered->first == 0) gathered->first = stringId;
}

void ShowSlotFetchReport(const SlotFetchReport& report) {
  if (report.first == 0) return;
  if (report.file.empty()) ShowError(report.page, report.first);
  else ShowFileError(report.page, report.first, report.file);
}

bool GameFilesUsable() {
  const int32_t status = App().exeStatus;
  return status != EXE_UNKNOWN_VERSION && status != EXE_NOT_FOUND;
}

bool GameTablesUsable() { return App().exeStatus == EXE_V100 || App().exeStatus == EXE_V113; }

void FillPreviewFace(HDC dc, const RECT& area) { FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE)); }

void InvalidatePreview(HWND page, int control) {
  RECT r;
  GetPreviewRect(page, control, r);
  InvalidateRect(page, &r, FALSE);
}

void CheckVariantButton(HWND page, int softwareButton, GraphicsVariant variant) {
  // The Hardware button's id must directly follow the Software one: with 1200 for Software,
  // Hardware checks 1201 and clears 1200.
  CheckRadioButton(page, softwareButton, softwareButton + 1, softwareButton + (variant == VARIANT_HARDWARE ? 1 : 0));
}

GraphicsVariant CheckedVariant(HWND page, int softwareButton) {
  return IsDlgButtonChecked(page, softwareButton + 1) == BST_CHECKED ? VARIANT_HARDWARE : VARIANT_SOFTWARE;
}

bool TakeDroppedImageFile(HWND page, HDROP drop, int control, std::string& path) {
  POINT at{};
  const bool inClient = DragQueryPoint(drop, &at) != FALSE;
  const std::wstring name = DroppedFileName(drop, 0);
  // DragFinish frees the drop, so the point and name are read first; finishing before the checks
  // releases refused drops too.
  DragFinish(drop);
  if (!inClient || name.empty()) return false;
  RECT area;
  GetPreviewRect(page, control, area);
  if (!PointInside(area, at)) return false;
  path = PathFromWide(name);
  // The path is already written here, so the caller may use it only when the result is true.
  const int kind = FileKind(path);
  return kind == FILE_KIND_BMP || kind == FILE_KIND_JAM;
}

void BeepNothing() { PromptBeep(MB_OK); }

// The cast alone would cut towards zero; here 2.5 gives floor(3.0) = 3 and -2.5 gives ceil(-3.0) =
// -3.
int RoundedInt(double value) { return static_cast<int>(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5)); }

POINT MessagePoint(LPARAM lParam) {
  // The casts to short keep the sign: 0xFFFB is -5, a point left of the page, not 65531.
  return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

bool PointInside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
