#include "document/carset_rle8.h"

#include <cstring>

namespace {

size_t RunLength(const uint8_t* pixels, size_t at, size_t count) {
  size_t run = 1;
  while (run < RLE8_MAX_RUN && at + run < count && pixels[at + run] == pixels[at]) ++run;
  return run;
}

void Put(std::vector<uint8_t>* out, uint8_t byte) {
  if (out) out->push_back(byte);
}

}  // namespace

size_t Rle8Encode(const uint8_t* pixels, size_t count, std::vector<uint8_t>* out) {
  size_t length = 0;
  size_t at = 0;
  while (at < count) {
    const size_t run = RunLength(pixels, at, count);
    const uint8_t value = pixels[at];
    if (run > 1) {
      Put(out, static_cast<uint8_t>(RLE8_RUN_BASE + run));
      Put(out, value);
      length += 2;
      at += run;
    } else if (value > RLE8_RUN_BASE) {
      // A lone byte that looks like a control must travel as a run of one.
      Put(out, RLE8_RUN_BASE + 1);
      Put(out, value);
      length += 2;
      ++at;
    } else {
      Put(out, value);
      ++length;
      ++at;
    }
  }
  return length;
}

bool Rle8Decode(const uint8_t* stream, size_t size, uint8_t* pixels, size_t count) {
  size_t produced = 0;
  size_t at = 0;
  while (at < size) {
    const uint8_t control = stream[at++];
    if (control <= RLE8_RUN_BASE) {
      if (produced == count) return false;
      pixels[produced++] = control;
      continue;
    }
    if (at == size) return false;  // a control without its value byte
    const size_t run = control - RLE8_RUN_BASE;
    if (run > count - produced) return false;
    std::memset(pixels + produced, stream[at++], run);
    produced += run;
  }
  return produced == count;
}
