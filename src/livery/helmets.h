#pragma once
// The helmets page's operations on the two helmet sheets (HelmetSet): single helmets and whole
// sheets exchanged with the game's HELMETSD/HELMETSE files, with bitmap and JAM files, and the
// conversions between the variants. The sheets have no slot: they live in helmetImages.
//
// A sheet is 256 x 330: picture rows 0-179 are "Liveries\HELMETSD", rows 180-329
// "Liveries\HELMETSE". Helmet h (0-21) is the 128 x 30 part at x = (h mod 2) x 128,
// y = (h div 2) x 30; it belongs to team h div 2, driver h mod 2.
//
// Each operation returns 0 on success or the number of the message its page shows on failure;
// a failure leaves the sheets as they were (reads go to a work sheet first). None of them marks
// the document changed: the caller does (the page through MarkDocumentChanged, the command line
// by saving).
#include <cstdint>
#include <string>

#include "document/app_state.h"
#include "livery/slot_sources.h"  // HelmetSheet, ReadHelmetJams, HELMET_* shapes
#include "platform/progress.h"

constexpr int HELMET_COUNT = 22;
constexpr int HELMET_WIDTH = 128;
constexpr int HELMET_HEIGHT = 30;
constexpr int HELMET_ROWS_OF_SHEET = 11;
constexpr int HELMET_PARTS_BOTH = HELMET_PART_D | HELMET_PART_E;

// The sheet options of the page: which part the sheet commands act on.
enum HelmetSheetOption : int {
  HELMET_OPTION_ALL = 0,  // "Tous Les Casques"
  HELMET_OPTION_D = 1,    // "HELMETSD.JAM"
  HELMET_OPTION_E = 2,    // "HELMETSE.JAM"
};
// The parts of an option (both for "Tous Les Casques").
int HelmetOptionParts(int option);
// The part holding helmet h: HELMETSD for helmets 0-11, HELMETSE for 12-21.
int HelmetPartOf(int helmet);

size_t HelmetSheetSize(GraphicsVariant variant);  // bytes of a 256 x 330 PackedDib
size_t HelmetImageSize(GraphicsVariant variant);  // bytes of a 128 x 30 PackedDib

// An empty sheet: every pixel palette index 0 (Software) or its colour 3F6767 (Hardware).
void MakeEmptyHelmetSheet(uint8_t* sheet, GraphicsVariant variant);

// ExtractHelmet: helmet h of `sheet` as a 128 x 30 PackedDib. PasteHelmet: the reverse.
void ExtractHelmet(const uint8_t* sheet, GraphicsVariant variant, int helmet, uint8_t* image);
void PasteHelmet(uint8_t* sheet, GraphicsVariant variant, int helmet, const uint8_t* image);

// Rows of a part and its first picture row on the sheet.
int HelmetPartRows(int part);
int HelmetPartTop(int part);
// The part (HELMET_PART_D or _E) of `sheet` as a 256 x rows PackedDib, and the reverse.
void CopyHelmetPart(const uint8_t* sheet, GraphicsVariant variant, int part, uint8_t* image);
void PasteHelmetPart(uint8_t* sheet, GraphicsVariant variant, int part, const uint8_t* image);

// WriteHelmetJams: the chosen parts of `sheet` written into the game's HELMETSD (JamId 11, 180
// rows, 12 images) and HELMETSE (JamId 12, 150 rows, 10 images) files of the variant. Fails as
// soon as a write fails; a part already written stays written.
bool WriteHelmetJams(const std::string& gameFolder, const uint8_t* sheet, GraphicsVariant variant, int parts,
                     const ProgressReporter* progress = nullptr);

// --- The page's commands -----------------------------------------------------------------------

// "Importer" of the selected helmet: the game's part holding it is read into a work sheet and only
// that helmet is pasted into sheet v (made empty first when it is not present). 1023 on failure.
unsigned ImportHelmet(AppState& app, GraphicsVariant variant, int helmet);
// "Exporter" of the selected helmet: the game's part holding it, with that helmet replaced by the
// one of sheet v, written back. 1024 on failure (also without sheet v).
unsigned ExportHelmet(AppState& app, GraphicsVariant variant, int helmet);
// "Charger" of the selected helmet from a 128 x 30 bitmap. 1021 on failure.
unsigned LoadHelmetBitmap(AppState& app, GraphicsVariant variant, int helmet, const std::string& path);
// "Enregistrer sous..." of the selected helmet as a 128 x 30 bitmap. 1022 on failure.
unsigned SaveHelmetBitmap(const AppState& app, GraphicsVariant variant, int helmet, const std::string& path);

// "Importer" of the sheet: the chosen parts read from the game into a copy of sheet v; the other
// part of a present sheet is kept. 1023 on failure.
unsigned ImportHelmetSheet(AppState& app, GraphicsVariant variant, int parts);
// "Exporter" of the sheet. 1024 on failure (also without sheet v).
unsigned ExportHelmetSheet(const AppState& app, GraphicsVariant variant, int parts,
                           const ProgressReporter* progress = nullptr);

// The export to the game's step for sheet v: both files written from it only when the sheet is
// held (helmetsPresent); an absent sheet is never written, and counts as done. False when a file
// cannot be written.
bool ExportHeldHelmetSheet(const AppState& app, GraphicsVariant variant, const ProgressReporter* progress = nullptr);

// What a sheet file loaded into.
enum HelmetLoadResult : int {
  HELMET_LOADED_NOTHING = 0,
  HELMET_LOADED_SHEET = 3,  // the whole 256 x 330 sheet
  HELMET_LOADED_D = HELMET_PART_D,
  HELMET_LOADED_E = HELMET_PART_E,
};
// "Charger" of the sheet: a ".JAM" file (150 rows into HELMETSE, else 180 rows into HELMETSD; made
// variant v, a Hardware picture for the Software sheet keeping index 0 for its transparent colour),
// or a bitmap of 256 x 330 (the sheet), 256 x 180 (HELMETSD) or 256 x 150 (HELMETSE). `loaded`
// says what was replaced. 1023 for a JAM file that reads as neither variant, 1021 for a bitmap of
// none of the three sizes, 1046 when the JAM picture cannot be made variant v.
unsigned LoadHelmetSheetFile(AppState& app, GraphicsVariant variant, const std::string& path,
                             HelmetLoadResult* loaded = nullptr);
// "Enregistrer sous..." of the sheet: the whole sheet (option 0) or one part. 1022 on failure
// (also without sheet v).
unsigned SaveHelmetSheetFile(const AppState& app, GraphicsVariant variant, int option, const std::string& path);

// "Enlever": sheet v absent and zeroed.
void RemoveHelmetSheet(AppState& app, GraphicsVariant variant);

// "Générer Hardware >>>" (to = Hardware, from the Software sheet) and "<<< Générer Software"
// (to = Software, keep-zero set so the transparent background stays index 0). 1046 on failure
// (also without the source sheet).
unsigned GenerateHelmetSheet(AppState& app, GraphicsVariant to);

// The helmet under a point of the preview (left, top, right, bottom; the point inside it):
// the column by the horizontal half, the row by eleven equal bands. -1 outside the preview.
int HelmetAtPoint(int left, int top, int right, int bottom, int x, int y);
