#pragma once
// JamNameTable: the game's graphics files addressed by number (JamId). The base name of id n is
// string 30000 + n, a path relative to the variant's directory without the extension; the same
// base name serves both variants. Ids 550-557 name bitmap files below the Hardware directory.
#include <string>

#include "graphics/graphics_variant.h"

constexpr int JAM_ID_LIVERY_FIRST = 0;         // 0-10: team t's car livery
constexpr int JAM_ID_HELMETS_D = 11;           // helmets of teams 0-5
constexpr int JAM_ID_HELMETS_E = 12;           // helmets of teams 6-10
constexpr int JAM_ID_CREW_FIRST = 13;          // 13-34: team t's crew halves 13 + 2t and 14 + 2t
constexpr int JAM_ID_COCKPIT_FIRST = 35;       // 35-45: team t's cockpit
constexpr int JAM_ID_CREW_PREVIEW = 46;        // "main\Pc-extr1"
constexpr int JAM_ID_CREW_JACK1 = 47;          // not used by the program
constexpr int JAM_ID_CREW_JACK2 = 48;
constexpr int JAM_ID_CREW_JACK3 = 49;
constexpr int JAM_ID_WHEEL_FIRST = 50;         // 50-53: the wheel textures
constexpr int JAM_ID_WHEEL_LAST = 53;
constexpr int JAM_ID_PIT_STANDS = 59;          // the pit-stand sheet
constexpr int JAM_ID_GENERIC_CREW_FIRST = 100; // 100-110: the generic crew textures
constexpr int JAM_ID_GENERIC_CREW_LAST = 110;
constexpr int JAM_ID_TECHJAM_FIRST = 550;      // 550-557: Hardware tyre bitmaps
constexpr int JAM_ID_TECHJAM_LAST = 557;
constexpr int JAM_TEAM_COUNT = 11;
constexpr int JAM_CREW_TALL_TEAM = 7;          // team 7's crew files have 255 rows, the others 254

// The base name of a JamId ("Liveries\WILLIA98"), Windows-1252; empty for an id without a name.
std::string JamBaseName(int jamId);

// The full path of a JAM file: the game folder and the base name in string 126 (Software,
// "%s\ZRVJAMS\%s.JAM") or 127 (Hardware); empty for an id without a name.
std::string JamPath(const std::string& gameFolder, int jamId, GraphicsVariant variant);

// The full path of one of the bitmap files 550-557: string 127 without its last four characters
// (".JAM"), formatted with the game folder and the name; empty for other ids.
std::string TechJamBitmapPath(const std::string& gameFolder, int jamId);

// The wheel textures keep their palette indexes: they are written with the identity colour table.
inline bool IsWheelJam(int jamId) { return jamId >= JAM_ID_WHEEL_FIRST && jamId <= JAM_ID_WHEEL_LAST; }

// Rows and image count with which the program reads and writes a JamId in a variant.
struct JamShape {
  int rows = 0;
  int images = 0;
};
// False for an id the program does not use in that variant (the crew caches, the wheels and the
// generic crew textures are Software only).
bool JamKnownShape(int jamId, GraphicsVariant variant, JamShape& shape);
