// Fuzzing the BMP reader: any bytes either fail without touching the image, or give an image that
// saves and reads back to itself.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_bitmap_side.h"
#include "fuzz_check.h"
#include "graphics/bitmap_file.h"
#include "graphics/packed_dib.h"

namespace {

constexpr uint8_t UNTOUCHED = 0xA5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int width = 0, height = 0;
  FuzzBitmapSides(data, size, 1, width, height);
  for (GraphicsVariant variant : {VARIANT_SOFTWARE, VARIANT_HARDWARE}) {
    std::vector<uint8_t> image(DibSize(width, height, variant), UNTOUCHED);
    if (!DecodeBitmapFile(data, size, width, height, variant, image.data())) {
      for (uint8_t b : image) Check(b == UNTOUCHED);
      continue;
    }
    Check(DibMatches(image.data(), width, height, variant));
    std::vector<uint8_t> file;
    Check(EncodeBitmapFile(image.data(), width, height, file));
    std::vector<uint8_t> again(image.size());
    Check(DecodeBitmapFile(file.data(), file.size(), width, height, variant, again.data()));
    Check(again == image);
  }
  return 0;
}
