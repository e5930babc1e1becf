/*
 * Moves tyre pictures between the game's files, files the user picks, the slots in AppState and
 * the page's texture buffer. Everything rests on a half's place in a bottom-up bitmap, which
 * HalfOffset and HalfBytes compute for three picture sizes. Import and load share one path:
 * StartingPicture makes a private copy, a reader fills one or both halves, SaveWhole keeps a mixed
 * result as a working file, and Take then updates the slot and the page together. Export runs the
 * other way, through the writers for JAM files, half bitmaps and raw tread strips.
 */
#include "livery/tyres.h"

#include <cstring>
#include <vector>

#include "document/bounded_text.h"
#include "graphics/bitmap_file.h"
#include "graphics/conversion.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "graphics/png_file.h"
#include "livery/slot_sources.h"
#include "platform/file_system.h"
#include "platform/work_files.h"
#include "resources/ids_graphics.h"
#include "resources/ids_tyres.h"
#include "resources/string_table.h"
#include "text/display_format.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int SOFTWARE_WIDTH = 256, SOFTWARE_HEIGHT = 512;
constexpr int HARDWARE_WIDTH = 512, HARDWARE_HEIGHT = 960;
constexpr int RAIN_WIDTH = 256, RAIN_HEIGHT = 400;
// One wheel JAM holds one half of the Software texture, so its 256 rows must stay equal to
// SOFTWARE_HEIGHT / 2; the copies below move HalfBytes between the two without any other size
// check.
constexpr int WHEEL_JAM_ROWS = 256, WHEEL_JAM_IMAGES = 1;
constexpr uint8_t SOFTWARE_BLANK_INDEX = 254;
constexpr ColourRef RAIN_KEY = MakeColourRef(255, 0, 255);
constexpr int TEXTURE_BLOCK_PIXELS = 256;   // a texture bitmap row holds two blocks of 256 pixels
// The second block starts at 257, not 256, so file column 256 belongs to neither block and keeps
// the key colour when a half is written.
constexpr int TEXTURE_SECOND_BLOCK_COLUMN = 257;
constexpr int SOFTWARE_JAM_WORK_NUMBER = 2;  // "Tyres"(s + 2, 0): a Software texture made from a JAM file
constexpr uint64_t HALF_BITMAP_MAX_SIZE = 16ull << 20;  // far above a 640 x 480 bitmap

// The set number goes unchecked into file numbers, slot lookups and app.tyres, so the public
// operations that take a set from the page test it here first.
bool ValidSet(int set) { return set == 0 || set == 1; }
// A mask of 0 is refused too; otherwise a read or write of no halves would pass through the loops
// and report success.
bool ValidHalves(int halves) { return halves >= 1 && halves <= 3; }

int HalfHeight(TyreGraphic graphic) { return TyreGraphicHeight(graphic) / 2; }
size_t GraphicStride(TyreGraphic graphic) {
  return DibStride(TyreGraphicWidth(graphic), VariantBitCount(TyreGraphicVariant(graphic)));
}
// The first memory row of a half: the top half is the upper rows of the picture, the last in memory.
size_t HalfOffset(TyreGraphic graphic, int half) {
  // The bottom half starts at memory row 0. For the Software texture the stride is 256 and the
  // half 256 rows, so the top half starts 65,536 bytes in; for the rain texture it is 768 * 200 =
  // 153,600.
  return GraphicStride(graphic) * static_cast<size_t>(half == TYRE_HALF_TOP ? HalfHeight(graphic) : 0);
}
size_t HalfBytes(TyreGraphic graphic) { return GraphicStride(graphic) * static_cast<size_t>(HalfHeight(graphic)); }

int FileWidth(TyreGraphic graphic) {
  return graphic == TYRE_RAIN_TEXTURE ? TYRE_TREAD_BITMAP_WIDTH : TYRE_TEXTURE_BITMAP_WIDTH;
}
int FileHeight(TyreGraphic graphic) {
  return graphic == TYRE_RAIN_TEXTURE ? TYRE_TREAD_BITMAP_HEIGHT : TYRE_TEXTURE_BITMAP_HEIGHT;
}
ColourRef BitmapKey(TyreGraphic graphic, int set) { return graphic == TYRE_RAIN_TEXTURE ? RAIN_KEY : TyreKeyColour(set); }

// Stores a pixel in the byte order of a 24-bit bitmap: blue, green, red.
void PutColour(uint8_t* at, ColourRef colour) {
  at[0] = ColourBlue(colour);
  at[1] = ColourGreen(colour);
  at[2] = ColourRed(colour);
}

// Where the texture's pixels of one half row go in a half bitmap's row: (file column, texture
// column, count).
struct Block {
  int fileColumn, textureColumn, count;
};
std::vector<Block> BlocksOf(TyreGraphic graphic) {
  if (graphic == TYRE_RAIN_TEXTURE) return {{0, 0, RAIN_WIDTH}};
  // File columns 0-255 feed texture columns 0-255 and file columns 257-512 feed 256-511. The
  // remaining columns, 256 and 513-639, carry no texture pixels.
  return {{0, 0, TEXTURE_BLOCK_PIXELS}, {TEXTURE_SECOND_BLOCK_COLUMN, TEXTURE_BLOCK_PIXELS, TEXTURE_BLOCK_PIXELS}};
}

std::string WorkFileFor(const AppState& app, unsigned format, int number, int variant) {
  return FormatDisplayText(AnsiString(format), {app.workFolder, number, variant});
}

// The working file of a half the page made itself: "Tyres"(s, v) or "Tread"(s, 1).
std::string HalfWorkFile(const AppState& app, int set, TyreGraphic graphic) {
  // The rain texture needs its own file name: its variant is Hardware as well, so with the other
  // format it would share a working file with the set's Hardware texture.
  if (graphic == TYRE_RAIN_TEXTURE) return WorkFileFor(app, IDS_TYRES_WORK_FILE_TREAD, set, VARIANT_HARDWARE);
  return WorkFileFor(app, IDS_TYRES_WORK_FILE, set, TyreGraphicVariant(graphic));
}

// The picture the commands start from: the page's texture, or a blank one for an empty slot.
Bytes StartingPicture(int set, TyreGraphic graphic, const uint8_t* texture, bool held) {
  Bytes work(TyreGraphicSize(graphic));
  // The held flag alone is not enough: the header must also match the graphic's size and depth,
  // since the copy takes TyreGraphicSize bytes. The result is a copy, so a command that fails
  // later leaves the page's texture alone.
  if (held && texture && DibMatches(texture, TyreGraphicWidth(graphic), TyreGraphicHeight(graphic), TyreGraphicVariant(graphic)))
    std::memcpy(work.data(), texture, work.size());
  else
    MakeBlankTyreGraphic(work.data(), set, graphic);
  return work;
}

bool SaveWhole(const std::string& path, TyreGraphic graphic, const uint8_t* image) {
  return SaveBitmapFile(path, image, TyreGraphicWidth(graphic), TyreGraphicHeight(graphic));
}

// The picture and its new source become the page's texture and the slot's.
bool Take(const SlotRef& slot, uint16_t state, const std::string& path, const Bytes& work, uint8_t* texture) {
  // The slot is changed first because that step can fail; the texture is copied after it, so the
  // page never shows a picture that the slot refused. A null texture is allowed and just skips the
  // copy.
  if (!SetSlotSource(slot, state, path)) return false;
  if (texture) std::memcpy(texture, work.data(), work.size());
  return true;
}

bool ReadHalfFile(const std::string& path, TyreGraphic graphic, int half, uint8_t* image) {
  // The result must be exactly the half asked for. A file holding a whole-size picture gives
  // TYRE_BITMAP_WHOLE (3), which equals neither 1 nor 2, so it is refused as a game half file.
  return ReadTyreHalfBitmap(path, graphic, half, image) == static_cast<TyreBitmapResult>(half);
}

// A Hardware or rain half read from the game, its progress as the writers show it.
bool ReadGameHalves(const std::string& gameFolder, uint8_t* image, int set, TyreGraphic graphic, int halves,
                    const ProgressReporter* progress) {
  if (!ValidSet(set) || !ValidHalves(halves)) return false;
  Bytes work(TyreGraphicSize(graphic));
  // Keeps the half that is not being read. When the header does not match, the buffer stays zeroed
  // and an unread half comes out as zero bytes.
  if (DibMatches(image, TyreGraphicWidth(graphic), TyreGraphicHeight(graphic), TyreGraphicVariant(graphic)))
    std::memcpy(work.data(), image, work.size());
  // The header is written in either case, so the half reader finds a valid bitmap of this graphic
  // even if the caller passed a raw buffer.
  WriteDibHeader(work.data(), TyreGraphicWidth(graphic), TyreGraphicHeight(graphic), VARIANT_HARDWARE);
  for (int half : {TYRE_HALF_TOP, TYRE_HALF_BOTTOM}) {
    if ((halves & half) == 0) continue;
    const std::string path = TyreHalfPath(gameFolder, set, graphic, half);
    ReportFile(progress, path.c_str(), 0);
    ReportCounter(progress, 1, 1);
    ReportStep(progress, 1);
    // Returning here drops the work buffer, so when the bottom half fails after the top was read,
    // the caller's image has neither.
    if (!ReadHalfFile(path, graphic, half, work.data())) return false;
  }
  std::memcpy(image, work.data(), work.size());
  return true;
}

unsigned LoadSoftwareFile(AppState& app, int set, int halves, const std::string& path, uint8_t* texture, bool held) {
  const SlotRef slot = TyreGraphicSlot(app, set, TYRE_SOFTWARE_TEXTURE);
  Bytes work = StartingPicture(set, TYRE_SOFTWARE_TEXTURE, texture, held);
  // A bitmap or JAM of one half can fill just one place, so the mask 3 is taken as the top half.
  const int half = halves == TYRE_HALF_BOTTOM ? TYRE_HALF_BOTTOM : TYRE_HALF_TOP;
  if (FileKind(path) == FILE_KIND_JAM) {
    // The buffer has room for 256 x 256 pixels at 8 bits, the size of one half of the texture.
    Bytes jam(DibSize(SOFTWARE_WIDTH, WHEEL_JAM_ROWS, VARIANT_SOFTWARE));
    if (!JamReadPath(path, VARIANT_SOFTWARE, WHEEL_JAM_ROWS, JAM_ANY_COUNT, jam.data())) return IDS_JAM_IMPORT_FAILED;
    // Adds the header and colour table size to the half's offset to reach its pixels; the other
    // half keeps what StartingPicture put there.
    std::memcpy(work.data() + DibPixelOffset(8) + HalfOffset(TYRE_SOFTWARE_TEXTURE, half), DibPixels(jam.data()),
                HalfBytes(TYRE_SOFTWARE_TEXTURE));
    // The number is set + 2, giving 2 or 3, while a half from a bitmap or from the game is kept
    // under 0 or 1. The two kinds of working file therefore do not overwrite each other.
    const std::string keep = WorkFileFor(app, IDS_TYRES_WORK_FILE, set + SOFTWARE_JAM_WORK_NUMBER, VARIANT_SOFTWARE);
    if (!SaveWhole(keep, TYRE_SOFTWARE_TEXTURE, work.data())) return IDS_JAM_IMPORT_FAILED;
    return Take(slot, SLOT_FILE, keep, work, texture) ? 0 : IDS_JAM_IMPORT_FAILED;
  }
  Bytes whole(TyreGraphicSize(TYRE_SOFTWARE_TEXTURE));
  const PictureReadOptions options = PictureReadOptionsOf(app);
  // The full 256 x 512 size is tried first. Such a file replaces both halves whatever the mask
  // says, and the slot can name the user's file directly because that file holds the complete
  // picture.
  if (LoadBitmapFile(path, SOFTWARE_WIDTH, SOFTWARE_HEIGHT, VARIANT_SOFTWARE, whole.data(), options))
    return Take(slot, SLOT_FILE, path, whole, texture) ? 0 : IDS_BITMAP_OPEN_FAILED;
  Bytes part(DibSize(SOFTWARE_WIDTH, WHEEL_JAM_ROWS, VARIANT_SOFTWARE));
  // Second try, as a 256 x 256 bitmap. The result goes into a buffer of its own, so a failed
  // attempt does not touch the picture being assembled.
  if (!LoadBitmapFile(path, SOFTWARE_WIDTH, WHEEL_JAM_ROWS, VARIANT_SOFTWARE, part.data(), options))
    return IDS_BITMAP_OPEN_FAILED;
  std::memcpy(work.data() + DibPixelOffset(8) + HalfOffset(TYRE_SOFTWARE_TEXTURE, half), DibPixels(part.data()),
              HalfBytes(TYRE_SOFTWARE_TEXTURE));
  const std::string keep = HalfWorkFile(app, set, TYRE_SOFTWARE_TEXTURE);
  // The slot can name one file, and the user's file has just one half, so the combined picture is
  // saved before the slot is pointed at it.
  if (!SaveWhole(keep, TYRE_SOFTWARE_TEXTURE, work.data())) return IDS_BITMAP_OPEN_FAILED;
  return Take(slot, SLOT_FILE, keep, work, texture) ? 0 : IDS_BITMAP_OPEN_FAILED;
}

}  // namespace

int TyreGraphicWidth(TyreGraphic graphic) {
  return graphic == TYRE_SOFTWARE_TEXTURE ? SOFTWARE_WIDTH : graphic == TYRE_HARDWARE_TEXTURE ? HARDWARE_WIDTH : RAIN_WIDTH;
}
int TyreGraphicHeight(TyreGraphic graphic) {
  return graphic == TYRE_SOFTWARE_TEXTURE ? SOFTWARE_HEIGHT : graphic == TYRE_HARDWARE_TEXTURE ? HARDWARE_HEIGHT : RAIN_HEIGHT;
}
GraphicsVariant TyreGraphicVariant(TyreGraphic graphic) {
  return graphic == TYRE_SOFTWARE_TEXTURE ? VARIANT_SOFTWARE : VARIANT_HARDWARE;
}
size_t TyreGraphicSize(TyreGraphic graphic) {
  return DibSize(TyreGraphicWidth(graphic), TyreGraphicHeight(graphic), TyreGraphicVariant(graphic));
}

SlotRef TyreGraphicSlot(AppState& app, int set, TyreGraphic graphic) {
  // The rain texture is tested first because its variant equals the Hardware texture's; the
  // variant lookup would return the wrong slot for it.
  if (graphic == TYRE_RAIN_TEXTURE) return RainTyreSlotRef(app, set);
  return TyreTextureSlotRef(app, set, TyreGraphicVariant(graphic));
}

ColourRef TyreKeyColour(int set) {
  // Red (96s - 97) mod 256 and blue (92s - 93) mod 256.
  const uint8_t red = static_cast<uint8_t>((96 * set - 97) & 0xFF);
  // The value is negative for both sets, and the mask wraps it into a byte: set 0 gives -93, which
  // becomes 163, and set 1 gives -1, which becomes 255.
  const uint8_t blue = static_cast<uint8_t>((92 * set - 93) & 0xFF);
  return MakeColourRef(red, 0, blue);
}

void MakeBlankTyreGraphic(uint8_t* image, int set, TyreGraphic graphic) {
  const ColourRef colour = graphic == TYRE_RAIN_TEXTURE ? RAIN_KEY : TyreKeyColour(set);
  // Both a colour and an index are passed, and the variant decides which matters: the 24-bit
  // graphics are filled by colour, the 8-bit one by index.
  MakeBlankImage(image, TyreGraphicWidth(graphic), TyreGraphicHeight(graphic), colour, SOFTWARE_BLANK_INDEX,
                 TyreGraphicVariant(graphic));
}

std::string TyreHalfPath(const std::string& gameFolder, int set, TyreGraphic graphic, int half) {
  const int second = half == TYRE_HALF_BOTTOM ? 1 : 0;
  // Files are numbered with the set's two halves side by side, so set 1, bottom, is the first id +
  // 3. ReadTyreJams and WriteTyreJams compute the same id themselves and must be kept in step with
  // this.
  if (graphic == TYRE_SOFTWARE_TEXTURE)
    return JamPath(gameFolder, JAM_ID_WHEEL_FIRST + 2 * set + second, VARIANT_SOFTWARE);
  // The Hardware halves take the first four numbers (two sets of two halves) and the rain halves
  // the next four: rain set 0, top, is + 4 and rain set 1, bottom, is + 7.
  const int first = graphic == TYRE_HARDWARE_TEXTURE ? JAM_ID_TECHJAM_FIRST : JAM_ID_TECHJAM_FIRST + 4;
  return TechJamBitmapPath(gameFolder, first + 2 * set + second);
}

std::string TreadFilePath(const std::string& gameFolder, int set, int half, int k) {
  // half is 1 or 2 here, hence the - 1. Set 1, bottom, gives 2 + 2 - 1 = 3, so the first number
  // runs from 0 to 3 over both sets.
  return FormatDisplayText(AnsiString(IDS_TYRES_TREAD_FILE), {gameFolder, 2 * set + half - 1, k});
}

bool ReadTyreJams(const std::string& gameFolder, uint8_t* image, int set, int halves, const ProgressReporter* progress) {
  if (!ValidSet(set) || !ValidHalves(halves)) return false;
  Bytes work(TyreGraphicSize(TYRE_SOFTWARE_TEXTURE));
  // Starts from the caller's picture when it is a valid one, so that reading one half preserves
  // the other; the result goes back to the caller after all the chosen halves have been read.
  if (DibMatches(image, SOFTWARE_WIDTH, SOFTWARE_HEIGHT, VARIANT_SOFTWARE)) std::memcpy(work.data(), image, work.size());
  WriteDibHeader(work.data(), SOFTWARE_WIDTH, SOFTWARE_HEIGHT, VARIANT_SOFTWARE);
  Bytes half(DibSize(SOFTWARE_WIDTH, WHEEL_JAM_ROWS, VARIANT_SOFTWARE));
  for (int h : {TYRE_HALF_TOP, TYRE_HALF_BOTTOM}) {
    if ((halves & h) == 0) continue;
    const int jamId = JAM_ID_WHEEL_FIRST + 2 * set + (h == TYRE_HALF_BOTTOM ? 1 : 0);
    if (!JamRead(gameFolder, jamId, VARIANT_SOFTWARE, WHEEL_JAM_ROWS, WHEEL_JAM_IMAGES, half.data(), progress)) return false;
    std::memcpy(DibPixels(work.data()) + HalfOffset(TYRE_SOFTWARE_TEXTURE, h), DibPixels(half.data()),
                HalfBytes(TYRE_SOFTWARE_TEXTURE));
  }
  std::memcpy(image, work.data(), work.size());
  return true;
}

bool WriteTyreJams(const std::string& gameFolder, const uint8_t* image, int set, int halves,
                   const ProgressReporter* progress) {
  // The image is checked before any file is written, because the copies below trust its size.
  if (!ValidSet(set) || !ValidHalves(halves) || !DibMatches(image, SOFTWARE_WIDTH, SOFTWARE_HEIGHT, VARIANT_SOFTWARE))
    return false;
  Bytes half(DibSize(SOFTWARE_WIDTH, WHEEL_JAM_ROWS, VARIANT_SOFTWARE));
  // The header is the same for both halves, so it is written once and the loop replaces just the
  // pixels.
  WriteDibHeader(half.data(), SOFTWARE_WIDTH, WHEEL_JAM_ROWS, VARIANT_SOFTWARE);
  for (int h : {TYRE_HALF_TOP, TYRE_HALF_BOTTOM}) {
    if ((halves & h) == 0) continue;
    std::memcpy(DibPixels(half.data()), DibPixels(image) + HalfOffset(TYRE_SOFTWARE_TEXTURE, h),
                HalfBytes(TYRE_SOFTWARE_TEXTURE));
    const int jamId = JAM_ID_WHEEL_FIRST + 2 * set + (h == TYRE_HALF_BOTTOM ? 1 : 0);
    // Halves are written one after the other. If the bottom one fails, a top half written before
    // it stays in the game's folder.
    if (!JamWrite(half.data(), WHEEL_JAM_ROWS, WHEEL_JAM_IMAGES, gameFolder, jamId, VARIANT_SOFTWARE, progress))
      return false;
  }
  return true;
}

bool ReadHardwareTyre(const std::string& gameFolder, uint8_t* image, int set, int halves, const ProgressReporter* progress) {
  return ReadGameHalves(gameFolder, image, set, TYRE_HARDWARE_TEXTURE, halves, progress);
}

bool ReadRainTyre(const std::string& gameFolder, uint8_t* image, int set, int halves, const ProgressReporter* progress) {
  return ReadGameHalves(gameFolder, image, set, TYRE_RAIN_TEXTURE, halves, progress);
}

bool WriteHardwareTyre(const std::string& gameFolder, const uint8_t* image, int set, int halves,
                       const ProgressReporter* progress) {
  if (!ValidSet(set) || !ValidHalves(halves) || !DibMatches(image, HARDWARE_WIDTH, HARDWARE_HEIGHT, VARIANT_HARDWARE))
    return false;
  for (int half : {TYRE_HALF_TOP, TYRE_HALF_BOTTOM}) {
    if ((halves & half) == 0) continue;
    const std::string path = TyreHalfPath(gameFolder, set, TYRE_HARDWARE_TEXTURE, half);
    ReportFile(progress, path.c_str(), 0);
    ReportCounter(progress, 1, 1);
    ReportStep(progress, 1);
    // The set is passed along for its key colour, which fills the file columns outside the
    // texture. A failure stops the loop but does not undo a half already written.
    if (!WriteTyreHalfBitmap(path, TYRE_HARDWARE_TEXTURE, set, half, image)) return false;
  }
  return true;
}

bool WriteRainTyre(const std::string& gameFolder, const uint8_t* image, int set, int halves,
                   const ProgressReporter* progress) {
  if (!ValidSet(set) || !ValidHalves(halves) || !DibMatches(image, RAIN_WIDTH, RAIN_HEIGHT, VARIANT_HARDWARE))
    return false;
  for (int half : {TYRE_HALF_TOP, TYRE_HALF_BOTTOM}) {
    if ((halves & half) == 0) continue;
    const std::string path = TyreHalfPath(gameFolder, set, TYRE_RAIN_TEXTURE, half);
    ReportFile(progress, path.c_str(), 0);
    // Of the ten steps, 1 and 2 stand for the two half bitmaps and 3 to 10 for the eight tread
    // files counted in WriteTreadFiles.
    ReportCounter(progress, half, 10);
    ReportStep(progress, 1);
    // The bitmap comes first, and its tread files are written only if it succeeded, since both
    // must come from the same pixels.
    if (!WriteTyreHalfBitmap(path, TYRE_RAIN_TEXTURE, set, half, image) ||
        !WriteTreadFiles(gameFolder, image, set, half, progress))
      return false;
  }
  return true;
}

bool WriteTreadFiles(const std::string& gameFolder, const uint8_t* rain, int set, int half,
                     const ProgressReporter* progress) {
  if (!ValidSet(set) || (half != TYRE_HALF_TOP && half != TYRE_HALF_BOTTOM) ||
      !DibMatches(rain, RAIN_WIDTH, RAIN_HEIGHT, VARIANT_HARDWARE))
    return false;
  const size_t stride = GraphicStride(TYRE_RAIN_TEXTURE);
  Bytes strip(DibSize(RAIN_WIDTH, TYRE_TREAD_STRIP_ROWS, VARIANT_HARDWARE));
  Bytes converted(DibSize(RAIN_WIDTH, TYRE_TREAD_STRIP_ROWS, VARIANT_SOFTWARE));
  WriteDibHeader(strip.data(), RAIN_WIDTH, TYRE_TREAD_STRIP_ROWS, VARIANT_HARDWARE);
  for (int k = 0; k < TYRE_TREAD_FILES_PER_HALF; ++k) {
    const std::string path = TreadFilePath(gameFolder, set, half, k);
    ReportFile(progress, path.c_str(), 0);
    // The top half (1) gives 3 to 6 and the bottom half (2) gives 7 to 10, following the two
    // numbers used for the half bitmaps.
    ReportCounter(progress, 4 * (half - 1) + k + 3, 10);
    // Rows 50k..50k + 49 from the top of the half: in bottom-up memory the strip's bottom row is
    // the half's memory row (half height - 50(k + 1)).
    const size_t firstRow = static_cast<size_t>(HalfHeight(TYRE_RAIN_TEXTURE) - TYRE_TREAD_STRIP_ROWS * (k + 1));
    // For the top half, strip 0 has firstRow 200 - 50 = 150; with the half's own offset of 200
    // rows it is memory rows 350-399, the uppermost 50 rows of the picture. Strip 3 has firstRow
    // 0.
    std::memcpy(DibPixels(strip.data()), DibPixels(rain) + HalfOffset(TYRE_RAIN_TEXTURE, half) + stride * firstRow,
                stride * TYRE_TREAD_STRIP_ROWS);
    // The file gets bare pixels with no header or colour table. A row of 256 bytes needs no
    // padding, so 256 * 50 is exactly TYRE_TREAD_FILE_SIZE; a width that is not a multiple of 4
    // would break this.
    if (!HardwareToSoftware(strip.data(), RAIN_WIDTH, TYRE_TREAD_STRIP_ROWS, converted.data(), false) ||
        !ReplaceFileSafely(path, DibPixels(converted.data()), TYRE_TREAD_FILE_SIZE))
      return false;
  }
  return true;
}

bool DecodeTyreHalfBitmap(const uint8_t* bytes, size_t size, TyreGraphic graphic, int half, uint8_t* image) {
  if (graphic == TYRE_SOFTWARE_TEXTURE || (half != TYRE_HALF_TOP && half != TYRE_HALF_BOTTOM) || !bytes) return false;
  if (IsPngData(bytes, size)) {  // the same picture as a PNG: through its BMP form
    Bytes picture(DibSize(FileWidth(graphic), FileHeight(graphic), VARIANT_HARDWARE));
    Bytes asBitmap;
    // The PNG is decoded at the exact half-file size, re-encoded as a bitmap and given to this
    // same function. The second call sees bitmap data, so the recursion goes one level deep, and
    // both formats share the checks and the column mapping below.
    return DecodePngFile(bytes, size, FileWidth(graphic), FileHeight(graphic), VARIANT_HARDWARE, picture.data()) &&
           EncodeBitmapFile(picture.data(), FileWidth(graphic), FileHeight(graphic), asBitmap) &&
           DecodeTyreHalfBitmap(asBitmap.data(), asBitmap.size(), graphic, half, image);
  }
  BitmapFileInfo info;
  // The rows are copied byte for byte, so anything but uncompressed 24-bit pixels at the expected
  // size is refused rather than converted.
  if (!ReadBitmapFileInfo(bytes, size, info) || info.width != FileWidth(graphic) || info.height != FileHeight(graphic) ||
      info.bitCount != 24 || info.compression != 0 || info.infoSize < DIB_HEADER_SIZE)
    return false;
  const size_t fileStride = DibStride(FileWidth(graphic), 24);
  // Computed in 64 bits so that a large pixel offset from the file cannot wrap round and slip
  // under the size check. A texture bitmap needs 1920 * 480 = 921,600 bytes from that offset.
  const uint64_t end = uint64_t{info.pixelOffset} + uint64_t{fileStride} * FileHeight(graphic);
  if (info.pixelOffset < BMP_FILE_HEADER_SIZE + DIB_HEADER_SIZE || end > size) return false;
  const int width = TyreGraphicWidth(graphic), height = TyreGraphicHeight(graphic);
  // Comes after the checks on purpose: up to here a refused file has left the image unchanged. An
  // image with a matching header is not blanked, which is what preserves its other half.
  if (!DibMatches(image, width, height, VARIANT_HARDWARE)) MakeBlankImage(image, width, height, 0, 0, VARIANT_HARDWARE);
  const size_t stride = GraphicStride(graphic);
  uint8_t* halfPixels = DibPixels(image) + HalfOffset(graphic, half);
  // Row r of the file goes to row r of the half, with no flip, because both store their rows in
  // the same order.
  for (int r = 0; r < FileHeight(graphic); ++r) {
    const uint8_t* row = bytes + info.pixelOffset + fileStride * static_cast<size_t>(r);
    for (const Block& block : BlocksOf(graphic))
      std::memcpy(halfPixels + stride * static_cast<size_t>(r) + 3 * static_cast<size_t>(block.textureColumn),
                  row + 3 * static_cast<size_t>(block.fileColumn), 3 * static_cast<size_t>(block.count));
  }
  return true;
}

TyreBitmapResult ReadTyreHalfBitmap(const std::string& path, TyreGraphic graphic, int wanted, uint8_t* image) {
  if (graphic == TYRE_SOFTWARE_TEXTURE) return TYRE_BITMAP_FAILED;
  const int width = TyreGraphicWidth(graphic), height = TyreGraphicHeight(graphic);
  Bytes work(TyreGraphicSize(graphic));
  // The whole size is tried first and loaded into the work buffer, so an unsuccessful attempt does
  // not disturb the caller's image.
  if (LoadBitmapFile(path, width, height, VARIANT_HARDWARE, work.data())) {
    std::memcpy(image, work.data(), work.size());
    return TYRE_BITMAP_WHOLE;
  }
  uint64_t size = 0;
  Bytes bytes;
  // The size is looked up before reading, so a huge file is turned down without being loaded into
  // memory.
  if (!FileSizeOf(path, size) || size > HALF_BITMAP_MAX_SIZE || !ReadWholeFile(path, bytes)) return TYRE_BITMAP_FAILED;
  // Refills the work buffer, which the failed load may have changed. The header written next makes
  // the decoder accept it as this graphic, so the half not being read survives.
  std::memcpy(work.data(), image, work.size());
  WriteDibHeader(work.data(), width, height, VARIANT_HARDWARE);
  const int half = wanted == TYRE_HALF_BOTTOM ? TYRE_HALF_BOTTOM : TYRE_HALF_TOP;
  if (!DecodeTyreHalfBitmap(bytes.data(), bytes.size(), graphic, half, work.data())) return TYRE_BITMAP_FAILED;
  std::memcpy(image, work.data(), work.size());
  // The half numbers and the result values agree (1 top, 2 bottom), so the caller learns which
  // half was filled, also when it asked for both.
  return static_cast<TyreBitmapResult>(half);
}

bool WriteTyreHalfBitmap(const std::string& path, TyreGraphic graphic, int set, int half, const uint8_t* image) {
  if (graphic == TYRE_SOFTWARE_TEXTURE || (half != TYRE_HALF_TOP && half != TYRE_HALF_BOTTOM) ||
      !DibMatches(image, TyreGraphicWidth(graphic), TyreGraphicHeight(graphic), VARIANT_HARDWARE))
    return false;
  Bytes bytes = BitmapFileHeaders(FileWidth(graphic), FileHeight(graphic), VARIANT_HARDWARE);
  const size_t fileStride = DibStride(FileWidth(graphic), 24);
  const size_t stride = GraphicStride(graphic);
  const ColourRef key = BitmapKey(graphic, set);
  const uint8_t* halfPixels = DibPixels(image) + HalfOffset(graphic, half);
  Bytes row(fileStride, 0);
  // Every column starts as the key colour. The row buffer is reused, and the copies below touch
  // just the texture blocks, so columns 256 and 513-639 of a texture bitmap, or 256-319 of a tread
  // bitmap, keep it on all rows.
  for (int x = 0; x < FileWidth(graphic); ++x) PutColour(&row[3 * static_cast<size_t>(x)], key);
  for (int r = 0; r < FileHeight(graphic); ++r) {
    for (const Block& block : BlocksOf(graphic))
      std::memcpy(&row[3 * static_cast<size_t>(block.fileColumn)],
                  halfPixels + stride * static_cast<size_t>(r) + 3 * static_cast<size_t>(block.textureColumn),
                  3 * static_cast<size_t>(block.count));
    // The rows follow directly after the headers, so the buffer grows into a complete bitmap file
    // that can be written in one go.
    bytes.insert(bytes.end(), row.begin(), row.end());
  }
  if (HasPngExtension(path)) {  // the same picture as a PNG file
    Bytes picture(DibSize(FileWidth(graphic), FileHeight(graphic), VARIANT_HARDWARE));
    // The finished bitmap is decoded back into a packed picture, which SaveBitmapFile then writes
    // to the PNG path.
    return DecodeBitmapFile(bytes.data(), bytes.size(), FileWidth(graphic), FileHeight(graphic), VARIANT_HARDWARE,
                            picture.data()) &&
           SaveBitmapFile(path, picture.data(), FileWidth(graphic), FileHeight(graphic));
  }
  return ReplaceFileSafely(path, bytes.data(), bytes.size());
}

bool ReadTyreGraphicFromGame(const std::string& gameFolder, int set, TyreGraphic graphic, uint8_t* image) {
  if (graphic == TYRE_SOFTWARE_TEXTURE) return ReadTyreJams(gameFolder, image, set, TYRE_HALVES_BOTH);
  // Gives the buffer a valid header and known pixels before the halves are read. If a read fails,
  // the image is left as this blank picture and not as the caller's old one; the Software branch
  // above leaves it unchanged.
  MakeBlankTyreGraphic(image, set, graphic);
  if (graphic == TYRE_HARDWARE_TEXTURE) return ReadHardwareTyre(gameFolder, image, set, TYRE_HALVES_BOTH);
  return ReadRainTyre(gameFolder, image, set, TYRE_HALVES_BOTH);
}

namespace {

// The Hardware and rain textures of the game are bitmaps: a failure to read them is reported as a
// bitmap that cannot be opened (1021), not as a JAM file (1023).
struct BitmapGameMessages {
  SlotMessageSink sink;
  void* context;
};
void ReportAsBitmap(void* context, unsigned id) {
  const auto* own = static_cast<const BitmapGameMessages*>(context);
  // One message number is replaced and the others pass through as they are, together with the
  // caller's own context.
  own->sink(own->context, id == IDS_JAM_IMPORT_FAILED ? IDS_BITMAP_OPEN_FAILED : id);
}

}  // namespace

bool FetchTyreGraphic(AppState& app, int set, TyreGraphic graphic, const SlotFetchOptions& options, uint8_t* image,
                      bool& hasImage) {
  // Cleared before the set is checked, so a caller never sees a stale true after a refusal.
  hasImage = false;
  if (!ValidSet(set)) return false;
  // The Software texture does come from JAM files, so its messages need no change, and without a
  // message sink there is nothing to wrap.
  if (graphic == TYRE_SOFTWARE_TEXTURE || !options.showMessage)
    return FetchGraphicImage(app, TyreGraphicSlot(app, set, graphic), options, image, hasImage);
  BitmapGameMessages messages{options.showMessage, options.messageContext};
  SlotFetchOptions own = options;
  own.showMessage = ReportAsBitmap;
  // Points to a local variable, so it is valid just for the duration of the fetch below; the
  // options are copied so that the caller's stay unchanged.
  own.messageContext = &messages;
  return FetchGraphicImage(app, TyreGraphicSlot(app, set, graphic), own, image, hasImage);
}

bool LoadTyreTexture(AppState& app, uint8_t* image, int set, GraphicsVariant variant, const SlotFetchOptions& options,
                     bool& hasImage) {
  return FetchTyreGraphic(app, set, variant == VARIANT_SOFTWARE ? TYRE_SOFTWARE_TEXTURE : TYRE_HARDWARE_TEXTURE, options,
                          image, hasImage);
}

bool LoadRainTyre(AppState& app, uint8_t* image, int set, const SlotFetchOptions& options, bool& hasImage) {
  return FetchTyreGraphic(app, set, TYRE_RAIN_TEXTURE, options, image, hasImage);
}

bool ExportTyreSlotToGame(AppState& app, int set, TyreGraphic graphic, const ProgressReporter* progress) {
  if (!ValidSet(set)) return false;
  const uint16_t state = *TyreGraphicSlot(app, set, graphic).state;
  if (state == SLOT_GAME || state == SLOT_EMPTY) return true;
  Bytes image(TyreGraphicSize(graphic));
  bool hasImage = false;
  // A fetch can succeed without giving a picture, so hasImage is tested as well; otherwise the
  // zeroed buffer would go on to be exported.
  if (!FetchTyreGraphic(app, set, graphic, QuietFetchOptions(app), image.data(), hasImage) || !hasImage) return false;
  return ExportTyreGraphic(app, set, graphic, TYRE_HALVES_BOTH, image.data(), progress) == 0;
}

unsigned ImportTyreGraphic(AppState& app, int set, TyreGraphic graphic, int halves, uint8_t* texture, bool held) {
  if (!ValidSet(set) || !ValidHalves(halves)) return IDS_JAM_IMPORT_FAILED;
  Bytes work = StartingPicture(set, graphic, texture, held);
  bool read = false;
  if (graphic == TYRE_SOFTWARE_TEXTURE) read = ReadTyreJams(app.gameFolder, work.data(), set, halves);
  else if (graphic == TYRE_HARDWARE_TEXTURE) read = ReadHardwareTyre(app.gameFolder, work.data(), set, halves);
  else read = ReadRainTyre(app.gameFolder, work.data(), set, halves);
  if (!read) return IDS_JAM_IMPORT_FAILED;
  const SlotRef slot = TyreGraphicSlot(app, set, graphic);
  // With both halves read, the game's own files hold the complete picture, so the slot can refer
  // to the game with an empty path and no working file is needed.
  if (halves == TYRE_HALVES_BOTH) return Take(slot, SLOT_GAME, {}, work, texture) ? 0 : IDS_JAM_IMPORT_FAILED;
  const std::string keep = HalfWorkFile(app, set, graphic);
  // With one half read, the picture mixes game pixels with what was there before, and no game file
  // holds that mix. It is saved before Take, so a failed save leaves the slot and texture as they
  // were.
  if (!SaveWhole(keep, graphic, work.data())) return IDS_JAM_IMPORT_FAILED;
  return Take(slot, SLOT_FILE, keep, work, texture) ? 0 : IDS_JAM_IMPORT_FAILED;
}

unsigned ExportTyreGraphic(const AppState& app, int set, TyreGraphic graphic, int halves, const uint8_t* texture,
                           const ProgressReporter* progress) {
  // The slot is not looked at here; only the pixels passed in are written. Their size and depth
  // are checked by the writers.
  if (!ValidSet(set) || !ValidHalves(halves) || !texture) return IDS_JAM_WRITE_FAILED;
  bool written = false;
  if (graphic == TYRE_SOFTWARE_TEXTURE) written = WriteTyreJams(app.gameFolder, texture, set, halves, progress);
  else if (graphic == TYRE_HARDWARE_TEXTURE) written = WriteHardwareTyre(app.gameFolder, texture, set, halves, progress);
  else written = WriteRainTyre(app.gameFolder, texture, set, halves, progress);
  return written ? 0 : IDS_JAM_WRITE_FAILED;
}

unsigned LoadTyreGraphicFile(AppState& app, int set, TyreGraphic graphic, int halves, const std::string& path,
                             uint8_t* texture, bool held) {
  if (!ValidSet(set) || !ValidHalves(halves)) return IDS_BITMAP_OPEN_FAILED;
  // The Software texture has its own route because it accepts JAM files and square half bitmaps,
  // which ReadTyreHalfBitmap does not handle.
  if (graphic == TYRE_SOFTWARE_TEXTURE) return LoadSoftwareFile(app, set, halves, path, texture, held);
  Bytes work = StartingPicture(set, graphic, texture, held);
  const TyreBitmapResult result = ReadTyreHalfBitmap(path, graphic, halves, work.data());
  if (result == TYRE_BITMAP_FAILED) return IDS_BITMAP_OPEN_FAILED;
  const SlotRef slot = TyreGraphicSlot(app, set, graphic);
  // The result, not the mask, decides: a whole-size file replaces both halves even if one was
  // asked for, and the slot then names the user's file itself.
  if (result == TYRE_BITMAP_WHOLE) return Take(slot, SLOT_FILE, path, work, texture) ? 0 : IDS_BITMAP_OPEN_FAILED;
  // A half: the picture is kept in the working file. When it cannot be written the picture is not
  // taken, so that the slot never names a file that does not hold it.
  const std::string keep = HalfWorkFile(app, set, graphic);
  if (!SaveWhole(keep, graphic, work.data())) return IDS_BITMAP_OPEN_FAILED;
  return Take(slot, SLOT_FILE, keep, work, texture) ? 0 : IDS_BITMAP_OPEN_FAILED;
}

unsigned SaveTyreGraphicFile(int set, TyreGraphic graphic, int halves, const uint8_t* texture,
                             const std::string& path) {
  if (!ValidSet(set) || !ValidHalves(halves) || !texture ||
      !DibMatches(texture, TyreGraphicWidth(graphic), TyreGraphicHeight(graphic), TyreGraphicVariant(graphic)))
    return IDS_BITMAP_SAVE_FAILED;
  // From here on halves is 1 or 2, which is why it can be passed below as a single half.
  if (halves == TYRE_HALVES_BOTH) return SaveWhole(path, graphic, texture) ? 0 : IDS_BITMAP_SAVE_FAILED;
  if (graphic != TYRE_SOFTWARE_TEXTURE)
    return WriteTyreHalfBitmap(path, graphic, set, halves, texture) ? 0 : IDS_BITMAP_SAVE_FAILED;
  Bytes half(DibSize(SOFTWARE_WIDTH, WHEEL_JAM_ROWS, VARIANT_SOFTWARE));
  WriteDibHeader(half.data(), SOFTWARE_WIDTH, WHEEL_JAM_ROWS, VARIANT_SOFTWARE);
  // Copies 256 rows of 256 bytes, which exactly fills the half-size picture whose header was just
  // written.
  std::memcpy(DibPixels(half.data()), DibPixels(texture) + HalfOffset(graphic, halves), HalfBytes(graphic));
  return SaveBitmapFile(path, half.data(), SOFTWARE_WIDTH, WHEEL_JAM_ROWS) ? 0 : IDS_BITMAP_SAVE_FAILED;
}

void RemoveTyreGraphic(AppState& app, int set, TyreGraphic graphic, uint8_t* texture) {
  if (!ValidSet(set)) return;
  EmptySlot(TyreGraphicSlot(app, set, graphic));
  // Clears the header along with the pixels, so the buffer no longer describes a picture of this
  // graphic.
  if (texture) std::memset(texture, 0, TyreGraphicSize(graphic));
}

bool SetTyreSetName(AppState& app, int set, const std::string& name) {
  // An unchanged name also gives false, so the caller can use the result to tell whether anything
  // needs updating.
  if (!ValidSet(set) || name == TyreSetName(app, set)) return false;
  CopyBoundedText(app.tyres[set].name, name);
  return true;
}

std::string TyreSetName(const AppState& app, int set) {
  if (!ValidSet(set)) return {};
  const char* field = app.tyres[set].name;
  // The field has a fixed size, so the length is taken with its capacity as the limit instead of
  // relying on a closing zero.
  return std::string(field, BoundedTextLength(field, TYRE_SET_NAME_CAPACITY));
}
