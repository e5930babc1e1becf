/*
 * Cuts, pastes and rearranges the 256 x 16 strips of the pit-stand sheet, and carries the pit-lane
 * order between the teams' pitPosition and the game executable. A position goes through
 * PIT_STRIP_ORDER to a strip number, and StripOffset turns that number into a place in the sheet's
 * pixel block. After a change of order, the sheets to be moved are fetched before the first is
 * rearranged. Each is rebuilt in a copy, stored, and then copied back over the caller's sheet.
 */
#include "livery/pit_stands.h"

#include <algorithm>

#include <cstring>
#include <vector>

#include "document/carset_ids.h"
#include "document/slots.h"
#include "game/exe_access.h"
#include "game/game_layout.h"
#include "game/game_tables.h"
#include "graphics/bitmap_file.h"
#include "graphics/game_palette.h"
#include "graphics/packed_dib.h"
#include "livery/livery_graphic.h"
#include "resources/ids_game.h"
#include "resources/string_table.h"
#include "text/display_format.h"

// A permutation of 0..10: position 0 shows strip 10 and position 7 shows strip 0. No strip
// repeats, so teams with different positions get different strips.
const int PIT_STRIP_ORDER[PIT_STRIP_COUNT] = {10, 2, 1, 4, 3, 6, 7, 0, 8, 9, 5};

namespace {

size_t StripBytes(GraphicsVariant variant) {
  return DibStride(PIT_SHEET_WIDTH, VariantBitCount(variant)) * PIT_STRIP_ROWS;
}

// Strip s covers picture rows 16 s .. 16 s + 15: in the bottom-up block, the rows from
// 176 - 16 (s + 1) up.
size_t StripOffset(GraphicsVariant variant, int strip) {
  // Strip 0 starts at memory row 160 and strip 10 at row 0. The strip must be checked first: 11
  // would give row -16, which the cast makes a huge offset.
  return DibStride(PIT_SHEET_WIDTH, VariantBitCount(variant)) *
         static_cast<size_t>(PIT_SHEET_ROWS - PIT_STRIP_ROWS * (strip + 1));
}

bool ValidStrip(int strip) { return strip >= 0 && strip < PIT_STRIP_COUNT; }

}  // namespace

int PitStripOfPosition(int position) {
  return position >= 0 && position < PIT_STRIP_COUNT ? PIT_STRIP_ORDER[position] : -1;
}

int PitStripOfTeam(const AppState& app, int team) {
  const int position = app.teams[team].pitPosition;
  // Team 3 with position 11 is looked up as position 3 and gets strip 4.
  return PitStripOfPosition(position < TEAM_COUNT ? position : team);
}

bool FetchPitStandImage(AppState& app, uint8_t* destination, GraphicsVariant variant, bool fallBack, bool showErrors,
                        SlotMessageSink sink, void* sinkContext, bool& hasImage) {
  // The index is 0 because one sheet serves all the teams.
  return FetchLiveryImage(app, GRAPHIC_PIT_STAND, 0, variant, destination, fallBack, showErrors, sink, sinkContext,
                          hasImage);
}

bool ConvertPitStandImage(AppState& app, uint8_t* destination, const uint8_t* source, GraphicsVariant sourceVariant) {
  return ConvertLiveryImage(app, GRAPHIC_PIT_STAND, 0, sourceVariant, source, destination);
}

void MakeEmptyPitSheet(uint8_t* sheet, GraphicsVariant variant) {
  MakeBlankImage(sheet, PIT_SHEET_WIDTH, PIT_SHEET_ROWS, COLOUR_TRANSPARENT, PALETTE_TRANSPARENT, variant);
}

bool ExtractPitStrip(const uint8_t* sheet, GraphicsVariant variant, int strip, uint8_t* image) {
  if (!ValidStrip(strip) || !DibMatches(sheet, PIT_SHEET_WIDTH, PIT_SHEET_ROWS, variant)) return false;
  WriteDibHeader(image, PIT_SHEET_WIDTH, PIT_STRIP_ROWS, variant);
  // Sheet and strip have the same width and bit depth, hence the same stride, so the strip's 16
  // rows are one unbroken run.
  std::memcpy(DibPixels(image), DibPixels(sheet) + StripOffset(variant, strip), StripBytes(variant));
  return true;
}

bool PastePitStrip(uint8_t* sheet, GraphicsVariant variant, int strip, const uint8_t* image) {
  // The image must have the sheet's variant, since StripBytes is worked out from it. Only pixels
  // are pasted; the sheet keeps its own header and colour table.
  if (!ValidStrip(strip) || !DibMatches(sheet, PIT_SHEET_WIDTH, PIT_SHEET_ROWS, variant) ||
      !DibMatches(image, PIT_SHEET_WIDTH, PIT_STRIP_ROWS, variant))
    return false;
  std::memcpy(DibPixels(sheet) + StripOffset(variant, strip), DibPixels(image), StripBytes(variant));
  return true;
}

void CopyPitStrip(const uint8_t* source, int from, uint8_t* target, int to, GraphicsVariant variant) {
  // A position out of range arrives here as strip -1 and copies nothing. The shapes of the two
  // sheets are not checked, so the caller must ensure them.
  if (!ValidStrip(from) || !ValidStrip(to)) return;
  std::memcpy(DibPixels(target) + StripOffset(variant, to), DibPixels(source) + StripOffset(variant, from),
              StripBytes(variant));
}

bool StorePitStandSheet(AppState& app, GraphicsVariant variant, const uint8_t* sheet) {
  const std::string path =
      FormatDisplayText(AnsiString(IDS_WORK_FILE_PIT_STAND), {app.workFolder, static_cast<int>(variant)});
  if (!SaveBitmapFile(path, sheet, PIT_SHEET_WIDTH, PIT_SHEET_ROWS)) return false;
  return SetSlotSource(PitStandSlotRef(app, variant), SLOT_FILE, path);
}

bool MovePitStandStrips(AppState& app, GraphicsVariant variant, uint8_t* sheet, const uint16_t oldPositions[TEAM_COUNT],
                        const uint16_t newPositions[TEAM_COUNT]) {
  if (!DibMatches(sheet, PIT_SHEET_WIDTH, PIT_SHEET_ROWS, variant)) return false;
  const size_t size = DibSize(PIT_SHEET_WIDTH, PIT_SHEET_ROWS, variant);
  // Strips are read from the unchanged sheet and written to the copy. If two teams swap positions
  // 0 and 1, strips 10 and 2 change places; done in place, the second copy would read a strip
  // already overwritten.
  std::vector<uint8_t> work(sheet, sheet + size);
  // A strip that no new position leads to keeps its old picture; if two teams share a new
  // position, the later team's strip stays.
  for (int t = 0; t < TEAM_COUNT; ++t)
    CopyPitStrip(sheet, PitStripOfPosition(oldPositions[t]), work.data(), PitStripOfPosition(newPositions[t]), variant);
  if (!StorePitStandSheet(app, variant, work.data())) return false;
  std::memcpy(sheet, work.data(), size);
  return true;
}

bool MoveEveryPitStandSheet(AppState& app, const uint16_t oldPositions[TEAM_COUNT],
                            const uint16_t newPositions[TEAM_COUNT]) {
  std::vector<uint8_t> sheets[2];
  for (GraphicsVariant v : {VARIANT_SOFTWARE, VARIANT_HARDWARE}) {
    const uint16_t state = app.pitStands[v].state;
    // The vector left empty here tells the second loop to skip this variant.
    if (state == SLOT_EMPTY || state == SLOT_CONVERTED) continue;
    sheets[v].assign(DibSize(PIT_SHEET_WIDTH, PIT_SHEET_ROWS, v), 0);
    bool hasImage = false;
    if (!FetchPitStandImage(app, sheets[v].data(), v, false, false, nullptr, nullptr, hasImage) || !hasImage)
      return false;
  }
  for (GraphicsVariant v : {VARIANT_SOFTWARE, VARIANT_HARDWARE})
    if (!sheets[v].empty() && !MovePitStandStrips(app, v, sheets[v].data(), oldPositions, newPositions)) return false;
  return true;
}

int PitStripAt(int y, int top, int bottom) {
  if (bottom <= top || y < top || y >= bottom) return -1;
  // Integer division rounds down: in a preview from 10 to 186, y = 45 gives 35 * 11 / 176 = 2. As
  // y is below bottom, the result is at most 10.
  return (y - top) * PIT_STRIP_COUNT / (bottom - top);
}

bool ReadPitOrder(AppState& app) {
  uint8_t order[TEAM_COUNT] = {};
  if (!ReadGameExe(app, EXE_PIT_ORDER, order, sizeof order)) return false;
  ValidatePitOrder(order);
  ApplyPitOrder(order, app.teams);
  return true;
}

void PitLaneOrder(const TeamRecord* teams, int teamAt[TEAM_COUNT]) {
  for (int t = 0; t < TEAM_COUNT; ++t) teamAt[t] = t;
  // Positions above 10 count as 11, so 11 and 20 tie and come last. The sort is stable and starts
  // from ascending team numbers, so ties stay in team order.
  std::stable_sort(teamAt, teamAt + TEAM_COUNT, [&](int a, int b) {
    const unsigned pa = std::min<unsigned>(teams[a].pitPosition, TEAM_COUNT);
    const unsigned pb = std::min<unsigned>(teams[b].pitPosition, TEAM_COUNT);
    return pa < pb;
  });
}

bool PitPositionsAreAnOrder(const TeamRecord* teams) {
  uint8_t order[TEAM_COUNT] = {};
  // Only the verdict is wanted; the encoded bytes are dropped.
  return EncodePitOrder(teams, order);
}

bool WritePitOrder(AppState& app) {
  uint8_t order[TEAM_COUNT] = {};
  if (!EncodePitOrder(app.teams, order)) {
    app.pendingMessage = IDS_PIT_ORDER_INVALID;
    return false;
  }
  return PatchGameExe(app, EXE_PIT_ORDER, order, sizeof order);
}
