/*
 * Moves helmet pictures between the document's two sheets, one per graphics variant, and the
 * game's JAM files, bitmap files or the other variant. Commands that change a sheet build the
 * result in a work buffer and hand it to TakeSheet as the last step, so an earlier failure leaves
 * the document as it was. Edits of one helmet or one part start from CurrentOrEmptySheet, which
 * keeps the rest of the sheet. Rows are counted from the top of the picture but stored bottom-up,
 * and SheetRow does that conversion for the helmet and part copies.
 */
#include "livery/helmets.h"

#include <cstring>
#include <vector>

#include "graphics/bitmap_file.h"
#include "graphics/conversion.h"
#include "graphics/game_palette.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "livery/slot_sources.h"
#include "platform/work_files.h"
#include "resources/ids_graphics.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Two helmets per 30-row band: 180 rows hold 12 and 150 rows hold 10.
constexpr int HELMET_D_IMAGES = 12, HELMET_E_IMAGES = 10;

size_t SheetStride(GraphicsVariant variant) { return DibStride(HELMET_SHEET_WIDTH, VariantBitCount(variant)); }
// Software pixels are one palette index, Hardware pixels three colour bytes.
size_t PixelBytes(GraphicsVariant variant) { return variant == VARIANT_SOFTWARE ? 1 : 3; }

// Picture row y (top-down) of a sheet.
uint8_t* SheetRow(uint8_t* sheet, GraphicsVariant variant, int y) {
  // The last picture row comes first in memory, so picture row 0 is memory row 329. The row must
  // lie in 0 to 329; it is not checked here.
  return DibPixels(sheet) + SheetStride(variant) * static_cast<size_t>(HELMET_SHEET_HEIGHT - 1 - y);
}
const uint8_t* SheetRow(const uint8_t* sheet, GraphicsVariant variant, int y) {
  return DibPixels(sheet) + SheetStride(variant) * static_cast<size_t>(HELMET_SHEET_HEIGHT - 1 - y);
}

bool ValidHelmet(int helmet) { return helmet >= 0 && helmet < HELMET_COUNT; }
bool ValidVariant(GraphicsVariant variant) { return variant == VARIANT_SOFTWARE || variant == VARIANT_HARDWARE; }

// A copy of sheet v, or an empty sheet when it is not present.
Bytes CurrentOrEmptySheet(const AppState& app, GraphicsVariant variant) {
  // A copy, so callers can paste into it and still give up without touching the document. The
  // variant indexes helmetsPresent and must have been validated before.
  Bytes sheet(HelmetSheetSize(variant));
  // The flag alone is not enough: the stored header must also have the sheet's shape, otherwise an
  // empty sheet is used.
  if (app.helmetsPresent[variant] && DibMatches(HelmetSheet(app, variant), HELMET_SHEET_WIDTH, HELMET_SHEET_HEIGHT, variant))
    std::memcpy(sheet.data(), HelmetSheet(app, variant), sheet.size());
  else
    MakeEmptyHelmetSheet(sheet.data(), variant);
  return sheet;
}

// The sheet becomes sheet v, which is then present.
void TakeSheet(AppState& app, GraphicsVariant variant, const Bytes& sheet) {
  // The buffer must be a complete sheet of this variant, header included, because its whole size
  // is copied over the stored one.
  std::memcpy(HelmetSheet(app, variant), sheet.data(), sheet.size());
  app.helmetsPresent[variant] = 1;
}

bool SheetPresent(const AppState& app, GraphicsVariant variant) {
  // The variant is tested first because it is the array index.
  return ValidVariant(variant) && app.helmetsPresent[variant] != 0;
}

int PartImages(int part) { return part == HELMET_PART_D ? HELMET_D_IMAGES : HELMET_E_IMAGES; }
int PartJam(int part) { return part == HELMET_PART_D ? JAM_ID_HELMETS_D : JAM_ID_HELMETS_E; }

// A JAM picture of `rows` rows decoded as `decoded` (1 Software, 2 Hardware) into a 24-bit buffer,
// made variant v.
bool JamPictureAsVariant(const Bytes& decoded, int kind, int rows, GraphicsVariant variant,
                         SoftwareConversion conversion, Bytes& out) {
  const GraphicsVariant from = kind == JAM_READ_SOFTWARE ? VARIANT_SOFTWARE : VARIANT_HARDWARE;
  out.assign(DibSize(HELMET_SHEET_WIDTH, rows, variant), 0);
  if (from == variant) {
    // The decoded buffer is sized for 24-bit pixels, so a Software picture fills only its front;
    // the size of `out` limits the copy to the real image.
    std::memcpy(out.data(), decoded.data(), out.size());
    return true;
  }
  if (variant == VARIANT_SOFTWARE)
    return HardwareToSoftware(decoded.data(), HELMET_SHEET_WIDTH, rows, out.data(), true, conversion);
  return SoftwareToHardware(decoded.data(), HELMET_SHEET_WIDTH, rows, out.data());
}

unsigned LoadHelmetJamFile(AppState& app, GraphicsVariant variant, const std::string& path, HelmetLoadResult* loaded) {
  // The first row count that JamReadFile accepts decides the part, so a file readable at both
  // heights goes to HELMETSE. Keep this order.
  for (int part : {HELMET_PART_E, HELMET_PART_D}) {
    const int rows = HelmetPartRows(part);
    // Whether the file is Software or Hardware is known only after reading, so there is room for
    // the larger kind.
    Bytes decoded(DibSize(HELMET_SHEET_WIDTH, rows, VARIANT_HARDWARE));
    const int kind = JamReadFile(path, rows, decoded.data());
    if (kind == JAM_READ_NEITHER) continue;
    Bytes picture;
    // A picture that was read but cannot be converted ends the load at once; the other part is not
    // tried.
    if (!JamPictureAsVariant(decoded, kind, rows, variant, ConversionOf(app), picture)) return IDS_BITMAP_CONVERT_FAILED;
    Bytes sheet = CurrentOrEmptySheet(app, variant);
    PasteHelmetPart(sheet.data(), variant, part, picture.data());
    TakeSheet(app, variant, sheet);
    // The cast works because HELMET_LOADED_D and HELMET_LOADED_E are defined as the part values.
    if (loaded) *loaded = static_cast<HelmetLoadResult>(part);
    return 0;
  }
  return IDS_JAM_IMPORT_FAILED;
}

unsigned LoadHelmetBitmapSheet(AppState& app, GraphicsVariant variant, const std::string& path,
                               HelmetLoadResult* loaded) {
  Bytes sheet = CurrentOrEmptySheet(app, variant);
  // A separate buffer, so a failed attempt at the full size cannot spoil `sheet`, which the part
  // attempts below paste into.
  Bytes whole(HelmetSheetSize(variant));
  PictureReadOptions options = PictureReadOptionsOf(app);
  options.seeThroughIsIndexZero = true;  // a helmet's background
  if (LoadBitmapFile(path, HELMET_SHEET_WIDTH, HELMET_SHEET_HEIGHT, variant, whole.data(), options)) {
    TakeSheet(app, variant, whole);
    if (loaded) *loaded = HELMET_LOADED_SHEET;
    return 0;
  }
  for (int part : {HELMET_PART_D, HELMET_PART_E}) {
    Bytes picture(DibSize(HELMET_SHEET_WIDTH, HelmetPartRows(part), variant));
    // A miss here only means trying the next height; the error is returned after both parts have
    // failed.
    if (!LoadBitmapFile(path, HELMET_SHEET_WIDTH, HelmetPartRows(part), variant, picture.data(), options)) continue;
    PasteHelmetPart(sheet.data(), variant, part, picture.data());
    TakeSheet(app, variant, sheet);
    if (loaded) *loaded = static_cast<HelmetLoadResult>(part);
    return 0;
  }
  return IDS_BITMAP_OPEN_FAILED;
}

}  // namespace

int HelmetOptionParts(int option) {
  if (option == HELMET_OPTION_D) return HELMET_PART_D;
  if (option == HELMET_OPTION_E) return HELMET_PART_E;
  // Any value other than the two single-part options means both parts.
  return HELMET_PARTS_BOTH;
}

// Helmet 12 starts at row 12 / 2 * 30 = 180, the first row of HELMETSE.
int HelmetPartOf(int helmet) { return helmet < 12 ? HELMET_PART_D : HELMET_PART_E; }

size_t HelmetSheetSize(GraphicsVariant variant) { return DibSize(HELMET_SHEET_WIDTH, HELMET_SHEET_HEIGHT, variant); }
size_t HelmetImageSize(GraphicsVariant variant) { return DibSize(HELMET_WIDTH, HELMET_HEIGHT, variant); }

void MakeEmptyHelmetSheet(uint8_t* sheet, GraphicsVariant variant) {
  MakeBlankImage(sheet, HELMET_SHEET_WIDTH, HELMET_SHEET_HEIGHT, COLOUR_TRANSPARENT, PALETTE_TRANSPARENT, variant);
}

void ExtractHelmet(const uint8_t* sheet, GraphicsVariant variant, int helmet, uint8_t* image) {
  WriteDibHeader(image, HELMET_WIDTH, HELMET_HEIGHT, variant);
  const size_t stride = DibStride(HELMET_WIDTH, VariantBitCount(variant));
  // Odd helmets are in the right column. Helmet 13 in Hardware starts 128 * 3 = 384 bytes into
  // rows 180 to 209.
  const size_t left = static_cast<size_t>(helmet % 2) * HELMET_WIDTH * PixelBytes(variant);
  for (int y = 0; y < HELMET_HEIGHT; ++y) {
    const uint8_t* from = SheetRow(sheet, variant, (helmet / 2) * HELMET_HEIGHT + y) + left;
    // The small image is bottom-up as well, with its own stride, so each row is placed separately.
    std::memcpy(DibPixels(image) + stride * static_cast<size_t>(HELMET_HEIGHT - 1 - y), from,
                HELMET_WIDTH * PixelBytes(variant));
  }
}

// Only pixels are written, so the sheet must already have its header. The image must be 128 x 30
// in the same variant; its header is not looked at.
void PasteHelmet(uint8_t* sheet, GraphicsVariant variant, int helmet, const uint8_t* image) {
  const size_t stride = DibStride(HELMET_WIDTH, VariantBitCount(variant));
  const size_t left = static_cast<size_t>(helmet % 2) * HELMET_WIDTH * PixelBytes(variant);
  for (int y = 0; y < HELMET_HEIGHT; ++y) {
    uint8_t* to = SheetRow(sheet, variant, (helmet / 2) * HELMET_HEIGHT + y) + left;
    std::memcpy(to, DibPixels(image) + stride * static_cast<size_t>(HELMET_HEIGHT - 1 - y),
                HELMET_WIDTH * PixelBytes(variant));
  }
}

int HelmetPartRows(int part) { return part == HELMET_PART_D ? HELMET_PART_D_ROWS : HELMET_PART_E_ROWS; }
int HelmetPartTop(int part) { return part == HELMET_PART_D ? 0 : HELMET_PART_D_ROWS; }

void CopyHelmetPart(const uint8_t* sheet, GraphicsVariant variant, int part, uint8_t* image) {
  // For HELMETSD the copy starts at picture row 179, for HELMETSE at 329, the first row in memory.
  // One block copy is enough because part and sheet have the same width and row order.
  const int rows = HelmetPartRows(part);
  WriteDibHeader(image, HELMET_SHEET_WIDTH, rows, variant);
  // Bottom-up: the part's last picture row is its first row in memory.
  std::memcpy(DibPixels(image), SheetRow(sheet, variant, HelmetPartTop(part) + rows - 1),
              SheetStride(variant) * static_cast<size_t>(rows));
}

void PasteHelmetPart(uint8_t* sheet, GraphicsVariant variant, int part, const uint8_t* image) {
  const int rows = HelmetPartRows(part);
  // The same block as in CopyHelmetPart, in the other direction; the sheet's header stays as it
  // is.
  std::memcpy(SheetRow(sheet, variant, HelmetPartTop(part) + rows - 1), DibPixels(image),
              SheetStride(variant) * static_cast<size_t>(rows));
}

bool WriteHelmetJams(const std::string& gameFolder, const uint8_t* sheet, GraphicsVariant variant, int parts,
                     const ProgressReporter* progress) {
  // Checked before the first write, so a sheet of the wrong shape or variant changes no game file.
  if (!DibMatches(sheet, HELMET_SHEET_WIDTH, HELMET_SHEET_HEIGHT, variant)) return false;
  for (int part : {HELMET_PART_D, HELMET_PART_E}) {
    // `parts` is a bit mask; parts not asked for are left alone on disk.
    if ((parts & part) == 0) continue;
    Bytes image(DibSize(HELMET_SHEET_WIDTH, HelmetPartRows(part), variant));
    CopyHelmetPart(sheet, variant, part, image.data());
    if (!JamWrite(image.data(), HelmetPartRows(part), PartImages(part), gameFolder, PartJam(part), variant, progress))
      return false;
  }
  return true;
}

unsigned ImportHelmet(AppState& app, GraphicsVariant variant, int helmet) {
  if (!ValidVariant(variant) || !ValidHelmet(helmet)) return IDS_JAM_IMPORT_FAILED;
  Bytes work(HelmetSheetSize(variant));
  // Only the part holding the helmet is read, and before the document's sheet is copied, so a
  // missing game file costs nothing.
  if (!ReadHelmetJams(app.gameFolder, work.data(), variant, HelmetPartOf(helmet), false)) return IDS_JAM_IMPORT_FAILED;
  Bytes image(HelmetImageSize(variant));
  ExtractHelmet(work.data(), variant, helmet, image.data());
  Bytes sheet = CurrentOrEmptySheet(app, variant);
  PasteHelmet(sheet.data(), variant, helmet, image.data());
  TakeSheet(app, variant, sheet);
  return 0;
}

unsigned ExportHelmet(AppState& app, GraphicsVariant variant, int helmet) {
  if (!SheetPresent(app, variant) || !ValidHelmet(helmet)) return IDS_JAM_WRITE_FAILED;
  const int part = HelmetPartOf(helmet);
  Bytes work(HelmetSheetSize(variant));
  // A JAM file is written as a whole part, so the game's current part is read first. Exporting
  // helmet 13 writes back the nine other HELMETSE helmets as they were read.
  if (!ReadHelmetJams(app.gameFolder, work.data(), variant, part, false)) return IDS_JAM_WRITE_FAILED;
  Bytes image(HelmetImageSize(variant));
  ExtractHelmet(HelmetSheet(app, variant), variant, helmet, image.data());
  PasteHelmet(work.data(), variant, helmet, image.data());
  // WriteHelmetJams checks the shape of its sheet, so the read above must have left a full-sheet
  // header in `work`, even though one part was asked for.
  return WriteHelmetJams(app.gameFolder, work.data(), variant, part) ? 0 : IDS_JAM_WRITE_FAILED;
}

unsigned LoadHelmetBitmap(AppState& app, GraphicsVariant variant, int helmet, const std::string& path) {
  if (!ValidVariant(variant) || !ValidHelmet(helmet)) return IDS_BITMAP_OPEN_FAILED;
  Bytes image(HelmetImageSize(variant));
  PictureReadOptions options = PictureReadOptionsOf(app);
  options.seeThroughIsIndexZero = true;  // a helmet's background
  // The picture is read before the sheet is copied; a file that fails to load leaves the stored
  // sheet unchanged.
  if (!LoadBitmapFile(path, HELMET_WIDTH, HELMET_HEIGHT, variant, image.data(), options)) return IDS_BITMAP_OPEN_FAILED;
  Bytes sheet = CurrentOrEmptySheet(app, variant);
  PasteHelmet(sheet.data(), variant, helmet, image.data());
  TakeSheet(app, variant, sheet);
  return 0;
}

unsigned SaveHelmetBitmap(const AppState& app, GraphicsVariant variant, int helmet, const std::string& path) {
  if (!SheetPresent(app, variant) || !ValidHelmet(helmet)) return IDS_BITMAP_SAVE_FAILED;
  Bytes image(HelmetImageSize(variant));
  ExtractHelmet(HelmetSheet(app, variant), variant, helmet, image.data());
  return SaveBitmapFile(path, image.data(), HELMET_WIDTH, HELMET_HEIGHT) ? 0 : IDS_BITMAP_SAVE_FAILED;
}

unsigned ImportHelmetSheet(AppState& app, GraphicsVariant variant, int parts) {
  if (!ValidVariant(variant) || (parts & HELMET_PARTS_BOTH) == 0) return IDS_JAM_IMPORT_FAILED;
  // Starting from the current sheet keeps the part that is not imported; with no sheet present,
  // that part stays empty.
  Bytes work = CurrentOrEmptySheet(app, variant);
  if (!ReadHelmetJams(app.gameFolder, work.data(), variant, parts, true)) return IDS_JAM_IMPORT_FAILED;
  TakeSheet(app, variant, work);
  return 0;
}

unsigned ExportHelmetSheet(const AppState& app, GraphicsVariant variant, int parts, const ProgressReporter* progress) {
  if (!SheetPresent(app, variant) || (parts & HELMET_PARTS_BOTH) == 0) return IDS_JAM_WRITE_FAILED;
  return WriteHelmetJams(app.gameFolder, HelmetSheet(app, variant), variant, parts, progress) ? 0 : IDS_JAM_WRITE_FAILED;
}

bool ExportHeldHelmetSheet(const AppState& app, GraphicsVariant variant, const ProgressReporter* progress) {
  // An invalid variant also counts as not present, and so as done.
  if (!SheetPresent(app, variant)) return true;
  return WriteHelmetJams(app.gameFolder, HelmetSheet(app, variant), variant, HELMET_PARTS_BOTH, progress);
}

unsigned LoadHelmetSheetFile(AppState& app, GraphicsVariant variant, const std::string& path, HelmetLoadResult* loaded) {
  // Reset before any check, so a failed load cannot leave the caller with an older result.
  if (loaded) *loaded = HELMET_LOADED_NOTHING;
  if (!ValidVariant(variant)) return IDS_BITMAP_OPEN_FAILED;
  if (FileKind(path) == FILE_KIND_JAM) return LoadHelmetJamFile(app, variant, path, loaded);
  return LoadHelmetBitmapSheet(app, variant, path, loaded);
}

unsigned SaveHelmetSheetFile(const AppState& app, GraphicsVariant variant, int option, const std::string& path) {
  if (!SheetPresent(app, variant)) return IDS_BITMAP_SAVE_FAILED;
  const uint8_t* sheet = HelmetSheet(app, variant);
  // Must be handled before the part lookup: HelmetOptionParts returns both bits for it, which
  // HelmetPartRows would take for HELMETSE.
  if (option == HELMET_OPTION_ALL)
    return SaveBitmapFile(path, sheet, HELMET_SHEET_WIDTH, HELMET_SHEET_HEIGHT) ? 0 : IDS_BITMAP_SAVE_FAILED;
  const int part = HelmetOptionParts(option);
  Bytes image(DibSize(HELMET_SHEET_WIDTH, HelmetPartRows(part), variant));
  CopyHelmetPart(sheet, variant, part, image.data());
  return SaveBitmapFile(path, image.data(), HELMET_SHEET_WIDTH, HelmetPartRows(part)) ? 0 : IDS_BITMAP_SAVE_FAILED;
}

void RemoveHelmetSheet(AppState& app, GraphicsVariant variant) {
  if (!ValidVariant(variant)) return;
  app.helmetsPresent[variant] = 0;
  // The header is wiped along with the pixels, so the memory no longer describes an image.
  std::memset(HelmetSheet(app, variant), 0, variant == VARIANT_SOFTWARE ? HELMET_SOFTWARE_DIB_SIZE : HELMET_HARDWARE_DIB_SIZE);
}

unsigned GenerateHelmetSheet(AppState& app, GraphicsVariant to) {
  if (!ValidVariant(to)) return IDS_BITMAP_CONVERT_FAILED;
  // Relies on the two variants being numbered 0 and 1; the check above must come first.
  const GraphicsVariant from = static_cast<GraphicsVariant>(1 - to);
  if (!SheetPresent(app, from)) return IDS_BITMAP_CONVERT_FAILED;
  // The other variant's sheet is replaced only after the whole conversion has succeeded.
  Bytes work(HelmetSheetSize(to));
  const bool ok = to == VARIANT_HARDWARE
                      ? SoftwareToHardware(HelmetSheet(app, from), HELMET_SHEET_WIDTH, HELMET_SHEET_HEIGHT, work.data())
                      : HardwareToSoftware(HelmetSheet(app, from), HELMET_SHEET_WIDTH, HELMET_SHEET_HEIGHT, work.data(), true,
                                           ConversionOf(app));
  if (!ok) return IDS_BITMAP_CONVERT_FAILED;
  TakeSheet(app, to, work);
  return 0;
}

int HelmetAtPoint(int left, int top, int right, int bottom, int x, int y) {
  // An empty rectangle is refused here, which also keeps the row division below from dividing by
  // zero. Right and bottom edges are outside.
  if (right <= left || bottom <= top || x < left || x >= right || y < top || y >= bottom) return -1;
  // The exact middle belongs to the left column: in a width of 200, offset 100 gives 0 and 101
  // gives 1.
  const int column = 2 * (x - left) > (right - left) ? 1 : 0;
  // With a height of 220, offset 45 gives 495 / 220 = row 2, so helmet 4 or 5. The last offset,
  // 219, gives row 10, which keeps the result at 21 or less.
  const int row = ((y - top) * HELMET_ROWS_OF_SHEET) / (bottom - top);
  return row * 2 + column;
}
