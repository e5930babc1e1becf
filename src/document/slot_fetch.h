#pragma once
// The one way every page gets a graphic's pixels from its slot (FetchSlotImage). The page supplies
// the readers for its graphic; this file decides which one to call, what to report and how to
// repair the slot. The image is opaque here: the callbacks know what `image` points at.
#include <cstdint>
#include <string>

#include "document/slots.h"

struct SlotFetchCallbacks {
  void* context = nullptr;
  // SLOT_FILE, and SLOT_CONVERTED with a path: read the bitmap file `path` into `image`.
  bool (*readBitmap)(void* context, const SlotRef& slot, const char* path, void* image) = nullptr;
  // SLOT_CONVERTED without a path: convert the partner variant's pixels into `image`, write them
  // to the page's working file and give its path in `workPath` (empty when none was written).
  bool (*convertPartner)(void* context, const SlotRef& slot, void* image,
                         std::string& workPath) = nullptr;
  // SLOT_GAME: read the graphic from the installed game's file.
  bool (*readGame)(void* context, const SlotRef& slot, void* image) = nullptr;
  // SLOT_CARSET: read the graphic from the current car-set file.
  bool (*readCarSet)(void* context, const SlotRef& slot, void* image) = nullptr;
};
// A missing callback counts as a failure of its kind.

// Receives the string number of each failure message while messages are asked for.
using SlotMessageSink = void (*)(void* context, unsigned stringId);

struct SlotFetchOptions {
  bool askMessages = false;  // report each failure (1021, 1023, 1060) through showMessage
  bool askRepair = false;    // after a failure, repair the slot and fetch again
  uint32_t documentVersion = 0;  // AppState::documentVersion: 0 = no car-set file to fall back to
  SlotMessageSink showMessage = nullptr;
  void* messageContext = nullptr;
};

// Attempts one fetch needs at most: a repair moves a slot to SLOT_CARSET or SLOT_EMPTY, a failed
// SLOT_CARSET goes to SLOT_EMPTY, and SLOT_EMPTY cannot fail.
constexpr int SLOT_FETCH_ATTEMPT_LIMIT = 3;

// Gets the slot's pixels into `image`. True on success; `hasImage` then tells whether `image` was
// filled (false for SLOT_EMPTY: success with no image, `image` untouched). False on failure
// (`hasImage` false), after the failure's message when askMessages is set; with askRepair the
// slot is repaired (RepairSlotAfterFailure) and fetched again, so with repair the result is only
// false if a repaired slot still fails within SLOT_FETCH_ATTEMPT_LIMIT attempts, which the repair
// rules do not allow.
//
// SLOT_CONVERTED: a readable working file is used as it is; when the working file cannot be read
// (it is only a cache of the conversion) the path is forgotten and the conversion made again
// before anything counts as failed. The conversion's new working file is stored in the slot.
// A SLOT_CARSET slot of an untitled document (documentVersion 0) fails as a car-set failure
// without reading anything, and a conversion without a usable partner (none, empty, itself
// converted) fails as a conversion failure without calling convertPartner.
bool FetchSlotImage(const SlotRef& slot, const SlotFetchCallbacks& callbacks,
                    const SlotFetchOptions& options, void* image, bool& hasImage);
