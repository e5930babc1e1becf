#pragma once
// The tyres page's operations: the two tyre sets' names and their three graphics, the Software
// texture (256 x 512, the game's wheel JAM files), the Hardware texture (512 x 960, two 640 x 480
// texture bitmaps below the Hardware folder) and the Hardware rain texture (256 x 400, two
// 320 x 200 tread bitmaps, and eight raw tread files written from it on export).
//
// Each texture has two halves counted from the top: halves mask 1 = top, 2 = bottom, 3 = both.
// In the bottom-up PackedDib the top half is the second half of the rows in memory.
//
// The Hardware bitmaps and the tread files are the only game files the program creates; they are
// written whole, through a temporary file beside the target, so a failure leaves the old file.
#include <cstdint>
#include <string>

#include "document/app_state.h"
#include "document/slot_fetch.h"
#include "document/slots.h"
#include "graphics/packed_dib.h"
#include "platform/progress.h"

enum TyreGraphic : int {
  TYRE_SOFTWARE_TEXTURE = 0,  // 256 x 512, 8-bit
  TYRE_HARDWARE_TEXTURE = 1,  // 512 x 960, 24-bit
  TYRE_RAIN_TEXTURE = 2,      // 256 x 400, 24-bit
};

constexpr int TYRE_HALF_TOP = 1;
constexpr int TYRE_HALF_BOTTOM = 2;
constexpr int TYRE_HALVES_BOTH = 3;

constexpr int TYRE_TEXTURE_BITMAP_WIDTH = 640, TYRE_TEXTURE_BITMAP_HEIGHT = 480;
constexpr int TYRE_TREAD_BITMAP_WIDTH = 320, TYRE_TREAD_BITMAP_HEIGHT = 200;
constexpr int TYRE_TREAD_FILES_PER_HALF = 4;
constexpr int TYRE_TREAD_STRIP_ROWS = 50;
constexpr size_t TYRE_TREAD_FILE_SIZE = 256 * 50;  // 12,800 raw bytes

// Width and height of a graphic; its variant; its bytes as a PackedDib.
int TyreGraphicWidth(TyreGraphic graphic);
int TyreGraphicHeight(TyreGraphic graphic);
GraphicsVariant TyreGraphicVariant(TyreGraphic graphic);
size_t TyreGraphicSize(TyreGraphic graphic);

// The slot of a set's graphic.
SlotRef TyreGraphicSlot(AppState& app, int set, TyreGraphic graphic);

// The set's tyre key colour (set 0: red 159, green 0, blue 163; set 1: 255, 0, 255): the blank
// Hardware texture and the columns of a texture bitmap that are not part of the texture.
ColourRef TyreKeyColour(int set);
// The blank picture of a graphic: Software index 254, Hardware the set's key colour, rain
// red 255, green 0, blue 255.
void MakeBlankTyreGraphic(uint8_t* image, int set, TyreGraphic graphic);

// The game's files of set s. Software halves: JamId 50 + 2s (top) and 51 + 2s (bottom);
// Hardware halves: "TechJam\Whblur0.bmp" ...; rain halves "TechJam\treadgy1_art.bmp" ...
std::string TyreHalfPath(const std::string& gameFolder, int set, TyreGraphic graphic, int half);
// Tread file k (0-3) of rain half h (1 top, 2 bottom) of set s: "...\TechJam\tread%d%d.bin" with
// 2s + h - 1 and k.
std::string TreadFilePath(const std::string& gameFolder, int set, int half, int k);

// --- The game's files -----------------------------------------------------------------------------

// ReadTyreJams / WriteTyreJams: the Software texture's chosen halves from or into its two JAM files
// (256 rows, 1 image; written with the identity colour table). `image` is a 256 x 512 8-bit
// PackedDib; a read writes its header and the halves read.
bool ReadTyreJams(const std::string& gameFolder, uint8_t* image, int set, int halves,
                  const ProgressReporter* progress = nullptr);
bool WriteTyreJams(const std::string& gameFolder, const uint8_t* image, int set, int halves,
                   const ProgressReporter* progress = nullptr);

// ReadHardwareTyre / WriteHardwareTyre: the Hardware texture's chosen halves from or into its two
// 640 x 480 texture bitmaps. `image` is a 512 x 960 24-bit PackedDib.
bool ReadHardwareTyre(const std::string& gameFolder, uint8_t* image, int set, int halves,
                      const ProgressReporter* progress = nullptr);
bool WriteHardwareTyre(const std::string& gameFolder, const uint8_t* image, int set, int halves,
                       const ProgressReporter* progress = nullptr);

// ReadRainTyre / WriteRainTyre: the rain texture's chosen halves from or into its two 320 x 200
// tread bitmaps; writing a half also writes its four tread files. `image` is 256 x 400 24-bit.
bool ReadRainTyre(const std::string& gameFolder, uint8_t* image, int set, int halves,
                  const ProgressReporter* progress = nullptr);
bool WriteRainTyre(const std::string& gameFolder, const uint8_t* image, int set, int halves,
                   const ProgressReporter* progress = nullptr);

// The four tread files of one rain half: strip k is the half's rows 50k..50k + 49 from its top,
// made 8-bit with keep-zero clear (no index 0), 256 bytes per row, the strip's bottom row first.
bool WriteTreadFiles(const std::string& gameFolder, const uint8_t* rain, int set, int half,
                     const ProgressReporter* progress = nullptr);

// --- Half bitmaps -------------------------------------------------------------------------------

enum TyreBitmapResult : int {
  TYRE_BITMAP_FAILED = 0,
  TYRE_BITMAP_TOP = TYRE_HALF_TOP,
  TYRE_BITMAP_BOTTOM = TYRE_HALF_BOTTOM,
  TYRE_BITMAP_WHOLE = TYRE_HALVES_BOTH,
};
// Reads a texture bitmap (Hardware) or tread bitmap (rain) into `image` (a PackedDib of the
// graphic with its header written): a bitmap of the whole graphic's size replaces all of it;
// otherwise a half-size bitmap (640 x 480 or 320 x 200, 24-bit, uncompressed) fills the half
// `wanted` (the top half when `wanted` is both). On failure `image` is as it was.
TyreBitmapResult ReadTyreHalfBitmap(const std::string& path, TyreGraphic graphic, int wanted, uint8_t* image);
// The same from a half-size bitmap file's bytes in memory into half 1 or 2 of `image` (a PackedDib
// of the graphic; made one when its header is not). False, `image` untouched, for any other file.
bool DecodeTyreHalfBitmap(const uint8_t* bytes, size_t size, TyreGraphic graphic, int half, uint8_t* image);
// Writes one half (1 or 2) of `image` as a texture or tread bitmap: the half's rows in the texture
// columns, the other columns the key colour (the set's for a texture, 255, 0, 255 for a tread).
bool WriteTyreHalfBitmap(const std::string& path, TyreGraphic graphic, int set, int half, const uint8_t* image);

// --- Fetching ---------------------------------------------------------------------------------

// LoadTyreTexture (graphic Software or Hardware texture) and LoadRainTyre: FetchSlotImage of the
// set's slot into `image` (TyreGraphicSize bytes). SLOT_GAME reads both halves from the game.
bool FetchTyreGraphic(AppState& app, int set, TyreGraphic graphic, const SlotFetchOptions& options,
                      uint8_t* image, bool& hasImage);
bool LoadTyreTexture(AppState& app, uint8_t* image, int set, GraphicsVariant variant, const SlotFetchOptions& options,
                     bool& hasImage);
bool LoadRainTyre(AppState& app, uint8_t* image, int set, const SlotFetchOptions& options, bool& hasImage);

// The game source of the three graphics as FetchSlotImage calls it: both halves, no progress.
bool ReadTyreGraphicFromGame(const std::string& gameFolder, int set, TyreGraphic graphic, uint8_t* image);

// The export to the game's step for one graphic of set s: unless its slot is SLOT_GAME (the game
// holds it already) or empty, its pixels fetched without messages or repair and written with both
// halves (the rain texture with its tread files). False when the fetch or a write fails (the export
// then reports 1024).
bool ExportTyreSlotToGame(AppState& app, int set, TyreGraphic graphic, const ProgressReporter* progress = nullptr);

// --- The page's commands ---------------------------------------------------------------------------
//
// `texture` is the page's copy of the graphic (TyreGraphicSize bytes) and `held` tells whether it
// holds the slot's pixels; the commands start from it, or from a blank picture when the slot is
// empty, and on success leave the new picture in it. Each returns 0 or the message to show; on
// failure the texture, the slot and its path are as they were.

// "Importer": the halves from the game. A half becomes the working file "Tyres"(s, v) or
// "Tread"(s, 1) and SLOT_FILE; both halves SLOT_GAME. 1023 on failure.
unsigned ImportTyreGraphic(AppState& app, int set, TyreGraphic graphic, int halves, uint8_t* texture, bool held);
// "Exporter": the texture into the game's files (only with a non-empty slot). 1024 on failure.
unsigned ExportTyreGraphic(const AppState& app, int set, TyreGraphic graphic, int halves, const uint8_t* texture,
                           const ProgressReporter* progress = nullptr);
// "Charger" of a file the user chose. Software: a JAM file (256 rows, any image count) into the
// top half (halves 1 or 3) or the bottom half (2), kept as the working file "Tyres"(s + 2, 0); a
// 256 x 512 bitmap, kept as it is; a 256 x 256 bitmap into the half, kept as "Tyres"(s, 0).
// Hardware and rain: a texture or tread bitmap as ReadTyreHalfBitmap; a half-size file is kept as
// the working file "Tyres"(s, 1) or "Tread"(s, 1). The slot becomes SLOT_FILE. 1023 for a JAM
// file that cannot be read or kept, 1021 for anything else.
unsigned LoadTyreGraphicFile(AppState& app, int set, TyreGraphic graphic, int halves, const std::string& path,
                             uint8_t* texture, bool held);
// "Enregistrer sous...": the whole picture as a bitmap (halves 3), or a half: Software as a
// 256 x 256 bitmap, Hardware and rain as a texture or tread bitmap. 1022 on failure.
unsigned SaveTyreGraphicFile(int set, TyreGraphic graphic, int halves, const uint8_t* texture,
                             const std::string& path);
// "Enlever": the slot empty, the texture zeroed.
void RemoveTyreGraphic(AppState& app, int set, TyreGraphic graphic, uint8_t* texture);

// The set's name from an edit (at most 31 characters); true when it changed.
bool SetTyreSetName(AppState& app, int set, const std::string& name);
// The set's name as text.
std::string TyreSetName(const AppState& app, int set);
