// Crew masks as editable pictures.
#include "livery/crew_mask_bitmap.h"

#include <cstring>

#include "game/file_checksum.h"
#include "graphics/bitmap_file.h"
#include "graphics/jam_file.h"
#include "graphics/jam_names.h"
#include "graphics/packed_dib.h"
#include "livery/crew_textures.h"
#include "platform/file_system.h"
#include "resources/string_table.h"

namespace {

constexpr unsigned IDS_BACKUP_SUFFIX = 147;  // ".old"

// Fills shape only for ids in the generic crew range; its contents count only when this returns
// true.
bool ShapeOf(int jamId, JamShape& shape) {
  return jamId >= JAM_ID_GENERIC_CREW_FIRST && jamId <= JAM_ID_GENERIC_CREW_LAST &&
         JamKnownShape(jamId, VARIANT_SOFTWARE, shape);
}

// Position of a rule value in CREW_MASK_RULES, used to index the per-rule counters. An unlisted
// value also gives 0, so callers must pass only values already accepted as rules.
size_t RuleIndex(uint8_t rule) {
  for (size_t i = 0; i < sizeof CREW_MASK_RULES; ++i)
    if (CREW_MASK_RULES[i] == rule) return i;
  return 0;
}

}  // namespace

bool ReadUnpreparedCrewTexture(const std::string& gameFolder, int jamId, std::vector<uint8_t>& sheet) {
  JamShape shape;
  if (!ShapeOf(jamId, shape)) return false;
  const std::string path = JamPath(gameFolder, jamId, VARIANT_SOFTWARE);
  const std::string backup = path + AnsiString(IDS_BACKUP_SUFFIX);
  sheet.assign(DibSize(JAM_SHEET_WIDTH, shape.rows, VARIANT_SOFTWARE), 0);
  // A texture this program prepared carries its trailer and keeps its original beside it.
  const bool prepared = FileExists(backup) && VerifyFileChecksum(path);
  // Both conditions are needed: a backup beside a texture that fails the checksum is ignored, and
  // the texture itself is read.
  return JamReadPath(prepared ? backup : path, VARIANT_SOFTWARE, shape.rows, shape.images, sheet.data());
}

// Paints the fitting mask's rule values over the unprepared texture. Without a fitting mask the
// picture is the plain texture, and the call still succeeds with hadMask false.
bool MakeCrewMaskPicture(const std::string& gameFolder, int jamId, std::vector<uint8_t>& picture, bool& hadMask) {
  if (!ReadUnpreparedCrewTexture(gameFolder, jamId, picture)) return false;
  JamShape shape;
  ShapeOf(jamId, shape);
  const size_t n = static_cast<size_t>(shape.rows) * JAM_SHEET_WIDTH;
  uint8_t* pixels = DibPixels(picture.data());
  const std::vector<CrewMaskData> masks = CrewMasksFor(jamId);
  // The mask is matched against the untouched pixels, so this has to come before the loop that
  // paints over them.
  const CrewMaskData* mask = FittingCrewMask(masks, pixels, n);
  hadMask = mask != nullptr;
  if (mask)
    for (size_t i = 0; i < n; ++i)
      if (IsCrewMaskRule(mask->bytes[i])) pixels[i] = mask->bytes[i];
  return true;
}

// Turns a painted picture back into a mask by comparing it with the same unprepared texture
// MakeCrewMaskPicture starts from. out is assigned only on success, x and y only with
// CREW_MASK_WRONG_VALUE.
CrewMaskPictureProblem CrewMaskFromPictureOf(const std::string& gameFolder, int jamId, const uint8_t* picture,
                                             CrewMaskFromPicture& out, int& x, int& y) {
  std::vector<uint8_t> texture;
  JamShape shape;
  if (!ShapeOf(jamId, shape) || !ReadUnpreparedCrewTexture(gameFolder, jamId, texture)) return CREW_MASK_NO_TEXTURE;
  if (!DibMatches(picture, JAM_SHEET_WIDTH, shape.rows, VARIANT_SOFTWARE)) return CREW_MASK_WRONG_SIZE;
  const size_t n = static_cast<size_t>(shape.rows) * JAM_SHEET_WIDTH;
  const uint8_t* own = DibPixels(texture.data());
  const uint8_t* painted = DibPixels(picture);
  CrewMaskFromPicture result;
  result.mask.jamId = jamId;
  result.mask.rows = shape.rows;
  result.mask.fingerprint = CrewTextureFingerprint(own, n);
  result.mask.bytes.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    // The texture's own index means "leave it", even where it happens to equal a rule value.
    if (painted[i] == own[i]) continue;
    if (!IsCrewMaskRule(painted[i])) {
      x = static_cast<int>(i % JAM_SHEET_WIDTH);
      // Rows are stored bottom-up: with 128 rows, i = 0 is the bottom-left pixel and gives y =
      // 127.
      y = shape.rows - 1 - static_cast<int>(i / JAM_SHEET_WIDTH);  // from the top, as a paint program shows it
      return CREW_MASK_WRONG_VALUE;
    }
    result.mask.bytes[i] = painted[i];
  }
  // The mask is applied to a copy because own is still needed for the comparison below.
  std::vector<uint8_t> applied(own, own + n);
  ApplyCrewMask(applied.data(), result.mask.bytes.data(), n);
  for (size_t i = 0; i < n; ++i) {
    if (result.mask.bytes[i] == 0) continue;
    const size_t rule = RuleIndex(result.mask.bytes[i]);
    ++result.selected[rule];
    // A pixel whose rule gives back its own index adds to selected but not to changes.
    if (applied[i] != own[i]) ++result.changes[rule];
  }
  out = std::move(result);
  return CREW_MASK_PICTURE_OK;
}

// The colour depth is the little-endian word at offset 28, so files under 30 bytes are refused
// before it is read. A file that cannot be read or decoded also returns CREW_MASK_WRONG_SIZE.
CrewMaskPictureProblem CrewMaskFromBitmapFile(const std::string& gameFolder, int jamId, const std::string& path,
                                              CrewMaskFromPicture& out, int& x, int& y) {
  JamShape shape;
  // Checked first because shape.rows sizes the picture buffer.
  if (!ShapeOf(jamId, shape)) return CREW_MASK_NO_TEXTURE;
  std::vector<uint8_t> picture(DibSize(JAM_SHEET_WIDTH, shape.rows, VARIANT_SOFTWARE));
  std::vector<uint8_t> bytes;
  // Only an 8-bit bitmap keeps the rule values as they were painted: a 24-bit one is refused.
  if (!ReadWholeFile(path, bytes) || bytes.size() < 30 || (bytes[28] | bytes[29] << 8) != 8 ||
      !DecodeBitmapFile(bytes.data(), bytes.size(), JAM_SHEET_WIDTH, shape.rows, VARIANT_SOFTWARE, picture.data()))
    return CREW_MASK_WRONG_SIZE;
  return CrewMaskFromPictureOf(gameFolder, jamId, picture.data(), out, x, y);
}
