// Fuzzing the crew mask files the user brings: any bytes either fail to read or give a mask of a
// generic crew texture whose every byte is 0 or a rule value, and which writes back to a file that
// reads as the same mask.
#include <cstdint>
#include <vector>

#include "livery/crew_mask_files.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CrewMaskData mask;
  if (!DecodeCrewMaskFile(data, size, mask)) return 0;
  Check(mask.jamId >= 100 && mask.jamId <= 110);
  Check(mask.rows >= 1 && mask.bytes.size() == static_cast<size_t>(mask.rows) * 256);
  for (uint8_t m : mask.bytes) Check(m == 0 || IsCrewMaskRule(m));
  const std::vector<uint8_t> again = EncodeCrewMaskFile(mask);
  CrewMaskData back;
  Check(DecodeCrewMaskFile(again.data(), again.size(), back));
  Check(back.jamId == mask.jamId && back.rows == mask.rows && back.fingerprint == mask.fingerprint &&
        back.bytes == mask.bytes);
  return 0;
}
