// The stand-in game's program (Windows build). It is the start of every stand-in ZRV.EXE: when
// started it reads the tables of its own file at the offsets of its build, which it finds by the
// signature, and shows the season it would race: each team with its engine and power, each
// driver with his number and "S" flag. Launching the game and the editor's exports can so be
// tried for real: what the editor wrote is what this window lists.
//
// The whole program must end before the executable's first table (224,359 bytes into the file),
// so it uses the system's functions only: no C++ library, no exceptions.
#include <windows.h>

#include "standin_layout.h"

namespace {

constexpr const wchar_t* WINDOW_CLASS = L"ZarvoraStandIn";
constexpr int LIST_CONTROL = 100;
constexpr int TEXT_CAPACITY = 8192;
constexpr LONGLONG LARGEST_FILE = 64 * 1024 * 1024;

struct OwnFile {
  const BYTE* bytes = nullptr;
  DWORD size = 0;
};

bool ReadOwnFile(OwnFile& file) {
  // GetModuleFileNameW fills the buffer without saying what it needs: a full one asks for more.
  wchar_t* path = nullptr;
  DWORD n = 0;
  for (DWORD capacity = MAX_PATH; capacity <= 65536; capacity *= 2) {
    path = static_cast<wchar_t*>(HeapAlloc(GetProcessHeap(), 0, capacity * sizeof(wchar_t)));
    if (!path) return false;
    n = GetModuleFileNameW(nullptr, path, capacity);
    if (n < capacity) break;
    HeapFree(GetProcessHeap(), 0, path);
    path = nullptr;
  }
  if (!path || n == 0) {
    if (path) HeapFree(GetProcessHeap(), 0, path);
    return false;
  }
  HANDLE handle = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  HeapFree(GetProcessHeap(), 0, path);
  if (handle == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size = {};
  BYTE* bytes = nullptr;
  DWORD read = 0;
  bool ok = GetFileSizeEx(handle, &size) && size.QuadPart < LARGEST_FILE;
  if (ok) ok = (bytes = static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), 0, static_cast<SIZE_T>(size.QuadPart) + 1))) != nullptr;
  if (ok) ok = ReadFile(handle, bytes, static_cast<DWORD>(size.QuadPart), &read, nullptr) && read == size.QuadPart;
  CloseHandle(handle);
  file.bytes = bytes;
  file.size = ok ? read : 0;
  return ok;
}

bool Has(const OwnFile& file, DWORD at, DWORD n) { return at <= file.size && n <= file.size - at; }

// The build whose signature the file carries (only the first 27 bytes count), or -1.
int FindBuild(const OwnFile& file) {
  for (int build = 0; build < standin::BUILDS; ++build) {
    const DWORD at = standin::SIGNATURE_AT[build];
    if (!Has(file, at, standin::SIGNATURE_SIZE + 1)) continue;
    bool same = true;
    for (DWORD i = 0; i + 1 < standin::SIGNATURE_SIZE && same; ++i)
      same = file.bytes[at + i] == static_cast<BYTE>(standin::SIGNATURE[i]);
    if (same) return build;
  }
  return -1;
}

struct Text {
  wchar_t chars[TEXT_CAPACITY];
  int length = 0;
};

void Append(Text& text, const wchar_t* more) {
  while (*more && text.length < TEXT_CAPACITY - 1) text.chars[text.length++] = *more++;
  text.chars[text.length] = L'\0';
}

// A fixed Windows-1252 field of the file, up to its first NUL.
void AppendField(Text& text, const OwnFile& file, DWORD at, DWORD size) {
  if (!Has(file, at, size)) return Append(text, L"?");
  int length = 0;
  while (length < static_cast<int>(size) && file.bytes[at + length]) ++length;
  wchar_t wide[64] = {};
  MultiByteToWideChar(1252, 0, reinterpret_cast<const char*>(file.bytes + at), length, wide, 63);
  Append(text, wide);
}

unsigned ByteAt(const OwnFile& file, DWORD at) { return Has(file, at, 1) ? file.bytes[at] : 0; }
unsigned U16At(const OwnFile& file, DWORD at) { return Has(file, at, 2) ? file.bytes[at] | (file.bytes[at + 1] << 8) : 0; }

void AppendDriver(Text& text, const OwnFile& file, int build, int car) {
  using namespace standin;
  wchar_t number[32];
  wsprintfW(number, L"      [%02u] ", ByteAt(file, CAR_NUMBERS_AT[build] + car));
  Append(text, number);
  AppendField(text, file, DRIVER_NAMES_AT[build] + car * DRIVER_NAME_SIZE, DRIVER_NAME_SIZE);
  if (ByteAt(file, DRIVER_CODES_AT[build] + car) > 128) Append(text, L" (S)");
  Append(text, L"\r\n");
}

void AppendTeam(Text& text, const OwnFile& file, int build, int team) {
  using namespace standin;
  wchar_t line[64];
  wsprintfW(line, L"%2d. ", team + 1);
  Append(text, line);
  AppendField(text, file, TEAM_NAMES_AT[build] + team * TEAM_NAME_SIZE, TEAM_NAME_SIZE);
  Append(text, L" - ");
  AppendField(text, file, ENGINE_NAMES_AT[build] + team * TEAM_NAME_SIZE, TEAM_NAME_SIZE);
  const unsigned power = U16At(file, POWER_QUALIFYING_AT[build] + 2 * team);
  wsprintfW(line, L"  (%u BHP)\r\n", power >= POWER_BIAS ? power - POWER_BIAS : 0u);
  Append(text, line);
  AppendDriver(text, file, build, 2 * team);
  AppendDriver(text, file, build, 2 * team + 1);
}

void BuildSeasonText(Text& text, const OwnFile& file, int build) {
  if (build < 0) return Append(text, L"Version inconnue de ZRV.EXE : signature introuvable.\r\n");
  Append(text, build == 0 ? L"Zarvora v1.00" : L"Zarvora v1.13");
  Append(text, L" - équipes et pilotes de la saison\r\n\r\n");
  for (int team = 0; team < standin::TEAMS; ++team) AppendTeam(text, file, build, team);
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

Text seasonText;  // too large for the stack of a small program

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  OwnFile file;
  const int build = ReadOwnFile(file) ? FindBuild(file) : -1;
  BuildSeasonText(seasonText, file, build);
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = GameWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = WINDOW_CLASS;
  RegisterClassW(&windowClass);
  const wchar_t* title = build == 0 ? L"Zarvora v1.00" : build == 1 ? L"Zarvora v1.13" : L"Zarvora ????";
  HWND window = CreateWindowExW(0, WINDOW_CLASS, title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 560, 520,
                                nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  HWND list = CreateWindowExW(0, L"EDIT", seasonText.chars,
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0,
                              0, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(LIST_CONTROL)), instance, nullptr);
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
