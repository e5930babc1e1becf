#pragma once
// Helpers for the Windows tests: scratch folders, message pumping, modal dialogs, screenshots.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A fresh, empty folder for the running test below the build folder, as a Windows path
// (UTF-16 and Windows-1252 forms). No trailing backslash.
std::wstring MakeTestFolderW();
std::string MakeTestFolderAnsi();

// Windows form of a path of the build machine ("/a/b" gives "Z:\a\b").
std::wstring HostPathToWindows(const char* hostPath);

// Processes the thread's pending messages for about `milliseconds`.
void PumpMessages(int milliseconds = 30);

// Runs `action`; while it runs, the first top-level window of this thread titled `title` (a modal
// dialog the action opens) is handed to `onDialog`, which typically clicks a button in it.
// Returns false when no such window appeared.
bool WithModalDialog(const wchar_t* title, const std::function<void(HWND)>& onDialog,
                     const std::function<void()>& action);

// A picture of a window made from its own drawing, never read from the screen: the window, then its
// children from the bottom of the Z order up, each asked to draw its frame (WM_PRINT) and its client
// area (WM_ERASEBKGND, WM_PRINTCLIENT) into a memory bitmap of the window's size. Other windows,
// the display's size and the window's place on it make no difference. Rows top-down, 0x00RRGGBB.
struct WindowPicture {
  int width = 0, height = 0;
  POINT clientOrigin{};         // where the client area starts in the picture
  std::vector<uint32_t> pixels;  // width * height
  COLORREF At(int x, int y) const;             // picture coordinates; CLR_INVALID outside
  COLORREF AtClient(int x, int y) const;       // client coordinates of the window
};
// `background` fills the bitmap first, so what nothing draws keeps it.
WindowPicture CaptureWindow(HWND window, COLORREF background = RGB(255, 0, 255));
// One pixel of the window's client area, from a fresh picture of it.
COLORREF WindowPixel(HWND window, int clientX, int clientY);

// The client area alone (picture coordinates are client coordinates), drawn the same way; the
// window's children drawn over its own drawing, under it (for a page that paints only inside
// frames that its controls make), or left out.
enum ClientChildren { CHILDREN_OVER_OWN_DRAWING, CHILDREN_UNDER_OWN_DRAWING, CHILDREN_LEFT_OUT };
WindowPicture CaptureClientArea(HWND window, COLORREF background, ClientChildren children);

// A picture's pixels as 0xRRGGBB values, for tests that compare colours as numbers.
struct DrawnPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, top row first

  uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};
DrawnPicture Drawn(const WindowPicture& picture);
// The whole window, redrawn first, on the face colour.
DrawnPicture PrintWindowPicture(HWND window);
// Where a point of the window's client area lands in the whole-window picture.
POINT ClientToPicture(HWND window, POINT client);

// A 32-bit top-down bitmap in a memory device context made without the screen's (what other
// windows show never reaches it), filled with `fill`; freed with the surface.
struct MemorySurface {
  MemorySurface(int width, int height, COLORREF fill);
  ~MemorySurface();
  MemorySurface(const MemorySurface&) = delete;
  MemorySurface& operator=(const MemorySurface&) = delete;
  std::vector<uint32_t> Pixels() const;  // 0x00RRGGBB, top row first

  int width = 0, height = 0;
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  const uint32_t* bits = nullptr;
};

// A 32-bit colour bitmap (a DIB section, made without the screen's device context), unselected.
HBITMAP CreateColourBitmap(int width, int height);

// Saves a picture of the window (CaptureWindow) to <build>/screenshots/<name>.bmp; returns the path.
std::wstring SaveWindowScreenshot(HWND window, const wchar_t* name);
// Saves a picture made by any of the captures above the same way.
std::wstring SavePictureScreenshot(const WindowPicture& picture, const wchar_t* name);

// The text of a window or control.
std::wstring WindowText(HWND window);
std::wstring ControlText(HWND dialog, int control);
