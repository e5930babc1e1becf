#pragma once
// The export to the game: the preparation (nothing selected, the menu archive, the journal) and
// the worker's seventeen steps, each a named call of TransferOperations. The journal of
// export_journal.h is complete before the first write; the worker's first failure ends the export
// with the step's message, and the journal can then put the game back.
#include <cstdint>
#include <string>
#include <vector>

#include "document/app_state.h"
#include "platform/progress.h"
#include "transfer/export_journal.h"
#include "transfer/transfer_operations.h"

constexpr int EXPORT_STEP_COUNT = 17;

// The message of a failure in a step (1..17).
unsigned ExportStepMessage(int step);

// The preparation, in order: pendingMessage := 0; nothing selected -> 1091 "Rien à Exporter!";
// the journal (when `journal` is given; a failure -> 6401 and nothing is changed); the menu
// archive when a driver menu is selected (1002 without a work buffer, 1082 when it fails);
// progressTotal := the number of selected items. False with pendingMessage set on failure.
// Item boxes in `leaveAlone` are neither journalled nor counted in the progress.
bool PrepareExport(AppState& app, const uint8_t* options, const TransferOperations& ops, ExportJournal* journal,
                   const std::string& journalStamp, const ProgressReporter* progress,
                   const std::vector<int>* leaveAlone = nullptr);

// The selected item boxes whose picture the game already holds (GameHoldsPicture through `ops`):
// what an export of `options` leaves alone.
std::vector<int> PicturesTheGameHolds(AppState& app, const uint8_t* options, const TransferOperations& ops);

// The worker. False at the first failure, with pendingMessage set to the step's message (or left
// as the failing operation set it). `failedStep` receives the step (0 when none failed).
// Item boxes in `leaveAlone` (pictures the game already holds) are passed over without a write.
// With `journal`, each step is marked in the journal's progress file before and after it runs.
// A memory failure gives IDS_OUT_OF_MEMORY like any other failure.
bool RunExportWorker(AppState& app, const uint8_t* options, const TransferOperations& ops,
                     const ProgressReporter* progress, int* failedStep = nullptr,
                     const std::vector<int>* leaveAlone = nullptr, ExportJournal* journal = nullptr);

// What an export ended with.
struct ExportOutcome {
  bool succeeded = false;
  bool gameChanged = false;  // something of the game differs from its original (false when
                             // the export failed before writing)
  unsigned message = 0;      // the message to show on failure
  std::string messageDetail; // the path its "%s" names, when not the journals' folder
  ExportJournal journal;     // valid when journalWritten (an export that changed nothing keeps none)
  bool journalWritten = false;
  int failedStep = 0;
  // A file of the export that another program holds open against writers (Windows' sharing
  // rules), named below the message; the export then refused before writing anything, or
  // failed on it with nothing changed.
  std::string heldFile;
  // Selected pictures the game already held, left as they were (their item boxes).
  std::vector<int> picturesLeftAlone;
};

// Preparation, worker and journal end in one, for the command line and the tests. `beforeWorker`
// is called (when given) after the preparation and before the first step, for the progress
// window.
ExportOutcome ExportToGame(AppState& app, const uint8_t* options, const TransferOperations& ops,
                           const ProgressReporter* progress, void (*beforeWorker)(void* context) = nullptr,
                           void* context = nullptr);
