// The file system on Windows (and Wine): the wide-character API, with the program's Windows-1252
// paths converted at the boundary so that accented names work whatever the system's code page.
#include <windows.h>
// after <windows.h>
#include <shlobj.h>

#include <algorithm>

#include "platform/file_system.h"
#include "platform/path_match.h"
#include "text/text_encoding.h"

struct FileHandle {
  HANDLE handle = INVALID_HANDLE_VALUE;
};

namespace {

std::wstring Wide(const std::string& ansi) {
  const std::u16string text = Cp1252ToUtf16(ansi);
  return std::wstring(text.begin(), text.end());
}

std::string Ansi(const wchar_t* text) {
  std::u16string wide;
  for (; *text; ++text) wide += static_cast<char16_t>(*text);
  return Utf16ToCp1252(wide);
}

DWORD AttributesOf(const std::string& path) { return GetFileAttributesW(Wide(path).c_str()); }

bool IsFolderAttribute(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

HANDLE OpenHandle(const std::string& path, DWORD access, DWORD disposition) {
  return CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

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
  return offset <= static_cast<uint64_t>(INT64_MAX) && SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
}

std::string FolderOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos) return ".";
  if (cut == 2 && path[1] == ':') return path.substr(0, 3);  // "C:\"
  return path.substr(0, cut == 0 ? 1 : cut);
}

}  // namespace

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
  size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return true;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  const HANDLE file = OpenHandle(path, GENERIC_READ, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  const bool ok = GetFileSizeEx(file, &size) && size.QuadPart >= 0 &&
                  static_cast<uint64_t>(size.QuadPart) <= SIZE_MAX / 2;
  if (ok) {
    bytes.assign(static_cast<size_t>(size.QuadPart), 0);
    bytes.resize(ReadUpTo(file, bytes.data(), bytes.size()));
  }
  CloseHandle(file);
  return ok;
}

bool ReadFileRange(const std::string& path, uint64_t offset, void* buffer, size_t n) {
  const HANDLE file = OpenHandle(path, GENERIC_READ, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool ok = SeekHandle(file, offset) && ReadUpTo(file, buffer, n) == n;
  CloseHandle(file);
  return ok;
}

bool PatchFileRange(const std::string& path, uint64_t offset, const void* data, size_t n) {
  if (!FileExists(path)) return false;
  ClearReadOnly(path);
  const HANDLE file = OpenHandle(path, GENERIC_WRITE, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  bool ok = GetFileSizeEx(file, &size) && offset <= static_cast<uint64_t>(size.QuadPart) &&
            n <= static_cast<uint64_t>(size.QuadPart) - offset;  // never grows the file
  ok = ok && SeekHandle(file, offset) && WriteAllTo(file, data, n);
  ok = CloseHandle(file) && ok;
  return ok;
}

bool WriteNewFile(const std::string& path, const void* data, size_t n) {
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
  wchar_t temp[MAX_PATH];
  if (!GetTempFileNameW(Wide(FolderOf(path)).c_str(), L"vlk", 0, temp)) return false;
  bool ok = false;
  const HANDLE file =
      CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    ok = WriteAllTo(file, data, n) && FlushFileBuffers(file);
    ok = CloseHandle(file) && ok;
  }
  const bool wasReadOnly =
      oldAttributes != INVALID_FILE_ATTRIBUTES && (oldAttributes & FILE_ATTRIBUTE_READONLY);
  if (ok && wasReadOnly) SetFileAttributesW(Wide(path).c_str(), oldAttributes & ~FILE_ATTRIBUTE_READONLY);
  ok = ok && MoveFileExW(temp, Wide(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) {
    DeleteFileW(temp);
    if (wasReadOnly) SetFileAttributesW(Wide(path).c_str(), oldAttributes);  // as it was
  }
  return ok;
}

bool ClearReadOnly(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (!(attributes & FILE_ATTRIBUTE_READONLY)) return true;
  return SetFileAttributesW(Wide(path).c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
}

bool DeleteFileAt(const std::string& path) { return DeleteFileW(Wide(path).c_str()); }

bool RenameFileTo(const std::string& from, const std::string& to) {
  return MoveFileW(Wide(from).c_str(), Wide(to).c_str());
}

bool CopyFileOver(const std::string& from, const std::string& to) {
  // Copied into a temporary file beside `to`, which replaces it only when complete: a full disk
  // or a failed read leaves `to` as it was.
  if (IsFolderAttribute(AttributesOf(to))) return false;
  wchar_t temp[MAX_PATH];
  if (!GetTempFileNameW(Wide(FolderOf(to)).c_str(), L"vlk", 0, temp)) return false;
  bool ok = CopyFileW(Wide(from).c_str(), temp, FALSE) != FALSE;
  if (ok) SetFileAttributesW(temp, FILE_ATTRIBUTE_NORMAL);  // not the source's read-only flag
  if (ok) ClearReadOnly(to);
  ok = ok && MoveFileExW(temp, Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) DeleteFileW(temp);
  return ok;
}

bool ReplaceFileWith(const std::string& from, const std::string& to) {
  return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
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
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    // The pattern is tested here rather than by the system, so that both builds list the same
    // names (no matches through 8.3 short names).
    const std::string name = Ansi(found.cFileName);
    if (MatchesWildcard(name, pattern)) names.push_back(name);
  } while (FindNextFileW(find, &found));
  FindClose(find);
  std::sort(names.begin(), names.end());
  return names;
}

bool MakeUniqueFile(const std::string& folder, const std::string& prefix, std::string& path) {
  wchar_t name[MAX_PATH];
  if (!FolderExists(folder)) return false;
  if (!GetTempFileNameW(Wide(folder).c_str(), Wide(prefix.substr(0, 3)).c_str(), 0, name)) return false;
  path = Ansi(name);
  return true;
}

std::string ProgramFilePath() {
  wchar_t name[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, name, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return std::string();
  return Ansi(name);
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
  wchar_t folder[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, folder);
  if (n == 0 || n > MAX_PATH) return {};
  std::string path = Ansi(folder);
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

uint32_t CurrentProcessNumber() { return GetCurrentProcessId(); }

bool ProcessIsRunning(uint32_t number) {
  if (number == 0) return false;
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, number);
  if (!process) return GetLastError() == ERROR_ACCESS_DENIED;  // there, but not ours to look at
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

const char* ProcessNumberKind() { return "win32"; }

std::string UserSettingsFolder() {
  // Asked of the shell rather than read from %APPDATA%: the program reads no environment variable.
  wchar_t folder[MAX_PATH];
  if (SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder) !=
      S_OK)
    return {};
  std::string path = Ansi(folder);
  if (path.empty()) return {};
  if (path.back() != '\\') path += '\\';
  path += "Velarik\\";
  if (!FolderExists(path) && !CreateFolderAt(path)) return {};
  return path;
}

FileHandle* OpenFile(const std::string& path, FileOpenMode mode) {
  if (mode == FILE_CREATE && FileExists(path)) ClearReadOnly(path);
  const DWORD access = mode == FILE_READ ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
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
  zero.QuadPart = 0;
  if (!SetFilePointerEx(file->handle, zero, &at, FILE_CURRENT)) return 0;
  return static_cast<uint64_t>(at.QuadPart);
}

bool FlushFile(FileHandle* file) { return file && FlushFileBuffers(file->handle) != FALSE; }

TimeOfDay LocalTimeOfDay() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return TimeOfDay{now.wHour, now.wMinute, now.wSecond, now.wMilliseconds / 10};
}
