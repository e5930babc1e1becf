// Reading and writing BMP files.
#include "graphics/bitmap_file.h"

#include <cstring>

#include "graphics/byte_cursor.h"
#include "graphics/conversion.h"
#include "graphics/game_palette.h"
#include "graphics/packed_dib.h"
#include "graphics/png_file.h"
#include "platform/file_system.h"

namespace {

// Converts BMP data to a packed DIB of the wanted variant, and a packed DIB back to BMP data.
// Loading parses the headers, compares them with the expected size in CheckBitmapLayout, and then
// picks one of four row converters by the file's depth and the wanted variant. The converters
// share the BitmapLayout and do no bounds checks, so the file length must be compared with its end
// before they run. PNG data leaves this path early: by signature when reading, by file name when
// writing.
constexpr size_t BMP_HEADERS_SIZE = BMP_FILE_HEADER_SIZE + DIB_HEADER_SIZE;  // 54
constexpr uint32_t MAX_INFO_HEADER_SIZE = 4096;  // far above the largest header version (124)
// Also the number of rows in the lookup table of ConvertRowsThroughTable, which a larger count
// would overrun.
constexpr uint32_t MAX_TABLE_ENTRIES = 256;
// Far above any picture of the game (a 1024 x 650 sheet is under 2 MB even unpacked).
constexpr uint64_t MAX_PNG_FILE_SIZE = 64ull << 20;

// Where the pixels of an accepted file are; filled by CheckBitmapLayout.
struct BitmapLayout {
  BitmapFileInfo info;
  size_t tableOffset = 0;
  size_t stride = 0;
  // 64 bits wide because the pixel offset comes from the file and may be near the 32-bit limit,
  // where adding the rows would wrap.
  uint64_t end = 0;  // the file must be at least this long
};

// Judges the headers against the expected picture; false for any file this program refuses.
bool CheckBitmapLayout(const BitmapFileInfo& info, int width, int height, BitmapLayout& layout) {
  // Bounding the sides first keeps the stride and size arithmetic below within range.
  if (width < 1 || height < 1 || width > DIB_MAX_SIDE || height > DIB_MAX_SIDE) return false;
  // The expected height is at least 1 by now, so a top-down file with its negative height fails
  // here.
  if (info.width != width || info.height != height) return false;
  if ((info.bitCount != 8 && info.bitCount != 24) || info.compression != 0) return false;
  if (info.infoSize < DIB_HEADER_SIZE || info.infoSize > MAX_INFO_HEADER_SIZE) return false;
  if (info.tableEntries > MAX_TABLE_ENTRIES) return false;
  layout.info = info;
  layout.tableOffset = BMP_FILE_HEADER_SIZE + info.infoSize;
  // With a 40-byte header and 256 entries of four bytes this is 14 + 40 + 1024 = 1078.
  const size_t tableEnd = layout.tableOffset + 4 * static_cast<size_t>(info.tableEntries);
  if (info.pixelOffset < tableEnd) return false;  // pixels inside the headers or the table
  layout.stride = DibStride(width, info.bitCount);
  // The widening to 64 bits comes before the multiplication and the addition, so neither can wrap.
  layout.end = static_cast<uint64_t>(info.pixelOffset) + static_cast<uint64_t>(layout.stride) * height;
  return true;
}

void PutFileHeader(uint8_t* at, int width, int height, int bitCount) {
  const uint32_t offset = static_cast<uint32_t>(BMP_FILE_HEADER_SIZE + DibPixelOffset(bitCount));
  at[0] = 'B';
  at[1] = 'M';
  // The whole file's size: a 24-bit picture of 4 x 2 has rows of 12 bytes, giving 54 + 24 = 78.
  PutU32(at + 2, offset + static_cast<uint32_t>(DibStride(width, bitCount) * height));
  PutU32(at + 6, 0);  // two reserved words
  PutU32(at + 10, offset);
}

// Serves both depths, for files whose pixels need no change. As the depth stays the same, source
// and destination rows share one stride.
void CopyRowsKeepingIndexes(const BitmapLayout& layout, const uint8_t* bytes, uint8_t* pixels) {
  const int width = layout.info.width;
  const uint8_t* in = bytes + layout.info.pixelOffset;
  for (int y = 0; y < layout.info.height; ++y, in += layout.stride, pixels += layout.stride) {
    // Only the pixel bytes are taken from the file. The padding is zeroed instead of copied, so
    // stray bytes there do not reach the image: an 8-bit row of width 5 copies 5 bytes and clears
    // 3.
    std::memcpy(pixels, in, static_cast<size_t>(width) * (layout.info.bitCount / 8));
    const size_t used = static_cast<size_t>(width) * (layout.info.bitCount / 8);
    std::memset(pixels + used, 0, layout.stride - used);
  }
}

void ConvertRowsThroughTable(const BitmapLayout& layout, const uint8_t* bytes, uint8_t* pixels) {
  uint8_t table[256][3] = {};  // entries the file does not carry stay black
  // A table entry is blue, green, red and a fourth byte that is dropped; the first three already
  // have the order of a 24-bit pixel.
  for (uint32_t i = 0; i < layout.info.tableEntries; ++i)
    std::memcpy(table[i], bytes + layout.tableOffset + 4 * i, 3);
  const int width = layout.info.width;
  const size_t stride = DibStride(width, 24);
  const uint8_t* in = bytes + layout.info.pixelOffset;
  // The two pointers advance by different strides: at width 5 the 8-bit input moves 8 bytes a row
  // and the 24-bit output 16.
  for (int y = 0; y < layout.info.height; ++y, in += layout.stride, pixels += stride) {
    // A pixel is one byte, so it cannot index past the 256 rows of the table, even when the file
    // carries fewer entries.
    for (int x = 0; x < width; ++x) std::memcpy(pixels + 3 * x, table[in[x]], 3);
    std::memset(pixels + 3 * width, 0, stride - 3 * static_cast<size_t>(width));
  }
}

void ConvertRowsToIndexes(const BitmapLayout& layout, const uint8_t* bytes, uint8_t* pixels,
                          SoftwareConversion conversion) {
  const int width = layout.info.width;
  const size_t stride = DibStride(width, 8);
  const uint8_t* in = bytes + layout.info.pixelOffset;
  // Dithering gets the whole picture in one call, while plain conversion goes row by row and
  // clears the padding itself.
  if (conversion == CONVERSION_DITHER) {
    DitherToSoftware(in, layout.stride, width, layout.info.height, pixels, stride, false);
    return;
  }
  for (int y = 0; y < layout.info.height; ++y, in += layout.stride, pixels += stride) {
    // With keep-zero false, a colour whose nearest entry is the transparent index becomes grey
    // instead.
    ConvertPixelsToSoftware(in, static_cast<size_t>(width), pixels, false);
    std::memset(pixels + width, 0, stride - static_cast<size_t>(width));
  }
}

// Whether the colour table of an 8-bit file is the game palette (the entries it carries; the
// fourth byte of each is not a colour). Only then are its pixel values game-palette indexes.
bool HasGamePaletteTable(const BitmapLayout& layout, const uint8_t* bytes) {
  const uint8_t* entry = bytes + layout.tableOffset;
  // Only the entries present are compared, so a table of 16 entries passes when they equal the
  // first 16 of the game palette. The count is at least 1 here, because a stored 0 was read as
  // 256.
  for (uint32_t i = 0; i < layout.info.tableEntries; ++i, entry += 4)
    if (entry[0] != PaletteBlue(static_cast<int>(i)) || entry[1] != PaletteGreen(static_cast<int>(i)) ||
        entry[2] != PaletteRed(static_cast<int>(i)))
      return false;
  return true;
}

// An 8-bit file in a palette of its own, wanted as Software: its colours, through its own table,
// go to the game palette like those of a 24-bit file.
void ConvertForeignRowsToIndexes(const BitmapLayout& layout, const uint8_t* bytes, uint8_t* pixels,
                                 SoftwareConversion conversion) {
  const int width = layout.info.width, height = layout.info.height;
  // Sized as a whole Hardware DIB, which is more than the bare rows written into it need.
  std::vector<uint8_t> colours(DibSize(width, height, VARIANT_HARDWARE));
  ConvertRowsThroughTable(layout, bytes, colours.data());
  const size_t stride = DibStride(width, 8);
  if (conversion == CONVERSION_DITHER) {
    DitherToSoftware(colours.data(), DibStride(width, 24), width, height, pixels, stride, false);
    return;
  }
  const uint8_t* in = colours.data();
  for (int y = 0; y < height; ++y, in += DibStride(width, 24), pixels += stride) {
    ConvertPixelsToSoftware(in, static_cast<size_t>(width), pixels, false);
    std::memset(pixels + width, 0, stride - static_cast<size_t>(width));
  }
}

bool LoadPngFile(const std::string& path, int width, int height, GraphicsVariant wanted, uint8_t* image,
                 const PictureReadOptions& options) {
  uint64_t size = 0;
  std::vector<uint8_t> bytes;
  // The order matters: the size limit is tested before the file is read into memory.
  return FileSizeOf(path, size) && size <= MAX_PNG_FILE_SIZE && ReadWholeFile(path, bytes) &&
         DecodePngFile(bytes.data(), bytes.size(), width, height, wanted, image, options);
}

bool StartsAsPng(const std::string& path) {
  // A file too short to hold the signature counts as not PNG and goes on to the BMP checks.
  uint8_t signature[PNG_SIGNATURE_SIZE];
  return ReadFileRange(path, 0, signature, sizeof signature) && IsPngData(signature, sizeof signature);
}

}  // namespace

bool ReadBitmapFileInfo(const uint8_t* bytes, size_t size, BitmapFileInfo& info) {
  // The cursor gives 0 after its first failed read, so the fields can be read in sequence and the
  // failure tested once below.
  ByteCursor cursor = MakeCursor(bytes, size);
  const uint8_t b = ReadU8(cursor);
  const uint8_t m = ReadU8(cursor);
  ReadU32(cursor);  // file size: not trusted
  ReadU32(cursor);  // reserved
  BitmapFileInfo read;
  read.pixelOffset = ReadU32(cursor);
  read.infoSize = ReadU32(cursor);
  read.width = ReadI32(cursor);
  read.height = ReadI32(cursor);
  ReadU16(cursor);  // planes
  read.bitCount = ReadU16(cursor);
  read.compression = ReadU32(cursor);
  // Skips from offset 34 over the image size and the two resolution fields to the count of colours
  // used.
  CursorSeek(cursor, 46);
  const uint32_t coloursUsed = ReadU32(cursor);
  if (cursor.failed || b != 'B' || m != 'M') return false;
  // Other depths keep 0 entries, so a count stored in a 24-bit file does not push back the
  // earliest allowed pixel offset.
  if (read.bitCount == 8) read.tableEntries = coloursUsed == 0 ? 256 : coloursUsed;
  // A writer that left the offset empty meant the pixels to follow the table.
  if (read.pixelOffset == 0)
    read.pixelOffset = static_cast<uint32_t>(BMP_FILE_HEADER_SIZE + read.infoSize + 4 * read.tableEntries);
  // Assigned only after the checks, so a refused file leaves the caller's info unchanged.
  info = read;
  return true;
}

bool ProbeBitmapFile(const std::string& path, BitmapFileInfo& info) {
  uint8_t headers[BMP_HEADERS_SIZE];
  if (!ReadFileRange(path, 0, headers, sizeof headers)) return false;
  PngFileInfo png;
  if (ReadPngHeader(headers, sizeof headers, png)) {
    // The pixel offset stays 0 for a PNG file, which CheckBitmapLayout would refuse;
    // LoadBitmapFile therefore has to turn PNG files aside before it probes.
    BitmapFileInfo read;
    read.width = png.width;
    read.height = png.height;
    read.bitCount = png.colourType == 3 ? 8 : 24;  // a palette file is a Software picture's form
    read.infoSize = static_cast<uint32_t>(DIB_HEADER_SIZE);
    info = read;
    return true;
  }
  return ReadBitmapFileInfo(headers, sizeof headers, info);
}

bool DecodeBitmapFile(const uint8_t* bytes, size_t size, int width, int height,
                      GraphicsVariant wanted, uint8_t* image, const PictureReadOptions& options) {
  if (IsPngData(bytes, size)) return DecodePngFile(bytes, size, width, height, wanted, image, options);
  BitmapFileInfo info;
  BitmapLayout layout;
  if (!image || !ReadBitmapFileInfo(bytes, size, info) || !CheckBitmapLayout(info, width, height, layout))
    return false;
  // This is the bound the row converters depend on. The table is covered too, since the pixels
  // start at or after its end.
  if (layout.end > size) return false;
  // The header goes in before DibPixels is called, because the place of the pixels depends on the
  // depth and DibPixels is given only the image. All refusals of a BMP file come before this first
  // write.
  WriteDibHeader(image, width, height, wanted);
  uint8_t* pixels = DibPixels(image);
  const bool eightBit = info.bitCount == 8;
  // Equal depths are copied and 8-bit to Hardware goes through the file's table. For Software,
  // 24-bit pixels are matched to the game palette; 8-bit pixels keep their values if the caller
  // asks for it or the table is the game palette, and are otherwise matched by colour.
  if (!eightBit && wanted == VARIANT_HARDWARE)
    CopyRowsKeepingIndexes(layout, bytes, pixels);
  else if (eightBit && wanted == VARIANT_HARDWARE)
    ConvertRowsThroughTable(layout, bytes, pixels);
  else if (!eightBit)
    ConvertRowsToIndexes(layout, bytes, pixels, options.conversion);
  else if (options.keepIndexes || HasGamePaletteTable(layout, bytes))
    CopyRowsKeepingIndexes(layout, bytes, pixels);
  else
    ConvertForeignRowsToIndexes(layout, bytes, pixels, options.conversion);
  return true;
}

bool LoadBitmapFile(const std::string& path, int width, int height, GraphicsVariant wanted,
                    uint8_t* image, const PictureReadOptions& options) {
  if (StartsAsPng(path)) return LoadPngFile(path, width, height, wanted, image, options);
  BitmapFileInfo info;
  BitmapLayout layout;
  uint64_t fileSize = 0;
  // The headers and the real file length are checked before the buffer is allocated, so a header
  // that promises more than the file holds costs no large allocation.
  if (!ProbeBitmapFile(path, info) || !CheckBitmapLayout(info, width, height, layout) ||
      !FileSizeOf(path, fileSize) || fileSize < layout.end)
    return false;
  // Ends at the last pixel row, so data behind the picture is not read.
  std::vector<uint8_t> bytes(static_cast<size_t>(layout.end));
  return ReadFileRange(path, 0, bytes.data(), bytes.size()) &&
         DecodeBitmapFile(bytes.data(), bytes.size(), width, height, wanted, image, options);
}

bool EncodeBitmapFile(const uint8_t* image, int width, int height, std::vector<uint8_t>& bytes) {
  DibShape shape;
  // The image's own header must agree with the caller's size, as the block length below is worked
  // out from both.
  if (!ReadDibShape(image, shape) || shape.width != width || shape.height != height) return false;
  const size_t block = DibSize(width, height, BitCountVariant(shape.bitCount));
  bytes.resize(BMP_FILE_HEADER_SIZE + block);
  PutFileHeader(bytes.data(), width, height, shape.bitCount);
  // A packed DIB has the layout of a BMP file after its file header, so one copy is enough.
  std::memcpy(bytes.data() + BMP_FILE_HEADER_SIZE, image, block);
  return true;
}

bool SaveBitmapFile(const std::string& path, const uint8_t* image, int width, int height) {
  std::vector<uint8_t> bytes;
  const bool encoded = HasPngExtension(path) ? EncodePngFile(image, width, height, bytes)
                                             : EncodeBitmapFile(image, width, height, bytes);
  // A failed encoding stops here, before the existing file is touched.
  return encoded &&
         ReplaceFileSafely(path, bytes.data(), bytes.size());
}

std::vector<uint8_t> BitmapFileHeaders(int width, int height, GraphicsVariant variant) {
  const int bits = VariantBitCount(variant);
  // Comes to 1078 bytes for 8 bits, with the palette, and 54 for 24 bits.
  std::vector<uint8_t> bytes(BMP_FILE_HEADER_SIZE + DibPixelOffset(bits));
  PutFileHeader(bytes.data(), width, height, bits);
  WriteDibHeader(bytes.data() + BMP_FILE_HEADER_SIZE, width, height, variant);
  return bytes;
}

bool WriteDibHeaderToFile(FileHandle* file, int width, int height, GraphicsVariant variant) {
  const std::vector<uint8_t> bytes = BitmapFileHeaders(width, height, variant);
  // A null file gives false; after a short write the bytes already written are not taken back.
  return file && WriteSome(file, bytes.data(), bytes.size()) == bytes.size();
}
