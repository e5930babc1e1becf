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

// Which stored image stopped a save, when an image was the cause.
struct CarSetSaveFailure {
  bool imageFailed = false;
  CarSetSection section = SECTION_CARS;
  int index = 0;  // team, tyre set or 0
  GraphicsVariant variant = VARIANT_SOFTWARE;
};

// The number of progress steps of a save: every non-empty slot (converted ones included) and
// every helmet sheet held. The caller sets progressTotal to it before opening the progress window
// and opens the window only when it is above 0.
int CarSetSaveStepCount(const AppState& app);

// Writes the document to `path`: into a new work file beside it, which then replaces `path` in
// one rename, so that `path` names the old file or the complete new one at every moment (a failed
// or interrupted save leaves the old file whole and, on failure, no work file). Slots still held
// in the document's own file are copied from it block by block as stored; the others are fetched,
// compressed and written one at a time. Saving over the document's own file therefore keeps its
// images. Progress: the target's name as the file, one group per section and variant
// ("Compression %s." with the group's item text), a counter per group and one step per non-empty
// slot. On success: documentVersion 110, documentPath = `path`, an unchanged document and the
// slots normalised (NormaliseSlotsAfterSave); on failure the document is as it was, and `failure`
// (when given) names the image that could not be had, if one was the cause.
CarSetSaveResult SaveCarSet(AppState& app, const std::string& path, const ProgressReporter* progress = nullptr,
                            const CarSetImageSource* source = nullptr, CarSetSaveFailure* failure = nullptr);

// Only the writing: the car set into a new file at `filePath` (created or truncated), with the
// trailer. The document is not changed. False on any failure (the file is then incomplete).
// How many pictures a save compresses in the background at once: 0 compresses each on the save's
// own thread; below 0 (the default), as many as the processor runs at once less one, up to four.
// The file's bytes are the same whatever the number.
void UsePictureEncodersForTesting(int count);

bool WriteCarSetFile(AppState& app, const std::string& filePath, const ProgressReporter* progress,
                     const CarSetImageSource* source, CarSetSaveFailure* failure = nullptr);
