// file_holder PATH: opens the file and shares nothing with anyone, as a running game holds its
// files, until it is ended (at the latest after five minutes). Tests use it to see what the
// program does with a file another program holds.
#include <windows.h>

#include <shellapi.h>

int main() {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!words || count != 2) return 2;
  const HANDLE file = CreateFileW(words[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  LocalFree(words);
  if (file == INVALID_HANDLE_VALUE) return 1;
  Sleep(5 * 60 * 1000);
  CloseHandle(file);
  return 0;
}
