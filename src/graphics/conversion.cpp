// Variant conversions, one table lookup per pixel.
#include "graphics/conversion.h"

#include <cstring>
#include <vector>

#include "graphics/colour_cube.h"
#include "graphics/game_palette.h"
#include "graphics/packed_dib.h"

namespace {

// The 256 possible cube results after the 255 and 0 replacements.
void MakeIndexMap(bool keepZero, uint8_t* map) {
  // Starts as the identity, so results other than the two replaced below pass through unchanged.
  for (int i = 0; i < PALETTE_SIZE; ++i) map[i] = static_cast<uint8_t>(i);
  // Applies whatever keepZero says; a converted pixel never gets 255 from this map.
  map[255] = PALETTE_NEAR_WHITE;
  // Without this, an opaque colour whose nearest entry is the transparent one would turn into a
  // hole in the picture.
  if (!keepZero) map[PALETTE_TRANSPARENT] = PALETTE_GREY;
}

}  // namespace

bool SoftwareToHardware(const uint8_t* source, int width, int height, uint8_t* destination) {
  // Both buffers are judged before the first write, so a refusal leaves the destination as it was.
  if (!DibMatches(source, width, height, VARIANT_SOFTWARE) || !destination) return false;
  // Colours come from the source's own table, not from the fixed game palette.
  const uint8_t* table = source + DIB_HEADER_SIZE;
  const size_t sourceStride = DibStride(width, 8);
  const size_t stride = DibStride(width, 24);
  const uint8_t* in = DibPixels(source);
  WriteDibHeader(destination, width, height, VARIANT_HARDWARE);
  uint8_t* out = destination + DIB_HEADER_SIZE;
  for (int y = 0; y < height; ++y, in += sourceStride, out += stride) {
    // Table entries are four bytes apart, so index 10 is read at byte 40; its fourth byte is left
    // out.
    for (int x = 0; x < width; ++x) std::memcpy(out + 3 * x, table + 4 * in[x], 3);
    std::memset(out + 3 * width, 0, stride - 3 * static_cast<size_t>(width));
  }
  return true;
}

void ConvertPixelsToSoftware(const uint8_t* bgr, size_t count, uint8_t* indexes, bool keepZero) {
  // The first call in a run builds the cube; later calls reuse it.
  const uint8_t* cube = ColourCube();
  uint8_t map[PALETTE_SIZE];
  MakeIndexMap(keepZero, map);
  // The cube keeps six bits a channel: red 200, green 100, blue 50 become 50, 25 and 12, cube
  // index 206412. Red 200 to 203 therefore give the same result.
  for (size_t i = 0; i < count; ++i, bgr += 3)
    indexes[i] = map[cube[ColourCubeIndex(bgr[2], bgr[1], bgr[0])]];
}

bool HardwareToSoftware(const uint8_t* source, int width, int height, uint8_t* destination,
                        bool keepZero, SoftwareConversion conversion) {
  if (!DibMatches(source, width, height, VARIANT_HARDWARE) || !destination) return false;
  const size_t sourceStride = DibStride(width, 24);
  const size_t stride = DibStride(width, 8);
  const uint8_t* in = DibPixels(source);
  if (conversion == CONVERSION_DITHER) {
    // The source may be the destination's own earlier content only through a copy: write last.
    std::vector<uint8_t> indexes(stride * static_cast<size_t>(height), 0);
    DitherToSoftware(in, sourceStride, width, height, indexes.data(), stride, keepZero);
    WriteDibHeader(destination, width, height, VARIANT_SOFTWARE);
    // The buffer uses the destination's stride, so a single copy covers the rows with their
    // padding.
    std::memcpy(destination + DibPixelOffset(8), indexes.data(), indexes.size());
    return true;
  }
  // Unlike the dithering path, this one writes while it still reads the source, so the two buffers
  // must not overlap.
  WriteDibHeader(destination, width, height, VARIANT_SOFTWARE);
  uint8_t* out = destination + DibPixelOffset(8);
  for (int y = 0; y < height; ++y, in += sourceStride, out += stride) {
    ConvertPixelsToSoftware(in, static_cast<size_t>(width), out, keepZero);
    // Clears the padding, so equal pictures give equal bytes.
    std::memset(out + width, 0, stride - static_cast<size_t>(width));
  }
  return true;
}
