// This run's working folder: a name of its own even when other runs start in the same hundredth
// of a second, leftovers of ended runs cleared at start-up, and a fall-back folder.
#include "platform/work_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/run_mark.h"
#include "platform/work_files.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Used for all runs here, so that they compete for the same first name.
constexpr TimeOfDay EIGHT_THIRTY{8, 30, 15, 42};  // "0f2a081e"

// Leaves plain files out, so a file that blocks a folder name does not count.
std::vector<std::string> FoldersOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Accepts either separator; a path without one comes back whole, because npos + 1 is 0.
std::string Leaf(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

// A process number that ran and has ended.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  // _exit skips the exit handlers and buffered output copied from the test process.
  if (child == 0) ::_exit(0);
  // Waiting collects the child. Until then its number would still belong to an existing process
  // and would not look ended.
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// An empty mark means that no marker file is written, which gives a folder whose owner is unknown.
void MakeLeftover(const std::string& dir, const std::string& name, const std::string& mark) {
  fs::create_directories(dir + "/" + name);
  WriteWholeFile(dir + "/" + name + "/work.bmp", std::string("intermediate"));
  if (!mark.empty()) WriteWholeFile(dir + "/" + name + "/" + WORK_FOLDER_MARK, mark);
}

}  // namespace

TEST(RunWorkFolder, RunsStartedTogetherGetFoldersOfTheirOwn) {
  const std::string dir = MakeTestFolder();
  std::string first, second, third;
  ASSERT_TRUE(CreateRunWorkFolder(dir, EIGHT_THIRTY, first));
  EXPECT_EQ(Leaf(first), "0f2a081e");
  ASSERT_TRUE(CreateRunWorkFolder(dir, EIGHT_THIRTY, second));
  EXPECT_EQ(Leaf(second), "0f2a081f");  // the next name
  WriteWholeFile(dir + "/0f2a0820", std::string("a file of that name"));
  ASSERT_TRUE(CreateRunWorkFolder(dir, EIGHT_THIRTY, third));
  EXPECT_EQ(Leaf(third), "0f2a0821");
  const std::vector<uint8_t> mark = ReadWholeFile(dir + "/" + Leaf(first) + "/" + WORK_FOLDER_MARK);
  // The process number and its start: a later process of the same number is not taken for this run.
  RunMark marked;
  ASSERT_TRUE(ReadRunMarkText(std::string(mark.begin(), mark.end()), marked));
  EXPECT_EQ(marked.process, static_cast<uint32_t>(::getpid()));
  EXPECT_NE(marked.started, 0u);
  EXPECT_TRUE(RunIsLiving(marked));
  EXPECT_FALSE(CreateRunWorkFolder(dir + "/0f2a0820", EIGHT_THIRTY, third));  // not a folder
}

// The children race for the same name, so checking for a free name and creating the folder must
// act as one step. Sixty successes alone could hide a shared folder; counting sixty folders rules
// that out.
TEST(RunWorkFolder, SixtyProcessesAtOnceEachGetOne) {
  const std::string dir = MakeTestFolder();
  std::vector<pid_t> children;
  for (int i = 0; i < 60; ++i) {
    const pid_t child = ::fork();
    if (child == 0) {
      std::string folder;
      ::_exit(CreateRunWorkFolder(dir, EIGHT_THIRTY, folder) ? 0 : 1);
    }
    children.push_back(child);
  }
  int made = 0;
  // All children are collected before the folders are counted, or late ones would be missed.
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) ++made;
  }
  EXPECT_EQ(made, 60);
  EXPECT_EQ(FoldersOf(dir).size(), 60u);
}

// Removal needs everything at once: an eight-digit hex name, a marker of this system and a process
// that has ended. The kept folders each fail one of these conditions; the parent process serves as
// the live run.
TEST(RunWorkFolder, LeftoversOfEndedRunsAreRemovedAndNothingElse) {
  const std::string dir = MakeTestFolder();
  const std::string ended = std::to_string(EndedProcess());
  MakeLeftover(dir, "0a0b0c0d", "posix " + ended + "\r\n");                  // ended: removed
  MakeLeftover(dir, "0a0b0c0e", "posix " + std::to_string(::getppid()) + "\r\n");  // running: kept
  MakeLeftover(dir, "0a0b0c0f", "win32 " + ended + "\r\n");                  // another system's: kept
  MakeLeftover(dir, "0a0b0c10", "");                                          // no marker: kept
  MakeLeftover(dir, "photos", "posix " + ended + "\r\n");                     // not a working folder: kept
  RemoveLeftoverWorkFolders(dir);
  EXPECT_EQ(FoldersOf(dir), (std::vector<std::string>{"0a0b0c0e", "0a0b0c0f", "0a0b0c10", "photos"}));
}

// Folders are tried in order: the first is blocked by a file, the empty one is passed over and the
// third works. Its leftover is cleared as well.
TEST(RunWorkFolder, FallsBackToTheNextFolderThatTakesIt) {
  const std::string dir = MakeTestFolder();
  WriteWholeFile(dir + "/program", std::string("a file where the program's folder should be"));
  fs::create_directories(dir + "/user");
  MakeLeftover(dir + "/user", "01020304", "posix " + std::to_string(EndedProcess()) + "\r\n");
  std::string folder;
  ASSERT_TRUE(CreateRunWorkFolderIn({dir + "/program/", "", dir + "/user/"}, EIGHT_THIRTY, folder));
  // The closing slash of the given folder is not doubled.
  EXPECT_EQ(folder, dir + "/user/0f2a081e");
  EXPECT_EQ(FoldersOf(dir + "/user"), std::vector<std::string>{"0f2a081e"});  // the leftover went first
  EXPECT_TRUE(RemoveWorkFolder(folder));
  // With no usable folder left in the list, the call reports failure.
  EXPECT_FALSE(CreateRunWorkFolderIn({dir + "/program/"}, EIGHT_THIRTY, folder));
}
