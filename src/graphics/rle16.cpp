// The 16-bit run-length codec.
#include "graphics/rle16.h"

#include <algorithm>

namespace {

void EmitRun(uint8_t* pixels, size_t from, size_t n, uint16_t word) {
  uint8_t bgr[3];
  UnpackPixel565(word, bgr);
  uint8_t* at = pixels + 3 * from;
  for (size_t i = 0; i < n; ++i, at += 3) {
    at[0] = bgr[0];
    at[1] = bgr[1];
    at[2] = bgr[2];
  }
}

void PutWord(std::vector<uint8_t>& out, uint16_t word) {
  out.push_back(static_cast<uint8_t>(word));
  out.push_back(static_cast<uint8_t>(word >> 8));
}

}  // namespace

size_t Rle16Decode(const uint8_t* stream, size_t size, size_t count, int firstControl,
                   uint8_t* pixels, size_t* consumed) {
  size_t at = 0;       // next stream byte
  size_t covered = 0;  // pixels the groups have described, cut ones included
  bool implied = firstControl > RLE16_LITERAL_BASE && firstControl <= 255;
  while (covered < count) {
    int control;
    if (implied) {
      control = firstControl;
      implied = false;
    } else {
      if (at >= size) break;
      control = stream[at++];
    }
    const size_t words = control <= RLE16_LITERAL_BASE ? 1 : static_cast<size_t>(control - RLE16_LITERAL_BASE);
    if (size - at < 2 * words) {
      at = size;
      break;
    }
    if (control <= RLE16_LITERAL_BASE) {
      const uint16_t word = static_cast<uint16_t>(stream[at] | (stream[at + 1] << 8));
      at += 2;
      EmitRun(pixels, covered, std::min<size_t>(static_cast<size_t>(control), count - covered), word);
      covered += static_cast<size_t>(control);
      continue;
    }
    for (size_t i = 0; i < words; ++i, at += 2) {
      if (covered + i < count)
        UnpackPixel565(static_cast<uint16_t>(stream[at] | (stream[at + 1] << 8)), pixels + 3 * (covered + i));
    }
    covered += words;
  }
  if (consumed) *consumed = at;
  return covered;
}

size_t Rle16Encode(const uint8_t* pixels, size_t count, std::vector<uint8_t>* out) {
  std::vector<uint16_t> words(count);
  for (size_t i = 0; i < count; ++i) words[i] = PackPixel565(pixels + 3 * i);
  if (out) out->reserve(out->size() + 3 * count);
  size_t bytes = 0;
  size_t i = 0;
  while (i < count) {
    size_t run = 1;
    while (run < RLE16_MAX_GROUP && i + run < count && words[i + run] == words[i]) ++run;
    if (run == 1 && i + 1 < count) {
      // A literal group: every following pixel that differs from the one before it, up to 127.
      size_t m = 0;
      for (size_t j = i + 1; j < count && words[j] != words[j - 1] && m < RLE16_MAX_GROUP; ++j) ++m;
      if (out) {
        out->push_back(static_cast<uint8_t>(RLE16_LITERAL_BASE + m));
        for (size_t k = 0; k < m; ++k) PutWord(*out, words[i + k]);
      }
      bytes += 1 + 2 * m;
      i += m;
      continue;
    }
    if (out) {
      out->push_back(static_cast<uint8_t>(run));
      PutWord(*out, words[i]);
    }
    bytes += 3;
    i += run;
  }
  return bytes;
}
