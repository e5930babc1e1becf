// The stand-in game's graphics: every JAM file the program reads or writes, in ZRVJAMS (Software)
// and, where the game has them, ZRVJAMSH (Hardware), and the Hardware tyre bitmaps under TechJam.
//
// The files are built here from nothing, with the game's layouts and none of the program's own
// writers, so that the program's readers are tried on files they did not make:
//   - Software files have real directories: images with and without colour tables, tables of many
//     sizes up to 256 (some unsorted or with unused entries), pixels outside every rectangle, and
//     some files carry bytes after their pixels;
//   - Hardware files have variable-length directory records for the skipping rule to walk (a lone
//     0xFF in a name, scans starting before and after p + 9), and streams written by a grouping of
//     their own (runs of 128, empty groups), half of them with an implied first control.
//
// Options (pairs after the folder):
//   --jam-missing ID | software:ID | hardware:ID   leave that file out (repeatable)
//   --jam-damaged ID | software:ID | hardware:ID   cut that file to half its length (repeatable)
//   --crew-textures prepared                       the generic crew textures as the program's
//                                                  preparation leaves them, sealed with a trailer
//   --jams none                                    write no graphics at all (for tests that need
//                                                  only the executable and the save-state file)
#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "graphics/bitmap_file.h"
#include "graphics/jam_hardware.h"
#include "graphics/jam_names.h"
#include "graphics/jam_scramble.h"
#include "graphics/packed_dib.h"
#include "graphics/rle16.h"
#include "livery/crew_textures.h"
#include "platform/file_system.h"
#include "standin.h"
#include "standin_files.h"
#include "standin_pictures.h"

namespace standin {

namespace {

struct JamOptions {
  std::set<std::pair<int, int>> missing;  // (variant, JamId)
  std::set<std::pair<int, int>> damaged;
  bool crewPrepared = false;
  bool none = false;
  JamScrambleKey scramble = JAM_SCRAMBLE_BUILT_IN;  // --scramble START,MULTIPLIER: another game's constants
};

// "START,MULTIPLIER", each a 32-bit number in decimal or 0x-hexadecimal.
bool ParseScramble(const std::string& value, JamScrambleKey& key) {
  const size_t comma = value.find(',');
  if (comma == std::string::npos) return false;
  uint32_t parts[2];
  const std::string texts[2] = {value.substr(0, comma), value.substr(comma + 1)};
  for (int i = 0; i < 2; ++i) {
    char* end = nullptr;
    const unsigned long long n = std::strtoull(texts[i].c_str(), &end, 0);
    if (texts[i].empty() || texts[i][0] == '-' || *end != '\0' || n > 0xFFFFFFFFull) return false;
    parts[i] = static_cast<uint32_t>(n);
  }
  key = JamScrambleKey{parts[0], parts[1]};
  return true;
}

// "ID", "software:ID" or "hardware:ID" into the set; false for anything else.
bool AddTarget(const std::string& value, std::set<std::pair<int, int>>& targets) {
  std::string id = value;
  int variants = 3;
  if (value.rfind("software:", 0) == 0) {
    variants = 1;
    id = value.substr(9);
  } else if (value.rfind("hardware:", 0) == 0) {
    variants = 2;
    id = value.substr(9);
  }
  char* end = nullptr;
  const long n = std::strtol(id.c_str(), &end, 10);
  if (id.empty() || *end != '\0' || n < 0 || n > JAM_ID_TECHJAM_LAST) return false;
  if (variants & 1) targets.insert({VARIANT_SOFTWARE, static_cast<int>(n)});
  if (variants & 2) targets.insert({VARIANT_HARDWARE, static_cast<int>(n)});
  return true;
}

bool ReadJamOptions(const StandinOptions& options, JamOptions& out, std::string& error) {
  for (size_t i = 0; i + 1 < options.extra.size(); i += 2) {
    const std::string& name = options.extra[i];
    const std::string& value = options.extra[i + 1];
    bool ok = true;
    if (name == "--jam-missing")
      ok = AddTarget(value, out.missing);
    else if (name == "--jam-damaged")
      ok = AddTarget(value, out.damaged);
    else if (name == "--jams") {
      ok = value == "none" || value == "all";
      out.none = value == "none";
    } else if (name == "--scramble") {
      ok = ParseScramble(value, out.scramble);
    } else if (name == "--crew-textures") {
      ok = value == "prepared" || value == "unprepared";
      out.crewPrepared = value == "prepared";
    }
    if (!ok) {
      error = name + " does not take '" + value + "'";
      return false;
    }
  }
  return true;
}

// --- Which files, with which rectangles ---------------------------------------------------------

struct Rect {
  int x, y, w, h;
  bool table;
};

std::vector<Rect> SoftwareLayout(int jamId, int rows, int images) {
  std::vector<Rect> r;
  if (jamId < JAM_ID_HELMETS_D) {  // liveries: three bands; some fronts narrower, some without table
    r.push_back({0, 0, 256, 128, true});
    r.push_back({0, 128, jamId % 2 ? 240 : 256, 128, jamId % 3 != 0});
    r.push_back({0, 256, 256, 128, true});
  } else if (jamId == JAM_ID_HELMETS_D || jamId == JAM_ID_HELMETS_E) {
    for (int h = 0; h < images; ++h) r.push_back({128 * (h % 2), 30 * (h / 2), 128, 30, h % 4 != 3});
  } else if (jamId < JAM_ID_COCKPIT_FIRST) {  // crew halves: the picture's 172 columns only
    r.push_back({0, 0, 172, rows, jamId % 2 == 1});
  } else if (jamId < JAM_ID_CREW_PREVIEW) {
    r.push_back({0, 0, 256, 64, true});
  } else if (IsWheelJam(jamId)) {
    r.push_back({0, 0, 256, 256, true});
  } else if (jamId == JAM_ID_PIT_STANDS) {
    for (int s = 0; s < images; ++s) r.push_back({0, 16 * s, 256, 16, s % 3 != 1});
  } else {  // generic crew textures: bands of 208 columns
    for (int i = 0; i < images; ++i) {
      const int top = i * rows / images, bottom = (i + 1) * rows / images;
      r.push_back({0, top, 208, bottom - top, (i + jamId) % 2 == 0});
    }
  }
  return r;
}

IndexCanvas SoftwarePicture(int jamId, int rows) {
  if (jamId < JAM_ID_HELMETS_D) return LiveryPicture(jamId, VARIANT_SOFTWARE);
  if (jamId == JAM_ID_HELMETS_D || jamId == JAM_ID_HELMETS_E)
    return HelmetPicture(jamId - JAM_ID_HELMETS_D, rows, VARIANT_SOFTWARE);
  if (jamId < JAM_ID_COCKPIT_FIRST)
    return CrewJamPicture((jamId - JAM_ID_CREW_FIRST) / 2, (jamId - JAM_ID_CREW_FIRST) % 2, rows, VARIANT_SOFTWARE);
  if (jamId < JAM_ID_CREW_PREVIEW) return CockpitPicture(jamId - JAM_ID_COCKPIT_FIRST, rows, VARIANT_SOFTWARE);
  if (IsWheelJam(jamId)) return WheelPicture(jamId);
  if (jamId == JAM_ID_PIT_STANDS) return PitStandPicture(VARIANT_SOFTWARE);
  return GenericCrewPicture(jamId, rows);
}

RgbCanvas HardwarePicture(int jamId, int rows) {
  if (jamId < JAM_ID_HELMETS_D) return HardwareColours(LiveryPicture(jamId, VARIANT_HARDWARE), STANDIN_TRANSPARENT);
  if (jamId == JAM_ID_HELMETS_D || jamId == JAM_ID_HELMETS_E)
    return HardwareColours(HelmetPicture(jamId - JAM_ID_HELMETS_D, rows, VARIANT_HARDWARE), STANDIN_TRANSPARENT);
  if (jamId < JAM_ID_COCKPIT_FIRST)
    return HardwareColours(CrewJamPicture((jamId - JAM_ID_CREW_FIRST) / 2, (jamId - JAM_ID_CREW_FIRST) % 2, rows,
                                          VARIANT_HARDWARE),
                           STANDIN_CREW_KEY);
  if (jamId < JAM_ID_CREW_PREVIEW)  // unshaded: the cockpit template is cut from its exact colours
    return HardwareColours(CockpitPicture(jamId - JAM_ID_COCKPIT_FIRST, rows, VARIANT_HARDWARE), STANDIN_TRANSPARENT,
                           false);
  return HardwareColours(PitStandPicture(VARIANT_HARDWARE), STANDIN_TRANSPARENT);
}

// The files written, each once: 46-49 name the same files as 100, 105-107 in another case.
std::vector<int> SoftwareIds() {
  std::vector<int> ids;
  for (int id = 0; id < JAM_ID_CREW_PREVIEW; ++id) ids.push_back(id);
  for (int id = JAM_ID_WHEEL_FIRST; id <= JAM_ID_WHEEL_LAST; ++id) ids.push_back(id);
  ids.push_back(JAM_ID_PIT_STANDS);
  for (int id = JAM_ID_GENERIC_CREW_FIRST; id <= JAM_ID_GENERIC_CREW_LAST; ++id) ids.push_back(id);
  return ids;
}

std::vector<int> HardwareIds() {
  std::vector<int> ids;
  for (int id = 0; id < JAM_ID_CREW_PREVIEW; ++id) ids.push_back(id);
  ids.push_back(JAM_ID_PIT_STANDS);
  return ids;
}

bool IsGenericCrew(int jamId) { return jamId >= JAM_ID_GENERIC_CREW_FIRST && jamId <= JAM_ID_GENERIC_CREW_LAST; }

// --- Software files -----------------------------------------------------------------------------

// The colour table of a rectangle: its distinct indexes; every third entry gets them in falling
// order followed by a few indexes it does not use (the game's tables are not always minimal).
std::vector<uint8_t> TableFor(const IndexCanvas& picture, const Rect& r, int jamId, size_t entry) {
  if (IsWheelJam(jamId)) {  // the wheels keep palette indexes: the identity table
    std::vector<uint8_t> identity(256);
    for (int v = 0; v < 256; ++v) identity[v] = static_cast<uint8_t>(v);
    return identity;
  }
  bool seen[256] = {};
  for (int y = r.y; y < std::min(r.y + r.h, picture.height); ++y)
    for (int x = r.x; x < std::min(r.x + r.w, 256); ++x) seen[picture.pixels[static_cast<size_t>(y) * 256 + x]] = true;
  std::vector<uint8_t> table;
  for (int v = 0; v < 256; ++v)
    if (seen[v]) table.push_back(static_cast<uint8_t>(v));
  if ((entry + static_cast<size_t>(jamId)) % 3 == 2) {
    std::reverse(table.begin(), table.end());
    for (int v = 255; v >= 0 && table.size() < 256 && table.size() % 8 != 5; --v)
      if (!seen[v]) table.push_back(static_cast<uint8_t>(v));
  }
  return table;
}

void PutEntry(std::vector<uint8_t>& file, size_t entry, const Rect& r, size_t tableOffset, size_t tableCount) {
  const size_t at = 4 + 32 * entry;
  // The bytes the program does not interpret get something that looks like data.
  for (size_t k = 0; k < 32; ++k) file[at + k] = static_cast<uint8_t>(0x10 * (entry % 16) + k);
  file[at] = static_cast<uint8_t>(r.x);
  Put16(file, at + 1, static_cast<uint16_t>(r.y));
  Put16(file, at + 4, static_cast<uint16_t>(r.w));
  Put16(file, at + 6, static_cast<uint16_t>(r.h));
  Put16(file, at + 12, static_cast<uint16_t>(tableOffset));
  Put16(file, at + 16, static_cast<uint16_t>(tableCount));
}

std::vector<uint8_t> SoftwareJamFile(int jamId, int rows, int images, bool prepared, const JamScrambleKey& key) {
  IndexCanvas picture = SoftwarePicture(jamId, rows);
  if (prepared && IsGenericCrew(jamId))  // what the program's preparation makes of it
    ApplyCrewMask(picture.pixels.data(), GenericCrewMask(jamId, rows).pixels.data(), picture.pixels.size());
  const std::vector<Rect> rects = SoftwareLayout(jamId, rows, images);
  std::vector<uint8_t> stored(static_cast<size_t>(rows) * 256);
  FillPseudoRandom(stored, 0x5EED0000u + static_cast<uint32_t>(jamId));  // what lies outside every image
  std::vector<uint8_t> file(4 + 32 * rects.size(), 0);
  Put16(file, 0, static_cast<uint16_t>(rects.size()));
  Put16(file, 2, static_cast<uint16_t>(rows));
  std::vector<uint8_t> tables;
  for (size_t e = 0; e < rects.size(); ++e) {
    const Rect& r = rects[e];
    std::vector<uint8_t> table;
    if (r.table) table = TableFor(picture, r, jamId, e);
    uint8_t position[256] = {};
    for (size_t i = 0; i < table.size(); ++i) position[table[i]] = static_cast<uint8_t>(i);
    PutEntry(file, e, r, tables.size(), table.size());
    for (int copy = 0; copy < 4; ++copy) tables.insert(tables.end(), table.begin(), table.end());
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        const uint8_t v = picture.pixels[static_cast<size_t>(y) * 256 + x];
        stored[static_cast<size_t>(y) * 256 + x] = r.table ? position[v] : v;
      }
  }
  file.insert(file.end(), tables.begin(), tables.end());
  file.insert(file.end(), stored.begin(), stored.end());
  if (!IsGenericCrew(jamId) && jamId % 3 == 1) {  // some files go on after their pixels
    std::vector<uint8_t> trailing(4 + static_cast<size_t>(jamId % 4));
    FillPseudoRandom(trailing, 0x7A11u + static_cast<uint32_t>(jamId));
    file.insert(file.end(), trailing.begin(), trailing.end());
  }
  JamScramble(file.data(), file.size(), key);
  if (prepared && IsGenericCrew(jamId)) {
    file.resize(file.size() + 4);
    SealWithChecksum(file);
  }
  return file;
}

// --- Hardware files -----------------------------------------------------------------------------

// The implied first control of a file: even ids start their stream without its first control.
bool ImpliedControl(int jamId) { return jamId % 2 == 0; }
int StoredFirstControl(int jamId) {
  constexpr int CHOICES[6] = {0, 128, 5, 64, 100, 33};
  return CHOICES[(jamId / 2) % 6];
}

// The stand-in's own grouping: runs of up to 128 (the encoder of the program stops at 127), literal
// groups up to 127 words, and an empty group (control 0) at the start of every seventh row.
std::vector<uint8_t> HardwareStream(const RgbCanvas& picture, bool implied, int& firstControl) {
  const size_t n = picture.bgr.size() / 3;
  std::vector<uint16_t> words(n);
  for (size_t i = 0; i < n; ++i) words[i] = PackPixel565(&picture.bgr[3 * i]);
  std::vector<uint8_t> stream;
  auto word = [&](uint16_t w) {
    stream.push_back(static_cast<uint8_t>(w));
    stream.push_back(static_cast<uint8_t>(w >> 8));
  };
  size_t i = 0;
  bool first = true;
  while (i < n) {
    if (!first && i % 256 == 0 && (i / 256) % 7 == 3) {
      stream.push_back(0);
      word(words[i]);
    }
    size_t run = 1;
    while (run < 128 && i + run < n && words[i + run] == words[i]) ++run;
    const bool literal = run == 1 || (first && implied);
    if (!literal) {
      stream.push_back(static_cast<uint8_t>(run));
      word(words[i]);
      i += run;
      first = false;
      continue;
    }
    size_t m = 1;
    while (m < 127 && i + m < n && !(i + m + 1 < n && words[i + m] == words[i + m + 1])) ++m;
    if (first && implied) m = std::min<size_t>(n, 1 + (n / 256 * 7) % 127);  // any length will do
    if (first && implied) {
      firstControl = static_cast<int>(128 + m);  // not stored: the file's directory implies it
    } else {
      stream.push_back(static_cast<uint8_t>(128 + m));
    }
    for (size_t k = 0; k < m; ++k) word(words[i + k]);
    i += m;
    first = false;
  }
  return stream;
}

// One directory record: a name, the 0xFF pair at p, four bytes, k at p + 6, two bytes, c at p + 9,
// filler, and the 0x20 that ends it, at or after p + 19 - 2k.
std::vector<uint8_t> HardwareRecord(const std::string& name, int index, int jamId, int k, uint8_t c) {
  std::vector<uint8_t> r;
  if (index == 1) r.insert(r.end(), {0xFF, 'x'});  // a lone 0xFF is not the pair the walk looks for
  r.insert(r.end(), name.begin(), name.end());
  r.push_back(0);
  const size_t p = r.size();
  r.insert(r.end(), {0xFF, 0xFF, static_cast<uint8_t>(1 + index), static_cast<uint8_t>(0x40 + jamId % 31), 0x60, 0x70,
                     static_cast<uint8_t>(k), 0x11, 0x12, c});
  const size_t end = std::max(p + 12, p + 19 - 2 * static_cast<size_t>(k) + 2 + static_cast<size_t>(index % 3));
  while (r.size() < end) r.push_back(static_cast<uint8_t>('a' + r.size() % 26));
  r.push_back(JAM_RECORD_END);
  return r;
}

std::vector<uint8_t> HardwareJamFile(int jamId, int rows, int images) {
  const RgbCanvas picture = HardwarePicture(jamId, rows);
  int firstControl = StoredFirstControl(jamId);
  const std::vector<uint8_t> stream = HardwareStream(picture, ImpliedControl(jamId), firstControl);
  std::vector<uint8_t> file(JAM_HARDWARE_HEADER_SIZE, 0);
  Put32(file, 0, JAM_HARDWARE_MAGIC);
  Put16(file, 4, static_cast<uint16_t>(images));
  Put16(file, 6, static_cast<uint16_t>(rows));
  const std::string base = JamBaseName(jamId);
  const std::string name = base.substr(base.find('\\') + 1);
  for (int i = 0; i < images; ++i) {
    const int k = (3 * i + jamId) % 10;
    // c of the last record makes F = (c + k - 5) mod 256; the others carry any value.
    const bool last = i == images - 1;
    uint8_t c = last ? static_cast<uint8_t>((firstControl - k + 5) & 0xFF) : static_cast<uint8_t>(0x30 + i);
    if (c == JAM_RECORD_END) return {};  // the scan of a k >= 5 record would stop at it
    const std::vector<uint8_t> record = HardwareRecord(name + "_" + std::to_string(i), i, jamId, k, c);
    file.insert(file.end(), record.begin(), record.end());
  }
  file.insert(file.end(), stream.begin(), stream.end());
  return file;
}

// --- Writing -----------------------------------------------------------------------------------

// Creates every folder of `relative` (a path inside the installation, ending with a file name).
bool EnsureFoldersOf(const StandinOptions& options, const std::string& relative, std::string& error) {
  for (size_t cut = relative.find('\\'); cut != std::string::npos; cut = relative.find('\\', cut + 1)) {
    const std::string folder = PathIn(options, relative.substr(0, cut));
    if (!FolderExists(folder) && !CreateFolderAt(folder)) {
      error = "cannot create " + folder;
      return false;
    }
  }
  return true;
}

bool WriteGameFile(const StandinOptions& options, const JamOptions& jams, int variant, int jamId,
                   const std::string& relative, std::vector<uint8_t> bytes, std::string& error) {
  if (jams.missing.count({variant, jamId})) return RemoveInstallationFile(options, relative, error);
  if (bytes.empty()) {
    error = "no layout for " + relative;
    return false;
  }
  if (jams.damaged.count({variant, jamId})) bytes.resize(bytes.size() / 2);
  return EnsureFoldersOf(options, relative, error) && WriteInstallationFile(options, relative, bytes, error);
}

std::string RelativeJam(const char* folder, int jamId) { return std::string(folder) + "\\" + JamBaseName(jamId) + ".JAM"; }

// A 24-bit bitmap file whose rows hold `picture`'s rows laid into columns at `placements`
// (first file column, first picture column, count), the rest of each row in `key`.
std::vector<uint8_t> TyreBitmap(const RgbCanvas& picture, int width, uint32_t key,
                                const std::vector<std::array<int, 3>>& placements) {
  std::vector<uint8_t> bytes = BitmapFileHeaders(width, picture.height, VARIANT_HARDWARE);
  const size_t stride = DibStride(width, 24);
  for (int row = 0; row < picture.height; ++row) {
    const int y = picture.height - 1 - row;  // file rows from the bottom
    std::vector<uint8_t> line(stride, 0);
    for (int x = 0; x < width; ++x) {
      line[3 * x] = static_cast<uint8_t>(key);
      line[3 * x + 1] = static_cast<uint8_t>(key >> 8);
      line[3 * x + 2] = static_cast<uint8_t>(key >> 16);
    }
    for (const auto& [fileColumn, pictureColumn, count] : placements)
      std::copy_n(&picture.bgr[3 * (static_cast<size_t>(y) * picture.width + pictureColumn)], 3 * count, &line[3 * fileColumn]);
    bytes.insert(bytes.end(), line.begin(), line.end());
  }
  return bytes;
}

std::vector<uint8_t> TechJamFile(int jamId) {
  const int k = jamId - JAM_ID_TECHJAM_FIRST;
  if (k < 4) {  // texture bitmaps 640 x 480: the half's columns 0-255 and 256-511 around column 256
    const int set = k / 2;
    const uint32_t key = set == 0 ? 0x9F00A3u : 0xFF00FFu;
    return TyreBitmap(TyreTextureHalf(set, k % 2), 640, key, {{0, 0, 256}, {257, 256, 256}});
  }
  return TyreBitmap(RainTyreHalf((k - 4) / 2, k % 2), 320, 0xFF00FFu, {{0, 0, 256}});
}

bool WriteJams(const StandinOptions& options, std::string& error) {
  JamOptions jams;
  if (!ReadJamOptions(options, jams, error)) return false;
  if (jams.none) return true;
  for (int id : SoftwareIds()) {
    JamShape shape;
    JamKnownShape(id, VARIANT_SOFTWARE, shape);
    if (!WriteGameFile(options, jams, VARIANT_SOFTWARE, id, RelativeJam("ZRVJAMS", id),
                       SoftwareJamFile(id, shape.rows, shape.images, jams.crewPrepared, jams.scramble), error))
      return false;
  }
  for (int id : HardwareIds()) {
    JamShape shape;
    JamKnownShape(id, VARIANT_HARDWARE, shape);
    if (!WriteGameFile(options, jams, VARIANT_HARDWARE, id, RelativeJam("ZRVJAMSH", id),
                       HardwareJamFile(id, shape.rows, shape.images), error))
      return false;
  }
  for (int id = JAM_ID_TECHJAM_FIRST; id <= JAM_ID_TECHJAM_LAST; ++id)
    if (!WriteGameFile(options, jams, VARIANT_HARDWARE, id, "ZRVJAMSH\\" + JamBaseName(id), TechJamFile(id), error))
      return false;
  return true;
}

}  // namespace

}  // namespace standin

VELARIK_STANDIN_WRITER("jams", 50, standin::WriteJams);
