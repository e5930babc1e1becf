#pragma once
// The size a BMP target reads a file at: the one the file's own header names when it is sensible
// and small (the reader's own limits are far larger; small pictures keep each run short), else a
// fixed one, so that files with damaged headers are read too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "graphics/bitmap_file.h"

constexpr int FUZZ_BITMAP_MAX_SIDE = 300;

inline void FuzzBitmapSides(const uint8_t* data, size_t size, int fallback, int& width, int& height) {
  BitmapFileInfo info;
  width = height = fallback;
  if (ReadBitmapFileInfo(data, size, info) && info.width >= 1 && info.width <= FUZZ_BITMAP_MAX_SIDE &&
      std::abs(info.height) >= 1 && std::abs(info.height) <= FUZZ_BITMAP_MAX_SIDE) {
    width = info.width;
    height = std::abs(info.height);
  }
}
