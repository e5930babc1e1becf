/*
 * Tests the name itself with lstat, which does not follow a final link.
 */
#include <sys/stat.h>

#include "platform/file_system.h"
#include "platform/link_check.h"

bool IsLinkOrReparsePoint(const std::string& path) {
  struct stat info {};
  return ::lstat(HostPath(path).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}
