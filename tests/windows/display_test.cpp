// Display bitmaps made from PackedDibs and the blinking dotted frame, on the real GDI of the test
// display: colours arrive exactly, rows the right way up, a failed make keeps the old bitmap, and a
// frame drawn twice leaves the preview as it was.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/frame_geometry.h"
#include "graphics/game_palette.h"
#include "graphics/packed_dib.h"
#include "ui/display.h"
#include "ui/user_dialogs.h"
#include "win_test_support.h"

namespace {

// A 32-bit top-down memory surface to paint into and read back.
struct Surface {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  uint32_t* pixels = nullptr;
  int width = 0, height = 0;

  Surface(int w, int h) : width(w), height(h) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = static_cast<uint32_t*>(bits);
    previous = SelectObject(dc, bitmap);
    for (int i = 0; i < w * h; ++i) pixels[i] = 0x00FFFFFF;
  }
  ~Surface() {
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  uint32_t At(int x, int y) const {
    GdiFlush();
    return pixels[y * width + x] & 0x00FFFFFF;
  }
};

// An image whose pixel (x, y from the top) is f(x, y): a palette index, or 0xRRGGBB.
std::vector<uint8_t> Image(int w, int h, GraphicsVariant variant, uint32_t (*f)(int, int)) {
  std::vector<uint8_t> image(DibSize(w, h, variant));
  MakeBlankImage(image.data(), w, h, 0, 0, variant);
  uint8_t* pixels = DibPixels(image.data());
  const size_t stride = DibStride(w, variant == VARIANT_SOFTWARE ? 8 : 24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* at = pixels + (h - 1 - y) * stride + (variant == VARIANT_SOFTWARE ? x : 3 * x);
      const uint32_t v = f(x, y);
      if (variant == VARIANT_SOFTWARE) {
        at[0] = static_cast<uint8_t>(v);
      } else {
        at[0] = static_cast<uint8_t>(v);
        at[1] = static_cast<uint8_t>(v >> 8);
        at[2] = static_cast<uint8_t>(v >> 16);
      }
    }
  return image;
}

uint32_t IndexPattern(int x, int y) { return static_cast<uint32_t>((x * 17 + y * 5) & 0xFF); }
uint32_t BlockPattern(int x, int y) { return static_cast<uint32_t>(64 + (y / 128) * 40 + x / 32); }
uint32_t ColourPattern(int x, int y) { return static_cast<uint32_t>((x * 19) << 16 | (y * 23) << 8 | (x ^ y) * 7) & 0xFFFFFF; }

}  // namespace

TEST(DisplayBitmap, EightBitImagesShowTheirPaletteColours) {
  const std::vector<uint8_t> image = Image(13, 7, VARIANT_SOFTWARE, IndexPattern);
  HBITMAP slot = nullptr;
  ASSERT_TRUE(MakeDisplayBitmap(image.data(), slot));
  BITMAP info{};
  ASSERT_NE(GetObjectW(slot, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 13);
  EXPECT_EQ(info.bmHeight, 7);
  Surface surface(13, 7);
  PaintImage(surface.dc, 0, 0, 13, 7, slot, 0, 0, 13, 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x)
      ASSERT_EQ(surface.At(x, y), GAME_PALETTE[IndexPattern(x, y)]) << x << "," << y << ": the top row is on top";
  ReleaseDisplayBitmap(slot);
  EXPECT_EQ(slot, nullptr);
}

TEST(DisplayBitmap, TwentyFourBitImagesShowTheirColours) {
  const std::vector<uint8_t> image = Image(10, 5, VARIANT_HARDWARE, ColourPattern);
  HBITMAP slot = nullptr;
  ASSERT_TRUE(MakeDisplayBitmap(image.data(), slot));
  Surface surface(20, 10);
  PaintImage(surface.dc, 0, 0, 20, 10, slot, 0, 0, 10, 5);  // stretched twice over
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(surface.At(x, y), ColourPattern(x / 2, y / 2)) << x << "," << y;
  ReleaseDisplayBitmap(slot);
}

TEST(DisplayBitmap, ANewBitmapReplacesAndReleasesTheOldOneAFailureKeepsIt) {
  const std::vector<uint8_t> first = Image(4, 4, VARIANT_SOFTWARE, IndexPattern);
  HBITMAP slot = nullptr;
  ASSERT_TRUE(MakeDisplayBitmap(first.data(), slot));
  HBITMAP old = slot;
  std::vector<uint8_t> broken = first;
  broken[14] = 16;  // 16 bits per pixel: not a PackedDib of this program
  EXPECT_FALSE(MakeDisplayBitmap(broken.data(), slot));
  EXPECT_FALSE(MakeDisplayBitmap(nullptr, slot));
  EXPECT_EQ(slot, old);
  BITMAP info{};
  EXPECT_NE(GetObjectW(slot, sizeof info, &info), 0) << "the previous bitmap is still alive";
  const std::vector<uint8_t> second = Image(6, 2, VARIANT_HARDWARE, ColourPattern);
  ASSERT_TRUE(MakeDisplayBitmap(second.data(), slot));
  EXPECT_NE(slot, old);
  EXPECT_EQ(GetObjectW(old, sizeof info, &info), 0) << "the previous bitmap was released";
  ASSERT_NE(GetObjectW(slot, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 6);
  ReleaseDisplayBitmap(slot);
}

TEST(ImageFrameDrawing, DrawnTwiceItDisappears) {
  Surface surface(140, 180);
  const RECT preview{4, 6, 132, 171};  // a 256 x 330 helmet sheet at half size
  std::vector<uint32_t> before(surface.pixels, surface.pixels + 140 * 180);
  DrawImageFrame(surface.dc, preview, 1, 183, 253, 145, 256, 330);
  GdiFlush();
  const FrameBox f = ImageFrame(FrameBox{4, 6, 132, 171}, 1, 183, 253, 145, 256, 330);
  int changed = 0;
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 140; ++x) {
      if (surface.At(x, y) == (before[y * 140 + x] & 0xFFFFFF)) continue;
      ++changed;
      // Every inverted pixel lies on the inner frame or on the one a pixel outside it.
      const bool inner = (x >= f.left && x < f.right && (y == f.top || y == f.bottom - 1)) ||
                         (y >= f.top && y < f.bottom && (x == f.left || x == f.right - 1));
      const bool outer = (x >= f.left - 1 && x < f.right + 1 && (y == f.top - 1 || y == f.bottom)) ||
                         (y >= f.top - 1 && y < f.bottom + 1 && (x == f.left - 1 || x == f.right));
      ASSERT_TRUE(inner || outer) << x << "," << y;
    }
  EXPECT_GT(changed, 200) << "both dotted frames are drawn";
  DrawImageFrame(surface.dc, preview, 1, 183, 253, 145, 256, 330);
  GdiFlush();
  for (int i = 0; i < 140 * 180; ++i) ASSERT_EQ(surface.pixels[i] & 0xFFFFFF, before[i] & 0xFFFFFF) << i;
}

// The preview window of the next test: paints its bitmap stretched and the frame over it.
struct PreviewWindow {
  HBITMAP bitmap = nullptr;
};

LRESULT CALLBACK PreviewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT && message != WM_PRINTCLIENT) return DefWindowProcW(window, message, wParam, lParam);
  auto* preview = reinterpret_cast<PreviewWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  PAINTSTRUCT paint;
  HDC dc = message == WM_PRINTCLIENT ? reinterpret_cast<HDC>(wParam) : BeginPaint(window, &paint);
  RECT area;
  GetClientRect(window, &area);
  if (preview) {
    PaintImage(dc, area.left, area.top, area.right, area.bottom, preview->bitmap, 0, 0, 256, 384);
    // The front band's first number box, kept inside the band as the cars page does.
    DrawImageFrameWithin(dc, area, 59, 128, 15, 10, 256, 384, area.bottom / 3, 2 * area.bottom / 3);
  }
  if (message == WM_PAINT) EndPaint(window, &paint);
  return 0;
}

TEST(ImageFrameDrawing, OnAPreviewWindow) {
  const std::vector<uint8_t> image = Image(256, 384, VARIANT_SOFTWARE, BlockPattern);
  PreviewWindow preview;
  ASSERT_TRUE(MakeDisplayBitmap(image.data(), preview.bitmap));
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = PreviewProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"VelarikGraphicsPreview";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Preview", WS_POPUP, 20, 20, 256, 384, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&preview));
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  PumpMessages();
  // 1:1 on screen: the picture's pixel at the band's middle shows its palette colour.
  const COLORREF shown = WindowPixel(window, 100, 200);  // from the window's own drawing
  const uint32_t rgb = GAME_PALETTE[BlockPattern(100, 200)];
  EXPECT_EQ(shown, RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
  SaveWindowScreenshot(window, L"graphics-preview-frame");
  DestroyWindow(window);
  ReleaseDisplayBitmap(preview.bitmap);
}
