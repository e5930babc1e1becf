// velarik-cli identify | checksum | tables: the game installation seen through the editor's eyes.
#include <cstdio>
#include <cstring>
#include <string>

#include "cli_command.h"
#include "document/app_state_lifetime.h"
#include "document/new_car_set.h"
#include "game/file_checksum.h"
#include "game/game_exe.h"
#include "game/game_tables.h"
#include "json_writer.h"
#include "platform/file_system.h"
#include "resources/ids_game.h"
#include "resources/ids_shell.h"
#include "resources/string_table.h"
#include "text/text_encoding.h"

namespace {

// Messages of the text files the checksum works on.
constexpr unsigned IDS_CLI_CANNOT_READ_FILE = 1067;   // "Imposible de Charger le Fichier!"
constexpr unsigned IDS_CLI_CANNOT_WRITE_FILE = 1068;  // "Imposible d'enregistrer le Fichier!"
// Its text has two "%s": RunChecksum puts the file's name in the first and its size in bytes in
// the second.
constexpr unsigned IDS_CLI_SAVE_STATE_SIZE = 47010;    // "Sauvegarde refusée : %s fait %s octets, ..."

// The status page's words for a status (UTF-8): the build's name, or what is wrong.
std::string ExeStatusText(GameExeStatus status) {
  // GameBuildDisplayName gives null for a status that is not a known build, and the null must be
  // caught before it becomes a std::string.
  if (const char* name = GameBuildDisplayName(status)) return name;
  return status == EXE_UNKNOWN_VERSION ? "VERSION INCONNUE!!" : "PAS TROUVÉ!!";
}

// Works as ExeStatusText does, with SAVE_DAMAGED as the one failure that has its own words. Any
// other status without a name reads as not found.
std::string SaveStatusText(SaveGameStatus status) {
  if (const char* name = GameBuildDisplayName(status)) return name;
  return status == SAVE_DAMAGED ? "ENDOMAGÉ!!" : "PAS TROUVÉ!!";
}

// --- identify --------------------------------------------------------------------------------

int RunIdentify(const CliArgs& args) {
  if (args.words.size() != 1) return CliUsage("identify", "one game folder expected");
  const std::string folder = CliPathArgument(args.words[0]);
  const GameExeStatus exe = IdentifyGameExe(folder);
  const SaveGameStatus save = CheckSaveGameFile(folder);
  if (args.json) {
    JsonWriter json;
    json.BeginObject().Value("exeStatus", exe).Value("exe", ExeStatusText(exe));
    json.Value("saveStatus", save).Value("save", SaveStatusText(save)).EndObject();
    std::printf("%s\n", json.out.c_str());
  } else {
    std::printf("ZRV.EXE : %s (%d)\nF1GSTATE.SAV : %s (%d)\n", ExeStatusText(exe).c_str(), exe,
                SaveStatusText(save).c_str(), save);
  }
  // Only the executable decides the exit code. A damaged or missing save file is printed, but the
  // command still ends with CLI_OK when the executable is usable.
  return exe >= 0 ? CLI_OK : CLI_FAILED;
}

// --- checksum --------------------------------------------------------------------------------

int RunChecksum(const CliArgs& args) {
  // The count is tested first, so that words[0] is not read from an empty list.
  if (args.words.size() != 2 || (args.words[0] != "verify" && args.words[0] != "update"))
    return CliUsage("checksum", "verify or update, and one file expected");
  const std::string path = CliPathArgument(args.words[1]);
  if (args.words[0] == "update") {
    uint64_t size = 0;
    // Refuses a save-state file of the wrong size before anything is written to it. A file whose
    // size cannot be read passes this test and is left for UpdateFileChecksum to report.
    if (IsSaveStateFileName(path) && FileSizeOf(path, size) && !HasSaveStateSize(size)) {
      // Filled here rather than through a buffer: the path may be of any length.
      std::string message(StringText(IDS_CLI_SAVE_STATE_SIZE));
      // Each pass replaces the first "%s" still in the text, so the order of the list matters.
      // With F1GSTATE.SAV and 1000, "%s fait %s octets" becomes "F1GSTATE.SAV fait %s octets",
      // then "F1GSTATE.SAV fait 1000 octets".
      for (const std::string& value : {args.words[1], std::to_string(size)}) {
        const size_t at = message.find("%s");
        if (at != std::string::npos) message.replace(at, 2, value);
      }
      std::fprintf(stderr, "%s\n", message.c_str());
      return CLI_FAILED;
    }
    if (!UpdateFileChecksum(path)) return CliFail(IDS_CLI_CANNOT_WRITE_FILE, args.words[1]);
    ChecksumTrailer stored, computed;
    // Read back after the update, so that the line printed below shows the trailer as it now
    // stands in the file.
    ReadChecksumTrailer(path, stored, computed);
    std::printf("updated: sum %04X, rotating %04X\n", stored.byteSum, stored.rotating);
    return CLI_OK;
  }
  ChecksumTrailer stored, computed;
  if (!ReadChecksumTrailer(path, stored, computed)) return CliFail(IDS_CLI_CANNOT_READ_FILE, args.words[1]);
  // Both halves of the trailer have to agree; one equal sum is not enough. A mismatch is a normal
  // result printed on stdout, unlike an unreadable file, though both end with CLI_FAILED.
  const bool match = stored.byteSum == computed.byteSum && stored.rotating == computed.rotating;
  if (args.json) {
    JsonWriter json;
    json.BeginObject().Value("match", match);
    // JSON carries the sums as decimal numbers while the text output shows four hexadecimal
    // digits: 1A2B in the text is 6699 here.
    json.Value("storedSum", static_cast<int>(stored.byteSum)).Value("storedRotating", static_cast<int>(stored.rotating));
    json.Value("computedSum", static_cast<int>(computed.byteSum))
        .Value("computedRotating", static_cast<int>(computed.rotating))
        .EndObject();
    std::printf("%s\n", json.out.c_str());
  } else if (match) {
    std::printf("OK: sum %04X, rotating %04X\n", stored.byteSum, stored.rotating);
  } else {
    std::printf("MISMATCH: stored sum %04X, rotating %04X; computed sum %04X, rotating %04X\n", stored.byteSum,
                stored.rotating, computed.byteSum, computed.rotating);
  }
  return match ? CLI_OK : CLI_FAILED;
}

// --- tables ----------------------------------------------------------------------------------

std::string Text(const char* ansi) { return Cp1252ToUtf8(ansi); }

// The index is the team's place in app.teams, counted from 0, and not a car number.
void PrintTeamText(const TeamRecord& team, int index) {
  std::printf("team %d: %s / %s\n", index, Text(team.teamName).c_str(), Text(team.engineName).c_str());
  std::printf("  power %u %u BHP, failure %u, tyre maker %u, pit position %u\n", team.enginePowerQualifying,
              team.enginePowerRace, team.failureProbability, team.tyreMaker, team.pitPosition);
  std::printf("  crew colours");
  for (uint8_t colour : team.pitCrewColours) std::printf(" %u", colour);
  std::printf("\n");
  // driver and carNumber are parallel arrays, so one index has to serve for both.
  for (int d = 0; d < 2; ++d) {
    const DriverBlock& driver = team.driver[d];
    // Car numbers are padded to two digits, so 5 appears as [05]. A non-zero sFlag adds "(S)"
    // after the name.
    std::printf("  driver %d: [%02u] %s%s, performance %u %u, ability %d %d\n", d, team.carNumber[d],
                Text(driver.name).c_str(), driver.sFlag ? " (S)" : "", driver.performanceQualifying,
                driver.performanceRace, driver.abilityQualifying, driver.abilityRace);
  }
}

// Writes one complete object into the array that PrintTables has opened, and closes all it opens,
// so it can be called once per team. Unlike the text output, sFlag is given here as its number.
void WriteTeamJson(JsonWriter& json, const TeamRecord& team, int index) {
  json.BeginObject().Value("index", index).Value("teamName", Text(team.teamName)).Value("engineName", Text(team.engineName));
  json.Value("enginePowerQualifying", static_cast<int>(team.enginePowerQualifying))
      .Value("enginePowerRace", static_cast<int>(team.enginePowerRace))
      .Value("failureProbability", static_cast<int>(team.failureProbability))
      .Value("tyreMaker", static_cast<int>(team.tyreMaker))
      .Value("pitPosition", static_cast<int>(team.pitPosition));
  json.BeginArray("pitCrewColours");
  for (uint8_t colour : team.pitCrewColours) json.Number(colour);
  json.EndArray().BeginArray("drivers");
  for (int d = 0; d < 2; ++d) {
    const DriverBlock& driver = team.driver[d];
    json.BeginObject().Value("name", Text(driver.name)).Value("carNumber", static_cast<int>(team.carNumber[d]));
    json.Value("sFlag", static_cast<int>(driver.sFlag))
        .Value("performanceQualifying", static_cast<int>(driver.performanceQualifying))
        .Value("performanceRace", static_cast<int>(driver.performanceRace))
        .Value("abilityQualifying", static_cast<int>(driver.abilityQualifying))
        .Value("abilityRace", static_cast<int>(driver.abilityRace))
        .EndObject();
  }
  json.EndArray().EndObject();
}

// Reads app without changing it, and expects the statuses and the teams to be filled already;
// ImportAndPrint calls it last for that reason.
void PrintTables(const AppState& app, bool asJson) {
  if (asJson) {
    JsonWriter json;
    json.BeginObject().Value("exeStatus", app.exeStatus).Value("saveStatus", app.saveStatus).BeginArray("teams");
    for (int t = 0; t < TEAM_COUNT; ++t) WriteTeamJson(json, app.teams[t], t);
    json.EndArray().EndObject();
    std::printf("%s\n", json.out.c_str());
    return;
  }
  std::printf("ZRV.EXE : %s (%d)\nF1GSTATE.SAV : %s (%d)\n", ExeStatusText(app.exeStatus).c_str(), app.exeStatus,
              SaveStatusText(app.saveStatus).c_str(), app.saveStatus);
  for (int t = 0; t < TEAM_COUNT; ++t) PrintTeamText(app.teams[t], t);
}

// Fills an already allocated app in a fixed order: folder, fresh car set, file statuses, import.
// The statuses must be set before ImportGameTables, whose reading depends on which files are
// usable. It frees nothing on any of its returns; that is left to RunTables.
int ImportAndPrint(AppState& app, const std::string& folder, const CliArgs& args) {
  // PATH_CAPACITY includes the terminator, so the longest path taken is one character shorter.
  // This bounds the size() + 1 bytes copied on the next line.
  if (folder.size() >= static_cast<size_t>(PATH_CAPACITY)) return CliUsage("tables", "the game folder is too long");
  std::memcpy(app.gameFolder, folder.c_str(), folder.size() + 1);
  NewCarSet(app);
  app.exeStatus = IdentifyGameExe(folder);
  app.saveStatus = CheckSaveGameFile(folder);
  // With neither file usable the import would succeed without reading anything.
  if (app.exeStatus < 0 && app.saveStatus < 0) return CliFail(IDS_CONFIG_NO_EXE, args.words[0]);
  // On failure the import leaves the id of its message in pendingMessage, which is passed on as it
  // is.
  if (!ImportGameTables(app, GT_ALL)) return CliFail(app.pendingMessage, args.words[0]);
  PrintTables(app, args.json);
  return CLI_OK;
}

int RunTables(const CliArgs& args) {
  if (args.words.size() != 1) return CliUsage("tables", "one game folder expected");
  // Value-initialised because FreeAppState also runs after a failed allocation, when some members
  // may not have been set.
  AppState app{};
  if (!AllocateAppState(app, ProgramFilePath(), LocalTimeOfDay())) {
    FreeAppState(app);
    return CliFail(IDS_OUT_OF_MEMORY);
  }
  // The result is held in a variable so that FreeAppState runs after the import whether it
  // succeeded or not.
  const int result = ImportAndPrint(app, CliPathArgument(args.words[0]), args);
  FreeAppState(app);
  return result;
}

}  // namespace

VELARIK_CLI_COMMAND("identify",
                    "velarik-cli identify GAMEDIR [--json]\n"
                    "    the build of ZRV.EXE and the state of F1GSTATE.SAV (exit 1 when ZRV.EXE is not usable)",
                    RunIdentify);
VELARIK_CLI_COMMAND("checksum",
                    "velarik-cli checksum verify FILE [--json]   exit 0 when the trailer matches, 1 when not\n"
                    "velarik-cli checksum update FILE            rewrite the trailer in place",
                    RunChecksum);
VELARIK_CLI_COMMAND("tables",
                    "velarik-cli tables GAMEDIR [--json]\n"
                    "    every team and driver table of the game, imported into a fresh car set",
                    RunTables);
