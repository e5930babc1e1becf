#pragma once
// Shared pieces of the helmets and tyres tests: a car set with its own working folder and a
// stand-in game installation, and pixel access by picture row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "document/carset_test_fixture.h"
#include "graphics/packed_dib.h"

using Bytes = std::vector<uint8_t>;

inline std::string ShellQuote(const std::string& text) { return "'" + text + "'"; }

// Runs the stand-in generator into `folder` with extra options.
inline bool WriteStandinGame(const std::string& folder, const std::string& options = "") {
  const std::string command = ShellQuote(std::string(VELARIK_BIN_DIR) + "/velarik-standin") + " " +
                              ShellQuote(folder) + " " + options + " > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

struct GameCarSetTest : CarSetTest {
  std::string game;
  void SetUp() override {
    game = folder + "/game";
    ASSERT_TRUE(WriteStandinGame(game, GameOptions()));
    std::memset(app.gameFolder, 0, PATH_CAPACITY);
    std::strncpy(app.gameFolder, game.c_str(), PATH_CAPACITY - 1);
  }
  virtual std::string GameOptions() const { return ""; }
};

// Picture row y (top-down) of a bottom-up PackedDib.
inline const uint8_t* PictureRow(const uint8_t* dib, int y) {
  DibShape shape;
  ReadDibShape(dib, shape);
  return DibPixels(dib) + DibStride(shape.width, shape.bitCount) * static_cast<size_t>(shape.height - 1 - y);
}
inline uint8_t* PictureRow(uint8_t* dib, int y) {
  return const_cast<uint8_t*>(PictureRow(static_cast<const uint8_t*>(dib), y));
}
inline size_t PixelSize(const uint8_t* dib) {
  DibShape shape;
  ReadDibShape(dib, shape);
  return shape.bitCount / 8;
}

// A whole file named in the program's path form (backslashes, any case); empty when absent.
inline Bytes GameFile(const std::string& path) {
  Bytes bytes;
  if (!ReadWholeFile(path, bytes)) bytes.clear();
  return bytes;
}
