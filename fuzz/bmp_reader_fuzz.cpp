// Fuzzing the BMP reader: any bytes either fail without touching the image, or give an image that
// saves and reads back to itself.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "graphics/bitmap_file.h"
#include "graphics/packed_dib.h"

namespace {

constexpr int MAX_SIDE = 300;  // keeps each run small; the reader's own limits are far larger
constexpr uint8_t UNTOUCHED = 0xA5;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BitmapFileInfo info;
  int width = 1, height = 1;
  if (ReadBitmapFileInfo(data, size, info) && info.width >= 1 && info.width <= MAX_SIDE &&
      std::abs(info.height) >= 1 && std::abs(info.height) <= MAX_SIDE) {
    width = info.width;
    height = std::abs(info.height);
  }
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
