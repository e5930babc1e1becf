#pragma once
// The helmets and tyres pages in the running main window, on a stand-in game: the page shown as
// the user shows it, pictures of the page from its own drawing, files dropped on it as Explorer
// drops them, and test pictures written as bitmap files.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/game_exe.h"
#include "graphics/bitmap_file.h"
#include "graphics/packed_dib.h"
#include "teams_pages_fixture.h"

using Bytes = std::vector<uint8_t>;

class HelmetsTyresPagesTest : public TeamsPagesTest {
 protected:
  // Starts the program with a stand-in game configured and shows the page of `tab`.
  HWND StartOnPage(int tab, DLGPROC procedure, int dialog) {
    Start();
    game = MakeStandinGame();
    std::strcpy(App().gameFolder, game.c_str());
    App().exeStatus = IdentifyGameExe(game);
    EXPECT_GE(App().exeStatus, 0);
    UseDistinctCarSet();
    HWND page = ShowPage(tab, procedure, dialog);
    SendMessageW(page, MSG_CONFIG_CHANGED, 0, 0);
    return page;
  }

  std::string File(const std::string& name) const { return folder + "\\" + name; }

  // A picture of `variant` whose pixels vary (Hardware pixels exact in 5-6-5), saved as `name`.
  std::string TestBitmap(const std::string& name, int width, int height, GraphicsVariant variant, int seed) {
    Bytes image = TestPicture(width, height, variant, seed);
    EXPECT_TRUE(SaveBitmapFile(File(name), image.data(), width, height));
    return File(name);
  }
  static Bytes TestPicture(int width, int height, GraphicsVariant variant, int seed) {
    Bytes image(DibSize(width, height, variant));
    WriteDibHeader(image.data(), width, height, variant);
    const size_t n = DibStride(width, VariantBitCount(variant)) * static_cast<size_t>(height);
    uint8_t* p = DibPixels(image.data());
    for (size_t i = 0; i < n; ++i) {
      p[i] = static_cast<uint8_t>((i * 2654435761u + static_cast<size_t>(seed) * 97u) >> 13);
      if (variant == VARIANT_HARDWARE) p[i] &= (i % 3 == 1) ? 0xFC : 0xF8;
      if (variant == VARIANT_SOFTWARE && p[i] == 0) p[i] = 1;
    }
    return image;
  }

  void AnswerFile(const std::string& path) { prompts.AnswerFile(WideFromCp1252(path)); }

  // Drops `path` on the page at client point (x, y), as Explorer does: an HDROP in global memory.
  static void DropFile(HWND page, const std::string& path, int x, int y) {
    const std::wstring name = WideFromCp1252(path);
    const size_t bytes = sizeof(DROPFILES) + (name.size() + 2) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = POINT{x, y};
    drop->fNC = FALSE;
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<uint8_t*>(drop) + sizeof(DROPFILES), name.c_str(), name.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    SendMessageW(page, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    PumpMessages(10);
  }

  // The page's client area as it draws itself (WM_PRINTCLIENT), 32-bit pixels top-down; with
  // `children` each visible control first, at its place (the page's own drawing goes over them: it
  // paints only inside its preview frames).
  using Picture = DrawnPicture;
  static Picture DrawnBy(HWND window, bool children) {
    return Drawn(CaptureClientArea(window, GetSysColor(COLOR_BTNFACE),
                                   children ? CHILDREN_UNDER_OWN_DRAWING : CHILDREN_LEFT_OUT));
  }

  // Saves the window as it draws itself (controls included) to <build>/screenshots/<name>.bmp.
  static void SaveDrawnPicture(HWND window, const wchar_t* name) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages(50);
    SavePictureScreenshot(CaptureClientArea(window, GetSysColor(COLOR_BTNFACE), CHILDREN_UNDER_OWN_DRAWING), name);
  }


  // The preview rectangle the page paints into (GetPreviewRect: the control shrunk by 2 pixels).
  static RECT PreviewOf(HWND page, int control) {
    RECT r = RectInParent(GetDlgItem(page, control));
    InflateRect(&r, -2, -2);
    return r;
  }

  std::string game;
};

// A 24-bit pixel (blue, green, red) as 0x00RRGGBB.
inline uint32_t BgrToRgb(const uint8_t* bgr) { return (uint32_t{bgr[2]} << 16) | (uint32_t{bgr[1]} << 8) | bgr[0]; }
// Picture row y (top-down) of a bottom-up PackedDib.
inline const uint8_t* DibPictureRow(const uint8_t* dib, int y) {
  DibShape shape;
  ReadDibShape(dib, shape);
  return DibPixels(dib) + DibStride(shape.width, shape.bitCount) * static_cast<size_t>(shape.height - 1 - y);
}
