/*
 * Turns the outcome of a change to the game's files into console output and an exit code. Messages
 * are built by CliMessageText and go to stderr, while the list of places and the JSON go to
 * stdout. CliTakeDryRun yields the kind of flag CliReportGameChange expects, and removes the
 * switch so that the remaining words can be counted.
 */
#include "cli_game_change.h"

#include <algorithm>
#include <cstdio>

#include "cli_command.h"
#include "json_writer.h"
#include "resources/ids_transfer.h"
#include "resources/string_table.h"
#include "text/text_encoding.h"
#include "transfer/game_write_lock.h"

std::string CliMessageText(unsigned id, const std::string& detail) {
  std::string text(StringText(id));
  // An id without text would print an empty line, so its number is shown instead, as in "error
  // 47010".
  if (text.empty()) return "error " + std::to_string(id);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, detail);
  return text;
}

bool CliTakeDryRun(std::vector<std::string>& words) {
  const auto found = std::find(words.begin(), words.end(), "--dry-run");
  if (found == words.end()) return false;
  // Only the first occurrence goes; a second one stays among the words as an ordinary argument.
  words.erase(found);
  return true;
}

int CliReportGameChange(const GameChangeOutcome& outcome, bool dryRun, bool json) {
  if (!outcome.succeeded) {
    std::fprintf(stderr, "%s\n", CliMessageText(outcome.message, Cp1252ToUtf8(outcome.messageDetail)).c_str());
    PrintHeldFileOfLastFailure();  // a file the game holds: named below, with "nothing was changed"
    if (!outcome.journal.empty()) std::fprintf(stderr, "journal %s\n", outcome.journal.c_str());
    return CLI_FAILED;
  }
  if (!dryRun) {
    if (json) {
      JsonWriter out;
      // A success with an empty journal means that nothing had to be written, and gives "changed":
      // false. Without --json a success prints nothing.
      out.BeginObject().Value("changed", !outcome.journal.empty()).Value("journal", outcome.journal).EndObject();
      std::printf("%s\n", out.out.c_str());
    }
    return CLI_OK;
  }
  JsonWriter out;
  if (json) out.BeginObject().Value("dryRun", true).BeginArray("changes");
  for (const FootprintEntry& place : outcome.places) {
    const std::string path = Cp1252ToUtf8(place.path);
    if (json) {
      out.BeginObject().Value("path", path).Value("whole", place.wholeFile);
      // For a whole file the offset and size keys are left out, not written as zero.
      if (!place.wholeFile)
        out.Value("offset", static_cast<long long>(place.offset)).Value("size", static_cast<long long>(place.size));
      out.EndObject();
    } else if (place.wholeFile) {
      std::printf("file   %s\n", path.c_str());
    } else {
      std::printf("range  %s @%llu +%llu\n", path.c_str(), static_cast<unsigned long long>(place.offset),
                  static_cast<unsigned long long>(place.size));
    }
  }
  if (json) {
    out.EndArray().EndObject();
    std::printf("%s\n", out.out.c_str());
  }
  return CLI_OK;
}

void CliNoticeUnfinishedExports(const std::string& gameFolder) {
  for (const std::string& name : UnfinishedExports(gameFolder))
    std::fprintf(stderr, "%s\n", CliMessageText(IDS_UNFINISHED_EXPORT_NOTICE, name).c_str());
}
