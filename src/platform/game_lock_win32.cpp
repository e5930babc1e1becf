/*
 * Makes a new file with its text; CREATE_NEW fails when the name exists, so one of several racing
 * callers wins.
 */
#include <windows.h>

#include "platform/file_system.h"
#include "platform/game_lock.h"
#include "platform/win32_path.h"

bool CreateFileExclusively(const std::string& path, const std::string& text) {
  const std::wstring wide = WidePath(path);
  const wchar_t* name = wide.c_str();
  HANDLE file = CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
  CloseHandle(file);
  // The handle does not share deletion, so the file can be removed only after it is closed.
  if (!ok) DeleteFileW(name);
  return ok;
}
