/*
 * Binds the shared livery fetch and conversion to the car graphic, and adds the arithmetic behind
 * the placement fields and the preview's texture bands.
 */
#include "livery/cars.h"

#include <cctype>

#include "livery/livery_graphic.h"

bool FetchCarImage(AppState& app, uint8_t* destination, int team, GraphicsVariant variant, bool fallBack,
                   bool showErrors, SlotMessageSink sink, void* sinkContext, bool& hasImage) {
  return FetchLiveryImage(app, GRAPHIC_CAR, team, variant, destination, fallBack, showErrors, sink, sinkContext,
                          hasImage);
}

bool ConvertCarImage(AppState& app, uint8_t* destination, const uint8_t* source, GraphicsVariant sourceVariant,
                     int team) {
  return ConvertLiveryImage(app, GRAPHIC_CAR, team, sourceVariant, source, destination);
}

uint16_t PlacementFieldValue(const std::string& text, uint16_t limit) {
  unsigned value = 0;
  for (char c : text) {
    // Stopping at the first non-digit makes "12a" read as 12, and "" or "-5" as 0.
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > limit) return limit;  // the field holds three characters, but keep it bounded anyway
  }
  return static_cast<uint16_t>(value);
}

bool TeamHasCarImage(const TeamRecord& team) {
  return team.carState[VARIANT_SOFTWARE] != SLOT_EMPTY || team.carState[VARIANT_HARDWARE] != SLOT_EMPTY;
}

int CarBandAt(int y, int top, int bottom) {
  if (bottom <= top || y < top || y >= bottom) return -1;
  // Multiplying before dividing keeps the fraction: with top 0 and bottom 192, y 100 gives 300 /
  // 192 = 1 and y 191 gives 573 / 192 = 2.
  return (y - top) * CAR_BAND_COUNT / (bottom - top);
}
