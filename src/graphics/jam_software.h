#pragma once
// Software JAM files in memory (the bytes already descrambled with JamScramble). Layout, all
// little-endian: u16 image count n, u16 rows H (the sheet is 256 pixels wide), n 32-byte directory
// entries, the colour-table area, then 256 x H pixel bytes, top row first, at
// P = 4 + 32n + (table offset of the last entry) + 4 x (table count of the last entry).
// Bytes after the pixels (a checksum trailer, say) are not interpreted.
//
// An entry is x (u8), y (u16, unaligned), w, h, a table offset (relative to the table area) and a
// table count c (0-256); the other bytes are preserved as they are. An entry with c = 0 has no
// table: its pixels are palette indexes. Otherwise the table is four copies of c palette indexes
// and each pixel of the entry's rectangle is a local index into it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/progress.h"

constexpr int JAM_SHEET_WIDTH = 256;
constexpr size_t JAM_ENTRY_SIZE = 32;
constexpr int JAM_MAX_TABLE = 256;
constexpr int JAM_ANY_COUNT = -1;  // an expected image count that accepts any

struct JamEntry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int tableOffset = 0;
  int tableCount = 0;
};

struct SoftwareJamLayout {
  int count = 0;
  int rows = 0;
  std::vector<JamEntry> entries;
  size_t tableArea = 0;    // 4 + 32n
  size_t pixelOffset = 0;  // P
};

// Parses and checks descrambled bytes: the directory, the first copy of every table and the pixels
// must lie inside the bytes, and every count must be 0-256. False for anything else.
bool ParseSoftwareJam(const uint8_t* bytes, size_t size, SoftwareJamLayout& layout);

// Decodes descrambled bytes into `image`, an 8-bit PackedDib of 256 x rows with the game palette
// (DibSize(256, rows, VARIANT_SOFTWARE) bytes). Fails unless the file's rows equal `rows` and,
// unless `count` is JAM_ANY_COUNT, its image count equals `count`; then `image` is untouched.
// Pixels of an entry with a table take the table's palette index (0 for a local index the table
// does not have); pixels in no entry's rectangle become 0. Rectangles are clipped to the sheet;
// where rectangles with tables overlap, the later entry decides, and a rectangle without a table
// keeps its stored indexes only where no entry with a table covers it. Advances the progress once
// per entry.
bool DecodeSoftwareJam(const uint8_t* bytes, size_t size, int rows, int count, uint8_t* image,
                       const ProgressReporter* progress = nullptr);

// Rebuilds descrambled file bytes from the old file and an 8-bit PackedDib of 256 x rows: the
// header and directory are kept, every entry with a table gets the sorted distinct palette indexes
// of its rectangle (or, with `identityTables`, the table 0..255 and unchanged pixels), the tables
// are packed in directory order, the pixels follow the last table, and bytes after the old pixels
// are dropped. Entries without a table keep their pixels as palette indexes; their table offset
// moves to the end of the tables before them, so that the pixel offset computed from the last
// entry stays right. Fails unless the old file's rows and count equal `rows` and `count` and the
// image has that shape.
bool EncodeSoftwareJam(const uint8_t* old, size_t oldSize, const uint8_t* image, int rows, int count,
                       bool identityTables, std::vector<uint8_t>& out,
                       const ProgressReporter* progress = nullptr);
