/*
 * Makes a file that must not exist yet: O_EXCL lets one of several racing callers succeed, and a
 * partly written file is removed again.
 */
#include <fcntl.h>
#include <unistd.h>

#include "platform/file_system.h"
#include "platform/game_lock.h"

bool CreateFileExclusively(const std::string& path, const std::string& text) {
  const int fd = ::open(HostPath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  if (!written) ::unlink(HostPath(path).c_str());
  return written;
}
