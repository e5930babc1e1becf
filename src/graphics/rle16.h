#pragma once
// The 16-bit run-length stream of Hardware JAM files (and of Hardware images in car-set files).
// Pixels are 5-6-5 words (red in the top 5 bits, green in the middle 6, blue in the low 5), stored
// little-endian. The stream is a sequence of groups, a control byte b followed by pixel words:
// b = 0..128 one word repeated b times (0 emits nothing), b = 129..255 b - 128 words emitted once.
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int RLE16_LITERAL_BASE = 128;  // controls above it start a literal group
constexpr int RLE16_MAX_GROUP = 127;     // longest run and longest literal group the encoder writes

// 24-bit pixel (blue, green, red) to 5-6-5 and back; the way back leaves the low bits zero.
inline uint16_t PackPixel565(const uint8_t* bgr) {
  return static_cast<uint16_t>(((bgr[2] >> 3) << 11) | ((bgr[1] >> 2) << 5) | (bgr[0] >> 3));
}
inline void UnpackPixel565(uint16_t word, uint8_t* bgr) {
  bgr[0] = static_cast<uint8_t>((word & 0x1F) << 3);
  bgr[1] = static_cast<uint8_t>(((word >> 5) & 0x3F) << 2);
  bgr[2] = static_cast<uint8_t>((word >> 11) << 3);
}

// Decodes `count` pixels into `pixels` (3 x count bytes, blue, green, red) from the `size` bytes of
// `stream`. When `firstControl` is above 128 the stream's first control byte is that value and is
// not stored (the stream starts with that group's first word); otherwise every control is read
// from the stream. A group that runs past `count` is cut there. Returns the number of pixels the
// groups covered: at least `count` on success, fewer when the stream ended first (then `pixels`
// may be partly written). `consumed`, when given, receives the stream bytes used.
size_t Rle16Decode(const uint8_t* stream, size_t size, size_t count, int firstControl,
                   uint8_t* pixels, size_t* consumed = nullptr);
// Rle16Decode of width x rows pixels into rows of `width` pixels (3 x width bytes each), the first
// row at `firstRow` and each next one `rowStep` bytes from the one before (negative to fill a
// picture kept bottom-up, as a PackedDib is, from the top). Returns the pixels covered, as
// Rle16Decode does (0 for a width of 0).
size_t Rle16DecodeRows(const uint8_t* stream, size_t size, size_t width, size_t rows, int firstControl,
                       uint8_t* firstRow, ptrdiff_t rowStep);
// What Rle16Decode would return for the stream, without decoding: a check that is much cheaper
// than the decoding itself.
size_t Rle16CoveredPixels(const uint8_t* stream, size_t size, size_t count, int firstControl);

// Encodes `count` pixels (blue, green, red). Runs of equal words (1..127) become run groups; a
// pixel that differs from the next starts a literal group that takes pixels while each differs
// from the one before (1..127 words). Appends the stream to `out` when given; returns the number of
// bytes of the stream (0 for no pixels).
size_t Rle16Encode(const uint8_t* pixels, size_t count, std::vector<uint8_t>* out);

// The longest stream `count` pixels can give: 3 bytes a pixel (a literal group of one word, or a
// run of one), never more than the raw 24-bit pixels.
inline size_t Rle16MaxStreamSize(size_t count) { return 3 * count; }

// Rle16Encode in one pass into `out`, which has room for Rle16MaxStreamSize(count) bytes; returns
// the number of bytes written.
size_t Rle16EncodeInto(const uint8_t* pixels, size_t count, uint8_t* out);

// The codec's scanners use SSE2 where the processor has it, and the encoder's packing SSSE3;
// the other choices make them take fewer of these or only the plain loops, which give the same
// results, so that tests can compare them.
enum Rle16Loops { RLE16_LOOPS_FASTEST, RLE16_LOOPS_SSE2, RLE16_LOOPS_PLAIN };
void Rle16UseLoops(Rle16Loops loops);
