// velarik-cli: the command-line face of Velarik's portable core.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli_command.h"
#include "cli_image.h"
#include "document/app_state.h"
#include "platform/file_system.h"
#include "resources/ids_info.h"
#include "resources/ids_platform.h"
#include "resources/string_table.h"
#include "text/path_text.h"

namespace {

constexpr const char* VERSION_TEXT = "velarik-cli " VELARIK_VERSION_TEXT " (Velarik-fr v" VELARIK_VERSION_TEXT ")";

// The list is built on the first call, so a command can be registered while static objects are
// still being initialised, in whatever order that happens.
std::vector<CliCommand>& Registry() {
  static std::vector<CliCommand> commands;
  return commands;
}

void PrintHelp(FILE* out) {
  std::fprintf(out,
               "usage: velarik-cli [--version] [--help] COMMAND [ARGS...] [--json]\n\n"
               "Commands:\n");
  for (const CliCommand& c : CliCommands()) std::fprintf(out, "%s\n", c.usage);
  PrintCliImageKinds(out);
  std::fprintf(out, "\nExit codes: 0 success, 1 failure (message on stderr), 2 usage error.\n");
}

// The first element is the program's own name, so fewer than two means no command was given. Help
// then goes to stderr with the usage code, while help that was asked for goes to stdout with
// CLI_OK.
int RunCli(const std::vector<std::string>& argv) {
  const size_t argc = argv.size();
  if (argc < 2) {
    PrintHelp(stderr);
    return CLI_USAGE;
  }
  const std::string& first = argv[1];
  if (first == "--version") {
    std::printf("%s\n", VERSION_TEXT);
    return CLI_OK;
  }
  if (first == "--help" || first == "-h" || first == "help") {
    PrintHelp(stdout);
    return CLI_OK;
  }
  for (const CliCommand& command : CliCommands()) {
    if (first != command.name) continue;
    CliArgs args;
    // "--json" is taken out wherever it stands after the command: "a --json b" gives the words a
    // and b with the flag set.
    for (size_t i = 2; i < argc; ++i) {
      if (argv[i] == "--json")
        args.json = true;
      else
        args.words.push_back(argv[i]);
    }
    return command.run(args);
  }
  std::fprintf(stderr, "velarik-cli: unknown command '%s'\n", first.c_str());
  PrintHelp(stderr);
  return CLI_USAGE;
}

}  // namespace

// The path is put in by replacement and not by printf, so a percent sign in it is printed as it
// is.
void PrintHeldFileOfLastFailure() {
  const std::string held = TakeHeldFileOfLastFailure();
  if (held.empty()) return;
  std::string text(StringText(IDS_FILE_IN_USE));
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, PathToUtf8(held));
  std::fprintf(stderr, "%s\n", text.c_str());
}

// An empty result means the path fits. The length is that of the converted path, and PATH_CAPACITY
// - 1 is the longest accepted; the message shows the word as it was typed.
std::string PathTooLongText(const std::string& word) {
  if (CliPathArgument(word).size() < static_cast<size_t>(PATH_CAPACITY)) return {};
  std::string text(StringText(IDS_PATH_TOO_LONG));
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, word);
  return text;
}

void PrintPathTooLong(const std::string& word) {
  const std::string text = PathTooLongText(word);
  if (!text.empty()) std::fprintf(stderr, "%s\n", text.c_str());
}

bool RegisterCliCommand(const CliCommand& command) {
  Registry().push_back(command);
  return true;
}

// This is the live list, not a copy: registering a command while looping over it could invalidate
// the loop.
const std::vector<CliCommand>& CliCommands() { return Registry(); }

std::string CliPathArgument(const std::string& word) { return Utf8ToPath(word); }

// An id without text still gives a message: id 7 with detail "x" prints "error 7 (x)".
int CliFail(unsigned id, const std::string& detail) {
  std::string text(StringText(id));
  if (text.empty()) text = "error " + std::to_string(id);
  if (!detail.empty()) text += " (" + detail + ")";
  std::fprintf(stderr, "%s\n", text.c_str());
  PrintHeldFileOfLastFailure();
  return CLI_FAILED;
}

// Returns the exit code, so a command can end with this call.
int CliUsage(const char* commandName, const std::string& problem) {
  std::fprintf(stderr, "velarik-cli: %s\n", problem.c_str());
  for (const CliCommand& c : CliCommands())
    if (std::strcmp(c.name, commandName) == 0) std::fprintf(stderr, "usage:\n%s\n", c.usage);
  return CLI_USAGE;
}

int main(int argc, char** argv) {
  // Every word is UTF-8 from here on, in both builds: paths are converted once, by CliPathArgument.
  return RunCli(CommandLineWords(argc, argv));
}
