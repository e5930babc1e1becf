// velarik-cli archive info|expand GAMEDIR: the game's menu-graphics archive as the editor sees it,
// and its one-time expansion.
#include <cstdio>
#include <string>
#include <vector>

#include "cli_command.h"
#include "cli_game_change.h"
#include "json_writer.h"
#include "menuarchive/menu_archive.h"
#include "resources/ids_driver_menu.h"
#include "text/text_encoding.h"
#include "transfer/page_exports.h"

namespace {

// The counters of the rebuild on stderr, one line per hundred entries.
struct ConsoleProgress {
  ProgressReporter reporter;
  ArchiveProgressHost host;
  // The host keeps this object's own address, so a ConsoleProgress must stay where it was built: a
  // copy's host would still point at the first object.
  ConsoleProgress() {
    reporter.setCounter = [](void*, int n, int total) {
      // The last entry is printed even when it isn't a multiple of 100: a total of 250 gives lines
      // at 100, 200 and 250.
      if (n % 100 == 0 || n == total) std::fprintf(stderr, "%03d/%03d\n", n, total);
    };
    host.context = this;
    // The context comes back as a plain pointer, because a lambda without captures can't reach the
    // reporter by itself.
    host.begin = [](void* c, int) -> const ProgressReporter* { return &static_cast<ConsoleProgress*>(c)->reporter; };
  }
};

int RunArchive(const CliArgs& args) {
  // The count is tested first, so words[0] is read only when both words are there.
  if (args.words.size() != 2 || (args.words[0] != "info" && args.words[0] != "expand"))
    return CliUsage("archive", "info or expand, and one game folder expected");
  const std::string game = CliPathArgument(args.words[1]);
  ArchiveDirectory directory;
  // The same failed read is reported as a read error for info and as a write error for expand.
  if (!ReadArchiveDirectoryAt(MenuArchivePath(game), directory))
    return CliFail(args.words[0] == "info" ? IDS_MENU_ARCHIVE_READ_FAILED : IDS_MENU_ARCHIVE_WRITE_FAILED);
  const ArchiveSummary before = SummariseArchive(directory);
  bool rebuilt = false;
  // With no team picture packed, expand changes nothing, starts no journal and goes straight to
  // the report with rebuilt still false.
  if (args.words[0] == "expand" && before.teamPacked > 0) {
    // The rebuilt file is made beside the archive, so that it takes the archive's place by a rename.
    struct Expansion {
      std::string game;
      std::vector<uint8_t> pixels, data;
      ConsoleProgress progress;
      // Set by --json: the rebuild then gets a null host and prints no counter lines.
      bool quiet;
    } expansion{game, std::vector<uint8_t>(MENU_BUFFER_SIZE), std::vector<uint8_t>(MENU_BUFFER_SIZE), {}, args.json};
    // Journalled like an export: `restore` puts the packed archive and its old copy back.
    const GameChangeOutcome outcome = ExpandArchiveJournalled(
        game,
        [](void* c) {
          // The pointer is the &expansion given below, which carries the folder, both buffers and
          // the progress into a lambda that captures nothing.
          Expansion& e = *static_cast<Expansion*>(c);
          return EnsureArchiveExpanded(MenuArchiveFolders{e.game, MenuArchiveFolder(e.game)},
                                       MenuBuffers(e.pixels.data(), e.data.data()), e.quiet ? nullptr : &e.progress.host);
        },
        &expansion, IDS_MENU_ARCHIVE_WRITE_FAILED);
    if (!outcome.succeeded) return CliReportGameChange(outcome, false, false);
    rebuilt = before.teamPacked > 0;
    // The directory in memory still describes the archive before the rebuild; without this second
    // read the report would give the old counts.
    if (!ReadArchiveDirectoryAt(MenuArchivePath(game), directory)) return CliFail(IDS_MENU_ARCHIVE_READ_FAILED);
  }
  const ArchiveSummary now = SummariseArchive(directory);
  if (args.json) {
    JsonWriter json;
    json.BeginObject().Value("entries", ARCHIVE_ENTRY_COUNT).Value("packed", now.packed);
    json.Value("expanded", now.expanded).Value("teamPacked", now.teamPacked);
    // The rebuilt field appears for expand only, so info's JSON has just the four counts.
    if (args.words[0] == "expand") json.Value("rebuilt", rebuilt);
    json.EndObject();
    std::printf("%s\n", json.out.c_str());
  } else {
    std::printf("entries: %d\npacked: %d\nexpanded: %d\nteam entries packed: %d\n", ARCHIVE_ENTRY_COUNT, now.packed,
                now.expanded, now.teamPacked);
    if (args.words[0] == "expand") std::printf(rebuilt ? "rebuilt, old archive kept as .old\n" : "already expanded\n");
  }
  return CLI_OK;
}

}  // namespace

VELARIK_CLI_COMMAND("archive",
                    "velarik-cli archive info GAMEDIR [--json]     packed and expanded entries of the menu archive\n"
                    "velarik-cli archive expand GAMEDIR [--json]   expand the team pictures once (backup .old)",
                    RunArchive);
