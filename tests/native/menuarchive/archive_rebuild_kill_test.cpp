// The archive rebuild killed at moments spread over its run: the archive's name always holds a
// complete archive, the old one or the rebuilt one, and the next rebuild finishes the work.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "archive_fixture.h"
#include "../kill_sweep.h"

TEST(ArchiveRebuildKill, TheArchivesNameAlwaysHoldsACompleteArchive) {
  ArchiveGame g;
  const std::vector<uint8_t> old = g.Archive();
  auto rebuildInChild = [&]() -> pid_t {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(g.Ensure() ? 0 : 3);
    return child;
  };
  const auto start = std::chrono::steady_clock::now();
  pid_t child = rebuildInChild();
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto whole = std::chrono::steady_clock::now() - start;
  const std::vector<uint8_t> rebuilt = g.Archive();
  ASSERT_NE(rebuilt, old);

  const int KILLS = KillCount(12);
  for (int k = 0; k < KILLS; ++k) {
    WriteWholeFile(ArchiveOf(g.game), old);
    child = rebuildInChild();
    std::this_thread::sleep_for(whole * k / KILLS);
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::vector<uint8_t> now = g.Archive();
    EXPECT_TRUE(now == old || now == rebuilt) << "kill " << k << ": " << now.size() << " bytes";
    ASSERT_TRUE(g.Ensure()) << "kill " << k;
    EXPECT_TRUE(g.Archive() == rebuilt) << "kill " << k;
    EXPECT_FALSE(std::filesystem::exists(ArchiveOf(g.game) + ".rebuilt")) << "kill " << k;
  }
}
