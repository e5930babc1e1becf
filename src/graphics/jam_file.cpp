// JAM files on disk: whole files in memory, one pass per image.
#include "graphics/jam_file.h"

#include <cstring>
#include <vector>

#include "graphics/bitmap_file.h"
#include "graphics/jam_file_bytes.h"
#include "graphics/jam_hardware.h"
#include "graphics/jam_names.h"
#include "graphics/jam_scramble.h"
#include "graphics/jam_scramble_game.h"
#include "graphics/packed_dib.h"
#include "platform/file_system.h"

namespace {

bool ReadJamBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  uint64_t size = 0;
  // The order of the tests matters: ReadWholeFile is reached only after the size is known and
  // within the limit. A file of exactly the limit is still accepted.
  return FileSizeOf(path, size) && size <= JAM_MAX_FILE_SIZE && ReadWholeFile(path, bytes);
}

bool DecodeJamBytes(JamFileBytes& bytes, const JamScrambleKey& key, GraphicsVariant variant, int rows, int count,
                    uint8_t* sheet, const ProgressReporter* progress) {
  if (variant == VARIANT_SOFTWARE) {
    JamScramble(bytes.data(), bytes.size, key);
    return DecodeSoftwareJam(bytes.data(), bytes.size, rows, count, sheet, progress);
  }
  if (!DecodeHardwareJam(bytes.data(), bytes.size, rows, count, sheet)) return false;
  ReportCounter(progress, count == JAM_ANY_COUNT ? 1 : count, count == JAM_ANY_COUNT ? 1 : count);
  ReportStep(progress, 1);
  return true;
}

}  // namespace

namespace {

// JamReadPath on bytes already read; a Software attempt leaves them descrambled.
bool ReadJamFrom(JamFileBytes& bytes, const JamScrambleKey& key, const std::string& path,
                 GraphicsVariant variant, int rows, int count, uint8_t* image, const ProgressReporter* progress,
                 const char* bitmapPath) {
  const size_t sheetSize = DibSize(JAM_SHEET_WIDTH, rows, variant);
  if (sheetSize == 0) return false;
  ReportFile(progress, path.c_str(), 0);
  if (!bitmapPath) return DecodeJamBytes(bytes, key, variant, rows, count, image, progress);
  // Through a sheet of its own: the caller's image stays unchanged when the bitmap cannot be saved.
  // The sheet's memory is kept from one read to the next (taking and giving back a few hundred
  // kilobytes cost more than the decoding), cleared each time as a new one would be.
  static thread_local std::vector<uint8_t> sheet;
  sheet.assign(sheetSize, 0);
  if (!DecodeJamBytes(bytes, key, variant, rows, count, sheet.data(), progress)) return false;
  if (!SaveBitmapFile(bitmapPath, sheet.data(), JAM_SHEET_WIDTH, rows)) return false;
  if (image && variant == VARIANT_HARDWARE) std::memcpy(image, sheet.data(), sheetSize);
  return true;
}


// The game a Software file belongs to may have been replaced since its key was learned: one
// failure makes the program look at the game's files again before it gives up.
bool JamReadPathOnce(const std::string& path, GraphicsVariant variant, int rows, int count, uint8_t* image,
                     const ProgressReporter* progress, const char* bitmapPath) {
  BorrowedJamBytes file;
  if (DibSize(JAM_SHEET_WIDTH, rows, variant) == 0 || (!image && !bitmapPath) || !ReadJamFileBytes(path, file.bytes))
    return false;
  const JamScrambleKey key = variant == VARIANT_SOFTWARE ? JamScrambleKeyForPath(path) : JAM_SCRAMBLE_BUILT_IN;
  return ReadJamFrom(file.bytes, key, path, variant, rows, count, image, progress, bitmapPath);
}

}  // namespace

bool JamReadPath(const std::string& path, GraphicsVariant variant, int rows, int count, uint8_t* image,
                 const ProgressReporter* progress, const char* bitmapPath) {
  if (JamReadPathOnce(path, variant, rows, count, image, progress, bitmapPath)) return true;
  return variant == VARIANT_SOFTWARE && RelearnJamScrambleOfPath(path) &&
         JamReadPathOnce(path, variant, rows, count, image, progress, bitmapPath);
}

bool JamRead(const std::string& gameFolder, int jamId, GraphicsVariant variant, int rows, int count,
             uint8_t* image, const ProgressReporter* progress, const char* bitmapPath) {
  const std::string path = JamPath(gameFolder, jamId, variant);
  return !path.empty() && JamReadPath(path, variant, rows, count, image, progress, bitmapPath);
}

int JamReadFile(const std::string& path, int rows, uint8_t* image, const char* bitmapPath) {
  // The file is read once and tried as both variants; as Software with the key of the game that
  // holds it first, then with that of any game seen this run (the user may have copied it out).
  BorrowedJamBytes file;
  JamFileBytes& bytes = file.bytes;
  if (DibSize(JAM_SHEET_WIDTH, rows, VARIANT_HARDWARE) == 0 || (!image && !bitmapPath) || !ReadJamFileBytes(path, bytes))
    return JAM_READ_NEITHER;
  std::vector<JamScrambleKey> keys{JamScrambleKeyForPath(path)};
  for (const JamScrambleKey& k : KnownJamScrambleKeys())
    if (!(k == keys.front())) keys.push_back(k);
  for (const JamScrambleKey& key : keys) {
    if (ReadJamFrom(bytes, key, path, VARIANT_SOFTWARE, rows, JAM_ANY_COUNT, image, nullptr, bitmapPath))
      return JAM_READ_SOFTWARE;
    JamScramble(bytes.data(), bytes.size, key);  // back to the bytes as they are in the file
  }
  if (ReadJamFrom(bytes, JAM_SCRAMBLE_BUILT_IN, path, VARIANT_HARDWARE, rows, JAM_ANY_COUNT, image, nullptr, bitmapPath))
    return JAM_READ_HARDWARE;
  return JAM_READ_NEITHER;
}

namespace {

// A Software file is rewritten with the key that reads it: its game's own.
bool EncodeSoftwareFile(std::vector<uint8_t>& old, const std::string& path, const uint8_t* image, int rows,
                        int count, bool identityTables, std::vector<uint8_t>& rebuilt,
                        const ProgressReporter* progress) {
  const JamScrambleKey key = JamScrambleKeyForPath(path);
  JamScramble(old.data(), old.size(), key);
  if (!EncodeSoftwareJam(old.data(), old.size(), image, rows, count, identityTables, rebuilt, progress)) {
    JamScramble(old.data(), old.size(), key);  // as it was, for another try
    return false;
  }
  JamScramble(rebuilt.data(), rebuilt.size(), key);
  return true;
}

}  // namespace

bool JamWritePath(const std::string& path, GraphicsVariant variant, const uint8_t* image, int rows,
                  int count, bool identityTables, const ProgressReporter* progress) {
  std::vector<uint8_t> old;
  if (!image || !ReadJamBytes(path, old)) return false;
  ReportFile(progress, path.c_str(), 0);
  std::vector<uint8_t> rebuilt;
  if (variant == VARIANT_SOFTWARE) {
    if (!EncodeSoftwareFile(old, path, image, rows, count, identityTables, rebuilt, progress) &&
        !(RelearnJamScrambleOfPath(path) &&
          EncodeSoftwareFile(old, path, image, rows, count, identityTables, rebuilt, progress)))
      return false;
  } else {
    if (!EncodeHardwareJam(old.data(), old.size(), image, rows, count, rebuilt)) return false;
    ReportCounter(progress, count, count);
    ReportStep(progress, 1);
  }
  return ReplaceFileSafely(path, rebuilt.data(), rebuilt.size());
}

bool JamWrite(const uint8_t* image, int rows, int count, const std::string& gameFolder, int jamId,
              GraphicsVariant variant, const ProgressReporter* progress) {
  const std::string path = JamPath(gameFolder, jamId, variant);
  // Here the id decides about identity tables, while a direct caller of JamWritePath chooses for
  // itself. The flag has no effect on a Hardware file.
  return !path.empty() && JamWritePath(path, variant, image, rows, count, IsWheelJam(jamId), progress);
}
