// velarik-cli's pit-crew commands: one team's crew colours in the executable, the recolouring of
// a crew bitmap, the one-time preparation of the game's crew textures (and its undoing), and the
// image kind "pitcrew N" of the image family.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli_command.h"
#include "cli_crew_mask.h"
#include "cli_game_change.h"
#include "cli_image_kinds.h"
#include "document/app_state_lifetime.h"
#include "document/new_car_set.h"
#include "document/slots.h"
#include "game/game_exe.h"
#include "game/game_layout.h"
#include "graphics/bitmap_file.h"
#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "json_writer.h"
#include "livery/crew_colours.h"
#include "livery/crew_mask_files.h"
#include "livery/crew_textures.h"
#include "livery/pit_crew.h"
#include "platform/file_system.h"
#include "platform/program_settings.h"
#include "resources/ids_graphics.h"
#include "resources/ids_install.h"
#include "resources/ids_pit_crew.h"
#include "resources/string_table.h"
#include "text/text_encoding.h"
#include "transfer/page_exports.h"

namespace {

constexpr unsigned IDS_OUT_OF_MEMORY = 1002;
constexpr unsigned IDS_GAME_READ_FAILED = 1061;  // "Erreur en lisant les données de Zarvora!"

// Takes a whole decimal word within low and high, and leaves `out` untouched otherwise. "12x"
// fails because parsing stops before the terminator. The empty word needs its own test, since
// there the end pointer already stands on the terminator. strtol clamps an oversized number to the
// limit of long, which then fails the range test.
bool ParseNumber(const std::string& word, int low, int high, int& out) {
  char* end = nullptr;
  const long n = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end != '\0' || n < low || n > high) return false;
  out = static_cast<int>(n);
  return true;
}

// The words appear in the JSON as well as in the text listing, so scripts may depend on them. A
// state without a case of its own, CREW_TEXTURE_UNKNOWN among them, reads as "unknown".
const char* StateName(CrewTextureState state) {
  switch (state) {
    case CREW_TEXTURE_MISSING: return "missing";
    case CREW_TEXTURE_PREPARED: return "prepared";
    case CREW_TEXTURE_UNPREPARED: return "to prepare";
    default: return "unknown";
  }
}

std::string TextureName(int jamId) { return Cp1252ToUtf8(JamBaseName(jamId)); }

// --- crew colours --------------------------------------------------------------------------------

int RunColours(const CliArgs& args) {
  int team = 0;
  // The count is tested first, so words[2] is parsed only when it exists.
  if (args.words.size() != 3 || !ParseNumber(args.words[2], 0, TEAM_COUNT - 1, team))
    return CliUsage("crew", "colours needs a game folder and a team 0-10");
  const std::string folder = CliPathArgument(args.words[1]);
  // A folder of exactly PATH_CAPACITY characters is refused too, because the copy below also needs
  // room for the terminating zero.
  if (folder.size() >= static_cast<size_t>(PATH_CAPACITY)) return CliUsage("crew", "the game folder is too long");
  AppState app{};
  if (!AllocateAppState(app, ProgramFilePath(), LocalTimeOfDay())) {
    FreeAppState(app);
    return CliFail(IDS_OUT_OF_MEMORY);
  }
  NewCarSet(app);
  // Size plus one takes the terminating zero along; the length test above is what bounds this
  // copy. The folder and exeStatus are set by hand because ImportCrewColours receives nothing but
  // the state and the team.
  std::memcpy(app.gameFolder, folder.c_str(), folder.size() + 1);
  app.exeStatus = IdentifyGameExe(folder);
  const bool ok = ImportCrewColours(app, team);
  uint8_t colours[CREW_BLOCK_COUNT];
  // Copied out before the state is freed, so the output below does not touch released memory. The
  // result of the import is tested after the release for the same reason: success and failure
  // share one FreeAppState.
  std::memcpy(colours, app.teams[team].pitCrewColours, sizeof colours);
  FreeAppState(app);
  if (!ok) return CliFail(IDS_GAME_READ_FAILED, args.words[1]);
  if (args.json) {
    JsonWriter json;
    json.BeginObject().Value("team", team);
    json.BeginArray("colours");
    for (uint8_t c : colours) json.Number(c);
    json.EndArray().BeginArray("parts");
    // A part has no colour of its own: it names a block, and its start is that block's entry in
    // the colours. A part with block 5 thus reports the sixth number of the list above.
    for (const CrewPart& part : CREW_PARTS)
      json.BeginObject().Value("item", part.item).Value("block", part.block).Value("start", colours[part.block]).EndObject();
    json.EndArray().EndObject();
    std::printf("%s\n", json.out.c_str());
  } else {
    for (int k = 0; k < CREW_BLOCK_COUNT; ++k) std::printf("%s%d", k ? " " : "", colours[k]);
    std::printf("\n");
    for (const CrewPart& part : CREW_PARTS)
      std::printf("part %d\tblock %d\tstart %d\n", part.item, part.block, colours[part.block]);
  }
  return CLI_OK;
}

// --- crew recolour -------------------------------------------------------------------------------

int RunRecolour(const CliArgs& args) {
  // Three words, namely the subcommand and two files, plus one start per block: with 16 blocks
  // that makes 19.
  if (args.words.size() != 3 + CREW_BLOCK_COUNT) return CliUsage("crew", "recolour needs IN.BMP OUT.BMP and 16 ramp starts");
  uint8_t colours[CREW_BLOCK_COUNT];
  for (int k = 0; k < CREW_BLOCK_COUNT; ++k) {
    int c = 0;
    if (!ParseNumber(args.words[3 + k], 0, 255, c)) return CliUsage("crew", "a ramp start is a number 0-255");
    // The cast loses nothing, because ParseNumber has limited the value to 0-255.
    colours[k] = static_cast<uint8_t>(c);
  }
  const std::string in = CliPathArgument(args.words[1]), out = CliPathArgument(args.words[2]);
  BitmapFileInfo info;
  // A BMP may carry a negative height for rows stored from the top down; such a file is refused
  // here, as is one with no rows.
  if (!ProbeBitmapFile(in, info) || info.height <= 0) return CliFail(IDS_BITMAP_OPEN_FAILED, args.words[1]);
  std::vector<uint8_t> image(DibSize(info.width, info.height, VARIANT_SOFTWARE));
  // A size of 0 leaves the vector empty, with no storage for the loader to write to, so that case
  // is turned away before the load. VARIANT_SOFTWARE is used for size and load alike, and the two
  // must agree.
  if (image.empty() || !LoadBitmapFile(in, info.width, info.height, VARIANT_SOFTWARE, image.data()))
    return CliFail(IDS_BITMAP_OPEN_FAILED, args.words[1]);
  // Works in place on the loaded copy; the input file changes only if the same path is given for
  // the output.
  RecolourCrew(image.data(), info.width, info.height, colours);
  if (!SaveBitmapFile(out, image.data(), info.width, info.height)) return CliFail(IDS_BITMAP_SAVE_FAILED, args.words[2]);
  return CLI_OK;
}

// --- crew prepare / restore -------------------------------------------------------------------------

void PrintTextureList(JsonWriter& json, const char* key, const std::vector<int>& ids) {
  // Adds to the caller's JSON object and prints nothing itself. An empty list still gives an empty
  // array, so the key is present either way.
  json.BeginArray(key);
  for (int id : ids) json.String(TextureName(id));
  json.EndArray();
}

int RunPrepare(const CliArgs& args) {
  std::string folderWord;
  bool dryRun = false;
  for (size_t i = 1; i < args.words.size(); ++i) {
    if (args.words[i] == "--dry-run")
      dryRun = true;
    else if (!args.words[i].empty() && args.words[i][0] == '-')
      return CliUsage("crew", "unknown option " + args.words[i]);
    else if (folderWord.empty())
      folderWord = args.words[i];
    else
      return CliUsage("crew", "one game folder only");
  }
  if (folderWord.empty()) return CliUsage("crew", "prepare needs a game folder");
  const std::string folder = CliPathArgument(folderWord);
  // Taken before anything is written, so the states listed afterwards are those found at the
  // start, even on a real run. What the run changed is in `result`.
  const std::vector<CrewTextureStatus> scan = ScanCrewTextures(folder);
  CrewPreparationResult result;
  bool ok = true;
  // On a dry run `result` stays empty and `ok` stays true: the JSON shows empty "prepared" and
  // "failed" lists and the exit code is 0.
  if (!dryRun) {
    std::vector<uint8_t> work(IMAGE_WORK_SIZE);
    // Comes before the new change begins, and is left out on a dry run, which starts none.
    CliNoticeUnfinishedExports(folder);
    const GameChangeOutcome outcome =
        PrepareCrewTexturesJournalled(folder, CrewCachesWithSettings(SettingsPathFor(ProgramFilePath())), work.data(),
                                      nullptr, &result, IDS_JAM_WRITE_FAILED);
    ok = outcome.succeeded;
  }
  if (args.json) {
    JsonWriter json;
    json.BeginObject().Value("dryRun", dryRun).BeginArray("textures");
    for (const CrewTextureStatus& s : scan)
      json.BeginObject().Value("jamId", s.jamId).Value("name", TextureName(s.jamId)).Value("state", StateName(s.state)).EndObject();
    json.EndArray();
    PrintTextureList(json, "prepared", result.prepared);
    PrintTextureList(json, "failed", result.failed);
    json.EndObject();
    std::printf("%s\n", json.out.c_str());
  } else {
    for (const CrewTextureStatus& s : scan) std::printf("%d\t%s\t%s\n", s.jamId, TextureName(s.jamId).c_str(), StateName(s.state));
    if (!dryRun) std::printf("prepared %zu, failed %zu\n", result.prepared.size(), result.failed.size());
    const bool unknown = std::any_of(scan.begin(), scan.end(), [](const CrewTextureStatus& s) { return s.state == CREW_TEXTURE_UNKNOWN; });
    // The advice on unknown textures appears in the text form only; a reader of the JSON has to
    // look at the "state" values.
    if (unknown) std::printf("%s\n%s\n", std::string(StringText(IDS_CREW_TEXTURES_UNKNOWN)).c_str(),
                             std::string(StringText(IDS_CREW_UNKNOWN_WHAT_TO_DO)).c_str());
  }
  // The listing has been printed by now, so a failed run still shows which textures were done and
  // which were not.
  return ok ? CLI_OK : CliFail(IDS_JAM_WRITE_FAILED, folderWord);
}

int RunRestore(const CliArgs& args) {
  // A copy, because CliTakeDryRun takes the flag out of the list and args is constant. The count
  // below can then expect two words whether or not the flag was given.
  std::vector<std::string> words = args.words;
  const bool dryRun = CliTakeDryRun(words);
  if (words.size() != 2) return CliUsage("crew", "restore needs a game folder");
  if (dryRun) {  // what would be put back; nothing is changed
    const std::vector<int> ids = CrewTexturesWithOldCopies(CliPathArgument(words[1]));
    if (args.json) {
      JsonWriter json;
      json.BeginObject().Value("dryRun", true);
      // The key differs from the "restored" of a real run, so a script cannot mistake a plan for a
      // result.
      PrintTextureList(json, "toRestore", ids);
      json.EndObject();
      std::printf("%s\n", json.out.c_str());
    } else {
      for (int id : ids) std::printf("would restore %s\n", TextureName(id).c_str());
    }
    return CLI_OK;
  }
  std::vector<int> restored;
  CliNoticeUnfinishedExports(CliPathArgument(words[1]));
  // Journalled like an export: `restore` can bring the prepared textures back.
  const GameChangeOutcome outcome = RestoreCrewTexturesJournalled(
      CliPathArgument(words[1]), CrewCachesWithSettings(SettingsPathFor(ProgramFilePath())), &restored, IDS_JAM_WRITE_FAILED);
  const bool ok = outcome.succeeded;
  if (args.json) {
    JsonWriter json;
    json.BeginObject();
    PrintTextureList(json, "restored", restored);
    json.EndObject();
    std::printf("%s\n", json.out.c_str());
  } else {
    for (int id : restored) std::printf("restored %s\n", TextureName(id).c_str());
  }
  if (ok) return CLI_OK;
  // A message id of 0 means the outcome brought none, and the general write failure stands in.
  // Likewise an empty detail is replaced by the folder as the user typed it.
  return CliFail(outcome.message ? outcome.message : IDS_JAM_WRITE_FAILED,
                 outcome.messageDetail.empty() ? words[1] : outcome.messageDetail);
}

int RunCrew(const CliArgs& args) {
  if (args.words.empty()) return CliUsage("crew", "colours, recolour, prepare or restore expected");
  const std::string& what = args.words[0];
  // Masks the user brought are kept with the settings, as the program's own are.
  UseCrewMaskFolder(CrewMaskFolderWith(SettingsPathFor(ProgramFilePath())));
  // The mask folder is not handed on as an argument, so it has to be set before any of these
  // branches runs. RunCrewMask gets the words unshortened, with "mask" still first.
  if (what == "mask") return RunCrewMask(args);
  if (what == "colours") return RunColours(args);
  if (what == "recolour") return RunRecolour(args);
  if (what == "prepare") return RunPrepare(args);
  if (what == "restore") return RunRestore(args);
  return CliUsage("crew", "unknown crew command " + what);
}

// --- The image kind "pitcrew N" ---------------------------------------------------------------

bool SaveWhole(CliImageCall& call, const std::vector<uint8_t>& picture) {
  // Last step of both GameGet and CarsetGet, so a failed write is reported alike, with the output
  // file as detail.
  if (SaveCrewPart(call.app, call.number, call.variant, CREW_MODE_WHOLE, picture.data(), call.file))
    return true;
  call.message = IDS_BITMAP_SAVE_FAILED;
  call.detail = call.file;
  return false;
}

// The slot's current picture, for commands that start from it.
std::vector<uint8_t> CurrentPicture(CliImageCall& call) {
  std::vector<uint8_t> picture(CrewPictureSize(call.variant));
  bool has = false;
  SlotFetchOptions options;
  options.documentVersion = call.app.documentVersion;
  // A failed load and a missing picture are treated the same: the buffer is overwritten with a
  // blank, so the caller gets a complete picture in either case. CarsetGet keeps the two apart and
  // reports them.
  if (!LoadTeamPitCrew(call.app, call.number, call.variant, options, picture.data(), has) || !has)
    MakeBlankCrewPicture(picture.data(), call.variant);
  return picture;
}

bool GameGet(CliImageCall& call) {
  std::vector<uint8_t> picture(CrewPictureSize(call.variant));
  unsigned message = 0;
  if (!ImportCrewFromGame(call.app, call.number, call.variant, CREW_MODE_WHOLE, picture.data(), message)) {
    call.message = message;
    return false;
  }
  return SaveWhole(call, picture);
}

// The game's textures are written only after the file has loaded, so an unusable bitmap leaves
// them as they were. A load failure names the file; a write failure sets the message alone.
bool GamePut(CliImageCall& call) {
  std::vector<uint8_t> picture(CrewPictureSize(call.variant));
  unsigned message = 0;
  if (!LoadCrewFile(call.app, call.number, call.variant, CREW_MODE_WHOLE, call.file, picture.data(), message)) {
    call.message = message;
    call.detail = call.file;
    return false;
  }
  if (WriteTeamCrewJams(call.app.gameFolder, picture.data(), call.number, call.variant, CREW_HALVES_BOTH)) return true;
  call.message = IDS_JAM_WRITE_FAILED;
  return false;
}

bool CarsetGet(CliImageCall& call) {
  std::vector<uint8_t> picture(CrewPictureSize(call.variant));
  bool has = false;
  SlotFetchOptions options;
  options.documentVersion = call.app.documentVersion;
  if (!LoadTeamPitCrew(call.app, call.number, call.variant, options, picture.data(), has)) {
    call.message = IDS_BITMAP_OPEN_FAILED;
    return false;
  }
  if (!has) {
    // The load itself worked here, so no message id is set and the detail carries the whole
    // explanation.
    call.detail = "the car set has no pit-crew picture for this team and variant";
    return false;
  }
  return SaveWhole(call, picture);
}

bool CarsetPut(CliImageCall& call) {
  // Starts from the slot's present picture, or a blank one, and lets LoadCrewFile work on top of
  // it. The buffer is dropped on return, so a lasting change can only reach the car set through
  // call.app.
  std::vector<uint8_t> picture = CurrentPicture(call);
  unsigned message = 0;
  if (LoadCrewFile(call.app, call.number, call.variant, CREW_MODE_WHOLE, call.file, picture.data(), message))
    return true;
  call.message = message;
  call.detail = call.file;
  return false;
}

bool CarsetConvert(CliImageCall& call) {
  std::vector<uint8_t> out(CrewPictureSize(call.variant));
  // call.variant is the target, and the source is the other one: converting to software reads the
  // hardware picture.
  const GraphicsVariant source = call.variant == VARIANT_SOFTWARE ? VARIANT_HARDWARE : VARIANT_SOFTWARE;
  if (ConvertCrewVariant(call.app, out.data(), nullptr, source, call.number)) return true;
  call.message = IDS_BITMAP_CONVERT_FAILED;
  return false;
}

}  // namespace

// The usage line's C0 to C15 must follow CREW_BLOCK_COUNT, which RunRecolour uses for its word
// count.
VELARIK_CLI_COMMAND("crew",
                    "velarik-cli crew colours GAMEDIR TEAM [--json]   team 0-10's crew colours in ZRV.EXE\n"
                    "velarik-cli crew recolour IN.BMP OUT.BMP C0 ... C15   an 8-bit crew bitmap in those ramp starts\n"
                    "velarik-cli crew prepare GAMEDIR [--dry-run] [--json]   prepare the generic crew textures once\n"
                    "velarik-cli crew restore GAMEDIR [--dry-run] [--json]   put the prepared textures back from their .old copies\n"
                    "velarik-cli crew mask export GAMEDIR N OUT.BMP   texture N (100-110) with its mask as an editable 8-bit bitmap\n"
                    "velarik-cli crew mask import GAMEDIR N IN.BMP [--dry-run] [--json]\n"
                    "    such a bitmap taken back as the mask of the game's texture N (kept with the settings)",
                    RunCrew);

// The five handlers are matched by position: get and put on the game, then get, put and convert on
// the car set. They share one signature, so swapping two would compile and run the wrong one. The
// limits 0 and TEAM_COUNT - 1 are the same team range RunColours accepts.
VELARIK_CLI_IMAGE_KIND("pitcrew", true, 0, TEAM_COUNT - 1, {true, true},
                       "N = team 0-10; the mechanic with the jack, 172 x 508 (both halves of JM-XX1/JM-XXX)",
                       GameGet, GamePut, CarsetGet, CarsetPut, CarsetConvert);
