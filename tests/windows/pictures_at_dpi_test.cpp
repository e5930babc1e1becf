// Pictures keep their exact pixels on a screen of any DPI (run at 96 here, at 120 and 144 through
// tools/wine/dpi-run): a preview shows only colours of its picture, never the blend that a
// stretching by the system (or a smoothing stretch of our own) would make.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "graphics/bitmap_file.h"
#include "graphics/packed_dib.h"
#include "helmets_tyres_pages_fixture.h"
#include "resources/ids_tyres.h"
#include "ui/tyres_page.h"
#include "ui/user_dialogs.h"

namespace {

constexpr uint32_t RED = 0xF80000, BLUE = 0x0000F8;
constexpr int CELL = 4;  // a fine checker: any blend of neighbours shows at once

class PicturesAtDpi : public HelmetsTyresPagesTest {
 protected:
  // A Hardware picture, a checker of red and blue cells, saved as `name`.
  std::string CheckerBitmap(const std::string& name, int width, int height) {
    Bytes image(DibSize(width, height, VARIANT_HARDWARE));
    WriteDibHeader(image.data(), width, height, VARIANT_HARDWARE);
    const size_t stride = DibStride(width, VariantBitCount(VARIANT_HARDWARE));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        uint8_t* p = DibPixels(image.data()) + static_cast<size_t>(y) * stride + 3 * static_cast<size_t>(x);
        const bool red = ((x / CELL) + (y / CELL)) % 2 == 0;
        p[0] = red ? 0 : 0xF8;  // blue, green, red
        p[1] = 0;
        p[2] = red ? 0xF8 : 0;
      }
    EXPECT_TRUE(SaveBitmapFile(File(name), image.data(), width, height));
    return File(name);
  }
};

}  // namespace

TEST_F(PicturesAtDpi, TyrePreviewShowsOnlyThePicturesColours) {
  HWND page = StartOnPage(TAB_TYRES, TyresPageProc, IDD_PAGE_TYRES);
  ASSERT_NE(page, nullptr);
  SendMessageW(GetDlgItem(page, IDC_TYRES_RIGHT_MODE_FIRST), BM_CLICK, 0, 0);  // the whole texture
  AnswerFile(CheckerBitmap("checker.bmp", 512, 960));
  SendMessageW(GetDlgItem(page, IDC_TYRES_RIGHT_LOAD), BM_CLICK, 0, 0);
  ASSERT_EQ(std::string(App().tyres[0].texturePath[1]), File("checker.bmp"));
  PumpMessages(10);

  const DrawnPicture drawn = PrintWindowPicture(page);
  RECT preview;
  GetPreviewRect(page, IDC_TYRES_HARDWARE_PREVIEW, preview);  // in the whole window's coordinates
  ASSERT_LT(preview.left, preview.right);
  std::set<uint32_t> others;
  int reds = 0, blues = 0;
  for (int y = preview.top; y < preview.bottom; ++y)
    for (int x = preview.left; x < preview.right; ++x) {
      const uint32_t colour = drawn.At(x, y);
      if (colour == RED) ++reds;
      else if (colour == BLUE) ++blues;
      else others.insert(colour);
    }
  EXPECT_GT(reds, 0);
  EXPECT_GT(blues, 0);
  EXPECT_TRUE(others.empty()) << others.size() << " colours that the picture does not have, first 0x" << std::hex
                              << (others.empty() ? 0u : *others.begin());
}
