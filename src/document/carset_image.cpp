#include "document/carset_image.h"

#include <algorithm>
#include <new>
#include <vector>

#include "document/carset_rle8.h"
#include "graphics/byte_cursor.h"
#include "graphics/packed_dib.h"
#include "graphics/rle16.h"
#include "platform/file_system.h"
#include "platform/work_files.h"

namespace {

GraphicsVariant SlotVariant(const CarSetSectionLayout& layout, GraphicsVariant variant) {
  // Single-variant sections hold only the Hardware variant, whatever the caller passes.
  if (!layout.hasVariant[VARIANT_SOFTWARE]) return VARIANT_HARDWARE;
  return variant == VARIANT_HARDWARE ? VARIANT_HARDWARE : VARIANT_SOFTWARE;
}

// The section's header (states and block table), when the directory names one inside the file.
bool ReadSectionHeader(const CarSetFileView& view, const CarSetSectionLayout& layout,
                       bool& present, uint8_t* sectionHeader, uint32_t& sectionOffset) {
  const CarSetDirectoryEntry entry = GetDirectoryEntry(view.header, layout.directoryOffset);
  present = entry.count != 0;
  // An absent section is not damage: the result is true, and the section header and offset stay
  // unwritten.
  if (!present) return true;
  sectionOffset = entry.offset;
  if (entry.offset < CARSET_HEADER_SIZE) return false;  // a section inside the header
  // The buffer must hold layout.headerSize bytes, at most CARSET_MAX_SECTION_HEADER.
  return ReadCarSetRange(view, entry.offset, sectionHeader, layout.headerSize);
}

bool DecodePixels(const std::vector<uint8_t>& data, GraphicsVariant variant, int width, int height,
                  uint8_t* pixels) {
  const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (variant == VARIANT_SOFTWARE) return Rle8Decode(data.data(), data.size(), pixels, pixelCount);
  // Every control byte of a car-set stream is stored, the first one included. The rows lie one
  // after the other (the pixels have no row padding), so the row decoder, which writes whole
  // groups at a time, gives the same bytes as decoding the pixels in one stretch.
  const ptrdiff_t rowBytes = 3 * static_cast<ptrdiff_t>(width);
  return Rle16DecodeRows(data.data(), data.size(), static_cast<size_t>(width), static_cast<size_t>(height), 0, pixels,
                         rowBytes) >= pixelCount;
}

bool ReadBlock(const CarSetFileView& view, const CarSetSectionLayout& layout, GraphicsVariant variant,
               uint32_t blockOffset, uint8_t* out) {
  uint8_t blockHeader[CARSET_BLOCK_HEADER_SIZE];
  if (blockOffset < CARSET_HEADER_SIZE) return false;
  if (!ReadCarSetRange(view, blockOffset, blockHeader, sizeof blockHeader)) return false;
  const uint8_t flag = blockHeader[0];
  const uint32_t size = GetU32(blockHeader + 1);
  const uint64_t dataOffset = uint64_t{blockOffset} + CARSET_BLOCK_HEADER_SIZE;
  if (flag != CARSET_BLOCK_RAW && flag != CARSET_BLOCK_COMPRESSED) return false;
  if (size > CarSetContentEnd(view) - dataOffset) return false;  // the block overruns the file
  const size_t rawSize = SectionRawSize(layout, variant);
  const int width = layout.width[variant];
  const int height = layout.height[variant];
  if (flag == CARSET_BLOCK_RAW) {
    if (size != rawSize) return false;
    WriteDibHeader(out, width, height, variant);
    return ReadCarSetRange(view, dataOffset, DibPixels(out), rawSize);
  }
  // The size is known to lie inside the file, so this allocation is bounded by the file's length.
  std::vector<uint8_t> data(size);
  if (!ReadCarSetRange(view, dataOffset, data.data(), size)) return false;
  WriteDibHeader(out, width, height, variant);
  return DecodePixels(data, variant, width, height, DibPixels(out));
}

}  // namespace

bool ReadCarSetRange(const CarSetFileView& view, uint64_t offset, void* buffer, size_t n) {
  const uint64_t end = CarSetContentEnd(view);
  // Comparing n with the room left avoids computing offset + n, which could wrap. With the end at
  // 1000 and offset 990, n = 10 passes and n = 11 fails.
  if (offset > end || n > end - offset) return false;
  // One read however large: the blocks of a car-set file are read whole.
  return SeekTo(view.file, offset) && ReadSome(view.file, buffer, n) == n;
}

bool OpenCarSetView(const std::string& path, CarSetFileView& view) {
  view = CarSetFileView{};
  view.file = OpenFile(path, FILE_READ);
  if (!view.file) return false;
  bool ok = SeekTo(view.file, 0);
  if (ok) {
    // A file that changes size while it is read only makes the reads past its new end fail.
    uint64_t length = 0;
    ok = FileSizeOf(path, length);
    view.length = length;
  }
  ok = ok && view.length >= CARSET_MINIMUM_SIZE &&
       ReadSome(view.file, view.header, CARSET_HEADER_SIZE) == CARSET_HEADER_SIZE &&
       HasCarSetMagic(view.header, CARSET_HEADER_SIZE);
  // A failed open closes the file itself, so the caller needs to close the view only after true.
  if (!ok) CloseCarSetView(view);
  return ok;
}

void CloseCarSetView(CarSetFileView& view) {
  if (view.file) CloseFile(view.file);
  // Clearing the handle makes a second close do nothing.
  view.file = nullptr;
}

namespace {

// Finds a slot's state byte and block offset in the file. Gives absent/stored/converted as a
// probe would, or CARSET_IMAGE_FAILED for a slot the section does not have or a damaged table.
CarSetImageResult LocateSlot(const CarSetFileView& view, uint32_t formatVersion, CarSetSection section, int index,
                             GraphicsVariant& variant, uint32_t& blockOffset) {
  if (section < 0 || section >= CARSET_IMAGE_SECTION_COUNT) return CARSET_IMAGE_FAILED;
  const CarSetSectionLayout& layout = SectionLayout(section);
  // The corrected variant goes back to the caller through the reference, since the block's size
  // depends on it. A Software request for a driver menu becomes Hardware and is read as 948 x 650
  // with 3 bytes per pixel.
  variant = SlotVariant(layout, variant);
  if (!SectionHasSlot(layout, index, variant)) return CARSET_IMAGE_FAILED;
  // A slot that cannot exist has already failed above; a section newer than the file's format is
  // merely absent, such as pit stands in version 100.
  if (!SectionReadableIn(section, formatVersion)) return CARSET_IMAGE_ABSENT;
  uint8_t sectionHeader[CARSET_MAX_SECTION_HEADER];
  bool present = false;
  uint32_t sectionOffset = 0;
  if (!ReadSectionHeader(view, layout, present, sectionHeader, sectionOffset)) return CARSET_IMAGE_FAILED;
  if (!present) return CARSET_IMAGE_ABSENT;
  const uint8_t state = sectionHeader[SectionStateOffset(layout, index, variant)];
  if (state == SLOT_EMPTY) return CARSET_IMAGE_ABSENT;
  if (!StateHasBlock(layout, state)) return CARSET_IMAGE_CONVERTED;
  // blockOffset is set only on the way to CARSET_IMAGE_STORED, so callers must check for that
  // result before using it.
  blockOffset = GetU32(sectionHeader + SectionBlockEntryOffset(layout, index, variant));
  return CARSET_IMAGE_STORED;
}

}  // namespace

CarSetImageResult ReadCarSetImageFrom(const CarSetFileView& view, uint32_t formatVersion,
                                      CarSetSection section, int index, GraphicsVariant variant,
                                      CarSetImageMode mode, uint8_t* out) {
  uint32_t blockOffset = 0;
  const CarSetImageResult found = LocateSlot(view, formatVersion, section, index, variant, blockOffset);
  // A probe ends before the block is touched, so a stored result says nothing about whether the
  // block can be decoded.
  if (mode == CARSET_PROBE || found == CARSET_IMAGE_FAILED) return found;
  // When pixels are wanted, an absent or converted slot counts as a failure, because there is no
  // block to fill `out` from.
  if (found != CARSET_IMAGE_STORED || !out) return CARSET_IMAGE_FAILED;
  return ReadBlock(view, SectionLayout(section), variant, blockOffset, out) ? CARSET_IMAGE_STORED
                                                                            : CARSET_IMAGE_FAILED;
}

// Gives the block as stored, its 5-byte header followed by the data, still compressed if it was.
// The checks match those of ReadBlock, but a compressed stream is only measured against the pixel
// count, not decoded. After a false result `block` may already have been resized and partly
// filled, so its contents must not be used.
bool ReadCarSetBlockFrom(const CarSetFileView& view, uint32_t formatVersion, CarSetSection section, int index,
                         GraphicsVariant variant, std::vector<uint8_t>& block) {
  uint32_t blockOffset = 0;
  if (LocateSlot(view, formatVersion, section, index, variant, blockOffset) != CARSET_IMAGE_STORED) return false;
  const CarSetSectionLayout& layout = SectionLayout(section);
  uint8_t blockHeader[CARSET_BLOCK_HEADER_SIZE];
  if (blockOffset < CARSET_HEADER_SIZE) return false;
  if (!ReadCarSetRange(view, blockOffset, blockHeader, sizeof blockHeader)) return false;
  const uint8_t flag = blockHeader[0];
  const uint32_t size = GetU32(blockHeader + 1);
  const uint64_t dataOffset = uint64_t{blockOffset} + CARSET_BLOCK_HEADER_SIZE;
  if (flag != CARSET_BLOCK_RAW && flag != CARSET_BLOCK_COMPRESSED) return false;
  if (size > CarSetContentEnd(view) - dataOffset) return false;
  const size_t rawSize = SectionRawSize(layout, variant);
  if (flag == CARSET_BLOCK_RAW && size != rawSize) return false;
  // Bounded by the file's length, checked above.
  block.resize(CARSET_BLOCK_HEADER_SIZE + size_t{size});
  std::copy(blockHeader, blockHeader + CARSET_BLOCK_HEADER_SIZE, block.begin());
  uint8_t* data = block.data() + CARSET_BLOCK_HEADER_SIZE;
  if (!ReadCarSetRange(view, dataOffset, data, size)) return false;
  // Raw data needs no further test, as its size already matched the image.
  if (flag == CARSET_BLOCK_RAW) return true;
  const size_t pixelCount = rawSize / VariantBytesPerPixel(variant);
  if (variant == VARIANT_SOFTWARE) return Rle8StreamFits(data, size, pixelCount);
  return Rle16CoveredPixels(data, size, pixelCount, 0) >= pixelCount;
}

CarSetImageResult ReadCarSetImage(const std::string& path, uint32_t formatVersion,
                                  CarSetSection section, int index, GraphicsVariant variant,
                                  CarSetImageMode mode, uint8_t* out) {
  CarSetFileView view;
  if (!OpenCarSetView(path, view)) return CARSET_IMAGE_FAILED;
  CarSetImageResult result = CARSET_IMAGE_FAILED;
  // The buffer for compressed data can throw. Catching that here lets the view be closed below;
  // callers that use ReadCarSetImageFrom directly have to deal with the exception themselves.
  try {
    result = ReadCarSetImageFrom(view, formatVersion, section, index, variant, mode, out);
  } catch (const std::bad_alloc&) {
    result = CARSET_IMAGE_FAILED;  // no room for the compressed data: the image cannot be read
  }
  CloseCarSetView(view);
  return result;
}
