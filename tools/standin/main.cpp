// velarik-standin DIR [options]: writes a complete stand-in installation of the game into DIR.
//
//   --build 0|1                       executable build (v1.00, v1.13); default 1
//   --save-layout 0|1                 save-state layout; default 1
//   --save missing|damaged|wrong-size a save-state fault
//   --exe unknown|missing|short       an executable fault
//   --NAME VALUE                      further options, for the writers that know them
//
// Exit codes: 0 written, 1 a writer failed (message on stderr), 2 usage error.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "standin.h"
#include "standin_registry.h"
#include "text/path_text.h"
#include "text/text_encoding.h"

namespace {

constexpr int STANDIN_OK = 0;
constexpr int STANDIN_FAILED = 1;
constexpr int STANDIN_USAGE = 2;

constexpr const char* USAGE =
    "usage: velarik-standin DIR [--build 0|1] [--save-layout 0|1]\n"
    "                           [--save missing|damaged|wrong-size] [--exe unknown|missing|short]\n"
    "                           [--NAME VALUE ...]\n";

int Usage(const std::string& problem) {
  std::fprintf(stderr, "velarik-standin: %s\n%s", problem.c_str(), USAGE);
  return STANDIN_USAGE;
}


bool OneOf(const std::string& value, std::initializer_list<const char*> allowed) {
  for (const char* a : allowed)
    if (value == a) return true;
  return false;
}

// Applies one "--name value" pair; false with a message for a value the option does not take.
bool ApplyOption(StandinOptions& options, const std::string& name, const std::string& value, std::string& problem) {
  if (name == "--build" || name == "--save-layout") {
    if (!OneOf(value, {"0", "1"})) {
      problem = name + " takes 0 or 1, not '" + value + "'";
      return false;
    }
    (name == "--build" ? options.build : options.saveLayout) = value[0] - '0';
  } else if (name == "--save") {
    if (!OneOf(value, {"missing", "damaged", "wrong-size"})) {
      problem = "--save takes missing, damaged or wrong-size, not '" + value + "'";
      return false;
    }
    options.saveFault = value;
  } else if (name == "--exe") {
    if (!OneOf(value, {"unknown", "missing", "short"})) {
      problem = "--exe takes unknown, missing or short, not '" + value + "'";
      return false;
    }
    options.exeFault = value;
  } else {
    options.extra.push_back(name);
    options.extra.push_back(value);
  }
  return true;
}

// Creates the folder and any missing folder above it.
bool EnsureFolder(const std::string& folder) {
  if (folder.empty() || FolderExists(folder)) return true;
  const size_t cut = folder.find_last_of("\\/");
  if (cut != std::string::npos && cut > 0 && !EnsureFolder(folder.substr(0, cut))) return false;
  return CreateFolderAt(folder) || FolderExists(folder);
}

}  // namespace

int main(int argc, char** rawArgv) {
  // UTF-8 words in both builds (the wide command line on Windows); the folder in the path form.
  const std::vector<std::string> argv = CommandLineWords(argc, rawArgv);
  const int count = static_cast<int>(argv.size());
  if (count < 2 || argv[1].rfind("--", 0) == 0) return Usage("the installation folder comes first");
  StandinOptions options;
  options.folder = Utf8ToPath(argv[1]);
  for (int i = 2; i < count; i += 2) {
    const std::string& name = argv[i];
    if (name.rfind("--", 0) != 0 || name.size() < 3) return Usage("unexpected argument '" + name + "'");
    if (i + 1 >= count) return Usage(name + " needs a value");
    std::string problem;
    if (!ApplyOption(options, name, argv[i + 1].c_str(), problem)) return Usage(problem);
  }
  if (!EnsureFolder(options.folder)) {
    std::fprintf(stderr, "velarik-standin: cannot create the folder %s\n", argv[1].c_str());
    return STANDIN_FAILED;
  }
  for (const StandinWriter& writer : StandinWritersInOrder()) {
    std::string error;
    if (!writer.write(options, error)) {
      std::fprintf(stderr, "velarik-standin: %s: %s\n", writer.name, PathToUtf8(error).c_str());
      return STANDIN_FAILED;
    }
  }
  return STANDIN_OK;
}
