#include "livery/livery_graphic.h"

#include <vector>

#include "document/carset_ids.h"
#include "graphics/bitmap_file.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "livery/slot_sources.h"
#include "platform/work_files.h"
#include "resources/string_table.h"
#include "text/display_format.h"

namespace {

constexpr unsigned MESSAGE_BITMAP_OPEN_FAILED = 1021;  // "Echech lors de l'ouverture du bitmap!"
constexpr unsigned MESSAGE_JAM_IMPORT_FAILED = 1023;   // "Echeclors de l'importation du fichier JAM!"
// A JAM file the user loads for team t is decoded to the working file numbered t + 11, beside the
// conversions of the teams' own numbers 0..10.
constexpr int USER_JAM_NUMBER_OFFSET = 11;

bool IsLivery(SlotGraphic graphic) {
  return graphic == GRAPHIC_CAR || graphic == GRAPHIC_COCKPIT || graphic == GRAPHIC_PIT_STAND;
}

}  // namespace

bool LiveryShapeOf(SlotGraphic graphic, int index, GraphicsVariant variant, LiveryShape& shape) {
  if (variant != VARIANT_SOFTWARE && variant != VARIANT_HARDWARE) return false;
  switch (graphic) {
    case GRAPHIC_CAR:
      shape = LiveryShape{256, 384, 3, JAM_ID_LIVERY_FIRST + index};
      return index >= 0 && index < TEAM_COUNT;
    case GRAPHIC_COCKPIT:
      shape = LiveryShape{256, variant == VARIANT_SOFTWARE ? 64 : 256, 1, JAM_ID_COCKPIT_FIRST + index};
      return index >= 0 && index < TEAM_COUNT;
    case GRAPHIC_PIT_STAND:
      shape = LiveryShape{256, 176, 11, JAM_ID_PIT_STANDS};
      return true;
    default:
      return false;
  }
}

size_t LiveryDibSize(SlotGraphic graphic, GraphicsVariant variant) {
  LiveryShape shape;
  return LiveryShapeOf(graphic, 0, variant, shape) ? DibSize(shape.width, shape.rows, variant) : 0;
}

SlotRef LiverySlot(AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant) {
  return GraphicSlotRef(app, graphic, graphic == GRAPHIC_PIT_STAND ? 0 : index, variant);
}

bool FetchLiveryImage(AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant, uint8_t* image,
                      bool fallBack, bool showErrors, SlotMessageSink sink, void* sinkContext, bool& hasImage) {
  hasImage = false;
  if (!IsLivery(graphic)) return false;
  SlotFetchOptions options = QuietFetchOptions(app);
  options.askMessages = showErrors;
  options.askRepair = fallBack;
  options.showMessage = sink;
  options.messageContext = sinkContext;
  return FetchGraphicImage(app, LiverySlot(app, graphic, index, variant), options, image, hasImage);
}

bool LiveryCanConvertFrom(uint16_t state) {
  return state == SLOT_FILE || state == SLOT_GAME || state == SLOT_CARSET;
}

bool ConvertLiveryImage(AppState& app, SlotGraphic graphic, int index, GraphicsVariant sourceVariant,
                        const uint8_t* source, uint8_t* destination) {
  if (!IsLivery(graphic) || (sourceVariant != VARIANT_SOFTWARE && sourceVariant != VARIANT_HARDWARE)) return false;
  if (!LiveryCanConvertFrom(*LiverySlot(app, graphic, index, sourceVariant).state)) return false;
  const SlotRef produced = LiverySlot(app, graphic, index, static_cast<GraphicsVariant>(1 - sourceVariant));
  // The conversion goes to a block of its own first: a failure leaves the destination as it was.
  std::vector<uint8_t> result(LiveryDibSize(graphic, produced.variant));
  std::string workPath;
  if (!ConvertFromPartner(app, produced, source, result.data(), workPath) || workPath.empty()) return false;
  if (!SetSlotSource(produced, SLOT_CONVERTED, workPath)) return false;
  std::copy(result.begin(), result.end(), destination);
  return true;
}

bool ImportLiveryFromGame(AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant, uint8_t* image) {
  LiveryShape shape;
  if (!LiveryShapeOf(graphic, index, variant, shape) || !app.gameFolder) return false;
  // Read aside first, so that a failure leaves the image as it was; the buffer's memory is kept
  // from one load to the next (cleared each time), as taking it anew cost more than the reading.
  static thread_local std::vector<uint8_t> read;
  read.assign(DibSize(shape.width, shape.rows, variant), 0);
  if (!JamRead(app.gameFolder, shape.jamId, variant, shape.rows, shape.images, read.data())) return false;
  if (!SetSlotSource(LiverySlot(app, graphic, index, variant), SLOT_GAME)) return false;
  std::copy(read.begin(), read.end(), image);
  return true;
}

bool ExportLiveryToGame(const AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant,
                        const uint8_t* image) {
  LiveryShape shape;
  if (!LiveryShapeOf(graphic, index, variant, shape) || !app.gameFolder) return false;
  if (!DibMatches(image, shape.width, shape.rows, variant)) return false;
  return JamWrite(image, shape.rows, shape.images, app.gameFolder, shape.jamId, variant);
}

std::string LiveryLoadWorkFile(const AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant) {
  switch (graphic) {
    case GRAPHIC_CAR:
      return FormatDisplayText(AnsiString(IDS_WORK_FILE_CAR), {app.workFolder, index + USER_JAM_NUMBER_OFFSET,
                                                              static_cast<int>(variant)});
    case GRAPHIC_COCKPIT:
      return FormatDisplayText(AnsiString(IDS_WORK_FILE_COCKPIT),
                               {app.workFolder, index + USER_JAM_NUMBER_OFFSET, static_cast<int>(variant)});
    default:
      return FormatDisplayText(AnsiString(IDS_WORK_FILE_PIT_STAND), {app.workFolder, static_cast<int>(variant)});
  }
}

bool LoadLiveryFile(AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant, const std::string& path,
                    uint8_t* image, unsigned& message) {
  LiveryShape shape;
  message = MESSAGE_BITMAP_OPEN_FAILED;
  if (!LiveryShapeOf(graphic, index, variant, shape)) return false;
  const SlotRef slot = LiverySlot(app, graphic, index, variant);
  // Read aside first, so that a failure leaves the image as it was; the buffer's memory is kept
  // from one load to the next (cleared each time), as taking it anew cost more than the reading.
  static thread_local std::vector<uint8_t> read;
  read.assign(DibSize(shape.width, shape.rows, variant), 0);
  if (FileKind(path) == FILE_KIND_JAM) {
    message = MESSAGE_JAM_IMPORT_FAILED;
    const std::string bitmap = LiveryLoadWorkFile(app, graphic, index, variant);
    // A JAM of either variant serves either view: its bitmap is converted when it is read.
    if (JamReadFile(path, shape.rows, nullptr, bitmap.c_str()) == JAM_READ_NEITHER) return false;
    if (!LoadBitmapFile(bitmap, shape.width, shape.rows, variant, read.data(), PictureReadOptionsOf(app))) return false;
    if (!SetSlotSource(slot, SLOT_FILE, bitmap)) return false;
  } else {
    if (!LoadBitmapFile(path, shape.width, shape.rows, variant, read.data(), PictureReadOptionsOf(app))) return false;
    if (!SetSlotSource(slot, SLOT_FILE, path)) return false;
  }
  std::copy(read.begin(), read.end(), image);
  message = 0;
  return true;
}

bool SaveLiveryFile(SlotGraphic graphic, GraphicsVariant variant, const uint8_t* image, const std::string& path) {
  LiveryShape shape;
  if (!LiveryShapeOf(graphic, 0, variant, shape) || !DibMatches(image, shape.width, shape.rows, variant)) return false;
  return SaveBitmapFile(path, image, shape.width, shape.rows);
}

void EmptyLiverySlot(AppState& app, SlotGraphic graphic, int index, GraphicsVariant variant) {
  EmptySlot(LiverySlot(app, graphic, index, variant));
}

GraphicsVariant LiveryFirstVariant(AppState& app, SlotGraphic graphic, int index) {
  if (*LiverySlot(app, graphic, index, VARIANT_HARDWARE).state != SLOT_EMPTY) return VARIANT_HARDWARE;
  if (*LiverySlot(app, graphic, index, VARIANT_SOFTWARE).state != SLOT_EMPTY) return VARIANT_SOFTWARE;
  return VARIANT_HARDWARE;
}
