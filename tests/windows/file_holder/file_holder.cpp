// file_holder PATH...: opens the files and shares nothing with anyone, as a running game holds its
// files, until it is ended (at the latest after five minutes). Tests use it to see what the
// program does with a file another program holds.
#include <windows.h>

#include <shellapi.h>

int main() {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!words || count < 2) return 2;
  // Every file is taken or none stays taken: a test must not go on with half of them held.
  HANDLE files[64];
  int taken = 0;
  for (int i = 1; i < count && taken < 64; ++i) {
    files[taken] = CreateFileW(words[i], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (files[taken] == INVALID_HANDLE_VALUE) break;
    ++taken;
  }
  LocalFree(words);
  if (taken != count - 1) {
    for (int i = 0; i < taken; ++i) CloseHandle(files[i]);
    return 1;
  }
  Sleep(5 * 60 * 1000);
  for (int i = 0; i < taken; ++i) CloseHandle(files[i]);
  return 0;
}
