/*
 * Holds the constant table that says where each image section keeps its state bytes, block offsets
 * and image sizes, with the small functions that apply it and the version and header rules.
 * SectionLayout indexes the table by the enum value, so the rows must stay in the order of
 * CarSetSection. The functions work on layouts and bytes in memory and do no file access
 * themselves, which lets readers and writers share them.
 */
#include "document/carset_format.h"

#include <algorithm>
#include <cstring>

#include "document/carset_ids.h"
#include "graphics/byte_cursor.h"
#include "graphics/packed_dib.h"
#include "resources/ids_progress.h"

namespace {

constexpr bool S = true;   // variant present
constexpr bool N = false;  // variant absent

// The one table of the image sections, in file order. Offsets relative to the section start.
constexpr CarSetSectionLayout SECTIONS[CARSET_IMAGE_SECTION_COUNT] = {
    // name, directory, slots, variants, states, block tables, header, widths, heights,
    // converted has block, always compressed, first version, progress items, in memory, graphic
    {"cars", 25, TEAM_COUNT, {S, S}, {0, 22}, {44, 132}, 220, {256, 256}, {384, 384},
     false, false, 100, {PROGRESS_ITEM_CARS_SOFTWARE, PROGRESS_ITEM_CARS_HARDWARE}, false, GRAPHIC_CAR},
    {"helmets", 30, 1, {S, S}, {0, 2}, {4, 12}, 20, {256, 256}, {330, 330},
     true, false, 100, {PROGRESS_ITEM_HELMETS_SOFTWARE, PROGRESS_ITEM_HELMETS_HARDWARE}, true, GRAPHIC_CAR},
    {"tyres", 55, TYRE_SET_COUNT, {S, S}, {0, 2}, {4, 12}, 20, {256, 512}, {512, 960},
     true, false, 100, {PROGRESS_ITEM_TYRES_SOFTWARE, PROGRESS_ITEM_TYRES_HARDWARE}, false,
     GRAPHIC_TYRE_TEXTURE},
    {"rain", 70, TYRE_SET_COUNT, {N, S}, {0, 0}, {0, 2}, 10, {0, 256}, {0, 400},
     true, false, 110, {PROGRESS_ITEM_RAIN_TYRES, PROGRESS_ITEM_RAIN_TYRES}, false, GRAPHIC_RAIN_TYRE},
    {"cockpits", 35, TEAM_COUNT, {S, S}, {0, 22}, {44, 132}, 220, {256, 256}, {64, 256},
     false, false, 100, {PROGRESS_ITEM_COCKPITS_SOFTWARE, PROGRESS_ITEM_COCKPITS_HARDWARE}, false,
     GRAPHIC_COCKPIT},
    {"pitcrews", 40, TEAM_COUNT, {S, S}, {0, 22}, {44, 132}, 220, {172, 172}, {508, 508},
     false, false, 100, {PROGRESS_ITEM_PIT_CREW_SOFTWARE, PROGRESS_ITEM_PIT_CREW_HARDWARE}, false,
     GRAPHIC_PIT_CREW},
    {"pitstands", 65, 1, {S, S}, {0, 2}, {4, 12}, 20, {256, 256}, {176, 176},
     false, false, 110, {PROGRESS_ITEM_PIT_STAND_SOFTWARE, PROGRESS_ITEM_PIT_STAND_HARDWARE}, false,
     GRAPHIC_PIT_STAND},
    {"menus", 50, TEAM_COUNT, {N, S}, {0, 0}, {0, 22}, 110, {0, 948}, {0, 650},
     true, true, 100, {PROGRESS_ITEM_DRIVER_MENUS, PROGRESS_ITEM_DRIVER_MENUS}, false,
     GRAPHIC_DRIVER_MENU},
};

// Every state byte and block-table entry lies inside its section's header.
constexpr bool LayoutFits(const CarSetSectionLayout& s) {
  // A reader can then hold any section's header in a fixed buffer of CARSET_MAX_SECTION_HEADER
  // bytes.
  if (s.headerSize > CARSET_MAX_SECTION_HEADER) return false;
  for (int v = 0; v < 2; ++v) {
    if (!s.hasVariant[v]) continue;
    if (s.stateOffset[v] + static_cast<uint32_t>(s.slotCount) > s.headerSize) return false;
    // For the Hardware cars the states end at 22 + 11 = 33 and the block entries at 132 + 4 * 11 =
    // 176, both inside the 220-byte header.
    if (s.blockTable[v] + 4u * static_cast<uint32_t>(s.slotCount) > s.headerSize) return false;
  }
  return true;
}
constexpr bool AllLayoutsFit() {
  for (const CarSetSectionLayout& s : SECTIONS)
    if (!LayoutFits(s)) return false;
  return true;
}
// A table row with offsets outside its header stops the build, so code that indexes a section
// header needs only a valid slot.
static_assert(AllLayoutsFit());

}  // namespace

const CarSetSectionLayout& SectionLayout(CarSetSection section) { return SECTIONS[section]; }

bool StateHasBlock(const CarSetSectionLayout& layout, uint8_t state) {
  if (state == SLOT_EMPTY) return false;
  // Every other nonzero state counts as having a block, values outside SlotState included. A
  // converted car has none, while a converted helmet sheet does.
  return state != SLOT_CONVERTED || layout.convertedHasBlock;
}

size_t SectionRawSize(const CarSetSectionLayout& layout, GraphicsVariant variant) {
  if (!layout.hasVariant[variant]) return 0;
  // A Hardware helmet sheet gives 256 * 330 * 3 = 253,440 bytes, 40 less than its dib, which also
  // holds a header.
  return static_cast<size_t>(layout.width[variant]) * static_cast<size_t>(layout.height[variant]) *
         VariantBytesPerPixel(variant);
}

size_t SectionDibSize(const CarSetSectionLayout& layout, GraphicsVariant variant) {
  if (!layout.hasVariant[variant]) return 0;
  return DibSize(layout.width[variant], layout.height[variant], variant);
}

size_t SectionWorkSize(const CarSetSectionLayout& layout) {
  return std::max(SectionDibSize(layout, VARIANT_SOFTWARE), SectionDibSize(layout, VARIANT_HARDWARE));
}

CarSetFeatures FeaturesOf(uint16_t version, uint8_t revision) {
  CarSetFeatures features{};
  if (version == CARSET_VERSION_110) {
    features.numberPlacement = true;
    // The revision counts only within version 110; any other version leaves all flags false.
    features.lateLevelNames = revision >= CARSET_REVISION_LATE_LEVEL_NAMES;
    features.rainAndPitStands = true;
  }
  return features;
}

unsigned CarSetVersionMessage(uint16_t version) {
  if (version == CARSET_VERSION_100 || version == CARSET_VERSION_110) return 0;
  // Version 105 gets the "not a car set" message and 111 the "newer program" one.
  return version >= CARSET_VERSION_NEWER ? IDS_CARSET_NEWER : IDS_CARSET_NOT_VELARIK;
}

bool SectionReadableIn(CarSetSection section, uint32_t version) {
  if (version != CARSET_VERSION_100 && version != CARSET_VERSION_110) return false;
  return version >= SectionLayout(section).firstVersion;
}

void WriteCarSetHeader(uint8_t (&header)[CARSET_HEADER_SIZE]) {
  // Zeroing first marks every directory entry as absent until PutDirectoryEntry fills it.
  std::memset(header, 0, sizeof header);
  std::memcpy(header, CARSET_MAGIC, CARSET_MAGIC_SIZE);
  PutU16(header + CARSET_VERSION_OFFSET, CARSET_VERSION_110);
  header[CARSET_REVISION_OFFSET] = CARSET_REVISION_WRITTEN;
}

void PutDirectoryEntry(uint8_t (&header)[CARSET_HEADER_SIZE], size_t directoryOffset,
                       const CarSetDirectoryEntry& entry) {
  header[directoryOffset] = entry.count;
  // The offset follows the count byte directly, so the cars entry at 25 takes bytes 25 to 29 and
  // the helmets start at 30. An absent section is stored with offset 0 whatever the entry holds.
  PutU32(header + directoryOffset + 1, entry.count != 0 ? entry.offset : 0);
}

CarSetDirectoryEntry GetDirectoryEntry(const uint8_t (&header)[CARSET_HEADER_SIZE], size_t directoryOffset) {
  CarSetDirectoryEntry entry;
  entry.count = header[directoryOffset];
  entry.offset = GetU32(header + directoryOffset + 1);
  return entry;
}

bool HasCarSetMagic(const uint8_t* bytes, size_t size) {
  // The size is tested first so that a short buffer is not read past its end.
  return size >= CARSET_MAGIC_SIZE && std::memcmp(bytes, CARSET_MAGIC, CARSET_MAGIC_SIZE) == 0;
}
