// The scramble constants of the installed games, learned once per folder and run.
#include "graphics/jam_scramble_game.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "graphics/jam_names.h"
#include "graphics/jam_scramble_learn.h"
#include "platform/file_system.h"
#include "resources/ids_graphics.h"
#include "resources/string_table.h"

namespace {

// A key must explain two files (one could be explained by chance), and damaged files must not hide
// the good ones: every file the program knows may be read (some 70 files, a few megabytes).
constexpr size_t FILES_TO_CHECK = 256;
constexpr uint64_t LARGEST_SHEET_FILE = 1u << 20;

// The order in which files are tried: the liveries and cockpits first (every installation has
// them), then everything else the program reads in the Software variant.
std::vector<int> ProbeOrder() {
  std::vector<int> ids;
  for (int id = 0; id <= JAM_ID_GENERIC_CREW_LAST; ++id) ids.push_back(id);
  std::stable_partition(ids.begin(), ids.end(), [](int id) {
    return (id >= JAM_ID_LIVERY_FIRST && id < JAM_ID_LIVERY_FIRST + JAM_TEAM_COUNT) ||
           (id >= JAM_ID_COCKPIT_FIRST && id < JAM_ID_COCKPIT_FIRST + JAM_TEAM_COUNT);
  });
  return ids;
}

struct ProbeFile {
  std::string path;
  std::vector<uint8_t> bytes;
  JamShape shape;
};

// Up to `limit` Software JAM files of the folder that exist and can be read.
std::vector<ProbeFile> ReadProbeFiles(const std::string& gameFolder, size_t limit) {
  std::vector<ProbeFile> files;
  for (int id : ProbeOrder()) {
    if (files.size() >= limit) break;
    ProbeFile f;
    uint64_t size = 0;
    if (!JamKnownShape(id, VARIANT_SOFTWARE, f.shape)) continue;
    f.path = JamPath(gameFolder, id, VARIANT_SOFTWARE);
    if (f.path.empty() || !FileSizeOf(f.path, size) || size > LARGEST_SHEET_FILE || !ReadWholeFile(f.path, f.bytes))
      continue;
    files.push_back(std::move(f));
  }
  return files;
}

bool Explains(const ProbeFile& f, const JamScrambleKey& key) {
  return JamScrambleExplains(f.bytes.data(), f.bytes.size(), f.shape.images, f.shape.rows, key);
}

// How many of the files the key explains, counting no further than `enough`.
int FilesExplained(const std::vector<ProbeFile>& files, const JamScrambleKey& key, int enough) {
  int n = 0;
  for (size_t i = 0; i < files.size() && n < enough; ++i) n += Explains(files[i], key);
  return n;
}

// The first key learned from the files that explains `needed` of them.
bool LearnFromFiles(const std::vector<ProbeFile>& files, int needed, JamScrambleKey& best, int& explained) {
  explained = 0;
  for (const ProbeFile& f : files) {
    for (const JamScrambleKey& key : LearnJamScramble(f.bytes.data(), f.bytes.size(), f.shape.images, f.shape.rows)) {
      const int n = FilesExplained(files, key, needed);
      if (n > explained) {
        explained = n;
        best = key;
      }
    }
    if (explained >= needed) return true;
  }
  return explained >= needed;
}

// --- the folders seen this run ----------------------------------------------------------------

struct KnownGame {
  std::string folder;      // as the program names it
  std::string comparable;  // Comparable(folder), worked out once
  GameJamScramble scramble;
};

std::mutex& GamesLock() {
  static std::mutex lock;
  return lock;
}

std::vector<KnownGame>& Games() {
  static std::vector<KnownGame> games;
  return games;
}

// Paths compare as the game's file system does: without regard to case, either slash.
char Folded(char c) { return c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string Lowered(const std::string& path) {
  std::string s = path;
  for (char& c : s) c = Folded(c);
  return s;
}

// The length of a path without its trailing separators (one character stays).
size_t TrimmedLength(std::string_view path) {
  size_t n = path.size();
  while (n > 1 && (path[n - 1] == '\\' || path[n - 1] == '/')) --n;
  return n;
}

std::string Comparable(const std::string& path) { return Lowered(path).substr(0, TrimmedLength(path)); }

// Comparable(folder) == comparable, without making the string: every read asks.
bool SameFolder(const std::string& comparable, std::string_view folder) {
  const size_t n = TrimmedLength(folder);
  if (n != comparable.size()) return false;
  for (size_t i = 0; i < n; ++i)
    if (Folded(folder[i]) != comparable[i]) return false;
  return true;
}

KnownGame* FindGame(std::string_view folder) {
  for (KnownGame& g : Games())
    if (SameFolder(g.comparable, folder)) return &g;
  return nullptr;
}

// "\zrvjams\": what lies between the game folder and a file's name in a Software JAM path, folded.
// The string table does not change while the program runs: worked out once.
const std::string& SoftwareFolderPart() {
  static const std::string part = [] {
    const std::string format = AnsiString(IDS_JAM_PATH_SOFTWARE);
    const size_t first = format.find("%s");
    const size_t second = first == std::string::npos ? first : format.find("%s", first + 2);
    if (second == std::string::npos) return std::string();
    return Lowered(format.substr(first + 2, second - first - 2));
  }();
  return part;
}

}  // namespace

GameJamScramble LearnGameJamScramble(const std::string& gameFolder) {
  GameJamScramble result;
  // Most installations read with the built-in key: the first file says so.
  const std::vector<ProbeFile> first = ReadProbeFiles(gameFolder, 1);
  if (!first.empty() && Explains(first.front(), JAM_SCRAMBLE_BUILT_IN)) {
    result.filesChecked = 1;
    return result;
  }
  const std::vector<ProbeFile> files = ReadProbeFiles(gameFolder, FILES_TO_CHECK);
  result.filesChecked = static_cast<int>(files.size());
  if (files.empty() || FilesExplained(files, JAM_SCRAMBLE_BUILT_IN, 1) > 0) return result;
  JamScrambleKey key;
  int explained = 0;
  // A file of one small image can be explained by chance; two files agreeing on a key cannot
  // (noise gives each file a start value of its own).
  const int needed = std::min<int>(2, static_cast<int>(files.size()));
  if (LearnFromFiles(files, needed, key, explained)) {
    result.key = key;
    result.learned = true;
    return result;
  }
  result.explained = false;
  result.unexplainedPath = files.front().path;
  return result;
}

bool GameJamScrambleHolds(const std::string& gameFolder, const JamScrambleKey& key) {
  const std::vector<ProbeFile> files = ReadProbeFiles(gameFolder, 2);
  return files.empty() || FilesExplained(files, key, 1) > 0;
}

void UseGameJamScramble(const std::string& gameFolder, const GameJamScramble& scramble) {
  std::lock_guard<std::mutex> hold(GamesLock());
  if (KnownGame* g = FindGame(gameFolder))
    g->scramble = scramble;
  else
    Games().push_back({gameFolder, Comparable(gameFolder), scramble});
}

GameJamScramble GameJamScrambleFor(const std::string& gameFolder) {
  {
    std::lock_guard<std::mutex> hold(GamesLock());
    if (const KnownGame* g = FindGame(gameFolder)) return g->scramble;
  }
  const GameJamScramble learned = LearnGameJamScramble(gameFolder);
  UseGameJamScramble(gameFolder, learned);
  return learned;
}

bool RelearnGameJamScramble(const std::string& gameFolder) {
  const JamScrambleKey before = GameJamScrambleFor(gameFolder).key;
  const GameJamScramble learned = LearnGameJamScramble(gameFolder);
  // A folder whose files no longer explain anything keeps the key it had: its other files may.
  if (!learned.explained) return false;
  UseGameJamScramble(gameFolder, learned);
  return !(learned.key == before);
}

namespace {

// Where the game folder ends in a path below its Software texture folder (the last place the
// folder part appears, compared as the file system does); 0 for a path outside any game.
size_t GameFolderEnd(const std::string& path) {
  const std::string& part = SoftwareFolderPart();
  if (part.empty() || part.size() > path.size()) return 0;
  for (size_t at = path.size() - part.size() + 1; at-- > 0;) {
    size_t k = 0;
    while (k < part.size() && Folded(path[at + k]) == part[k]) ++k;
    if (k == part.size()) return at;
  }
  return 0;
}

std::string GameFolderOfPath(const std::string& path) { return path.substr(0, GameFolderEnd(path)); }

}  // namespace

JamScrambleKey JamScrambleKeyForPath(const std::string& path) {
  const size_t end = GameFolderEnd(path);
  if (end == 0) return JAM_SCRAMBLE_BUILT_IN;
  {
    std::lock_guard<std::mutex> hold(GamesLock());
    if (const KnownGame* g = FindGame(std::string_view(path.data(), end))) return g->scramble.key;
  }
  return GameJamScrambleFor(path.substr(0, end)).key;
}

bool RelearnJamScrambleOfPath(const std::string& path) {
  const std::string folder = GameFolderOfPath(path);
  return !folder.empty() && RelearnGameJamScramble(folder);
}

std::vector<JamScrambleKey> KnownJamScrambleKeys() {
  std::vector<JamScrambleKey> keys;
  {
    std::lock_guard<std::mutex> hold(GamesLock());
    for (const KnownGame& g : Games())
      if (std::find(keys.begin(), keys.end(), g.scramble.key) == keys.end()) keys.push_back(g.scramble.key);
  }
  if (std::find(keys.begin(), keys.end(), JAM_SCRAMBLE_BUILT_IN) == keys.end()) keys.push_back(JAM_SCRAMBLE_BUILT_IN);
  return keys;
}

void ForgetGameJamScrambles() {
  std::lock_guard<std::mutex> hold(GamesLock());
  Games().clear();
}
