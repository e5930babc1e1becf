// PNG files: our own checks of the container (the library trusts CRCs and never compares the zlib
// checksum, so a changed byte could otherwise give a wrong picture without a word), the library
// for inflating, unfiltering and deflating.
#include "graphics/png_file.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "graphics/conversion.h"
#include "graphics/game_palette.h"
#include "graphics/packed_dib.h"
#include "graphics/png_library.h"

namespace {

constexpr uint8_t PNG_SIGNATURE[PNG_SIGNATURE_SIZE] = {137, 80, 78, 71, 13, 10, 26, 10};
constexpr size_t CHUNK_OVERHEAD = 12;  // length, type, CRC
constexpr size_t IHDR_SIZE = 13;
constexpr uint8_t OPAQUE_FROM = 128;   // alpha from which a pixel counts as opaque
constexpr uint64_t MAX_DEFLATE_RATIO = 1100;

uint32_t GetBigEndian32(const uint8_t* at) {
  return (static_cast<uint32_t>(at[0]) << 24) | (static_cast<uint32_t>(at[1]) << 16) |
         (static_cast<uint32_t>(at[2]) << 8) | at[3];
}

void PutBigEndian32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// CRC-32 of a chunk's type and data, as the PNG format defines it.
uint32_t ChunkCrc(const uint8_t* typeAndData, size_t size) {
  const std::array<uint32_t, 256>& table = CrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ typeAndData[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(const uint8_t* data, size_t size) {
  uint32_t a = 1, b = 0;
  for (size_t i = 0; i < size; ++i) {
    a = (a + data[i]) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

int ChannelsOf(int colourType) {
  switch (colourType) {
    case 0: return 1;
    case 2: return 3;
    case 3: return 1;
    case 4: return 2;
    case 6: return 4;
    default: return 0;
  }
}

bool ValidDepth(int colourType, int depth) {
  switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2: case 4: case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

// Bytes of filtered image data for a sub-picture of w x h: one filter byte per row.
uint64_t RawSize(uint64_t w, uint64_t h, int bitsPerPixel) {
  if (w == 0 || h == 0) return 0;
  return h * (1 + (w * bitsPerPixel + 7) / 8);
}

// The inflated size the header's shape needs, over the seven passes of an interlaced file.
uint64_t ExpectedDataSize(const PngFileInfo& info) {
  const int bits = ChannelsOf(info.colourType) * info.bitDepth;
  const uint64_t w = static_cast<uint64_t>(info.width), h = static_cast<uint64_t>(info.height);
  if (!info.interlaced) return RawSize(w, h, bits);
  static const int START_X[7] = {0, 4, 0, 2, 0, 1, 0}, START_Y[7] = {0, 0, 4, 0, 2, 0, 1};
  static const int STEP_X[7] = {8, 8, 4, 4, 2, 2, 1}, STEP_Y[7] = {8, 8, 8, 4, 4, 2, 2};
  uint64_t total = 0;
  for (int p = 0; p < 7; ++p) {
    const uint64_t pw = w > static_cast<uint64_t>(START_X[p]) ? (w - START_X[p] + STEP_X[p] - 1) / STEP_X[p] : 0;
    const uint64_t ph = h > static_cast<uint64_t>(START_Y[p]) ? (h - START_Y[p] + STEP_Y[p] - 1) / STEP_Y[p] : 0;
    total += RawSize(pw, ph, bits);
  }
  return total;
}

bool ParseHeader(const uint8_t* data, PngFileInfo& info) {
  const uint32_t width = GetBigEndian32(data), height = GetBigEndian32(data + 4);
  if (width < 1 || height < 1 || width > DIB_MAX_SIDE || height > DIB_MAX_SIDE) return false;
  info.width = static_cast<int>(width);
  info.height = static_cast<int>(height);
  info.bitDepth = data[8];
  info.colourType = data[9];
  // Compression and filter method 0 are the only ones defined; interlace 0 or 1 (Adam7).
  if (!ValidDepth(info.colourType, info.bitDepth) || data[10] != 0 || data[11] != 0 || data[12] > 1) return false;
  info.interlaced = data[12] == 1;
  return true;
}

bool IsGamePalette(const uint8_t* entries, int count) {
  for (int i = 0; i < count; ++i)
    if (entries[3 * i] != PaletteRed(i) || entries[3 * i + 1] != PaletteGreen(i) || entries[3 * i + 2] != PaletteBlue(i))
      return false;
  return true;
}

// The game palette's index of each of its colours (all 256 differ).
int GamePaletteIndexOf(uint32_t rgb) {
  static const std::array<std::pair<uint32_t, uint8_t>, PALETTE_SIZE> sorted = [] {
    std::array<std::pair<uint32_t, uint8_t>, PALETTE_SIZE> s{};
    for (int i = 0; i < PALETTE_SIZE; ++i) s[i] = {GAME_PALETTE[i], static_cast<uint8_t>(i)};
    std::sort(s.begin(), s.end());
    return s;
  }();
  const auto at = std::lower_bound(sorted.begin(), sorted.end(), std::make_pair(rgb, uint8_t{0}));
  return at != sorted.end() && at->first == rgb ? at->second : -1;
}

// Top-down RGBA rows into a bottom-up 24-bit PackedDib; see-through pixels take `transparent`.
void RgbaToHardware(const std::vector<uint8_t>& rgba, int width, int height, ColourRef transparent, uint8_t* image) {
  WriteDibHeader(image, width, height, VARIANT_HARDWARE);
  const size_t stride = DibStride(width, 24);
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = rgba.data() + static_cast<size_t>(y) * width * 4;
    uint8_t* out = DibPixels(image) + stride * static_cast<size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x, in += 4, out += 3) {
      const bool opaque = in[3] >= OPAQUE_FROM;
      out[0] = opaque ? in[2] : ColourBlue(transparent);
      out[1] = opaque ? in[1] : ColourGreen(transparent);
      out[2] = opaque ? in[0] : ColourRed(transparent);
    }
    std::memset(out, 0, stride - 3 * static_cast<size_t>(width));
  }
}

// A game-palette file read as Software: every colour back to its index. False if a colour is not
// in the palette (cannot happen for a file that passed the palette check).
bool RgbaToGameIndexes(const std::vector<uint8_t>& rgba, int width, int height, uint8_t* image) {
  std::vector<uint8_t> block(DibSize(width, height, VARIANT_SOFTWARE), 0);
  WriteDibHeader(block.data(), width, height, VARIANT_SOFTWARE);
  const size_t stride = DibStride(width, 8);
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = rgba.data() + static_cast<size_t>(y) * width * 4;
    uint8_t* out = DibPixels(block.data()) + stride * static_cast<size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x, in += 4) {
      const int index = GamePaletteIndexOf((uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2]);
      if (index < 0) return false;
      out[x] = static_cast<uint8_t>(index);
    }
  }
  std::memcpy(image, block.data(), block.size());
  return true;
}

// A chunk with a freshly computed CRC.
void AppendChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
  const size_t at = out.size();
  out.resize(at + CHUNK_OVERHEAD + size);
  PutBigEndian32(&out[at], static_cast<uint32_t>(size));
  std::memcpy(&out[at + 4], type, 4);
  if (size) std::memcpy(&out[at + 8], data, size);
  PutBigEndian32(&out[at + 8 + size], ChunkCrc(&out[at + 4], 4 + size));
}

// The library writes a grey file of the indexes (its filters treat one-byte pixels alike); it
// becomes a palette file by its colour type and a PLTE and tRNS chunk before the image data.
bool GreyToPaletteFile(const std::vector<uint8_t>& grey, std::vector<uint8_t>& bytes) {
  if (grey.size() < PNG_SIGNATURE_SIZE + CHUNK_OVERHEAD + IHDR_SIZE) return false;
  std::vector<uint8_t> out(grey.begin(), grey.begin() + PNG_SIGNATURE_SIZE);
  uint8_t header[IHDR_SIZE];
  std::memcpy(header, &grey[PNG_SIGNATURE_SIZE + 8], IHDR_SIZE);
  header[9] = 3;
  AppendChunk(out, "IHDR", header, IHDR_SIZE);
  uint8_t palette[3 * PALETTE_SIZE];
  for (int i = 0; i < PALETTE_SIZE; ++i) {
    palette[3 * i] = PaletteRed(i);
    palette[3 * i + 1] = PaletteGreen(i);
    palette[3 * i + 2] = PaletteBlue(i);
  }
  AppendChunk(out, "PLTE", palette, sizeof palette);
  const uint8_t transparency[1] = {0};  // index 0 see-through, every other index opaque
  AppendChunk(out, "tRNS", transparency, sizeof transparency);
  out.insert(out.end(), grey.begin() + PNG_SIGNATURE_SIZE + CHUNK_OVERHEAD + IHDR_SIZE, grey.end());
  bytes.swap(out);
  return true;
}

// The same file with its PLTE chunk completed to 256 entries (black), so that an index the file's
// palette does not list reads as black, as in a BMP with a short colour table, and never as
// whatever the library's table held before.
std::vector<uint8_t> WithFullPalette(const uint8_t* bytes, size_t size) {
  std::vector<uint8_t> out(bytes, bytes + PNG_SIGNATURE_SIZE);
  for (size_t at = PNG_SIGNATURE_SIZE; at + CHUNK_OVERHEAD <= size;) {
    const uint32_t length = GetBigEndian32(bytes + at);
    if (length > size - at - CHUNK_OVERHEAD) break;
    if (std::memcmp(bytes + at + 4, "PLTE", 4) == 0) {
      uint8_t palette[3 * PALETTE_SIZE] = {};
      std::memcpy(palette, bytes + at + 8, std::min<size_t>(length, sizeof palette));
      AppendChunk(out, "PLTE", palette, sizeof palette);
    } else {
      out.insert(out.end(), bytes + at, bytes + at + CHUNK_OVERHEAD + length);
    }
    at += CHUNK_OVERHEAD + length;
  }
  return out;
}

}  // namespace

bool IsPngData(const uint8_t* bytes, size_t size) {
  return bytes && size >= PNG_SIGNATURE_SIZE && std::memcmp(bytes, PNG_SIGNATURE, PNG_SIGNATURE_SIZE) == 0;
}

bool HasPngExtension(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return end == ".png";
}

bool ReadPngHeader(const uint8_t* bytes, size_t size, PngFileInfo& info) {
  if (!IsPngData(bytes, size) || size < PNG_SIGNATURE_SIZE + 8 + IHDR_SIZE) return false;
  const uint8_t* chunk = bytes + PNG_SIGNATURE_SIZE;
  if (GetBigEndian32(chunk) != IHDR_SIZE || std::memcmp(chunk + 4, "IHDR", 4) != 0) return false;
  PngFileInfo read;
  if (!ParseHeader(chunk + 8, read)) return false;
  info = read;
  return true;
}

bool CheckPngFile(const uint8_t* bytes, size_t size, PngFileInfo& info) {
  PngFileInfo read;
  if (!ReadPngHeader(bytes, size, read)) return false;
  std::vector<uint8_t> stream;
  const uint8_t* palette = nullptr;
  bool ended = false;
  for (size_t at = PNG_SIGNATURE_SIZE; !ended;) {
    if (size - at < CHUNK_OVERHEAD) return false;  // truncated, or no IEND
    const uint32_t length = GetBigEndian32(bytes + at);
    if (length > size - at - CHUNK_OVERHEAD) return false;
    const uint8_t* type = bytes + at + 4;
    const uint8_t* data = type + 4;
    if (ChunkCrc(type, 4 + length) != GetBigEndian32(data + length)) return false;
    if (std::memcmp(type, "PLTE", 4) == 0) {
      if (length % 3 != 0 || length == 0 || length > 3 * PALETTE_SIZE || palette) return false;
      palette = data;
      read.paletteEntries = static_cast<int>(length / 3);
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      stream.insert(stream.end(), data, data + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    }
    at += CHUNK_OVERHEAD + length;
  }
  if (read.colourType == 3 && !palette) return false;
  const uint64_t expected = ExpectedDataSize(read);
  if (stream.size() < 6 || expected == 0 || expected > (uint64_t{1} << 30)) return false;
  // Deflate gives at most about 1032 bytes per byte of stream: a header that claims more than the
  // stream could hold is refused before anything that size is allocated.
  if (expected > static_cast<uint64_t>(stream.size()) * MAX_DEFLATE_RATIO + 1024) return false;
  std::vector<uint8_t> inflated(static_cast<size_t>(expected) + 1);  // one more byte shows excess data
  size_t length = 0;
  if (!PngLibraryInflate(stream.data(), stream.size(), inflated, length) || length != expected ||
      Adler32(inflated.data(), length) != GetBigEndian32(stream.data() + stream.size() - 4))
    return false;
  read.gamePalette = read.colourType == 3 && IsGamePalette(palette, read.paletteEntries);
  info = read;
  return true;
}

bool DecodePngFile(const uint8_t* bytes, size_t size, int width, int height, GraphicsVariant wanted,
                   uint8_t* image, const PictureReadOptions& options) {
  PngFileInfo info;
  if (!image || !ReadPngHeader(bytes, size, info) || info.width != width || info.height != height ||
      !CheckPngFile(bytes, size, info))
    return false;
  std::vector<uint8_t> completed;
  if (info.colourType == 3 && info.paletteEntries < PALETTE_SIZE) {
    completed = WithFullPalette(bytes, size);
    bytes = completed.data();
    size = completed.size();
  }
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!PngLibraryDecodeRgba(bytes, size, w, h, rgba) || w != width || h != height) return false;
  if (wanted == VARIANT_SOFTWARE && info.gamePalette) return RgbaToGameIndexes(rgba, width, height, image);
  if (wanted == VARIANT_HARDWARE) {
    RgbaToHardware(rgba, width, height, options.transparentColour, image);
    return true;
  }
  std::vector<uint8_t> hardware(DibSize(width, height, VARIANT_HARDWARE));
  RgbaToHardware(rgba, width, height, options.transparentColour, hardware.data());
  if (!HardwareToSoftware(hardware.data(), width, height, image, false, options.conversion)) return false;
  if (options.seeThroughIsIndexZero) {
    const size_t stride = DibStride(width, 8);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] < 128)
          DibPixels(image)[stride * static_cast<size_t>(height - 1 - y) + x] = PALETTE_TRANSPARENT;
  }
  return true;
}

bool EncodePngFile(const uint8_t* image, int width, int height, std::vector<uint8_t>& bytes) {
  DibShape shape;
  if (!ReadDibShape(image, shape) || shape.width != width || shape.height != height) return false;
  const int channels = shape.bitCount / 8;
  const size_t stride = DibStride(width, shape.bitCount);
  // Top-down rows; Hardware pixels from blue-green-red to red-green-blue.
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * channels);
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = DibPixels(image) + stride * static_cast<size_t>(height - 1 - y);
    uint8_t* out = rows.data() + static_cast<size_t>(y) * width * channels;
    if (channels == 1) {
      std::memcpy(out, in, static_cast<size_t>(width));
      continue;
    }
    for (int x = 0; x < width; ++x, in += 3, out += 3) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
    }
  }
  std::vector<uint8_t> encoded;
  if (!PngLibraryEncode(rows.data(), width * channels, width, height, channels, encoded)) return false;
  if (channels == 3) {
    bytes.swap(encoded);
    return true;
  }
  return GreyToPaletteFile(encoded, bytes);
}
