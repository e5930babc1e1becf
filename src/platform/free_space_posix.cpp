/*
 * Asks statvfs for the free space; a failed call leaves `bytes` untouched.
 */
#include <sys/statvfs.h>

#include "platform/file_system.h"
#include "platform/free_space.h"

bool FreeSpaceOf(const std::string& folder, uint64_t& bytes) {
  struct statvfs info {};
  if (::statvfs(HostPath(folder).c_str(), &info) != 0) return false;
  // Blocks of f_frsize bytes, without root's reserve; widened first so a 32-bit product cannot
  // overflow.
  bytes = static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
  return true;
}
