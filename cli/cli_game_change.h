#pragma once
// The command line's side of the game's write lock and of journalled changes: messages with their
// "%s" filled, the dry run's list of places, the notice of an export that stopped before its end.
#include <string>
#include <vector>

#include "transfer/game_change.h"

// The text of string `id` with its "%s" replaced by `detail` (UTF-8).
std::string CliMessageText(unsigned id, const std::string& detail = "");

// Takes "--dry-run" out of `words`; true when it was there.
bool CliTakeDryRun(std::vector<std::string>& words);

// Exit code and output of a journalled change: on failure its message on stderr; on a dry run the
// places it would write (with --json, one object).
int CliReportGameChange(const GameChangeOutcome& outcome, bool dryRun, bool json);

// Says on stderr, for each export of the game that stopped before its end, how to undo it.
void CliNoticeUnfinishedExports(const std::string& gameFolder);
