// Fuzzing Rle16Decode: byte 0 is the implied first control, bytes 1-2 the pixel count, the rest the
// stream. The decoder never writes past the pixels it was asked for, and what it decodes encodes
// and decodes again to the same pixels.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "graphics/rle16.h"

namespace {

constexpr uint8_t CANARY = 0xA5;
constexpr size_t GUARD = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int firstControl = data[0];
  const size_t count = static_cast<size_t>(data[1] | data[2] << 8);
  std::vector<uint8_t> pixels(3 * count + GUARD, CANARY);
  size_t consumed = 0;
  const size_t covered = Rle16Decode(data + 3, size - 3, count, firstControl, pixels.data(), &consumed);
  Check(consumed <= size - 3);
  for (size_t i = 3 * count; i < pixels.size(); ++i) Check(pixels[i] == CANARY);
  if (covered < count) return 0;
  std::vector<uint8_t> stream;
  const size_t written = Rle16Encode(pixels.data(), count, &stream);
  Check(written == stream.size() && written == Rle16Encode(pixels.data(), count, nullptr));
  std::vector<uint8_t> again(3 * count + GUARD, CANARY);
  size_t used = 0;
  Check(Rle16Decode(stream.data(), stream.size(), count, 0, again.data(), &used) == count);
  Check(used == stream.size());
  Check(std::equal(again.begin(), again.begin() + static_cast<long>(3 * count), pixels.begin()));
  return 0;
}
