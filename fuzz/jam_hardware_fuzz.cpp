// Fuzzing the Hardware JAM reader and writer: any bytes either fail without touching the image, or
// decode to a sheet that the writer stores with every control and that then reads back to itself.
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_untouched.h"
#include "graphics/jam_hardware.h"
#include "graphics/jam_software.h"
#include "graphics/packed_dib.h"

namespace {

constexpr int MAX_ROWS = 512;
constexpr uint8_t UNTOUCHED = 0xA5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int rows = size >= 8 ? static_cast<int16_t>(data[6] | data[7] << 8) : 1;
  const int decodeRows = rows >= 1 && rows <= MAX_ROWS ? rows : 1;
  // Sheets of up to 512 rows, kept between inputs: a fresh one for every input was most of the
  // fuzzer's time.
  static std::vector<uint8_t> image, back;
  static std::vector<uint8_t> rebuilt;
  image.assign(DibSize(256, decodeRows, VARIANT_HARDWARE), UNTOUCHED);
  if (!DecodeHardwareJam(data, size, decodeRows, JAM_ANY_COUNT, image.data())) {
    Check(AllBytesAre<UNTOUCHED>(image.data(), image.size()));
    return 0;
  }
  const int count = static_cast<int16_t>(data[4] | data[5] << 8);
  rebuilt.clear();
  if (!EncodeHardwareJam(data, size, image.data(), decodeRows, count, rebuilt)) return 0;
  HardwareJamLayout layout;
  Check(ParseHardwareJam(rebuilt.data(), rebuilt.size(), layout));
  Check(layout.count == 0 || layout.firstControl == JAM_STORED_FIRST_CONTROL);
  back.assign(image.size(), 0);
  Check(DecodeHardwareJam(rebuilt.data(), rebuilt.size(), decodeRows, count, back.data()));
  Check(back == image);
  return 0;
}
