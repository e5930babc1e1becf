#pragma once
// The cars page without its window: the car textures' fetch and conversion (the operations the
// save and the transfer call too), and the number-placement fields.
#include <cstdint>
#include <string>

#include "document/app_state.h"
#include "document/slot_fetch.h"

constexpr int CAR_TEXTURE_WIDTH = 256;
constexpr int CAR_TEXTURE_ROWS = 384;
constexpr int CAR_BAND_ROWS = 128;  // left side, front, right side, top to bottom
constexpr int CAR_BAND_COUNT = 3;

// FetchCarImage: the pixels of team `team`'s car slot in the variant into `destination` (a
// 256 x 384 PackedDib of the variant); an empty slot succeeds with `hasImage` false and the
// destination untouched. Messages (1021, 1023, 1060) go to `sink` with `showErrors`; with
// `fallBack` a failing slot is repaired and fetched again.
bool FetchCarImage(AppState& app, uint8_t* destination, int team, GraphicsVariant variant, bool fallBack,
                   bool showErrors, SlotMessageSink sink, void* sinkContext, bool& hasImage);
// ConvertCarImage: the other variant of `sourceVariant` made from `source` (or the slot's pixels
// when null) into `destination`; that slot becomes SLOT_CONVERTED with "%s\Car%.2d%d.tmp".
bool ConvertCarImage(AppState& app, uint8_t* destination, const uint8_t* source, GraphicsVariant sourceVariant,
                     int team);

// --- Number-placement fields ---------------------------------------------------------------------

// The fields of one side: destination x, y; the shown car's source x, y, width, height.
constexpr int PLACEMENT_FIELD_COUNT = 18;  // 6 destinations, 12 sources of the shown car
constexpr int PLACEMENT_FIELD_CHARS = 3;

// What a field's text stores: an unsigned number read from its start (anything else reads as 0),
// limited to `limit`.
uint16_t PlacementFieldValue(const std::string& text, uint16_t limit);
// Whether the team's placement can be edited: one of its two car slots holds an image.
bool TeamHasCarImage(const TeamRecord& team);

// The texture band (0..2) under a point at `y` of a preview from `top` to `bottom`; -1 outside.
int CarBandAt(int y, int top, int bottom);
