#include "livery/crew_colours.h"

#include <algorithm>
#include <cstring>

#include "game/exe_access.h"
#include "game/game_layout.h"
#include "graphics/packed_dib.h"

const uint8_t CREW_RAMP_STARTS[CREW_RAMP_START_COUNT] = {1,  8,  16, 24, 32,  40,  48,  56,  64,  72,  80,
                                                          88, 96, 104, 112, 120, 128, 136, 168, 176, 192, 208};

const CrewPart CREW_PARTS[CREW_PART_COUNT] = {
    {0, 11},  // "Tête."
    {1, 14},  // "Lunettes."
    {2, 4},   // "Corps."
    {3, 10},  // "Epaulettes et bandes."
    {4, 12},  // "Bras."
    {5, 15},  // "Mains."
    {6, 7},   // "Logo du haut et logo gauche."
    {7, 6},   // "Bande horizontale supérieure."
    {8, 8},   // "Bande inférieur, le logo et les pièces sur les bras."
    {9, 13},  // "Ceinture."
    {10, 9},  // "Jambes."
    {11, 5},  // "Pied."
    {12, 3},  // "Extincteur, signe et tuyau de carburant."
};

namespace {

bool IsRampStart(int v) {
  return std::find(std::begin(CREW_RAMP_STARTS), std::end(CREW_RAMP_STARTS), v) != std::end(CREW_RAMP_STARTS);
}

// The table's record of one team, at the build's offset.
BuildOffsets RecordOffsets(int team) {
  const uint32_t at = 16u * static_cast<uint32_t>(team);
  return BuildOffsets{{EXE_PIT_CREW_COLOURS.offset[0] + at, EXE_PIT_CREW_COLOURS.offset[1] + at}};
}

}  // namespace

int CrewPartBlock(int item) { return item >= 0 && item < CREW_PART_COUNT ? CREW_PARTS[item].block : -1; }

int CrewPartItem(int block) {
  for (const CrewPart& part : CREW_PARTS)
    if (part.block == block) return part.item;
  return -1;
}

namespace {

// What every pixel value becomes: one table for the whole image.
void MakeRecolourTable(const uint8_t colours[CREW_BLOCK_COUNT], uint8_t table[256]) {
  for (int p = 0; p < 256; ++p) table[p] = CrewPixelColour(static_cast<uint8_t>(p), colours);
}

}  // namespace

void RecolourCrewPixels(uint8_t* pixels, size_t n, const uint8_t colours[CREW_BLOCK_COUNT]) {
  uint8_t table[256];
  MakeRecolourTable(colours, table);
  for (size_t i = 0; i < n; ++i) pixels[i] = table[pixels[i]];
}

bool RecolourCrew(uint8_t* image, int width, int height, const uint8_t colours[CREW_BLOCK_COUNT]) {
  if (!image || !DibMatches(image, width, height, VARIANT_SOFTWARE)) return false;
  uint8_t table[256];
  MakeRecolourTable(colours, table);
  const size_t stride = DibStride(width, 8);
  uint8_t* row = DibPixels(image);
  for (int y = 0; y < height; ++y, row += stride)
    for (int x = 0; x < width; ++x) row[x] = table[row[x]];  // the padding after `width` stays
  return true;
}

int NextRampStart(int c) {
  for (int v = c + 1; v <= CREW_RAMP_LIMIT; ++v)
    if (IsRampStart(v)) {
      const int result = v % CREW_RAMP_LIMIT;
      return result == 0 ? 1 : result;
    }
  return c;
}

int PreviousRampStart(int c) {
  int v = (c - 1) & 0xFF;
  if (v < 2) v = CREW_RAMP_LIMIT - 1;
  for (; v >= 1; --v)
    if (IsRampStart(v)) return v;
  return c;  // not reached: 1 is a ramp start
}

void DecodeCrewColourRecord(const uint8_t raw[CREW_BLOCK_COUNT], uint8_t colours[CREW_BLOCK_COUNT]) {
  for (int k = 0; k < CREW_BLOCK_COUNT; ++k)
    colours[k] = raw[k] == 0 ? 1 : std::min<uint8_t>(raw[k], CREW_PICK_LAST);
  // Markers: the game dresses that block like the body (entry 4) or the shoulders (entry 10).
  if (raw[11] == 160) colours[11] = raw[4];
  if (raw[12] == 176) colours[12] = raw[4];
  if (raw[13] == 208) colours[13] = raw[4];
  if (raw[14] == 224) colours[14] = raw[10];
  if (raw[15] == 240) colours[15] = raw[4];
}

bool ImportCrewColours(AppState& app, int team) {
  if (team < 0 || team >= TEAM_COUNT) return false;
  uint8_t raw[CREW_BLOCK_COUNT];
  if (!ReadGameExe(app, RecordOffsets(team), raw, sizeof raw)) return false;
  DecodeCrewColourRecord(raw, app.teams[team].pitCrewColours);
  return true;
}

bool ExportCrewColours(const AppState& app, int team) {
  if (team < 0 || team >= TEAM_COUNT) return false;
  return PatchGameExe(app, RecordOffsets(team), app.teams[team].pitCrewColours, CREW_BLOCK_COUNT);
}
