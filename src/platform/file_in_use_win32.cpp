/*
 * Probes the file by opening it with no sharing and judges by the error.
 */
#include <windows.h>

#include "platform/file_in_use.h"
#include "text/text_encoding.h"

bool FileIsInUse(const std::string& path) {
  const std::u16string wide = Cp1252ToUtf16(path);
  HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(wide.c_str()), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return false;
  }
  const DWORD error = GetLastError();
  // Other failures, such as a missing file or denied access, count as not in use.
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}
