#pragma once
// Pictures of a window from its own drawing (WM_PRINT through PrintWindow into a memory bitmap),
// never from the screen, so that other windows on the shared display cannot show in them: the
// pixels for checks, and a screenshot file of them.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "win_test_support.h"

// Named apart from the test support's WindowPicture, whose pixels are COLORREF values.
struct DrawnPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, top row first

  uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};


// Draws a window and, over it, its visible children from the bottom of the Z order up, each at its
// place: the window system's own WM_PRINT leaves the children out under Wine. Each window draws
// into a bitmap of its own at the origin (controls clip themselves to where they think they are),
// which is then copied to the window's place.
inline void PrintWindowTree(HWND window, HDC target, POINT origin) {
  RECT outer;
  GetWindowRect(window, &outer);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  if (width <= 0 || height <= 0) return;
  HDC dc = CreateCompatibleDC(target);
  HBITMAP bitmap = CreateCompatibleBitmap(target, width, height);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // What lies below shows through where the window draws nothing (a group box's inside).
  BitBlt(dc, 0, 0, width, height, target, origin.x, origin.y, SRCCOPY);
  SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT | PRF_ERASEBKGND);
  POINT client{0, 0};
  ClientToScreen(window, &client);
  SetViewportOrgEx(dc, client.x - outer.left, client.y - outer.top, nullptr);
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  BitBlt(target, origin.x, origin.y, width, height, dc, 0, 0, SRCCOPY);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  HWND first = GetWindow(window, GW_CHILD);
  for (HWND child = first ? GetWindow(first, GW_HWNDLAST) : nullptr; child; child = GetWindow(child, GW_HWNDPREV)) {
    if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
    RECT r;
    GetWindowRect(child, &r);
    PrintWindowTree(child, target, {origin.x + r.left - outer.left, origin.y + r.top - outer.top});
  }
}

// The whole window (frame included) as it draws itself.
inline DrawnPicture PrintWindowPicture(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  PumpMessages(20);
  RECT r;
  GetWindowRect(window, &r);
  DrawnPicture picture;
  picture.width = r.right - r.left;
  picture.height = r.bottom - r.top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  PrintWindowTree(window, memory, {0, 0});
  GdiFlush();
  const auto* source = static_cast<const uint32_t*>(bits);
  picture.pixels.assign(source, source + static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
  for (uint32_t& p : picture.pixels) p &= 0xFFFFFF;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return picture;
}

// Where a point of the window's client area lands in the whole-window picture.
inline POINT ClientToPicture(HWND window, POINT client) {
  RECT r;
  GetWindowRect(window, &r);
  ClientToScreen(window, &client);
  return {client.x - r.left, client.y - r.top};
}

// The picture as a 24-bit BMP file in the build's screenshot folder (<build>/screenshots/NAME.bmp);
// returns its path.
inline std::wstring SaveWindowPicture(HWND window, const wchar_t* name) {
  const DrawnPicture picture = PrintWindowPicture(window);
  const DWORD stride = (static_cast<DWORD>(picture.width) * 3 + 3) & ~3u;
  std::vector<uint8_t> rows(stride * static_cast<DWORD>(picture.height), 0);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t p = picture.At(x, y);
      uint8_t* at = &rows[stride * static_cast<DWORD>(picture.height - 1 - y) + 3 * static_cast<DWORD>(x)];
      at[0] = static_cast<uint8_t>(p);
      at[1] = static_cast<uint8_t>(p >> 8);
      at[2] = static_cast<uint8_t>(p >> 16);
    }
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = picture.width;
  header.biHeight = picture.height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biSizeImage = static_cast<DWORD>(rows.size());
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + header.biSizeImage;
  const std::wstring folder = HostPathToWindows(VELARIK_SCREENSHOT_DIR);
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring path = folder + L"\\" + name + L".bmp";
  FILE* out = _wfopen(path.c_str(), L"wb");
  if (!out) return L"";
  fwrite(&file, sizeof file, 1, out);
  fwrite(&header, sizeof header, 1, out);
  fwrite(rows.data(), 1, rows.size(), out);
  fclose(out);
  return path;
}
