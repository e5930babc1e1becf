// Fuzzing the file-level BMP reader (LoadBitmapFile, which reads only the parts of the file that
// hold the picture): any file either fails without touching the image, or gives the same image as
// the in-memory decoder. The file is in memory; the expected size is the one the file's own header
// names, when it is small.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_bitmap_side.h"
#include "fuzz_check.h"
#include "fuzz_memory_file.h"
#include "graphics/bitmap_file.h"
#include "graphics/packed_dib.h"

namespace {

constexpr uint8_t UNTOUCHED = 0xA5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int width = 0, height = 0;
  FuzzBitmapSides(data, size, 4, width, height);
  if (!PutFuzzMemoryFile(data, size)) return 0;
  for (GraphicsVariant variant : {VARIANT_SOFTWARE, VARIANT_HARDWARE}) {
    std::vector<uint8_t> fromFile(DibSize(width, height, variant), UNTOUCHED);
    std::vector<uint8_t> inMemory(fromFile.size(), UNTOUCHED);
    const bool loaded = LoadBitmapFile(FuzzMemoryFilePath(), width, height, variant, fromFile.data());
    const bool decoded = DecodeBitmapFile(data, size, width, height, variant, inMemory.data());
    Check(loaded == decoded);
    if (!loaded) {
      for (uint8_t b : fromFile) Check(b == UNTOUCHED);
      continue;
    }
    Check(fromFile == inMemory);
  }
  return 0;
}
