// Software JAM files: directory, colour tables and pixels.
#include "graphics/jam_software.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "graphics/byte_cursor.h"
#include "graphics/jam_table_map.h"
#include "graphics/packed_dib.h"

namespace {

constexpr size_t JAM_HEADER_SIZE = 4;
constexpr size_t ENTRY_TABLE_OFFSET = 12;
constexpr size_t ENTRY_TABLE_COUNT = 16;
constexpr int TABLE_COPIES = 4;

// A rectangle limited to the sheet: columns x0..x1-1, rows y0..y1-1 (empty when x0 >= x1 or y0 >= y1).
struct Clip {
  int x0, y0, x1, y1;
};

Clip ClipEntry(const JamEntry& e, int rows) {
  return Clip{e.x, std::min(e.y, rows), std::min(e.x + e.width, JAM_SHEET_WIDTH), std::min(e.y + e.height, rows)};
}

JamEntry ReadEntry(ByteCursor& cursor) {
  const size_t start = cursor.position;
  JamEntry e;
  e.x = ReadU8(cursor);
  e.y = ReadU16(cursor);
  CursorSeek(cursor, start + 4);
  e.width = ReadU16(cursor);
  e.height = ReadU16(cursor);
  CursorSeek(cursor, start + ENTRY_TABLE_OFFSET);
  e.tableOffset = ReadU16(cursor);
  CursorSeek(cursor, start + ENTRY_TABLE_COUNT);
  e.tableCount = ReadU16(cursor);
  CursorSeek(cursor, start + JAM_ENTRY_SIZE);
  return e;
}

void ReportEntry(const ProgressReporter* progress, size_t i, size_t n) {
  ReportCounter(progress, static_cast<int>(i + 1), static_cast<int>(n));
  ReportStep(progress, 1);
}

// Row `fileRow` (top row first) of an 8-bit sheet image, which keeps its rows bottom-up.
uint8_t* SheetRow(uint8_t* pixels, int rows, int fileRow) {
  return pixels + static_cast<size_t>(rows - 1 - fileRow) * JAM_SHEET_WIDTH;
}
const uint8_t* SheetRow(const uint8_t* pixels, int rows, int fileRow) {
  return pixels + static_cast<size_t>(rows - 1 - fileRow) * JAM_SHEET_WIDTH;
}

void DecodeEntry(const JamEntry& e, const uint8_t* table, const uint8_t* filePixels, int rows,
                 uint8_t* sheet) {
  const Clip c = ClipEntry(e, rows);
  if (c.x1 <= c.x0 || c.y1 <= c.y0) return;
  const uint8_t* in = filePixels + static_cast<size_t>(c.y0) * JAM_SHEET_WIDTH + c.x0;
  uint8_t* out = SheetRow(sheet, rows, c.y0) + c.x0;
  const int width = c.x1 - c.x0;
  if (e.tableCount == 0) {
    for (int y = c.y0; y < c.y1; ++y, in += JAM_SHEET_WIDTH, out -= JAM_SHEET_WIDTH)
      std::memcpy(out, in, static_cast<size_t>(width));
    return;
  }
  uint8_t map[256] = {};  // local index -> palette index; indexes past the table give 0
  std::memcpy(map, table, static_cast<size_t>(e.tableCount));
  MapSheetRows(in, JAM_SHEET_WIDTH, out, -static_cast<ptrdiff_t>(JAM_SHEET_WIDTH), c.y1 - c.y0, width, map);
}

// Which pixels of each row some entry's rectangle covers: four 64-bit words a row, bit x of the
// row for column x. Decoding writes every covered pixel, so only the others need clearing.
constexpr int COVER_WORDS = JAM_SHEET_WIDTH / 64;

std::vector<uint64_t> CoverOfEntries(const std::vector<JamEntry>& entries, int rows) {
  std::vector<uint64_t> cover(static_cast<size_t>(rows) * COVER_WORDS, 0);
  for (const JamEntry& e : entries) {
    const Clip c = ClipEntry(e, rows);
    if (c.x1 <= c.x0 || c.y1 <= c.y0) continue;
    uint64_t bits[COVER_WORDS];
    for (int w = 0; w < COVER_WORDS; ++w) {
      const int lo = std::max(c.x0, 64 * w), hi = std::min(c.x1, 64 * w + 64);
      bits[w] = lo >= hi ? 0 : (hi - lo == 64 ? ~0ull : ((1ull << (hi - lo)) - 1) << (lo - 64 * w));
    }
    for (int y = c.y0; y < c.y1; ++y)
      for (int w = 0; w < COVER_WORDS; ++w) cover[static_cast<size_t>(y) * COVER_WORDS + w] |= bits[w];
  }
  return cover;
}

// Sets to 0 every pixel of the sheet that no rectangle covers.
void ClearUncovered(const std::vector<uint64_t>& cover, int rows, uint8_t* sheet) {
  for (int y = 0; y < rows; ++y) {
    uint8_t* out = SheetRow(sheet, rows, y);
    for (int w = 0; w < COVER_WORDS; ++w) {
      uint64_t open = ~cover[static_cast<size_t>(y) * COVER_WORDS + w];
      if (open == ~0ull) {
        std::memset(out + 64 * w, 0, 64);
        continue;
      }
      for (; open; open &= open - 1) out[64 * w + std::countr_zero(open)] = 0;
    }
  }
}

// The sorted distinct values of a rectangle of the top-down picture; returns their number.
int CollectTable(const uint8_t* picture, const Clip& c, uint8_t* table, uint8_t* position) {
  // Four marks per value, one for each of four neighbouring columns: a run of equal pixels then
  // marks four places in turn instead of one place again and again.
  uint8_t seen[4][256] = {};
  for (int y = c.y0; y < c.y1; ++y) {
    const uint8_t* row = picture + static_cast<size_t>(y) * JAM_SHEET_WIDTH;
    int x = c.x0;
    for (; x + 4 <= c.x1; x += 4) {
      seen[0][row[x]] = 1;
      seen[1][row[x + 1]] = 1;
      seen[2][row[x + 2]] = 1;
      seen[3][row[x + 3]] = 1;
    }
    for (; x < c.x1; ++x) seen[0][row[x]] = 1;
  }
  int n = 0;
  for (int v = 0; v < 256; ++v) {
    if (!(seen[0][v] | seen[1][v] | seen[2][v] | seen[3][v])) continue;
    position[v] = static_cast<uint8_t>(n);
    table[n++] = static_cast<uint8_t>(v);
  }
  return n;
}

// Stores the pixels of one entry's rectangle and gives its new colour table: none for an entry
// without one (it is left as it is: its pixels stay the palette indexes the staging area starts
// with, and where an entry with a table covers them that entry's local indexes stay, as reading
// expects), the identity for the wheel textures, otherwise the sorted distinct indexes of the
// rectangle with each pixel stored as its position.
std::vector<uint8_t> StoreEntry(const JamEntry& e, int rows, bool identity, const std::vector<uint8_t>& picture,
                                std::vector<uint8_t>& stored) {
  const Clip c = ClipEntry(e, rows);
  std::vector<uint8_t> table;
  if (e.tableCount == 0) return table;
  uint8_t position[256] = {};  // values the rectangle does not hold are never looked up
  if (identity) {
    for (int v = 0; v < 256; ++v) position[v] = static_cast<uint8_t>(v);
    table.assign(position, position + 256);
  } else {
    uint8_t sorted[256];
    table.assign(sorted, sorted + CollectTable(picture.data(), c, sorted, position));
  }
  if (c.x1 > c.x0 && c.y1 > c.y0) {
    const size_t first = static_cast<size_t>(c.y0) * JAM_SHEET_WIDTH + c.x0;
    MapSheetRows(picture.data() + first, JAM_SHEET_WIDTH, stored.data() + first, JAM_SHEET_WIDTH, c.y1 - c.y0,
                 c.x1 - c.x0, position);
  }
  return table;
}

}  // namespace

bool ParseSoftwareJam(const uint8_t* bytes, size_t size, SoftwareJamLayout& layout) {
  ByteCursor cursor = MakeCursor(bytes, size);
  SoftwareJamLayout read;
  read.count = ReadU16(cursor);
  read.rows = ReadU16(cursor);
  read.tableArea = JAM_HEADER_SIZE + JAM_ENTRY_SIZE * static_cast<size_t>(read.count);
  if (cursor.failed || read.rows < 1 || !CursorHas(cursor, read.tableArea - JAM_HEADER_SIZE)) return false;
  read.entries.reserve(static_cast<size_t>(read.count));
  for (int i = 0; i < read.count; ++i) {
    const JamEntry e = ReadEntry(cursor);
    const size_t tableStart = read.tableArea + static_cast<size_t>(e.tableOffset);
    if (e.tableCount > JAM_MAX_TABLE) return false;
    if (e.tableCount > 0 && (tableStart > size || size - tableStart < static_cast<size_t>(e.tableCount)))
      return false;
    read.entries.push_back(e);
  }
  read.pixelOffset = read.tableArea;
  if (!read.entries.empty())
    read.pixelOffset += static_cast<size_t>(read.entries.back().tableOffset) +
                        TABLE_COPIES * static_cast<size_t>(read.entries.back().tableCount);
  const size_t pixelBytes = static_cast<size_t>(read.rows) * JAM_SHEET_WIDTH;
  if (cursor.failed || read.pixelOffset > size || size - read.pixelOffset < pixelBytes) return false;
  layout = std::move(read);
  return true;
}

bool DecodeSoftwareJam(const uint8_t* bytes, size_t size, int rows, int count, uint8_t* image,
                       const ProgressReporter* progress) {
  SoftwareJamLayout layout;
  if (!image || !ParseSoftwareJam(bytes, size, layout) || layout.rows != rows) return false;
  if (count != JAM_ANY_COUNT && layout.count != count) return false;
  if (DibSize(JAM_SHEET_WIDTH, rows, VARIANT_SOFTWARE) == 0) return false;
  WriteDibHeader(image, JAM_SHEET_WIDTH, rows, VARIANT_SOFTWARE);
  uint8_t* sheet = DibPixels(image);
  ClearUncovered(CoverOfEntries(layout.entries, rows), rows, sheet);
  const uint8_t* filePixels = bytes + layout.pixelOffset;
  // Rectangles without a table only keep their stored palette indexes; where one overlaps an
  // entry with a table, the table decides, whatever the directory order.
  for (const JamEntry& e : layout.entries)
    if (e.tableCount == 0) DecodeEntry(e, nullptr, filePixels, rows, sheet);
  for (size_t i = 0; i < layout.entries.size(); ++i) {
    const JamEntry& e = layout.entries[i];
    if (e.tableCount > 0) DecodeEntry(e, bytes + layout.tableArea + e.tableOffset, filePixels, rows, sheet);
    ReportEntry(progress, i, layout.entries.size());
  }
  return true;
}

bool EncodeSoftwareJam(const uint8_t* old, size_t oldSize, const uint8_t* image, int rows, int count,
                       bool identityTables, std::vector<uint8_t>& out,
                       const ProgressReporter* progress) {
  SoftwareJamLayout layout;
  if (!ParseSoftwareJam(old, oldSize, layout) || layout.rows != rows || layout.count != count ||
      !DibMatches(image, JAM_SHEET_WIDTH, rows, VARIANT_SOFTWARE))
    return false;
  // The picture top row first, and the pixels as they will be stored.
  std::vector<uint8_t> picture(static_cast<size_t>(rows) * JAM_SHEET_WIDTH);
  for (int y = 0; y < rows; ++y)
    std::memcpy(&picture[static_cast<size_t>(y) * JAM_SHEET_WIDTH], SheetRow(DibPixels(image), rows, y), JAM_SHEET_WIDTH);
  std::vector<uint8_t> stored = picture;
  out.assign(old, old + layout.tableArea);
  std::vector<uint8_t> tables;
  for (size_t i = 0; i < layout.entries.size(); ++i) {
    if (tables.size() > 0xFFFF) return false;  // table offsets are 16-bit
    const std::vector<uint8_t> table = StoreEntry(layout.entries[i], rows, identityTables, picture, stored);
    uint8_t* entry = out.data() + JAM_HEADER_SIZE + i * JAM_ENTRY_SIZE;
    PutU16(entry + ENTRY_TABLE_OFFSET, static_cast<uint16_t>(tables.size()));
    if (layout.entries[i].tableCount != 0) PutU16(entry + ENTRY_TABLE_COUNT, static_cast<uint16_t>(table.size()));
    for (int copy = 0; copy < TABLE_COPIES; ++copy) tables.insert(tables.end(), table.begin(), table.end());
    ReportEntry(progress, i, layout.entries.size());
  }
  out.insert(out.end(), tables.begin(), tables.end());
  out.insert(out.end(), stored.begin(), stored.end());
  return true;
}
