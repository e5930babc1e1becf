#pragma once
// The menu sheet: one team's 45 menu pictures in one 948 x 650 24-bit PackedDib, each picture at a
// fixed place, and the 1024 x 650 sheet bitmap file that carries a sheet on disk.
#include <cstddef>
#include <cstdint>
#include <string>

#include "menuarchive/menu_archive.h"

constexpr int MENU_SHEET_WIDTH = 948;
constexpr int MENU_SHEET_HEIGHT = 650;
constexpr size_t MENU_SHEET_STRIDE = MENU_SHEET_WIDTH * 3;  // 2844: a multiple of 4, no padding
constexpr size_t MENU_SHEET_SIZE = 40 + MENU_SHEET_STRIDE * MENU_SHEET_HEIGHT;
static_assert(MENU_SHEET_SIZE == 1848640);
constexpr int SHEET_FILE_WIDTH = 1024;
constexpr size_t SHEET_FILE_STRIDE = SHEET_FILE_WIDTH * 3;  // 3072
constexpr size_t SHEET_FILE_PIXELS_OFFSET = 54;
constexpr size_t SHEET_FILE_SIZE = SHEET_FILE_PIXELS_OFFSET + SHEET_FILE_STRIDE * MENU_SHEET_HEIGHT;
static_assert(SHEET_FILE_SIZE == 1996854);

struct SheetPoint {
  int x, y;  // top-left corner, y from the top
};
// The places of the 45 pictures, in the order of TeamEntries.
extern const SheetPoint SHEET_PLACES[MENU_PICTURES_PER_TEAM];
constexpr int SHEET_PLACE_FIRST_OVERLAY = 38;  // places 38..43 the overlays, 44 the badge

// Sheet pixel (x, y), y from the top: blue, green, red.
uint8_t* SheetPixel(uint8_t* sheet, int x, int y);
const uint8_t* SheetPixel(const uint8_t* sheet, int x, int y);

// A black 948 x 650 sheet, the overlays' area (1..479, 570..647) in the key colour (248, 0, 248) and
// a green pixel above the top-left corner of each overlay's place.
void NewSheet(uint8_t* sheet);

// A picture's W x H RGB555 pixels into the sheet at (x, y), channels times 8; false (nothing
// changed) unless the picture lies inside the sheet. GetPicture is the inverse (low bits dropped).
bool PutPicture(const ArchiveEntry& entry, uint8_t* sheet, const uint16_t* pixels, int x, int y);
bool GetPicture(const ArchiveEntry& entry, const uint8_t* sheet, uint16_t* pixels, int x, int y);

// Team t's 45 pictures from an expanded archive into `sheet` (NewSheet first, so places no picture
// covers keep the blank sheet). False when the archive cannot be read or a picture does not fit
// its place or the buffers.
bool ReadTeamSheet(const std::string& gameFolder, uint8_t* sheet, const ArchiveBuffers& buffers, int team);
// Team t's 45 pictures cut from `sheet` written in place into an expanded archive; the directory is
// not changed. `progress` (may be null) gets the counter k of 45.
bool WriteTeamSheet(const std::string& gameFolder, const uint8_t* sheet, const ArchiveBuffers& buffers,
                    int team, const ProgressReporter* progress = nullptr);

// A sheet bitmap file's bytes (type "BM", 1024 x 650, bottom-up, 24 bits, no compression; at least
// as long as its rows) into `sheet`; the header's pixel-data offset is not consulted.
bool DecodeSheetBitmap(const uint8_t* bytes, size_t size, uint8_t* sheet);
bool LoadSheetBitmap(const std::string& path, uint8_t* sheet);
// Writes the sheet as a sheet bitmap file (the 76 columns right of the sheet black), complete
// beside the target before it replaces it.
bool SaveSheetBitmap(const std::string& path, const uint8_t* sheet);
