// The one translation unit that compiles the PNG library. Its headers come from Debian's
// libstb-dev; only PNG is compiled in, without stdio, with sides capped far above any picture of
// the game so a forged header cannot make it allocate gigabytes.
#include "graphics/png_library.h"

#include <cstdlib>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

bool PngLibraryDecodeRgba(const uint8_t* bytes, size_t size, int& width, int& height,
                          std::vector<uint8_t>& rgba) {
  if (!bytes || size == 0 || size > 0x7FFFFFFF) return false;
  int channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
  if (!pixels) return false;
  rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return true;
}

bool PngLibraryInflate(const uint8_t* zlib, size_t size, std::vector<uint8_t>& out, size_t& length) {
  if (!zlib || size == 0 || size > 0x7FFFFFFF || out.empty() || out.size() > 0x7FFFFFFF) return false;
  // A buffer of fixed size: a stream that would inflate beyond it fails instead of growing.
  const int given = stbi_zlib_decode_buffer(reinterpret_cast<char*>(out.data()), static_cast<int>(out.size()),
                                            reinterpret_cast<const char*>(zlib), static_cast<int>(size));
  if (given < 0) return false;
  length = static_cast<size_t>(given);
  return true;
}

bool PngLibraryEncode(const uint8_t* rows, int stride, int width, int height, int channels,
                      std::vector<uint8_t>& bytes) {
  int length = 0;
  unsigned char* png = stbi_write_png_to_mem(rows, stride, width, height, channels, &length);
  if (!png) return false;
  bytes.assign(png, png + length);
  STBIW_FREE(png);
  return true;
}
