#pragma once
// Shared by the game tests: a fresh car set in an allocated AppState, stand-in installations made
// by the built velarik-standin, and the programs' output.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "document/app_state.h"
#include "document/app_state_lifetime.h"
#include "document/new_car_set.h"
#include "game/game_exe.h"
#include "test_support.h"

// A car set as the program has it after start-up: every block allocated, a new car set.
struct GameApp {
  AppState app{};
  GameApp() {
    EXPECT_TRUE(AllocateAppState(app, "C:\\Jeux\\Velarik\\VELARIK.EXE", TimeOfDay{12, 34, 56, 78}));
    NewCarSet(app);
    app.exeStatus = EXE_NOT_FOUND;
    app.saveStatus = SAVE_MISSING;
  }
  ~GameApp() { FreeAppState(app); }
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Names the game folder and identifies its files, as start-up does.
  void UseGame(const std::string& folder) {
    ASSERT_LT(folder.size(), static_cast<size_t>(PATH_CAPACITY));
    std::strcpy(app.gameFolder, folder.c_str());
    app.exeStatus = IdentifyGameExe(folder);
    app.saveStatus = CheckSaveGameFile(folder);
  }
  std::vector<TeamRecord> Teams() const { return std::vector<TeamRecord>(app.teams, app.teams + TEAM_COUNT); }
};

inline bool SameTeams(const std::vector<TeamRecord>& a, const TeamRecord* b) {
  return a.size() == static_cast<size_t>(TEAM_COUNT) && std::memcmp(a.data(), b, sizeof(TeamRecord) * TEAM_COUNT) == 0;
}

inline std::string Quoted(const std::string& text) { return "'" + text + "'"; }


// A stand-in installation in `folder` as velarik-standin writes it with the given options. These
// tests only need the executable and the save-state file, so the texture files are left out.
// The generator gives the same bytes for the same options, and every test runs as a program of
// its own, so each installation is written once per build of the generator into a shared folder
// below the test folder and copied from there into a new folder; a test then has its own files
// to change.
inline void WriteStandin(const std::string& folder, const std::string& options = "") {
  namespace fs = std::filesystem;
  const std::string arguments = options + " --jams none";
  const fs::path generator = fs::path(VELARIK_BIN_DIR) / "velarik-standin";
  std::error_code error;
  if (!fs::is_empty(folder, error) && !error) {  // an earlier installation: the generator itself updates it
    std::string output;
    ASSERT_EQ(RunBuiltProgram("velarik-standin", Quoted(folder) + " " + arguments, &output), 0) << output;
    return;
  }
  error.clear();
  const auto built = fs::last_write_time(generator, error).time_since_epoch().count();
  uint64_t key = 0xcbf29ce484222325ull;
  for (char c : arguments + "|" + std::to_string(built)) key = (key ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(key));
  const fs::path shared = fs::path(VELARIK_TEST_TMP) / "standin-installations" / name;
  if (!fs::is_directory(shared)) {
    const fs::path fresh = shared.string() + ".new" + std::to_string(::getpid());
    fs::remove_all(fresh, error);
    std::string output;
    ASSERT_EQ(RunBuiltProgram("velarik-standin", Quoted(fresh.string()) + " " + arguments, &output), 0) << output;
    fs::rename(fresh, shared, error);  // another test may have made it first: theirs is the same
    fs::remove_all(fresh, error);
  }
  fs::create_directories(folder, error);
  fs::copy(shared, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
  ASSERT_FALSE(error) << "copying the stand-in installation to " << folder << ": " << error.message();
}

// A stand-in installation in a fresh folder of the running test.
inline std::string MakeStandin(const std::string& options = "") {
  const std::string folder = MakeTestFolder() + "/game";
  WriteStandin(folder, options);
  return folder;
}

inline std::string ExeOf(const std::string& folder) { return folder + "/ZRV.EXE"; }
inline std::string SaveOf(const std::string& folder) { return folder + "/F1GSTATE.SAV"; }

// FNV-1a, 64 bits: a stable fingerprint of a file's bytes for the golden values.
inline uint64_t Fingerprint(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (uint8_t b : bytes) {
    hash ^= b;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

inline void PutLe16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
  bytes.at(at) = static_cast<uint8_t>(value);
  bytes.at(at + 1) = static_cast<uint8_t>(value >> 8);
}
inline uint16_t GetLe16(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
}
inline uint32_t GetLe32(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint32_t>(GetLe16(bytes, at)) | (static_cast<uint32_t>(GetLe16(bytes, at + 2)) << 16);
}

// What the stand-in season holds, as the editor should read it (a few facts per table).
namespace season {
constexpr const char* TEAM_NAMES[TEAM_COUNT] = {"Valtera", "Orso Corse", "Brightwell", "Kestrel GP",
                                                 "Lumi\xE8re", "Danholm", "Tavora", "Greywater",
                                                 "Norrland", "Cordova", "Pellegrin"};
constexpr uint16_t PIT_POSITIONS[TEAM_COUNT] = {1, 0, 3, 2, 4, 5, 7, 6, 8, 10, 9};
constexpr uint16_t TYRE_MAKERS[TEAM_COUNT] = {1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1};
constexpr uint16_t CAR_NUMBERS[CAR_COUNT] = {5, 6, 1, 2, 3, 4, 9, 10, 7, 8, 11, 12, 16, 17, 14, 15, 18, 19, 20, 21, 22, 27};
constexpr int S_FLAG_CARS[] = {0, 7, 12, 19};
}  // namespace season
