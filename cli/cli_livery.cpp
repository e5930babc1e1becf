// The livery kinds of velarik-cli's image family: `car N` and `cockpit N` (team N's texture),
// `pitstands` (the sheet of the eleven garages) and `pitstand N` (team N's strip of that sheet).
// Each does what the cars, cockpits and pit-stands pages do with the same buttons.
#include <vector>

#include "cli_image_kinds.h"
#include "graphics/bitmap_file.h"
#include "graphics/packed_dib.h"
#include "livery/livery_graphic.h"
#include "livery/pit_stands.h"

namespace {

constexpr unsigned MESSAGE_BITMAP_OPEN_FAILED = 1021;  // "Echech lors de l'ouverture du bitmap!"
constexpr unsigned MESSAGE_BITMAP_SAVE_FAILED = 1022;  // "Echec lors de la sauvegarde du bitmap!"
constexpr unsigned MESSAGE_JAM_IMPORT_FAILED = 1023;   // "Echeclors de l'importation du fichier JAM!"
constexpr unsigned MESSAGE_JAM_WRITE_FAILED = 1024;    // "Incapable de Modifier le Fichier JAM!"
constexpr unsigned MESSAGE_CONVERSION_FAILED = 1046;   // "Erreur en générant le bitmap!"

bool Fail(CliImageCall& call, unsigned message, const std::string& detail = "") {
  call.message = message;
  call.detail = detail;
  return false;
}

std::vector<uint8_t> ImageBlock(SlotGraphic graphic, GraphicsVariant variant) {
  return std::vector<uint8_t>(LiveryDibSize(graphic, variant));
}

// The first message a quiet fetch would have shown.
void KeepFirstMessage(void* context, unsigned id) {
  unsigned& first = *static_cast<unsigned*>(context);
  if (first == 0) first = id;
}

// The slot's pixels whatever its state; an empty slot fails.
bool FetchSlot(CliImageCall& call, SlotGraphic graphic, std::vector<uint8_t>& image) {
  unsigned message = 0;
  bool hasImage = false;
  if (!FetchLiveryImage(call.app, graphic, call.number, call.variant, image.data(), false, true, KeepFirstMessage,
                        &message, hasImage))
    return Fail(call, message ? message : MESSAGE_BITMAP_OPEN_FAILED);
  if (!hasImage) return Fail(call, 0, "the car set holds no such image");
  return true;
}

// --- Whole graphics: car N, cockpit N, pitstands ------------------------------------------------

bool GameGet(CliImageCall& call, SlotGraphic graphic) {
  std::vector<uint8_t> image = ImageBlock(graphic, call.variant);
  if (!ImportLiveryFromGame(call.app, graphic, call.number, call.variant, image.data()))
    return Fail(call, MESSAGE_JAM_IMPORT_FAILED);
  if (!SaveLiveryFile(graphic, call.variant, image.data(), call.file)) return Fail(call, MESSAGE_BITMAP_SAVE_FAILED);
  return true;
}

bool GamePut(CliImageCall& call, SlotGraphic graphic) {
  std::vector<uint8_t> image = ImageBlock(graphic, call.variant);
  unsigned message = 0;
  if (!LoadLiveryFile(call.app, graphic, call.number, call.variant, call.file, image.data(), message))
    return Fail(call, message);
  if (!ExportLiveryToGame(call.app, graphic, call.number, call.variant, image.data()))
    return Fail(call, MESSAGE_JAM_WRITE_FAILED);
  return true;
}

bool CarSetGet(CliImageCall& call, SlotGraphic graphic) {
  std::vector<uint8_t> image = ImageBlock(graphic, call.variant);
  if (!FetchSlot(call, graphic, image)) return false;
  if (!SaveLiveryFile(graphic, call.variant, image.data(), call.file)) return Fail(call, MESSAGE_BITMAP_SAVE_FAILED);
  return true;
}

bool CarSetPut(CliImageCall& call, SlotGraphic graphic) {
  std::vector<uint8_t> image = ImageBlock(graphic, call.variant);
  unsigned message = 0;
  if (!LoadLiveryFile(call.app, graphic, call.number, call.variant, call.file, image.data(), message))
    return Fail(call, message);
  return true;
}

bool CarSetConvert(CliImageCall& call, SlotGraphic graphic) {
  std::vector<uint8_t> image = ImageBlock(graphic, call.variant);
  const GraphicsVariant source = static_cast<GraphicsVariant>(1 - call.variant);
  if (!ConvertLiveryImage(call.app, graphic, call.number, source, nullptr, image.data()))
    return Fail(call, MESSAGE_CONVERSION_FAILED);
  return true;
}

bool CarGameGet(CliImageCall& c) { return GameGet(c, GRAPHIC_CAR); }
bool CarGamePut(CliImageCall& c) { return GamePut(c, GRAPHIC_CAR); }
bool CarGet(CliImageCall& c) { return CarSetGet(c, GRAPHIC_CAR); }
bool CarPut(CliImageCall& c) { return CarSetPut(c, GRAPHIC_CAR); }
bool CarConvert(CliImageCall& c) { return CarSetConvert(c, GRAPHIC_CAR); }
bool CockpitGameGet(CliImageCall& c) { return GameGet(c, GRAPHIC_COCKPIT); }
bool CockpitGamePut(CliImageCall& c) { return GamePut(c, GRAPHIC_COCKPIT); }
bool CockpitGet(CliImageCall& c) { return CarSetGet(c, GRAPHIC_COCKPIT); }
bool CockpitPut(CliImageCall& c) { return CarSetPut(c, GRAPHIC_COCKPIT); }
bool CockpitConvert(CliImageCall& c) { return CarSetConvert(c, GRAPHIC_COCKPIT); }
bool SheetGameGet(CliImageCall& c) { return GameGet(c, GRAPHIC_PIT_STAND); }
bool SheetGamePut(CliImageCall& c) { return GamePut(c, GRAPHIC_PIT_STAND); }
bool SheetGet(CliImageCall& c) { return CarSetGet(c, GRAPHIC_PIT_STAND); }
bool SheetPut(CliImageCall& c) { return CarSetPut(c, GRAPHIC_PIT_STAND); }
bool SheetConvert(CliImageCall& c) { return CarSetConvert(c, GRAPHIC_PIT_STAND); }

// --- One team's strip: pitstand N ----------------------------------------------------------------

std::vector<uint8_t> StripBlock(GraphicsVariant variant) {
  return std::vector<uint8_t>(DibSize(PIT_SHEET_WIDTH, PIT_STRIP_ROWS, variant));
}

// In the game, team N's garage shows the strip of its position in the executable's pit-lane
// order (the car set's positions when the executable cannot be read).
int GameStripOf(CliImageCall& call) {
  if (call.app.exeStatus >= 0) ReadPitOrder(call.app);
  return PitStripOfTeam(call.app, call.number);
}

bool StripGameGet(CliImageCall& call) {
  std::vector<uint8_t> sheet = ImageBlock(GRAPHIC_PIT_STAND, call.variant), strip = StripBlock(call.variant);
  if (!ImportLiveryFromGame(call.app, GRAPHIC_PIT_STAND, 0, call.variant, sheet.data()))
    return Fail(call, MESSAGE_JAM_IMPORT_FAILED);
  ExtractPitStrip(sheet.data(), call.variant, GameStripOf(call), strip.data());
  if (!SaveBitmapFile(call.file, strip.data(), PIT_SHEET_WIDTH, PIT_STRIP_ROWS))
    return Fail(call, MESSAGE_BITMAP_SAVE_FAILED);
  return true;
}

bool StripGamePut(CliImageCall& call) {
  std::vector<uint8_t> sheet = ImageBlock(GRAPHIC_PIT_STAND, call.variant), strip = StripBlock(call.variant);
  if (!LoadBitmapFile(call.file, PIT_SHEET_WIDTH, PIT_STRIP_ROWS, call.variant, strip.data()))
    return Fail(call, MESSAGE_BITMAP_OPEN_FAILED);
  if (!ImportLiveryFromGame(call.app, GRAPHIC_PIT_STAND, 0, call.variant, sheet.data()))
    return Fail(call, MESSAGE_JAM_IMPORT_FAILED);
  PastePitStrip(sheet.data(), call.variant, GameStripOf(call), strip.data());
  if (!ExportLiveryToGame(call.app, GRAPHIC_PIT_STAND, 0, call.variant, sheet.data()))
    return Fail(call, MESSAGE_JAM_WRITE_FAILED);
  return true;
}

bool StripGet(CliImageCall& call) {
  std::vector<uint8_t> sheet = ImageBlock(GRAPHIC_PIT_STAND, call.variant), strip = StripBlock(call.variant);
  CliImageCall sheetCall{call.app, 0, call.variant, call.file, 0, {}};
  if (!FetchSlot(sheetCall, GRAPHIC_PIT_STAND, sheet)) return Fail(call, sheetCall.message, sheetCall.detail);
  ExtractPitStrip(sheet.data(), call.variant, PitStripOfTeam(call.app, call.number), strip.data());
  if (!SaveBitmapFile(call.file, strip.data(), PIT_SHEET_WIDTH, PIT_STRIP_ROWS))
    return Fail(call, MESSAGE_BITMAP_SAVE_FAILED);
  return true;
}

// The pit-stands page's strip "Charger": the strip replaces the team's strip of the sheet (an
// empty sheet when there is none), and the sheet is stored as a file of the car set.
bool StripPut(CliImageCall& call) {
  std::vector<uint8_t> sheet = ImageBlock(GRAPHIC_PIT_STAND, call.variant), strip = StripBlock(call.variant);
  if (!LoadBitmapFile(call.file, PIT_SHEET_WIDTH, PIT_STRIP_ROWS, call.variant, strip.data()))
    return Fail(call, MESSAGE_BITMAP_OPEN_FAILED);
  bool hasImage = false;
  if (!FetchPitStandImage(call.app, sheet.data(), call.variant, false, false, nullptr, nullptr, hasImage))
    return Fail(call, MESSAGE_BITMAP_OPEN_FAILED);
  if (!hasImage) MakeEmptyPitSheet(sheet.data(), call.variant);
  PastePitStrip(sheet.data(), call.variant, PitStripOfTeam(call.app, call.number), strip.data());
  if (!StorePitStandSheet(call.app, call.variant, sheet.data())) return Fail(call, MESSAGE_BITMAP_OPEN_FAILED);
  return true;
}

}  // namespace

VELARIK_CLI_IMAGE_KIND("car", true, 0, 10, {true, true},
                       "N = team 0-10; 256 x 384 (left side, front, right side), Software 8-bit, Hardware 24-bit",
                       CarGameGet, CarGamePut, CarGet, CarPut, CarConvert);
VELARIK_CLI_IMAGE_KIND("cockpit", true, 0, 10, {true, true},
                       "N = team 0-10; Software 256 x 64 (8-bit), Hardware 256 x 256 (24-bit)",
                       CockpitGameGet, CockpitGamePut, CockpitGet, CockpitPut, CockpitConvert);
VELARIK_CLI_IMAGE_KIND("pitstands", false, 0, 0, {true, true},
                       "the sheet of the eleven garages, 256 x 176 (strips of 256 x 16), Software 8-bit, Hardware 24-bit",
                       SheetGameGet, SheetGamePut, SheetGet, SheetPut, SheetConvert);
VELARIK_CLI_IMAGE_KIND("pitstand", true, 0, 10, {true, true},
                       "N = team 0-10; the team's strip of the pit-stands sheet, 256 x 16 (by the pit-lane order)",
                       StripGameGet, StripGamePut, StripGet, StripPut, nullptr);
