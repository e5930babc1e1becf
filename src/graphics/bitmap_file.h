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
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/graphics_variant.h"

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
// The same from a file's first bytes.
bool ProbeBitmapFile(const std::string& path, BitmapFileInfo& info);

// Decodes a whole BMP file in memory into `image` (DibSize(width, height, wanted) bytes). Pixels of
// an 8-bit file loaded as Software keep their values and get the game palette, whatever table the
// file carries; loaded as Hardware they take the colours of the file's own table. A 24-bit file
// loaded as Software is converted by HardwareToSoftware with keep-zero clear. On failure `image` is
// left as it was.
bool DecodeBitmapFile(const uint8_t* bytes, size_t size, int width, int height,
                      GraphicsVariant wanted, uint8_t* image);
// LoadBitmapFile: the same from a file (only the part of the file that holds the picture is read).
bool LoadBitmapFile(const std::string& path, int width, int height, GraphicsVariant wanted,
                    uint8_t* image);

// The bytes of a BMP file for a PackedDib whose header is width x height (8 or 24 bits): the file
// header, then the block as it is (header, colour table for 8-bit, pixels).
bool EncodeBitmapFile(const uint8_t* image, int width, int height, std::vector<uint8_t>& bytes);
// Writes the file completely beside its final name and then puts it in place, so a failure leaves
// no new file behind and an existing file as it was.
bool SaveBitmapFile(const std::string& path, const uint8_t* image, int width, int height);

// The 14-byte file header followed by WriteDibHeader's header (and palette for 8-bit): the start
// of a BMP file of that shape.
std::vector<uint8_t> BitmapFileHeaders(int width, int height, GraphicsVariant variant);
// The same written to an open file; false on a short write.
bool WriteDibHeaderToFile(FileHandle* file, int width, int height, GraphicsVariant variant);
