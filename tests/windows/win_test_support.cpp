/*
 * Gives the Windows tests their folders, a way to answer modal dialogs, and pictures of windows. A
 * capture asks a window to draw itself into a 32-bit memory bitmap, first its frame, then its
 * client area, then its visible children from the bottom of the z-order up, each clipped to what
 * its parent shows. The result is a plain pixel array that can be read by coordinate or saved as a
 * bitmap file. Dialogs are answered from a timer that runs inside the dialog's own message loop
 * while the tested call blocks. The list of active watches is shared by nested calls and, like the
 * captures, relies on the windows belonging to the calling thread.
 */
#include "win_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "text/text_encoding.h"

namespace {

// Copying unit by unit is enough because wchar_t is 16 bits wide on Windows, so surrogate pairs
// pass through unchanged.
std::wstring Widen(const std::string& s) {
  const std::u16string w = Utf8ToUtf16(s);
  return std::wstring(w.begin(), w.end());
}

// Creates each prefix that ends before a backslash, then the whole path. The count starts at 3 to
// step over the drive root: "Z:\a\b" creates "Z:\a" at 4 and "Z:\a\b" at 6. Creating a folder that
// exists fails and is ignored, so the result comes from looking for the path at the end.
bool CreateFolderTree(const std::wstring& path) {
  for (size_t i = 3; i <= path.size(); ++i)
    if (i == path.size() || path[i] == L'\\') CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Empties a folder from the deepest level up, since RemoveDirectory takes only empty folders. For
// a path that does not exist, the search and the removal both fail and nothing happens.
void DeleteTree(const std::wstring& path) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      // Following these two entries would recurse into the same folder or climb to its parent. In
      // a do-while loop, continue still runs the condition, so the search moves on.
      if (name == L"." || name == L"..") continue;
      const std::wstring child = path + L"\\" + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        DeleteTree(child);
      } else {
        // DeleteFile refuses a read-only file, so the attribute is cleared first.
        SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(child.c_str());
      }
    } while (FindNextFileW(find, &data));
    // The search handle keeps the folder in use, so it is closed before the folder is removed.
    FindClose(find);
  }
  RemoveDirectoryW(path.c_str());
}

// Watches may nest (a dialog-answering start-up inside a test that answers another dialog): every
// active watch is checked on each tick.
struct ModalWatch {
  const wchar_t* title;
  // Borrowed from the caller of WithModalDialog, which stays blocked there for as long as the
  // watch exists.
  const std::function<void(HWND)>* onDialog;
  bool seen;
};
// Points at watches on the stacks of running WithModalDialog calls; each call takes its own entry
// out before it returns.
std::vector<ModalWatch*> gWatches;
// The LPARAM of the enumeration carries the result out, so the watch being looked for is passed to
// FindTitled through this pointer.
const ModalWatch* gLooking = nullptr;

BOOL CALLBACK FindTitled(HWND window, LPARAM found) {
  if (IsWindowVisible(window) && WindowText(window) == gLooking->title) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

// Nested calls each start a timer with this same callback, so whichever fires serves the whole
// list. A watch fires once and is then skipped.
void CALLBACK WatchTimer(HWND, UINT, UINT_PTR, DWORD) {
  for (size_t i = 0; i < gWatches.size(); ++i) {
    ModalWatch* watch = gWatches[i];
    if (watch->seen) continue;
    HWND found = nullptr;
    gLooking = watch;
    EnumThreadWindows(GetCurrentThreadId(), FindTitled, reinterpret_cast<LPARAM>(&found));
    gLooking = nullptr;
    if (!found) continue;
    // Marked before the handler runs: a handler that pumps messages lets this timer fire again,
    // and the same dialog would otherwise be handled twice.
    watch->seen = true;
    (*watch->onDialog)(found);
    return;  // the handler may have changed the list of watches
  }
}

}  // namespace

// Under Wine, drive Z: stands for the root of the host's file system, so "/tmp/a" becomes
// "Z:\tmp\a". The host path must be absolute.
std::wstring HostPathToWindows(const char* hostPath) {
  std::wstring out = L"Z:" + Widen(hostPath);
  for (auto& c : out)
    if (c == L'/') c = L'\\';
  return out;
}

std::wstring MakeTestFolderW() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
  // Parameterised tests have slashes in their names, which would otherwise turn into extra folder
  // levels.
  for (char& c : name)
    if (c == '/') c = '_';
  // A run of the same test in another Wine prefix (another screen DPI) names its folders apart.
  if (const char* suffix = std::getenv("VELARIK_TEST_FOLDER_SUFFIX")) name += suffix;
  const std::wstring dir = HostPathToWindows(VELARIK_TEST_TMP) + L"\\" + Widen(name);
  // Clearing the folder first keeps files from an earlier run from affecting this one.
  DeleteTree(dir);
  CreateFolderTree(dir);
  return dir;
}

// Goes through the wide version and so empties the folder too; a second call within one test
// removes what that test has already written there.
std::string MakeTestFolderAnsi() {
  const std::wstring w = MakeTestFolderW();
  return Utf16ToCp1252(std::u16string(w.begin(), w.end()));
}

void PumpMessages(int milliseconds) {
  // The end may wrap past zero, so the loop looks at the signed difference. With an end of 5 and a
  // current count of 0xFFFFFFF0 the difference is -21, still below zero, and the loop goes on. The
  // queue is drained at least once, even for 0 milliseconds.
  const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  } while (static_cast<LONG>(GetTickCount() - end) < 0);
}

// Runs an action that opens a modal dialog and has the handler called on the first visible window
// of this thread with exactly that title. The handler must get the dialog closed, or the action
// does not return. The result is false when no such window was seen, which is also the case when
// the action never dispatches messages.
bool WithModalDialog(const wchar_t* title, const std::function<void(HWND)>& onDialog,
                     const std::function<void()>& action) {
  ModalWatch watch{title, &onDialog, false};
  gWatches.push_back(&watch);
  const UINT_PTR timer = SetTimer(nullptr, 0, 40, WatchTimer);
  action();
  KillTimer(nullptr, timer);
  // The watch is a local, so it must leave the list before this function ends. It is found by
  // address, so other entries are not disturbed.
  gWatches.erase(std::find(gWatches.begin(), gWatches.end(), &watch));
  return watch.seen;
}

namespace {

// A scroll-bar control, which draws nothing on WM_PRINTCLIENT under Wine: track, arrows and thumb
// where the control says they are.
void PrintScrollBarControl(HWND window, HDC dc, SIZE size) {
  wchar_t name[32];
  // PrintPart calls this for each client area it draws, so windows of other classes are turned
  // away here.
  if (!GetClassNameW(window, name, 32) || lstrcmpiW(name, L"ScrollBar") != 0) return;
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  // OBJID_CLIENT asks about a window that is itself a scroll bar, not about the bars on a window's
  // edge.
  if (!GetScrollBarInfo(window, OBJID_CLIENT, &info)) return;
  const bool vertical = (GetWindowLongW(window, GWL_STYLE) & SBS_VERT) != 0;
  RECT all{0, 0, size.cx, size.cy};
  FillRect(dc, &all, GetSysColorBrush(COLOR_SCROLLBAR));
  const int arrow = info.dxyLineButton;
  // Both arrow boxes start as the whole control and are cut along its length only, so they keep
  // its full thickness.
  RECT first = all, last = all;
  if (vertical) {
    first.bottom = arrow;
    last.top = size.cy - arrow;
  } else {
    first.right = arrow;
    last.left = size.cx - arrow;
  }
  DrawFrameControl(dc, &first, DFC_SCROLL, vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT);
  DrawFrameControl(dc, &last, DFC_SCROLL, vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT);
  // The thumb's two positions are distances along the bar from its start, so the fields named top
  // and bottom serve as left and right on a horizontal bar.
  RECT thumb = all;
  if (vertical) {
    thumb.top = info.xyThumbTop;
    thumb.bottom = info.xyThumbBottom;
  } else {
    thumb.left = info.xyThumbTop;
    thumb.right = info.xyThumbBottom;
  }
  // A control without a thumb gives an empty rectangle, for which neither face nor edge is drawn.
  if (thumb.right > thumb.left && thumb.bottom > thumb.top) {
    FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
  }
}

// Asks `window` to draw one part of itself into a memory bitmap of that part's own size (the
// system's controls clip to their client rectangle in device coordinates, so each draws with its
// own origin at the bitmap's corner), which starts as a copy of what lies beneath in `picture`, and
// copies the result back at `at`, clipped to `clip`.
void PrintPart(HWND window, HDC picture, POINT at, SIZE size, const RECT& clip, bool client) {
  if (size.cx <= 0 || size.cy <= 0) return;
  HDC part = CreateCompatibleDC(picture);
  HBITMAP bitmap = CreateCompatibleBitmap(picture, size.cx, size.cy);
  HGDIOBJ old = SelectObject(part, bitmap);
  BitBlt(part, 0, 0, size.cx, size.cy, picture, at.x, at.y, SRCCOPY);
  if (client) {
    SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(part), 0);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(part), PRF_CLIENT);
    PrintScrollBarControl(window, part, size);
  } else {
    // Wine's WM_PRINT draws no frame: the edges the styles ask for first, the real frame over them
    // where the system draws one.
    RECT edge{0, 0, size.cx, size.cy};
    const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    // BF_ADJUST shrinks the rectangle by the edge just drawn, so a second edge or the border goes
    // inside the first and does not cover it.
    if (exStyle & WS_EX_CLIENTEDGE) DrawEdge(part, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (exStyle & WS_EX_STATICEDGE) DrawEdge(part, &edge, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if (GetWindowLongW(window, GWL_STYLE) & WS_BORDER) FrameRect(part, &edge, GetSysColorBrush(COLOR_WINDOWFRAME));
    SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(part), PRF_NONCLIENT);
  }
  // The clip is narrowed only for this copy; without the restore it would also cut off each window
  // drawn later into the same picture.
  const int saved = SaveDC(picture);
  IntersectClipRect(picture, clip.left, clip.top, clip.right, clip.bottom);
  BitBlt(picture, at.x, at.y, size.cx, size.cy, part, 0, 0, SRCCOPY);
  RestoreDC(picture, saved);
  // The bitmap has to be out of the device context before it can be deleted.
  SelectObject(part, old);
  DeleteObject(bitmap);
  DeleteDC(part);
}

// Exported by user32 (the menu bar drawn into any device context), not declared by every SDK.
extern "C" DWORD WINAPI DrawMenuBarTemp(HWND window, HDC dc, LPRECT rect, HMENU menu, HFONT font);

// The frame of a top-level window, which Wine's WM_PRINT leaves undrawn: face colour, a raised
// edge, the caption (DrawCaption) and the menu bar (DrawMenuBarTemp), each where the window has it.
void PrintTopLevelFrame(HWND window, HDC picture, POINT origin, SIZE size) {
  RECT outer;
  GetWindowRect(window, &outer);
  // The title bar and menu rectangles come in screen coordinates. With the window at x 100 and the
  // origin at 0, a bar that starts at 104 lands at 4 in the picture.
  auto toPicture = [&](RECT r) {
    OffsetRect(&r, origin.x - outer.left, origin.y - outer.top);
    return r;
  };
  RECT all{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
  FillRect(picture, &all, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(picture, &all, EDGE_RAISED, BF_RECT);
  TITLEBARINFO title{};
  title.cbSize = sizeof title;
  // WS_CAPTION is made of two style bits, one of which is WS_BORDER, so testing for non-zero would
  // also accept a window with just a border.
  if ((GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION && GetTitleBarInfo(window, &title)) {
    RECT bar = toPicture(title.rcTitleBar);
    DrawCaption(window, picture, &bar, DC_TEXT | DC_ICON | DC_GRADIENT | (GetActiveWindow() == window ? DC_ACTIVE : 0));
  }
  MENUBARINFO menu{};
  menu.cbSize = sizeof menu;
  if (GetMenu(window) && GetMenuBarInfo(window, OBJID_MENU, 0, &menu)) {
    RECT bar = toPicture(menu.rcBar);
    DrawMenuBarTemp(window, picture, &bar, GetMenu(window), nullptr);
  }
}

// Draws `window` and its visible children into `picture`, the window's top-left corner at
// `origin`, within `clip` (what the parent's client area shows, in picture coordinates).
void PrintWindowTree(HWND window, HDC picture, POINT origin, RECT clip) {
  RECT outer;
  GetWindowRect(window, &outer);
  POINT client{0, 0};
  ClientToScreen(window, &client);
  RECT inner;
  GetClientRect(window, &inner);
  const SIZE outerSize{outer.right - outer.left, outer.bottom - outer.top};
  // The client corner in picture coordinates: the window's origin plus the width of its left and
  // top frame.
  const POINT clientAt{origin.x + client.x - outer.left, origin.y + client.y - outer.top};
  RECT windowClip{origin.x, origin.y, origin.x + outerSize.cx, origin.y + outerSize.cy};
  IntersectRect(&windowClip, &windowClip, &clip);
  // Children are clipped to their parent, so a window that is wholly hidden here ends the walk for
  // its whole branch.
  if (IsRectEmpty(&windowClip)) return;
  // Top-level windows get the frame drawn by hand. A child gets a frame pass only when its outer
  // and client sizes differ: a 50x30 control with a 2-pixel edge has a 46x26 client area and needs
  // one, while a plain label does not.
  if (!(GetWindowLongW(window, GWL_STYLE) & WS_CHILD))
    PrintTopLevelFrame(window, picture, origin, outerSize);
  else if (outerSize.cx != inner.right || outerSize.cy != inner.bottom)
    PrintPart(window, picture, origin, outerSize, windowClip, false);
  RECT clientClip{clientAt.x, clientAt.y, clientAt.x + inner.right, clientAt.y + inner.bottom};
  IntersectRect(&clientClip, &clientClip, &windowClip);
  if (IsRectEmpty(&clientClip)) return;
  PrintPart(window, picture, clientAt, SIZE{inner.right, inner.bottom}, clientClip, true);

  HWND top = GetWindow(window, GW_CHILD);
  // GetWindow gives the topmost child first, so the walk starts at the last sibling and goes back.
  // Where siblings overlap, the upper one is drawn later and stays visible.
  for (HWND child = top ? GetWindow(top, GW_HWNDLAST) : nullptr; child; child = GetWindow(child, GW_HWNDPREV)) {
    if (!IsWindowVisible(child)) continue;
    RECT r;
    GetWindowRect(child, &r);
    PrintWindowTree(child, picture, POINT{origin.x + r.left - outer.left, origin.y + r.top - outer.top}, clientClip);
  }
}

}  // namespace

// Pixels are stored as 0x00RRGGBB while COLORREF has red in the low byte, so the channels are
// taken apart and put together again: 0x00FF8000 becomes RGB(255, 128, 0). Points outside the
// picture give CLR_INVALID, as does each point of an empty one.
COLORREF WindowPicture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
  const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

COLORREF WindowPicture::AtClient(int x, int y) const { return At(clientOrigin.x + x, clientOrigin.y + y); }

namespace {

// The negative height puts the top row first in memory, and 32-bit rows need no padding, so pixel
// (x, y) is at y * width + x. The memory belongs to the bitmap and goes away with it.
HBITMAP TopDownDib(int width, int height, void** pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, pixels, nullptr, 0);
}

}  // namespace

HBITMAP CreateColourBitmap(int width, int height) {
  void* pixels = nullptr;
  return TopDownDib(width, height, &pixels);
}

// With a width or height of zero or less, no GDI object is made; the destructor and Pixels check
// for that state.
MemorySurface::MemorySurface(int w, int h, COLORREF fill) : width(w), height(h) {
  if (width <= 0 || height <= 0) return;
  void* pixels = nullptr;
  dc = CreateCompatibleDC(nullptr);
  bitmap = TopDownDib(width, height, &pixels);
  bits = static_cast<const uint32_t*>(pixels);
  old = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(fill);
  const RECT all{0, 0, width, height};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
}

MemorySurface::~MemorySurface() {
  if (!dc) return;
  // The bitmap that came with the device context goes back first, since a selected bitmap cannot
  // be deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

std::vector<uint32_t> MemorySurface::Pixels() const {
  if (!bits) return {};
  // GDI may hold drawing calls back in a batch, so they are flushed before the bitmap's memory is
  // read directly.
  GdiFlush();
  std::vector<uint32_t> pixels(bits, bits + static_cast<size_t>(width) * static_cast<size_t>(height));
  // The top byte is not part of the colour and GDI calls differ in what they leave there, so it is
  // cleared to let pictures be compared by value.
  for (uint32_t& p : pixels) p &= 0x00FFFFFF;
  return pixels;
}

WindowPicture CaptureWindow(HWND window, COLORREF background) {
  WindowPicture picture;
  RECT outer;
  if (!IsWindow(window) || !GetWindowRect(window, &outer)) return picture;
  POINT client{0, 0};
  ClientToScreen(window, &client);
  picture.width = outer.right - outer.left;
  picture.height = outer.bottom - outer.top;
  picture.clientOrigin = POINT{client.x - outer.left, client.y - outer.top};
  if (picture.width <= 0 || picture.height <= 0) return picture;
  // The surface starts in the background colour, which therefore remains wherever no window draws.
  const MemorySurface surface(picture.width, picture.height, background);
  PrintWindowTree(window, surface.dc, POINT{0, 0}, RECT{0, 0, picture.width, picture.height});
  picture.pixels = surface.Pixels();
  return picture;
}

// Captures the client area alone, with its corner at (0, 0). The last argument decides whether the
// children are drawn before the window's own content, after it, or not at all. A handle that is
// not a window, or an empty client area, gives a picture without pixels.
WindowPicture CaptureClientArea(HWND window, COLORREF background, ClientChildren children) {
  WindowPicture picture;
  RECT inner;
  if (!IsWindow(window) || !GetClientRect(window, &inner)) return picture;
  picture.width = inner.right;
  picture.height = inner.bottom;
  if (picture.width <= 0 || picture.height <= 0) return picture;
  const MemorySurface surface(picture.width, picture.height, background);
  const RECT all{0, 0, picture.width, picture.height};
  POINT client{0, 0};
  ClientToScreen(window, &client);
  auto drawChildren = [&] {
    HWND top = GetWindow(window, GW_CHILD);
    for (HWND child = top ? GetWindow(top, GW_HWNDLAST) : nullptr; child; child = GetWindow(child, GW_HWNDPREV)) {
      if (!IsWindowVisible(child)) continue;
      RECT r;
      GetWindowRect(child, &r);
      // Subtracting the client corner from the child's screen position gives its place in this
      // picture, which has no frame.
      PrintWindowTree(child, surface.dc, POINT{r.left - client.x, r.top - client.y}, all);
    }
  };
  if (children == CHILDREN_UNDER_OWN_DRAWING) {
    drawChildren();
    // Straight into the picture, without erasing: the window paints only where it draws.
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.dc), PRF_CLIENT);
  } else {
    PrintPart(window, surface.dc, POINT{0, 0}, SIZE{picture.width, picture.height}, all, true);
    if (children == CHILDREN_OVER_OWN_DRAWING) drawChildren();
  }
  picture.pixels = surface.Pixels();
  return picture;
}

DrawnPicture Drawn(const WindowPicture& picture) {
  DrawnPicture drawn;
  drawn.width = picture.width;
  drawn.height = picture.height;
  drawn.pixels = picture.pixels;
  return drawn;
}

DrawnPicture PrintWindowPicture(HWND window) {
  // RDW_UPDATENOW has the painting done before the call returns; the short pumping after it lets
  // posted follow-up messages take effect before the capture.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  PumpMessages(20);
  return Drawn(CaptureWindow(window, GetSysColor(COLOR_BTNFACE)));
}

// The result counts from the window's outer corner, as the pictures of CaptureWindow do, so it can
// be used directly as an index into one.
POINT ClientToPicture(HWND window, POINT client) {
  RECT r;
  GetWindowRect(window, &r);
  ClientToScreen(window, &client);
  return {client.x - r.left, client.y - r.top};
}

COLORREF WindowPixel(HWND window, int clientX, int clientY) {
  // Draws the whole window for a single pixel; to read several, capture once and use AtClient.
  return CaptureWindow(window).AtClient(clientX, clientY);
}

std::wstring SaveWindowScreenshot(HWND window, const wchar_t* name) {
  PumpMessages(50);  // pending size and text changes first
  return SavePictureScreenshot(CaptureWindow(window), name);
}

std::wstring SavePictureScreenshot(const WindowPicture& picture, const wchar_t* name) {
  const int width = picture.width, height = picture.height;
  // Rows in a bitmap file are padded to a multiple of four bytes: a width of 5 needs 15 bytes, and
  // (15 + 3) & ~3 gives 16.
  const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  const DWORD imageSize = stride * static_cast<DWORD>(height);
  std::vector<uint8_t> rows(imageSize, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t p = picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      // A positive height in the header means that the file holds the bottom row first, so picture
      // row 0 goes to the last row. The bytes of a pixel follow in the order blue, green, red.
      uint8_t* out = rows.data() + static_cast<size_t>(height - 1 - y) * stride + static_cast<size_t>(x) * 3;
      out[0] = static_cast<uint8_t>(p);
      out[1] = static_cast<uint8_t>(p >> 8);
      out[2] = static_cast<uint8_t>(p >> 16);
    }
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  file.bfSize = file.bfOffBits + imageSize;
  const std::wstring folder = HostPathToWindows(VELARIK_SCREENSHOT_DIR);
  CreateFolderTree(folder);
  const std::wstring path = folder + L"\\" + name + L".bmp";
  FILE* out = _wfopen(path.c_str(), L"wb");
  if (out) {
    fwrite(&file, sizeof file, 1, out);
    fwrite(&header, sizeof header, 1, out);
    fwrite(rows.data(), 1, imageSize, out);
    fclose(out);
  }
  return path;
}

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
  GetWindowTextW(window, buffer.data(), length + 1);
  // The reported length can be larger than the text really copied, so the string is built up to
  // the terminator and not from that length. The extra element in the buffer holds the terminator,
  // even for an empty text.
  return buffer.data();
}

// For an id that the dialog does not have, the handle is null and the result is an empty string.
std::wstring ControlText(HWND dialog, int control) { return WindowText(GetDlgItem(dialog, control)); }
