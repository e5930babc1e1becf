// velarik-cli: the command-line face of Velarik's portable core.
#include <cstdio>
#include <cstring>
#include <string>

#include "cli_command.h"
#include "cli_image.h"
#include "resources/ids_info.h"
#include "resources/string_table.h"
#include "text/text_encoding.h"

namespace {

constexpr const char* VERSION_TEXT = "velarik-cli " VELARIK_VERSION_TEXT " (Velarik-fr v" VELARIK_VERSION_TEXT ")";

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

}  // namespace

bool RegisterCliCommand(const CliCommand& command) {
  Registry().push_back(command);
  return true;
}

const std::vector<CliCommand>& CliCommands() { return Registry(); }

std::string CliPathArgument(const std::string& word) {
#ifdef _WIN32
  return word;
#else
  return Utf8ToCp1252(word);
#endif
}

int CliFail(unsigned id, const std::string& detail) {
  std::string text(StringText(id));
  if (text.empty()) text = "error " + std::to_string(id);
  if (!detail.empty()) text += " (" + detail + ")";
  std::fprintf(stderr, "%s\n", text.c_str());
  return CLI_FAILED;
}

int CliUsage(const char* commandName, const std::string& problem) {
  std::fprintf(stderr, "velarik-cli: %s\n", problem.c_str());
  for (const CliCommand& c : CliCommands())
    if (std::strcmp(c.name, commandName) == 0) std::fprintf(stderr, "usage:\n%s\n", c.usage);
  return CLI_USAGE;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintHelp(stderr);
    return CLI_USAGE;
  }
  const std::string first = argv[1];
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
    for (int i = 2; i < argc; ++i) {
      if (std::strcmp(argv[i], "--json") == 0)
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
