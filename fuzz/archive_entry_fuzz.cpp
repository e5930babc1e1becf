// Fuzzing the menu archive's token streams: bytes 0-1 the width, 2-3 the height (both cut to
// 1..256), 4-5 the entry number (mod 840), the rest a stored picture. DecodeEntryData and
// ReadExpanded never write past the picture; what decodes, encodes expanded within W x H x 2 bytes
// (or fails cleanly) and reads back to the same pixels.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "menuarchive/menu_archive.h"

namespace {

constexpr uint16_t CANARY = 0xA5A5;
constexpr size_t GUARD = 32;

bool Guarded(const std::vector<uint16_t>& pixels, size_t count) {
  for (size_t i = count; i < pixels.size(); ++i)
    if (pixels[i] != CANARY) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  const int width = (data[0] | data[1] << 8) % 256 + 1;
  const int height = (data[2] | data[3] << 8) % 256 + 1;
  const int index = (data[4] | data[5] << 8) % ARCHIVE_ENTRY_COUNT;
  const uint8_t* stream = data + 6;
  const size_t length = size - 6;
  const size_t count = static_cast<size_t>(width) * height;

  std::vector<uint16_t> pixels(count + GUARD, CANARY);
  const bool decoded = DecodeEntryData(stream, length, width, height, pixels.data());
  Check(Guarded(pixels, count));
  std::vector<uint16_t> expanded(count + GUARD, CANARY);
  ReadExpanded(index, width, height, stream, length, expanded.data());
  Check(Guarded(expanded, count));
  if (!decoded) return 0;

  // Packed pictures never hold bit 15; the encoder is only given what a sheet can hold.
  for (size_t i = 0; i < count; ++i) pixels[i] &= 0x7FFF;
  std::vector<uint8_t> out(count * 2 + GUARD, 0xEE);
  size_t written = 0;
  if (!EncodeExpanded(index, width, height, pixels.data(), out.data(), written)) return 0;
  Check(written <= count * 2);
  for (size_t i = count * 2; i < out.size(); ++i) Check(out[i] == 0xEE);
  std::vector<uint16_t> back(count + GUARD, CANARY);
  Check(ReadExpanded(index, width, height, out.data(), count * 2, back.data()));
  Check(std::equal(back.begin(), back.begin() + static_cast<long>(count), pixels.begin()));
  return 0;
}
