/*
 * Decides whether the game already has the picture an export would write for a box, and puts the
 * skipped pictures into words. For the decision both pictures are loaded as DIBs into separate
 * buffers, checked for equal size and shape, and only then compared pixel by pixel. The wording
 * functions walk the transfer box table and not the caller's list, so the table sets the order of
 * the text.
 */
#include "transfer/export_unchanged.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "document/slots.h"
#include "graphics/packed_dib.h"
#include "graphics/rle16.h"
#include "livery/livery_graphic.h"
#include "livery/pit_crew.h"
#include "livery/slot_sources.h"
#include "livery/tyres.h"
#include "resources/ids_transfer.h"
#include "resources/string_table.h"
#include "text/display_format.h"

namespace {

// Cars take the default branch, and helmets, driver menus and data would too, so a caller has to
// deal with those kinds before asking.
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
  // The loaders answer twice: the return value tells whether the fetch worked, hasImage whether
  // there was a picture. Both are required, or a zeroed buffer could be compared as if it were the
  // export's picture.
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
      // A variant without helmets has nothing to export, so it does not count as held.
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
      // The export handles rain tyres in Hardware only, so the variant is fixed here and not taken
      // from the box. The driver menus below do the same.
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
  // Helmets are read straight from the JAM files in the game folder, without the slot redirection
  // the other kinds need.
  if (box.kind == TK_HELMETS) {
    image.assign(box.variant == VARIANT_SOFTWARE ? HELMET_SOFTWARE_DIB_SIZE : HELMET_HARDWARE_DIB_SIZE, 0);
    return ReadHelmetJams(app.gameFolder, image.data(), box.variant, HELMET_PART_D | HELMET_PART_E, false);
  }
  SlotRef slot = TransferBoxSlot(app, box);
  if (!slot.state) return false;
  char path[PATH_CAPACITY] = "";
  // The slot refers to its path and state by pointer. Aimed at these locals, it makes the fetch
  // see SLOT_GAME while the car set's own values stay as they are. Both locals must live until
  // FetchGraphicImage returns.
  uint16_t state = SLOT_GAME;
  slot.path = path;
  slot.state = &state;
  // Left as they were, the partner pointers would still lead into the car set.
  slot.partnerPath = nullptr;
  slot.partnerState = nullptr;
  image.assign(GraphicDibSize(slot.graphic, slot.variant), 0);
  bool hasImage = false;
  return !image.empty() && FetchGraphicImage(app, slot, QuietFetchOptions(app), image.data(), hasImage) && hasImage;
}

}  // namespace

// The caller must already know that both pictures have this size and the variant's bit depth, as
// nothing here checks it.
bool SamePictureAtCarSetDepth(const uint8_t* a, const uint8_t* b, int width, int height, GraphicsVariant variant) {
  const int bits = VariantBitCount(variant);
  // DIB rows are padded to a multiple of four bytes: a row of 5 pixels takes 8 bytes at 8 bits and
  // 16 bytes at 24 bits.
  const size_t stride = DibStride(width, bits);
  for (int y = 0; y < height; ++y) {
    const uint8_t* rowA = DibPixels(a) + stride * static_cast<size_t>(y);
    const uint8_t* rowB = DibPixels(b) + stride * static_cast<size_t>(y);
    if (variant == VARIANT_SOFTWARE) {
      // Only the first `width` bytes count, so different padding does not make two pictures
      // differ. Palettes are not compared either, just the indexes.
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
  // A box number listed twice gives one name, and a number that is not in the table gives none.
  for (const TransferBox& item : TransferBoxes())
    if (std::find(boxes.begin(), boxes.end(), item.box) != boxes.end())
      names += (names.empty() ? "" : ", ") + TransferBoxName(item);
  return names;
}

namespace {

// Data boxes have no word and give 0. LeftAloneDescription skips them before a word is looked up.
unsigned KindWord(TransferKind kind) {
  switch (kind) {
    case TK_CAR: return IDS_LEFT_ALONE_CAR;
    case TK_COCKPIT: return IDS_LEFT_ALONE_COCKPIT;
    case TK_PIT_CREW: return IDS_LEFT_ALONE_PIT_CREW;
    case TK_DRIVER_MENU: return IDS_LEFT_ALONE_DRIVER_MENU;
    case TK_HELMETS: return IDS_LEFT_ALONE_HELMETS;
    case TK_TYRE_TEXTURE: return IDS_LEFT_ALONE_TYRES;
    case TK_RAIN_TYRE: return IDS_LEFT_ALONE_RAIN_TYRES;
    case TK_PIT_STAND: return IDS_LEFT_ALONE_PIT_STAND;
    default: return 0;
  }
}

// The row of the export dialog that holds the box: its team's or tyre set's name, or for the
// helmets and the pit stands (rows of their own) the kind itself.
std::string RowLabel(const AppState& app, const TransferBox& box) {
  // box.index counts teams for the first four kinds and tyre sets for the next two, so the kind
  // decides which array it may index.
  switch (box.kind) {
    case TK_CAR:
    case TK_COCKPIT:
    case TK_PIT_CREW:
    case TK_DRIVER_MENU: return app.teams[box.index].teamName;
    case TK_TYRE_TEXTURE:
    case TK_RAIN_TYRE: return app.tyres[box.index].name;
    default: return AnsiString(KindWord(box.kind));
  }
}

// What the box is within its row: the kind and variant, the variant alone where the row names
// the kind already; a driver menu has one picture only.
std::string ItemWords(const TransferBox& box) {
  const std::string variant =
      AnsiString(box.variant == VARIANT_SOFTWARE ? IDS_LEFT_ALONE_SOFTWARE : IDS_LEFT_ALONE_HARDWARE);
  // Cars, cockpits, pit crews and tyre textures need both words, since one row can hold the same
  // kind in Software and in Hardware.
  switch (box.kind) {
    case TK_HELMETS:
    case TK_PIT_STAND: return variant;
    case TK_DRIVER_MENU:
    case TK_RAIN_TYRE: return AnsiString(KindWord(box.kind));
    default: return AnsiString(KindWord(box.kind)) + " " + variant;
  }
}

}  // namespace

std::string LeftAloneDescription(const AppState& app, const std::vector<int>& boxes) {
  // Rows in the order they first appear in the dialog's item table, items in table order.
  std::vector<std::pair<std::string, std::string>> rows;
  for (const TransferBox& box : TransferBoxes()) {
    if (box.kind == TK_DATA || std::find(boxes.begin(), boxes.end(), box.box) == boxes.end()) continue;
    const std::string label = RowLabel(app, box);
    // Searching a plain vector keeps the rows in the order they were first seen, which a map
    // sorted by label would lose.
    auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == label; });
    // Inserting can move the vector's storage, so `row` is replaced by the iterator that insert
    // returns.
    if (row == rows.end()) row = rows.insert(rows.end(), {label, std::string()});
    row->second += (row->second.empty() ? "" : ", ") + ItemWords(box);
  }
  std::string text;
  // The line break is put before each line except the first, so the text does not end with one and
  // stays empty when there are no rows.
  for (const auto& [label, items] : rows)
    text += (text.empty() ? "" : "\n") + FormatDisplayText(AnsiString(IDS_LEFT_ALONE_LINE), {label, items});
  return text;
}

bool GameHoldsPicture(AppState& app, const TransferBox& box) {
  if (box.kind == TK_DATA || !app.gameFolder || app.gameFolder[0] == '\0') return false;
  std::vector<uint8_t> ours, game;
  // The game's picture is read only once the car set's own has been loaded. Unequal sizes end the
  // matter before the headers are looked at.
  if (!ExportedPicture(app, box, ours) || !GamePicture(app, box, game) || ours.size() != game.size()) return false;
  DibShape a, b;
  // The depth must match the variant as well, because the pixel comparison takes its stride and
  // pixel size from the variant and not from the headers. With another depth it would step through
  // the rows wrongly and could run past the buffers.
  if (!ReadDibShape(ours.data(), a) || !ReadDibShape(game.data(), b) || a.width != b.width || a.height != b.height ||
      a.bitCount != b.bitCount || a.bitCount != VariantBitCount(box.variant))
    return false;
  return SamePictureAtCarSetDepth(ours.data(), game.data(), a.width, a.height, box.variant);
}
