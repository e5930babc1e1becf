#pragma once
// The undo history of the car set: the one record of every change to the document, whatever page
// made it.
//
// The history keeps the states of the document one after the other. A state is what the car set
// holds — the eleven team records, the helmet sheets, the pit stands, the tyre sets, the season,
// the information text — and the content of every working file that a picture slot names (the
// program rewrites its working files in place, so a path alone would not bring the old picture
// back). Each part is kept once: a state shares with its neighbour every part that did not change,
// so a step costs what it changed, and a picture is held once however many states show it.
//
// Pages do not keep histories of their own: every change marks the document changed through one
// call (RecordDocumentChange), which compares the document with the last state and records a step
// when something differs. The changed mark follows the history: back at the state of the last
// open, new or save, the document is unchanged again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/app_state.h"

// Where a step shows: the page and the team it concerns (the shell's numbers; the history only
// hands them back).
struct UndoPlace {
  int page = 0;
  int team = 0;
  int view = 0;  // what the page showed (its variant), as the page numbers it; 0 none
};

constexpr size_t DEFAULT_UNDO_BUDGET = 64u * 1024u * 1024u;

using UndoPart = std::shared_ptr<const std::vector<uint8_t>>;

struct UndoWorkFile {
  std::string path;
  UndoPart content;
};

struct UndoState {
  std::vector<UndoPart> parts;       // the car set's blocks, in a fixed order
  std::vector<UndoWorkFile> files;   // working files the slots name, by path
};

struct UndoStep {
  std::string name;    // the operation, in UTF-8 ("Enlever la voiture Software de Orso Corse")
  UndoPlace place;       // where it was made: Undo shows it
  UndoPlace placeAfter;  // what the page showed once it was done: Redo shows it
  int mergeKey = 0;    // non-zero: a following change with the same key and place joins this step
};

struct UndoHistory {
  std::vector<UndoState> states;  // states[i + 1] follows states[i] by steps[i]
  std::vector<UndoStep> steps;
  size_t current = 0;        // the state the document is in
  long long savedState = 0;  // the state the file holds; -1 once it has left the history
  size_t budget = DEFAULT_UNDO_BUDGET;
  bool mergeOpen = false;    // the top step may still take a following change with its key
};

// Forgets every step and takes the document as it is now as the first state, the one the file
// holds (after an open, a new car set or a save). Clears documentModified.
void ResetUndoHistory(UndoHistory& history, AppState& app);

enum UndoRecordResult {
  UNDO_RECORD_NO_CHANGE,      // the document is as the last state: nothing recorded
  UNDO_RECORD_NEW_STEP,       // a step was added
  UNDO_RECORD_MERGED,         // the change joined the top step (same field, typed on)
  UNDO_RECORD_DROPPED_OLDEST, // a step was added; the oldest steps went to stay in the budget
  UNDO_RECORD_TOO_LARGE,      // the change alone exceeds the budget: the history starts anew here
};

// Compares the document with the state it was last in and, when anything differs, records the
// change as a step named `name`, shown at `place`; steps that could be redone are forgotten. With
// a non-zero `mergeKey` equal to the top step's (and the same place), the change joins that step
// instead, so typing into one field is one step. Sets documentModified when a step was recorded or
// merged; leaves it alone otherwise.
UndoRecordResult RecordDocumentChange(UndoHistory& history, AppState& app, const std::string& name,
                                      UndoPlace place, int mergeKey = 0);

// The merge key of a change that belongs to the step just recorded (a page that stored more after
// it marked the change): it joins the top step whatever that step's key.
constexpr int UNDO_JOIN_TOP_STEP = -1;

// The page showed the step just recorded at `place` once it was done (a page may switch what it
// shows after its change). Ignored on another page or team: the user went elsewhere since.
void SetTopStepPlaceAfter(UndoHistory& history, UndoPlace place);

// Ends the top step's merging: the next change is a step of its own even with the same key.
void CloseUndoMerge(UndoHistory& history);

bool CanUndo(const UndoHistory& history);
bool CanRedo(const UndoHistory& history);
// The name of the step that Undo or Redo would take back or do again; empty when there is none.
std::string UndoStepName(const UndoHistory& history);
std::string RedoStepName(const UndoHistory& history);

// Puts the document back in the state before the last step (after it, for Redo), working files
// included, and gives the place that step concerns. The changed mark follows: cleared when the
// document is back in the state its file holds. False (nothing changed) when there is nothing to
// undo or redo, or when a working file could not be written back (the document is then left as it
// was and the step stays where it was).
bool UndoLastStep(UndoHistory& history, AppState& app, UndoPlace& place);
bool RedoNextStep(UndoHistory& history, AppState& app, UndoPlace& place);

// The memory the history holds: every part and working file content counted once.
size_t UndoHistoryBytes(const UndoHistory& history);
// A new budget; the oldest steps go at once when the history no longer fits.
void SetUndoBudget(UndoHistory& history, size_t bytes);
