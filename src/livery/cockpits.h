#pragma once
// The cockpits page without its window: the cockpit graphics' fetch and conversion (the
// operations the save and the transfer call too). The Software cockpit is the top 64 rows of the
// Hardware one; the conversion to Hardware completes it from HCOCKPIT.DAT beside the program.
#include <cstdint>

#include "document/app_state.h"
#include "document/slot_fetch.h"

constexpr int COCKPIT_IMAGE_WIDTH = 256;
inline int CockpitRows(GraphicsVariant variant) { return variant == VARIANT_SOFTWARE ? 64 : 256; }

// FetchCockpitImage: as FetchCarImage, for team `team`'s cockpit (256 x 64 or 256 x 256).
bool FetchCockpitImage(AppState& app, uint8_t* destination, int team, GraphicsVariant variant, bool fallBack,
                       bool showErrors, SlotMessageSink sink, void* sinkContext, bool& hasImage);
// ConvertCockpitImage: the other variant made into `destination`, its slot SLOT_CONVERTED with
// "%s\Cpit%.2d%d.tmp". Software to Hardware needs the template (read, or built from the game's
// second cockpit and saved as HCOCKPIT.DAT when missing or unreadable).
bool ConvertCockpitImage(AppState& app, uint8_t* destination, const uint8_t* source, GraphicsVariant sourceVariant,
                         int team);
