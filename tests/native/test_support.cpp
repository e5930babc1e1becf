/*
 * Gives the tests scratch folders, whole-file reads and writes, sorted listings, and ways to run
 * work or a built program in another process. Programs are started through the shell and their
 * output is drained from a pipe before the exit status is collected. The two write-limited runners
 * confine the file-size limit to a child process, so the test process keeps its own limits.
 */
#include "test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <iterator>

std::string MakeTestFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Parameterized tests have '/' in their names, which would otherwise create nested folders.
  // Outside a running test the folder is called "test".
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
  for (char& c : name)
    if (c == '/') c = '_';
  const std::filesystem::path dir = std::filesystem::path(VELARIK_TEST_TMP) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  // In blocks: byte by byte, a game executable of several megabytes takes seconds in the sanitized build.
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes;
  char block[1 << 16];
  // The last read usually comes up short and fails the stream, but gcount still gives the bytes it
  // delivered. A file of 1300 bytes takes one pass; one that cannot be opened gives an empty
  // vector.
  while (in) {
    in.read(block, sizeof block);
    bytes.insert(bytes.end(), block, block + in.gcount());
  }
  return bytes;
}

void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteWholeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<std::string> EntriesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so sorting is what lets tests compare against a
  // literal list.
  std::sort(names.begin(), names.end());
  return names;
}

int RunBuiltProgram(const std::string& program, const std::string& arguments, std::string* output) {
  const std::string command = "'" + std::string(VELARIK_BIN_DIR) + "/" + program + "' " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  const int status = pclose(pipe);
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunWithWriteLimit(uint64_t bytes, bool (*work)(void* context), void* context) {
  // Pending stdio output is written before the fork, otherwise the child would inherit a copy and
  // could print it a second time.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail with EFBIG instead of ending the process
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(work(context) ? 1 : 0);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  // The child leaves through _exit, so it never returns into the test runner; its exit code
  // carries the result of the work.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunBuiltProgramWithWriteLimit(unsigned blocks, const std::string& program, const std::string& arguments,
                                  std::string* output) {
  // The shell ignores SIGXFSZ for the program it starts, so a write past the limit fails as on a full disk.
  const std::string command = "trap '' XFSZ; ulimit -f " + std::to_string(blocks) + "; '" +
                              std::string(VELARIK_BIN_DIR) + "/" + program + "' " + arguments + " 2>&1";
  // The file-size limit does not apply to pipes, so the program's messages still arrive in full.
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  const int status = pclose(pipe);
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
