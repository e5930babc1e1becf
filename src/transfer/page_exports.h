#pragma once
// The pages' "Exporter" buttons as journalled changes of the game: a livery, cockpit or pit-stand
// sheet into its JAM file, the pit order into the executable. Each is listed by `restore` and
// undone by it, and a failure leaves the game's file as it was.
#include <cstdint>

#include "document/app_state.h"
#include "document/slots.h"
#include "transfer/game_change.h"

GameChangeOutcome ExportLiveryJournalled(const AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant,
                                         const uint8_t* image, unsigned failureMessage);
GameChangeOutcome WritePitOrderJournalled(AppState& app, unsigned failureMessage);
