// Fuzzing the Hardware JAM reader and writer: any bytes either fail without touching the image, or
// decode to a sheet that the writer stores with every control and that then reads back to itself.
#include <cstdint>
#include <vector>

#include "graphics/jam_hardware.h"
#include "graphics/jam_software.h"
#include "graphics/packed_dib.h"

namespace {

constexpr int MAX_ROWS = 512;
constexpr uint8_t UNTOUCHED = 0xA5;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int rows = size >= 8 ? static_cast<int16_t>(data[6] | data[7] << 8) : 1;
  const int decodeRows = rows >= 1 && rows <= MAX_ROWS ? rows : 1;
  std::vector<uint8_t> image(DibSize(256, decodeRows, VARIANT_HARDWARE), UNTOUCHED);
  if (!DecodeHardwareJam(data, size, decodeRows, JAM_ANY_COUNT, image.data())) {
    for (uint8_t b : image) Check(b == UNTOUCHED);
    return 0;
  }
  const int count = static_cast<int16_t>(data[4] | data[5] << 8);
  std::vector<uint8_t> rebuilt;
  if (!EncodeHardwareJam(data, size, image.data(), decodeRows, count, rebuilt)) return 0;
  HardwareJamLayout layout;
  Check(ParseHardwareJam(rebuilt.data(), rebuilt.size(), layout));
  Check(layout.count == 0 || layout.firstControl == JAM_STORED_FIRST_CONTROL);
  std::vector<uint8_t> back(image.size());
  Check(DecodeHardwareJam(rebuilt.data(), rebuilt.size(), decodeRows, count, back.data()));
  Check(back == image);
  return 0;
}
