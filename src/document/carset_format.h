#pragma once
// The car-set file (".ZRV"): header, section directory, the layout of every image section, image
// blocks and the version rules. The reader and the writer both work from the one section table
// below, so a layout is described once.
//
// File: a 200-byte header (magic, version, revision, and the section directory inside its reserved
// area), the image sections in write order, the team-data stream, the information text and an
// 8-byte checksum trailer. All integers are little-endian and unaligned.
#include <cstddef>
#include <cstdint>

#include "document/app_state.h"
#include "document/slots.h"

constexpr char CARSET_MAGIC[] = "Velarik";  // 7 characters, stored without the NUL
constexpr size_t CARSET_MAGIC_SIZE = 7;
constexpr size_t CARSET_VERSION_OFFSET = 7;   // u16
constexpr size_t CARSET_REVISION_OFFSET = 9;  // u8
constexpr size_t CARSET_HEADER_SIZE = 200;
constexpr size_t CARSET_TRAILER_SIZE = 8;
constexpr size_t CARSET_MINIMUM_SIZE = CARSET_HEADER_SIZE + CARSET_TRAILER_SIZE;

constexpr uint16_t CARSET_VERSION_100 = 100;
constexpr uint16_t CARSET_VERSION_110 = 110;    // the version written
constexpr uint16_t CARSET_VERSION_NEWER = 111;  // from here on a newer program is needed
constexpr uint8_t CARSET_REVISION_WRITTEN = 3;
constexpr uint8_t CARSET_REVISION_LATE_LEVEL_NAMES = 3;  // level names 5..7 are stored from here

// Directory entries: a count byte at the offset, then the section's u32 file offset.
constexpr size_t CARSET_DIRECTORY_ENTRY_SIZE = 5;
constexpr size_t CARSET_DIR_TEAM_DATA = 20;
constexpr size_t CARSET_DIR_INFO_TEXT = 45;

// Image block: a flag byte (1 compressed, 0 raw), the u32 size of the data, the data.
constexpr size_t CARSET_BLOCK_HEADER_SIZE = 5;
constexpr uint8_t CARSET_BLOCK_RAW = 0;
constexpr uint8_t CARSET_BLOCK_COMPRESSED = 1;

// Information-text section: a byte 1, the u32 length, the characters.
constexpr uint8_t CARSET_INFO_TEXT_MARK = 1;
constexpr size_t CARSET_INFO_TEXT_HEADER_SIZE = 5;
constexpr uint32_t CARSET_INFO_TEXT_LIMIT = INFO_TEXT_CAPACITY - 1;  // 20,000 characters

// Image sections, in the order they follow the header.
enum CarSetSection : int {
  SECTION_CARS,
  SECTION_HELMETS,
  SECTION_TYRE_TEXTURES,
  SECTION_RAIN_TYRES,
  SECTION_COCKPITS,
  SECTION_PIT_CREWS,
  SECTION_PIT_STANDS,
  SECTION_DRIVER_MENUS,
  CARSET_IMAGE_SECTION_COUNT
};

// One image section's layout, relative to its file offset S. A slot is (index, variant): index is
// the team for per-team sections, the tyre set for the tyre sections and 0 for helmets and pit
// stands. Single-variant sections (rain tyres, driver menus) hold only the Hardware variant.
struct CarSetSectionLayout {
  const char* name;             // short English name for tools and file names ("cars")
  size_t directoryOffset;       // offset of the section's count byte in the header
  int slotCount;                // slots per variant
  bool hasVariant[2];           // Software, Hardware
  uint32_t stateOffset[2];      // state byte of slot 0 of the variant; slot i follows at + i
  uint32_t blockTable[2];       // u32 block offset of slot 0 of the variant; slot i at + 4i
  uint32_t headerSize;          // the blocks start at S + headerSize
  int width[2], height[2];      // image size per variant
  bool convertedHasBlock;       // false where a converted slot stores only its state byte
  bool alwaysCompressed;        // driver-menu sheets
  uint16_t firstVersion;        // the oldest format that holds the section
  unsigned progressItem[2];     // progress-window item text per variant
  bool heldInMemory;            // helmets: pixels come from helmetImages, not from a slot
  SlotGraphic graphic;          // the slots' graphic (unused for helmets)
};

const CarSetSectionLayout& SectionLayout(CarSetSection section);

// The largest section table (the per-team sections' 220 bytes).
constexpr uint32_t CARSET_MAX_SECTION_HEADER = 220;

inline bool SectionHasSlot(const CarSetSectionLayout& layout, int index, GraphicsVariant variant) {
  return index >= 0 && index < layout.slotCount && (variant == 0 || variant == 1) &&
         layout.hasVariant[variant];
}
inline uint32_t SectionStateOffset(const CarSetSectionLayout& layout, int index, GraphicsVariant variant) {
  return layout.stateOffset[variant] + static_cast<uint32_t>(index);
}
inline uint32_t SectionBlockEntryOffset(const CarSetSectionLayout& layout, int index,
                                        GraphicsVariant variant) {
  return layout.blockTable[variant] + 4u * static_cast<uint32_t>(index);
}

// Whether a slot with this state byte has an image block in the section.
bool StateHasBlock(const CarSetSectionLayout& layout, uint8_t state);

// Bytes per pixel of a variant: 1 Software, 3 Hardware.
inline size_t VariantBytesPerPixel(GraphicsVariant variant) { return variant == VARIANT_SOFTWARE ? 1 : 3; }
// Size of the raw pixel data of a slot's image (width x height x bytes per pixel).
size_t SectionRawSize(const CarSetSectionLayout& layout, GraphicsVariant variant);
// Size of the PackedDib that holds a slot's image; 0 for a variant the section does not hold.
size_t SectionDibSize(const CarSetSectionLayout& layout, GraphicsVariant variant);
// The larger of the two variants' PackedDib sizes: one work buffer per section.
size_t SectionWorkSize(const CarSetSectionLayout& layout);

// --- Versions --------------------------------------------------------------------------------

// What a file of a format version and revision holds, so the reader knows what to fill in.
struct CarSetFeatures {
  bool numberPlacement;   // team-data items 13..16: placement, points, level names 0..4, flags
  bool lateLevelNames;    // item 17: level names 5..7
  bool rainAndPitStands;  // the rain-tyre and pit-stand sections may be read
};
CarSetFeatures FeaturesOf(uint16_t version, uint8_t revision);

// 0 when the version is read (100, 110); otherwise the message that refuses the file: 1051 for
// any other version below 111, 1053 from 111 up.
unsigned CarSetVersionMessage(uint16_t version);

// Whether a section may be read from a file of this format version.
bool SectionReadableIn(CarSetSection section, uint32_t version);

// --- Header ------------------------------------------------------------------------------------

struct CarSetDirectoryEntry {
  uint8_t count = 0;    // 0 = the section is absent
  uint32_t offset = 0;  // file offset of the section
};

// A fresh header: magic, version 110, revision 3, the rest zero.
void WriteCarSetHeader(uint8_t (&header)[CARSET_HEADER_SIZE]);
void PutDirectoryEntry(uint8_t (&header)[CARSET_HEADER_SIZE], size_t directoryOffset,
                       const CarSetDirectoryEntry& entry);
CarSetDirectoryEntry GetDirectoryEntry(const uint8_t (&header)[CARSET_HEADER_SIZE], size_t directoryOffset);
bool HasCarSetMagic(const uint8_t* bytes, size_t size);
