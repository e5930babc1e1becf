/*
 * Gives a run an identity made of process number and start stamp, and uses it to delete temporary
 * files that dead runs left behind. RunMarkText writes the mark in decimal and TemporaryFileName
 * in hexadecimal, each with a reader that turns it back. RemoveDeadRunTemporaries joins the
 * pieces: it reads the mark from a file's name and deletes the file only when RunIsLiving says no.
 */
#include "platform/run_mark.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/file_system.h"

namespace {

// Loaded with the program: the first moment of the run that portable code can know.
const int64_t RUN_BEGAN_AT = static_cast<int64_t>(std::time(nullptr));

// Sixteen digits just fill 64 bits, so the value cannot overflow. Lower-case digits are refused,
// as TemporaryFileName writes upper case.
bool ReadHex(const std::string& text, uint64_t limit, uint64_t& value) {
  if (text.empty() || text.size() > 16) return false;
  value = 0;
  for (char c : text) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return false;
    value = value * 16 + static_cast<uint64_t>(digit);
  }
  return value <= limit;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder + name;
  return folder + "\\" + name;
}

}  // namespace

const RunMark& CurrentRunMark() {
  // Taken again in a process that a fork made from this one: it is another run.
  thread_local RunMark mark;
  // The mark belongs to the calling thread, so refilling it needs no lock.
  const uint32_t process = CurrentProcessNumber();
  if (mark.process != process) {
    mark.process = process;
    if (!ProcessStartStamp(process, mark.started)) mark.started = 0;
  }
  return mark;
}

bool RunIsLiving(const RunMark& mark) {
  const RunMark& self = CurrentRunMark();
  if (mark.process == self.process && mark.started == self.started) return true;
  if (!ProcessIsRunning(mark.process)) return false;
  if (mark.started == 0) return true;  // no stamp to tell: the living process of that number may be it
  uint64_t started = 0;
  if (!ProcessStartStamp(mark.process, started)) return true;
  // Another stamp under the same number means that the number was given out again and the marked
  // run is gone.
  return started == mark.started;
}

int64_t CurrentRunBeganAt() { return RUN_BEGAN_AT; }

std::string RunMarkText(const RunMark& mark) {
  char text[64];
  std::snprintf(text, sizeof text, "%s %" PRIu32 " %" PRIu64, ProcessNumberKind(), mark.process, mark.started);
  return text;
}

bool ReadRunMarkText(const std::string& text, RunMark& mark) {
  const std::string kind = std::string(ProcessNumberKind()) + " ";
  if (text.compare(0, kind.size(), kind) != 0) return false;
  const char* at = text.c_str() + kind.size();
  char* end = nullptr;
  const unsigned long long process = std::strtoull(at, &end, 10);
  // A number too long for strtoull comes back as its largest value, so the range test refuses it
  // too.
  if (end == at || process == 0 || process > 0xFFFFFFFFull) return false;
  mark.process = static_cast<uint32_t>(process);
  mark.started = 0;
  if (*end != ' ') return *end == '\0' || *end == '\r' || *end == '\n';  // the earlier form, no start
  at = end + 1;
  const unsigned long long started = std::strtoull(at, &end, 10);
  if (end == at || (*end != '\0' && *end != '\r' && *end != '\n')) return false;
  mark.started = started;
  return true;
}

// Prefix "vlk", process 32, start 255 and sequence 1 give "vlk-20-FF-1.tmp".
std::string TemporaryFileName(const std::string& prefix, const RunMark& mark, unsigned sequence) {
  char tail[64];
  std::snprintf(tail, sizeof tail, "-%" PRIX32 "-%" PRIX64 "-%X.tmp", mark.process, mark.started, sequence);
  return prefix.substr(0, 3) + tail;
}

bool ReadTemporaryFileName(const std::string& name, RunMark& mark) {
  constexpr const char* EXTENSION = ".tmp";
  if (name.size() < 4 || name.compare(name.size() - 4, 4, EXTENSION) != 0) return false;
  std::string rest = name.substr(0, name.size() - 4);
  uint64_t fields[3];  // sequence, start, process: read from the end, the prefix may hold '-'
  for (int i = 0; i < 3; ++i) {
    const size_t dash = rest.find_last_of('-');
    if (dash == std::string::npos) return false;
    const uint64_t limit = i == 2 ? 0xFFFFFFFFull : UINT64_MAX;
    if (!ReadHex(rest.substr(dash + 1), limit, fields[i])) return false;
    rest.erase(dash);
  }
  // What is left is the prefix: "a-b-20-FF-1.tmp" leaves "a-b". TemporaryFileName cannot have made
  // a longer one.
  if (rest.size() > 3 || fields[2] == 0) return false;
  mark.process = static_cast<uint32_t>(fields[2]);
  mark.started = fields[1];
  return true;
}

void RemoveDeadRunTemporaries(const std::string& folder, int levelsBelow) {
  for (const std::string& name : ListFiles(folder, "*.tmp")) {
    RunMark owner;
    if (!ReadTemporaryFileName(name, owner) || RunIsLiving(owner)) continue;
    const std::string path = InFolder(folder, name);
    // A read-only attribute can stop the deletion, so it is cleared and the deletion tried once
    // more; if that fails too, the file stays.
    if (!DeleteFileAt(path) && ClearReadOnly(path)) DeleteFileAt(path);
  }
  // The count drops by one for each level, so 0 handles this folder alone.
  if (levelsBelow <= 0) return;
  for (const std::string& name : ListFolders(folder)) {
    const std::string below = InFolder(folder, name);
    if (!IsLinkedPlace(below)) RemoveDeadRunTemporaries(below, levelsBelow - 1);
  }
}
