// The stand-in game's program (Windows build). It is the start of every stand-in ZRV.EXE: when
// started it reads the tables of its own file at the offsets of its build, which it finds by the
// signature, and shows the season it would race: each team with its engine and power, each
// driver with his number and "S" flag. Launching the game and the editor's exports can so be
// tried for real: what the editor wrote is what this window lists.
#include <windows.h>

#include <string>
#include <vector>

#include "standin_layout.h"

namespace {

constexpr const wchar_t* WINDOW_CLASS = L"ZarvoraStandIn";
constexpr int LIST_CONTROL = 100;

struct OwnFile {
  std::vector<uint8_t> bytes;
};

bool ReadOwnFile(OwnFile& file) {
  wchar_t path[MAX_PATH] = {};
  if (!GetModuleFileNameW(nullptr, path, MAX_PATH)) return false;
  HANDLE handle = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size = {};
  bool ok = GetFileSizeEx(handle, &size) && size.QuadPart < 64 * 1024 * 1024;
  if (ok) {
    file.bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    ok = ReadFile(handle, file.bytes.data(), static_cast<DWORD>(file.bytes.size()), &read, nullptr) &&
         read == file.bytes.size();
  }
  CloseHandle(handle);
  return ok;
}

// The build whose signature the file carries (only the first 27 bytes count), or -1.
int FindBuild(const OwnFile& file) {
  for (int build = 0; build < standin::BUILDS; ++build) {
    const size_t at = standin::SIGNATURE_AT[build];
    if (file.bytes.size() > at + standin::SIGNATURE_SIZE &&
        memcmp(file.bytes.data() + at, standin::SIGNATURE, standin::SIGNATURE_SIZE - 1) == 0)
      return build;
  }
  return -1;
}

// A fixed Windows-1252 text field of the file, up to its first NUL.
std::wstring TextAt(const OwnFile& file, size_t at, size_t size) {
  if (at + size > file.bytes.size()) return L"?";
  std::string text(reinterpret_cast<const char*>(file.bytes.data() + at), size);
  text.resize(strnlen(text.c_str(), size));
  std::wstring wide(text.size(), L'\0');
  const int n = MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                    static_cast<int>(wide.size()));
  wide.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return wide;
}

unsigned U16At(const OwnFile& file, size_t at) {
  return at + 2 <= file.bytes.size() ? file.bytes[at] | (file.bytes[at + 1] << 8) : 0;
}

std::wstring DriverLine(const OwnFile& file, int build, int car) {
  using namespace standin;
  wchar_t number[16];
  const size_t numberAt = CAR_NUMBERS_AT[build] + car, codeAt = DRIVER_CODES_AT[build] + car;
  wsprintfW(number, L"[%02u] ", numberAt < file.bytes.size() ? file.bytes[numberAt] : 0u);
  std::wstring line = std::wstring(L"      ") + number + TextAt(file, DRIVER_NAMES_AT[build] + car * DRIVER_NAME_SIZE, DRIVER_NAME_SIZE);
  if (codeAt < file.bytes.size() && file.bytes[codeAt] > 128) line += L" (S)";
  return line;
}

std::wstring TeamLines(const OwnFile& file, int build, int team) {
  using namespace standin;
  wchar_t head[64];
  const unsigned power = U16At(file, POWER_QUALIFYING_AT[build] + 2 * team);
  wsprintfW(head, L"%2d. ", team + 1);
  std::wstring lines = head + TextAt(file, TEAM_NAMES_AT[build] + team * TEAM_NAME_SIZE, TEAM_NAME_SIZE) + L" - " +
                       TextAt(file, ENGINE_NAMES_AT[build] + team * TEAM_NAME_SIZE, TEAM_NAME_SIZE);
  wsprintfW(head, L"  (%u BHP)", power >= POWER_BIAS ? power - POWER_BIAS : 0u);
  lines += head;
  lines += L"\r\n" + DriverLine(file, build, 2 * team) + L"\r\n" + DriverLine(file, build, 2 * team + 1) + L"\r\n";
  return lines;
}

std::wstring SeasonText(const OwnFile& file, int build) {
  if (build < 0) return L"Version inconnue de ZRV.EXE : signature introuvable.\r\n";
  std::wstring text = std::wstring(L"Zarvora ") + (build == 0 ? L"v1.00" : L"v1.13") +
                      L" - équipes et pilotes de la saison\r\n\r\n";
  for (int team = 0; team < standin::TEAMS; ++team) text += TeamLines(file, build, team);
  return text;
}

LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      MoveWindow(GetDlgItem(window, LIST_CONTROL), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  OwnFile file;
  const bool read = ReadOwnFile(file);
  const int build = read ? FindBuild(file) : -1;
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = GameWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = WINDOW_CLASS;
  RegisterClassW(&windowClass);
  const std::wstring title = std::wstring(L"Zarvora ") + (build == 0 ? L"v1.00" : build == 1 ? L"v1.13" : L"????");
  HWND window = CreateWindowExW(0, WINDOW_CLASS, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                560, 520, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  HWND list = CreateWindowExW(0, L"EDIT", SeasonText(file, build).c_str(),
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                              0, 0, 0, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(LIST_CONTROL)),
                              instance, nullptr);
  SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
  RECT client;
  GetClientRect(window, &client);
  MoveWindow(list, 0, 0, client.right, client.bottom, FALSE);
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
