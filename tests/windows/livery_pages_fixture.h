#pragma once
// The cars, cockpits and pit-stands pages in the running main window, on a stand-in installation
// with every graphic: pictures of the page made from its own drawing, files dropped as the file
// manager drops them, and PNG screenshots for the documentation.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/game_exe.h"
#include "graphics/packed_dib.h"
#include "teams_pages_fixture.h"


// The window's client area as it draws itself, its controls over it, on the face colour.
inline DrawnPicture PictureOf(HWND window) {
  return Drawn(CaptureClientArea(window, GetSysColor(COLOR_BTNFACE), CHILDREN_OVER_OWN_DRAWING));
}

// --- PNG ---------------------------------------------------------------------------------------

inline uint32_t PngCrc(const uint8_t* data, size_t n, uint32_t crc = 0xFFFFFFFFu) {
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc;
}

inline void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void PngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBe32(out, PngCrc(typed.data(), typed.size()) ^ 0xFFFFFFFFu);
}

// An RGB PNG with uncompressed (stored) deflate blocks: no library needed, any viewer reads it.
inline std::vector<uint8_t> EncodePng(const DrawnPicture& picture) {
  std::vector<uint8_t> raw;
  for (int y = 0; y < picture.height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t c = picture.At(x, y);
      raw.push_back(static_cast<uint8_t>(c >> 16));
      raw.push_back(static_cast<uint8_t>(c >> 8));
      raw.push_back(static_cast<uint8_t>(c));
    }
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  for (size_t at = 0; at < raw.size() || at == 0;) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z.push_back(at + n >= raw.size() ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    at += n;
    if (n == 0) break;
  }
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  PutBe32(z, (b << 16) | a);
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> header;
  PutBe32(header, static_cast<uint32_t>(picture.width));
  PutBe32(header, static_cast<uint32_t>(picture.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});
  PngChunk(png, "IHDR", header);
  PngChunk(png, "IDAT", z);
  PngChunk(png, "IEND", {});
  return png;
}

// The docs folder of the source tree, found from this file's own path.
inline std::wstring DocsFolder() {
  std::string here = __FILE__;
  for (char& c : here)
    if (c == '\\') c = '/';
  const std::string root = here.substr(0, here.rfind("/tests/windows/"));
  return root.front() == '/' ? HostPathToWindows((root + "/docs").c_str()) : WideFromCp1252(root + "/docs");
}

// Saves a picture of the main window made from its own drawing as docs/<name>.png.
inline void SaveDocsScreenshot(HWND main, const wchar_t* name) {
  RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpMessages(30);
  const std::vector<uint8_t> png = EncodePng(PictureOf(main));
  const std::wstring path = DocsFolder() + L"\\" + name + L".png";
  FILE* out = _wfopen(path.c_str(), L"wb");
  ASSERT_NE(out, nullptr) << Cp1252FromWide(path);
  fwrite(png.data(), 1, png.size(), out);
  fclose(out);
}

// --- Dropping files ----------------------------------------------------------------------------

// WM_DROPFILES as the file manager sends it: DROPFILES in global memory with the wide file name,
// dropped at `at` (the window's client coordinates). The window frees the memory (DragFinish).
inline void DropFile(HWND window, const std::wstring& path, POINT at) {
  const size_t bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->pt = at;
  drop->fNC = FALSE;
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<uint8_t*>(drop) + sizeof(DROPFILES), path.c_str(), path.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

// --- The pages on a stand-in game ----------------------------------------------------------------

class LiveryPagesTest : public TeamsPagesTest {
 protected:
  void SetUp() override {
    TeamsPagesTest::SetUp();
    Start();
    game = MakeStandinGame();
    ASSERT_FALSE(game.empty());
    std::strcpy(App().gameFolder, game.c_str());
    App().exeStatus = IdentifyGameExe(game);
    App().saveStatus = CheckSaveGameFile(game);
    ASSERT_GE(App().exeStatus, 0);
    ASSERT_TRUE(FolderExists(App().workFolder));
  }

  HWND ShowTab(int tab) {
    ClickTab(tab);
    PumpMessages(20);
    return Page();
  }
  void PickTeam(int t) {
    SendMessageW(GetDlgItem(TeamList(), IDC_TEAM_BUTTON_FIRST + t), BM_CLICK, 0, 0);
    PumpMessages(10);
  }
  // A preview's inside (GetPreviewRect: the frame less 2 pixels) in the page's coordinates.
  static RECT PreviewOf(HWND page, int control) {
    RECT r = RectInParent(GetDlgItem(page, control));
    InflateRect(&r, -2, -2);
    return r;
  }
  static POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // How many pixels of the area are not the dialog face colour.
  static int PaintedPixels(const DrawnPicture& p, const RECT& r) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const uint32_t faceRgb = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += p.At(x, y) != faceRgb;
    return n;
  }
  std::wstring WideGamePath(const std::string& relative) const { return WideFromCp1252(game + "\\" + relative); }
  std::wstring TestFile(const std::string& name) const { return WideFromCp1252(folder + "\\" + name); }
  std::string TestFileAnsi(const std::string& name) const { return folder + "\\" + name; }

  std::string game;
};
