// A car-set save killed at a random moment (velarik-cli carset resave in a child process, SIGKILL)
// leaves under the target's name the old file or the complete new one, never a part; and
// `carset verify --deep` finds damage between the two regions the trailer protects.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "carset_test_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A car set of a few megabytes: every car, cockpit and pit-crew slot of both variants.
std::string WriteLargeCarSet(CarSetTest& t, const std::string& name) {
  int seed = 0;
  for (int team = 0; team < TEAM_COUNT; ++team)
    for (GraphicsVariant v : {VARIANT_SOFTWARE, VARIANT_HARDWARE}) {
      ++seed;
      LoadSlotFromTestBitmap(t, CarSlotRef(t.app, team, v), seed, seed % 3 != 0);
      ++seed;
      LoadSlotFromTestBitmap(t, CockpitSlotRef(t.app, team, v), seed, true);
    }
  const std::string path = t.Path(name);
  EXPECT_EQ(SaveCarSet(t.app, path), CARSET_SAVED);
  return path;
}

// velarik-cli linked into the test's folder, so that the working folder it makes beside itself
// (and leaves when killed) stays inside the test's folder.
std::string PrivateCli(const std::string& folder) {
  const std::string built = std::string(VELARIK_BIN_DIR) + "/velarik-cli";
  const std::string mine = folder + "/velarik-cli";
  std::error_code error;
  std::filesystem::create_hard_link(built, mine, error);
  if (error) std::filesystem::copy_file(built, mine, error);
  return error ? built : mine;
}

pid_t StartResave(const std::string& cli, const std::string& from, const std::string& to) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execl(cli.c_str(), cli.c_str(), "carset", "resave", from.c_str(), to.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

int WaitFor(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

TEST_F(CarSetTest, AResaveKilledAtAnyMomentLeavesTheOldFileOrTheWholeNewOne) {
  const std::string source = WriteLargeCarSet(*this, "SOURCE.ZRV");
  const std::string cli = PrivateCli(folder);
  // The complete result, and how long a whole run takes.
  const std::string reference = Path("REFERENCE.ZRV");
  const auto started = std::chrono::steady_clock::now();
  const int status = WaitFor(StartResave(cli, source, reference));
  const auto whole = std::chrono::steady_clock::now() - started;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const Bytes complete = ReadWholeFile(reference);
  ASSERT_GT(complete.size(), 1000000u);
  const Bytes old = ReadWholeFile(WriteLargeCarSet(*this, "OLD.ZRV"));  // another car set
  ASSERT_NE(old, complete);

  std::mt19937 random(20261218);
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(whole).count();
  int killedEarly = 0, killedLate = 0;
  for (int round = 0; round < 24; ++round) {
    const bool replacing = round % 2 == 1;
    const std::string target = Path(replacing ? "REPLACED.ZRV" : "FRESH.ZRV");
    DeleteFileAt(target);
    if (replacing) WriteWholeFile(target, old);
    const pid_t child = StartResave(cli, source, target);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % static_cast<unsigned>(span * 6 / 5 + 1)));
    ::kill(child, SIGKILL);
    const int result = WaitFor(child);
    (WIFSIGNALED(result) ? killedEarly : killedLate)++;
    if (!FileExists(target)) {
      EXPECT_FALSE(replacing) << "round " << round << ": the old file is gone";
      continue;
    }
    const Bytes now = ReadWholeFile(target);
    if (replacing)
      EXPECT_TRUE(now == old || now == complete) << "round " << round << ": " << now.size() << " bytes";
    else
      EXPECT_EQ(now, complete) << "round " << round << ": a partial car set under the new name";
  }
  EXPECT_GT(killedEarly, 0) << "no save was killed before it ended";
  RecordProperty("killedBeforeTheEnd", killedEarly);
}

TEST_F(CarSetTest, DeepVerifyReadsEveryStoredImage) {
  const std::string path = WriteLargeCarSet(*this, "DEEP.ZRV");
  Bytes bytes = ReadWholeFile(path);
  ASSERT_GT(bytes.size(), 3u * 65544u);
  std::string output;
  EXPECT_EQ(RunBuiltProgram("velarik-cli", "carset verify --deep '" + path + "'", &output), 0) << output;
  // One byte in the middle of the file, where the trailer does not look: the load's checks pass,
  // reading the images does not. A pixel byte would only change a pixel, so the byte hit is the
  // low byte of a block's size, one less: a raw block no longer has the image's size and a
  // compressed stream ends inside its last group.
  const CarSetSectionLayout& cars = SectionLayout(SECTION_CARS);
  const uint32_t start = GetU32(bytes.data() + cars.directoryOffset + 1);
  int team = -1;
  uint32_t block = 0;
  for (int t = 0; t < TEAM_COUNT && team < 0; ++t) {
    block = GetU32(bytes.data() + start + SectionBlockEntryOffset(cars, t, VARIANT_HARDWARE));
    if (block > 32768u && block + 8u < bytes.size() - 32768u && bytes[block + 1] != 0) team = t;
  }
  ASSERT_GE(team, 0);
  bytes[block + 1] -= 1;
  WriteWholeFile(path, bytes);
  EXPECT_EQ(RunBuiltProgram("velarik-cli", "carset verify '" + path + "'", &output), 0) << output;
  EXPECT_EQ(RunBuiltProgram("velarik-cli", "carset verify --deep '" + path + "'", &output), 1);
  char name[32];
  std::snprintf(name, sizeof name, "cars_team%02d_hardware", team);
  EXPECT_NE(output.find(name), std::string::npos) << output;
}

}  // namespace
