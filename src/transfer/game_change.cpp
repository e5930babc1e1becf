#include "transfer/game_change.h"

#include <algorithm>

#include "game/exe_access.h"
#include "platform/file_system.h"
#include "platform/run_mark.h"
#include "resources/ids_game.h"
#include "resources/ids_transfer.h"
#include "transfer/game_write_lock.h"

namespace {

constexpr int CHANGE_STEP = 1;

// The writer's planned ranges merged per file, and the whole files it names.
std::vector<FootprintEntry> PlacesOf(const std::vector<PlannedWrite>& plan, const std::vector<std::string>& wholeFiles) {
  std::vector<FootprintEntry> places;
  for (const std::string& file : wholeFiles) places.push_back(FootprintEntry{file, true, 0, 0, CHANGE_STEP, CHANGE_STEP});
  for (const PlannedWrite& write : plan) {
    bool merged = false;
    for (FootprintEntry& place : places) {
      if (place.path != write.path) continue;
      if (place.wholeFile) {
        merged = true;
        break;
      }
      if (write.offset <= place.offset + place.size && place.offset <= write.offset + write.size) {
        const uint64_t end = std::max(place.offset + place.size, write.offset + write.size);
        place.offset = std::min(place.offset, write.offset);
        place.size = end - place.offset;
        merged = true;
        break;
      }
    }
    if (!merged) places.push_back(FootprintEntry{write.path, false, write.offset, write.size, CHANGE_STEP, CHANGE_STEP});
  }
  return places;
}

bool PutAllBack(void*, const std::string&) { return true; }  // under the lock, every place is this change's

// The first place another program (the running game) holds open against writers: the change is
// refused before anything is kept or written, instead of failing half-way on it.
std::string FirstHeldPlace(const std::vector<FootprintEntry>& places) {
  for (const FootprintEntry& place : places)
    if (FileIsInUse(place.path)) return place.path;
  return {};
}

}  // namespace

GameChangeOutcome RunJournalledGameChange(const std::string& gameFolder, GameWriter write, void* context,
                                          unsigned failureMessage, const std::vector<std::string>& wholeFiles,
                                          bool dryRun) {
  GameChangeOutcome outcome;
  std::vector<PlannedWrite> plan;
  bool planned = true;
  if (wholeFiles.empty()) {
    PlanFileWrites(&plan);
    planned = write(context);
    PlanFileWrites(nullptr);
  }
  if (!planned) {
    outcome.places = PlacesOf(plan, wholeFiles);
    outcome.message = failureMessage;
    return outcome;
  }
  return RunJournalledGameChangeAt(gameFolder, PlacesOf(plan, wholeFiles), write, context, failureMessage, dryRun);
}

GameChangeOutcome RunJournalledGameChangeAt(const std::string& gameFolder, const std::vector<FootprintEntry>& places,
                                            GameWriter write, void* context, unsigned failureMessage, bool dryRun) {
  GameChangeOutcome outcome;
  outcome.places = places;
  for (FootprintEntry& place : outcome.places) place.step = place.lastStep = CHANGE_STEP;
  if (dryRun) {
    outcome.succeeded = true;
    return outcome;
  }
  // Without a game folder the journal and its lock would land in the current folder, shared with
  // whatever else runs there: refused before anything.
  if (gameFolder.empty()) {
    outcome.message = failureMessage ? failureMessage : IDS_GAME_WRITE_FAILED;
    return outcome;
  }
  // What killed runs left half-written beside the game's files and in the journals goes first.
  RemoveDeadRunTemporaries(gameFolder, GAME_FOLDER_LEVELS);
  RemoveDeadRunTemporaries(JournalRoot(gameFolder), GAME_FOLDER_LEVELS);
  outcome.messageDetail = FirstLinkedPlace(gameFolder, outcome.places);
  if (!outcome.messageDetail.empty()) {
    outcome.message = IDS_PLACE_THROUGH_LINK;
    return outcome;
  }
  const std::string held = FirstHeldPlace(outcome.places);
  if (!held.empty()) {
    NoteHeldFile(held);  // named below the writer's own message, with "nothing was changed"
    // A writer that says its own message (none given) never ran: the game's write message stands.
    outcome.message = failureMessage ? failureMessage : IDS_GAME_WRITE_FAILED;
    return outcome;
  }
  ScopedGameLock lock(gameFolder);
  if (!lock.Taken()) {
    outcome.message = GameLockMessage(lock.result);
    outcome.messageDetail = JournalRoot(gameFolder);
    return outcome;
  }
  ExportJournal journal;
  if (!WriteExportJournal(gameFolder, outcome.places, JournalStampNow(), journal)) {
    outcome.message = IDS_JOURNAL_WRITE_FAILED;
    outcome.messageDetail = JournalRoot(gameFolder);
    return outcome;
  }
  bool ok = BeginJournalStep(journal, CHANGE_STEP) && write(context);
  if (!ok) {
    RestoreReport report;
    outcome.rolledBack = RestoreExportJournal(gameFolder, journal, PutAllBack, nullptr, report);
    if (outcome.rolledBack) DeleteExportJournal(journal);
    else FinishExportJournal(journal, false);
    outcome.journal = outcome.rolledBack ? std::string() : journal.name;
    outcome.message = failureMessage;
    return outcome;
  }
  if (!EndJournalStep(journal, CHANGE_STEP) || !FinishExportJournal(journal, true)) {
    outcome.journal = journal.name;
    outcome.message = IDS_JOURNAL_NOT_FINISHED;
    outcome.messageDetail = JournalRoot(gameFolder);
    return outcome;
  }
  outcome.succeeded = true;
  if (JournalShowsChanges(journal)) outcome.journal = journal.name;
  else DeleteExportJournal(journal);
  return outcome;
}
