// Fuzzing the reader of the Hardware tyre bitmaps (640 x 480 texture halves, 320 x 200 tread
// halves): any bytes either fail without touching the texture, or fill exactly the half asked for.
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/packed_dib.h"
#include "livery/tyres.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

namespace {

// One blank texture per graphic, made once, and the picture each input is read into (kept between
// inputs: a fresh megabyte for every input was most of the fuzzer's time).
struct TyrePictures {
  std::vector<uint8_t> blank, image;
};

TyrePictures& PicturesOf(TyreGraphic graphic) {
  static TyrePictures pictures[2];
  TyrePictures& p = pictures[graphic == TYRE_HARDWARE_TEXTURE ? 0 : 1];
  if (p.blank.empty()) {
    p.blank.resize(TyreGraphicSize(graphic));
    MakeBlankImage(p.blank.data(), TyreGraphicWidth(graphic), TyreGraphicHeight(graphic), MakeColourRef(1, 2, 3), 0,
                   VARIANT_HARDWARE);
  }
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (TyreGraphic graphic : {TYRE_HARDWARE_TEXTURE, TYRE_RAIN_TEXTURE}) {
    const int width = TyreGraphicWidth(graphic), height = TyreGraphicHeight(graphic);
    TyrePictures& pictures = PicturesOf(graphic);
    const std::vector<uint8_t>& blank = pictures.blank;
    std::vector<uint8_t>& image = pictures.image;
    image = blank;
    const int half = size % 2 == 0 ? TYRE_HALF_TOP : TYRE_HALF_BOTTOM;
    if (!DecodeTyreHalfBitmap(data, size, graphic, half, image.data())) {
      Check(image == blank);
      continue;
    }
    // The other half, and the header, are as they were.
    const size_t halfBytes = DibStride(width, 24) * static_cast<size_t>(height / 2);
    const size_t other = DibPixelOffset(24) + (half == TYRE_HALF_TOP ? 0 : halfBytes);
    Check(std::memcmp(image.data(), blank.data(), DibPixelOffset(24)) == 0);
    Check(std::memcmp(image.data() + other, blank.data() + other, halfBytes) == 0);
  }
  return 0;
}
