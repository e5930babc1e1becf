/*
 * Binds the shared livery fetch and conversion to the cockpit graphic and passes their results
 * through unchanged.
 */
#include "livery/cockpits.h"

#include "livery/livery_graphic.h"

bool FetchCockpitImage(AppState& app, uint8_t* destination, int team, GraphicsVariant variant, bool fallBack,
                       bool showErrors, SlotMessageSink sink, void* sinkContext, bool& hasImage) {
  return FetchLiveryImage(app, GRAPHIC_COCKPIT, team, variant, destination, fallBack, showErrors, sink, sinkContext,
                          hasImage);
}

bool ConvertCockpitImage(AppState& app, uint8_t* destination, const uint8_t* source, GraphicsVariant sourceVariant,
                         int team) {
  // The shared conversion takes the source before the destination, the reverse of this function's
  // own order.
  return ConvertLiveryImage(app, GRAPHIC_COCKPIT, team, sourceVariant, source, destination);
}
