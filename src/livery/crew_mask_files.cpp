// Crew mask files kept with the settings.
#include "livery/crew_mask_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "graphics/byte_cursor.h"
#include "livery/crew_masks.h"
#include "livery/crew_textures.h"
#include "platform/file_system.h"
#include "platform/program_settings.h"
#include "resources/ids_install.h"
#include "resources/string_table.h"

namespace {

constexpr char MAGIC[8] = {'V', 'L', 'K', 'M', 'A', 'S', 'K', '1'};
// Magic, JamId, rows and the fingerprint as two 32-bit halves make 24 bytes, so the mask of a
// 254-row texture is a file of 24 + 65,024 = 65,048 bytes.
constexpr size_t HEADER_SIZE = 8 + 4 + 4 + 8;
constexpr int MAX_ROWS = 512;
constexpr int FIRST_ID = 100, LAST_ID = 110;  // the generic crew textures
constexpr uint8_t BUILT_IN_NO_RULE = 255;

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Guards Folder(); take it before touching that string. Both are built on first use, so they do
// not depend on the order of static initialisation.
std::mutex& FolderLock() {
  static std::mutex lock;
  return lock;
}

std::string& Folder() {
  static std::string folder;
  return folder;
}

}  // namespace

bool IsCrewMaskRule(uint8_t value) {
  return std::find(std::begin(CREW_MASK_RULES), std::end(CREW_MASK_RULES), value) != std::end(CREW_MASK_RULES);
}

std::vector<uint8_t> EncodeCrewMaskFile(const CrewMaskData& mask) {
  std::vector<uint8_t> b(MAGIC, MAGIC + sizeof MAGIC);
  Put32(b, static_cast<uint32_t>(mask.jamId));
  Put32(b, static_cast<uint32_t>(mask.rows));
  Put32(b, static_cast<uint32_t>(mask.fingerprint));
  Put32(b, static_cast<uint32_t>(mask.fingerprint >> 32));
  b.insert(b.end(), mask.bytes.begin(), mask.bytes.end());
  return b;
}

// `mask` is assigned only at the end, so a refused file leaves the caller's mask as it was. The
// numbers are read before any test because the cursor remembers a failure; c.failed comes first in
// the condition, so memcmp never runs after a failed take.
bool DecodeCrewMaskFile(const uint8_t* bytes, size_t size, CrewMaskData& mask) {
  ByteCursor c = MakeCursor(bytes, size);
  const uint8_t* magic = CursorTake(c, sizeof MAGIC);
  const uint32_t jamId = ReadU32(c), rows = ReadU32(c);
  const uint64_t low = ReadU32(c), high = ReadU32(c);
  if (c.failed || std::memcmp(magic, MAGIC, sizeof MAGIC) != 0 || jamId < FIRST_ID || jamId > LAST_ID || rows < 1 ||
      rows > MAX_ROWS)
    return false;
  // rows is at most 512 here, so the product stays small. The size must match exactly: one byte
  // too many is refused like one too few.
  const size_t n = static_cast<size_t>(rows) * 256;
  if (size != HEADER_SIZE + n) return false;
  const uint8_t* body = CursorTake(c, n);
  CrewMaskData out;
  out.jamId = static_cast<int>(jamId);
  out.rows = static_cast<int>(rows);
  out.fingerprint = low | high << 32;
  out.bytes.assign(body, body + n);
  for (uint8_t& m : out.bytes) {
    // 255 has to become 0 before the test below, which would otherwise refuse the file, as 255 is
    // not in CREW_MASK_RULES.
    if (m == BUILT_IN_NO_RULE) m = 0;
    if (m != 0 && !IsCrewMaskRule(m)) return false;
  }
  mask = std::move(out);
  return true;
}

std::string CrewMaskFolderWith(const std::string& settingsPath) {
  return BesideSettingsFile(settingsPath, AnsiString(IDS_CREW_MASK_FOLDER));
}

std::string CrewMaskFilePath(const std::string& folder, int jamId) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%d%s", AnsiString(IDS_CREW_MASK_FILE_PREFIX).c_str(), jamId,
                AnsiString(IDS_CREW_MASK_FILE_EXTENSION).c_str());
  return folder + "\\" + name;
}

void UseCrewMaskFolder(const std::string& folder) {
  std::lock_guard<std::mutex> hold(FolderLock());
  Folder() = folder;
}

std::string CrewMaskFolderInUse() {
  std::lock_guard<std::mutex> hold(FolderLock());
  return Folder();
}

std::vector<CrewMaskData> CrewMasksFor(int jamId) {
  std::vector<CrewMaskData> masks;
  const std::string folder = CrewMaskFolderInUse();
  std::vector<uint8_t> bytes;
  CrewMaskData own;
  uint64_t size = 0;
  if (!folder.empty()) {
    const std::string path = CrewMaskFilePath(folder, jamId);
    // The size is checked before the read, so a file above 24 + 512 x 256 = 131,096 bytes is not
    // loaded. The JamId inside must match too: a mask file renamed to another id is passed over.
    if (FileSizeOf(path, size) && size <= HEADER_SIZE + MAX_ROWS * 256 && ReadWholeFile(path, bytes) &&
        DecodeCrewMaskFile(bytes.data(), bytes.size(), own) && own.jamId == jamId)
      masks.push_back(std::move(own));
  }
  if (const CrewMask* builtIn = FindCrewMask(jamId)) {
    CrewMaskData m;
    m.jamId = builtIn->jamId;
    m.rows = builtIn->rows;
    m.fingerprint = builtIn->fingerprint;
    // Copied without DecodeCrewMaskFile's step from 255 to 0; ApplyCrewMask has no rule for 255
    // and leaves such a pixel unchanged.
    m.bytes.assign(builtIn->bytes, builtIn->bytes + builtIn->size);
    masks.push_back(std::move(m));
  }
  return masks;
}

// The result points into `masks`, so that vector must outlive it and stay unchanged. CrewMasksFor
// puts the user's mask first, so it wins when both fit.
const CrewMaskData* FittingCrewMask(const std::vector<CrewMaskData>& masks, const uint8_t* pixels, size_t n) {
  const uint64_t fingerprint = CrewTextureFingerprint(pixels, n);
  for (const CrewMaskData& m : masks)
    if (m.bytes.size() == n && m.fingerprint == fingerprint) return &m;
  return nullptr;
}

bool KeepCrewMask(const std::string& folder, const CrewMaskData& mask) {
  if (!FolderExists(folder) && !CreateFolderAt(folder)) return false;
  const std::vector<uint8_t> bytes = EncodeCrewMaskFile(mask);
  return ReplaceFileSafely(CrewMaskFilePath(folder, mask.jamId), bytes.data(), bytes.size());
}
