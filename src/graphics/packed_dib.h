#pragma once
// PackedDib: the one in-memory form of an image that pages, formats and conversions exchange. A
// block laid out as a packed device-independent bitmap: the 40-byte information header, for 8-bit
// images the 256-entry colour table (the game palette in every image the program makes), then the
// pixel rows from the bottom row of the picture up, each padded to a multiple of 4 bytes
// (24-bit pixels are blue, green, red).
//
// The owner of a block is whoever allocated it; the operations here fill or read blocks the caller
// provides, DibSize() bytes for the shape.
#include <cstddef>
#include <cstdint>

#include "graphics/graphics_variant.h"

constexpr size_t DIB_HEADER_SIZE = 40;
constexpr size_t DIB_COLOUR_TABLE_SIZE = 1024;
constexpr size_t BMP_FILE_HEADER_SIZE = 14;
// Larger sides than any picture of the game; keeps every size computation far from overflow.
constexpr int DIB_MAX_SIDE = 16384;

inline int VariantBitCount(GraphicsVariant variant) { return variant == VARIANT_SOFTWARE ? 8 : 24; }
inline GraphicsVariant BitCountVariant(int bitCount) {
  return bitCount == 8 ? VARIANT_SOFTWARE : VARIANT_HARDWARE;
}

// Bytes of one pixel row, padded to 4 (bitCount 8 or 24).
size_t DibStride(int width, int bitCount);
// Offset of the pixels in the block: 1064 for 8-bit, 40 for 24-bit.
size_t DibPixelOffset(int bitCount);
// Whole block size for the shape, or 0 when a side is outside 1..DIB_MAX_SIDE.
size_t DibSize(int width, int height, GraphicsVariant variant);

struct DibShape {
  int width = 0;
  int height = 0;
  int bitCount = 0;
};
// The shape a block's header describes; false unless it is a header this program makes (size 40,
// sides 1..DIB_MAX_SIDE with rows bottom-up, 8 or 24 bits, no compression).
bool ReadDibShape(const uint8_t* block, DibShape& shape);
// True when the block's header describes exactly width x height in the variant's depth.
bool DibMatches(const uint8_t* block, int width, int height, GraphicsVariant variant);

// The first pixel row in memory (the picture's bottom row) for the depth the header says.
uint8_t* DibPixels(uint8_t* block);
const uint8_t* DibPixels(const uint8_t* block);

// Fills the 40-byte header; for 8-bit images also the game palette after it.
void WriteDibHeader(uint8_t* block, int width, int height, GraphicsVariant variant);

// A red-green-blue colour reference laid out as the Windows COLORREF: 0x00BBGGRR.
using ColourRef = uint32_t;
constexpr ColourRef MakeColourRef(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<ColourRef>(red) | (static_cast<ColourRef>(green) << 8) |
         (static_cast<ColourRef>(blue) << 16);
}
constexpr uint8_t ColourRed(ColourRef c) { return static_cast<uint8_t>(c); }
constexpr uint8_t ColourGreen(ColourRef c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t ColourBlue(ColourRef c) { return static_cast<uint8_t>(c >> 16); }
// The colour of an empty sheet in the Hardware variant: game palette entry 0.
constexpr ColourRef COLOUR_TRANSPARENT = MakeColourRef(0x3F, 0x67, 0x67);

// Zeroes the block, fills every pixel with the colour (24-bit) or the index (8-bit) and writes the
// header. False (block untouched) for an impossible shape.
bool MakeBlankImage(uint8_t* block, int width, int height, ColourRef colour, uint8_t index,
                    GraphicsVariant variant);
