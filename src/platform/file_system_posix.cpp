// The file system on POSIX hosts. The program's paths are in the game's Windows form, so each one
// goes through HostPath first: backslashes become slashes, the 8-bit form (text/path_text.h) becomes
// UTF-8, a leading
// "Z:" (Wine's drive for the root) becomes "/", and every component that does not exist as
// written is looked up in its folder without regard to case, as the game's own file system would.
#if !defined(_WIN32)

#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <limits>

#include "platform/path_match.h"
#include "platform/run_mark.h"
#include "text/path_text.h"
#include "text/text_encoding.h"

struct FileHandle {
  int fd = -1;
};

namespace {

bool StatHost(const std::string& host, struct stat& st) { return ::stat(host.c_str(), &st) == 0; }

bool IsWindowsSeparator(char c) { return c == '\\' || c == '/'; }

// A directory entry's name in the program's form, or false when it is no valid UTF-8 (such a
// name could only match by accident of the U+FFFD replacement).
bool EntryNameAsAnsi(const char* utf8, std::string& ansi) {
  ansi = Utf8ToPath(utf8);
  return PathToUtf8(ansi) == utf8;
}

// --- Case-insensitive look-ups, one folder read per change of the folder -------------------------
//
// A folder's names are read once and kept, keyed by their upper-case Windows-1252 form, as long as
// the folder's modification time, inode and device are those seen when it was read. The program's
// own creations, renames and deletions update the kept names and the time they stand for, so that
// writing many files into one folder does not read it again for every file (which made writing N
// files cost N folder reads). A change made by another program shows as a new time and brings a
// fresh read; one made in the same instant as one of ours may be seen late, which only means that
// a name differing in case from ours is taken for a new one.

struct FolderNames {
  dev_t device = 0;
  ino_t inode = 0;
  struct timespec modified = {};
  // upper-case ANSI -> the real UTF-8 names of those letters (nearly always one)
  std::unordered_map<std::string, std::vector<std::string>> byUpperName;
};

std::mutex& FolderCacheLock() {
  static std::mutex lock;
  return lock;
}

std::unordered_map<std::string, FolderNames>& FolderCache() {
  static std::unordered_map<std::string, FolderNames> cache;
  return cache;
}

constexpr size_t FOLDER_CACHE_LIMIT = 64;  // folders kept; the program works in a handful

std::string HostFolderKey(const std::string& folder) { return folder.empty() ? std::string(".") : folder; }

bool SameVersion(const FolderNames& names, const struct stat& st) {
  return names.device == st.st_dev && names.inode == st.st_ino && names.modified.tv_sec == st.st_mtim.tv_sec &&
         names.modified.tv_nsec == st.st_mtim.tv_nsec;
}

void StampVersion(FolderNames& names, const struct stat& st) {
  names.device = st.st_dev;
  names.inode = st.st_ino;
  names.modified = st.st_mtim;
}

std::string UpperKey(const std::string& utf8Name) { return Cp1252Upper(Utf8ToPath(utf8Name)); }

void KeepName(FolderNames& names, const std::string& real) {
  std::string ansi;
  if (!EntryNameAsAnsi(real.c_str(), ansi)) return;
  std::vector<std::string>& same = names.byUpperName[Cp1252Upper(ansi)];
  if (std::find(same.begin(), same.end(), real) == same.end()) same.push_back(real);
}

void ForgetName(FolderNames& names, const std::string& real) {
  const auto at = names.byUpperName.find(UpperKey(real));
  if (at == names.byUpperName.end()) return;
  std::vector<std::string>& same = at->second;
  same.erase(std::remove(same.begin(), same.end(), real), same.end());
  if (same.empty()) names.byUpperName.erase(at);
}

bool ReadFolderNames(const std::string& key, FolderNames& names) {
  DIR* dir = ::opendir(key.c_str());
  if (!dir) return false;
  names.byUpperName.clear();
  while (const dirent* entry = ::readdir(dir)) KeepName(names, entry->d_name);
  ::closedir(dir);
  return true;
}

// Finds `component` (UTF-8) in the host folder `folder` without regard to case; gives the
// entry's real name.
bool FindWithoutCase(const std::string& folder, const std::string& component, std::string& found) {
  const std::string key = HostFolderKey(folder);
  struct stat st;
  if (::stat(key.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  std::lock_guard<std::mutex> guard(FolderCacheLock());
  auto& cache = FolderCache();
  auto at = cache.find(key);
  if (at == cache.end() || !SameVersion(at->second, st)) {
    if (cache.size() >= FOLDER_CACHE_LIMIT && at == cache.end()) cache.clear();
    FolderNames names;
    StampVersion(names, st);  // the time before the read: a change during the read brings another
    if (!ReadFolderNames(key, names)) return false;
    at = cache.insert_or_assign(key, std::move(names)).first;
  }
  const auto name = at->second.byUpperName.find(UpperKey(component));
  if (name == at->second.byUpperName.end()) return false;
  // Among several names equal without regard to case the smallest wins, so the choice is stable.
  found = *std::min_element(name->second.begin(), name->second.end());
  return true;
}

void SplitHostPath(const std::string& host, std::string& folder, std::string& name) {
  const size_t cut = host.find_last_of('/');
  if (cut == std::string::npos) {
    folder = ".";
    name = host;
  } else {
    folder = cut == 0 ? "/" : host.substr(0, cut);
    name = host.substr(cut + 1);
  }
}

// The state of the folder holding `host`, taken just before one of the program's own changes in it.
struct FolderBefore {
  std::string folder, name;
  struct stat st = {};
  bool known = false;
};

FolderBefore BeforeChange(const std::string& host) {
  FolderBefore before;
  SplitHostPath(host, before.folder, before.name);
  before.known = ::stat(before.folder.c_str(), &before.st) == 0;
  return before;
}

void AfterChange(const FolderBefore& before, bool added);

// A rename: both folders taken before it. Within one folder the second note sees the first one's
// time and goes on from there.
void NoteRename(const FolderBefore& from, const FolderBefore& to) {
  AfterChange(from, false);
  FolderBefore target = to;
  if (target.folder == from.folder) target.known = ::stat(target.folder.c_str(), &target.st) == 0;
  AfterChange(target, true);
}

// After the change: the kept names follow it, when they were up to date just before it (else they
// are read again at the next look-up, as for any change of another program).
void AfterChange(const FolderBefore& before, bool added) {
  std::lock_guard<std::mutex> guard(FolderCacheLock());
  auto& cache = FolderCache();
  const auto at = cache.find(before.folder);
  if (at == cache.end() || !before.known) return;
  struct stat now;
  if (!SameVersion(at->second, before.st) || ::stat(before.folder.c_str(), &now) != 0) {
    cache.erase(at);
    return;
  }
  if (added)
    KeepName(at->second, before.name);
  else
    ForgetName(at->second, before.name);
  StampVersion(at->second, now);
}

std::string JoinHost(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

int WriteAll(int fd, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (n > 0) {
    const ssize_t done = ::write(fd, p, n);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return -1;
    p += done;
    n -= static_cast<size_t>(done);
  }
  return 0;
}

size_t ReadUpTo(int fd, void* buffer, size_t n) {
  auto* p = static_cast<unsigned char*>(buffer);
  size_t total = 0;
  while (total < n) {
    const ssize_t done = ::read(fd, p + total, n - total);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) break;
    total += static_cast<size_t>(done);
  }
  return total;
}

// Opens a regular file; folders are refused as Windows refuses them.
int OpenRegular(const std::string& path, int flags) {
  const std::string host = HostPath(path);
  FolderBefore before;
  if (flags & O_CREAT) before = BeforeChange(host);
  // A file opened for writing is never reached through a symbolic link: a link placed in the game
  // folder (or named by a damaged journal) would have the program change a file elsewhere.
  if ((flags & O_ACCMODE) != O_RDONLY) flags |= O_NOFOLLOW;
  const int fd = ::open(host.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  if (flags & O_CREAT) AfterChange(before, true);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool FitsOffset(uint64_t value) { return value <= static_cast<uint64_t>(std::numeric_limits<off_t>::max()); }

// The folder part of a program path and its file name, split at the last separator.
void SplitProgramPath(const std::string& path, std::string& folder, std::string& name) {
  const size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos) {
    folder.clear();
    name = path;
  } else {
    folder = path.substr(0, cut + 1);
    name = path.substr(cut + 1);
  }
}

// Makes a folder's entries (a rename, a new file) reach the disk: a power cut after a replacement
// must not bring the old name back.
void SyncFolderOf(const std::string& host) {
  std::string folder, name;
  SplitHostPath(host, folder, name);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Flushes a regular file by name (a file about to take another name).
bool SyncFile(const std::string& host) {
  const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat st;
  const bool ok = ::fstat(fd, &st) == 0 && (!S_ISREG(st.st_mode) || ::fsync(fd) == 0);
  ::close(fd);
  return ok;
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// The path's components joined for this system; with `searching`, each component missing as
// written is looked for without regard to case, up to the first one not found.
std::string JoinedHostPath(const std::string& path, bool searching) {
  std::string rest = path;
  std::string resolved;
  if (rest.size() >= 2 && (rest[0] == 'Z' || rest[0] == 'z') && rest[1] == ':') {
    rest.erase(0, 2);
    resolved = "/";
  } else if (!rest.empty() && IsWindowsSeparator(rest[0])) {
    resolved = "/";
  }
  size_t start = 0;  // once a component is missing, the rest is kept as given
  while (start <= rest.size()) {
    size_t end = start;
    while (end < rest.size() && !IsWindowsSeparator(rest[end])) ++end;
    const std::string component = PathToUtf8(rest.substr(start, end - start));
    if (!component.empty()) {
      std::string candidate = JoinHost(resolved, component);
      struct stat st;
      std::string real;
      if (searching && component != "." && component != ".." && !StatHost(candidate, st)) {
        if (FindWithoutCase(resolved, component, real))
          candidate = JoinHost(resolved, real);
        else
          searching = false;
      }
      resolved = candidate;
    }
    if (end < rest.size() && end + 1 == rest.size() && !resolved.empty() && resolved.back() != '/')
      resolved += '/';  // a trailing separator stays
    start = end + 1;
  }
  return resolved;
}

}  // namespace

std::string HostPath(const std::string& path) {
  // Most paths the program uses are there as written: one look-up instead of one per component.
  const std::string plain = JoinedHostPath(path, false);
  struct stat st;
  if (StatHost(plain, st)) return plain;
  return JoinedHostPath(path, true);
}

bool FileExists(const std::string& path) {
  struct stat st;
  return StatHost(HostPath(path), st) && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat st;
  return StatHost(HostPath(path), st) && S_ISDIR(st.st_mode);
}

bool FileSizeOf(const std::string& path, uint64_t& size) {
  struct stat st;
  if (!StatHost(HostPath(path), st) || !S_ISREG(st.st_mode)) return false;
  size = static_cast<uint64_t>(st.st_size);
  return true;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  const int fd = OpenRegular(path, O_RDONLY);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && st.st_size >= 0 &&
            static_cast<uint64_t>(st.st_size) <= std::numeric_limits<size_t>::max() / 2;
  if (ok) {
    bytes.assign(static_cast<size_t>(st.st_size), 0);
    const size_t got = ReadUpTo(fd, bytes.data(), bytes.size());
    // A file that shrank meanwhile gives what is there; one that grew is read to its end.
    bytes.resize(got);
    uint8_t more[4096];
    for (size_t n; (n = ReadUpTo(fd, more, sizeof more)) > 0;) bytes.insert(bytes.end(), more, more + n);
  }
  ::close(fd);
  return ok;
}

bool ReadFileRange(const std::string& path, uint64_t offset, void* buffer, size_t n) {
  if (!FitsOffset(offset)) return false;
  const int fd = OpenRegular(path, O_RDONLY);
  if (fd < 0) return false;
  const bool ok = ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) >= 0 && ReadUpTo(fd, buffer, n) == n;
  ::close(fd);
  return ok;
}

bool PatchFileRange(const std::string& path, uint64_t offset, const void* data, size_t n) {
  if (!FileExists(path) || !FitsOffset(offset)) return false;
  const std::string host = HostPath(path);
  struct stat before;
  const bool known = StatHost(host, before);
  ClearReadOnly(path);
  const int fd = OpenRegular(path, O_WRONLY);
  bool ok = fd >= 0;
  if (ok) {
    struct stat st;
    const uint64_t size = ::fstat(fd, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    ok = offset <= size && n <= size - offset;  // never grows the file
    ok = ok && ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) >= 0 && WriteAll(fd, data, n) == 0;
    ok = (::close(fd) == 0) && ok;
  }
  if (known) ::chmod(host.c_str(), before.st_mode & 07777);  // read-only again when it was
  return ok;
}

bool WriteNewFile(const std::string& path, const void* data, size_t n) {
  if (FileExists(path)) ClearReadOnly(path);
  const int fd = OpenRegular(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, data, n) == 0;
  ok = (::close(fd) == 0) && ok;
  return ok;
}

bool ReplaceFileSafely(const std::string& path, const void* data, size_t n) {
  const std::string host = HostPath(path);
  struct stat old;
  const bool exists = StatHost(host, old);
  if (exists && !S_ISREG(old.st_mode)) return false;  // never put a file in place of a folder
  std::string folder, name;
  SplitProgramPath(path, folder, name);
  std::string temp;
  if (name.empty() || !MakeUniqueFile(folder.empty() ? "." : folder, "vlk", temp)) return false;
  const std::string hostTemp = HostPath(temp);
  bool ok = false;
  const int fd = ::open(hostTemp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd >= 0) {
    // The new file takes the old one's permissions, read-only ones too.
    const mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());
    ok = WriteAll(fd, data, n) == 0 && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
  }
  const FolderBefore tempBefore = BeforeChange(hostTemp);
  const FolderBefore targetBefore = BeforeChange(host);
  ok = ok && ::rename(hostTemp.c_str(), host.c_str()) == 0;
  if (ok) {
    NoteRename(tempBefore, targetBefore);
    SyncFolderOf(host);
  } else {
    ::unlink(hostTemp.c_str());
    AfterChange(tempBefore, false);
  }
  return ok;
}

bool ClearReadOnly(const std::string& path) {
  const std::string host = HostPath(path);
  struct stat st;
  if (::lstat(host.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return false;  // a link's target is left alone
  if (st.st_mode & S_IWUSR) return true;
  return ::chmod(host.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

bool DeleteFileAt(const std::string& path) {
  const std::string host = HostPath(path);
  struct stat st;
  if (::lstat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  const FolderBefore before = BeforeChange(host);
  if (::unlink(host.c_str()) != 0) return false;
  AfterChange(before, false);
  return true;
}

bool RenameFileTo(const std::string& from, const std::string& to) {
  const std::string hostFrom = HostPath(from);
  const std::string hostTo = HostPath(to);
  struct stat st;
  if (::lstat(hostFrom.c_str(), &st) != 0) return false;
  if (::lstat(hostTo.c_str(), &st) == 0) return false;  // Windows' rename never replaces
  const FolderBefore fromBefore = BeforeChange(hostFrom);
  const FolderBefore toBefore = BeforeChange(hostTo);
  bool renamed = false;
  SyncFile(hostFrom);  // what takes a new name is on the disk before the name is
#if defined(RENAME_NOREPLACE)
  renamed = ::renameat2(AT_FDCWD, hostFrom.c_str(), AT_FDCWD, hostTo.c_str(), RENAME_NOREPLACE) == 0;
  if (!renamed && errno != EINVAL && errno != ENOSYS) return false;
#endif
  if (!renamed) renamed = ::rename(hostFrom.c_str(), hostTo.c_str()) == 0;
  if (!renamed) return false;
  NoteRename(fromBefore, toBefore);
  SyncFolderOf(hostTo);
  SyncFolderOf(hostFrom);
  return true;
}

bool CopyFileOver(const std::string& from, const std::string& to) {
  // Copied into a temporary file beside `to`, which replaces it only when complete and flushed: a
  // full disk or a failed read leaves `to` as it was.
  const int in = OpenRegular(from, O_RDONLY);
  if (in < 0) return false;
  const std::string hostTo = HostPath(to);
  struct stat old;
  const bool exists = StatHost(hostTo, old);
  std::string folder, name, temp;
  SplitProgramPath(to, folder, name);
  if ((exists && !S_ISREG(old.st_mode)) || name.empty() || !MakeUniqueFile(folder.empty() ? "." : folder, "vlk", temp)) {
    ::close(in);
    return false;
  }
  const std::string hostTemp = HostPath(temp);
  const int out = ::open(hostTemp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  bool ok = out >= 0;
  unsigned char block[65536];
  while (ok) {
    const ssize_t got = ::read(in, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    ok = WriteAll(out, block, static_cast<size_t>(got)) == 0;
  }
  if (out >= 0) {
    // `to` keeps its own permissions; a new `to` is an ordinary writable file (a working copy of a
    // read-only file must take the changes the program makes to it).
    const mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());
    ok = ok && ::fchmod(out, mode) == 0 && ::fsync(out) == 0;
    ok = (::close(out) == 0) && ok;
  }
  ::close(in);
  ok = ok && ::rename(hostTemp.c_str(), hostTo.c_str()) == 0;
  if (!ok) ::unlink(hostTemp.c_str());
  if (ok) SyncFolderOf(hostTo);
  return ok;
}

bool ReplaceFileWith(const std::string& from, const std::string& to) {
  const std::string hostFrom = HostPath(from);
  const int fd = ::open(hostFrom.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = ::fsync(fd) == 0;
  ::close(fd);
  struct stat st;
  const std::string hostTo = HostPath(to);
  if (::lstat(hostTo.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;  // never over a folder
  struct stat old;
  const bool replacing = ::stat(hostTo.c_str(), &old) == 0;
  const FolderBefore fromBefore = BeforeChange(hostFrom);
  const FolderBefore toBefore = BeforeChange(hostTo);
  if (!flushed || ::rename(hostFrom.c_str(), hostTo.c_str()) != 0) return false;
  NoteRename(fromBefore, toBefore);
  if (replacing) ::chmod(hostTo.c_str(), old.st_mode & 07777);  // the replaced file's permissions
  SyncFolderOf(hostTo);
  return true;
}

bool CreateFolderAt(const std::string& path) {
  const std::string host = HostPath(path);
  const FolderBefore before = BeforeChange(host);
  if (::mkdir(host.c_str(), 0777) != 0) return false;
  AfterChange(before, true);
  return true;
}

bool RemoveFolderAt(const std::string& path) {
  const std::string host = HostPath(path);
  const FolderBefore before = BeforeChange(host);
  if (::rmdir(host.c_str()) != 0) return false;
  AfterChange(before, false);
  return true;
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  const std::string host = HostPath(folder);
  DIR* dir = ::opendir(host.empty() ? "." : host.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    struct stat st;
    if (!StatHost(JoinHost(host, entry->d_name), st) || !S_ISREG(st.st_mode)) continue;
    const std::string ansi = Utf8ToPath(entry->d_name);
    if (MatchesWildcard(ansi, pattern)) names.push_back(ansi);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

bool MakeUniqueFile(const std::string& folder, const std::string& prefix, std::string& path) {
  const std::string host = HostPath(folder);
  struct stat st;
  if (!StatHost(host, st) || !S_ISDIR(st.st_mode)) return false;
  // The run's mark and a number of its own: names of other runs never collide, names of this run
  // only with a file left there by hand.
  static std::atomic<unsigned> sequence{0};
  for (unsigned tries = 0; tries < 0x10000; ++tries) {
    const std::string name = TemporaryFileName(prefix, CurrentRunMark(), ++sequence);
    const std::string hostName = JoinHost(host, PathToUtf8(name));
    const FolderBefore before = BeforeChange(hostName);
    const int fd = ::open(hostName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      AfterChange(before, true);
      path = folder;
      if (!path.empty() && !IsWindowsSeparator(path.back())) path += '\\';
      path += name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

std::vector<std::string> CommandLineWords(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

std::string ProgramFilePath() {
  // readlink says no more than that the buffer was filled: a full one asks for a larger one.
  std::string buffer(256, '\0');
  ssize_t n = 0;
  while ((n = ::readlink("/proc/self/exe", buffer.data(), buffer.size())) >= static_cast<ssize_t>(buffer.size()))
    buffer.resize(buffer.size() * 2);
  if (n <= 0) return std::string();
  std::string path = "Z:" + Utf8ToPath(std::string(buffer.data(), static_cast<size_t>(n)));
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::vector<std::string> ListFolders(const std::string& folder) {
  std::vector<std::string> names;
  const std::string host = HostPath(folder);
  DIR* dir = ::opendir(host.empty() ? "." : host.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    if (::lstat(JoinHost(host, entry->d_name).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    names.push_back(Utf8ToPath(name));
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

std::string SystemTempFolder() {
  // The system's own folder for temporary files; $TMPDIR is not read (no environment variables).
  struct stat st;
  if (!StatHost("/tmp", st) || !S_ISDIR(st.st_mode)) return {};
  return "Z:\\tmp\\";
}

uint32_t CurrentProcessNumber() { return static_cast<uint32_t>(::getpid()); }

bool ProcessIsRunning(uint32_t number) {
  if (number == 0 || number > static_cast<uint32_t>(std::numeric_limits<pid_t>::max())) return false;
  return ::kill(static_cast<pid_t>(number), 0) == 0 || errno == EPERM;
}

const char* ProcessNumberKind() { return "posix"; }

bool ProcessStartStamp(uint32_t number, uint64_t& stamp) {
  // The 22nd field of /proc/PID/stat: clock ticks from the system's start to the process's. The
  // name in the second field may hold spaces and parentheses, so fields are counted after the
  // last ')'.
  std::vector<uint8_t> bytes;
  if (number == 0 || !ReadWholeFile("Z:\\proc\\" + std::to_string(number) + "\\stat", bytes)) return false;
  const std::string text(bytes.begin(), bytes.end());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return false;
  size_t at = close + 1;
  for (int field = 3; field < 22; ++field) {
    at = text.find(' ', at + 1);
    if (at == std::string::npos) return false;
  }
  char* end = nullptr;
  stamp = std::strtoull(text.c_str() + at + 1, &end, 10);
  return end != text.c_str() + at + 1 && stamp != 0;
}

bool FileVersionOf(const std::string& path, FileVersion& version) {
  struct stat st;
  if (!StatHost(HostPath(path), st) || !S_ISREG(st.st_mode)) return false;
  version.size = static_cast<uint64_t>(st.st_size);
  version.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  version.identity = static_cast<uint64_t>(st.st_ino) ^ (static_cast<uint64_t>(st.st_dev) << 40);
  return true;
}

bool ModifiedAt(const std::string& path, int64_t& seconds) {
  struct stat st;
  if (!StatHost(HostPath(path), st)) return false;
  seconds = static_cast<int64_t>(st.st_mtim.tv_sec);
  return true;
}

bool IsLinkedPlace(const std::string& path) {
  struct stat st;
  return ::lstat(HostPath(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool FileIsInUse(const std::string&) { return false; }

std::string TakeHeldFileOfLastFailure() { return {}; }

void NoteHeldFile(const std::string&) {}  // FileIsInUse never finds one here

std::string UserSettingsFolder() {
  // The home folder comes from the user database, not from $HOME: the program reads no
  // environment variable.
  passwd entry;
  passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) != 0 || !found || !found->pw_dir)
    return {};
  std::string folder = found->pw_dir;
  for (const char* part : {"/.config", "/.config/velarik"}) {
    const std::string host = folder + part;
    struct stat st;
    if (!StatHost(host, st) && ::mkdir(host.c_str(), 0777) != 0) return {};
  }
  std::string path = "Z:" + Utf8ToPath(folder + "/.config/velarik/");
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

FileHandle* OpenFile(const std::string& path, FileOpenMode mode) {
  const int flags = mode == FILE_READ         ? O_RDONLY
                    : mode == FILE_READ_WRITE ? O_RDWR
                                              : O_RDWR | O_CREAT | O_TRUNC;
  if (mode == FILE_CREATE && FileExists(path)) ClearReadOnly(path);
  const int fd = OpenRegular(path, flags);
  if (fd < 0) return nullptr;
  return new FileHandle{fd};
}

void CloseFile(FileHandle* file) {
  if (!file) return;
  ::close(file->fd);
  delete file;
}

size_t ReadSome(FileHandle* file, void* buffer, size_t n) { return file ? ReadUpTo(file->fd, buffer, n) : 0; }

size_t WriteSome(FileHandle* file, const void* data, size_t n) {
  if (!file) return 0;
  const auto* p = static_cast<const unsigned char*>(data);
  size_t total = 0;
  while (total < n) {
    const ssize_t done = ::write(file->fd, p + total, n - total);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) break;
    total += static_cast<size_t>(done);
  }
  return total;
}

bool SeekTo(FileHandle* file, uint64_t offset) {
  return file && FitsOffset(offset) && ::lseek(file->fd, static_cast<off_t>(offset), SEEK_SET) >= 0;
}

uint64_t TellPosition(FileHandle* file) {
  if (!file) return 0;
  const off_t at = ::lseek(file->fd, 0, SEEK_CUR);
  return at < 0 ? 0 : static_cast<uint64_t>(at);
}

bool FlushFile(FileHandle* file) { return file && ::fsync(file->fd) == 0; }

TimeOfDay LocalTimeOfDay() {
  timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm local;
  ::localtime_r(&now.tv_sec, &local);
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 10000000)};
}

#endif  // !_WIN32
