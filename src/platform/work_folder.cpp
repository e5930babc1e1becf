#include "platform/work_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/program_settings.h"
#include "platform/run_mark.h"
#include "platform/work_files.h"

namespace {

constexpr unsigned WORK_FOLDER_TRIES = 4096;
// A folder without a marker is left alone for this long after the oldest living run began: a run
// makes its folder and marks it in the same instant, never further apart than this.
constexpr int64_t UNMARKED_GRACE_SECONDS = 5;

std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder + name;
  return folder + "\\" + name;
}

bool IsWorkFolderName(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + 8 || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

// The run in a folder's marker; false when the marker is missing, foreign or of an earlier form.
bool MarkedRun(const std::string& folder, RunMark& mark) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(InFolder(folder, WORK_FOLDER_MARK), bytes) || bytes.size() > 96) return false;
  return ReadRunMarkText(std::string(bytes.begin(), bytes.end()), mark);
}

}  // namespace

bool CreateRunWorkFolder(const std::string& baseFolder, TimeOfDay time, std::string& folder,
                         const std::string& namePrefix) {
  if (!FolderExists(baseFolder.empty() ? "." : baseFolder)) return false;
  const std::string first = WorkFolderName(time);
  uint32_t value = static_cast<uint32_t>(std::strtoul(first.c_str(), nullptr, 16));
  const std::string mark = RunMarkText(CurrentRunMark()) + "\r\n";
  for (unsigned tries = 0; tries < WORK_FOLDER_TRIES; ++tries, ++value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(value));
    const std::string candidate = InFolder(baseFolder, namePrefix + digits);
    // Making the folder is the claim: of two runs that try one name, only one succeeds.
    if (FileExists(candidate)) continue;
    if (!CreateFolderAt(candidate)) {
      if (FolderExists(candidate)) continue;  // another run's, or a leftover still in use
      return false;                           // the base folder takes no new folder at all
    }
    if (!ReplaceFileSafely(InFolder(candidate, WORK_FOLDER_MARK), mark.data(), mark.size())) {
      RemoveWorkFolder(candidate);
      return false;
    }
    folder = candidate;
    return true;
  }
  return false;
}

void RemoveLeftoverWorkFolders(const std::string& baseFolder, const std::string& namePrefix) {
  const std::string base = baseFolder.empty() ? "." : baseFolder;
  std::vector<std::string> unmarked;
  int64_t oldestLiving = CurrentRunBeganAt();
  for (const std::string& name : ListFolders(base)) {
    if (!IsWorkFolderName(name, namePrefix)) continue;
    const std::string folder = InFolder(baseFolder, name);
    RunMark owner;
    if (!MarkedRun(folder, owner)) {
      unmarked.push_back(folder);
    } else if (!RunIsLiving(owner)) {
      RemoveWorkFolder(folder);
    } else if (owner.started == 0) {
      unmarked.push_back(folder);  // a living process of that number tells nothing: numbers come back
    } else {
      int64_t marked = 0;  // the marker is written when its run begins
      if (ModifiedAt(InFolder(folder, WORK_FOLDER_MARK), marked)) oldestLiving = std::min(oldestLiving, marked);
    }
  }
  for (const std::string& folder : unmarked) {
    int64_t modified = 0;
    if (ModifiedAt(folder, modified) && modified < oldestLiving - UNMARKED_GRACE_SECONDS) RemoveWorkFolder(folder);
  }
}

bool CreateRunWorkFolderIn(const std::vector<std::string>& candidates, TimeOfDay time, std::string& folder) {
  const std::string temp = SystemTempFolder();
  for (const std::string& base : candidates) {
    if (base.empty()) continue;
    const std::string prefix = base == temp ? TEMP_WORK_FOLDER_PREFIX : "";
    RemoveLeftoverWorkFolders(base, prefix);
    if (CreateRunWorkFolder(base, time, folder, prefix)) return true;
  }
  return false;
}
