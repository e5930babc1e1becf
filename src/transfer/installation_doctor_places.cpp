// The diagnosis of the places the program writes to: the folders, the disk, the journals.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/file_system.h"
#include "text/text_encoding.h"
#include "transfer/export_journal.h"
#include "transfer/installation_doctor_parts.h"

namespace {

std::string ParentOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

// A folder takes new files when an empty one can be made there (and is removed again).
bool TakesNewFiles(const std::string& folder) {
  std::string probe;
  if (!MakeUniqueFile(folder, "Velarik", probe)) return false;
  DeleteFileAt(probe);
  return true;
}

uint64_t FolderBytes(const std::string& folder, int depth = 0) {
  uint64_t total = 0;
  for (const std::string& name : ListFiles(folder)) {
    uint64_t size = 0;
    if (FileSizeOf(folder + "\\" + name, size)) total += size;
  }
  if (depth < 4)
    for (const std::string& name : ListFolders(folder)) total += FolderBytes(folder + "\\" + name, depth + 1);
  return total;
}

}  // namespace

std::vector<std::string> UnwritableGameFolders(const std::string& gameFolder, const std::vector<DoctorFile>& files) {
  // The folder itself (the executable and the save-state file are patched in place, the menu
  // archive and language files rewritten beside themselves), every folder of a file the program
  // rewrites, and where the journals go (beside the game folder, or in the user's own folder when
  // none can be made there).
  std::vector<std::string> folders{gameFolder};
  for (const DoctorFile& f : files)
    if (f.present) folders.push_back(ParentOf(f.path));
  const std::string journals = JournalRoot(gameFolder);
  folders.push_back(FolderExists(journals) ? journals : ParentOf(journals));
  std::vector<std::string> unwritable, seen;
  for (const std::string& folder : folders) {
    if (folder.empty() || std::find(seen.begin(), seen.end(), folder) != seen.end()) continue;
    seen.push_back(folder);
    if (!TakesNewFiles(folder)) unwritable.push_back(folder);
  }
  return unwritable;
}

int64_t FreeBytesOnDisk(const std::string& gameFolder) {
#ifdef _WIN32
  const std::filesystem::path path(gameFolder);
#else
  std::string posix = Cp1252ToUtf8(gameFolder);
  std::replace(posix.begin(), posix.end(), '\\', '/');
  const std::filesystem::path path(posix);
#endif
  std::error_code error;
  const std::filesystem::space_info space = std::filesystem::space(path, error);
  if (error || space.available == static_cast<std::uintmax_t>(-1)) return -1;
  return static_cast<int64_t>(space.available);
}

std::vector<DoctorJournal> DiagnoseJournals(const std::string& gameFolder) {
  std::vector<DoctorJournal> journals;
  const std::string root = JournalRoot(gameFolder);
  if (!FolderExists(root)) return journals;
  for (const std::string& name : ListFolders(root)) {
    DoctorJournal j;
    j.name = name;
    const std::string folder = root + "\\" + name;
    ExportJournal loaded;
    j.readable = LoadExportJournal(folder, loaded);
    j.bytes = FolderBytes(folder);
    journals.push_back(j);
  }
  return journals;
}
