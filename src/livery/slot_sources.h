#pragma once
// Where each graphic's pixels come from: the FetchSlotImage pattern (slot_fetch.h) with the readers
// of every graphic plugged in. Bitmap files, the car-set file and conversions between the variants
// are read here for the graphics whose page rules are known; the game's files for the JAM-backed
// graphics (cars, cockpits, pit stands, and the helmet sheets, which have no slot). A graphic whose
// reader for a source is not plugged in yet fails that source as its kind of failure.
#include <cstdint>
#include <string>

#include "document/app_state.h"
#include "document/carset_format.h"
#include "document/slot_fetch.h"
#include "document/slots.h"
#include "graphics/picture_options.h"
#include "platform/progress.h"

// How pictures come to the game palette in this run: nearest colours, or error diffusion when the
// "Tramage" setting is on. Every load of a file and every conversion to Software takes it.
SoftwareConversion ConversionOf(const AppState& app);
PictureReadOptions PictureReadOptionsOf(const AppState& app);

// The car-set section that stores a graphic.
CarSetSection GraphicSection(SlotGraphic graphic);

// Width and height of a graphic's image in a variant; false for a variant it does not have
// (rain tyres and driver menus are Hardware only).
bool GraphicImageSize(SlotGraphic graphic, GraphicsVariant variant, int& width, int& height);
// Bytes of the PackedDib that holds such an image (0 for a variant the graphic does not have).
size_t GraphicDibSize(SlotGraphic graphic, GraphicsVariant variant);

// Fetch options of a save or an export: no messages, no repair, the document's version.
SlotFetchOptions QuietFetchOptions(const AppState& app);

// FetchSlotImage of `slot` (a slot of the working car set) into `image`, which holds
// GraphicDibSize bytes for the slot's graphic and variant. SLOT_FILE reads the bitmap file at the
// graphic's size; SLOT_CARSET reads the document's car-set file; SLOT_CONVERTED reads its working
// file or converts the partner (below); SLOT_GAME reads the game's JAM file (cars, cockpits, pit
// stands) and the menu archive (driver menus). Messages and repair as `options` ask.
bool FetchGraphicImage(AppState& app, const SlotRef& slot, const SlotFetchOptions& options,
                       uint8_t* image, bool& hasImage);

// Makes `slot`'s variant from its partner's pixels (fetched quietly, or `partnerImage` when given)
// into `image`, writes it to the graphic's working file and gives that path in `workPath`:
// cars "%s\Car%.2d%d.tmp" (string 122, team and variant), pit stands "%s\pitbox%.2d.tmp" (133,
// variant), cockpits "%s\Cpit%.2d%d.tmp" (123; Hardware to Software keeps the top 64 rows,
// Software to Hardware completes the strip from the HCOCKPIT.DAT template), pit crews
// "%s\Pjack%.2d%d.tmp" (121; the crew key colour stands for transparency in Hardware). The slot's
// state is not changed here. False for a graphic without conversions (tyres, rain tyres, menus).
bool ConvertFromPartner(AppState& app, const SlotRef& slot, const uint8_t* partnerImage,
                        uint8_t* image, std::string& workPath);

// The Software-to-Hardware cockpit conversion itself: a 256 x 256 image whose top 64 rows are the
// Software cockpit `strip` (256 x 64, 8-bit) and whose other rows come from `templ` (256 x 192,
// 8-bit), where value 254 takes the strip's colour at (1, 1), value 252 its colour at (90, 63) and
// any other value stays, made 24-bit through the palette. False unless both have their shapes.
bool CockpitStripToHardware(const uint8_t* strip, const uint8_t* templ, uint8_t* image);

// --- Helmet sheets --------------------------------------------------------------------------

constexpr int HELMET_SHEET_WIDTH = 256;
constexpr int HELMET_SHEET_HEIGHT = 330;
constexpr int HELMET_PART_D_ROWS = 180;  // "Liveries\HELMETSD", picture rows 0..179, 12 images
constexpr int HELMET_PART_E_ROWS = 150;  // "Liveries\HELMETSE", picture rows 180..329, 10 images
constexpr int HELMET_PART_D = 1;
constexpr int HELMET_PART_E = 2;

// The helmet sheet of a variant inside helmetImages.
uint8_t* HelmetSheet(AppState& app, GraphicsVariant variant);
const uint8_t* HelmetSheet(const AppState& app, GraphicsVariant variant);

// ReadHelmetJams: the chosen parts (HELMET_PART_D, HELMET_PART_E or both) of `sheet` (a
// 256 x 330 PackedDib of the variant) replaced by the game's JAM files. When `sheetPresent` is
// false the sheet is first made an empty (transparent) sheet. Fails as soon as a read fails; the
// sheet may then hold the parts read before.
bool ReadHelmetJams(const std::string& gameFolder, uint8_t* sheet, GraphicsVariant variant, int parts,
                    bool sheetPresent, const ProgressReporter* progress = nullptr);
