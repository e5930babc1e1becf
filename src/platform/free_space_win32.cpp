/*
 * Asks Windows how many bytes the calling user may still write, quotas included, on the volume
 * that holds a folder.
 */
#include <windows.h>

#include "platform/free_space.h"
#include "platform/win32_path.h"

bool FreeSpaceOf(const std::string& folder, uint64_t& bytes) {
  std::wstring wide = WidePath(folder);
  if (!wide.empty() && wide.back() != L'\\') wide += L'\\';
  ULARGE_INTEGER available{};
  if (!GetDiskFreeSpaceExW(wide.c_str(), &available, nullptr, nullptr)) return false;
  bytes = available.QuadPart;
  return true;
}
