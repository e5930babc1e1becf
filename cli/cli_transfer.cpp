// velarik-cli import | export | restore: the transfer between a car set and the installed game,
// and putting the game back as it was before an export.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli_carset_access.h"
#include "cli_command.h"
#include "document/app_state_lifetime.h"
#include "document/new_car_set.h"
#include "game/game_exe.h"
#include "json_writer.h"
#include "platform/file_system.h"
#include "platform/work_files.h"
#include "resources/ids_game.h"
#include "resources/ids_platform.h"
#include "resources/ids_transfer.h"
#include "resources/string_table.h"
#include "text/path_text.h"
#include "text/text_encoding.h"
#include "transfer/export_footprint.h"
#include "transfer/export_journal.h"
#include "transfer/export_preview.h"
#include "transfer/export_unchanged.h"
#include "transfer/export_worker.h"
#include "transfer/import_worker.h"
#include "transfer/transfer_options.h"

namespace {

// The program's texts and paths (names beyond Windows-1252 included) as the host prints them.
std::string HostText(const std::string& cp1252) { return PathToUtf8(cp1252); }

// The message of string `id` with its "%s" filled by `detail` (UTF-8).
std::string MessageText(unsigned id, const std::string& detail = "") {
  std::string text(StringText(id));
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, detail);
  return text.empty() ? "error " + std::to_string(id) : text;
}

struct Flags {
  std::vector<std::string> words;
  std::string only, output, journal;
  bool dryRun = false, list = false, force = false, hasOnly = false, old = false, dither = false;
  std::string problem;
};

Flags ParseFlags(const CliArgs& args) {
  Flags flags;
  for (size_t i = 0; i < args.words.size(); ++i) {
    const std::string& word = args.words[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.words.size()) flags.problem = word + " needs a value";
      else into = args.words[++i];
    };
    if (word == "--only") {
      value(flags.only);
      flags.hasOnly = true;
    } else if (word == "-o") {
      value(flags.output);
    } else if (word == "--journal") {
      value(flags.journal);
    } else if (word == "--dry-run") {
      flags.dryRun = true;
    } else if (word == "--list") {
      flags.list = true;
    } else if (word == "--force") {
      flags.force = true;
    } else if (word == "--old") {
      flags.old = true;
    } else if (word == "--dither") {
      flags.dither = true;
    } else if (word.size() > 1 && word[0] == '-') {
      flags.problem = "unknown option " + word;
    } else {
      flags.words.push_back(word);
    }
  }
  return flags;
}

// Names the game folder and identifies it, as start-up does.
bool UseGame(AppState& app, const std::string& folder) {
  if (folder.size() >= static_cast<size_t>(PATH_CAPACITY)) return false;
  std::strcpy(app.gameFolder, folder.c_str());
  app.exeStatus = IdentifyGameExe(folder);
  app.saveStatus = CheckSaveGameFile(folder);
  return app.exeStatus >= 0;
}

// --- import ----------------------------------------------------------------------------------

int RunImport(const CliArgs& args) {
  const Flags flags = ParseFlags(args);
  if (!flags.problem.empty()) return CliUsage("import", flags.problem);
  if (flags.words.empty() || flags.words.size() > 2 || flags.output.empty())
    return CliUsage("import", "a game folder, an optional car set and -o OUT.ZRV expected");
  AppState app{};
  std::string problem;
  const bool loaded = flags.words.size() == 2
                          ? CliLoadCarSet(app, flags.words[1], problem)
                          : (AllocateAppState(app, ProgramFilePath(), LocalTimeOfDay()) && (NewCarSet(app), true));
  if (!loaded) {
    CliReleaseCarSet(app);
    std::fprintf(stderr, "%s\n", problem.empty() ? MessageText(1002).c_str() : problem.c_str());
    return CLI_FAILED;
  }
  int result = CLI_OK;
  if (!UseGame(app, CliPathArgument(flags.words[0]))) {
    result = CliFail(IDS_GAME_READ_FAILED, flags.words[0]);
  } else {
    SetImportOptions(app.transferOptions);
    std::string bad;
    if (flags.hasOnly && !ParseTransferItems(flags.only, app.transferOptions, bad)) {
      CliReleaseCarSet(app);
      return CliUsage("import", "unknown item " + bad + "\n" + TransferItemsHelp());
    }
    LimitToEnabled(app, false, app.transferOptions);
    if (!RunImportWorker(app, app.transferOptions, GameTransferOperations())) {
      result = CliFail(IDS_GAME_READ_FAILED);
    } else if (!CliSaveCarSet(app, flags.output, problem)) {
      std::fprintf(stderr, "%s\n", problem.c_str());
      result = CLI_FAILED;
    } else if (args.json) {
      JsonWriter json;
      json.BeginObject().Value("imported", true).Value("output", flags.output).EndObject();
      std::printf("%s\n", json.out.c_str());
    }
  }
  CliReleaseCarSet(app);
  return result;
}

// --- export ----------------------------------------------------------------------------------

void PrintPreview(const ExportPreview& preview, bool json) {
  if (json) {
    JsonWriter out;
    out.BeginObject().Value("dryRun", true).BeginArray("changes");
    for (const FootprintEntry& entry : preview.places) {
      out.BeginObject().Value("path", HostText(entry.path)).Value("step", entry.step);
      out.Value("whole", entry.wholeFile);
      if (!entry.wholeFile) out.Value("offset", static_cast<long long>(entry.offset)).Value("size", static_cast<long long>(entry.size));
      out.EndObject();
    }
    out.EndArray().BeginArray("fields");
    for (const FieldChange& field : preview.fields)
      out.BeginObject()
          .Value("file", field.file)
          .Value("group", field.group)
          .Value("field", HostText(field.field))
          .Value("old", HostText(field.oldValue))
          .Value("new", HostText(field.newValue))
          .EndObject();
    out.EndArray().EndObject();
    std::printf("%s\n", out.out.c_str());
    return;
  }
  for (const FootprintEntry& entry : preview.places) {
    if (entry.wholeFile) std::printf("step %2d  file   %s\n", entry.step, HostText(entry.path).c_str());
    else
      std::printf("step %2d  range  %s @%llu +%llu\n", entry.step, HostText(entry.path).c_str(),
                  static_cast<unsigned long long>(entry.offset), static_cast<unsigned long long>(entry.size));
  }
  for (const FieldChange& field : preview.fields)
    std::printf("%s  %-18s %s: %s -> %s\n", field.file.c_str(), field.group.c_str(), HostText(field.field).c_str(),
                HostText(field.oldValue).c_str(), HostText(field.newValue).c_str());
}

int RunExport(const CliArgs& args) {
  const Flags flags = ParseFlags(args);
  if (!flags.problem.empty()) return CliUsage("export", flags.problem);
  if (flags.words.size() != 2) return CliUsage("export", "a car set and a game folder expected");
  AppState app{};
  std::string problem;
  if (!CliLoadCarSet(app, flags.words[0], problem)) {
    CliReleaseCarSet(app);
    std::fprintf(stderr, "%s\n", problem.c_str());
    return CLI_FAILED;
  }
  // A Software picture the car set keeps as a conversion of its Hardware one is converted again
  // as it is written: --dither as the program's "Tramage" setting, so that it comes out as made.
  app.ditherConversions = flags.dither ? 1 : 0;
  int result = CLI_OK;
  if (!UseGame(app, CliPathArgument(flags.words[1]))) {
    CliReleaseCarSet(app);
    return CliFail(IDS_GAME_WRITE_FAILED, flags.words[1]);  // a held executable is named below
  }
  SetExportOptions(app, app.transferOptions);
  std::string bad;
  if (flags.hasOnly && !ParseTransferItems(flags.only, app.transferOptions, bad)) {
    CliReleaseCarSet(app);
    return CliUsage("export", "unknown item " + bad + "\n" + TransferItemsHelp());
  }
  LimitToEnabled(app, true, app.transferOptions);
  if (flags.dryRun) {
    if (!AnythingSelected(app.transferOptions)) {
      result = CliFail(IDS_NOTHING_TO_EXPORT);
    } else {
      PrintPreview(PreviewExport(app, app.transferOptions, &GameTransferOperations()), args.json);
    }
    CliReleaseCarSet(app);
    return result;
  }
  // Conversions leave their working files in a folder of this run's own, marked as the run's so
  // that a killed export's folder is removed by a later run.
  if (!CliUseRunWorkFolder(app)) {
    CliReleaseCarSet(app);
    return CliFail(IDS_WORK_FOLDER_FAILED);
  }
  const ExportOutcome outcome = ExportToGame(app, app.transferOptions, GameTransferOperations(), nullptr);
  RemoveWorkFolder(app.workFolder);
  if (!outcome.succeeded) {
    std::fprintf(stderr, "%s\n", MessageText(outcome.message, HostText(JournalRoot(app.gameFolder))).c_str());
    if (!outcome.heldFile.empty())
      std::fprintf(stderr, "%s\n", MessageText(IDS_FILE_IN_USE, HostText(outcome.heldFile)).c_str());
    if (outcome.gameChanged)
      std::fprintf(stderr, "journal %s: velarik-cli restore %s --journal %s\n", outcome.journal.name.c_str(),
                   flags.words[1].c_str(), outcome.journal.name.c_str());
    result = CLI_FAILED;
  }
  const std::string leftAlone = LeftAloneNames(outcome.picturesLeftAlone);
  if (!args.json && outcome.succeeded && !leftAlone.empty())
    std::printf("%s\n", MessageText(IDS_EXPORT_LEFT_ALONE, leftAlone).c_str());
  if (args.json) {
    JsonWriter json;
    json.BeginObject().Value("exported", outcome.succeeded).Value("gameChanged", outcome.gameChanged);
    json.Value("leftAlone", leftAlone);
    json.Value("journal", outcome.journalWritten ? outcome.journal.name : std::string());
    if (!outcome.succeeded) json.Value("message", MessageText(outcome.message)).Value("failedStep", outcome.failedStep);
    json.EndObject();
    std::printf("%s\n", json.out.c_str());
  }
  CliReleaseCarSet(app);
  return result;
}

// --- restore ---------------------------------------------------------------------------------

bool ConfirmAll(void*, const std::string&) { return true; }

int ListJournals(const std::string& game, bool json) {
  const std::vector<ExportJournal> journals = ListExportJournals(game);
  const std::vector<std::string> olds = ListOldBackups(game);
  JsonWriter out;
  if (json) out.BeginObject().BeginArray("journals");
  for (const ExportJournal& journal : journals) {
    const char* state = journal.restored ? "restored" : !journal.finished ? "interrupted"
                        : journal.succeeded ? "ok" : "failed";
    if (json)
      out.BeginObject().Value("name", journal.name).Value("state", state)
          .Value("places", static_cast<int>(journal.entries.size())).EndObject();
    else
      std::printf("%s  %-11s %zu places\n", journal.name.c_str(), state, journal.entries.size());
  }
  if (json) out.EndArray().BeginArray("oldCopies");
  for (const std::string& old : olds) {
    if (json) out.String(HostText(old));
    else std::printf("old copy  %s\n", HostText(old).c_str());
  }
  if (json) {
    out.EndArray().EndObject();
    std::printf("%s\n", out.out.c_str());
  }
  return CLI_OK;
}

int RunRestore(const CliArgs& args) {
  const Flags flags = ParseFlags(args);
  if (!flags.problem.empty()) return CliUsage("restore", flags.problem);
  if (flags.words.size() != 1) return CliUsage("restore", "one game folder expected");
  const std::string game = CliPathArgument(flags.words[0]);
  if (flags.list) return ListJournals(game, args.json);
  if (flags.old) {
    if (flags.journal.empty()) return CliUsage("restore", "--old needs --journal with the copy's path");
    if (!RestoreOldBackup(game, CliPathArgument(flags.journal))) return CliFail(IDS_RESTORE_FAILED, flags.journal);
    return CLI_OK;
  }
  std::vector<ExportJournal> journals = ListExportJournals(game);
  ExportJournal* chosen = nullptr;
  for (ExportJournal& journal : journals)
    if (flags.journal.empty() ? true : journal.name == flags.journal) chosen = &journal;
  if (!chosen) return CliFail(IDS_RESTORE_NO_JOURNAL, flags.journal);
  RestoreReport report;
  const bool ok = RestoreExportJournal(game, *chosen, flags.force ? ConfirmAll : nullptr, nullptr, report);
  for (const std::string& refused : report.refused)
    std::fprintf(stderr, "%s\n", MessageText(IDS_RESTORE_CHANGED_FILE, HostText(refused)).c_str());
  if (args.json) {
    JsonWriter json;
    json.BeginObject().Value("journal", chosen->name).Value("restored", ok && report.refused.empty());
    json.BeginArray("files");
    for (const std::string& path : report.restored) json.String(HostText(path));
    json.EndArray().BeginArray("refused");
    for (const std::string& path : report.refused) json.String(HostText(path));
    json.EndArray().BeginArray("failed");
    for (const std::string& path : report.failed) json.String(HostText(path));
    json.EndArray().EndObject();
    std::printf("%s\n", json.out.c_str());
  } else if (ok && report.refused.empty()) {
    std::printf("%s\n", MessageText(IDS_RESTORE_DONE).c_str());
  }
  if (!ok) return CliFail(IDS_RESTORE_FAILED);
  return report.refused.empty() ? CLI_OK : CLI_FAILED;
}

const std::string& ExportUsage() {
  static const std::string usage =
      "velarik-cli export CARSET.ZRV GAMEDIR [--only ITEMS] [--dry-run] [--dither] [--json]\n"
      "  (--dither: the car set's converted Software pictures made again with dithering)\n  " +
      [] {
        std::string help = TransferItemsHelp();
        for (size_t at = help.find('\n'); at != std::string::npos && at + 1 < help.size(); at = help.find('\n', at + 1))
          help.insert(at + 1, "  ");
        return help;
      }();
  return usage;
}

}  // namespace

VELARIK_CLI_COMMAND("import", "velarik-cli import GAMEDIR [CARSET.ZRV] -o OUT.ZRV [--only ITEMS] [--json]", RunImport);
VELARIK_CLI_COMMAND("export", ExportUsage().c_str(), RunExport);
VELARIK_CLI_COMMAND("restore",
                    "velarik-cli restore GAMEDIR [--list] [--journal NAME] [--force] [--json]\n"
                    "    puts the game back as before the latest (or the named) export; --force also\n"
                    "    restores files changed since that export\n"
                    "velarik-cli restore GAMEDIR --old --journal RELATIVE\\PATH.old",
                    RunRestore);
