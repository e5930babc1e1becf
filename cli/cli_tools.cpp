// velarik-cli damage|aids|camera get|set|reset: the three settings held only in the game's
// executable, exactly as the editors of the menu "Outils" read and write them.
//
//   get GAMEDIR [--json]    the values the game holds (camera angles in degrees)
//   set GAMEDIR FILE.json   the values of a file shaped as "get --json" prints; a value outside
//                           the editor's range, or a missing one, refuses the file before anything
//                           is written
//   reset GAMEDIR           the editor's built-in defaults
#include <cstdio>
#include <string>

#include "cli_command.h"
#include "cli_game_change.h"
#include "cli_game_session.h"
#include "game/camera_table.h"
#include "game/damage_table.h"
#include "game/driver_aids_table.h"
#include "game/game_status.h"
#include "json_reader.h"
#include "json_writer.h"
#include "tool_values.h"
#include "resources/ids_game.h"
#include "resources/ids_transfer.h"

namespace {

constexpr const char* LEVEL_NAMES[DRIVER_AID_LEVELS] = {"Débutant", "Amateur", "Semi-pro", "Pro", "As"};

// --- Printing what "get" read -------------------------------------------------------------------

std::string BuildName(const AppState& app) { return GameBuildDisplayName(app.exeStatus); }

// The JSON has the coefficients as one array, with the four collision values beside it under their
// own keys. Those four sit next to each other in the same values array, starting at
// DAMAGE_WALL_DAMAGE, and DAMAGE_COLLISION_KEYS must keep that order.
void PrintDamage(const AppState& app, const DamageSettings& block, bool asJson) {
  if (asJson) {
    JsonWriter json;
    json.BeginObject().Value("build", BuildName(app)).BeginArray("coefficients");
    for (int k = 0; k < DAMAGE_COEFFICIENT_COUNT; ++k) json.Number(block.values[k]);
    json.EndArray();
    for (int i = 0; i < 4; ++i) json.Value(DAMAGE_COLLISION_KEYS[i], static_cast<int>(block.values[DAMAGE_WALL_DAMAGE + i]));
    json.EndObject();
    std::printf("%s\n", json.out.c_str());
    return;
  }
  std::printf("build: %s\ncoefficients:", BuildName(app).c_str());
  for (int k = 0; k < DAMAGE_COEFFICIENT_COUNT; ++k) std::printf(" %u", block.values[k]);
  std::printf("\n");
  for (int i = 0; i < 4; ++i) std::printf("%s: %u\n", DAMAGE_COLLISION_KEYS[i], block.values[DAMAGE_WALL_DAMAGE + i]);
}

// JSON carries the raw words, which is the form set takes back. The text form shows each word in
// hexadecimal and then the aids it offers, numbered from 1: offered[0] prints as F1.
void PrintAids(const AppState& app, const DriverAidLevels& levels, bool asJson) {
  if (asJson) {
    JsonWriter json;
    json.BeginObject().Value("build", BuildName(app)).BeginArray("levels");
    for (uint16_t word : levels.words) json.Number(word);
    json.EndArray().EndObject();
    std::printf("%s\n", json.out.c_str());
    return;
  }
  std::printf("build: %s\n", BuildName(app).c_str());
  for (int level = 0; level < DRIVER_AID_LEVELS; ++level) {
    bool offered[DRIVER_AID_COUNT];
    DecodeDriverAidWord(levels.words[level], offered);
    std::printf("%s: 0x%03X", LEVEL_NAMES[level], levels.words[level]);
    for (int aid = 0; aid < DRIVER_AID_COUNT; ++aid)
      if (offered[aid]) std::printf(" F%d", aid + 1);
    std::printf("\n");
  }
}

void PrintCameras(const AppState& app, const CameraSettings& table, bool asJson) {
  if (asJson) {
    JsonWriter json;
    json.BeginObject().Value("build", BuildName(app)).BeginArray("cameras");
    for (const auto& camera : table.values) {
      json.BeginArray();
      for (int16_t value : camera) json.Number(value);
      json.EndArray();
    }
    json.EndArray().EndObject();
    std::printf("%s\n", json.out.c_str());
    return;
  }
  std::printf("build: %s\n", BuildName(app).c_str());
  for (int camera = 0; camera < CAMERA_COUNT; ++camera) {
    // The number shown is one above the index and padded to two digits, so index 0 prints as
    // "Camera [01]:".
    std::printf("Camera [%.2d]:", camera + 1);
    for (int16_t value : table.values[camera]) std::printf(" %d", value);
    std::printf("\n");
  }
}

// --- One family per table -----------------------------------------------------------------------

struct ToolTable {
  // The functions take the settings as an untyped block so that RunTool can serve all three tools.
  // Each one casts the block back to its own type, so a table must be paired with a block of
  // exactly that type.
  const char* name;
  // build is the executable status found for the game folder; of the three tools, only the camera
  // one uses it.
  void (*defaults)(void* block, int32_t build);
  // One function covers both directions: with fromGame true it fills the block from the game, with
  // false it writes the block to the game.
  bool (*transfer)(const AppState& app, void* block, bool fromGame);
  bool (*fromJson)(const JsonValue& root, void* block, std::string& problem);
  void (*print)(const AppState& app, const void* block, bool asJson);
};

// Bundles what the write callback needs, since it receives a single pointer. The members only
// point at objects owned by RunTool and its caller, which must outlive the call.
struct ToolWrite {
  const ToolTable* tool;
  const AppState* app;
  void* block;
};

// Common path of the three tools: check the words, open the game folder, then either read and
// print, or fill the block from a file or the defaults and write it as a journalled change.
int RunTool(const ToolTable& tool, void* block, const CliArgs& args) {
  std::vector<std::string> w = args.words;
  const bool dryRun = CliTakeDryRun(w);
  const bool known = !w.empty() && (w[0] == "get" || w[0] == "set" || w[0] == "reset");
  // The sizes are counted after --dry-run has been taken out: three words for set, two for get and
  // reset. known is tested first, so w[0] is not read from an empty list.
  if (!known || w.size() != (w[0] == "set" ? 3u : 2u) || (dryRun && w[0] == "get"))
    return CliUsage(tool.name, "get GAMEDIR, set GAMEDIR FILE.json [--dry-run] or reset GAMEDIR [--dry-run] expected");
  CliGameSession session;
  if (!OpenCliGameSession(w[1], session)) return CliUsage(tool.name, "the game folder is too long");
  const AppState& app = session.app;
  if (w[0] == "get") {
    // The status is tested first, so no read is attempted on an executable that was not
    // identified.
    if (app.exeStatus < 0 || !tool.transfer(app, block, true)) return CliFail(IDS_GAME_READ_FAILED, w[1]);
    tool.print(app, block, args.json);
    return CLI_OK;
  }
  if (w[0] == "set") {
    // A file that cannot be read or holds a wrong value is a failure of the command, not a
    // mistake in how it was called.
    std::string text, problem;
    if (!ReadCliTextFile(w[2], text)) return CliFail(IDS_CLI_CANNOT_READ_FILE, w[2]);
    JsonValue root;
    if (!ParseJson(text, root, problem)) return CliFail(IDS_CLI_BAD_DATA_FILE, w[2] + ": " + problem);
    if (root.kind != JSON_OBJECT) return CliFail(IDS_CLI_BAD_DATA_FILE, w[2] + ": an object expected");
    // The whole file is checked before the game is touched, so a bad file is reported first even
    // if the executable is not identified either.
    if (!tool.fromJson(root, block, problem)) return CliFail(IDS_CLI_BAD_DATA_FILE, w[2] + ": " + problem);
  } else {
    // Replaces the caller's preset with the defaults for the build actually found. A negative
    // status can reach this call too, but the check below then returns before the block is used.
    tool.defaults(block, app.exeStatus);
  }
  if (app.exeStatus < 0) return CliFail(IDS_GAME_WRITE_FAILED, w[1]);
  CliNoticeUnfinishedExports(session.folder);
  // Lives on this stack frame and is handed to the callback by address.
  ToolWrite write{&tool, &app, block};
  const GameChangeOutcome outcome = RunJournalledGameChange(
      session.folder,
      [](void* c) {
        const ToolWrite& t = *static_cast<ToolWrite*>(c);
        // false selects the write direction of transfer; its result tells the journalled change
        // whether the write succeeded.
        return t.tool->transfer(*t.app, t.block, false);
      },
      &write, IDS_GAME_WRITE_FAILED, {}, dryRun);
  return CliReportGameChange(outcome, dryRun, args.json);
}

// The casts hold only because RunDamage passes a DamageSettings together with this table. The
// build argument is ignored, as the damage defaults do not depend on it.
const ToolTable DAMAGE_TOOL = {
    "damage", [](void* b, int32_t) { SetDefaultDamage(*static_cast<DamageSettings*>(b)); },
    [](const AppState& a, void* b, bool g) { return TransferDamageSettings(a, *static_cast<DamageSettings*>(b), g); },
    [](const JsonValue& r, void* b, std::string& p) { return DamageFromJson(r, *static_cast<DamageSettings*>(b), p); },
    [](const AppState& a, const void* b, bool j) { PrintDamage(a, *static_cast<const DamageSettings*>(b), j); }};

const ToolTable AIDS_TOOL = {
    "aids", [](void* b, int32_t) { SetDefaultDriverAids(*static_cast<DriverAidLevels*>(b)); },
    [](const AppState& a, void* b, bool g) { return TransferDriverAids(a, *static_cast<DriverAidLevels*>(b), g); },
    [](const JsonValue& r, void* b, std::string& p) { return AidsFromJson(r, *static_cast<DriverAidLevels*>(b), p); },
    [](const AppState& a, const void* b, bool j) { PrintAids(a, *static_cast<const DriverAidLevels*>(b), j); }};

// Unlike the other two tables, this one passes the build on, because the camera defaults are
// chosen by it.
const ToolTable CAMERA_TOOL = {
    "camera", [](void* b, int32_t build) { SetDefaultCameras(*static_cast<CameraSettings*>(b), build); },
    [](const AppState& a, void* b, bool g) { return TransferCameras(a, *static_cast<CameraSettings*>(b), g); },
    [](const JsonValue& r, void* b, std::string& p) { return CamerasFromJson(r, *static_cast<CameraSettings*>(b), p); },
    [](const AppState& a, const void* b, bool j) { PrintCameras(a, *static_cast<const CameraSettings*>(b), j); }};

int RunDamage(const CliArgs& args) {
  DamageSettings block{};
  SetDefaultDamage(block);
  return RunTool(DAMAGE_TOOL, &block, args);
}

int RunAids(const CliArgs& args) {
  DriverAidLevels levels{};
  SetDefaultDriverAids(levels);
  return RunTool(AIDS_TOOL, &levels, args);
}

int RunCamera(const CliArgs& args) {
  CameraSettings table{};
  // The build is not known before RunTool opens the folder, so EXE_V113 serves only as a starting
  // point. For reset, RunTool fills the table again with the defaults for the status it found.
  SetDefaultCameras(table, EXE_V113);
  return RunTool(CAMERA_TOOL, &table, args);
}

}  // namespace

VELARIK_CLI_COMMAND("damage",
                    "velarik-cli damage get GAMEDIR [--json] | set GAMEDIR FILE.json [--dry-run] | reset GAMEDIR [--dry-run]\n"
                    "    the 22 damage coefficients and the four collision values of ZRV.EXE",
                    RunDamage);
VELARIK_CLI_COMMAND("aids",
                    "velarik-cli aids get GAMEDIR [--json] | set GAMEDIR FILE.json [--dry-run] | reset GAMEDIR [--dry-run]\n"
                    "    the driver aids offered at each of the five difficulty levels (bit words)",
                    RunAids);
VELARIK_CLI_COMMAND("camera",
                    "velarik-cli camera get GAMEDIR [--json] | set GAMEDIR FILE.json [--dry-run] | reset GAMEDIR [--dry-run]\n"
                    "    the nine internal cameras, ten values each (angles in degrees)",
                    RunCamera);
