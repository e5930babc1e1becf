#include "transfer/export_worker.h"

#include <algorithm>
#include <new>
#include <vector>

#include "graphics/jam_names.h"
#include "livery/slot_sources.h"
#include "platform/file_system.h"
#include "platform/run_mark.h"
#include "resources/ids_game.h"
#include "resources/ids_graphics.h"
#include "resources/ids_progress.h"
#include "resources/ids_shell.h"
#include "resources/ids_transfer.h"
#include "transfer/export_footprint.h"
#include "transfer/export_journal.h"
#include "transfer/transfer_options.h"

namespace {

constexpr size_t ARCHIVE_WORK_SIZE = 65536;

// One step of the worker over a run of item boxes.
struct ItemStep {
  // This number is what a failure reports as failedStep, and it also selects the message in
  // ExportStepMessage.
  int step;
  TransferKind kind;
  GraphicsVariant variant;
  unsigned progressItem;
};

// Rows run from top to bottom. Step 5 has no row because it works on teams rather than boxes;
// RunExportWorker starts it on reaching the row of step 6, so that row must stay even if its own
// work changes.
constexpr ItemStep ITEM_STEPS[] = {
    {3, TK_CAR, VARIANT_SOFTWARE, PROGRESS_ITEM_CARS_SOFTWARE},
    {4, TK_CAR, VARIANT_HARDWARE, PROGRESS_ITEM_CARS_HARDWARE},
    {6, TK_HELMETS, VARIANT_SOFTWARE, PROGRESS_ITEM_HELMETS_SOFTWARE},
    {7, TK_HELMETS, VARIANT_HARDWARE, PROGRESS_ITEM_HELMETS_HARDWARE},
    {8, TK_TYRE_TEXTURE, VARIANT_SOFTWARE, PROGRESS_ITEM_TYRES_SOFTWARE},
    {9, TK_TYRE_TEXTURE, VARIANT_HARDWARE, PROGRESS_ITEM_TYRES_HARDWARE},
    {10, TK_RAIN_TYRE, VARIANT_HARDWARE, PROGRESS_ITEM_RAIN_TYRES},
    {11, TK_COCKPIT, VARIANT_SOFTWARE, PROGRESS_ITEM_COCKPITS_SOFTWARE},
    {12, TK_COCKPIT, VARIANT_HARDWARE, PROGRESS_ITEM_COCKPITS_HARDWARE},
    {13, TK_PIT_CREW, VARIANT_SOFTWARE, PROGRESS_ITEM_PIT_CREW_SOFTWARE},
    {14, TK_PIT_CREW, VARIANT_HARDWARE, PROGRESS_ITEM_PIT_CREW_HARDWARE},
    {15, TK_PIT_STAND, VARIANT_SOFTWARE, PROGRESS_ITEM_PIT_STAND_SOFTWARE},
    {16, TK_PIT_STAND, VARIANT_HARDWARE, PROGRESS_ITEM_PIT_STAND_HARDWARE},
    {17, TK_DRIVER_MENU, VARIANT_HARDWARE, PROGRESS_ITEM_DRIVER_MENUS},
};

struct Worker {
  AppState& app;
  const uint8_t* options;
  const TransferOperations& ops;
  const ProgressReporter* progress;
  ProgressReporter quiet;  // the same window without steps: the worker counts one step per box
  int failedStep = 0;
  const std::vector<int>* leaveAlone = nullptr;  // pictures the game already holds
  ExportJournal* journal = nullptr;

  bool Fail(int step) {
    failedStep = step;
    // Only step 1 keeps a message that its operation has already set. For later steps the step's
    // own message replaces it: a failure in step 6 ends with IDS_OUT_OF_MEMORY whatever the
    // operation left there.
    if (app.pendingMessage == 0 || step != 1) app.pendingMessage = ExportStepMessage(step);
    return false;
  }
  const ProgressReporter* JamProgress() const { return progress ? &quiet : nullptr; }
};

// JAM geometry of the graphics written with JamWrite: rows, images, JamId.
struct JamTarget {
  int rows, images, jamId;
};

// Cars and cockpits get one JamId per index, counted up from the first of their range, while the
// pit stands share a single id. The row count of a cockpit depends on the variant: 64 for
// Software, 256 for Hardware. The default is not reached through WriteItem, which sends only these
// three kinds here.
JamTarget JamTargetOf(const TransferBox& box) {
  switch (box.kind) {
    case TK_CAR: return {384, 3, JAM_ID_LIVERY_FIRST + box.index};
    case TK_COCKPIT: return {box.variant == VARIANT_SOFTWARE ? 64 : 256, 1, JAM_ID_COCKPIT_FIRST + box.index};
    case TK_PIT_STAND: return {176, 11, JAM_ID_PIT_STANDS};
    default: return {0, 0, -1};
  }
}

// Fetch and JamWrite, for cars, cockpits and pit stands.
bool WriteJamItem(Worker& w, const TransferBox& box) {
  if (!w.ops.fetchImage || !w.ops.writeJam) return false;
  const SlotRef slot = TransferBoxSlot(w.app, box);
  // The buffer is sized from the slot's graphic and variant before fetchImage fills it. A size of
  // zero counts as a failure, so nothing is fetched or written.
  std::vector<uint8_t> image(GraphicDibSize(slot.graphic, slot.variant));
  if (image.empty() || !w.ops.fetchImage(w.ops.context, w.app, slot, image.data())) return false;
  const JamTarget target = JamTargetOf(box);
  return w.ops.writeJam(w.ops.context, w.app, image.data(), target.rows, target.images, target.jamId, box.variant,
                        w.JamProgress());
}

// An operation left unset makes the box fail instead of being skipped, because the null test comes
// first in each condition. TK_DATA has no writer here and also returns false.
bool WriteItem(Worker& w, const TransferBox& box) {
  const TransferOperations& ops = w.ops;
  switch (box.kind) {
    case TK_CAR:
    case TK_COCKPIT:
    case TK_PIT_STAND: return WriteJamItem(w, box);
    case TK_HELMETS: return ops.writeHelmets && ops.writeHelmets(ops.context, w.app, box.variant, w.JamProgress());
    case TK_TYRE_TEXTURE:
      return ops.writeTyreTexture && ops.writeTyreTexture(ops.context, w.app, box.index, box.variant, w.JamProgress());
    case TK_RAIN_TYRE: return ops.writeRainTyre && ops.writeRainTyre(ops.context, w.app, box.index, w.JamProgress());
    case TK_PIT_CREW:
      return ops.writePitCrew && ops.writePitCrew(ops.context, w.app, box.index, box.variant, w.JamProgress());
    case TK_DRIVER_MENU: return ops.writeTeamMenu && ops.writeTeamMenu(ops.context, w.app, box.index, w.JamProgress());
    case TK_DATA: break;
  }
  return false;
}

// A box of the step is worked on when selected and, for the helmets and the pit stands, when its
// variant holds something (the dialog cannot select an empty item; the command line is limited
// the same way before it gets here).
bool BoxTaken(Worker& w, const TransferBox& box) {
  if (!Selected(w.options, box.box)) return false;
  if (box.kind == TK_HELMETS) return w.app.helmetsPresent[box.variant] != 0;
  if (box.kind == TK_PIT_STAND) return w.app.pitStands[box.variant].state != SLOT_EMPTY;
  return true;
}

bool LeftAlone(const Worker& w, const TransferBox& box) { return BoxListed(w.leaveAlone, box.box); }

bool RunItemStep(Worker& w, const ItemStep& step) {
  std::vector<TransferBox> boxes;
  for (const TransferBox& box : TransferBoxes())
    if (box.kind == step.kind && box.variant == step.variant && BoxTaken(w, box) && !LeftAlone(w, box))
      boxes.push_back(box);
  if (boxes.empty()) return true;
  ReportAction(w.progress, PROGRESS_TEMPLATE_EXPORT, step.progressItem);
  if (step.kind == TK_DRIVER_MENU) ReportFile(w.progress, "", PROGRESS_NAME_MENU_ARCHIVE);
  for (const TransferBox& box : boxes) {
    if (step.kind == TK_DRIVER_MENU) ReportCounter(w.progress, box.index + 1, TEAM_COUNT);
    ReportStep(w.progress, 1);
    if (TransferBoxIsGameSlot(w.app, box)) continue;  // the game already holds it
    if (!WriteItem(w, box)) return w.Fail(step.step);
  }
  return true;
}

bool RunNumberPlacement(Worker& w) {
  if (!Selected(w.options, DATA_GROUP_NUMBER_PLACEMENT)) return true;
  for (int t = 0; t < TEAM_COUNT; ++t) {
    const bool software = Selected(w.options, 100 + t) && w.app.teams[t].carState[0] != SLOT_EMPTY;
    const bool hardware = Selected(w.options, 200 + t) && w.app.teams[t].carState[1] != SLOT_EMPTY;
    if (!software && !hardware) continue;
    if (w.app.teams[t].numberPlacementSet == 0) continue;  // never set: the game keeps its own
    if (!w.ops.writeNumberPlacement || !w.ops.writeNumberPlacement(w.ops.context, w.app, t)) return w.Fail(5);
  }
  return true;
}

// The selected pictures the game already holds, and in `written` the selection without them (with
// the data groups kept), which tells whether anything is left to write at all.
std::vector<int> PicturesTheGameHolds(AppState& app, const uint8_t* options, const TransferOperations& ops,
                                      std::vector<uint8_t>& written) {
  written.assign(options, options + TRANSFER_OPTIONS_SIZE);
  std::vector<int> held;
  if (!ops.gameHoldsPicture) return held;
  for (const TransferBox& box : TransferBoxes()) {
    if (box.kind == TK_DATA || !Selected(options, box.box) || TransferBoxIsGameSlot(app, box)) continue;
    if (!ops.gameHoldsPicture(ops.context, app, box.box)) continue;
    held.push_back(box.box);
    written[box.box] = 0;
  }
  return held;
}

}  // namespace

std::vector<int> PicturesTheGameHolds(AppState& app, const uint8_t* options, const TransferOperations& ops) {
  std::vector<uint8_t> written;
  return PicturesTheGameHolds(app, options, ops, written);
}

// The helmets' steps (6, 7) fail on their JAM files (a damaged one, a full disk), and that is what
// they say; a memory failure in any step gives IDS_OUT_OF_MEMORY on its own (RunExportWorker).
unsigned ExportStepMessage(int step) {
  switch (step) {
    case 1:
    case 2:
    case 5: return IDS_GAME_WRITE_FAILED;
    case 17: return IDS_ARCHIVE_WRITE_FAILED;
    default: return IDS_JAM_WRITE_FAILED;
  }
}

bool PrepareExport(AppState& app, const uint8_t* options, const TransferOperations& ops, ExportJournal* journal,
                   const std::string& journalStamp, const ProgressReporter* progress,
                   const std::vector<int>* leaveAlone) {
  app.pendingMessage = 0;
  if (!AnythingSelected(options)) {
    app.pendingMessage = IDS_NOTHING_TO_EXPORT;
    return false;
  }
  const std::vector<FootprintEntry> footprint = ExportFootprint(app, options, leaveAlone);
  if (!FirstLinkedPlace(app.gameFolder, footprint).empty()) {
    app.pendingMessage = IDS_PLACE_THROUGH_LINK;
    return false;
  }
  if (journal && !WriteExportJournal(app.gameFolder, footprint, journalStamp, *journal)) {
    app.pendingMessage = IDS_JOURNAL_WRITE_FAILED;
    return false;
  }
  bool anyMenu = false;
  for (const TransferBox& box : TransferBoxes())
    if (box.kind == TK_DRIVER_MENU && Selected(options, box.box)) anyMenu = true;
  if (anyMenu) {
    std::vector<uint8_t> work;
    try {
      work.resize(ARCHIVE_WORK_SIZE);
    } catch (...) {
      app.pendingMessage = IDS_OUT_OF_MEMORY;
      return false;
    }
    if (journal && !BeginJournalStep(*journal, 0)) {
      app.pendingMessage = IDS_JOURNAL_WRITE_FAILED;
      return false;
    }
    if (!ops.ensureArchiveExpanded ||
        !ops.ensureArchiveExpanded(ops.context, app, work.data(), work.size(), progress)) {
      app.pendingMessage = IDS_ARCHIVE_WRITE_FAILED;
      return false;
    }
    if (journal && !EndJournalStep(*journal, 0)) {
      app.pendingMessage = IDS_JOURNAL_WRITE_FAILED;
      return false;
    }
  }
  app.progressTotal = CountSelectedItems(options);
  if (leaveAlone)  // the worker passes over these without a step
    for (int box : *leaveAlone)
      if (Selected(options, box)) --app.progressTotal;
  return true;
}

namespace {

// A step between its marks in the journal's progress file: a kill in the middle of it leaves a
// journal that still tells the export's own content from anyone else's.
template <typename Run>
bool JournalledStep(Worker& w, int step, Run run) {
  if (w.journal && !BeginJournalStep(*w.journal, step)) {
    w.failedStep = step;
    w.app.pendingMessage = IDS_JOURNAL_WRITE_FAILED;
    return false;
  }
  if (!run()) return false;
  if (w.journal && !EndJournalStep(*w.journal, step)) {
    w.failedStep = step;
    w.app.pendingMessage = IDS_JOURNAL_WRITE_FAILED;
    return false;
  }
  return true;
}

bool RunSteps(Worker& w) {
  const TransferOperations& ops = w.ops;
  AppState& app = w.app;
  // Step 1: the team and driver tables, even with the empty set (the save-state trailer).
  if (!JournalledStep(w, 1, [&] {
        return (ops.exportTables && ops.exportTables(ops.context, app, SelectedGameTables(w.options))) || w.Fail(1);
      }))
    return false;
  // Step 2: the season settings.
  if (Selected(w.options, DATA_GROUP_SEASON) &&
      !JournalledStep(w, 2, [&] { return (ops.exportSeason && ops.exportSeason(ops.context, app)) || w.Fail(2); }))
    return false;
  for (const ItemStep& step : ITEM_STEPS) {
    // Step 5 comes between the cars and the helmets.
    if (step.step == 6 && !JournalledStep(w, 5, [&] { return RunNumberPlacement(w); })) return false;
    if (!JournalledStep(w, step.step, [&] { return RunItemStep(w, step); })) return false;
  }
  return true;
}

}  // namespace

bool RunExportWorker(AppState& app, const uint8_t* options, const TransferOperations& ops,
                     const ProgressReporter* progress, int* failedStep, const std::vector<int>* leaveAlone,
                     ExportJournal* journal) {
  Worker w{app, options, ops, progress, progress ? *progress : ProgressReporter{}};
  w.quiet.step = nullptr;
  w.leaveAlone = leaveAlone;
  w.journal = journal;
  bool ok = false;
  try {
    ok = RunSteps(w);
  } catch (const std::bad_alloc&) {
    // A picture's buffers did not fit: the export stops with the message, like any other failure.
    app.pendingMessage = IDS_OUT_OF_MEMORY;
    if (w.failedStep == 0) w.failedStep = -1;
    ok = false;
  }
  if (failedStep) *failedStep = w.failedStep;
  return ok;
}

namespace {

// The first file of the export that another program holds open against writers.
std::string FirstHeldFile(AppState& app, const uint8_t* options) {
  for (const FootprintEntry& entry : ExportFootprint(app, options))
    if (FileIsInUse(entry.path)) return entry.path;
  return {};
}

// An export that changed nothing keeps no journal: there is nothing to put back.
void DropJournalOfNoChange(ExportOutcome& outcome) {
  if (!outcome.gameChanged && outcome.journal.finished && DeleteExportJournal(outcome.journal))
    outcome.journalWritten = false;
}

}  // namespace

ExportOutcome ExportToGame(AppState& app, const uint8_t* options, const TransferOperations& ops,
                           const ProgressReporter* progress, void (*beforeWorker)(void* context), void* context) {
  ExportOutcome outcome;
  // What killed runs left half-written beside the game's files and in the journals goes first.
  RemoveDeadRunTemporaries(app.gameFolder, GAME_FOLDER_LEVELS);
  RemoveDeadRunTemporaries(JournalRoot(app.gameFolder), GAME_FOLDER_LEVELS);
  // A held file is found before anything is written: the export refuses and changes nothing,
  // instead of failing half-way on it.
  outcome.heldFile = FirstHeldFile(app, options);
  if (!outcome.heldFile.empty()) {
    outcome.message = IDS_GAME_WRITE_FAILED;
    return outcome;
  }
  std::vector<uint8_t> written;
  outcome.picturesLeftAlone = PicturesTheGameHolds(app, options, ops, written);
  if (AnythingSelected(options) && !AnythingSelected(written.data())) {  // the game holds it all already
    app.pendingMessage = 0;
    outcome.succeeded = true;
    return outcome;
  }
  if (!PrepareExport(app, options, ops, &outcome.journal, JournalStampNow(), progress, &outcome.picturesLeftAlone)) {
    outcome.journalWritten = !outcome.journal.folder.empty() && FolderExists(outcome.journal.folder);
    if (outcome.journalWritten) {
      FinishExportJournal(outcome.journal, false);
      outcome.gameChanged = JournalShowsChanges(outcome.journal);
      DropJournalOfNoChange(outcome);
    }
    outcome.message = app.pendingMessage;
    if (!outcome.gameChanged) outcome.heldFile = FirstHeldFile(app, options);  // taken meanwhile
    outcome.messageDetail = app.pendingMessage == IDS_PLACE_THROUGH_LINK
                                ? FirstLinkedPlace(app.gameFolder, ExportFootprint(app, options))
                                : std::string();
    return outcome;
  }
  outcome.journalWritten = true;
  if (beforeWorker) beforeWorker(context);
  outcome.succeeded = RunExportWorker(app, options, ops, progress, &outcome.failedStep, &outcome.picturesLeftAlone,
                                      &outcome.journal);
  const bool finished = FinishExportJournal(outcome.journal, outcome.succeeded);
  outcome.gameChanged = JournalShowsChanges(outcome.journal);
  if (!finished) {
    // The game holds the export, but its journal does not say so completely: not a success.
    outcome.succeeded = false;
    if (app.pendingMessage == 0) app.pendingMessage = IDS_JOURNAL_NOT_FINISHED;
  } else {
    DropJournalOfNoChange(outcome);
  }
  if (!outcome.succeeded) outcome.message = app.pendingMessage != 0 ? app.pendingMessage : IDS_GAME_WRITE_FAILED;
  if (!outcome.succeeded && !outcome.gameChanged) outcome.heldFile = FirstHeldFile(app, options);
  return outcome;
}
