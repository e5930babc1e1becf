#pragma once
// Saving the document into a car-set file (SaveCarSet).
#include <cstdint>
#include <string>

#include "document/app_state.h"
#include "document/carset_format.h"
#include "platform/progress.h"

enum CarSetSaveResult {
  CARSET_SAVED,
  CARSET_SAVE_FAILED,        // nothing was changed; the caller shows 1047
  CARSET_SAVE_NOT_REPLACED,  // the new file was complete but could not replace the target:
                             // the caller beeps, then shows 1047
};

// Where the save takes the pixels of one slot. The default (no source given) fetches every slot
// through the slot sources without messages and without repair, on a copy of the slot, so the
// document's slots are never touched by a save that fails.
struct CarSetImageSource {
  void* context = nullptr;
  // Fills `image` (SectionDibSize bytes of the section and variant) with the slot's image.
  bool (*fetch)(void* context, AppState& app, CarSetSection section, int index, GraphicsVariant variant,
                uint8_t* image) = nullptr;
};

// The number of progress steps of a save: every non-empty slot (converted ones included) and
// every helmet sheet held. The caller sets progressTotal to it before opening the progress window
// and opens the window only when it is above 0.
int CarSetSaveStepCount(const AppState& app);

// Writes the document to `path`. When `path` exists the file is written to a work file in the
// working folder first and replaces `path` only once it is complete (the old file stays whole if
// anything fails); otherwise it is written directly and a partial file is deleted on failure.
// Images held in the current car-set file are read from it while the new one is written, so saving
// over the document's own file keeps them. Progress: the target's name as the file, one group per
// section and variant ("Compression %s." with the group's item text), a counter per group and one
// step per non-empty slot. On success: documentVersion 110, documentPath = `path`, an unchanged
// document and the slots normalised (NormaliseSlotsAfterSave); on failure the document is as it was.
CarSetSaveResult SaveCarSet(AppState& app, const std::string& path, const ProgressReporter* progress = nullptr,
                            const CarSetImageSource* source = nullptr);

// Only the writing: the car set into a new file at `filePath` (created or truncated), with the
// trailer. The document is not changed. False on any failure (the file is then incomplete).
bool WriteCarSetFile(AppState& app, const std::string& filePath, const ProgressReporter* progress,
                     const CarSetImageSource* source);
