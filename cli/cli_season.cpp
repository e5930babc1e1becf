// velarik-cli season get GAMEDIR [--json]: the season settings as the game holds them (power mode
// and points in the executable, the spread in the save-state file, the level names in the
// language files), read exactly as the "Divers" page's import reads them.
#include <cstdio>
#include <string>

#include "cli_command.h"
#include "cli_game_session.h"
#include "document/bounded_text.h"
#include "document/season_defaults.h"
#include "json_writer.h"
#include "resources/ids_game.h"
#include "season/misc.h"
#include "text/text_encoding.h"

namespace {

// Entry i labels season.levelName[i], so the order here must follow the language index. Moving an
// entry would attach a level name to the wrong language in both output forms.
constexpr const char* LANGUAGE_KEYS[LANGUAGE_COUNT] = {"english", "french", "italian", "german",
                                                       "spanish", "american", "polish", "portuguese"};
constexpr const char* SPREAD_KEYS[] = {"equal", "program", "random"};

// The name is cut at LEVEL_NAME_CAPACITY, so a buffer filled to its end without a terminator is
// not read past. It is converted from code page 1252 to UTF-8 for both output forms.
std::string LevelName(const SeasonSettings& season, int i) {
  return Cp1252ToUtf8(std::string(season.levelName[i], BoundedTextLength(season.levelName[i], LEVEL_NAME_CAPACITY)));
}

void PrintSeason(const SeasonSettings& season, bool asJson) {
  if (asJson) {
    JsonWriter json;
    json.BeginObject().Value("powerDependsOnCar", season.powerDependsOnCar != 0);
    json.Value("oppositionSpread", static_cast<int>(season.oppositionSpread));
    json.BeginArray("points");
    for (uint8_t p : season.points) json.Number(p);
    json.EndArray().BeginObject("levelNames");
    for (int i = 0; i < LANGUAGE_COUNT; ++i) json.Value(LANGUAGE_KEYS[i], LevelName(season, i));
    json.EndObject().EndObject();
    std::printf("%s\n", json.out.c_str());
    return;
  }
  std::printf("power: %s\n", season.powerDependsOnCar ? "car" : "fixed");
  // The number is printed as stored, but the index into SPREAD_KEYS is capped at 2, its last
  // entry. A stored 1 prints "1 (program)" and a stored 5 prints "5 (random)".
  std::printf("spread: %d (%s)\n", season.oppositionSpread, SPREAD_KEYS[season.oppositionSpread > 2 ? 2 : season.oppositionSpread]);
  std::printf("points:");
  for (uint8_t p : season.points) std::printf(" %d", p);
  std::printf("\n");
  for (int i = 0; i < LANGUAGE_COUNT; ++i) std::printf("%s: %s\n", LANGUAGE_KEYS[i], LevelName(season, i).c_str());
}

int RunSeason(const CliArgs& args) {
  if (args.words.size() != 2 || args.words[0] != "get") return CliUsage("season", "get and one game folder expected");
  CliGameSession session;
  if (!OpenCliGameSession(args.words[1], session)) return CliUsage("season", "the game folder is too long");
  SeasonSettings season;
  // season is declared without an initialiser, so the defaults give it definite values before the
  // read fills it in.
  SetDefaultSeason(season);
  // A failed read returns before PrintSeason, so the defaults are never printed as if they came
  // from the game.
  if (!ReadSeasonFromGame(session.app, season)) return CliFail(IDS_GAME_READ_FAILED, args.words[1]);
  PrintSeason(season, args.json);
  return CLI_OK;
}

}  // namespace

VELARIK_CLI_COMMAND("season",
                    "velarik-cli season get GAMEDIR [--json]\n"
                    "    power mode, opposition spread, level names and points as the game holds them",
                    RunSeason);
