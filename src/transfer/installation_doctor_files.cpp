// The diagnosis of the game's files: present, readable as the program reads them, the right size.
#include <cstdint>
#include <vector>

#include "graphics/jam_file.h"
#include "graphics/jam_hardware.h"
#include "graphics/jam_names.h"
#include "graphics/jam_scramble_game.h"
#include "graphics/jam_software.h"
#include "graphics/packed_dib.h"
#include "livery/tyres.h"
#include "menuarchive/menu_archive.h"
#include "platform/file_system.h"
#include "season/language_file.h"
#include "season/misc.h"
#include "transfer/installation_doctor_parts.h"

namespace {

constexpr int TYRE_SETS = 2;
// No file of the game comes near this: a larger one is not read into memory.
constexpr uint64_t LARGEST_CHECKED_FILE = 64ull << 20;

// Sets only what identifies the file. What was found (present, size, readable, rightSize) keeps
// the defaults of DoctorFile until a check fills it in, so a check may return early.
DoctorFile FileToCheck(DoctorFileKind kind, int id, const std::string& path) {
  DoctorFile f;
  f.kind = kind;
  f.id = id;
  f.path = path;
  return f;
}

// Presence and size are recorded even when this returns false, so a file over the limit is
// reported as present but not readable. The size is tested before the read; a file of exactly 64
// MiB (67108864 bytes) is still read.
bool ReadChecked(DoctorFile& f, std::vector<uint8_t>& bytes) {
  f.present = FileSizeOf(f.path, f.size);
  return f.present && f.size <= LARGEST_CHECKED_FILE && ReadWholeFile(f.path, bytes);
}

// Readable: its directory parses; the right size: it decodes with the rows and images the program
// expects of it.
DoctorFile CheckJam(const std::string& gameFolder, int jamId, GraphicsVariant variant, const JamShape& shape) {
  DoctorFile f = FileToCheck(variant == VARIANT_SOFTWARE ? DOCTOR_JAM_SOFTWARE : DOCTOR_JAM_HARDWARE, jamId,
                             JamPath(gameFolder, jamId, variant));
  std::vector<uint8_t> bytes;
  if (!ReadChecked(f, bytes)) return f;
  if (variant == VARIANT_SOFTWARE) {
    // The scrambling is undone in place on this copy, with a key taken from the path, before the
    // directory can be parsed.
    std::vector<uint8_t> plain = bytes;
    JamScramble(plain.data(), plain.size(), JamScrambleKeyForPath(f.path));
    SoftwareJamLayout layout;
    f.readable = ParseSoftwareJam(plain.data(), plain.size(), layout);
  } else {
    HardwareJamLayout layout;
    f.readable = ParseHardwareJam(bytes.data(), bytes.size(), layout);
  }
  // Scratch space for the decoding below: its size must follow the same rows and variant that
  // JamReadPath is given. The picture itself is dropped.
  std::vector<uint8_t> sheet(DibSize(JAM_SHEET_WIDTH, shape.rows, variant));
  f.rightSize = f.readable && JamReadPath(f.path, variant, shape.rows, shape.images, sheet.data());
  return f;
}

// The caller makes sure that at + 3 is inside the vector. The top byte is widened before its shift
// because a byte of 0x80 or more, shifted by 24 as an int, would reach the sign bit. Bytes 80 02
// 00 00 give 0x280, that is 640.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// A Hardware tyre bitmap: a BMP file of the texture's (640 x 480) or the tread picture's (320 x 200) size.
DoctorFile CheckTyreBitmap(const std::string& gameFolder, int jamId) {
  DoctorFile f = FileToCheck(DOCTOR_BITMAP, jamId, TechJamBitmapPath(gameFolder, jamId));
  std::vector<uint8_t> bytes;
  if (!ReadChecked(f, bytes)) return f;
  // 54 bytes are the two BMP headers (14 + 40), so the width at 18 and the height at 22 can be
  // read once this holds.
  f.readable = bytes.size() >= 54 && bytes[0] == 'B' && bytes[1] == 'M';
  const bool texture = jamId < JAM_ID_TECHJAM_FIRST + 4;
  const uint32_t width = texture ? TYRE_TEXTURE_BITMAP_WIDTH : TYRE_TREAD_BITMAP_WIDTH;
  const uint32_t height = texture ? TYRE_TEXTURE_BITMAP_HEIGHT : TYRE_TREAD_BITMAP_HEIGHT;
  const uint32_t rows = f.readable ? Le32(bytes, 22) : 0;
  // A BMP stored top row first has a negative height. Read unsigned, -480 is 0xFFFFFE20, which is
  // what 0u - 480 gives, so both row orders pass.
  f.rightSize = f.readable && Le32(bytes, 18) == width && (rows == height || rows == 0u - height);
  return f;
}

DoctorFile CheckTread(int number, const std::string& path) {
  DoctorFile f = FileToCheck(DOCTOR_TREAD, number, path);
  std::vector<uint8_t> bytes;
  f.readable = ReadChecked(f, bytes);
  f.rightSize = f.readable && bytes.size() == TYRE_TREAD_FILE_SIZE;
  return f;
}

// Here rightSize is no byte count: it says that the level name entry was found in the file.
DoctorFile CheckLanguage(const std::string& gameFolder, int language) {
  DoctorFile f = FileToCheck(DOCTOR_LANGUAGE, language, LanguageFilePath(gameFolder, language));
  std::vector<uint8_t> bytes;
  LanguageEntry entry;
  f.readable = ReadChecked(f, bytes);
  f.rightSize = f.readable && FindLevelNameEntry(bytes.data(), bytes.size(), entry);
  return f;
}

DoctorFile CheckArchive(const std::string& gameFolder) {
  DoctorFile f = FileToCheck(DOCTOR_ARCHIVE, 0, MenuArchivePath(gameFolder));
  // Only the size is asked and the directory read from the path, so the limit of ReadChecked does
  // not apply to the archive.
  f.present = FileSizeOf(f.path, f.size);
  ArchiveDirectory directory;
  f.readable = f.present && ReadArchiveDirectoryAt(f.path, directory);
  f.rightSize = f.readable && f.size >= ARCHIVE_DATA_OFFSET;
  return f;
}

}  // namespace

// The order of this list decides which file a verdict names: Judge::Files walks it from the front
// and the first failure stays.
std::vector<DoctorFile> CheckInstallationFiles(const std::string& gameFolder) {
  std::vector<DoctorFile> files;
  for (GraphicsVariant variant : {VARIANT_SOFTWARE, VARIANT_HARDWARE})
    for (int id = 0; id <= JAM_ID_GENERIC_CREW_LAST; ++id) {
      JamShape shape;
      if (id == JAM_ID_CREW_JACK1 || !JamKnownShape(id, variant, shape) || JamBaseName(id).empty()) continue;
      files.push_back(CheckJam(gameFolder, id, variant, shape));
    }
  for (int id = JAM_ID_TECHJAM_FIRST; id <= JAM_ID_TECHJAM_LAST; ++id) files.push_back(CheckTyreBitmap(gameFolder, id));
  // Runs on through sets and halves, so each tread file gets its own id.
  int tread = 0;
  for (int set = 0; set < TYRE_SETS; ++set)
    for (int half = TYRE_HALF_TOP; half <= TYRE_HALF_BOTTOM; ++half)
      for (int k = 0; k < TYRE_TREAD_FILES_PER_HALF; ++k)
        files.push_back(CheckTread(tread++, TreadFilePath(gameFolder, set, half, k)));
  for (int language = 0; language < LANGUAGE_COUNT; ++language) files.push_back(CheckLanguage(gameFolder, language));
  files.push_back(CheckArchive(gameFolder));
  return files;
}
