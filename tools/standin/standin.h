#pragma once
// The stand-in game installation generator. Nobody here has the real game, so tests and the demo
// use a complete, consistent installation that this program writes. Each area of the game's files
// has its own writer file (standin_*.cpp) that registers itself; main.cpp parses the options and
// runs the writers in order. Everything is deterministic: the same options give the same bytes.
#include <string>
#include <vector>

struct StandinOptions {
  std::string folder;     // the installation folder (created if missing)
  int build = 1;          // executable build: 0 = v1.00, 1 = v1.13
  int saveLayout = 1;     // save-state layout: 0 or 1
  std::string exeFault;   // "", "unknown", "missing", "short"
  std::string saveFault;  // "", "missing", "damaged", "wrong-size"
  std::vector<std::string> extra;  // further options "--name value" for writers added later
};

struct StandinWriter {
  const char* name;  // "exe", "save", "jams", ...
  int order;         // writers run by increasing order
  // Writes its files into options.folder; on failure returns false with a message in `error`.
  bool (*write)(const StandinOptions& options, std::string& error);
};

bool RegisterStandinWriter(const StandinWriter& writer);

#define VELARIK_STANDIN_CONCAT2(a, b) a##b
#define VELARIK_STANDIN_CONCAT(a, b) VELARIK_STANDIN_CONCAT2(a, b)
#define VELARIK_STANDIN_WRITER(...) \
  static const bool VELARIK_STANDIN_CONCAT(standinRegistered, __LINE__) = \
      RegisterStandinWriter(StandinWriter{__VA_ARGS__})
