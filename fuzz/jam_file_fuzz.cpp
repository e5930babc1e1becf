// Fuzzing the file-level JAM reader (JamReadFile: the user's file of either variant): any file
// either is refused without touching the image, or decodes as Software or Hardware into a sheet
// of the asked height. The first byte picks the height: odd, the one the file's own header names
// (as a Software and as a Hardware file); even, one of the game's. The file is in memory.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_memory_file.h"
#include "fuzz_untouched.h"
#include "graphics/jam_file.h"
#include "graphics/jam_scramble.h"
#include "graphics/packed_dib.h"

namespace {

constexpr uint8_t UNTOUCHED = 0xA5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const int ROWS[] = {1, 64, 150, 176, 180, 256, 384, 512};
  int rows = ROWS[(data[0] >> 1) % 8];
  if ((data[0] & 1) && size >= 9) {
    uint8_t header[4] = {data[1], data[2], data[3], data[4]};
    JamScramble(header, sizeof header);
    const int software = header[2] | (header[3] << 8);
    const int hardware = data[7] | (data[8] << 8);
    rows = (data[0] & 2) ? hardware : software;
    if (rows < 1 || rows > 1024) rows = 384;
  }
  if (!PutFuzzMemoryFile(data + 1, size - 1)) return 0;
  // Room for the larger variant (a short Software sheet is larger, for its colour table); only the
  // variant read may be written. Kept between inputs.
  static std::vector<uint8_t> image;
  image.assign(std::max(DibSize(JAM_SHEET_WIDTH, rows, VARIANT_HARDWARE), DibSize(JAM_SHEET_WIDTH, rows, VARIANT_SOFTWARE)),
               UNTOUCHED);
  const int kind = JamReadFile(FuzzMemoryFilePath(), rows, image.data());
  if (kind == JAM_READ_NEITHER) {
    Check(AllBytesAre<UNTOUCHED>(image.data(), image.size()));
    return 0;
  }
  const GraphicsVariant variant = kind == JAM_READ_SOFTWARE ? VARIANT_SOFTWARE : VARIANT_HARDWARE;
  Check(DibMatches(image.data(), JAM_SHEET_WIDTH, rows, variant));
  const size_t used = DibSize(JAM_SHEET_WIDTH, rows, variant);
  Check(AllBytesAre<UNTOUCHED>(image.data() + used, image.size() - used));
  return 0;
}
