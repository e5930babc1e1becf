#include "transfer/export_journal.h"

#include <cstdio>
#include <ctime>
#include <sstream>

#include "platform/file_system.h"
#include "platform/run_mark.h"
#include "resources/ids_transfer.h"
#include "resources/string_table.h"

namespace {

constexpr const char* MANIFEST_NAME = "journal.txt";
constexpr const char* INDEX_NAME = "journals.txt";
constexpr const char* DATA_NAME = "originals.bin";
constexpr const char* MANIFEST_MAGIC = "velarik-export-journal 1";
constexpr size_t MANIFEST_LIMIT = 1 << 20;

std::string TrimSeparators(std::string path) {
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

std::string Join(const std::string& folder, const std::string& name) { return TrimSeparators(folder) + "\\" + name; }

// The path below the game folder, or empty when the path is not inside it.
std::string RelativeTo(const std::string& gameFolder, const std::string& path) {
  const std::string root = TrimSeparators(gameFolder);
  if (path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0) return {};
  const char separator = path[root.size()];
  if (separator != '\\' && separator != '/') return {};
  return path.substr(root.size() + 1);
}

std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

bool ParseHex(const std::string& text, uint64_t& value) {
  if (text.empty() || text.size() > 16) return false;
  value = 0;
  for (char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return false;
    value = value << 4 | static_cast<uint64_t>(digit);
  }
  return true;
}

bool ParseDecimal(const std::string& text, uint64_t& value) {
  if (text.empty() || text.size() > 19) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// A relative path from a manifest must stay below the game folder.
bool SafeRelativePath(const std::string& path) {
  if (path.empty() || path.size() >= PATH_CAPACITY) return false;
  if (path[0] == '\\' || path[0] == '/' || path.find(':') != std::string::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("\\/", start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  for (unsigned char c : path)
    if (c < 32) return false;
  return true;
}

// The current content of a place: false when it cannot be read (a missing whole file gives true
// with `exists` false).
bool ReadPlace(const std::string& path, const JournalEntry& entry, std::vector<uint8_t>& bytes, bool& exists) {
  exists = FileExists(path);
  bytes.clear();
  if (entry.wholeFile) return !exists || ReadWholeFile(path, bytes);
  if (!exists) return false;
  bytes.resize(static_cast<size_t>(entry.size));
  return ReadFileRange(path, entry.offset, bytes.data(), bytes.size());
}

uint64_t Fingerprint(const std::vector<uint8_t>& bytes) { return JournalFingerprint(bytes.data(), bytes.size()); }

void RemoveJournalFolder(const std::string& folder) {
  DeleteFileAt(Join(folder, DATA_NAME));
  DeleteFileAt(Join(folder, MANIFEST_NAME));
  RemoveFolderAt(folder);
}

bool WriteManifest(const ExportJournal& journal) {
  const std::string text = JournalManifestText(journal);
  return ReplaceFileSafely(Join(journal.folder, MANIFEST_NAME), text.data(), text.size());
}

std::vector<std::string> ReadIndex(const std::string& root) {
  std::vector<uint8_t> bytes;
  std::vector<std::string> names;
  if (!ReadWholeFile(Join(root, INDEX_NAME), bytes) || bytes.size() > MANIFEST_LIMIT) return names;
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::string line;
  while (std::getline(in, line))
    if (SafeRelativePath(line) && line.find_first_of("\\/") == std::string::npos) names.push_back(line);
  return names;
}

bool AddToIndex(const std::string& root, const std::string& name) {
  std::string text;
  for (const std::string& known : ReadIndex(root))
    if (known != name) text += known + "\n";
  text += name + "\n";
  return ReplaceFileSafely(Join(root, INDEX_NAME), text.data(), text.size());
}

bool RestoreEntry(const std::string& path, const ExportJournal& journal, const JournalEntry& entry) {
  if (entry.wholeFile && !entry.existed) return !FileExists(path) || (ClearReadOnly(path), DeleteFileAt(path));
  // The manifest's offsets come from outside: the data file must hold them before anything is
  // allocated for them.
  const std::string dataPath = Join(journal.folder, DATA_NAME);
  uint64_t dataFileSize = 0;
  if (entry.dataSize > 0 && (!FileSizeOf(dataPath, dataFileSize) || entry.dataOffset > dataFileSize ||
                             entry.dataSize > dataFileSize - entry.dataOffset))
    return false;
  std::vector<uint8_t> original(static_cast<size_t>(entry.dataSize));
  if (!original.empty() && !ReadFileRange(dataPath, entry.dataOffset, original.data(), original.size())) return false;
  if (Fingerprint(original) != entry.before) return false;  // the journal itself was damaged
  if (entry.wholeFile) return ReplaceFileSafely(path, original.data(), original.size());
  if (original.size() != entry.size) return false;
  return PatchFileRange(path, entry.offset, original.data(), original.size());
}

}  // namespace

// FNV-1a over 8-byte little-endian words (the tail byte by byte): the journal fingerprints every
// byte an export touches twice, and a word at a time keeps that well below the cost of the writes.
uint64_t JournalFingerprint(const uint8_t* data, size_t size) {
  uint64_t hash = 0xcbf29ce484222325ull ^ size;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word = 0;
    for (int b = 7; b >= 0; --b) word = word << 8 | data[i + static_cast<size_t>(b)];
    hash ^= word;
    hash *= 0x100000001b3ull;
    hash ^= hash >> 29;
  }
  for (; i < size; ++i) {
    hash ^= data[i];
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string JournalRoot(const std::string& gameFolder) {
  return TrimSeparators(gameFolder) + AnsiString(IDS_JOURNAL_FOLDER_SUFFIX);
}

std::string JournalStampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
  return text;
}

bool WriteExportJournal(const std::string& gameFolder, const std::vector<FootprintEntry>& footprint,
                        const std::string& stamp, ExportJournal& journal) {
  journal = ExportJournal{};
  journal.gameFolder = gameFolder;
  const std::string root = JournalRoot(gameFolder);
  if (!FolderExists(root) && !CreateFolderAt(root)) return false;
  journal.name = stamp;
  for (int n = 2; FolderExists(Join(root, journal.name)) || FileExists(Join(root, journal.name)); ++n) {
    if (n > 999) return false;
    journal.name = stamp + "-" + std::to_string(n);
  }
  journal.folder = Join(root, journal.name);
  if (!CreateFolderAt(journal.folder)) return false;

  std::vector<uint8_t> data, bytes;
  for (const FootprintEntry& place : footprint) {
    JournalEntry entry;
    entry.relativePath = RelativeTo(gameFolder, place.path);
    entry.wholeFile = place.wholeFile;
    entry.offset = place.offset;
    entry.size = place.size;
    bool exists = false;
    if (entry.relativePath.empty() || !ReadPlace(place.path, entry, bytes, exists)) {
      RemoveJournalFolder(journal.folder);
      return false;
    }
    entry.existed = exists;
    entry.before = Fingerprint(bytes);
    entry.dataOffset = data.size();
    entry.dataSize = bytes.size();
    data.insert(data.end(), bytes.begin(), bytes.end());
    journal.entries.push_back(entry);
  }
  // The originals first, then the manifest that makes them a journal.
  if (!ReplaceFileSafely(Join(journal.folder, DATA_NAME), data.data(), data.size()) || !WriteManifest(journal) ||
      !AddToIndex(root, journal.name)) {
    RemoveJournalFolder(journal.folder);
    return false;
  }
  return true;
}

bool FinishExportJournal(ExportJournal& journal, bool succeeded) {
  std::vector<uint8_t> bytes;
  for (JournalEntry& entry : journal.entries) {
    bool exists = false;
    entry.afterKnown = ReadPlace(Join(journal.gameFolder, entry.relativePath), entry, bytes, exists);
    entry.afterExists = exists;
    entry.after = entry.afterKnown ? Fingerprint(bytes) : 0;
  }
  journal.finished = true;
  journal.succeeded = succeeded;
  return WriteManifest(journal);
}

bool JournalShowsChanges(const ExportJournal& journal) {
  for (const JournalEntry& entry : journal.entries) {
    if (!entry.afterKnown) return true;
    if (entry.wholeFile && entry.afterExists != entry.existed) return true;
    if (entry.after != entry.before) return true;
  }
  return false;
}

std::string JournalManifestText(const ExportJournal& journal) {
  std::string text = std::string(MANIFEST_MAGIC) + "\n";
  text += "game\t" + journal.gameFolder + "\n";
  for (const JournalEntry& e : journal.entries) {
    const std::string after = e.afterKnown ? (e.wholeFile && !e.afterExists ? "absent" : Hex(e.after)) : "-";
    const std::string data = std::to_string(e.dataOffset) + "\t" + std::to_string(e.dataSize);
    if (e.wholeFile)
      text += "file\t" + std::string(e.existed ? Hex(e.before) : "absent") + "\t" + after + "\t" + data + "\t" +
              e.relativePath + "\n";
    else
      text += "range\t" + std::to_string(e.offset) + "\t" + std::to_string(e.size) + "\t" + Hex(e.before) + "\t" +
              after + "\t" + data + "\t" + e.relativePath + "\n";
  }
  text += "ready\n";
  if (journal.finished) text += std::string("finished\t") + (journal.succeeded ? "ok" : "failed") + "\n";
  if (journal.restored) text += "restored\n";
  return text;
}

bool ParseJournalManifest(const std::string& text, ExportJournal& journal) {
  journal.entries.clear();
  journal.finished = journal.succeeded = journal.restored = false;
  if (text.size() > MANIFEST_LIMIT) return false;
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != MANIFEST_MAGIC) return false;
  bool ready = false;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = SplitTabs(line);
    if (f[0] == "game" && f.size() == 2) {
      journal.gameFolder = f[1];
    } else if (f[0] == "range" && f.size() == 8 && !ready) {
      JournalEntry e;
      if (!ParseDecimal(f[1], e.offset) || !ParseDecimal(f[2], e.size) || e.size == 0 || e.size > (1u << 24) ||
          !ParseHex(f[3], e.before) || !ParseDecimal(f[5], e.dataOffset) || !ParseDecimal(f[6], e.dataSize) ||
          e.dataSize != e.size || !SafeRelativePath(f[7]))
        return false;
      if (f[4] != "-") {
        if (!ParseHex(f[4], e.after)) return false;
        e.afterKnown = true;
      }
      e.relativePath = f[7];
      journal.entries.push_back(e);
    } else if (f[0] == "file" && f.size() == 6 && !ready) {
      JournalEntry e;
      e.wholeFile = true;
      e.existed = f[1] != "absent";
      if (e.existed ? !ParseHex(f[1], e.before) : false) return false;
      if (!e.existed) e.before = JournalFingerprint(nullptr, 0);
      if (f[2] == "absent") {
        e.afterKnown = true;
        e.afterExists = false;
        e.after = JournalFingerprint(nullptr, 0);
      } else if (f[2] != "-") {
        if (!ParseHex(f[2], e.after)) return false;
        e.afterKnown = true;
      }
      if (!ParseDecimal(f[3], e.dataOffset) || !ParseDecimal(f[4], e.dataSize) || e.dataSize > (1ull << 31))
        return false;
      if (!e.existed && e.dataSize != 0) return false;
      if (!SafeRelativePath(f[5])) return false;
      e.relativePath = f[5];
      journal.entries.push_back(e);
    } else if (f[0] == "ready" && f.size() == 1) {
      ready = true;
    } else if (f[0] == "finished" && f.size() == 2 && ready && (f[1] == "ok" || f[1] == "failed")) {
      journal.finished = true;
      journal.succeeded = f[1] == "ok";
    } else if (f[0] == "restored" && f.size() == 1 && ready) {
      journal.restored = true;
    } else {
      return false;
    }
  }
  return ready;
}

bool LoadExportJournal(const std::string& folder, ExportJournal& journal) {
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  const std::string manifest = Join(folder, MANIFEST_NAME);
  if (!FileSizeOf(manifest, size) || size > MANIFEST_LIMIT || !ReadWholeFile(manifest, bytes)) return false;
  journal = ExportJournal{};
  if (!ParseJournalManifest(std::string(bytes.begin(), bytes.end()), journal)) return false;
  journal.folder = folder;
  const size_t slash = folder.find_last_of("\\/");
  journal.name = slash == std::string::npos ? folder : folder.substr(slash + 1);
  return true;
}

std::vector<ExportJournal> ListExportJournals(const std::string& gameFolder) {
  std::vector<ExportJournal> journals;
  const std::string root = JournalRoot(gameFolder);
  for (const std::string& name : ReadIndex(root)) {
    ExportJournal journal;
    if (LoadExportJournal(Join(root, name), journal)) journals.push_back(journal);
  }
  return journals;
}

RestoreEntryState ClassifyJournalEntry(const std::string& gameFolder, const ExportJournal&,
                                       const JournalEntry& entry) {
  std::vector<uint8_t> bytes;
  bool exists = false;
  if (!ReadPlace(Join(gameFolder, entry.relativePath), entry, bytes, exists)) return RESTORE_CHANGED_SINCE;
  const uint64_t now = Fingerprint(bytes);
  if (entry.wholeFile) {
    if (exists == entry.existed && (!exists || now == entry.before)) return RESTORE_ALREADY_ORIGINAL;
    if (entry.afterKnown && exists == entry.afterExists && (!exists || now == entry.after)) return RESTORE_EXPORTED;
    return RESTORE_CHANGED_SINCE;
  }
  if (now == entry.before) return RESTORE_ALREADY_ORIGINAL;
  if (entry.afterKnown && now == entry.after) return RESTORE_EXPORTED;
  return RESTORE_CHANGED_SINCE;
}

bool RestoreExportJournal(const std::string& gameFolder, ExportJournal& journal, RestoreConfirm confirm,
                          void* context, RestoreReport& report) {
  report = RestoreReport{};
  RemoveDeadRunTemporaries(gameFolder, GAME_FOLDER_LEVELS);  // what killed runs left half-written
  RemoveDeadRunTemporaries(JournalRoot(gameFolder), GAME_FOLDER_LEVELS);
  // Whole files first, then ranges: a range restore needs its file at the size it had.
  for (int pass = 0; pass < 2; ++pass)
    for (const JournalEntry& entry : journal.entries) {
      if (entry.wholeFile != (pass == 0)) continue;
      const RestoreEntryState state = ClassifyJournalEntry(gameFolder, journal, entry);
      if (state == RESTORE_ALREADY_ORIGINAL) continue;
      if (state == RESTORE_CHANGED_SINCE && !(confirm && confirm(context, entry.relativePath))) {
        report.refused.push_back(entry.relativePath);
        continue;
      }
      if (RestoreEntry(Join(gameFolder, entry.relativePath), journal, entry))
        report.restored.push_back(entry.relativePath);
      else
        report.failed.push_back(entry.relativePath);
    }
  if (report.failed.empty() && report.refused.empty() && !journal.restored) {
    journal.restored = true;
    WriteManifest(journal);
  }
  return report.failed.empty();
}

std::vector<std::string> ListOldBackups(const std::string& gameFolder) {
  static const char* const FOLDERS[] = {"", "BITMAPS", "LDATA", "ZRVJAMS\\main", "ZRVJAMSH\\main",
                                        "ZRVJAMS\\Liveries", "ZRVJAMSH\\Liveries"};
  std::vector<std::string> found;
  for (const char* folder : FOLDERS) {
    const std::string full = *folder ? Join(gameFolder, folder) : TrimSeparators(gameFolder);
    if (!FolderExists(full)) continue;
    for (const std::string& name : ListFiles(full, "*.old"))
      found.push_back(*folder ? std::string(folder) + "\\" + name : name);
  }
  return found;
}

bool RestoreOldBackup(const std::string& gameFolder, const std::string& relativeOldPath) {
  const std::string suffix = AnsiString(147);
  if (!SafeRelativePath(relativeOldPath) || relativeOldPath.size() <= suffix.size()) return false;
  const std::string tail = relativeOldPath.substr(relativeOldPath.size() - suffix.size());
  std::string lowered = tail;
  for (char& c : lowered) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (lowered != suffix) return false;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(Join(gameFolder, relativeOldPath), bytes)) return false;
  const std::string target = relativeOldPath.substr(0, relativeOldPath.size() - suffix.size());
  return ReplaceFileSafely(Join(gameFolder, target), bytes.data(), bytes.size());
}
