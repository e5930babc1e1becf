// Fuzzing the PNG reader: any bytes either fail without touching the image, or pass the file
// checks and give a picture of the expected shape; a file read from disk gives what the bytes in
// memory give. The expected size is the one the file's header names, when it is small.
#include <cstdint>
#include <vector>

#include "fuzz_memory_file.h"
#include "graphics/bitmap_file.h"
#include "graphics/packed_dib.h"
#include "graphics/png_file.h"

namespace {

constexpr int MAX_SIDE = 256;
constexpr uint8_t UNTOUCHED = 0xA5;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PngFileInfo header;
  int width = 5, height = 3;
  if (ReadPngHeader(data, size, header) && header.width <= MAX_SIDE && header.height <= MAX_SIDE) {
    width = header.width;
    height = header.height;
  }
  PngFileInfo checked;
  const bool sound = CheckPngFile(data, size, checked);
  if (!PutFuzzMemoryFile(data, size)) return 0;
  for (GraphicsVariant variant : {VARIANT_SOFTWARE, VARIANT_HARDWARE})
    for (SoftwareConversion conversion : {CONVERSION_NEAREST, CONVERSION_DITHER}) {
      PictureReadOptions options;
      options.conversion = conversion;
      std::vector<uint8_t> inMemory(DibSize(width, height, variant), UNTOUCHED);
      std::vector<uint8_t> fromFile(inMemory.size(), UNTOUCHED);
      const bool decoded = DecodePngFile(data, size, width, height, variant, inMemory.data(), options);
      const bool loaded = LoadBitmapFile(FuzzMemoryFilePath(), width, height, variant, fromFile.data(), options);
      Check(decoded == loaded);
      if (!decoded) {
        for (uint8_t b : inMemory) Check(b == UNTOUCHED);
        continue;
      }
      Check(sound && checked.width == width && checked.height == height);
      Check(DibMatches(inMemory.data(), width, height, variant));
      Check(fromFile == inMemory);
    }
  return 0;
}
