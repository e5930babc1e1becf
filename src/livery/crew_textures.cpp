/*
 * Moves the pixels of scrambled 8-bit textures into other palette ranges by mask, seals the files
 * with a checksum trailer, and cuts two cached images out of them. UpdateCrewTextures takes its
 * work from ScanCrewTextures and hands each pending id to PrepareCrewTexture, which decodes,
 * masks, encodes, scrambles and seals. No state is kept in memory between calls: the trailer and
 * the backup beside a texture tell how far it has come. Masks are fetched anew for each texture,
 * so UseCrewMaskFolder must run first for the user's files to count. The caches hold copies of
 * texture pixels, so preparing and restoring both delete them, and the Load functions rebuild
 * them.
 */
#include "livery/crew_textures.h"

#include <cstring>

#include "game/file_checksum.h"
#include "game/game_layout.h"
#include "graphics/bitmap_file.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "graphics/jam_scramble.h"
#include "graphics/jam_scramble_game.h"
#include "graphics/jam_software.h"
#include "graphics/packed_dib.h"
#include "livery/crew_mask_files.h"
#include "platform/file_system.h"
#include "platform/program_settings.h"
#include "platform/work_files.h"
#include "resources/string_table.h"

namespace {

constexpr unsigned IDS_CREW_STANDARD_CACHE = 118;  // "PITJACK.DAT"
constexpr unsigned IDS_CREW_PREVIEW_CACHE = 119;   // "PITCOLOR.DAT"
constexpr unsigned IDS_BACKUP_SUFFIX = 147;        // ".old"
constexpr unsigned PROGRESS_TEXT_CREW_PREPARATION = 5015;
// Two sheets of this height stacked make the standard crew image: 2 x 254 = 508 =
// CREW_STANDARD_HEIGHT.
constexpr int CREW_JACK_ROWS = 254;
constexpr int CREW_JACK_IMAGES = 1;
constexpr int CREW_PREVIEW_JAM_ROWS = 189;
constexpr int CREW_PREVIEW_JAM_IMAGES = 3;
constexpr uint64_t CREW_TEXTURE_MAX_FILE = 1u << 20;  // far above a 254-row sheet with its tables

// A sheet of `rows` rows in the caller's work block when it is large enough, else in `own`.
uint8_t* SheetBuffer(uint8_t* work, int rows, std::vector<uint8_t>& own) {
  const size_t size = DibSize(JAM_SHEET_WIDTH, rows, VARIANT_SOFTWARE);
  if (work) return work;
  own.resize(size);
  return own.data();
}

// The range is tested first, so a texture outside the generic crew ids is refused even if its
// shape is known.
bool ShapeOf(int jamId, JamShape& shape) {
  return jamId >= JAM_ID_GENERIC_CREW_FIRST && jamId <= JAM_ID_GENERIC_CREW_LAST &&
         JamKnownShape(jamId, VARIANT_SOFTWARE, shape);
}

std::string BackupPath(const std::string& path) { return path + AnsiString(IDS_BACKUP_SUFFIX); }

// The file's bytes, descrambled, and its decoded sheet; false when it is not a texture of the shape.
bool ReadTexture(const std::string& path, const JamShape& shape, std::vector<uint8_t>& original,
                 std::vector<uint8_t>& descrambled, uint8_t* sheet, const ProgressReporter* progress) {
  // The size limit is tested before the file is loaded. `original` keeps the bytes exactly as they
  // are on disk, because PrepareCrewTexture writes them out as the backup; the descrambling works
  // on a copy.
  uint64_t size = 0;
  if (!FileSizeOf(path, size) || size > CREW_TEXTURE_MAX_FILE || !ReadWholeFile(path, original)) return false;
  ReportFile(progress, path.c_str(), 0);
  descrambled = original;
  // Scrambling is its own inverse under the same key: this call undoes it, and PrepareCrewTexture
  // makes the same call to put it back.
  JamScramble(descrambled.data(), descrambled.size(), JamScrambleKeyForPath(path));
  return DecodeSoftwareJam(descrambled.data(), descrambled.size(), shape.rows, shape.images, sheet);
}

// The mask (the user's or the built-in one) made for the unprepared texture in `sheet`; null for none.
const CrewMaskData* FitsMask(const std::vector<CrewMaskData>& masks, const JamShape& shape, const uint8_t* sheet) {
  return FittingCrewMask(masks, DibPixels(sheet), static_cast<size_t>(shape.rows) * JAM_SHEET_WIDTH);
}

// A texture this program prepared that has lost its trailer: its ".old" copy is the texture a
// mask fits, and the sheet is that copy's with the mask applied. It is sealed again as it is.
bool IsOwnPreparation(const std::string& path, const std::vector<CrewMaskData>& masks, const JamShape& shape,
                      const uint8_t* sheet) {
  const std::string backup = BackupPath(path);
  if (!FileExists(backup)) return false;
  // The backup is decoded into a sheet of its own, since the caller's sheet is still needed for
  // the comparison and, in PrepareCrewTexture, for encoding.
  std::vector<uint8_t> original, descrambled, copy(DibSize(JAM_SHEET_WIDTH, shape.rows, VARIANT_SOFTWARE));
  if (!ReadTexture(backup, shape, original, descrambled, copy.data(), nullptr)) return false;
  const CrewMaskData* mask = FitsMask(masks, shape, copy.data());
  if (!mask) return false;
  // Repeats the preparation in memory and compares every pixel. A single pixel edited since then
  // makes the result false, and the texture is left alone as unknown.
  ApplyCrewMask(DibPixels(copy.data()), mask->bytes.data(), mask->bytes.size());
  return std::memcmp(DibPixels(copy.data()), DibPixels(sheet), mask->bytes.size()) == 0;
}

// The checksum is taken before the first push_back, so it covers only the bytes in front of the
// trailer. Each sum is stored low byte first: 0x1234 becomes 34 12.
void AppendTrailer(std::vector<uint8_t>& bytes) {
  const ChecksumTrailer trailer = ChecksumOf(bytes.data(), bytes.size());
  bytes.push_back(static_cast<uint8_t>(trailer.byteSum));
  bytes.push_back(static_cast<uint8_t>(trailer.byteSum >> 8));
  bytes.push_back(static_cast<uint8_t>(trailer.rotating));
  bytes.push_back(static_cast<uint8_t>(trailer.rotating >> 8));
}

void DeleteCaches(const CrewCaches& caches) {
  if (FileExists(caches.standardCrew)) DeleteFileAt(caches.standardCrew);
  if (FileExists(caches.colourPreview)) DeleteFileAt(caches.colourPreview);
}

// The 256 x rows Software sheet of `jamId`, its `columns` leftmost columns copied into the
// image's memory rows from `firstRow` on.
bool CopySheetColumns(const std::string& gameFolder, int jamId, int rows, int images, int columns,
                      uint8_t* image, int imageWidth, int firstRow) {
  // The sheet's rows are 256 bytes apart and the image's are `stride` apart, so rows are copied
  // one by one. `columns` must not exceed either width, and firstRow + rows must not exceed the
  // image's height.
  std::vector<uint8_t> sheet(DibSize(JAM_SHEET_WIDTH, rows, VARIANT_SOFTWARE));
  if (!JamRead(gameFolder, jamId, VARIANT_SOFTWARE, rows, images, sheet.data())) return false;
  const size_t stride = DibStride(imageWidth, 8);
  for (int r = 0; r < rows; ++r)
    std::memcpy(DibPixels(image) + stride * static_cast<size_t>(firstRow + r),
                DibPixels(sheet.data()) + static_cast<size_t>(r) * JAM_SHEET_WIDTH, static_cast<size_t>(columns));
  return true;
}

// A false result makes the callers build the image again from the textures, so a damaged cache is
// treated like a missing one.
bool LoadCache(const std::string& cachePath, int width, int height, uint8_t* image) {
  return FileExists(cachePath) && LoadBitmapFile(cachePath, width, height, VARIANT_SOFTWARE, image);
}

}  // namespace

uint64_t CrewTextureFingerprint(const uint8_t* pixels, size_t n) {
  // Mask files store this value, so a change to either constant or to the order of xor and
  // multiply would leave every existing mask without a fitting texture. The product wraps at 64
  // bits, as FNV-1a expects.
  uint64_t hash = 0xCBF29CE484222325ull;
  for (size_t i = 0; i < n; ++i) hash = (hash ^ pixels[i]) * 0x100000001B3ull;
  return hash;
}

// Each rule acts only on certain palette ranges, and a pixel outside them keeps its index: 20
// under rule 246 stays 20. The steps run in order on the same `p`, so a later one sees what an
// earlier one made. Running the same mask twice is not harmless: under rule 243 a pixel of 70
// becomes 71, then 72.
void ApplyCrewMask(uint8_t* pixels, const uint8_t* mask, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const uint8_t m = mask[i];
    if (m == 0) continue;
    uint8_t p = pixels[i];
    if (m == 246 || m == 243 || m == 253) {
      // Moves the index up by one within 64-79, stopping at 79. This has to come before the next
      // line: a pixel of 5 becomes 64 and stays there, while in the other order it would go on to
      // 65.
      if (p >= 64 && p < 80) p = p + 1 < 79 ? static_cast<uint8_t>(p + 1) : 79;
      if (p >= 1 && p < 16) p = 64;
    }
    if (m == 252) {
      // The same two steps for the range 144-159: 150 becomes 151, 159 stays, and 1-15 become 144.
      if (p >= 144 && p < 160) p = p + 1 < 159 ? static_cast<uint8_t>(p + 1) : 159;
      if (p >= 1 && p < 16) p = 144;
    }
    if (m == 254 && p >= 64 && p < 80) p = static_cast<uint8_t>(p + 112);
    // Works on the index already moved up above: 70 under rule 246 becomes 71, then 199. The
    // results fill 192-207; rule 254 fills 176-191 and rule 253 fills 208-223 in the same way.
    if (m == 246 && p >= 64 && p < 80) p = static_cast<uint8_t>(p + 128);
    if (m == 253 && p >= 64 && p < 80) p = static_cast<uint8_t>(p + 144);
    // The subtraction goes below zero and the cast wraps it: 64 - 80 = -16 becomes 240, so 64-79
    // land on 240-255. The next line sends 48-63 to the same range and cannot catch a pixel moved
    // here, as that is now 240 or more.
    if (m == 247 && p >= 64 && p < 80) p = static_cast<uint8_t>(p - 80);
    if (m == 247 && p >= 48 && p < 64) p = static_cast<uint8_t>(p - 64);
    if (m == 245 && p >= 160 && p < 176) p = static_cast<uint8_t>(p + 64);
    if (m == 242 && p >= 136 && p < 144) p = static_cast<uint8_t>(p - 8);
    pixels[i] = p;
  }
}

CrewCaches CrewCachesWithSettings(const std::string& settingsPath) {
  return CrewCaches{BesideSettingsFile(settingsPath, AnsiString(IDS_CREW_STANDARD_CACHE)),
                    BesideSettingsFile(settingsPath, AnsiString(IDS_CREW_PREVIEW_CACHE))};
}

// The tests run from cheap to costly: existence, then the trailer, then decoding.
std::vector<CrewTextureStatus> ScanCrewTextures(const std::string& gameFolder) {
  std::vector<CrewTextureStatus> list;
  std::vector<uint8_t> original, descrambled, sheet;
  for (int id = JAM_ID_GENERIC_CREW_FIRST; id <= JAM_ID_GENERIC_CREW_LAST; ++id) {
    CrewTextureStatus status;
    status.jamId = id;
    status.path = JamPath(gameFolder, id, VARIANT_SOFTWARE);
    if (!FileExists(status.path)) {
      status.state = CREW_TEXTURE_MISSING;
    } else if (VerifyFileChecksum(status.path)) {
      status.state = CREW_TEXTURE_PREPARED;
    } else {
      JamShape shape;
      const std::vector<CrewMaskData> masks = CrewMasksFor(id);
      ShapeOf(id, shape);
      sheet.resize(DibSize(JAM_SHEET_WIDTH, shape.rows, VARIANT_SOFTWARE));
      // A texture that cannot be read with its rows and images (or has no mask) still needs
      // preparing: it is counted and its preparation fails, so it is tried again next time.
      const bool readable = !masks.empty() && ReadTexture(status.path, shape, original, descrambled, sheet.data(), nullptr);
      // The backup is read only when the sheet was decoded and fits no mask, as the earlier
      // operands end the test.
      const bool ours = !readable || FitsMask(masks, shape, sheet.data()) ||
                        IsOwnPreparation(status.path, masks, shape, sheet.data());
      status.state = ours ? CREW_TEXTURE_UNPREPARED : CREW_TEXTURE_UNKNOWN;
    }
    list.push_back(status);
  }
  return list;
}

// Handles two cases: an untouched texture gets its mask and a backup, while one already masked
// that lost its trailer is only encoded and sealed again. Nothing is written until encoding has
// succeeded.
bool PrepareCrewTexture(const std::string& gameFolder, int jamId, uint8_t* work, const ProgressReporter* progress) {
  JamShape shape;
  const std::vector<CrewMaskData> masks = CrewMasksFor(jamId);
  if (masks.empty() || !ShapeOf(jamId, shape)) return false;
  const std::string path = JamPath(gameFolder, jamId, VARIANT_SOFTWARE);
  std::vector<uint8_t> own, original, descrambled, rebuilt;
  // `sheet` may point into `own`, so `own` must live as long as the sheet is used and must not be
  // resized again.
  uint8_t* sheet = SheetBuffer(work, shape.rows, own);
  if (!ReadTexture(path, shape, original, descrambled, sheet, progress)) return false;
  const CrewMaskData* mask = FitsMask(masks, shape, sheet);
  const bool unprepared = mask != nullptr;
  if (!unprepared && !IsOwnPreparation(path, masks, shape, sheet)) return false;
  // Skipped for a texture that is already masked, because a second pass would shift its shades
  // once more.
  if (unprepared) ApplyCrewMask(DibPixels(sheet), mask->bytes.data(), mask->bytes.size());
  if (!EncodeSoftwareJam(descrambled.data(), descrambled.size(), sheet, shape.rows, shape.images, false, rebuilt))
    return false;
  // Scrambling comes before the trailer, because the checksum has to match the bytes as they lie
  // in the file, where VerifyFileChecksum tests them.
  JamScramble(rebuilt.data(), rebuilt.size(), JamScrambleKeyForPath(path));
  AppendTrailer(rebuilt);
  // The original goes aside first; without its copy the texture is not touched. A preparation
  // that only lost its trailer keeps the copy it has.
  return (!unprepared || ReplaceFileSafely(BackupPath(path), original.data(), original.size())) &&
         ReplaceFileSafely(path, rebuilt.data(), rebuilt.size());
}

bool UpdateCrewTextures(const std::string& gameFolder, const CrewCaches& caches, uint8_t* work,
                        const CrewPreparationWindow* window, CrewPreparationResult* result) {
  CrewPreparationResult local;
  CrewPreparationResult& out = result ? *result : local;
  // Cleared first, so a result object used for an earlier run does not carry its ids over.
  out = CrewPreparationResult{};
  std::vector<int> pending;
  for (const CrewTextureStatus& status : ScanCrewTextures(gameFolder)) {
    if (status.state == CREW_TEXTURE_UNPREPARED) pending.push_back(status.jamId);
    if (status.state == CREW_TEXTURE_UNKNOWN) out.unknown.push_back(status.jamId);
  }
  const int n = static_cast<int>(pending.size());
  // Leaves before the window opens and before the caches are deleted. `unknown` is already filled,
  // so the caller can still report those textures although the result is true.
  if (n == 0) return true;
  if (window && window->open) window->open(window->context, n);
  const ProgressReporter* reporter = window ? &window->reporter : nullptr;
  ReportAction(reporter, 0, PROGRESS_TEXT_CREW_PREPARATION);
  // JamRead's own counter and steps would run past the window's n steps: only the file name.
  ProgressReporter fileOnly;
  if (reporter) {
    fileOnly.context = reporter->context;
    fileOnly.setFile = reporter->setFile;
  }
  bool ok = true;
  int remaining = n;
  // A failure is noted and the loop goes on, so one bad texture does not hold up the others.
  for (int id : pending) {
    if (PrepareCrewTexture(gameFolder, id, work, reporter ? &fileOnly : nullptr))
      out.prepared.push_back(id);
    else {
      out.failed.push_back(id);
      ok = false;
    }
    // Reported after each texture and before the decrement: with three pending, the counter shows
    // 3, 2, 1 of 3.
    ReportCounter(reporter, remaining, n);
    ReportStep(reporter, 1);
    --remaining;
  }
  if (window && window->close) window->close(window->context);
  // Runs even when some textures failed, since others may have changed and an image cached from
  // the old pixels would go on being loaded.
  DeleteCaches(caches);
  return ok;
}

std::vector<int> CrewTexturesWithOldCopies(const std::string& gameFolder) {
  std::vector<int> ids;
  for (int id = JAM_ID_GENERIC_CREW_FIRST; id <= JAM_ID_GENERIC_CREW_LAST; ++id)
    if (FileExists(BackupPath(JamPath(gameFolder, id, VARIANT_SOFTWARE)))) ids.push_back(id);
  return ids;
}

bool RestoreCrewTextures(const std::string& gameFolder, const CrewCaches& caches, std::vector<int>* restored) {
  bool ok = true;
  for (int id = JAM_ID_GENERIC_CREW_FIRST; id <= JAM_ID_GENERIC_CREW_LAST; ++id) {
    const std::string path = JamPath(gameFolder, id, VARIANT_SOFTWARE);
    const std::string backup = BackupPath(path);
    std::vector<uint8_t> bytes;
    if (!FileExists(backup)) continue;
    // On failure the backup stays where it is, so a later call can try this texture again.
    if (!ReadWholeFile(backup, bytes) || !ReplaceFileSafely(path, bytes.data(), bytes.size())) {
      ok = false;
      continue;
    }
    // Deleted only after the texture has been replaced, as until then it may be the last copy of
    // the original.
    DeleteFileAt(backup);
    if (restored) restored->push_back(id);
  }
  DeleteCaches(caches);
  return ok;
}

bool AppendFileChecksum(const std::string& path) {
  uint64_t size = 0;
  if (!FileSizeOf(path, size)) return false;
  // Must come before OpenFile, since Windows refuses write access to a file marked read-only.
  ClearReadOnly(path);
  FileHandle* file = OpenFile(path, FILE_READ_WRITE);
  if (!file) return false;
  ChecksumTrailer trailer;
  std::vector<uint8_t> chunk(64 * 1024);
  bool ok = SeekTo(file, 0);
  // Sums the file in pieces of 64 KB, with `trailer` carrying the sums from one to the next:
  // 150,000 bytes are read as 65,536, 65,536 and 18,928. A short read ends the loop with ok false.
  for (uint64_t left = size; ok && left > 0;) {
    const size_t want = left < chunk.size() ? static_cast<size_t>(left) : chunk.size();
    ok = ReadSome(file, chunk.data(), want) == want;
    if (ok) AddToChecksum(trailer, chunk.data(), want);
    left -= want;
  }
  const uint8_t bytes[CHECKSUM_TRAILER_SIZE] = {
      static_cast<uint8_t>(trailer.byteSum), static_cast<uint8_t>(trailer.byteSum >> 8),
      static_cast<uint8_t>(trailer.rotating), static_cast<uint8_t>(trailer.rotating >> 8)};
  // Seeks to the size measured at the start, so the trailer lands right behind the summed bytes.
  // After a failed read nothing is written.
  ok = ok && SeekTo(file, size) && WriteSome(file, bytes, sizeof bytes) == sizeof bytes;
  CloseFile(file);
  return ok;
}

// A cached image is taken without comparing it with the textures, which is why preparing and
// restoring delete the caches. When a texture cannot be read, the result is false and `image` may
// be partly filled.
bool LoadStandardCrew(const std::string& gameFolder, const std::string& cachePath, uint8_t* image) {
  if (LoadCache(cachePath, CREW_STANDARD_WIDTH, CREW_STANDARD_HEIGHT, image)) return true;
  // Sets the image up first, because CopySheetColumns writes only pixel rows.
  MakeBlankImage(image, CREW_STANDARD_WIDTH, CREW_STANDARD_HEIGHT, 0, 0, VARIANT_SOFTWARE);
  // Memory rows run bottom-up: Pc-jack2 (the picture's bottom half) first, Pc-jack3 above it.
  if (!CopySheetColumns(gameFolder, JAM_ID_CREW_JACK3, CREW_JACK_ROWS, CREW_JACK_IMAGES, CREW_STANDARD_WIDTH, image,
                        CREW_STANDARD_WIDTH, CREW_JACK_ROWS) ||
      !CopySheetColumns(gameFolder, JAM_ID_CREW_JACK2, CREW_JACK_ROWS, CREW_JACK_IMAGES, CREW_STANDARD_WIDTH, image,
                        CREW_STANDARD_WIDTH, 0))
    return false;
  return SaveBitmapFile(cachePath, image, CREW_STANDARD_WIDTH, CREW_STANDARD_HEIGHT);
}

// One sheet fills the whole picture here: its 189 rows match the image's height, so the copy
// starts at row 0 and takes the 200 leftmost columns.
bool LoadColourPreview(const std::string& gameFolder, const std::string& cachePath, uint8_t* image) {
  if (LoadCache(cachePath, CREW_PREVIEW_WIDTH, CREW_PREVIEW_HEIGHT, image)) return true;
  MakeBlankImage(image, CREW_PREVIEW_WIDTH, CREW_PREVIEW_HEIGHT, 0, 0, VARIANT_SOFTWARE);
  if (!CopySheetColumns(gameFolder, JAM_ID_CREW_PREVIEW, CREW_PREVIEW_JAM_ROWS, CREW_PREVIEW_JAM_IMAGES,
                        CREW_PREVIEW_WIDTH, image, CREW_PREVIEW_WIDTH, 0))
    return false;
  return SaveBitmapFile(cachePath, image, CREW_PREVIEW_WIDTH, CREW_PREVIEW_HEIGHT);
}
