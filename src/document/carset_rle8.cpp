/*
 * Encodes and decodes the run-length form of 8-bit pixels. One template serves both measuring and
 * writing, so the two cannot disagree on the length. Rle8StreamFits repeats the decoder's tests
 * without storing pixels, so a change to one must be made in the other.
 */
#include "document/carset_rle8.h"

#include <cstring>

namespace {

// Needs at < count. The cap splits long runs: 70 equal bytes become runs of 63 and 7, four bytes
// in the stream.
size_t RunLength(const uint8_t* pixels, size_t at, size_t count) {
  size_t run = 1;
  while (run < RLE8_MAX_RUN && at + run < count && pixels[at + run] == pixels[at]) ++run;
  return run;
}

// The pixels 5 5 5 200 7 give 195 5, 193 200 and 7: five bytes. With kWrite false, `out` is not
// touched and may be null.
template <bool kWrite>
size_t EncodePass(const uint8_t* pixels, size_t count, uint8_t* out) {
  size_t length = 0;
  size_t at = 0;
  while (at < count) {
    const size_t run = RunLength(pixels, at, count);
    const uint8_t value = pixels[at];
    if (run > 1 || value > RLE8_RUN_BASE) {
      // A lone byte that looks like a control must travel as a run of one.
      if (kWrite) {
        out[length] = static_cast<uint8_t>(RLE8_RUN_BASE + run);
        out[length + 1] = value;
      }
      length += 2;
      at += run;
    } else {
      if (kWrite) out[length] = value;
      ++length;
      ++at;
    }
  }
  return length;
}

}  // namespace

size_t Rle8EncodeInto(const uint8_t* pixels, size_t count, uint8_t* out) {
  return EncodePass<true>(pixels, count, out);
}

size_t Rle8Encode(const uint8_t* pixels, size_t count, std::vector<uint8_t>* out) {
  if (!out) return EncodePass<false>(pixels, count, nullptr);
  const size_t before = out->size();
  // Grows to the worst case so the pass needs no bounds checks, then shrinks to the real length.
  // `pixels` must not point into `out`, which may reallocate here.
  out->resize(before + Rle8MaxStreamSize(count));
  const size_t length = EncodePass<true>(pixels, count, out->data() + before);
  out->resize(before + length);
  return length;
}

bool Rle8StreamFits(const uint8_t* stream, size_t size, size_t count) {
  size_t produced = 0;
  size_t at = 0;
  while (at < size) {
    const uint8_t control = stream[at++];
    if (control <= RLE8_RUN_BASE) {
      if (produced == count) return false;
      ++produced;
      continue;
    }
    if (at == size) return false;
    const size_t run = control - RLE8_RUN_BASE;
    // Comparing with the room left avoids overflow; produced never exceeds count, so the
    // subtraction cannot wrap.
    if (run > count - produced) return false;
    ++at;
    produced += run;
  }
  return produced == count;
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
