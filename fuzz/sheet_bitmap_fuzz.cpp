// Fuzzing the sheet bitmap reader: the input, repeated, makes a file as long as a sheet bitmap,
// less 0..3 bytes chosen by its last byte (so files short of their last row come up too).
// DecodeSheetBitmap accepts only a 1024 x 650 24-bit bottom-up uncompressed file, never reads
// past the file, and a sheet it gives holds the file's rows.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/packed_dib.h"
#include "menuarchive/menu_sheet.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static std::vector<uint8_t> file(SHEET_FILE_SIZE), sheet(MENU_SHEET_SIZE);
  const size_t length = SHEET_FILE_SIZE - (data[size - 1] & 3);
  // The input once, then the filled part copied onto the rest, doubling: a few dozen copies even
  // for a one-byte input.
  size_t filled = std::min(size, length);
  std::memcpy(file.data(), data, filled);
  while (filled < length) {
    const size_t n = std::min(filled, length - filled);
    std::memcpy(file.data() + filled, file.data(), n);
    filled += n;
  }
  if (!DecodeSheetBitmap(file.data(), length, sheet.data())) return 0;
  Check(length == SHEET_FILE_SIZE);
  Check(DibMatches(sheet.data(), MENU_SHEET_WIDTH, MENU_SHEET_HEIGHT, VARIANT_HARDWARE));
  Check(std::memcmp(DibPixels(sheet.data()), file.data() + SHEET_FILE_PIXELS_OFFSET, MENU_SHEET_STRIDE) == 0);
  const size_t last = SHEET_FILE_PIXELS_OFFSET + SHEET_FILE_STRIDE * (MENU_SHEET_HEIGHT - 1);
  Check(std::memcmp(DibPixels(sheet.data()) + MENU_SHEET_STRIDE * (MENU_SHEET_HEIGHT - 1), file.data() + last,
                    MENU_SHEET_STRIDE) == 0);
  return 0;
}
