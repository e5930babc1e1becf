#pragma once
// One small change of the game outside an export (a tool editor's table, the pit order, a page's
// "Exporter", the level names, the archive expansion, the crew textures): journalled like an
// export, so that `restore` lists it and undoes it, and all or nothing — a failure puts every
// place back at once from the journal, a kill leaves a journal whose restore does the same.
//
// A writer of ranges is run twice: first with its writes only recorded (game/exe_access.h's
// plan), to learn its places; then for real, once the journal keeps their originals. A writer
// that replaces whole files names them in `wholeFiles` and runs once (a plan would not stop it).
#include <string>
#include <vector>

#include "transfer/export_footprint.h"
#include "transfer/export_journal.h"

struct GameChangeOutcome {
  bool succeeded = false;
  unsigned message = 0;       // on failure
  std::string messageDetail;  // the path its "%s" names
  std::vector<FootprintEntry> places;  // what the change writes (also on a dry run)
  std::string journal;        // the journal's name; empty when nothing changed
  bool rolledBack = false;    // the change failed and its places were put back
};

using GameWriter = bool (*)(void* context);

// `failureMessage` is the writer's own message when it fails. With `dryRun`, only the places are
// worked out.
GameChangeOutcome RunJournalledGameChange(const std::string& gameFolder, GameWriter write, void* context,
                                          unsigned failureMessage, const std::vector<std::string>& wholeFiles = {},
                                          bool dryRun = false);
// The same for a writer whose places are known beforehand (run once).
GameChangeOutcome RunJournalledGameChangeAt(const std::string& gameFolder, const std::vector<FootprintEntry>& places,
                                            GameWriter write, void* context, unsigned failureMessage,
                                            bool dryRun = false);
