#pragma once
// ImageMagick, an independent reader and writer of picture files, for the tests that exchange
// files with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The real ImageMagick; another program called "convert" may come first on the PATH.
constexpr const char* IMAGEMAGICK = "/usr/bin/convert";

#define REQUIRE_IMAGEMAGICK()                                                   \
  if (!std::filesystem::exists(IMAGEMAGICK)) GTEST_SKIP() << "ImageMagick is not installed"

// Runs `convert ARGUMENTS`; true when it succeeded.
inline bool Convert(const std::string& arguments) {
  const std::string command = std::string(IMAGEMAGICK) + " " + arguments + " 2>/dev/null";
  return std::system(command.c_str()) == 0;
}
