// Hardware JAM files: the directory walk and the pixel stream.
#include "graphics/jam_hardware.h"

#include <cstring>

#include "graphics/byte_cursor.h"
#include "graphics/jam_software.h"
#include "graphics/packed_dib.h"
#include "graphics/rle16.h"

namespace {

// The first p >= from with bytes[p] and bytes[p + 1] both 0xFF.
bool FindMarker(const uint8_t* bytes, size_t size, size_t from, size_t& p) {
  for (size_t i = from; i + 1 < size; ++i) {
    if (bytes[i] == JAM_RECORD_MARK && bytes[i + 1] == JAM_RECORD_MARK) {
      p = i;
      return true;
    }
  }
  return false;
}

bool WalkRecord(const uint8_t* bytes, size_t size, size_t from, HardwareJamRecord& record) {
  size_t p = 0;
  if (!FindMarker(bytes, size, from, p) || p + 6 >= size) return false;
  const int k = bytes[p + 6];
  const long long scanStart = static_cast<long long>(p) + JAM_RECORD_START_BASE - 2LL * k;
  if (scanStart < 0) return false;
  const void* found = nullptr;
  if (static_cast<unsigned long long>(scanStart) < size)
    found = std::memchr(bytes + scanStart, JAM_RECORD_END, size - static_cast<size_t>(scanStart));
  if (!found) return false;
  const size_t end = static_cast<size_t>(static_cast<const uint8_t*>(found) - bytes) + 1;
  if (end <= p + 2) return false;  // the record must end after its own marker
  record = HardwareJamRecord{from, p, k, end};
  return true;
}

size_t MostPixelsIn(size_t streamBytes, int firstControl) {
  // A 3-byte run group gives at most 128 pixels; the implied first group at most 127.
  return streamBytes / 3 * 128 + 128 + (firstControl > 128 ? 127 : 0);
}

}  // namespace

bool ParseHardwareJam(const uint8_t* bytes, size_t size, HardwareJamLayout& layout) {
  ByteCursor cursor = MakeCursor(bytes, size);
  const uint32_t magic = ReadU32(cursor);
  HardwareJamLayout read;
  read.count = ReadI16(cursor);
  read.rows = ReadI16(cursor);
  if (cursor.failed || magic != JAM_HARDWARE_MAGIC || read.count < 0 || read.rows < 1) return false;
  size_t position = JAM_HARDWARE_HEADER_SIZE;
  for (int i = 0; i < read.count; ++i) {
    HardwareJamRecord record;
    if (!WalkRecord(bytes, size, position, record)) return false;
    read.records.push_back(record);
    position = record.end;
  }
  read.pixelOffset = position;
  if (!read.records.empty()) {
    const HardwareJamRecord& last = read.records.back();
    if (last.marker + JAM_RECORD_CONTROL_OFFSET >= size) return false;
    const int c = bytes[last.marker + JAM_RECORD_CONTROL_OFFSET];
    read.firstControl = (c + last.k - JAM_FIRST_CONTROL_BIAS) & 0xFF;
  }
  layout = std::move(read);
  return true;
}

bool DecodeHardwareJam(const uint8_t* bytes, size_t size, int rows, int count, uint8_t* image) {
  HardwareJamLayout layout;
  if (!image || !ParseHardwareJam(bytes, size, layout) || layout.rows != rows) return false;
  if ((count != JAM_ANY_COUNT && layout.count != count) || DibSize(JAM_SHEET_WIDTH, rows, VARIANT_HARDWARE) == 0)
    return false;
  const size_t pixels = static_cast<size_t>(rows) * JAM_SHEET_WIDTH;
  const size_t streamBytes = size - layout.pixelOffset;
  if (MostPixelsIn(streamBytes, layout.firstControl) < pixels) return false;  // refused at a glance
  // The whole stream is followed first, so that a short one leaves the image untouched; then it is
  // decoded straight into the image, its top row first into the last row in memory.
  if (Rle16CoveredPixels(bytes + layout.pixelOffset, streamBytes, pixels, layout.firstControl) < pixels) return false;
  WriteDibHeader(image, JAM_SHEET_WIDTH, rows, VARIANT_HARDWARE);
  const ptrdiff_t stride = 3 * JAM_SHEET_WIDTH;
  Rle16DecodeRows(bytes + layout.pixelOffset, streamBytes, JAM_SHEET_WIDTH, static_cast<size_t>(rows),
                  layout.firstControl, DibPixels(image) + (rows - 1) * stride, -stride);
  return true;
}

bool EncodeHardwareJam(const uint8_t* old, size_t oldSize, const uint8_t* image, int rows, int count,
                       std::vector<uint8_t>& out) {
  HardwareJamLayout layout;
  if (!ParseHardwareJam(old, oldSize, layout) || layout.rows != rows || layout.count != count ||
      !DibMatches(image, JAM_SHEET_WIDTH, rows, VARIANT_HARDWARE))
    return false;
  std::vector<uint8_t> directory(old, old + layout.pixelOffset);
  if (!layout.records.empty()) {
    const HardwareJamRecord& last = layout.records.back();
    const size_t at = last.marker + JAM_RECORD_CONTROL_OFFSET;
    if (at >= directory.size()) return false;  // the byte would be part of the pixels
    directory[at] = static_cast<uint8_t>((JAM_STORED_FIRST_CONTROL + JAM_FIRST_CONTROL_BIAS - last.k) & 0xFF);
    // The changed byte must not move the end of a record (it could be the 0x20 a walk stops at).
    HardwareJamLayout check;
    if (!ParseHardwareJam(directory.data(), directory.size(), check) || check.pixelOffset != layout.pixelOffset ||
        check.firstControl != JAM_STORED_FIRST_CONTROL)
      return false;
  }
  const size_t stride = 3 * JAM_SHEET_WIDTH;
  std::vector<uint8_t> topDown(stride * static_cast<size_t>(rows));
  const uint8_t* in = DibPixels(image);
  for (int y = 0; y < rows; ++y)
    std::memcpy(&topDown[static_cast<size_t>(y) * stride], in + static_cast<size_t>(rows - 1 - y) * stride, stride);
  out = std::move(directory);
  return Rle16Encode(topDown.data(), static_cast<size_t>(rows) * JAM_SHEET_WIDTH, &out) > 0;
}
