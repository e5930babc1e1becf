// Fuzzing the working folders' markers as the start-up reads them to clear away the folders of
// runs that ended without removing theirs. The input is split at each 0xFF byte into the markers
// of up to four working folders; each folder also holds a file and a symbolic link to a file
// outside. Beside them: a working folder without a marker, one marked by this very process, and a
// folder whose name is not a working folder's, marked by a process that cannot run.
// Invariants: nothing outside the working folders is removed (not through the links either); the
// unmarked folder (made just now, so younger than every living run), this run's own and the wrongly
// named one stay; a folder whose marker names a process that no longer runs, in this system's form,
// goes, and one of another form stays (it is as young as the unmarked one); the start-up then makes
// its own.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_folder.h"
#include "platform/file_system.h"
#include "platform/work_folder.h"

namespace {

constexpr int MARKED_FOLDERS = 4;

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

void PutMarker(const std::string& folder, const std::string& text) {
  std::filesystem::create_directories(folder);
  Check(PutFile(folder + "/" + WORK_FOLDER_MARK, reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool Digits(const std::string& text, size_t& at, unsigned long long& value) {
  const size_t first = at;
  value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    if (value <= 0xFFFFFFFFull) value = value * 10 + static_cast<unsigned>(text[at] - '0');
    ++at;
  }
  return at > first;
}

// A marker this system's reader takes as the mark of a run that has ended: "<kind> <process>",
// optionally followed by " <start>", then the end of the text, a NUL or a line break, naming a process
// number that no running process has.
bool NamesEndedProcess(const std::string& text) {
  const std::string kind = std::string(ProcessNumberKind()) + " ";
  if (text.compare(0, kind.size(), kind) != 0) return false;
  size_t at = kind.size();
  unsigned long long number = 0, start = 0;
  if (!Digits(text, at, number) || number == 0 || number > 0xFFFFFFFFull) return false;
  if (at < text.size() && text[at] == ' ') {
    ++at;
    if (!Digits(text, at, start)) return false;
  }
  if (at < text.size() && text[at] != '\0' && text[at] != '\r' && text[at] != '\n') return false;
  return number != CurrentProcessNumber() && !ProcessIsRunning(static_cast<uint32_t>(number));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string& root = FuzzFolder("work-folder");
  static const std::string base = root + "/base", outside = root + "/outside";
  ClearFuzzFolder(root);
  std::filesystem::create_directories(outside);
  Check(PutFile(outside + "/keep.txt", data, 0));

  std::vector<std::string> markers(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF) {
      if (markers.size() == MARKED_FOLDERS) break;
      markers.emplace_back();
    } else {
      markers.back().push_back(static_cast<char>(data[i]));
    }
  }
  char name[16];
  for (size_t i = 0; i < markers.size(); ++i) {
    std::snprintf(name, sizeof name, "0000000%zx", i);
    const std::string folder = base + "/" + name;
    PutMarker(folder, markers[i]);
    Check(PutFile(folder + "/VLK1.tmp", data, size));
    Check(::symlink("../../outside/keep.txt", (folder + "/KEEP.TXT").c_str()) == 0);
  }
  std::filesystem::create_directories(base + "/0000aaaa");  // no marker
  const std::string own = std::string(ProcessNumberKind()) + " " + std::to_string(CurrentProcessNumber()) + "\r\n";
  PutMarker(base + "/0000bbbb", own);
  PutMarker(base + "/notwork1", std::string(ProcessNumberKind()) + " 4294967295\r\n");

  RemoveLeftoverWorkFolders(base);

  Check(Exists(outside + "/keep.txt"));
  Check(Exists(base + "/0000aaaa") && Exists(base + "/0000bbbb") && Exists(base + "/notwork1"));
  for (size_t i = 0; i < markers.size(); ++i) {
    std::snprintf(name, sizeof name, "0000000%zx", i);
    const std::string kind = std::string(ProcessNumberKind()) + " ";
    if (NamesEndedProcess(markers[i])) Check(!Exists(base + "/" + name));
    if (markers[i].compare(0, kind.size(), kind) != 0) Check(Exists(base + "/" + name));
  }
  std::string made;
  Check(CreateRunWorkFolderIn({base}, TimeOfDay{1, 2, 3, 4}, made));
  return 0;
}
