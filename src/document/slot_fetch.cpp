/*
 * Fetches a graphic's pixels in single attempts. FetchOnce picks the callback by the slot's state
 * and, on failure, names the kind, which selects both the message and the repair. The repair
 * changes the state behind the slot's pointers, so the next attempt takes another branch although
 * `slot` itself is const.
 */
#include "document/slot_fetch.h"

#include <cstring>

namespace {

bool Convert(const SlotRef& slot, const SlotFetchCallbacks& callbacks, void* image) {
  if (!callbacks.convertPartner || !CanConvertFromPartner(slot)) return false;
  std::string workPath;
  if (!callbacks.convertPartner(callbacks.context, slot, image, workPath)) return false;
  StoreConversionPath(slot, workPath);  // a path that does not fit just means "convert again"
  return true;
}

bool ReadBitmap(const SlotRef& slot, const SlotFetchCallbacks& callbacks, void* image) {
  return callbacks.readBitmap && callbacks.readBitmap(callbacks.context, slot, slot.path, image);
}

// One attempt from the slot's current state; on failure `failure` says which kind.
bool FetchOnce(const SlotRef& slot, const SlotFetchCallbacks& callbacks, uint32_t documentVersion,
               void* image, bool& hasImage, SlotFailure& failure) {
  hasImage = false;
  switch (*slot.state) {
    case SLOT_EMPTY:
      return true;
    case SLOT_FILE:
      // The kind is set before the attempt, so that a false result already carries it.
      failure = SLOT_FAILURE_BITMAP;
      return hasImage = ReadBitmap(slot, callbacks, image);
    case SLOT_CONVERTED:
      failure = SLOT_FAILURE_CONVERSION;
      if (slot.path[0] != '\0') {
        if (ReadBitmap(slot, callbacks, image)) return hasImage = true;
        // Forgetting the path keeps a later fetch from trying the unreadable file again if the
        // conversion below fails too. The whole buffer is cleared, so slot.path must have
        // PATH_CAPACITY bytes.
        std::memset(slot.path, 0, PATH_CAPACITY);
      }
      return hasImage = Convert(slot, callbacks, image);
    case SLOT_GAME:
      failure = SLOT_FAILURE_GAME;
      return hasImage = callbacks.readGame && callbacks.readGame(callbacks.context, slot, image);
    default:
      // SLOT_CARSET, and any state value the car-set format would hold a block for.
      failure = SLOT_FAILURE_CARSET;
      if (documentVersion == 0 || !callbacks.readCarSet) return false;
      return hasImage = callbacks.readCarSet(callbacks.context, slot, image);
  }
}

}  // namespace

bool FetchSlotImage(const SlotRef& slot, const SlotFetchCallbacks& callbacks,
                    const SlotFetchOptions& options, void* image, bool& hasImage) {
  for (int attempt = 0; attempt < SLOT_FETCH_ATTEMPT_LIMIT; ++attempt) {
    SlotFailure failure = SLOT_FAILURE_BITMAP;
    if (FetchOnce(slot, callbacks, options.documentVersion, image, hasImage, failure)) return true;
    if (options.askMessages && options.showMessage)
      options.showMessage(options.messageContext, SlotFailureMessage(failure));
    // Without repair the slot would be unchanged, so a second attempt is not made.
    if (!options.askRepair) return false;
    RepairSlotAfterFailure(slot, failure, options.documentVersion);
  }
  hasImage = false;
  return false;
}
