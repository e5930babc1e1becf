// Sizes and headers of PackedDib blocks.
#include "graphics/packed_dib.h"

#include <algorithm>
#include <cstring>

#include "graphics/byte_cursor.h"
#include "graphics/game_palette.h"

namespace {

constexpr uint32_t BI_RGB_COMPRESSION = 0;

bool SideFits(int side) { return side >= 1 && side <= DIB_MAX_SIDE; }

}  // namespace

size_t DibStride(int width, int bitCount) {
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(bitCount / 8);
  // Rounds up to the next multiple of 4: 5 pixels at 24 bits take 15 bytes and give 16, while 4
  // pixels take 12 and stay 12.
  return (bytes + 3) & ~static_cast<size_t>(3);
}

size_t DibPixelOffset(int bitCount) {
  return bitCount == 8 ? DIB_HEADER_SIZE + DIB_COLOUR_TABLE_SIZE : DIB_HEADER_SIZE;
}

size_t DibSize(int width, int height, GraphicsVariant variant) {
  if (!SideFits(width) || !SideFits(height)) return 0;
  const int bits = VariantBitCount(variant);
  return DibPixelOffset(bits) + DibStride(width, bits) * static_cast<size_t>(height);
}

bool ReadDibShape(const uint8_t* block, DibShape& shape) {
  if (!block) return false;
  // The cursor spans just the 40 header bytes, so the caller must provide at least that many; the
  // colour table and pixels are not looked at.
  ByteCursor cursor = MakeCursor(block, DIB_HEADER_SIZE);
  const uint32_t headerSize = ReadU32(cursor);
  const int32_t width = ReadI32(cursor);
  const int32_t height = ReadI32(cursor);
  ReadU16(cursor);  // planes
  const uint16_t bitCount = ReadU16(cursor);
  const uint32_t compression = ReadU32(cursor);
  // Width and height are read as signed, so a negative height, which marks a top-down bitmap,
  // fails the side check here.
  if (cursor.failed || headerSize != DIB_HEADER_SIZE || !SideFits(width) || !SideFits(height) ||
      (bitCount != 8 && bitCount != 24) || compression != BI_RGB_COMPRESSION)
    return false;
  shape = DibShape{width, height, bitCount};
  return true;
}

bool DibMatches(const uint8_t* block, int width, int height, GraphicsVariant variant) {
  DibShape shape;
  return ReadDibShape(block, shape) && shape.width == width && shape.height == height &&
         shape.bitCount == VariantBitCount(variant);
}

uint8_t* DibPixels(uint8_t* block) {
  // Byte 14 holds the bit count, so the header must be filled in before the pixels are located.
  return block + DibPixelOffset(GetU16(block + 14));
}

const uint8_t* DibPixels(const uint8_t* block) {
  return block + DibPixelOffset(GetU16(block + 14));
}

void WriteDibHeader(uint8_t* block, int width, int height, GraphicsVariant variant) {
  const int bits = VariantBitCount(variant);
  std::memset(block, 0, DIB_HEADER_SIZE);
  PutU32(block + 0, DIB_HEADER_SIZE);
  PutU32(block + 4, static_cast<uint32_t>(width));
  PutU32(block + 8, static_cast<uint32_t>(height));
  PutU16(block + 12, 1);  // planes
  PutU16(block + 14, static_cast<uint16_t>(bits));
  // compression, image size and resolutions stay 0
  if (bits == 8) {
    PutU32(block + 32, PALETTE_SIZE);  // colours used
    PutU32(block + 36, PALETTE_SIZE);  // colours important
    WriteGamePaletteTable(block + DIB_HEADER_SIZE);
  }
}

// Fills `n` bytes at `to` by repeating its first `filled` bytes, doubling what is copied each
// time: a few large copies instead of a store per pixel.
void RepeatPrefix(uint8_t* to, size_t filled, size_t n) {
  // `filled` must start above 0, or the loop would never advance. No copy is longer than what is
  // already filled, so source and destination never overlap, as memcpy requires. With 3 bytes
  // filled and n = 15, the filled length goes 3, 6, 12, 15; each copy starts on a multiple of the
  // original prefix, which keeps the pattern in phase.
  while (filled < n) {
    const size_t take = std::min(filled, n - filled);
    std::memcpy(to + filled, to, take);
    filled += take;
  }
}

bool MakeBlankImage(uint8_t* block, int width, int height, ColourRef colour, uint8_t index,
                    GraphicsVariant variant) {
  const size_t size = DibSize(width, height, variant);
  // Checked before the first write, so a refused call leaves the block as it was.
  if (size == 0 || !block) return false;
  WriteDibHeader(block, width, height, variant);
  const int bits = VariantBitCount(variant);
  const size_t stride = DibStride(width, bits);
  uint8_t* pixels = block + DibPixelOffset(bits);
  // One row with its zero padding, then the rows as copies of the first.
  const size_t used = static_cast<size_t>(width) * static_cast<size_t>(bits / 8);
  if (bits == 8) {
    std::memset(pixels, index, used);
  } else {
    // The seed pixel is stored blue first; a width of at least 1 guarantees room for its three
    // bytes.
    pixels[0] = ColourBlue(colour);
    pixels[1] = ColourGreen(colour);
    pixels[2] = ColourRed(colour);
    RepeatPrefix(pixels, 3, used);
  }
  // The padding must be zeroed before the next step, which copies whole strides, padding included,
  // into the other rows.
  std::memset(pixels + used, 0, stride - used);
  RepeatPrefix(pixels, stride, stride * static_cast<size_t>(height));
  return true;
}
