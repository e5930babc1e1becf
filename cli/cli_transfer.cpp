// velarik-cli import | export | restore: the transfer between a car set and the installed game,
// and putting the game back as it was before an export.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli_carset_access.h"
#include "cli_command.h"
#include "cli_game_change.h"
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
#include "resources/ids_install.h"
#include "transfer/export_identity.h"
#include "transfer/export_unchanged.h"
#include "transfer/export_worker.h"
#include "transfer/game_change.h"
#include "transfer/game_write_lock.h"
#include "transfer/import_worker.h"
#include "transfer/transfer_options.h"

namespace {

// The program's texts and paths (names beyond Windows-1252 included) as the host prints them.
std::string HostText(const std::string& cp1252) { return PathToUtf8(cp1252); }

// The message of string `id` with its "%s" filled by `detail` (UTF-8).
std::string MessageText(unsigned id, const std::string& detail = "") {
  // Only the first "%s" is filled; a text without one drops `detail` silently. An id whose text is
  // empty still yields something printable, such as "error 1002" for id 1002.
  std::string text(StringText(id));
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, detail);
  return text.empty() ? "error " + std::to_string(id) : text;
}

// What ParseFlags found on the command line. `words` holds the plain arguments in order; `hasOnly`
// tells an absent --only from one given with an empty value. A non-empty `problem` means the other
// fields must not be acted on, so each command tests it first.
struct Flags {
  std::vector<std::string> words;
  std::string only, output, journal, keep;
  bool dryRun = false, list = false, force = false, hasOnly = false, old = false, dither = false;
  std::string problem;
};

// One parser serves import, export and restore, so it takes the options of all three, and each
// command reads just the flags it uses. Parsing goes on after a problem, and a later problem
// replaces an earlier one in the message.
Flags ParseFlags(const CliArgs& args) {
  Flags flags;
  for (size_t i = 0; i < args.words.size(); ++i) {
    const std::string& word = args.words[i];
    // Takes the next word whatever it looks like, so "-o --list" makes "--list" the output name.
    // Moving `i` on keeps the main loop from reading the value again as an option or a plain word.
    // When the option is the last word, nothing is consumed and `problem` is set.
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
    } else if (word == "--keep-journals") {
      value(flags.keep);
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
      // A lone "-" does not get here, since the test asks for more than one character; it counts
      // as a plain word.
      flags.problem = "unknown option " + word;
    } else {
      flags.words.push_back(word);
    }
  }
  return flags;
}

// Names the game folder and identifies it, as start-up does.
bool UseGame(AppState& app, const std::string& folder) {
  // The copy below also writes a terminating null, so a name of exactly PATH_CAPACITY characters
  // is already too long. On this return the folder and both statuses in `app` are left as they
  // were.
  if (folder.size() >= static_cast<size_t>(PATH_CAPACITY)) return false;
  std::strcpy(app.gameFolder, folder.c_str());
  app.exeStatus = IdentifyGameExe(folder);
  app.saveStatus = CheckSaveGameFile(folder);
  // Only the executable decides whether the folder is usable. The save file's status is kept in
  // `app` but does not make this fail.
  return app.exeStatus >= 0;
}

// The journals kept after an export, unless --keep-journals says otherwise: a full export's
// journal is some 17 MB, and the last few are the ones a user goes back to.
constexpr size_t DEFAULT_JOURNALS_KEPT = 10;

// Takes one to six decimal digits, so std::stoul can neither throw nor overflow, and signs and
// spaces are refused. "007" gives 7; "0" is refused, but only after `keep` has been set to 0, so
// the caller must not use `keep` when this returns false.
bool ParseKeep(const std::string& text, size_t& keep) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  keep = static_cast<size_t>(std::stoul(text));
  return keep >= 1;
}

// Prints to stderr and hands back CLI_FAILED, so that a command can report and leave in one return
// statement.
int CliFailMessage(unsigned id, const std::string& detail) {
  std::fprintf(stderr, "%s\n", MessageText(id, detail).c_str());
  return CLI_FAILED;
}

// --- import ----------------------------------------------------------------------------------

int RunImport(const CliArgs& args) {
  const Flags flags = ParseFlags(args);
  if (!flags.problem.empty()) return CliUsage("import", flags.problem);
  // The usage checks come before any state is allocated, which is why these returns have nothing
  // to release.
  if (flags.words.empty() || flags.words.size() > 2 || flags.output.empty())
    return CliUsage("import", "a game folder, an optional car set and -o OUT.ZRV expected");
  // From here on each way out passes through CliReleaseCarSet, the failed load included. A new
  // early return has to do the same.
  AppState app{};
  std::string problem;
  // With a car set named, the import goes into that one; otherwise into a new one. The && keeps
  // NewCarSet from running on a state that was not allocated, and the comma makes its branch count
  // as true.
  const bool loaded = flags.words.size() == 2
                          ? CliLoadCarSet(app, flags.words[1], problem)
                          : (AllocateAppState(app, ProgramFilePath(), LocalTimeOfDay()) && (NewCarSet(app), true));
  if (!loaded) {
    CliReleaseCarSet(app);
    // The branch that makes a new car set puts no text into `problem`, so message 1002 is printed
    // in its place.
    std::fprintf(stderr, "%s\n", problem.empty() ? MessageText(1002).c_str() : problem.c_str());
    return CLI_FAILED;
  }
  int result = CLI_OK;
  if (!UseGame(app, CliPathArgument(flags.words[0]))) {
    result = CliFail(IDS_GAME_READ_FAILED, flags.words[0]);
    PrintPathTooLong(flags.words[0]);
  } else {
    // The order matters: ParseTransferItems is handed the options prepared here, and
    // LimitToEnabled runs last, so that items named with --only pass through it as well.
    SetImportOptions(app.transferOptions);
    std::string bad;
    if (flags.hasOnly && !ParseTransferItems(flags.only, app.transferOptions, bad)) {
      CliReleaseCarSet(app);
      return CliUsage("import", "unknown item " + bad + "\n" + TransferItemsHelp());
    }
    LimitToEnabled(app, false, app.transferOptions);
    // The output file is written only after the whole import has succeeded, so a failed import
    // leaves an existing OUT.ZRV alone. With --json, the object is printed on success only;
    // failures are told on stderr and by the exit code.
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
  // The JSON form is gathered in one string and printed as a single line, with the touched places
  // under "changes" and the single values under "fields". The plain form further down prints the
  // same two lists, one line per item.
  if (json) {
    JsonWriter out;
    out.BeginObject().Value("dryRun", true).BeginArray("changes");
    for (const FootprintEntry& entry : preview.places) {
      out.BeginObject().Value("path", HostText(entry.path)).Value("step", entry.step);
      out.Value("whole", entry.wholeFile);
      // A whole-file entry carries no "offset" or "size", so a reader of the JSON has to look at
      // "whole" first. A range of 64 bytes at 512 gives "whole" false, "offset" 512 and "size" 64.
      if (!entry.wholeFile) out.Value("offset", static_cast<long long>(entry.offset)).Value("size", static_cast<long long>(entry.size));
      out.EndObject();
    }
    out.EndArray().BeginArray("fields");
    // The field's name and its values go through HostText, while `file` and `group` are written as
    // they are, here and in the plain form.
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
    // Offset and size are printed in decimal: 64 bytes at 512 in step 3 end in "@512 +64".
    if (entry.wholeFile) std::printf("step %2d  file   %s\n", entry.step, HostText(entry.path).c_str());
    else
      std::printf("step %2d  range  %s @%llu +%llu\n", entry.step, HostText(entry.path).c_str(),
                  static_cast<unsigned long long>(entry.offset), static_cast<unsigned long long>(entry.size));
  }
  for (const FieldChange& field : preview.fields)
    std::printf("%s  %-18s %s: %s -> %s\n", field.file.c_str(), field.group.c_str(), HostText(field.field).c_str(),
                HostText(field.oldValue).c_str(), HostText(field.newValue).c_str());
}

// Runs in stages, each of which can stop the command: arguments, car set, game folder, items, then
// either the preview or the real export. The checks that can refuse come before the lock and the
// working folder, so a refusal there leaves the game untouched. Once `app` exists, each return is
// preceded by CliReleaseCarSet, and a new one must be too.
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
    const int failed = CliFail(IDS_GAME_WRITE_FAILED, flags.words[1]);  // a held executable is named below
    PrintPathTooLong(flags.words[1]);
    return failed;
  }
  // The options are settled in the same order as for import: defaults, then --only, then the limit
  // to what is enabled. LimitToEnabled gets true here and false in RunImport.
  SetExportOptions(app, app.transferOptions);
  std::string bad;
  if (flags.hasOnly && !ParseTransferItems(flags.only, app.transferOptions, bad)) {
    CliReleaseCarSet(app);
    return CliUsage("export", "unknown item " + bad + "\n" + TransferItemsHelp());
  }
  LimitToEnabled(app, true, app.transferOptions);
  // The preview branch returns before the lock, the working folder and the pruning. It also
  // returns before --keep-journals is parsed, so a bad number there is reported only by a real
  // export.
  if (flags.dryRun) {
    if (!AnythingSelected(app.transferOptions)) {
      // An empty selection fails the dry run instead of printing an empty preview that would look
      // like "no changes".
      result = CliFail(IDS_NOTHING_TO_EXPORT);
    } else {
      // The preview goes to stdout and the refusal that may follow goes to stderr, so JSON output
      // stays parsable. The refusal does not change `result`: the dry run still ends with CLI_OK
      // where the real run would end with CLI_FAILED.
      PrintPreview(PreviewExport(app, app.transferOptions, &GameTransferOperations()), args.json);
      // What the real run would refuse, said beside the preview.
      if (const GameTableSet unlike = ExportTablesUnlikeTheGame(app, app.transferOptions); unlike && !flags.force)
        std::fprintf(stderr, "%s\n", MessageText(IDS_EXE_TABLES_UNLIKE_REFUSED, UnlikeTableNames(app, unlike)).c_str());
    }
    CliReleaseCarSet(app);
    return result;
  }
  // An executable with the game's signature but not its tables is not patched unless told to.
  if (const GameTableSet unlike = ExportTablesUnlikeTheGame(app, app.transferOptions); unlike && !flags.force) {
    // Printed before the release, because the table names are looked up through `app`.
    std::fprintf(stderr, "%s\n", MessageText(IDS_EXE_TABLES_UNLIKE_REFUSED, UnlikeTableNames(app, unlike)).c_str());
    CliReleaseCarSet(app);
    return CLI_FAILED;
  }
  // Stays at the default when --keep-journals is absent. The number is checked before the export
  // starts, so that a typing mistake is not discovered after the game has been changed.
  size_t keep = DEFAULT_JOURNALS_KEPT;
  if (!flags.keep.empty() && !ParseKeep(flags.keep, keep)) {
    CliReleaseCarSet(app);
    return CliUsage("export", "--keep-journals takes a number of journals, 1 or more");
  }
  // Being a local object, the lock lives until the function returns, so the export, the pruning of
  // journals and the report all happen while it is held. Moving it into a smaller scope would let
  // go of the game too early.
  ScopedGameLock lock(app.gameFolder);
  if (!lock.Taken()) {
    CliReleaseCarSet(app);
    return CliFailMessage(GameLockMessage(lock.result), HostText(JournalRoot(app.gameFolder)));
  }
  CliNoticeUnfinishedExports(app.gameFolder);
  // Conversions leave their working files in a folder of this run's own, marked as the run's so
  // that a killed export's folder is removed by a later run.
  if (!CliUseRunWorkFolder(app)) {
    CliReleaseCarSet(app);
    return CliFail(IDS_WORK_FOLDER_FAILED);
  }
  const ExportOutcome outcome = ExportToGame(app, app.transferOptions, GameTransferOperations(), nullptr);
  // Done whether or not the export succeeded, and before the outcome is looked at, so that no
  // later path can leave the working folder behind.
  RemoveWorkFolder(app.workFolder);
  // Old journals are pruned only after a success. After a failure they all stay, since one of them
  // may be needed to put the game back. The pruned names go to stderr and so do not mix with the
  // JSON.
  const std::vector<std::string> pruned = outcome.succeeded ? PruneExportJournals(app.gameFolder, keep) : std::vector<std::string>{};
  for (const std::string& name : pruned) std::fprintf(stderr, "%s\n", MessageText(IDS_JOURNALS_PRUNED, name).c_str());
  if (!outcome.succeeded) {
    // When the outcome names no detail of its own, the message is filled with the journal folder.
    const std::string detail = outcome.messageDetail.empty() ? JournalRoot(app.gameFolder) : outcome.messageDetail;
    std::fprintf(stderr, "%s\n", MessageText(outcome.message, HostText(detail)).c_str());
    if (!outcome.heldFile.empty())
      std::fprintf(stderr, "%s\n", MessageText(IDS_FILE_IN_USE, HostText(outcome.heldFile)).c_str());
    // The export failed after it had begun to change the game. The printed command names this
    // export's journal explicitly, so it undoes this export even if a later one has been made by
    // then, and the folder is repeated as the user typed it.
    if (outcome.gameChanged)
      std::fprintf(stderr, "journal %s: velarik-cli restore %s --journal %s\n", outcome.journal.name.c_str(),
                   flags.words[1].c_str(), outcome.journal.name.c_str());
    result = CLI_FAILED;
  }
  // The plain form mentions these pictures only after a success and only if there are some. The
  // JSON form carries "leftAlone" in either case, as an empty string when there are none.
  const std::string leftAlone = LeftAloneNames(outcome.picturesLeftAlone);
  if (!args.json && outcome.succeeded && !leftAlone.empty())
    std::printf("%s\n", MessageText(IDS_EXPORT_LEFT_ALONE, leftAlone).c_str());
  if (args.json) {
    JsonWriter json;
    json.BeginObject().Value("exported", outcome.succeeded).Value("gameChanged", outcome.gameChanged);
    json.Value("leftAlone", leftAlone);
    // The key is present even when no journal was written, with an empty string as its value.
    json.Value("journal", outcome.journalWritten ? outcome.journal.name : std::string());
    // These two keys exist only after a failure. The message is made without a detail, so its "%s"
    // becomes empty here, while the full text has already gone to stderr.
    if (!outcome.succeeded) json.Value("message", MessageText(outcome.message)).Value("failedStep", outcome.failedStep);
    json.EndObject();
    std::printf("%s\n", json.out.c_str());
  }
  CliReleaseCarSet(app);
  return result;
}

// --- restore ---------------------------------------------------------------------------------

bool ConfirmAll(void*, const std::string&) { return true; }

// Only reports: it takes no lock, and it returns CLI_OK even when both lists are empty. `out` is
// filled and printed only in the JSON form.
int ListJournals(const std::string& game, bool json) {
  const std::vector<ExportJournal> journals = ListExportJournals(game);
  const std::vector<std::string> olds = ListOldBackups(game);
  JsonWriter out;
  if (json) out.BeginObject().BeginArray("journals");
  for (const ExportJournal& journal : journals) {
    // The order of the tests matters. An interrupted export that has since been undone shows as
    // "restored", and `succeeded` is consulted only for a finished journal, so an unfinished one
    // shows as "interrupted" and not as "failed".
    const char* state = journal.restored ? "restored" : !journal.finished ? "interrupted"
                        : journal.succeeded ? "ok" : "failed";
    if (json)
      out.BeginObject().Value("name", journal.name).Value("state", state)
          .Value("places", static_cast<int>(journal.entries.size()))
          .Value("bytes", static_cast<long long>(JournalSizeOnDisk(journal))).EndObject();
    else
      std::printf("%s  %-11s %zu places  %llu bytes\n", journal.name.c_str(), state, journal.entries.size(),
                  static_cast<unsigned long long>(JournalSizeOnDisk(journal)));
  }
  // Closes "journals" and opens "oldCopies" in the same object, so this has to stay between the
  // two loops.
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

// Writes one object on one line for one journal. A restore that first undoes newer exports
// therefore prints several lines, one per journal, and a reader must parse the output line by
// line.
void PrintRestoreJson(const std::string& journal, bool restored, const RestoreReport& report) {
  JsonWriter json;
  json.BeginObject().Value("journal", journal).Value("restored", restored);
  // Pairs each JSON key with its list in the report, so another list needs just one more row. The
  // rows hold pointers into `report`, not copies; the report's own `restored` list appears as
  // "files", because "restored" is already the yes-or-no key.
  const std::pair<const char*, const std::vector<std::string>*> lists[] = {
      {"files", &report.restored}, {"refused", &report.refused}, {"failed", &report.failed},
      {"linked", &report.linked}, {"trailerRewritten", &report.trailerRewritten}, {"inUse", &report.inUse}};
  for (const auto& [name, paths] : lists) {
    json.BeginArray(name);
    for (const std::string& path : *paths) json.String(HostText(path));
    json.EndArray();
  }
  json.Value("roomNeeded", static_cast<long long>(report.roomNeeded)).EndObject();
  std::printf("%s\n", json.out.c_str());
}

// Restores one journal and says what was left: files refused (changed since the export, left
// whole), files behind a link, trailers recomputed. True when the journal is wholly undone.
bool RestoreOne(const std::string& game, ExportJournal& journal, bool force, bool json) {
  RestoreReport report;
  // With --force, ConfirmAll answers yes to whatever RestoreExportJournal asks. Without it a null
  // callback is passed, so there is nothing to ask.
  const bool ok = RestoreExportJournal(game, journal, force ? ConfirmAll : nullptr, nullptr, report);
  for (const std::string& path : report.refused)
    std::fprintf(stderr, "%s\n", MessageText(IDS_RESTORE_LEFT_FILE, HostText(path)).c_str());
  for (const std::string& path : report.linked)
    std::fprintf(stderr, "%s\n", MessageText(IDS_RESTORE_THROUGH_LINK, HostText(path)).c_str());
  for (const std::string& path : report.trailerRewritten)
    std::fprintf(stderr, "%s\n", MessageText(IDS_TRAILER_REWRITTEN, HostText(path)).c_str());
  for (const std::string& path : report.inUse)
    std::fprintf(stderr, "%s\n", MessageText(IDS_RESTORE_FILE_IN_USE, HostText(path)).c_str());
  if (report.roomNeeded > 0)
    std::fprintf(stderr, "%s\n", MessageText(IDS_RESTORE_NEEDS_ROOM, std::to_string(report.roomNeeded)).c_str());
  // Both tests are needed: a restore can report success and still have left refused files alone.
  // With `ok` true and one refused file, this returns false, the JSON says "restored" false, and
  // RunRestore fails.
  const bool whole = ok && report.refused.empty();
  if (json) PrintRestoreJson(journal.name, whole, report);
  return whole;
}

// Puts one old copy back over the file it was made from. The target's name is derived from the
// copy's own path, and an empty result means the path names no file that could be restored.
int RestoreOldCopy(const std::string& game, const std::string& relative, bool json) {
  const std::string target = OldBackupTarget(relative);
  if (target.empty()) return CliFail(IDS_RESTORE_FAILED, relative);
  // The callback is a lambda without captures that gets a single void*, so its two arguments
  // travel in this struct. It lives on this stack frame and must not be used after the function
  // returns.
  struct Copy {
    std::string game, relative;
  } copy{game, relative};
  // Undoable like any other change of the game: the file it replaces goes into a journal first.
  const GameChangeOutcome outcome = RunJournalledGameChange(
      game, [](void* c) { return RestoreOldBackup(static_cast<Copy*>(c)->game, static_cast<Copy*>(c)->relative); },
      &copy, IDS_RESTORE_FAILED, {game + "\\" + target});
  if (!outcome.succeeded) return CliReportGameChange(outcome, false, json);
  if (json) {
    JsonWriter out;
    // The journal's name is given so that the caller can undo this restore in its turn.
    out.BeginObject().Value("restoredFrom", HostText(relative)).Value("journal", outcome.journal).EndObject();
    std::printf("%s\n", out.out.c_str());
  } else {
    std::printf("%s\n", MessageText(IDS_RESTORE_OLD_DONE, HostText(target)).c_str());
  }
  return CLI_OK;
}

// Needs no AppState and does not identify the executable, so it can also work on a folder whose
// ZRV.EXE is damaged. There are three modes, tried in this order: --list, --old, then undoing a
// journal, so --list wins when given together with --old.
int RunRestore(const CliArgs& args) {
  const Flags flags = ParseFlags(args);
  if (!flags.problem.empty()) return CliUsage("restore", flags.problem);
  if (flags.words.size() != 1) return CliUsage("restore", "one game folder expected");
  const std::string game = CliPathArgument(flags.words[0]);
  if (flags.list) return ListJournals(game, args.json);
  if (flags.old) {
    // Together with --old, --journal carries the path of the copy relative to the game folder, not
    // a journal's name.
    if (flags.journal.empty()) return CliUsage("restore", "--old needs --journal with the copy's path");
    return RestoreOldCopy(game, CliPathArgument(flags.journal), args.json);
  }
  // Taken before the journals are listed, so that the list, the choice made from it and the
  // undoing all belong to one locked stretch.
  ScopedGameLock lock(game);
  if (!lock.Taken()) return CliFailMessage(GameLockMessage(lock.result), HostText(JournalRoot(game)));
  std::vector<ExportJournal> journals = ListExportJournals(game);
  // The list's size stands for "none found". The loop has no break, so without --journal the last
  // entry wins: of three journals, index 2 is chosen. An empty list leaves 0, which equals its
  // size, and ends in IDS_RESTORE_NO_JOURNAL.
  size_t chosen = journals.size();
  for (size_t i = 0; i < journals.size(); ++i)
    if (flags.journal.empty() || journals[i].name == flags.journal) chosen = i;
  if (chosen == journals.size()) return CliFail(IDS_RESTORE_NO_JOURNAL, flags.journal);
  // Newer exports are undone first, newest first, so that the game never mixes their states.
  for (size_t newer : NewerJournalsToUndo(journals, chosen)) {
    std::fprintf(stderr, "%s\n", MessageText(IDS_RESTORE_UNDOING_NEWER, journals[newer].name).c_str());
    // A newer journal that is not wholly undone stops the command before the chosen one is
    // touched. Those undone before it stay undone.
    if (!RestoreOne(game, journals[newer], flags.force, args.json))
      return CliFailMessage(IDS_RESTORE_NEWER_REFUSED, journals[newer].name);
  }
  // With --json, RestoreOne has already printed the object for this journal, so the closing
  // message below is for the plain form only.
  if (!RestoreOne(game, journals[chosen], flags.force, args.json)) return CliFail(IDS_RESTORE_FAILED);
  if (!args.json) std::printf("%s\n", MessageText(IDS_RESTORE_DONE).c_str());
  return CLI_OK;
}

// The text is built on the first call and kept in a static, so the pointer from c_str() handed to
// the command's registration stays valid for the rest of the run.
const std::string& ExportUsage() {
  static const std::string usage =
      "velarik-cli export CARSET.ZRV GAMEDIR [--only ITEMS] [--dry-run] [--force] [--keep-journals N] [--dither] [--json]\n"
      "    --force patches ZRV.EXE even when its tables do not look like the game's;\n"
      "    the N most recent journals are kept, 10 unless told otherwise;\n"
      "    --dither: the car set's converted Software pictures made again with dithering\n  " +
      [] {
        std::string help = TransferItemsHelp();
        // Indents each further line of the help by two spaces; the first gets its indent from the
        // literal above. The test on `at + 1` leaves a final newline alone, so "a\nb\n" becomes
        // "a\n  b\n" with no stray spaces at the end.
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
                    "    puts the game back as before the latest (or the named) export, undoing newer\n"
                    "    exports first; --force also restores files changed since that export\n"
                    "velarik-cli restore GAMEDIR --old --journal RELATIVE\\PATH.old",
                    RunRestore);
