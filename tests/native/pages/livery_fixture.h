#pragma once
// The livery pages' operations on a stand-in installation with every graphic: a car set with its
// own working folder and the game folder identified, as the editor has them after start-up.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/app_state.h"
#include "document/app_state_lifetime.h"
#include "document/new_car_set.h"
#include "game/game_exe.h"
#include "graphics/packed_dib.h"
#include "platform/file_system.h"
#include "test_support.h"

struct LiveryTest : ::testing::Test {
  AppState app{};
  std::string folder, game;

  void SetUp() override {
    folder = MakeTestFolder();
    ASSERT_TRUE(AllocateAppState(app, "C:\\Jeux\\Velarik\\VELARIK.EXE", TimeOfDay{12, 34, 56, 78}));
    NewCarSet(app);
    const std::string work = folder + "/work";
    ASSERT_TRUE(CreateFolderAt(work));
    std::memset(app.workFolder, 0, PATH_CAPACITY);
    std::strncpy(app.workFolder, work.c_str(), PATH_CAPACITY - 1);
  }
  void TearDown() override { FreeAppState(app); }

  // A complete stand-in installation (every JAM file of both variants) named as the game folder.
  void UseStandin(const std::string& options = "") {
    game = folder + "/game";
    std::string output;
    ASSERT_EQ(RunBuiltProgram("velarik-standin", "'" + game + "' " + options, &output), 0) << output;
    std::memset(app.gameFolder, 0, PATH_CAPACITY);
    std::strncpy(app.gameFolder, game.c_str(), PATH_CAPACITY - 1);
    app.exeStatus = IdentifyGameExe(game);
    app.saveStatus = CheckSaveGameFile(game);
  }
  std::string Path(const std::string& name) const { return folder + "/" + name; }
  std::string ExePath() const { return game + "/ZRV.EXE"; }
};

inline std::vector<uint8_t> Pixels(const std::vector<uint8_t>& dib) {
  DibShape shape;
  if (!ReadDibShape(dib.data(), shape)) return {};
  const uint8_t* p = DibPixels(dib.data());
  return std::vector<uint8_t>(p, p + DibStride(shape.width, shape.bitCount) * static_cast<size_t>(shape.height));
}

// A file of the game named as the program names it (backslashes, any letter case), through the
// platform layer.
inline std::vector<uint8_t> GameFileBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
  EXPECT_FALSE(bytes.empty()) << path;
  return bytes;
}
inline void WriteGameFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  ASSERT_TRUE(WriteNewFile(path, bytes.data(), bytes.size())) << path;
}
