#pragma once
// Rle8: the 8-bit run-length form of Software pixels in car-set files. A byte c of 193..255 is
// followed by a value byte v and stands for c - 192 copies of v (1..63); any other byte (0..192)
// stands for itself.
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint8_t RLE8_RUN_BASE = 192;  // control bytes are 193..255
constexpr size_t RLE8_MAX_RUN = 63;

// Encodes `count` bytes. A run of equal bytes (2..63) becomes a control and the byte; a single
// byte above 192 is written as a run of one; any other single byte as itself. Appends the stream
// to `out` when given; returns its length either way, so a first pass without `out` measures.
size_t Rle8Encode(const uint8_t* pixels, size_t count, std::vector<uint8_t>* out);

// Decodes the `size` bytes of `stream` into `pixels`, which holds `count` bytes. True only when
// the whole stream was consumed and exactly `count` bytes were produced; a stream that would
// produce more, ends inside a run, or produces fewer fails (`pixels` may then be partly written).
bool Rle8Decode(const uint8_t* stream, size_t size, uint8_t* pixels, size_t count);

// The longest stream `count` bytes can give: every byte above 192 and alone takes two.
inline size_t Rle8MaxStreamSize(size_t count) { return 2 * count; }
// Rle8Encode in one pass into `out`, which has room for Rle8MaxStreamSize(count) bytes; returns
// the number of bytes written.
size_t Rle8EncodeInto(const uint8_t* pixels, size_t count, uint8_t* out);

// Whether Rle8Decode of the stream into `count` bytes would succeed, without decoding it.
bool Rle8StreamFits(const uint8_t* stream, size_t size, size_t count);

// The encoder's scanners use SSE2 where the processor has it; true makes them take the plain
// loops that give the same results, so that tests can compare the two.
void Rle8UsePlainLoopsOnly(bool plain);
