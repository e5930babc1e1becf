#pragma once
// BMP files: reading a picture of a known size into a PackedDib of the wanted variant, and saving
// a PackedDib as a BMP file.
//
// Accepted files: type "BM", an information header of at least 40 bytes, exactly the expected
// width and a positive height equal to the expected one (top-down files are refused), 8 or 24 bits
// per pixel, no compression. The colour table of an 8-bit file holds the header's "colours used"
// entries (0 meaning 256) and the pixels start at the file header's pixel offset; both are taken
// from the file, so files with a short colour table or a larger information header (as many
// programs write them) read correctly instead of being read at the fixed offsets 1078 and 54.
//
// PNG files are read wherever a BMP file is, known by their signature (png_file.h says what their
// pixels become), and written when the name ends in ".png".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/graphics_variant.h"
#include "graphics/picture_options.h"

struct FileHandle;

struct BitmapFileInfo {
  int width = 0;
  int height = 0;  // negative for a top-down file
  int bitCount = 0;
  uint32_t compression = 0;
  uint32_t infoSize = 0;     // size of the information header
  uint32_t tableEntries = 0; // colour-table entries of an 8-bit file (0 for other depths)
  uint32_t pixelOffset = 0;  // file offset of the first pixel row
};

// Parses the file header and the information header of BMP bytes. False unless the bytes start
// with "BM" and hold both headers; nothing else is judged.
bool ReadBitmapFileInfo(const uint8_t* bytes, size_t size, BitmapFileInfo& info);
// The same from a file's first bytes. For a PNG file: its size, 8 bits for a palette file and 24
// for any other, no compression.
bool ProbeBitmapFile(const std::string& path, BitmapFileInfo& info);

// Decodes a whole BMP (or PNG) file in memory into `image` (DibSize(width, height, wanted) bytes).
// Pixels of an 8-bit file whose colour table is the game palette keep their values when loaded as
// Software. An 8-bit file in a palette of its own takes the colours of its table: loaded as
// Hardware they are the picture; loaded as Software they are brought to the game palette like the
// pixels of a 24-bit file, by HardwareToSoftware with keep-zero clear (a modder's own palette
// would otherwise come out in unrelated game colours). The options choose plain nearest colours
// or dithering for those conversions. On failure `image` is left as it was.
bool DecodeBitmapFile(const uint8_t* bytes, size_t size, int width, int height,
                      GraphicsVariant wanted, uint8_t* image, const PictureReadOptions& options = {});
// LoadBitmapFile: the same from a file (only the part of a BMP file that holds the picture is read).
bool LoadBitmapFile(const std::string& path, int width, int height, GraphicsVariant wanted,
                    uint8_t* image, const PictureReadOptions& options = {});

// The bytes of a BMP file for a PackedDib whose header is width x height (8 or 24 bits): the file
// header, then the block as it is (header, colour table for 8-bit, pixels).
bool EncodeBitmapFile(const uint8_t* image, int width, int height, std::vector<uint8_t>& bytes);
// Writes the file completely beside its final name and then puts it in place, so a failure leaves
// no new file behind and an existing file as it was. A name ending in ".png" gets a PNG file
// (EncodePngFile), any other a BMP file.
bool SaveBitmapFile(const std::string& path, const uint8_t* image, int width, int height);

// The 14-byte file header followed by WriteDibHeader's header (and palette for 8-bit): the start
// of a BMP file of that shape.
std::vector<uint8_t> BitmapFileHeaders(int width, int height, GraphicsVariant variant);
// The same written to an open file; false on a short write.
bool WriteDibHeaderToFile(FileHandle* file, int width, int height, GraphicsVariant variant);
