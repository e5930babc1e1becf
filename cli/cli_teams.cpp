// velarik-cli's team commands: the performance page's lap-time ranking, and the team data files
// of the teams page.
#include <cstdio>
#include <string>

#include "cli_carset_access.h"
#include "cli_command.h"
#include "json_writer.h"
#include "resources/ids_teams.h"
#include "resources/string_table.h"
#include "teams/performance.h"
#include "teams/team_data_files.h"
#include "text/text_encoding.h"

namespace {

// A loaded car set that is released whatever way the command ends.
struct LoadedCarSet {
  AppState app{};
  std::string problem;
  // Must stay declared after app and problem: members are initialised in declaration order, and
  // the call that initialises ok writes into both of them.
  bool ok;
  explicit LoadedCarSet(const std::string& path) : ok(CliLoadCarSet(app, path, problem)) {}
  // Also runs when ok is false, so callers can return straight after a failed load without
  // releasing anything themselves.
  ~LoadedCarSet() { CliReleaseCarSet(app); }
  LoadedCarSet(const LoadedCarSet&) = delete;
  LoadedCarSet& operator=(const LoadedCarSet&) = delete;
};

// Shared by failed loads and failed saves: the path is the one the user typed, the text comes from
// the car-set functions, and the return value is the command's exit code.
int CarSetProblem(const std::string& path, const std::string& problem) {
  std::fprintf(stderr, "velarik-cli: %s: %s\n", path.c_str(), problem.c_str());
  return CLI_FAILED;
}

int RunRank(const CliArgs& args) {
  std::string path;
  int mode = CALC_QUALIFYING, labels = CALC_LABEL_DRIVERS;
  // Options and the path may come in any order. An empty word is not taken for an option: it
  // leaves path empty, so unless a real path follows, the check after the loop reports a missing
  // car set.
  for (const std::string& word : args.words) {
    if (word == "--race")
      mode = CALC_RACE;
    else if (word == "--teams")
      labels = CALC_LABEL_TEAMS;
    else if (!word.empty() && word[0] == '-')
      return CliUsage("rank", "unknown option " + word);
    else if (path.empty())
      path = word;
    else
      return CliUsage("rank", "one car set only");
  }
  if (path.empty()) return CliUsage("rank", "no car set given");

  LoadedCarSet carSet(path);
  if (!carSet.ok) return CarSetProblem(path, carSet.problem);
  // mode and labels are independent, so --race and --teams can be combined; without either, the
  // ranking is for qualifying and labelled by driver.
  const std::vector<RankRow> rows = ComputeRanking(carSet.app.teams, mode, labels);
  if (args.json) {
    JsonWriter json;
    json.BeginObject();
    json.Value("mode", mode == CALC_RACE ? "race" : "qualifying");
    json.Value("labels", labels == CALC_LABEL_TEAMS ? "teams" : "drivers");
    json.BeginArray("rows");
    for (const RankRow& row : rows) {
      json.BeginObject();
      json.Value("rank", Cp1252ToUtf8(row.rank));
      json.Value("label", Cp1252ToUtf8(row.label));
      json.Value("gap", Cp1252ToUtf8(row.gapText));
      json.Value("team", row.team);
      json.Value("slot", row.slot);
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    std::printf("%s\n", json.out.c_str());
  } else {
    // The three columns of the page: rank, label and gap, one car a line.
    for (const RankRow& row : rows)
      std::printf("%s\t%s\t%s\n", Cp1252ToUtf8(row.rank).c_str(), Cp1252ToUtf8(row.label).c_str(),
                  Cp1252ToUtf8(row.gapText).c_str());
  }
  return CLI_OK;
}

int RunTeamsSaveText(const std::vector<std::string>& words) {
  // The count includes the "save-txt" word itself, since RunTeams passes the whole list on; the
  // car set is words[1] and the output words[2].
  if (words.size() != 3) return CliUsage("teams", "save-txt needs a car set and an output file");
  LoadedCarSet carSet(words[1]);
  if (!carSet.ok) return CarSetProblem(words[1], carSet.problem);
  // An empty result means that no name contains a comma. The test comes before the save, so a
  // refused car set leaves the output file untouched.
  const std::string comma = TeamNameWithComma(carSet.app.teams);
  if (!comma.empty()) {
    char message[400];
    // The message from the string table serves as the format and has to hold exactly one %s, for
    // the team name. A result longer than the buffer is cut by snprintf.
    std::snprintf(message, sizeof message, AnsiString(IDS_TEAMS_COMMA_REFUSED).c_str(), comma.c_str());
    // Converted only after formatting, so the message and the inserted name go through the same
    // conversion to UTF-8.
    std::fprintf(stderr, "%s\n", Cp1252ToUtf8(message).c_str());
    return CLI_FAILED;
  }
  if (!SaveTeamTextFile(carSet.app.teams, CliPathArgument(words[2]))) return CliFail(IDS_TEAMS_FILE_SAVE_FAILED, words[2]);
  return CLI_OK;
}

int RunTeamsLoad(const std::vector<std::string>& words) {
  std::string output;
  std::vector<std::string> files;
  // Starts at 1 to skip the "load" word. -o may stand anywhere and the last one given wins. A
  // final -o with nothing after it counts as a file, so "load A.ZRV B.TXT -o" collects three files
  // and ends in the usage message.
  for (size_t i = 1; i < words.size(); ++i) {
    if (words[i] == "-o" && i + 1 < words.size())
      output = words[++i];
    else
      files.push_back(words[i]);
  }
  if (files.size() != 2 || output.empty())
    return CliUsage("teams", "load needs a car set, a team data file and -o OUT.ZRV");
  LoadedCarSet carSet(files[0]);
  if (!carSet.ok) return CarSetProblem(files[0], carSet.problem);
  // All or nothing: a failed read leaves the car set as it was, and nothing is written.
  if (!LoadTeamDataFile(carSet.app, CliPathArgument(files[1]))) return CliFail(IDS_TEAMS_FILE_LOAD_FAILED, files[1]);
  std::string problem;
  // The changed car set goes to the -o path; files[0] is rewritten only if the user names it there
  // again.
  if (!CliSaveCarSet(carSet.app, output, problem)) return CarSetProblem(output, problem);
  return CLI_OK;
}

int RunTeams(const CliArgs& args) {
  if (args.words.empty()) return CliUsage("teams", "save-txt or load expected");
  if (args.words[0] == "save-txt") return RunTeamsSaveText(args.words);
  if (args.words[0] == "load") return RunTeamsLoad(args.words);
  return CliUsage("teams", "unknown teams command " + args.words[0]);
}

}  // namespace

VELARIK_CLI_COMMAND("rank",
                    "velarik-cli rank CARSET.ZRV [--race] [--teams] [--json]\n"
                    "    the performance page's relative lap-time ranking (rank, label, gap)",
                    RunRank);
VELARIK_CLI_COMMAND("teams",
                    "velarik-cli teams save-txt CARSET.ZRV OUT.TXT\n"
                    "    write the car set's teams as a team data text file\n"
                    "velarik-cli teams load CARSET.ZRV FILE.(TXT|PER|ZRU) -o OUT.ZRV\n"
                    "    replace the teams' data from a team data file and save the car set",
                    RunTeams);
