#include "transfer/export_unchanged.h"

#include <algorithm>
#include <cstring>

#include "document/slots.h"
#include "graphics/packed_dib.h"
#include "graphics/rle16.h"
#include "livery/livery_graphic.h"
#include "livery/pit_crew.h"
#include "livery/slot_sources.h"
#include "livery/tyres.h"

namespace {

SlotGraphic GraphicOf(TransferKind kind) {
  switch (kind) {
    case TK_COCKPIT: return GRAPHIC_COCKPIT;
    case TK_PIT_CREW: return GRAPHIC_PIT_CREW;
    case TK_PIT_STAND: return GRAPHIC_PIT_STAND;
    case TK_TYRE_TEXTURE: return GRAPHIC_TYRE_TEXTURE;
    case TK_RAIN_TYRE: return GRAPHIC_RAIN_TYRE;
    default: return GRAPHIC_CAR;
  }
}

// The picture the export would write, fetched as the export fetches it.
bool ExportedPicture(AppState& app, const TransferBox& box, std::vector<uint8_t>& image) {
  bool hasImage = false;
  const SlotFetchOptions quiet = QuietFetchOptions(app);
  switch (box.kind) {
    case TK_CAR:
    case TK_COCKPIT:
    case TK_PIT_STAND: {
      const SlotGraphic graphic = GraphicOf(box.kind);
      image.assign(GraphicDibSize(graphic, box.variant), 0);
      return !image.empty() &&
             FetchLiveryImage(app, graphic, box.index, box.variant, image.data(), false, false, nullptr, nullptr,
                              hasImage) &&
             hasImage;
    }
    case TK_HELMETS: {
      if (app.helmetsPresent[box.variant] == 0) return false;
      const size_t size = box.variant == VARIANT_SOFTWARE ? HELMET_SOFTWARE_DIB_SIZE : HELMET_HARDWARE_DIB_SIZE;
      const uint8_t* sheet = HelmetSheet(app, box.variant);
      image.assign(sheet, sheet + size);
      return true;
    }
    case TK_TYRE_TEXTURE:
      image.assign(GraphicDibSize(GRAPHIC_TYRE_TEXTURE, box.variant), 0);
      return LoadTyreTexture(app, image.data(), box.index, box.variant, quiet, hasImage) && hasImage;
    case TK_RAIN_TYRE:
      image.assign(GraphicDibSize(GRAPHIC_RAIN_TYRE, VARIANT_HARDWARE), 0);
      return LoadRainTyre(app, image.data(), box.index, quiet, hasImage) && hasImage;
    case TK_PIT_CREW:
      image.assign(GraphicDibSize(GRAPHIC_PIT_CREW, box.variant), 0);
      return LoadTeamPitCrew(app, box.index, box.variant, quiet, image.data(), hasImage) && hasImage;
    case TK_DRIVER_MENU: {
      const SlotRef slot = TransferBoxSlot(app, box);
      image.assign(GraphicDibSize(GRAPHIC_DRIVER_MENU, VARIANT_HARDWARE), 0);
      return !image.empty() && FetchGraphicImage(app, slot, quiet, image.data(), hasImage) && hasImage;
    }
    default:
      return false;
  }
}

// What the game holds for the box, read by the same reader as an import from the game: the
// box's slot as if it were SLOT_GAME, without touching the car set's own slot.
bool GamePicture(AppState& app, const TransferBox& box, std::vector<uint8_t>& image) {
  if (box.kind == TK_HELMETS) {
    image.assign(box.variant == VARIANT_SOFTWARE ? HELMET_SOFTWARE_DIB_SIZE : HELMET_HARDWARE_DIB_SIZE, 0);
    return ReadHelmetJams(app.gameFolder, image.data(), box.variant, HELMET_PART_D | HELMET_PART_E, false);
  }
  SlotRef slot = TransferBoxSlot(app, box);
  if (!slot.state) return false;
  char path[PATH_CAPACITY] = "";
  uint16_t state = SLOT_GAME;
  slot.path = path;
  slot.state = &state;
  slot.partnerPath = nullptr;
  slot.partnerState = nullptr;
  image.assign(GraphicDibSize(slot.graphic, slot.variant), 0);
  bool hasImage = false;
  return !image.empty() && FetchGraphicImage(app, slot, QuietFetchOptions(app), image.data(), hasImage) && hasImage;
}

}  // namespace

bool SamePictureAtCarSetDepth(const uint8_t* a, const uint8_t* b, int width, int height, GraphicsVariant variant) {
  const int bits = VariantBitCount(variant);
  const size_t stride = DibStride(width, bits);
  for (int y = 0; y < height; ++y) {
    const uint8_t* rowA = DibPixels(a) + stride * static_cast<size_t>(y);
    const uint8_t* rowB = DibPixels(b) + stride * static_cast<size_t>(y);
    if (variant == VARIANT_SOFTWARE) {
      if (std::memcmp(rowA, rowB, static_cast<size_t>(width)) != 0) return false;
      continue;
    }
    for (int x = 0; x < width; ++x)
      if (PackPixel565(rowA + 3 * x) != PackPixel565(rowB + 3 * x)) return false;
  }
  return true;
}

std::string LeftAloneNames(const std::vector<int>& boxes) {
  std::string names;
  for (const TransferBox& item : TransferBoxes())
    if (std::find(boxes.begin(), boxes.end(), item.box) != boxes.end())
      names += (names.empty() ? "" : ", ") + TransferBoxName(item);
  return names;
}

bool GameHoldsPicture(AppState& app, const TransferBox& box) {
  if (box.kind == TK_DATA || !app.gameFolder || app.gameFolder[0] == '\0') return false;
  std::vector<uint8_t> ours, game;
  if (!ExportedPicture(app, box, ours) || !GamePicture(app, box, game) || ours.size() != game.size()) return false;
  DibShape a, b;
  if (!ReadDibShape(ours.data(), a) || !ReadDibShape(game.data(), b) || a.width != b.width || a.height != b.height ||
      a.bitCount != b.bitCount || a.bitCount != VariantBitCount(box.variant))
    return false;
  return SamePictureAtCarSetDepth(ours.data(), game.data(), a.width, a.height, box.variant);
}
