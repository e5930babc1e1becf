#pragma once
// The PNG library the program uses (stb_image and stb_image_write, compiled into png_library.cpp
// only). Everything else of the program sees these few calls, never the library's own headers.
#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes a whole PNG file into top-down rows of red, green, blue, alpha (16-bit channels are
// reduced to 8 bits, grey and palette files expanded). False for anything the library refuses.
bool PngLibraryDecodeRgba(const uint8_t* bytes, size_t size, int& width, int& height,
                          std::vector<uint8_t>& rgba);

// Inflates a zlib stream (header, deflate data, Adler-32 trailer) into `out`, which holds the
// most the stream may give; false when it gives more. `length` is what it gave. The library does
// not compare the trailer; the caller does.
bool PngLibraryInflate(const uint8_t* zlib, size_t size, std::vector<uint8_t>& out, size_t& length);

// A complete PNG file of top-down rows with `channels` bytes per pixel (1 grey, 3 red-green-blue),
// each row `stride` bytes apart. False when the library cannot make it.
bool PngLibraryEncode(const uint8_t* rows, int stride, int width, int height, int channels,
                      std::vector<uint8_t>& bytes);
