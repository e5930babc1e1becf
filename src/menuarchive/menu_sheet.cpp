// Menu sheets: the places of a team's pictures, the conversion between the archive's RGB555 pixels
// and the 24-bit sheet, reading and writing a team's pictures, and the sheet bitmap file.
#include "menuarchive/menu_sheet.h"

#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>
#include <vector>

#include "graphics/bitmap_file.h"
#include "graphics/byte_cursor.h"
#include "graphics/packed_dib.h"
#include "graphics/png_file.h"
#include "platform/work_files.h"

// Index k here and index k of the list filled by TeamEntries name the same picture, so the order
// is part of the format: moving a place without its entry would send pixels to another picture's
// data. Places 38 to 43 must stay the overlays, because NewSheet marks those six by index.
const SheetPoint SHEET_PLACES[MENU_PICTURES_PER_TEAM] = {
    // logo frames 0-12, 13-20, 21-29
    {1, 1}, {31, 1}, {61, 1}, {96, 1}, {140, 1}, {194, 1}, {257, 1}, {330, 1}, {412, 1}, {502, 1}, {600, 1},
    {704, 1}, {814, 1},
    {0, 124}, {118, 124}, {238, 124}, {359, 124}, {480, 124}, {600, 124}, {718, 124}, {832, 124},
    {0, 247}, {104, 247}, {202, 247}, {293, 247}, {376, 247}, {449, 247}, {512, 247}, {566, 247}, {610, 247},
    // advanced menu, car-setup menu, grid, starting grid
    {1, 370}, {77, 370}, {137, 370}, {339, 370},
    // portraits: first driver A, B; second driver A, B
    {427, 370}, {556, 370}, {685, 370}, {814, 370},
    // overlays: first driver 1, 2, 3; second driver 1, 2, 3
    {1, 570}, {80, 570}, {160, 570}, {238, 570}, {320, 570}, {402, 570},
    // badge
    {490, 570},
};

namespace {

constexpr uint8_t KEY_BLUE = 248, KEY_GREEN = 0, KEY_RED = 248;
constexpr int OVERLAY_AREA_LEFT = 1, OVERLAY_AREA_RIGHT = 479, OVERLAY_AREA_TOP = 570, OVERLAY_AREA_BOTTOM = 647;
constexpr size_t BMP_WIDTH_AT = 18, BMP_HEIGHT_AT = 22, BMP_BITS_AT = 28, BMP_COMPRESSION_AT = 30;
constexpr uint64_t MAX_SHEET_PNG_SIZE = 64ull << 20;  // far above any sheet, packed or not

// The point is tested first, so both differences are positive before they become unsigned, and
// comparing with the room left avoids an overflowing x + width. At x = 814 a picture may be up to
// 948 - 814 = 134 wide.
bool FitsSheet(const ArchiveEntry& entry, int x, int y) {
  return x >= 0 && x < MENU_SHEET_WIDTH && y >= 0 && y < MENU_SHEET_HEIGHT &&
         entry.width <= static_cast<uint32_t>(MENU_SHEET_WIDTH - x) &&
         entry.height <= static_cast<uint32_t>(MENU_SHEET_HEIGHT - y);
}

uint16_t* Pixels(const ArchiveBuffers& buffers) { return reinterpret_cast<uint16_t*>(buffers.pixels); }

// Joins four little-endian bytes one at a time, so p needs no alignment. A top-down bitmap's
// negative height stays negative and fails the comparison with 650.
int32_t GetI32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

// Rows are stored bottom first: y = 0 lies 649 * 2844 = 1845756 bytes into the pixels and y = 649
// at their start. Nothing is checked here, so callers must keep x in 0..947 and y in 0..649.
uint8_t* SheetPixel(uint8_t* sheet, int x, int y) {
  return DibPixels(sheet) + MENU_SHEET_STRIDE * static_cast<size_t>(MENU_SHEET_HEIGHT - 1 - y) + 3 * static_cast<size_t>(x);
}

const uint8_t* SheetPixel(const uint8_t* sheet, int x, int y) {
  return DibPixels(sheet) + MENU_SHEET_STRIDE * static_cast<size_t>(MENU_SHEET_HEIGHT - 1 - y) + 3 * static_cast<size_t>(x);
}

void NewSheet(uint8_t* sheet) {
  MakeBlankImage(sheet, MENU_SHEET_WIDTH, MENU_SHEET_HEIGHT, MakeColourRef(0, 0, 0), 0, VARIANT_HARDWARE);
  // One row of the overlays' area in the key colour, copied onto the others.
  const size_t keyBytes = 3 * static_cast<size_t>(OVERLAY_AREA_RIGHT - OVERLAY_AREA_LEFT + 1);
  uint8_t* keyRow = SheetPixel(sheet, OVERLAY_AREA_LEFT, OVERLAY_AREA_TOP);
  for (size_t i = 0; i < keyBytes; i += 3) {
    keyRow[i] = KEY_BLUE;
    keyRow[i + 1] = KEY_GREEN;
    keyRow[i + 2] = KEY_RED;
  }
  for (int y = OVERLAY_AREA_TOP + 1; y <= OVERLAY_AREA_BOTTOM; ++y)
    std::memcpy(SheetPixel(sheet, OVERLAY_AREA_LEFT, y), keyRow, keyBytes);
  for (int k = SHEET_PLACE_FIRST_OVERLAY; k < SHEET_PLACE_FIRST_OVERLAY + 6; ++k) {
    uint8_t* p = SheetPixel(sheet, SHEET_PLACES[k].x, SHEET_PLACES[k].y - 1);
    p[0] = 0;
    p[1] = 255;
    p[2] = 0;
  }
}

namespace {

// The sheet's blue, green and red bytes of an RGB555 pixel (channels times 8) in the low three
// bytes, from two tables of 256: the low byte holds blue and three bits of green, the high byte
// the other two bits of green and red.
struct ColourTables {
  uint32_t low[256]{}, high[256]{};
  constexpr ColourTables() {
    for (uint32_t b = 0; b < 256; ++b) {
      low[b] = (b & 31) << 3 | (b >> 5) << 11;
      high[b] = (b & 3) << 14 | ((b >> 2) & 31) << 19;
    }
  }
};
constexpr ColourTables COLOUR_TABLES;

uint32_t SheetColour(uint16_t p) { return COLOUR_TABLES.low[p & 0xFF] | COLOUR_TABLES.high[p >> 8]; }

void PutColour(uint8_t* out, uint32_t colour) {
  out[0] = static_cast<uint8_t>(colour);
  out[1] = static_cast<uint8_t>(colour >> 8);
  out[2] = static_cast<uint8_t>(colour >> 16);
}

#if defined(__SSE2__)
// Eight pixels into 24 sheet bytes: the channels worked out in 16-bit lanes, joined into 0x00RRGGBB
// words, and the unused fourth byte of each squeezed out, 64 then 128 bits at a time. Writes
// exactly 24 bytes.
void PutEightPixels(const uint16_t* pixels, uint8_t* out) {
  const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
  const __m128i channel = _mm_set1_epi16(0xF8);
  const __m128i blue = _mm_and_si128(_mm_slli_epi16(p, 3), channel);
  const __m128i green = _mm_and_si128(_mm_srli_epi16(p, 2), channel);
  const __m128i red = _mm_and_si128(_mm_srli_epi16(p, 7), channel);
  const __m128i blueGreen = _mm_or_si128(blue, _mm_slli_epi16(green, 8));
  const __m128i words[2] = {_mm_unpacklo_epi16(blueGreen, red), _mm_unpackhi_epi16(blueGreen, red)};
  const __m128i lowPixel = _mm_set1_epi64x(0xFFFFFF), highPixel = _mm_set1_epi64x(0xFFFFFF000000);
  const __m128i firstHalf = _mm_set_epi64x(0, -1), secondHalf = _mm_set_epi64x(-1, 0);
  __m128i packed[2];
  for (int k = 0; k < 2; ++k) {
    // Each 64-bit lane: two pixels in its six low bytes.
    const __m128i pairs = _mm_or_si128(_mm_and_si128(words[k], lowPixel),
                                       _mm_and_si128(_mm_srli_epi64(words[k], 8), highPixel));
    // The second lane's six bytes moved down beside the first's: twelve bytes.
    packed[k] = _mm_or_si128(_mm_and_si128(pairs, firstHalf), _mm_srli_si128(_mm_and_si128(pairs, secondHalf), 2));
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), packed[0]);  // its last four bytes are overwritten next
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 12), packed[1]);
  const int32_t last = _mm_cvtsi128_si32(_mm_srli_si128(packed[1], 8));
  std::memcpy(out + 20, &last, 4);
}
#endif

// One row of `width` pixels: eight pixels at a time with SSE2, four pixels (twelve bytes) in two
// stores where the machine stores low bytes first, the rest one by one.
void PutRow(const uint16_t* pixels, uint32_t width, uint8_t* out) {
  uint32_t column = 0;
#if defined(__SSE2__)
  if (!PlainMenuPathsForced())
    for (; column + 8 <= width; column += 8, pixels += 8, out += 24) PutEightPixels(pixels, out);
#endif
  if (std::endian::native == std::endian::little && !PlainMenuPathsForced()) {
    for (; column + 4 <= width; column += 4, pixels += 4, out += 12) {
      const uint64_t c0 = SheetColour(pixels[0]), c1 = SheetColour(pixels[1]);
      const uint64_t c2 = SheetColour(pixels[2]), c3 = SheetColour(pixels[3]);
      const uint64_t first = c0 | c1 << 24 | c2 << 48;
      const uint32_t last = static_cast<uint32_t>(c2 >> 16 | c3 << 8);
      std::memcpy(out, &first, 8);
      std::memcpy(out + 8, &last, 4);
    }
  }
  for (; column < width; ++column, out += 3) PutColour(out, SheetColour(*pixels++));
}

}  // namespace

bool PutPicture(const ArchiveEntry& entry, uint8_t* sheet, const uint16_t* pixels, int x, int y) {
  if (!FitsSheet(entry, x, y)) return false;
  // Read once: the sheet's bytes could alias the entry as far as the compiler knows.
  const uint32_t width = entry.width, height = entry.height;
  for (uint32_t row = 0; row < height; ++row, pixels += width)
    PutRow(pixels, width, SheetPixel(sheet, x, y + static_cast<int>(row)));
  return true;
}

namespace {

// The RGB555 value of the sheet pixel whose blue, green and red bytes are the low three of `bgr`.
uint64_t PictureValue(uint64_t bgr) { return (bgr >> 3 & 0x1F) | (bgr >> 6 & 0x3E0) | (bgr >> 9 & 0x7C00); }

// One row of `width` pixels from the sheet: four pixels (twelve bytes, read in two loads) at a
// time where the machine stores low bytes first, the rest one by one.
void GetRow(const uint8_t* in, uint32_t width, uint16_t* pixels) {
  uint32_t column = 0;
  if (std::endian::native == std::endian::little && !PlainMenuPathsForced()) {
    for (; column + 4 <= width; column += 4, in += 12, pixels += 4) {
      uint64_t first;
      uint32_t last;
      std::memcpy(&first, in, 8);
      std::memcpy(&last, in + 8, 4);
      const uint64_t values = PictureValue(first) | PictureValue(first >> 24) << 16 |
                              PictureValue(first >> 48 | uint64_t{last} << 16) << 32 | PictureValue(last >> 8) << 48;
      std::memcpy(pixels, &values, 8);
    }
  }
  for (; column < width; ++column, in += 3)
    *pixels++ = static_cast<uint16_t>((in[0] >> 3) + ((in[1] >> 3) << 5) + ((in[2] >> 3) << 10));
}

}  // namespace

bool GetPicture(const ArchiveEntry& entry, const uint8_t* sheet, uint16_t* pixels, int x, int y) {
  if (!FitsSheet(entry, x, y)) return false;
  const uint32_t width = entry.width, height = entry.height;
  for (uint32_t row = 0; row < height; ++row, pixels += width)
    GetRow(SheetPixel(sheet, x, y + static_cast<int>(row)), width, pixels);
  return true;
}

bool ReadTeamSheet(const std::string& gameFolder, uint8_t* sheet, const ArchiveBuffers& buffers, int team) {
  if (team < 0 || team >= MENU_TEAM_COUNT) return false;
  FileHandle* file = OpenFile(MenuArchivePath(gameFolder), FILE_READ);
  if (!file) return false;
  NewSheet(sheet);
  ArchiveDirectory directory;
  int entries[MENU_PICTURES_PER_TEAM];
  TeamEntries(team, entries);
  bool ok = ReadArchiveDirectory(file, directory);
  for (int k = 0; ok && k < MENU_PICTURES_PER_TEAM; ++k) {
    const ArchiveEntry& entry = directory.entries[entries[k]];
    ok = ExpandedSize(entry) <= buffers.pixelCapacity && entry.storedSize <= buffers.dataCapacity &&
         SeekTo(file, entry.dataOffset) && ReadSome(file, buffers.data, entry.storedSize) == entry.storedSize &&
         ReadExpanded(entries[k], static_cast<int>(entry.width), static_cast<int>(entry.height), buffers.data,
                      entry.storedSize, Pixels(buffers)) &&
         PutPicture(entry, sheet, Pixels(buffers), SHEET_PLACES[k].x, SHEET_PLACES[k].y);
  }
  CloseFile(file);
  return ok;
}

namespace {

// One picture cut from its place and written over the entry's data, padded with zeros. Only an
// expanded entry has room for its picture in place.
bool WritePicture(FileHandle* file, const ArchiveEntry& entry, int index, const uint8_t* sheet,
                  const ArchiveBuffers& buffers, SheetPoint place) {
  if (IsEntryPacked(entry) || entry.storedSize > buffers.pixelCapacity || entry.storedSize > buffers.dataCapacity)
    return false;
  size_t length = 0;
  if (!GetPicture(entry, sheet, Pixels(buffers), place.x, place.y) ||
      !EncodeExpanded(index, static_cast<int>(entry.width), static_cast<int>(entry.height), Pixels(buffers),
                      buffers.data, length))
    return false;
  std::memset(buffers.data + length, 0, entry.storedSize - length);
  return SeekTo(file, entry.dataOffset) && WriteSome(file, buffers.data, entry.storedSize) == entry.storedSize;
}

}  // namespace

// Pictures are written straight into the archive one by one, so a failure part way returns false
// with the earlier pictures already replaced.
bool WriteTeamSheet(const std::string& gameFolder, const uint8_t* sheet, const ArchiveBuffers& buffers, int team,
                    const ProgressReporter* progress) {
  if (team < 0 || team >= MENU_TEAM_COUNT) return false;
  const std::string path = MenuArchivePath(gameFolder);
  // A read-only file could not be opened for writing, so the attribute is cleared before the open.
  ClearReadOnly(path);
  FileHandle* file = OpenFile(path, FILE_READ_WRITE);
  if (!file) return false;
  ArchiveDirectory directory;
  int entries[MENU_PICTURES_PER_TEAM];
  TeamEntries(team, entries);
  bool ok = ReadArchiveDirectory(file, directory);
  for (int k = 0; ok && k < MENU_PICTURES_PER_TEAM; ++k) {
    ReportCounter(progress, k + 1, MENU_PICTURES_PER_TEAM);
    ok = WritePicture(file, directory.entries[entries[k]], entries[k], sheet, buffers, SHEET_PLACES[k]);
  }
  CloseFile(file);
  return ok;
}

namespace {

// A sheet given as a PNG file of the sheet bitmap's size: its first 948 columns are the sheet.
bool DecodeSheetPng(const uint8_t* bytes, size_t size, uint8_t* sheet) {
  std::vector<uint8_t> picture(DibSize(SHEET_FILE_WIDTH, MENU_SHEET_HEIGHT, VARIANT_HARDWARE));
  if (!DecodePngFile(bytes, size, SHEET_FILE_WIDTH, MENU_SHEET_HEIGHT, VARIANT_HARDWARE, picture.data())) return false;
  WriteDibHeader(sheet, MENU_SHEET_WIDTH, MENU_SHEET_HEIGHT, VARIANT_HARDWARE);
  for (int r = 0; r < MENU_SHEET_HEIGHT; ++r)
    std::memcpy(DibPixels(sheet) + MENU_SHEET_STRIDE * r, DibPixels(picture.data()) + SHEET_FILE_STRIDE * r,
                MENU_SHEET_STRIDE);
  return true;
}

}  // namespace

bool DecodeSheetBitmap(const uint8_t* bytes, size_t size, uint8_t* sheet) {
  if (IsPngData(bytes, size)) return DecodeSheetPng(bytes, size, sheet);
  ByteCursor cursor = MakeCursor(bytes, size);
  const uint8_t* header = CursorTake(cursor, BMP_FILE_HEADER_SIZE + DIB_HEADER_SIZE);
  if (!header || header[0] != 'B' || header[1] != 'M') return false;
  if (GetI32(header + BMP_WIDTH_AT) != SHEET_FILE_WIDTH || GetI32(header + BMP_HEIGHT_AT) != MENU_SHEET_HEIGHT ||
      (header[BMP_BITS_AT] | header[BMP_BITS_AT + 1] << 8) != 24 || GetI32(header + BMP_COMPRESSION_AT) != 0)
    return false;
  // A file that ends before its last row is refused rather than half read.
  if (size < SHEET_FILE_SIZE) return false;
  WriteDibHeader(sheet, MENU_SHEET_WIDTH, MENU_SHEET_HEIGHT, VARIANT_HARDWARE);
  for (int r = 0; r < MENU_SHEET_HEIGHT; ++r)
    std::memcpy(DibPixels(sheet) + MENU_SHEET_STRIDE * r, bytes + SHEET_FILE_PIXELS_OFFSET + SHEET_FILE_STRIDE * r,
                MENU_SHEET_STRIDE);
  return true;
}

bool LoadSheetBitmap(const std::string& path, uint8_t* sheet) {
  uint64_t size = 0;
  uint8_t signature[PNG_SIGNATURE_SIZE];
  if (FileSizeOf(path, size) && size <= MAX_SHEET_PNG_SIZE && ReadFileRange(path, 0, signature, sizeof signature) &&
      IsPngData(signature, sizeof signature)) {
    std::vector<uint8_t> whole;
    return ReadWholeFile(path, whole) && DecodeSheetPng(whole.data(), whole.size(), sheet);
  }
  if (!FileSizeOf(path, size) || size < SHEET_FILE_SIZE) return false;
  // The file's bytes are read in full before they are looked at, into a buffer kept from call to
  // call: two megabytes cleared and faulted in at every load were a good part of reading a sheet.
  static thread_local std::unique_ptr<uint8_t[]> bytes;
  if (!bytes) bytes.reset(new uint8_t[SHEET_FILE_SIZE]);
  return ReadFileRange(path, 0, bytes.get(), SHEET_FILE_SIZE) && DecodeSheetBitmap(bytes.get(), SHEET_FILE_SIZE, sheet);
}

bool SaveSheetBitmap(const std::string& path, const uint8_t* sheet) {
  if (HasPngExtension(path)) {  // the sheet bitmap's picture, black beyond column 948, as a PNG file
    std::vector<uint8_t> picture(DibSize(SHEET_FILE_WIDTH, MENU_SHEET_HEIGHT, VARIANT_HARDWARE), 0);
    WriteDibHeader(picture.data(), SHEET_FILE_WIDTH, MENU_SHEET_HEIGHT, VARIANT_HARDWARE);
    for (int r = 0; r < MENU_SHEET_HEIGHT; ++r)
      std::memcpy(DibPixels(picture.data()) + SHEET_FILE_STRIDE * r, DibPixels(sheet) + MENU_SHEET_STRIDE * r,
                  MENU_SHEET_STRIDE);
    return SaveBitmapFile(path, picture.data(), SHEET_FILE_WIDTH, MENU_SHEET_HEIGHT);
  }
  std::vector<uint8_t> bytes = BitmapFileHeaders(SHEET_FILE_WIDTH, MENU_SHEET_HEIGHT, VARIANT_HARDWARE);
  if (bytes.size() != SHEET_FILE_PIXELS_OFFSET) return false;
  bytes.resize(SHEET_FILE_SIZE, 0);
  for (int r = 0; r < MENU_SHEET_HEIGHT; ++r)
    std::memcpy(bytes.data() + SHEET_FILE_PIXELS_OFFSET + SHEET_FILE_STRIDE * r, DibPixels(sheet) + MENU_SHEET_STRIDE * r,
                MENU_SHEET_STRIDE);
  return ReplaceFileSafely(path, bytes.data(), bytes.size());
}
