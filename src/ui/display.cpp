// Device bitmaps and dotted frames for the previews.
#include "ui/display.h"

#include <cstring>

#include "graphics/frame_geometry.h"
#include "graphics/packed_dib.h"

namespace {

// The header and colour table of a PackedDib in the form GDI takes.
struct DibHeaderWithTable {
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
};

}  // namespace

bool MakeDisplayBitmap(const uint8_t* image, HBITMAP& slot) {
  DibShape shape;
  if (!ReadDibShape(image, shape)) return false;
  DibHeaderWithTable info;
  std::memset(&info, 0, sizeof info);
  static_assert(sizeof(BITMAPINFOHEADER) == DIB_HEADER_SIZE);
  std::memcpy(&info.header, image, DIB_HEADER_SIZE);
  if (shape.bitCount == 8) std::memcpy(info.colours, image + DIB_HEADER_SIZE, DIB_COLOUR_TABLE_SIZE);
  HDC screen = GetDC(nullptr);
  if (!screen) return false;
  HBITMAP made = CreateDIBitmap(screen, &info.header, CBM_INIT, DibPixels(image),
                                reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (!made) return false;
  if (slot) DeleteObject(slot);
  slot = made;
  return true;
}

void ReleaseDisplayBitmap(HBITMAP& slot) {
  if (slot) DeleteObject(slot);
  slot = nullptr;
}

void DrawImageFrameWithin(HDC dc, const RECT& preview, int x, int y, int w, int h, int imageWidth,
                          int imageHeight, int limitTop, int limitBottom) {
  const FrameBox area{preview.left, preview.top, preview.right, preview.bottom};
  const FrameBox f = ImageFrameWithin(area, x, y, w, h, imageWidth, imageHeight, limitTop, limitBottom);
  const RECT inner{f.left, f.top, f.right, f.bottom};
  const RECT outer{f.left - 1, f.top - 1, f.right + 1, f.bottom + 1};
  DrawFocusRect(dc, &inner);
  DrawFocusRect(dc, &outer);
}

void DrawImageFrame(HDC dc, const RECT& preview, int x, int y, int w, int h, int imageWidth,
                    int imageHeight) {
  DrawImageFrameWithin(dc, preview, x, y, w, h, imageWidth, imageHeight, preview.top, preview.bottom);
}
