#pragma once
// PNG files, read and written wherever a BMP file is (bitmap_file.h hands them here by their
// signature when reading and by the ".png" ending of the name when writing).
//
// Reading accepts every standard colour type and depth (grey, red-green-blue, palette, with or
// without alpha, 1 to 16 bits per channel, interlaced or not) at exactly the expected size. Before
// any pixel is taken, every chunk's CRC, the zlib stream's Adler-32 checksum and the amount of
// image data are checked, so a truncated file or one with a changed byte is refused as a whole.
//
// What a pixel becomes:
// - a palette file whose colours are the game palette (the first n entries, n <= 256) keeps its
//   indexes exactly when read as Software, like an 8-bit BMP with the game palette;
// - any other file is a 24-bit picture: read as Hardware its colours are taken as they are, read as
//   Software they go through the colour cube (with dithering when asked);
// - a pixel that is more than half transparent (alpha below 128) becomes the options' transparent
//   colour first: the game's transparent colour 3F6767 unless the caller names its kind's key;
//   read as Software for a kind whose index 0 is see-through (seeThroughIsIndexZero), index 0.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/graphics_variant.h"
#include "graphics/picture_options.h"

constexpr size_t PNG_SIGNATURE_SIZE = 8;

// True when the bytes start with the PNG signature.
bool IsPngData(const uint8_t* bytes, size_t size);
// True when the name ends in ".png" (any case): the name by which pictures are written as PNG.
bool HasPngExtension(const std::string& path);

struct PngFileInfo {
  int width = 0;
  int height = 0;
  int bitDepth = 0;
  int colourType = 0;       // 0 grey, 2 red-green-blue, 3 palette, 4 grey-alpha, 6 red-green-blue-alpha
  bool interlaced = false;
  int paletteEntries = 0;   // entries of the PLTE chunk (palette files)
  bool gamePalette = false; // a palette file whose entries are those of the game palette
};

// The signature and the IHDR chunk only (the first 33 bytes): enough to know the picture's size.
bool ReadPngHeader(const uint8_t* bytes, size_t size, PngFileInfo& info);

// The whole file judged: signature, IHDR first, chunk CRCs, PLTE where a palette file needs it,
// image data whose zlib checksum holds and whose size is exactly what the header's shape needs,
// IEND last. False for any damaged or incomplete file.
bool CheckPngFile(const uint8_t* bytes, size_t size, PngFileInfo& info);

// Decodes a whole PNG file in memory into `image` (DibSize(width, height, wanted) bytes) as the
// rules above say. On failure (a damaged file, another size) `image` is left as it was.
bool DecodePngFile(const uint8_t* bytes, size_t size, int width, int height, GraphicsVariant wanted,
                   uint8_t* image, const PictureReadOptions& options = {});

// The bytes of a PNG file for a PackedDib whose header is width x height: an 8-bit image becomes a
// palette file carrying the game palette (index 0 marked transparent, as it is in the game), a
// 24-bit image a red-green-blue file.
bool EncodePngFile(const uint8_t* image, int width, int height, std::vector<uint8_t>& bytes);
