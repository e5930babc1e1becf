#include <windows.h>

#include "platform/free_space.h"
#include "text/text_encoding.h"

bool FreeSpaceOf(const std::string& folder, uint64_t& bytes) {
  std::u16string wide = Cp1252ToUtf16(folder);
  if (!wide.empty() && wide.back() != u'\\') wide += u'\\';
  ULARGE_INTEGER available{};
  if (!GetDiskFreeSpaceExW(reinterpret_cast<const wchar_t*>(wide.c_str()), &available, nullptr, nullptr)) return false;
  bytes = available.QuadPart;
  return true;
}
