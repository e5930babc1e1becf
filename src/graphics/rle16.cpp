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

}  // namespace

namespace {

// The decoder; without kStore it only follows the groups (the pixels are not touched).
template <bool kStore>
size_t DecodePass(const uint8_t* stream, size_t size, size_t count, int firstControl, uint8_t* pixels,
                  size_t* consumed) {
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
      if (kStore) EmitRun(pixels, covered, std::min<size_t>(static_cast<size_t>(control), count - covered), word);
      covered += static_cast<size_t>(control);
      continue;
    }
    if (kStore) {
      const size_t kept = std::min(words, count - covered);
      const uint8_t* word = stream + at;
      uint8_t* to = pixels + 3 * covered;
      for (size_t i = 0; i < kept; ++i, word += 2, to += 3) UnpackPixel565(static_cast<uint16_t>(word[0] | (word[1] << 8)), to);
    }
    at += 2 * words;
    covered += words;
  }
  if (consumed) *consumed = at;
  return covered;
}

}  // namespace

size_t Rle16Decode(const uint8_t* stream, size_t size, size_t count, int firstControl,
                   uint8_t* pixels, size_t* consumed) {
  return DecodePass<true>(stream, size, count, firstControl, pixels, consumed);
}

size_t Rle16CoveredPixels(const uint8_t* stream, size_t size, size_t count, int firstControl) {
  return DecodePass<false>(stream, size, count, firstControl, nullptr, nullptr);
}

namespace {

inline uint16_t WordAt(const uint8_t* pixels, size_t i) { return PackPixel565(pixels + 3 * i); }

inline void StoreWord(uint8_t*& out, uint16_t word) {
  out[0] = static_cast<uint8_t>(word);
  out[1] = static_cast<uint8_t>(word >> 8);
  out += 2;
}

// One pass over the pixels, packing each to 5-6-5 as it is reached. With kWrite the stream goes to
// `out` (room for Rle16MaxStreamSize bytes); without, only its length is counted.
template <bool kWrite>
size_t EncodePass(const uint8_t* pixels, size_t count, uint8_t* out) {
  uint8_t* const start = out;
  size_t bytes = 0;
  size_t i = 0;
  while (i < count) {
    const uint16_t word = WordAt(pixels, i);
    size_t run = 1;
    uint16_t next = 0;
    while (run < RLE16_MAX_GROUP && i + run < count && (next = WordAt(pixels, i + run)) == word) ++run;
    if (run == 1 && i + 1 < count) {
      // A literal group: every following pixel that differs from the one before it, up to 127.
      // `next` already holds pixel i + 1, which differs from pixel i.
      uint8_t* control = out;
      if (kWrite) ++out;
      size_t m = 1;
      uint16_t previous = next;
      if (kWrite) StoreWord(out, word);
      for (size_t j = i + 2; j < count && m < RLE16_MAX_GROUP; ++j) {
        const uint16_t current = WordAt(pixels, j);
        if (current == previous) break;
        if (kWrite) StoreWord(out, previous);
        previous = current;
        ++m;
      }
      if (kWrite) *control = static_cast<uint8_t>(RLE16_LITERAL_BASE + m);
      bytes += 1 + 2 * m;
      i += m;
      continue;
    }
    if (kWrite) {
      *out++ = static_cast<uint8_t>(run);
      StoreWord(out, word);
    }
    bytes += 3;
    i += run;
  }
  return kWrite ? static_cast<size_t>(out - start) : bytes;
}

}  // namespace

size_t Rle16EncodeInto(const uint8_t* pixels, size_t count, uint8_t* out) {
  return EncodePass<true>(pixels, count, out);
}

size_t Rle16Encode(const uint8_t* pixels, size_t count, std::vector<uint8_t>* out) {
  if (!out) return EncodePass<false>(pixels, count, nullptr);
  const size_t before = out->size();
  out->resize(before + Rle16MaxStreamSize(count));
  const size_t bytes = EncodePass<true>(pixels, count, out->data() + before);
  out->resize(before + bytes);
  return bytes;
}
