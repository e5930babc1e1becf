/*
 * Tests a name's reparse attribute; a name whose attributes cannot be read counts as no link.
 */
#include <windows.h>

#include "platform/file_system.h"
#include "platform/link_check.h"
#include "platform/win32_path.h"

bool IsLinkOrReparsePoint(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}
