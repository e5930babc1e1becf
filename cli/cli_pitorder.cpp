// velarik-cli pitorder | numbers: the pit-lane order and the car-number placement the game keeps
// in its executable, read and written as the pit-stands and cars pages do.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli_command.h"
#include "cli_game_change.h"
#include "document/app_state_lifetime.h"
#include "document/bounded_text.h"
#include "document/new_car_set.h"
#include "document/number_placement.h"
#include "game/game_exe.h"
#include "game/number_placement_exe.h"
#include "json_writer.h"
#include "livery/pit_stands.h"
#include "platform/file_system.h"
#include "text/text_encoding.h"

namespace {

constexpr unsigned IDS_CLI_OUT_OF_MEMORY = 1002;      // "Mémoire insufisante!"
constexpr unsigned IDS_CLI_PIT_ORDER_INVALID = 1059;  // "Ordre des stands invalide! ..."
constexpr unsigned IDS_CLI_GAME_READ_FAILED = 1061;   // "Erreur en lisant les données de Zarvora!"
constexpr unsigned IDS_CLI_GAME_WRITE_FAILED = 1062;  // "Erreur en modifiant les données de Zarvora!"

// Accepts one or two decimal digits with a value below TEAM_COUNT. The length limit keeps atoi
// within 0 to 99, so "07" gives 7 while "007" is refused. For "11" the result is false although
// team has already been set to 11, so callers may use team only after a true return.
bool TeamNumber(const std::string& word, int& team) {
  if (word.empty() || word.size() > 2) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  team = std::atoi(word.c_str());
  return team < TEAM_COUNT;
}

// A fresh car set on the game of `folder`, its executable identified.
struct GameState {
  AppState app{};
  // Stays false on any early return below, so a caller has to test it before touching app.
  bool ready = false;
  explicit GameState(const std::string& folder) {
    if (!AllocateAppState(app, ProgramFilePath(), LocalTimeOfDay())) return;
    NewCarSet(app);
    if (!CopyBoundedText(app.gameFolder, PATH_CAPACITY, folder)) return;
    // The status is stored but not tested here: ready turns true even when the executable was not
    // identified, and it is left to the later read or write to report that.
    app.exeStatus = IdentifyGameExe(folder);
    ready = true;
  }
  // Runs after an early return in the constructor too, because such a return still completes the
  // object. FreeAppState is therefore also called on a state whose allocation failed.
  ~GameState() { FreeAppState(app); }
  // Copying is ruled out because each copy's destructor would release the same state again.
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;
};

// --- pitorder --------------------------------------------------------------------------------

void PrintPitOrder(const AppState& app, bool json) {
  int teamAt[TEAM_COUNT] = {};
  // Inverts the stored relation: the records hold a position per team, the output needs a team per
  // position. If team 4 has pitPosition 0, teamAt[0] becomes 4 and is printed first. The modulo
  // keeps the index inside the array, so position 11 lands on 0. When two teams share a position
  // the higher team number wins, and a position nobody holds keeps the initial 0.
  for (int t = 0; t < TEAM_COUNT; ++t) teamAt[app.teams[t].pitPosition % TEAM_COUNT] = t;
  if (json) {
    JsonWriter w;
    w.BeginObject().BeginArray("order");
    for (int p = 0; p < TEAM_COUNT; ++p) w.Number(teamAt[p]);
    w.EndArray().BeginArray("pitPosition");
    // These are the stored values, without the modulo applied to teamAt, so an out-of-range
    // position is visible here.
    for (int t = 0; t < TEAM_COUNT; ++t) w.Number(app.teams[t].pitPosition);
    w.EndArray().BeginArray("strip");
    for (int t = 0; t < TEAM_COUNT; ++t) w.Number(PitStripOfTeam(app, t));
    w.EndArray().EndObject();
    std::printf("%s\n", w.out.c_str());
    return;
  }
  for (int p = 0; p < TEAM_COUNT; ++p) std::printf("%s%d", p ? " " : "", teamAt[p]);
  std::printf("\n");
}

int RunPitOrder(const CliArgs& args) {
  // Works on a copy because args is const and CliTakeDryRun takes the flag out of the list; the
  // word counts below then cover just the verb, the folder and the teams.
  std::vector<std::string> w = args.words;
  const bool dryRun = CliTakeDryRun(w);
  // The empty test has to come first, since w[0] may be read only when there is a word.
  if (dryRun && (w.empty() || w[0] != "set")) return CliUsage("pitorder", "--dry-run goes with pitorder set");
  if (w.size() < 2 || (w[0] != "get" && w[0] != "set")) return CliUsage("pitorder", "get or set and a game folder");
  if (w[0] == "get" && w.size() != 2) return CliUsage("pitorder", "pitorder get takes a game folder");
  if (w[0] == "set" && w.size() != 2 + TEAM_COUNT) return CliUsage("pitorder", "pitorder set takes eleven teams");
  int order[TEAM_COUNT] = {};
  bool seen[TEAM_COUNT] = {};
  bool permutation = true;
  // The verb is part of the loop condition, so for get nothing is parsed and permutation stays
  // true.
  for (size_t p = 0; w[0] == "set" && p < TEAM_COUNT; ++p) {
    if (!TeamNumber(w[2 + p], order[p])) return CliUsage("pitorder", "teams are 0-10, not '" + w[2 + p] + "'");
    // A repeated team is only noted here, while a malformed word returns at once. With "3 3 x ..."
    // the complaint is therefore about x, not about the repetition. Eleven values in 0-10 without
    // a repeat must contain each team exactly once, so no separate check for missing teams is
    // needed.
    if (seen[order[p]]) permutation = false;
    seen[order[p]] = true;
  }
  // Every team needs a garage of its own: a list that is not a permutation is refused before
  // anything is written.
  if (!permutation) return CliFail(IDS_CLI_PIT_ORDER_INVALID);
  GameState state(CliPathArgument(w[1]));
  if (!state.ready) return CliFail(IDS_CLI_OUT_OF_MEMORY);
  if (w[0] == "get") {
    if (!ReadPitOrder(state.app)) return CliFail(IDS_CLI_GAME_READ_FAILED, w[1]);
    PrintPitOrder(state.app, args.json);
    return CLI_OK;
  }
  // order is indexed by position and the records by team, so this stores the inverse: order[0] = 4
  // gives team 4 position 0. Because order is a permutation, every team gets a new position and
  // none keeps the one from the fresh car set.
  for (int p = 0; p < TEAM_COUNT; ++p) state.app.teams[order[p]].pitPosition = static_cast<uint16_t>(p);
  CliNoticeUnfinishedExports(state.app.gameFolder);
  // The callback captures nothing and gets the state through the void pointer, so the pointer
  // passed after it must be that of an AppState.
  const GameChangeOutcome outcome = RunJournalledGameChange(
      state.app.gameFolder, [](void* app) { return WritePitOrder(*static_cast<AppState*>(app)); }, &state.app,
      IDS_CLI_GAME_WRITE_FAILED, {}, dryRun);
  return CliReportGameChange(outcome, dryRun, args.json);
}

// --- numbers ---------------------------------------------------------------------------------

const char* const SIDE_NAMES[NUMBER_SIDES] = {"left", "front", "right"};

// numberPlace is indexed by side and holds x, y; numberSource is indexed by car, then side, and
// holds x, y, width, height. The JSON keeps that nesting, whereas the text form turns it round and
// prints one line per side with both cars on it.
void PrintPlacement(const TeamRecord& r, int team, bool json) {
  if (json) {
    JsonWriter w;
    w.BeginObject().Value("team", team).BeginArray("destinations");
    for (const auto& d : r.numberPlace) w.BeginObject().Value("x", int(d[0])).Value("y", int(d[1])).EndObject();
    w.EndArray().BeginArray("sources");
    for (const auto& car : r.numberSource) {
      w.BeginArray();
      for (const auto& s : car)
        w.BeginObject().Value("x", int(s[0])).Value("y", int(s[1])).Value("width", int(s[2])).Value("height", int(s[3])).EndObject();
      w.EndArray();
    }
    w.EndArray().EndObject();
    std::printf("%s\n", w.out.c_str());
    return;
  }
  for (int side = 0; side < NUMBER_SIDES; ++side) {
    std::printf("%-5s destination %u,%u", SIDE_NAMES[side], r.numberPlace[side][0], r.numberPlace[side][1]);
    for (int car = 0; car < 2; ++car) {
      const uint16_t* s = r.numberSource[car][side];
      std::printf("  car %d source %u,%u %ux%u", car, s[0], s[1], s[2], s[3]);
    }
    std::printf("\n");
  }
}

int RunNumbers(const CliArgs& args) {
  const auto& w = args.words;
  int team = 0;
  if (w.size() != 3 || w[0] != "get") return CliUsage("numbers", "numbers get takes a game folder and a team");
  if (!TeamNumber(w[2], team)) return CliUsage("numbers", "teams are 0-10, not '" + w[2] + "'");
  GameState state(CliPathArgument(w[1]));
  if (!state.ready) return CliFail(IDS_CLI_OUT_OF_MEMORY);
  // Cleared first so that the printed placement cannot contain values left by the new car set.
  ClearNumberPlacement(state.app.teams[team]);
  if (!ReadNumberPlacement(state.app, team)) return CliFail(IDS_CLI_GAME_READ_FAILED, w[1]);
  PrintPlacement(state.app.teams[team], team, args.json);
  return CLI_OK;
}

}  // namespace

VELARIK_CLI_COMMAND("pitorder",
                    "velarik-cli pitorder get GAMEDIR [--json]\n"
                    "    the teams (0-10) from the pit-lane entry to the exit, as ZRV.EXE holds them\n"
                    "velarik-cli pitorder set GAMEDIR P0 ... P10 [--dry-run] [--json]\n"
                    "    the team at each pit position, written into ZRV.EXE (each team once)",
                    RunPitOrder);
VELARIK_CLI_COMMAND("numbers",
                    "velarik-cli numbers get GAMEDIR TEAM [--json]\n"
                    "    where ZRV.EXE paints the team's race numbers: destination per side, source per car and side",
                    RunNumbers);
