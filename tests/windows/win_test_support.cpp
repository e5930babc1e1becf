#include "win_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/text_encoding.h"

namespace {

std::wstring Widen(const std::string& s) {
  const std::u16string w = Utf8ToUtf16(s);
  return std::wstring(w.begin(), w.end());
}

bool CreateFolderTree(const std::wstring& path) {
  for (size_t i = 3; i <= path.size(); ++i)
    if (i == path.size() || path[i] == L'\\') CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void DeleteTree(const std::wstring& path) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring child = path + L"\\" + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        DeleteTree(child);
      } else {
        SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(child.c_str());
      }
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  RemoveDirectoryW(path.c_str());
}

// Watches may nest (a dialog-answering start-up inside a test that answers another dialog): every
// active watch is checked on each tick.
struct ModalWatch {
  const wchar_t* title;
  const std::function<void(HWND)>* onDialog;
  bool seen;
};
std::vector<ModalWatch*> gWatches;
const ModalWatch* gLooking = nullptr;

BOOL CALLBACK FindTitled(HWND window, LPARAM found) {
  if (IsWindowVisible(window) && WindowText(window) == gLooking->title) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK WatchTimer(HWND, UINT, UINT_PTR, DWORD) {
  for (size_t i = 0; i < gWatches.size(); ++i) {
    ModalWatch* watch = gWatches[i];
    if (watch->seen) continue;
    HWND found = nullptr;
    gLooking = watch;
    EnumThreadWindows(GetCurrentThreadId(), FindTitled, reinterpret_cast<LPARAM>(&found));
    gLooking = nullptr;
    if (!found) continue;
    watch->seen = true;
    (*watch->onDialog)(found);
    return;  // the handler may have changed the list of watches
  }
}

}  // namespace

std::wstring HostPathToWindows(const char* hostPath) {
  std::wstring out = L"Z:" + Widen(hostPath);
  for (auto& c : out)
    if (c == L'/') c = L'\\';
  return out;
}

std::wstring MakeTestFolderW() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
  for (char& c : name)
    if (c == '/') c = '_';
  const std::wstring dir = HostPathToWindows(VELARIK_TEST_TMP) + L"\\" + Widen(name);
  DeleteTree(dir);
  CreateFolderTree(dir);
  return dir;
}

std::string MakeTestFolderAnsi() {
  const std::wstring w = MakeTestFolderW();
  return Utf16ToCp1252(std::u16string(w.begin(), w.end()));
}

void PumpMessages(int milliseconds) {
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

bool WithModalDialog(const wchar_t* title, const std::function<void(HWND)>& onDialog,
                     const std::function<void()>& action) {
  ModalWatch watch{title, &onDialog, false};
  gWatches.push_back(&watch);
  const UINT_PTR timer = SetTimer(nullptr, 0, 40, WatchTimer);
  action();
  KillTimer(nullptr, timer);
  gWatches.erase(std::find(gWatches.begin(), gWatches.end(), &watch));
  return watch.seen;
}

std::wstring SaveWindowScreenshot(HWND window, const wchar_t* name) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  PumpMessages(100);
  RECT r;
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  SelectObject(memory, old);
  GdiFlush();

  const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  const DWORD imageSize = stride * static_cast<DWORD>(height);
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
    fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out);
    fwrite(bits, 1, imageSize, out);
    fclose(out);
  }
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return path;
}

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
  GetWindowTextW(window, buffer.data(), length + 1);
  return buffer.data();
}

std::wstring ControlText(HWND dialog, int control) { return WindowText(GetDlgItem(dialog, control)); }
