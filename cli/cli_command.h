#pragma once
// velarik-cli's subcommands: each cli_*.cpp registers its own with VELARIK_CLI_COMMAND.
//
// Exit codes: 0 success, 1 failure (the program's own message on stderr, UTF-8), 2 usage error.
#include <string>
#include <vector>

constexpr int CLI_OK = 0;
constexpr int CLI_FAILED = 1;
constexpr int CLI_USAGE = 2;

struct CliArgs {
  std::vector<std::string> words;  // the arguments after the subcommand name, in order
  bool json = false;               // --json was given (and removed from words)
};

struct CliCommand {
  const char* name;   // "identify", "checksum", ...
  const char* usage;  // one or more lines of "velarik-cli NAME ..." for --help
  int (*run)(const CliArgs& args);
};

bool RegisterCliCommand(const CliCommand& command);
const std::vector<CliCommand>& CliCommands();

// A path given on the command line (UTF-8 in both builds: the wide command line on Windows), in
// the program's path form (text/path_text.h): the one conversion every path argument goes through.
std::string CliPathArgument(const std::string& word);

// Prints the program's message for string `id` (with an optional detail) to stderr; returns CLI_FAILED.
int CliFail(unsigned id, const std::string& detail = "");
// Prints, below a failure's message, which file another program held (the running game) when a
// write failed on it; nothing when none did.
void PrintHeldFileOfLastFailure();
// Prints a usage error and the command's usage to stderr; returns CLI_USAGE.
int CliUsage(const char* commandName, const std::string& problem);

#define VELARIK_CLI_CONCAT2(a, b) a##b
#define VELARIK_CLI_CONCAT(a, b) VELARIK_CLI_CONCAT2(a, b)
#define VELARIK_CLI_COMMAND(...) \
  static const bool VELARIK_CLI_CONCAT(cliRegistered, __LINE__) = RegisterCliCommand(CliCommand{__VA_ARGS__})
