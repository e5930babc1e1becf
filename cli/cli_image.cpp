// velarik-cli's image family: one picture of one kind between a bitmap file and the game
// (`game get|put`) or a car-set file (`carset get|put|convert`). The family parses the words,
// prepares the program state as the editor has it (its blocks allocated, the game folder and the
// executable's build, a working folder of its own in the system's temporary folder, removed
// afterwards), calls the kind's handler and, for put and convert, saves the car set.
#include "cli_image.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli_carset_access.h"
#include "cli_image_kinds.h"
#include "document/app_state_lifetime.h"
#include "document/bounded_text.h"
#include "document/new_car_set.h"
#include "game/game_exe.h"
#include "platform/file_system.h"
#include "platform/work_files.h"
#include "platform/work_folder.h"
#include "text/text_encoding.h"

namespace {

constexpr const char* GAME_USAGE =
    "velarik-cli game get GAMEDIR KIND [N] software|hardware OUT.BMP\n"
    "    what the page's \"Importer\" reads, written as its \"Enregistrer sous...\" writes it\n"
    "velarik-cli game put GAMEDIR KIND [N] software|hardware IN.BMP|IN.JAM\n"
    "    the page's \"Charger\", then \"Exporter\" into the game's file\n"
    "    (KIND: see \"Image kinds\" in velarik-cli --help)";

constexpr unsigned IDS_CLI_OUT_OF_MEMORY = 1002;  // "Mémoire insufisante!"

// The match is exact and case-sensitive. A word that does not match leaves variant as it was.
bool ParseVariant(const std::string& word, GraphicsVariant& variant) {
  if (word == "software") variant = VARIANT_SOFTWARE;
  else if (word == "hardware") variant = VARIANT_HARDWARE;
  else return false;
  return true;
}

// Accepts one to four digits and nothing else, so "-1" and "+3" are refused and "007" gives 7. The
// length limit keeps the value at 9999 or less, which atoi can hold. The kind's range is for the
// caller to check.
bool ParseNumber(const std::string& word, int& number) {
  if (word.empty() || word.size() > 4) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  number = std::atoi(word.c_str());
  return true;
}

// The words after the file: KIND [N] and what follows, with the options taken out.
struct ImageWords {
  // Points into the registry and is not owned. It stays valid as long as no further kind is
  // registered.
  const CliImageKind* kind = nullptr;
  int number = 0;
  std::vector<std::string> rest;  // variant and file, or nothing for convert
  // An empty string stands for an option that was not given; the callers test it that way.
  std::string game, output, to;    // --game, -o, --to
};

// Parses KIND [N] REST... with the options; false with a usage problem.
bool ParseImageWords(const std::vector<std::string>& words, size_t first, ImageWords& out, std::string& problem) {
  // Options are taken out first and the remaining words collected here, so options may stand
  // anywhere after the file without shifting the positions of KIND, N and the rest.
  std::vector<std::string> plain;
  for (size_t i = first; i < words.size(); ++i) {
    const std::string& w = words[i];
    // An option takes the next word whatever it looks like: `-o --to` sets the output to "--to".
    // When an option is repeated, the last value wins.
    if (w == "--game" || w == "-o" || w == "--to") {
      if (i + 1 >= words.size()) {
        problem = w + " needs a value";
        return false;
      }
      (w == "--game" ? out.game : w == "-o" ? out.output : out.to) = words[++i];
    } else {
      // Other words that begin with a dash are not refused here. They count as plain words, and
      // the callers' checks on rest deal with them.
      plain.push_back(w);
    }
  }
  if (plain.empty()) {
    problem = "a kind is needed";
    return false;
  }
  out.kind = FindCliImageKind(plain[0]);
  if (!out.kind) {
    problem = "unknown kind '" + plain[0] + "' (velarik-cli --help lists them)";
    return false;
  }
  size_t next = 1;
  // The order of the tests matters: the size guards plain[1], and ParseNumber fills out.number
  // before it is compared with the range. A missing number, a malformed one and one out of range
  // share one message.
  if (out.kind->takesNumber) {
    if (plain.size() < 2 || !ParseNumber(plain[1], out.number) || out.number < out.kind->numberMin ||
        out.number > out.kind->numberMax) {
      problem = std::string(out.kind->name) + " takes a number " + std::to_string(out.kind->numberMin) + "-" +
                std::to_string(out.kind->numberMax);
      return false;
    }
    next = 2;
  }
  // For `helmet 5 software a.bmp` next is 2, for `helmets software a.bmp` it is 1; rest is
  // {software, a.bmp} in both cases.
  out.rest.assign(plain.begin() + static_cast<long>(next), plain.end());
  return true;
}

// A variant word of the kind; false with a usage problem.
bool KindVariant(const CliImageKind& kind, const std::string& word, GraphicsVariant& variant, std::string& problem) {
  if (!ParseVariant(word, variant)) {
    problem = "software or hardware expected, not '" + word + "'";
    return false;
  }
  // The variant serves as the index into hasVariant, so it may be used only after ParseVariant has
  // accepted the word.
  if (!kind.hasVariant[variant]) {
    problem = std::string(kind.name) + " has no " + word + " variant";
    return false;
  }
  return true;
}

// A working folder of the run's own in the system's temporary folder, marked as this run's so that
// a killed run's folder is removed by a later one.
bool MakeTemporaryWorkFolder(std::string& folder) {
  const std::string temp = SystemTempFolder();
  if (temp.empty() || !CreateRunWorkFolderIn({temp}, LocalTimeOfDay(), folder)) return false;
  if (folder.size() < static_cast<size_t>(PATH_CAPACITY) - 32) return true;  // room for the file names
  RemoveWorkFolder(folder);
  return false;
}

// The program state of one command: allocated, with a working folder of its own; freed and the
// folder removed when the command ends.
struct ImageState {
  AppState app{};
  std::string workFolder;
  bool ready = false;
  ImageState() = default;
  ImageState(const ImageState&) = delete;
  ImageState& operator=(const ImageState&) = delete;
  // workFolder is empty until a folder has really been created, so nothing is removed for a
  // command that stopped earlier. FreeAppState runs in either case, even when AllocateAppState
  // failed.
  ~ImageState() {
    if (!workFolder.empty()) RemoveWorkFolder(workFolder);
    FreeAppState(app);
  }
  bool UseWorkFolder() {
    // The member is set before the path is copied into app, so the new folder is still removed if
    // the copy fails.
    if (!MakeTemporaryWorkFolder(workFolder)) return false;
    return CopyBoundedText(app.workFolder, PATH_CAPACITY, workFolder);
  }
  // The game folder as given; the executable identified as the editor does at start-up.
  bool UseGame(const std::string& folder) {
    // A folder that does not fit stops here, before the executable is looked at, and the callers
    // report it as a usage error.
    if (!CopyBoundedText(app.gameFolder, PATH_CAPACITY, folder)) return false;
    // Handlers consult this status: GameStripOf, for one, reads the pit-lane order from the
    // executable only when it is not negative.
    app.exeStatus = IdentifyGameExe(folder);
    app.saveStatus = CheckSaveGameFile(folder);
    return true;
  }
};

// Message number 0 means that the detail is the whole text. If that is empty too, "failed" is
// printed so that the command does not end in silence.
int CallFailed(const CliImageCall& call) {
  if (call.message) return CliFail(call.message, call.detail);
  std::fprintf(stderr, "%s\n", call.detail.empty() ? "failed" : call.detail.c_str());
  return CLI_FAILED;
}

int RunHandler(bool (*handler)(CliImageCall&), CliImageCall& call) {
  return handler(call) ? CLI_OK : CallFailed(call);
}

// --- game get|put ------------------------------------------------------------------------------

int RunGame(const CliArgs& args) {
  const std::vector<std::string>& w = args.words;
  if (w.size() < 2 || (w[0] != "get" && w[0] != "put")) return CliUsage("game", "game needs get or put and a game folder");
  const bool get = w[0] == "get";
  ImageWords words;
  std::string problem;
  if (!ParseImageWords(w, 2, words, problem)) return CliUsage("game", problem);
  // ParseImageWords accepts the options for both families, so the game commands have to refuse
  // them here.
  if (!words.output.empty() || !words.to.empty() || !words.game.empty())
    return CliUsage("game", "game get|put takes no options");
  if (words.rest.size() != 2) return CliUsage("game", "a variant and a bitmap file are needed");
  GraphicsVariant variant = VARIANT_SOFTWARE;
  if (!KindVariant(*words.kind, words.rest[0], variant, problem)) return CliUsage("game", problem);
  // The handler is picked and tested for null before any state is set up, so a command the kind
  // does not offer ends without creating a folder.
  bool (*handler)(CliImageCall&) = get ? words.kind->gameGet : words.kind->gamePut;
  if (!handler) return CliUsage("game", std::string(words.kind->name) + " has no game " + w[0]);

  ImageState state;
  if (!AllocateAppState(state.app, ProgramFilePath(), LocalTimeOfDay())) return CliFail(IDS_CLI_OUT_OF_MEMORY);
  // The game commands load no car set, so the handlers work on a new one.
  NewCarSet(state.app);
  if (!state.UseGame(CliPathArgument(w[1]))) return CliUsage("game", "the game folder is too long");
  if (!state.UseWorkFolder()) return CliFail(IDS_CLI_OUT_OF_MEMORY, "no working folder");
  // The values follow the order of CliImageCall's fields. The call keeps a reference to state.app,
  // so state must outlive it.
  CliImageCall call{state.app, words.number, variant, CliPathArgument(words.rest[1]), 0, {}};
  return RunHandler(handler, call);
}

// --- carset get|put|convert ------------------------------------------------------------------------

int RunCarSetGet(ImageState& state, const ImageWords& words, GraphicsVariant variant) {
  // Reading changes nothing that has to be kept, so no save follows, unlike in RunCarSetChange.
  CliImageCall call{state.app, words.number, variant, CliPathArgument(words.rest[1]), 0, {}};
  return RunHandler(words.kind->carsetGet, call);
}

int RunCarSetChange(ImageState& state, const ImageWords& words, GraphicsVariant variant, bool put) {
  // rest[1] is read for put only. For convert rest is empty, and the handler gets an empty file
  // name.
  CliImageCall call{state.app, words.number, variant, put ? CliPathArgument(words.rest[1]) : std::string(), 0, {}};
  // A failed handler returns before the save, so the -o file is not written from a half-made
  // change.
  if (!(put ? words.kind->carsetPut : words.kind->carsetConvert)(call)) return CallFailed(call);
  std::string problem;
  if (!CliSaveCarSet(state.app, words.output, problem)) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return CLI_FAILED;
  }
  return CLI_OK;
}

}  // namespace

int RunCarSetImageCommand(const CliArgs& args) {
  const std::vector<std::string>& w = args.words;
  // args must hold at least the verb, since w[0] is read before the size is tested.
  const std::string& verb = w[0];
  if (w.size() < 2) return CliUsage("carset", "carset " + verb + " needs a car-set file");
  ImageWords words;
  std::string problem;
  if (!ParseImageWords(w, 2, words, problem)) return CliUsage("carset", problem);
  GraphicsVariant variant = VARIANT_SOFTWARE;
  bool (*handler)(CliImageCall&) = nullptr;
  // A conversion names its target with --to, so a variant given as a plain word is refused here.
  if (verb == "convert") {
    if (!words.rest.empty() || words.to.empty() || words.output.empty())
      return CliUsage("carset", "carset convert takes KIND [N] --to VARIANT -o OUT.ZRV");
    if (!KindVariant(*words.kind, words.to, variant, problem)) return CliUsage("carset", problem);
    // 1 - variant is the other variant: converting to hardware (1) needs a kind that has software
    // (0).
    if (!words.kind->hasVariant[1 - variant]) return CliUsage("carset", "nothing to convert from");
    handler = words.kind->carsetConvert;
  } else {
    if (words.rest.size() != 2 || !words.to.empty()) return CliUsage("carset", "a variant and a bitmap file are needed");
    if (verb == "get" && !words.output.empty()) return CliUsage("carset", "carset get writes a bitmap, not -o");
    if (verb == "put" && words.output.empty())
      return CliUsage("carset", "carset put needs -o OUT.ZRV");
    if (!KindVariant(*words.kind, words.rest[0], variant, problem)) return CliUsage("carset", problem);
    // Any verb but "convert" and "get" ends up as put, so the caller must pass only the three
    // known verbs.
    handler = verb == "get" ? words.kind->carsetGet : words.kind->carsetPut;
  }
  if (!handler) return CliUsage("carset", std::string(words.kind->name) + " has no carset " + verb);

  ImageState state;
  std::string loadProblem;
  // No AllocateAppState call precedes this, unlike in RunGame. ~ImageState frees the state on each
  // of the returns that follow.
  if (!CliLoadCarSet(state.app, w[1], loadProblem)) {
    std::fprintf(stderr, "%s\n", loadProblem.c_str());
    return CLI_FAILED;
  }
  if (!state.UseWorkFolder()) return CliFail(IDS_CLI_OUT_OF_MEMORY, "no working folder");
  // The game, for slots that come from it and for what a conversion takes from it.
  if (!words.game.empty() && !state.UseGame(CliPathArgument(words.game)))
    return CliUsage("carset", "the game folder is too long");
  // The helpers read rest[1] and the handler pointers unchecked; the tests above are what allows
  // it.
  if (verb == "get") return RunCarSetGet(state, words, variant);
  return RunCarSetChange(state, words, variant, verb == "put");
}

void PrintCliImageKinds(FILE* out) {
  // Without kinds the heading is left out as well.
  if (CliImageKinds().empty()) return;
  std::fprintf(out, "\nImage kinds (game get|put, carset get|put|convert):\n");
  for (const CliImageKind& kind : CliImageKinds()) {
    std::string name = kind.name;
    if (kind.takesNumber) name += " N";
    // A null help text is replaced by an empty one, because %s may not be given a null pointer.
    std::fprintf(out, "  %-14s %s\n", name.c_str(), kind.help ? kind.help : "");
  }
}

// Only `game` is registered here; the image verbs of `carset` come in through
// RunCarSetImageCommand.
VELARIK_CLI_COMMAND("game", GAME_USAGE, RunGame);
