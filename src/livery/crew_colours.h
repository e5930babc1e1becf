#pragma once
// The pit-crew colour model: every crew pixel value of 48 or more belongs to a 16-shade colour
// block (value >> 4) that the game paints with a 16-colour ramp of its palette, starting at the
// team's ramp start for that block (`pitCrewColours`). The body parts the pit crew page lets the
// user colour, the stepping of a part's ramp start, the recolouring of crew images for preview,
// and one team's record of the colour table in the game executable.
#include <cstddef>
#include <cstdint>

#include "document/app_state.h"

constexpr int CREW_BLOCK_COUNT = 16;
constexpr int CREW_PART_COUNT = 13;
constexpr int CREW_FIRST_RECOLOURED = 48;  // values 0..47 keep their palette colour (0 transparent)
constexpr int CREW_RAMP_START_COUNT = 22;
constexpr int CREW_RAMP_LIMIT = 208;       // stepping wraps here
constexpr int CREW_PICK_FIRST = 1;         // the palette grid offers ramp starts 1..192
constexpr int CREW_PICK_LAST = 192;

// CrewRampStarts: the values between which a part's colour steps.
extern const uint8_t CREW_RAMP_STARTS[CREW_RAMP_START_COUNT];

// CrewPart: body part `item` (the page's list order; its label is the page template's control
// 20000 + item) and the colour block it paints.
struct CrewPart {
  int item;
  int block;
};
extern const CrewPart CREW_PARTS[CREW_PART_COUNT];
// The block of list item `item`, or -1.
int CrewPartBlock(int item);
// The list item of colour block `block`, or -1 for a block without a body part (0..2).
int CrewPartItem(int block);

// The body part's block under pixel value p (p >> 4 for p >= 48), or -1 for no part.
inline int CrewBlockOfPixel(uint8_t p) { return p >= CREW_FIRST_RECOLOURED ? p >> 4 : -1; }

// The palette index at which pixel value p is shown with the given ramp starts.
inline uint8_t CrewPixelColour(uint8_t p, const uint8_t colours[CREW_BLOCK_COUNT]) {
  return p >= CREW_FIRST_RECOLOURED ? static_cast<uint8_t>((p & 15) + colours[p >> 4]) : p;
}

// RecolourCrew: every pixel of an 8-bit width x height PackedDib (rows padded to 4 bytes, padding
// untouched) shown in its team colours. False, image untouched, unless the header says so.
bool RecolourCrew(uint8_t* image, int width, int height, const uint8_t colours[CREW_BLOCK_COUNT]);
// The same rule on `n` plain pixel values.
void RecolourCrewPixels(uint8_t* pixels, size_t n, const uint8_t colours[CREW_BLOCK_COUNT]);

// The next ramp start above c (192 goes round to 1); c >= 208 stays.
int NextRampStart(int c);
// The ramp start below c (1 goes round to 192; above 208 steps to 208).
int PreviousRampStart(int c);

// One team's 16 bytes of the executable's table as the page imports them: 0 becomes 1, others are
// capped at 192, except the marker values of entries 11 to 15, which copy entry 4 (or, for entry
// 14, entry 10) as read.
void DecodeCrewColourRecord(const uint8_t raw[CREW_BLOCK_COUNT], uint8_t colours[CREW_BLOCK_COUNT]);

// ImportCrewColours: team t's record of the executable's colour table into its pitCrewColours.
// False (colours unchanged) while the executable is not recognised or when the record cannot be
// read (a short executable).
bool ImportCrewColours(AppState& app, int team);
// ExportCrewColours: the team's pitCrewColours written into its record as they are. False while
// the executable is not recognised, when it cannot be opened for update, when the record lies
// past its end (the file is never grown) or when the write fails.
bool ExportCrewColours(const AppState& app, int team);
