// The main tab control paints its pane from a copy of its own drawing: the copy must be what the
// control draws below its row of tabs whatever tab is selected, and follow the control's size.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "main_window_fixture.h"
#include "win_test_support.h"
#include "ui/tab_pane_cache.h"

namespace {

using Pixels = DrawnPicture;

Pixels PixelsOf(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectW(bitmap, sizeof info, &info);
  Pixels p;
  p.width = info.bmWidth;
  p.height = info.bmHeight;
  p.pixels.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = p.width;
  format.bmiHeader.biHeight = -p.height;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  GetDIBits(dc, bitmap, 0, static_cast<UINT>(p.height), p.pixels.data(), &format, DIB_RGB_COLORS);
  DeleteDC(dc);
  for (uint32_t& v : p.pixels) v &= 0xFFFFFFu;
  return p;
}

// The tab control drawn whole by itself, as it would paint on the screen.
Pixels FreshDrawing(HWND tabs) {
  RECT client;
  GetClientRect(tabs, &client);
  HDC screen = GetDC(tabs);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(tabs, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageW(tabs, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageW(tabs, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  SelectObject(dc, old);
  DeleteDC(dc);
  Pixels p = PixelsOf(bitmap);
  DeleteObject(bitmap);
  return p;
}

// How many pixels of the rows from `top` down differ between the two pictures.
int DifferencesBelow(const Pixels& a, const Pixels& b, int top) {
  int n = 0;
  for (int y = top; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) n += a.At(x, y) != b.At(x, y);
  return n;
}

}  // namespace

TEST_F(MainWindowTest, TheTabPaneCopyIsTheTabControlsOwnDrawingWhateverTabIsSelected) {
  Start();
  ClickTab(0);
  const int top = TabPaneTop(Tabs());
  ASSERT_GT(top, 0);
  Pixels first;
  for (int tab : {TAB_PERFORMANCE, TAB_CARS, TAB_TYRES, TAB_MISC, TAB_TEAMS}) {
    SCOPED_TRACE(tab);
    ClickTab(tab);
    HBITMAP copy = TabPanePictureForTesting(Tabs());
    ASSERT_NE(copy, nullptr);
    const Pixels kept = PixelsOf(copy);
    const Pixels drawn = FreshDrawing(Tabs());
    ASSERT_EQ(kept.width, drawn.width);
    ASSERT_EQ(kept.height, drawn.height);
    EXPECT_EQ(DifferencesBelow(kept, drawn, top), 0);
    if (first.width == 0) first = drawn;
  }
  // The row of tabs is not in the copy's charge: it does change with the selection.
  ClickTab(TAB_MISC);
  EXPECT_NE(DifferencesBelow(first, FreshDrawing(Tabs()), 0), 0);
}

TEST_F(MainWindowTest, TheTabPaneCopyFollowsTheControlsSize) {
  Start();
  RECT client;
  GetClientRect(Tabs(), &client);
  ASSERT_NE(TabPanePictureForTesting(Tabs()), nullptr);
  SetWindowPos(Tabs(), nullptr, 0, 0, client.right + 24, client.bottom + 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const Pixels kept = PixelsOf(TabPanePictureForTesting(Tabs()));
  EXPECT_EQ(kept.width, client.right + 24);
  EXPECT_EQ(kept.height, client.bottom + 10);
  EXPECT_EQ(DifferencesBelow(kept, FreshDrawing(Tabs()), TabPaneTop(Tabs())), 0);
}

TEST_F(MainWindowTest, AColourChangeMakesTheTabPaneCopyAnew) {
  Start();
  HBITMAP before = TabPanePictureForTesting(Tabs());
  ASSERT_NE(before, nullptr);
  SendMessageW(main, WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_EQ(GetObjectType(before), 0u) << "the copy in the old colours is still kept";
  EXPECT_EQ(DifferencesBelow(PixelsOf(TabPanePictureForTesting(Tabs())), FreshDrawing(Tabs()), TabPaneTop(Tabs())), 0);
}
