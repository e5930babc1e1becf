#include <windows.h>

#include "platform/file_system.h"
#include "platform/game_lock.h"
#include "text/text_encoding.h"

bool CreateFileExclusively(const std::string& path, const std::string& text) {
  const std::u16string wide = Cp1252ToUtf16(path);
  const wchar_t* name = reinterpret_cast<const wchar_t*>(wide.c_str());
  HANDLE file = CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
  CloseHandle(file);
  if (!ok) DeleteFileW(name);
  return ok;
}
