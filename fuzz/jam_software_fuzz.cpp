// Fuzzing the Software JAM reader and writer: any (scrambled) bytes either fail without touching
// the image, or decode to a sheet that the writer rebuilds from the same file and that then reads
// back to itself.
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "graphics/jam_scramble.h"
#include "graphics/jam_software.h"
#include "graphics/packed_dib.h"

namespace {

constexpr int MAX_ROWS = 512;
constexpr uint8_t UNTOUCHED = 0xA5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  JamScramble(bytes.data(), bytes.size());
  const int rows = size >= 4 ? bytes[2] | bytes[3] << 8 : 1;
  if (rows < 1 || rows > MAX_ROWS) return 0;
  std::vector<uint8_t> image(DibSize(256, rows, VARIANT_SOFTWARE), UNTOUCHED);
  if (!DecodeSoftwareJam(bytes.data(), bytes.size(), rows, JAM_ANY_COUNT, image.data())) {
    for (uint8_t b : image) Check(b == UNTOUCHED);
    return 0;
  }
  const int count = bytes[0] | bytes[1] << 8;
  for (bool identity : {false, true}) {
    std::vector<uint8_t> rebuilt;
    if (!EncodeSoftwareJam(bytes.data(), bytes.size(), image.data(), rows, count, identity, rebuilt)) continue;
    std::vector<uint8_t> back(image.size());
    Check(DecodeSoftwareJam(rebuilt.data(), rebuilt.size(), rows, count, back.data()));
    Check(back == image);
  }
  return 0;
}
