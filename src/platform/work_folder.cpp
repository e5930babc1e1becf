/*
 * Gives a run its own working folder and clears away those whose process has ended. For each base
 * folder in turn, leftovers are removed first and then a new folder is claimed by creating it and
 * writing a marker with the process number. The cleanup later relies on that marker and on the
 * eight-digit name, so the code that writes them and the code that reads them must change
 * together.
 */
#include "platform/work_folder.h"

#include <cstdio>
#include <cstdlib>

#include "platform/program_settings.h"
#include "platform/work_files.h"

namespace {

// Limits the search to this many consecutive names, so a crowded base folder ends in failure and
// not in an endless loop.
constexpr unsigned WORK_FOLDER_TRIES = 4096;

std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder + name;
  return folder + "\\" + name;
}

bool IsWorkFolderName(const std::string& name) {
  if (name.size() != 8) return false;
  for (char c : name)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

std::string MarkText() {
  char text[48];
  std::snprintf(text, sizeof text, "%s %lu\r\n", ProcessNumberKind(),
                static_cast<unsigned long>(CurrentProcessNumber()));
  return text;
}

// The process number in a marker of this kind of system; 0 when the marker is missing or foreign.
uint32_t MarkedProcess(const std::string& folder) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(InFolder(folder, WORK_FOLDER_MARK), bytes) || bytes.size() > 64) return 0;
  const std::string text(bytes.begin(), bytes.end());
  // The space belongs to the comparison, so a kind that merely begins with this one's name does
  // not match.
  const std::string kind = std::string(ProcessNumberKind()) + " ";
  if (text.compare(0, kind.size(), kind) != 0) return 0;
  char* end = nullptr;
  const unsigned long number = std::strtoul(text.c_str() + kind.size(), &end, 10);
  // An unmoved end pointer means there were no digits. The range test matters where unsigned long
  // has 64 bits, as the cast below would cut the number to a different process.
  if (end == text.c_str() + kind.size() || number > 0xFFFFFFFFul) return 0;
  return static_cast<uint32_t>(number);
}

}  // namespace

bool CreateRunWorkFolder(const std::string& baseFolder, TimeOfDay time, std::string& folder) {
  if (!FolderExists(baseFolder.empty() ? "." : baseFolder)) return false;
  const std::string first = WorkFolderName(time);
  uint32_t value = static_cast<uint32_t>(std::strtoul(first.c_str(), nullptr, 16));
  const std::string mark = MarkText();
  for (unsigned tries = 0; tries < WORK_FOLDER_TRIES; ++tries, ++value) {
    char name[16];
    // Eight padded digits are what IsWorkFolderName accepts. After 0000ffff comes 00010000, and
    // after ffffffff the unsigned value wraps to 00000000.
    std::snprintf(name, sizeof name, "%08x", static_cast<unsigned>(value));
    const std::string candidate = InFolder(baseFolder, name);
    // Making the folder is the claim: of two runs that try one name, only one succeeds.
    if (FileExists(candidate)) continue;
    if (!CreateFolderAt(candidate)) {
      if (FolderExists(candidate)) continue;  // another run's, or a leftover still in use
      return false;                           // the base folder takes no new folder at all
    }
    // A folder without a marker would be passed over by later cleanups, so it is removed at once
    // when the marker cannot be written.
    if (!ReplaceFileSafely(InFolder(candidate, WORK_FOLDER_MARK), mark.data(), mark.size())) {
      RemoveWorkFolder(candidate);
      return false;
    }
    folder = candidate;
    return true;
  }
  return false;
}

void RemoveLeftoverWorkFolders(const std::string& baseFolder) {
  for (const std::string& name : ListFolders(baseFolder.empty() ? "." : baseFolder)) {
    if (!IsWorkFolderName(name)) continue;
    const std::string folder = InFolder(baseFolder, name);
    const uint32_t process = MarkedProcess(folder);
    // Zero also covers a folder that another run has just created but not yet marked; skipping it
    // keeps that run's folder alive.
    if (process == 0 || process == CurrentProcessNumber() || ProcessIsRunning(process)) continue;
    RemoveWorkFolder(folder);
  }
}

bool CreateRunWorkFolderIn(const std::vector<std::string>& candidates, TimeOfDay time, std::string& folder) {
  for (const std::string& base : candidates) {
    // CreateRunWorkFolder would take an empty base as the current folder, so empty entries must be
    // dropped here.
    if (base.empty()) continue;
    RemoveLeftoverWorkFolders(base);
    if (CreateRunWorkFolder(base, time, folder)) return true;
  }
  return false;
}
