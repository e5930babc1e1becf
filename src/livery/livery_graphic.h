#pragma once
// What the cars, cockpits and pit-stands pages do alike with their graphic: each is one JAM file of
// the game per team (cars, cockpits) or one sheet for all (pit stands), held in two slots, one per
// variant. The pages' buttons "Importer", "Exporter", "Charger", "Enlever" and "Générer" are these
// operations; the pages add only their views, and velarik-cli calls the same ones.
//
// None of these shows a message: a failure returns false and, where the caller has a choice of
// message, names it in `message` (a string number).
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/app_state.h"
#include "document/slot_fetch.h"
#include "document/slots.h"

// The three graphics: GRAPHIC_CAR, GRAPHIC_COCKPIT and GRAPHIC_PIT_STAND (index ignored).
struct LiveryShape {
  int width = 256;
  int rows = 0;     // of the variant
  int images = 0;   // in the game's JAM file
  int jamId = 0;    // of the graphic's JAM file
};
// False for a graphic that is none of the three.
bool LiveryShapeOf(SlotGraphic graphic, int index, GraphicsVariant variant, LiveryShape& shape);
// Bytes of the graphic's PackedDib in the variant.
size_t LiveryDibSize(SlotGraphic graphic, GraphicsVariant variant);

// The slot of the graphic (team `index`; ignored for pit stands).
SlotRef LiverySlot(AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant);

// FetchSlotImage of the graphic's slot into `image` (LiveryDibSize bytes): the pixels whatever the
// slot's state. With `showErrors` each failure's message (1021, 1023, 1060) goes to `sink`; with
// `fallBack` the slot is repaired and fetched again. `hasImage` is false for an empty slot.
bool FetchLiveryImage(AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant, uint8_t* image,
                      bool fallBack, bool showErrors, SlotMessageSink sink, void* sinkContext, bool& hasImage);

// "Générer": the other variant made from `sourceVariant`'s pixels (`source`, or fetched quietly when
// null) into `destination`, written to the graphic's working file; the produced slot becomes
// SLOT_CONVERTED with that file. Fails unless the source slot is SLOT_FILE, SLOT_GAME or SLOT_CARSET.
bool ConvertLiveryImage(AppState& app, SlotGraphic graphic, int index, GraphicsVariant sourceVariant,
                        const uint8_t* source, uint8_t* destination);

// "Importer": the game's JAM file of the graphic into `image`; on success the slot becomes
// SLOT_GAME (a converted partner loses its working file). False (1023) leaves slot and image.
bool ImportLiveryFromGame(AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant, uint8_t* image);

// "Exporter": `image` written into the game's JAM file of the graphic (1024 on failure, the game's
// file as it was).
bool ExportLiveryToGame(const AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant,
                        const uint8_t* image);

// "Charger": a BMP file of the graphic's size, or (by the extension "JAM", any case) a JAM file of
// either variant with the graphic's rows, decoded to a bitmap in the working folder. On success
// `image` holds the pixels in the variant and the slot is SLOT_FILE with the bitmap's path (a
// converted partner loses its working file). On failure `message` is 1021 (bitmap) or 1023 (JAM)
// and slot and image are as they were.
bool LoadLiveryFile(AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant, const std::string& path,
                    uint8_t* image, unsigned& message);

// The working-folder bitmap a JAM file chosen by the user is decoded into: cars "Car%.2d%d.tmp"
// and cockpits "Cpit%.2d%d.tmp" with the team + 11, pit stands "pitbox%.2d.tmp" with the variant.
std::string LiveryLoadWorkFile(const AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant);

// "Enregistrer sous": the graphic's image saved as a BMP file.
bool SaveLiveryFile(SlotGraphic graphic, GraphicsVariant variant, const uint8_t* image, const std::string& path);

// "Enlever": SLOT_EMPTY, the path cleared, a converted partner emptied too.
void EmptyLiverySlot(AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant);

// Whether "Générer" may start from the variant's slot: SLOT_FILE, SLOT_GAME or SLOT_CARSET.
bool LiveryCanConvertFrom(uint16_t state);

// The variant a page shows first: Hardware when its slot holds something, else Software when its
// slot does, else Hardware.
GraphicsVariant LiveryFirstVariant(AppState& app, SlotGraphic graphic, int index);
