#pragma once
// The file system as the program sees it: paths are Windows-1252 text in the game's form
// (backslashes, any case), names Windows-1252 cannot hold escaped as text/path_text.h says. The
// Win32 implementation uses the wide-character API (long paths through the "\\?\" form); the
// POSIX one turns '\' into '/', converts names to UTF-8 and finds each path component without
// regard to case, so "ZRVJAMS\liveries\willia98.jam" opens "ZRVJAMS/Liveries/WILLIA98.JAM".
//
// A file that is replaced or patched keeps its attributes (read-only included): the program
// clears what stands in its way and puts it back.
//
// Every operation opens and closes its file itself; nothing stays open between calls except the
// explicit FileHandle below.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// --- Whole files and ranges -------------------------------------------------------------------

bool FileExists(const std::string& path);    // an existing file (not a folder)
bool FolderExists(const std::string& path);  // an existing folder
bool FileSizeOf(const std::string& path, uint64_t& size);

// Reads the whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);
// Reads exactly `n` bytes at `offset`; false when the file is shorter or cannot be read.
bool ReadFileRange(const std::string& path, uint64_t offset, void* buffer, size_t n);

// Patches `n` bytes at `offset` of an existing file: clears its read-only attribute, opens it
// without truncating, writes, closes. Never changes the file's size: a range past the end fails
// before anything is written.
bool PatchFileRange(const std::string& path, uint64_t offset, const void* data, size_t n);

// Creates or truncates the file and writes the bytes (read-only attribute cleared first).
bool WriteNewFile(const std::string& path, const void* data, size_t n);

// Writes the bytes completely to a temporary file beside `path`, then replaces `path` with it.
// On any failure `path` is left as it was and the temporary file is removed.
bool ReplaceFileSafely(const std::string& path, const void* data, size_t n);

// --- Names and folders ------------------------------------------------------------------------

bool ClearReadOnly(const std::string& path);
bool DeleteFileAt(const std::string& path);
bool RenameFileTo(const std::string& from, const std::string& to);  // fails when `to` exists
bool CopyFileOver(const std::string& from, const std::string& to);  // replaces `to`
// Puts the complete file `from` in place of `to` in one step, `to` replaced when it exists (its
// read-only attribute must be cleared first). Both lie in the same folder: at every moment `to`
// names either the old file or the whole new one. `from` is flushed to the disk first.
bool ReplaceFileWith(const std::string& from, const std::string& to);
bool CreateFolderAt(const std::string& path);
bool RemoveFolderAt(const std::string& path);  // an empty folder

// Names (not paths) of the files directly in `folder` matching `pattern` ("*.*", "*.JAM"; the
// Windows wildcard rules, case ignored). Folders are not listed.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern = "*.*");

// Creates a new empty file with a unique name in `folder`, TemporaryFileName (run_mark.h) of the
// first three characters of `prefix` and this run's mark, and gives its full path.
bool MakeUniqueFile(const std::string& folder, const std::string& prefix, std::string& path);

// Names of the folders directly in `folder` ("." and ".." left out), sorted.
std::vector<std::string> ListFolders(const std::string& folder);

// The system's folder for temporary files, with a trailing separator, in the program's path form
// (Windows: GetTempPath; POSIX: "Z:\tmp\"); empty when there is none.
std::string SystemTempFolder();

// The running process's number, and whether a process of that number still runs on this system.
// A name that says which kind of system gave the number ("win32", "posix") goes with it, since a
// number means nothing to the other kind.
uint32_t CurrentProcessNumber();
bool ProcessIsRunning(uint32_t number);
const char* ProcessNumberKind();
// The system's stamp of the moment the process started (the same value every time it is asked);
// false when the process is gone or may not be asked.
bool ProcessStartStamp(uint32_t number, uint64_t& stamp);

// What tells one content of a file from the next without reading it: size, the finest
// modification time the system keeps, and (POSIX) the file's number, which a replacement changes.
struct FileVersion {
  uint64_t size = 0;
  int64_t modified = 0;
  uint64_t identity = 0;
  bool operator==(const FileVersion&) const = default;
};
bool FileVersionOf(const std::string& path, FileVersion& version);

// The last modification of a file or folder, in seconds since 1970 (UTC).
bool ModifiedAt(const std::string& path, int64_t& seconds);
// A symbolic link (or, on Windows, any reparse point): a place the program never enters to write.
bool IsLinkedPlace(const std::string& path);
// Another program holds the file open in a way that keeps this one from writing it (Windows'
// sharing rules; never on POSIX, where files are not locked against writers).
bool FileIsInUse(const std::string& path);
// The file that a recent failed open, replacement or deletion of this thread found held by another
// program, and forgets it; empty when there is none. Messages name it below their own text.
std::string TakeHeldFileOfLastFailure();
// Notes `path` as the held file of the thread's last failure: for a write refused before it began
// because FileIsInUse said so, so that its message names the file as a failed write's would.
void NoteHeldFile(const std::string& path);

// The program's command-line words in UTF-8, the program's name first. On Windows they come from
// the wide command line (argv holds the system code page's approximation of names beyond it), and
// the console is told that the program writes UTF-8.
std::vector<std::string> CommandLineWords(int argc, char** argv);

// The full path of the running program file, in the program's path form.
std::string ProgramFilePath();

// The user's own folder for the program's settings, created when missing, with a trailing
// separator; empty when there is none. Windows: the roaming application-data folder (asked of the
// shell, not read from the environment) + "Velarik\". POSIX: the account's home folder from the
// user database + ".config/velarik/", in the program's path form ("Z:\home\me\.config\velarik\").
std::string UserSettingsFolder();

// The path as the host's own API takes it (UTF-8 with '/', resolved without regard to case, on
// POSIX; the path itself on Windows). Components that do not exist are kept as given.
std::string HostPath(const std::string& path);

// --- An open file, for streaming -------------------------------------------------------------

struct FileHandle;  // opaque

// <windows.h> defines FILE_CREATE (an NT create disposition the program never uses); Win32 files
// include <windows.h> before this header, and the macro gives way to the open mode here.
#ifdef FILE_CREATE
#undef FILE_CREATE
#endif
enum FileOpenMode { FILE_READ, FILE_READ_WRITE, FILE_CREATE };  // CREATE truncates or makes new
FileHandle* OpenFile(const std::string& path, FileOpenMode mode);
void CloseFile(FileHandle* file);
// Bytes actually transferred (fewer at the end of the file or on an error).
size_t ReadSome(FileHandle* file, void* buffer, size_t n);
size_t WriteSome(FileHandle* file, const void* data, size_t n);
bool SeekTo(FileHandle* file, uint64_t offset);
uint64_t TellPosition(FileHandle* file);
// Makes what was written reach the disk before the file takes another's place.
bool FlushFile(FileHandle* file);

// --- Time of day --------------------------------------------------------------------------

struct TimeOfDay {
  int hour, minute, second, hundredths;
};
TimeOfDay LocalTimeOfDay();
