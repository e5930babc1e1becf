#include <windows.h>

#include "platform/file_system.h"
#include "platform/link_check.h"
#include "text/text_encoding.h"

bool IsLinkOrReparsePoint(const std::string& path) {
  const std::u16string wide = Cp1252ToUtf16(path);
  const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(wide.c_str()));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}
