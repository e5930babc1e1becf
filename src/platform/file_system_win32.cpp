// The file system on Windows (and Wine): the wide-character API, with the program's 8-bit paths
// converted at the boundary (text/path_text.h) so that any name works whatever the system's code
// page. No path goes through a buffer of fixed size: paths of any length are wide strings, those
// past the system's classic limit in the "\\?\" form.
#include <windows.h>
// after <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>

#include "platform/file_system.h"
#include "platform/path_match.h"
#include "platform/run_mark.h"
#include "platform/win32_path.h"
#include "text/path_text.h"
#include "text/text_encoding.h"

// Owned by the caller between OpenFile and CloseFile. OpenFile makes one only after the open has
// succeeded, so a non-null pointer starts with a usable handle.
struct FileHandle {
  HANDLE handle = INVALID_HANDLE_VALUE;
};

namespace {

// From this length on a path goes to the system in the "\\?\" form: CreateDirectoryW's limit
// (MAX_PATH less room for an 8.3 name) is the lowest of the calls the program makes.
constexpr size_t LONG_PATH_FROM = MAX_PATH - 12;

// The "\\?\" form takes the path as it is, so it is made whole first (separators, "." and "..",
// the current folder), by the system itself.
std::wstring LongForm(std::wstring path) {
  if (path.size() < LONG_PATH_FROM || path.rfind(L"\\\\?\\", 0) == 0) return path;
  std::replace(path.begin(), path.end(), L'/', L'\\');
  const DWORD need = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (need == 0) return path;
  std::wstring full(need, L'\0');
  const DWORD got = GetFullPathNameW(path.c_str(), need, full.data(), nullptr);
  if (got == 0 || got >= need) return path;
  full.resize(got);
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::wstring Wide(const std::string& path) {
  const std::u16string text = PathToUtf16(path);
  return LongForm(std::wstring(text.begin(), text.end()));
}

std::string Ansi(const std::wstring& text) {
  std::wstring plain = text;
  if (plain.rfind(L"\\\\?\\UNC\\", 0) == 0)
    plain = L"\\\\" + plain.substr(8);
  else if (plain.rfind(L"\\\\?\\", 0) == 0)
    plain = plain.substr(4);
  return Utf16ToPath(std::u16string(plain.begin(), plain.end()));
}

// A Win32 call that fills a buffer with a path: asked again with the size it asks for until the
// path fits. `call(buffer, size)` returns the length written, or the size needed when larger.
template <typename Call>
std::wstring AskForPath(Call call) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (int round = 0; round < 8; ++round) {
    const DWORD n = call(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      return buffer;
    }
    buffer.assign(std::max<size_t>(n + 1, buffer.size() * 2), L'\0');
  }
  return {};
}

// A new name beside `folder`'s files for a temporary file of this run, created empty and
// exclusively (two runs, or two threads, never get one name).
bool CreateTemporaryFile(const std::string& folder, const std::string& prefix, std::string& path) {
  static std::atomic<unsigned> sequence{0};
  std::string base = folder;
  if (!base.empty() && base.back() != '\\' && base.back() != '/') base += '\\';
  for (unsigned tries = 0; tries < 0x10000; ++tries) {
    const std::string candidate = base + TemporaryFileName(prefix, CurrentRunMark(), ++sequence);
    const HANDLE file = CreateFileW(Wide(candidate).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      path = candidate;
      return true;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return false;
  }
  return false;
}

// The attributes a file had are given back to what took its place (a read-only game file stays
// read-only after the program rewrote it).
void GiveAttributes(const std::string& path, DWORD attributes) {
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  constexpr DWORD KEPT = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                         FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  const DWORD kept = attributes & KEPT;
  SetFileAttributesW(Wide(path).c_str(), kept ? kept : FILE_ATTRIBUTE_NORMAL);
}

DWORD AttributesOf(const std::string& path) { return GetFileAttributesW(Wide(path).c_str()); }

// INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so without the first test
// a missing path would count as a folder.
bool IsFolderAttribute(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The last file a call of this thread found held, and when: a message shown long after (for a
// failure the program handled itself) must not name it.
struct HeldFailure {
  std::string path;
  ULONGLONG at = 0;
};
thread_local HeldFailure lastHeld;
constexpr ULONGLONG HELD_FAILURE_FRESH_MS = 30000;

bool IsSharingError(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

// Called right after a failed call on `path`: notes the file when another program holds it.
void NoteFailureOn(const std::string& path) {
  const DWORD error = GetLastError();
  if (IsSharingError(error) || (error == ERROR_ACCESS_DENIED && FileIsInUse(path))) {
    lastHeld.path = path;
    lastHeld.at = GetTickCount64();
  }
  SetLastError(error);
}

HANDLE OpenHandle(const std::string& path, DWORD access, DWORD disposition) {
  const HANDLE file = CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) NoteFailureOn(path);
  return file;
}

// MoveFileExW with the failure noted on the file it would replace.
bool MoveOver(const std::wstring& from, const std::string& to) {
  if (MoveFileExW(from.c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  NoteFailureOn(to);
  return false;
}

// WriteFile takes a 32-bit count and may write less than asked, so data goes out in pieces of at
// most 1 MiB, each starting where the last ended: 2.5 MiB takes at least three calls. A call that
// writes nothing counts as failure, which prevents an endless loop. With n of 0 it succeeds
// without a call.
bool WriteAllTo(HANDLE file, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (n > 0) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(n, 1u << 20));
    DWORD done = 0;
    if (!WriteFile(file, p, chunk, &done, nullptr) || done == 0) return false;
    p += done;
    n -= done;
  }
  return true;
}

// A successful ReadFile of 0 bytes means end of file. That and a read error both end the loop, so
// callers see only a short count.
size_t ReadUpTo(HANDLE file, void* buffer, size_t n) {
  auto* p = static_cast<unsigned char*>(buffer);
  size_t total = 0;
  while (total < n) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(n - total, 1u << 20));
    DWORD done = 0;
    if (!ReadFile(file, p + total, chunk, &done, nullptr) || done == 0) break;
    total += done;
  }
  return total;
}

bool SeekHandle(HANDLE file, uint64_t offset) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(offset);
  // A larger offset would turn negative in the signed QuadPart, so the range is tested before the
  // system is asked to move.
  return offset <= static_cast<uint64_t>(INT64_MAX) && SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
}

std::string FolderOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos) return ".";
  // The backslash must stay here, since "C:" alone means the current folder of that drive.
  // Otherwise "C:\x\a.txt" gives "C:\x", "\a.txt" gives "\" and "a.txt" gives ".".
  if (cut == 2 && path[1] == ':') return path.substr(0, 3);  // "C:\"
  return path.substr(0, cut == 0 ? 1 : cut);
}

}  // namespace

std::wstring WidePath(const std::string& path) { return Wide(path); }

std::string HostPath(const std::string& path) { return path; }

bool FileExists(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) { return IsFolderAttribute(AttributesOf(path)); }

bool FileSizeOf(const std::string& path, uint64_t& size) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return false;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  // The size comes in two 32-bit halves: high 1 and low 5 give 4294967301. On failure the caller's
  // size is left untouched.
  size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return true;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  const HANDLE file = OpenHandle(path, GENERIC_READ, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  // The upper limit keeps the cast to size_t below from cutting the size in a 32-bit build.
  const bool ok = GetFileSizeEx(file, &size) && size.QuadPart >= 0 &&
                  static_cast<uint64_t>(size.QuadPart) <= SIZE_MAX / 2;
  if (ok) {
    bytes.assign(static_cast<size_t>(size.QuadPart), 0);
    // The vector is cut to the bytes actually read, so a read that stops early gives a shorter
    // vector and still returns true.
    bytes.resize(ReadUpTo(file, bytes.data(), bytes.size()));
  }
  CloseHandle(file);
  return ok;
}

bool ReadFileRange(const std::string& path, uint64_t offset, void* buffer, size_t n) {
  const HANDLE file = OpenHandle(path, GENERIC_READ, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) return false;
  // Only a full read counts. When the range runs past the end the result is false, though the
  // buffer may already hold the first part.
  const bool ok = SeekHandle(file, offset) && ReadUpTo(file, buffer, n) == n;
  CloseHandle(file);
  return ok;
}

bool PatchFileRange(const std::string& path, uint64_t offset, const void* data, size_t n) {
  if (!FileExists(path)) return false;
  const DWORD attributes = AttributesOf(path);
  ClearReadOnly(path);
  const HANDLE file = OpenHandle(path, GENERIC_WRITE, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) {
    GiveAttributes(path, attributes);
    return false;
  }
  LARGE_INTEGER size;
  bool ok = GetFileSizeEx(file, &size) && offset <= static_cast<uint64_t>(size.QuadPart) &&
            n <= static_cast<uint64_t>(size.QuadPart) - offset;  // never grows the file
  ok = ok && SeekHandle(file, offset) && WriteAllTo(file, data, n);
  ok = CloseHandle(file) && ok;
  GiveAttributes(path, attributes);
  return ok;
}

bool WriteNewFile(const std::string& path, const void* data, size_t n) {
  // CREATE_ALWAYS is refused on a read-only file. It also empties the old file before writing, so
  // a failed write loses the old contents; ReplaceFileSafely keeps them.
  if (FileExists(path)) ClearReadOnly(path);
  const HANDLE file = OpenHandle(path, GENERIC_WRITE, CREATE_ALWAYS);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = WriteAllTo(file, data, n);
  ok = CloseHandle(file) && ok;
  return ok;
}

bool ReplaceFileSafely(const std::string& path, const void* data, size_t n) {
  const DWORD oldAttributes = AttributesOf(path);
  if (IsFolderAttribute(oldAttributes)) return false;  // never put a file in place of a folder
  std::string tempPath;
  if (!CreateTemporaryFile(FolderOf(path), "vlk", tempPath)) return false;
  const std::wstring temp = Wide(tempPath);
  bool ok = false;
  const HANDLE file =
      CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    ok = WriteAllTo(file, data, n) && FlushFileBuffers(file);
    ok = CloseHandle(file) && ok;
  }
  const bool wasReadOnly =
      oldAttributes != INVALID_FILE_ATTRIBUTES && (oldAttributes & FILE_ATTRIBUTE_READONLY);
  if (ok && wasReadOnly) SetFileAttributesW(Wide(path).c_str(), oldAttributes & ~FILE_ATTRIBUTE_READONLY);
  ok = ok && MoveOver(temp, path);
  if (!ok) DeleteFileW(temp.c_str());
  if (ok || wasReadOnly) GiveAttributes(path, oldAttributes);  // as it was
  return ok;
}

bool ClearReadOnly(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (!(attributes & FILE_ATTRIBUTE_READONLY)) return true;
  return SetFileAttributesW(Wide(path).c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
}

bool DeleteFileAt(const std::string& path) {
  if (DeleteFileW(Wide(path).c_str())) return true;
  NoteFailureOn(path);
  return false;
}

bool RenameFileTo(const std::string& from, const std::string& to) {
  // Written through: the new name is on the disk when the call returns.
  if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  NoteFailureOn(from);
  return false;
}

bool CopyFileOver(const std::string& from, const std::string& to) {
  // Copied into a temporary file beside `to`, which replaces it only when complete: a full disk
  // or a failed read leaves `to` as it was.
  // `to` keeps its own attributes; a new `to` is an ordinary writable file (a working copy of a
  // read-only file must take the changes the program makes to it).
  const DWORD oldAttributes = AttributesOf(to);
  if (IsFolderAttribute(oldAttributes)) return false;
  std::string tempPath;
  if (!CreateTemporaryFile(FolderOf(to), "vlk", tempPath)) return false;
  const std::wstring temp = Wide(tempPath);
  bool ok = CopyFileW(Wide(from).c_str(), temp.c_str(), FALSE) != FALSE;
  if (ok) SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);  // writable until it is in place
  if (ok) ClearReadOnly(to);
  ok = ok && MoveOver(temp, to);
  if (!ok) DeleteFileW(temp.c_str());
  GiveAttributes(to, oldAttributes);  // as it was, replaced or not
  return ok;
}

bool ReplaceFileWith(const std::string& from, const std::string& to) {
  const DWORD oldAttributes = AttributesOf(to);
  if (!MoveOver(Wide(from), to)) return false;
  GiveAttributes(to, oldAttributes);
  return true;
}

bool CreateFolderAt(const std::string& path) { return CreateDirectoryW(Wide(path).c_str(), nullptr); }

bool RemoveFolderAt(const std::string& path) { return RemoveDirectoryW(Wide(path).c_str()); }

std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  std::string search = folder;
  if (!search.empty() && search.back() != '\\' && search.back() != '/') search += '\\';
  search += "*";
  WIN32_FIND_DATAW found;
  const HANDLE find = FindFirstFileW(Wide(search).c_str(), &found);
  // A folder that cannot be searched gives the same empty list as one without matches.
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    // In a do-while loop, continue goes to the condition, so FindNextFileW still advances.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    // The pattern is tested here rather than by the system, so that both builds list the same
    // names (no matches through 8.3 short names).
    const std::string name = Ansi(found.cFileName);
    if (MatchesWildcard(name, pattern)) names.push_back(name);
  } while (FindNextFileW(find, &found));
  FindClose(find);
  // Sorted by character code, so the order does not depend on the file system; capital letters
  // come before small ones.
  std::sort(names.begin(), names.end());
  return names;
}

bool MakeUniqueFile(const std::string& folder, const std::string& prefix, std::string& path) {
  if (!FolderExists(folder)) return false;
  return CreateTemporaryFile(folder, prefix, path);
}

std::vector<std::string> CommandLineWords(int argc, char** argv) {
  std::vector<std::string> words;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) {
    for (int i = 0; i < argc; ++i) words.push_back(argv[i]);
    return words;
  }
  for (int i = 0; i < count; ++i) {
    const std::wstring word = wide[i];
    words.push_back(Utf16ToUtf8(std::u16string(word.begin(), word.end())));
  }
  LocalFree(wide);
  SetConsoleOutputCP(CP_UTF8);
  return words;
}

std::string ProgramFilePath() {
  // GetModuleFileNameW cuts the name to the buffer without saying how much it needs: a full
  // buffer asks for a larger one.
  const std::wstring name = AskForPath([](wchar_t* buffer, DWORD size) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer, size);
    return n >= size ? size : n;
  });
  return name.empty() ? std::string() : Ansi(name);
}

std::vector<std::string> ListFolders(const std::string& folder) {
  std::vector<std::string> names;
  std::string search = folder;
  if (!search.empty() && search.back() != '\\' && search.back() != '/') search += '\\';
  search += "*";
  WIN32_FIND_DATAW found;
  const HANDLE find = FindFirstFileW(Wide(search).c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    const std::string name = Ansi(found.cFileName);
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileW(find, &found));
  FindClose(find);
  std::sort(names.begin(), names.end());
  return names;
}

std::string SystemTempFolder() {
  const std::wstring folder = AskForPath([](wchar_t* buffer, DWORD size) { return GetTempPathW(size, buffer); });
  if (folder.empty()) return {};
  std::string path = Ansi(folder);
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

uint32_t CurrentProcessNumber() { return GetCurrentProcessId(); }

bool ProcessIsRunning(uint32_t number) {
  if (number == 0) return false;
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, number);
  if (!process) return GetLastError() == ERROR_ACCESS_DENIED;  // there, but not ours to look at
  // A process handle becomes signalled when the process ends, so a zero wait that times out means
  // it is still running.
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

const char* ProcessNumberKind() { return "win32"; }

bool ProcessStartStamp(uint32_t number, uint64_t& stamp) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, number);
  if (!process) process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, number);
  if (!process) return false;
  FILETIME created, exited, kernel, user;
  const bool ok = GetProcessTimes(process, &created, &exited, &kernel, &user) != FALSE;
  CloseHandle(process);
  if (!ok) return false;
  stamp = (static_cast<uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
  return stamp != 0;
}

bool FileVersionOf(const std::string& path, FileVersion& version) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return false;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  version.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  version.modified = static_cast<int64_t>((static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                          data.ftLastWriteTime.dwLowDateTime);
  version.identity = (static_cast<uint64_t>(data.ftCreationTime.dwHighDateTime) << 32) |
                     data.ftCreationTime.dwLowDateTime;
  return true;
}

bool ModifiedAt(const std::string& path, int64_t& seconds) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return false;
  const uint64_t ticks = (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                         data.ftLastWriteTime.dwLowDateTime;
  constexpr uint64_t TICKS_TO_1970 = 116444736000000000ull;  // 100 ns steps from 1601 to 1970
  seconds = static_cast<int64_t>(ticks / 10000000ull) - static_cast<int64_t>(TICKS_TO_1970 / 10000000ull);
  return true;
}

bool IsLinkedPlace(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::string TakeHeldFileOfLastFailure() {
  std::string path;
  if (!lastHeld.path.empty() && GetTickCount64() - lastHeld.at < HELD_FAILURE_FRESH_MS) path = lastHeld.path;
  lastHeld = HeldFailure{};
  return path;
}

void NoteHeldFile(const std::string& path) {
  lastHeld.path = path;
  lastHeld.at = GetTickCount64();
}

bool FileIsInUse(const std::string& path) {
  // Asked as a writer that lets everyone else do anything: only a holder that shares nothing, or
  // no writing, stands in the way.
  const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return false;
  }
  const DWORD error = GetLastError();
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

std::string UserSettingsFolder() {
  // Asked of the shell rather than read from %APPDATA%: the program reads no environment variable.
  // The shell gives the folder as it is, however long, and the program frees it.
  PWSTR folder = nullptr;
  const HRESULT asked = SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &folder);
  std::string path = asked == S_OK && folder ? Ansi(folder) : std::string();
  CoTaskMemFree(folder);
  if (path.empty()) return {};
  if (path.back() != '\\') path += '\\';
  path += "Velarik\\";
  if (!FolderExists(path) && !CreateFolderAt(path)) return {};
  return path;
}

FileHandle* OpenFile(const std::string& path, FileOpenMode mode) {
  if (mode == FILE_CREATE && FileExists(path)) ClearReadOnly(path);
  const DWORD access = mode == FILE_READ ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  // Only FILE_CREATE makes or empties a file; the other modes need an existing one.
  const DWORD disposition = mode == FILE_CREATE ? CREATE_ALWAYS : OPEN_EXISTING;
  const HANDLE file = OpenHandle(path, access, disposition);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  return new FileHandle{file};
}

void CloseFile(FileHandle* file) {
  if (!file) return;
  CloseHandle(file->handle);
  delete file;
}

size_t ReadSome(FileHandle* file, void* buffer, size_t n) {
  return file ? ReadUpTo(file->handle, buffer, n) : 0;
}

// Works like WriteAllTo but returns the count written, so a caller detects failure by a result
// below n.
size_t WriteSome(FileHandle* file, const void* data, size_t n) {
  if (!file) return 0;
  const auto* p = static_cast<const unsigned char*>(data);
  size_t total = 0;
  while (total < n) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(n - total, 1u << 20));
    DWORD done = 0;
    if (!WriteFile(file->handle, p + total, chunk, &done, nullptr) || done == 0) break;
    total += done;
  }
  return total;
}

bool SeekTo(FileHandle* file, uint64_t offset) { return file && SeekHandle(file->handle, offset); }

uint64_t TellPosition(FileHandle* file) {
  if (!file) return 0;
  LARGE_INTEGER zero, at;
  // A move of zero bytes from the current position changes nothing and reports where the file
  // pointer is. Failure also gives 0, the same as the start of the file.
  zero.QuadPart = 0;
  if (!SetFilePointerEx(file->handle, zero, &at, FILE_CURRENT)) return 0;
  return static_cast<uint64_t>(at.QuadPart);
}

bool FlushFile(FileHandle* file) { return file && FlushFileBuffers(file->handle) != FALSE; }

TimeOfDay LocalTimeOfDay() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  // Milliseconds become whole hundredths, cut rather than rounded: 427 gives 42.
  return TimeOfDay{now.wHour, now.wMinute, now.wSecond, now.wMilliseconds / 10};
}
