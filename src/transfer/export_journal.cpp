/*
 * Saves the original content of every place an export will change, follows the export step by
 * step, and can put the originals back. WriteExportJournal must succeed before the export's first
 * write; BeginJournalStep and EndJournalStep then enclose each step, and FinishExportJournal
 * records the final state. The manifest describes the places, the data file holds their bytes, the
 * progress file covers an export that never finished, and the index lists the journals in the
 * order they were added. A restore compares the fingerprint of each place now with those from
 * before and after the export to decide what to write back.
 */
#include "transfer/export_journal.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "game/file_checksum.h"
#include "platform/file_system.h"
#include "platform/run_mark.h"
#include "platform/free_space.h"
#include "platform/link_check.h"
#include "resources/ids_transfer.h"
#include "resources/string_table.h"

namespace {

constexpr const char* MANIFEST_NAME = "journal.txt";
constexpr const char* INDEX_NAME = "journals.txt";
constexpr const char* DATA_NAME = "originals.bin";
constexpr const char* PROGRESS_NAME = "progress.txt";
constexpr size_t STREAM_CHUNK = 1 << 20;  // whole files are copied and fingerprinted a megabyte at a time
// Bounds the step numbers that are written and those accepted from a manifest or progress file, so
// that they fit an int.
constexpr int STEP_LIMIT = 99;
constexpr const char* MANIFEST_MAGIC = "velarik-export-journal 1";
// A manifest, index or progress file longer than this is treated as unusable.
constexpr size_t MANIFEST_LIMIT = 1 << 20;

std::string TrimSeparators(std::string path) {
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

// Trailing separators are trimmed first, so "C:\Game\" and "C:\Game" give the same path for a
// name.
std::string Join(const std::string& folder, const std::string& name) { return TrimSeparators(folder) + "\\" + name; }

// The path below the game folder, or empty when the path is not inside it.
std::string RelativeTo(const std::string& gameFolder, const std::string& path) {
  const std::string root = TrimSeparators(gameFolder);
  // Also refuses the game folder itself, with or without a separator at its end, since nothing
  // would remain as the relative path. The comparison is exact, letter case included.
  if (path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0) return {};
  // The character after the prefix must be a separator: "C:\GameOld\a" starts with "C:\Game", but
  // the next character is "O", so it is not inside that folder.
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
  // Sixteen digits fill the 64 bits exactly, so the shift below loses nothing. Capitals are
  // refused, as Hex writes lower case. On failure `value` may already hold the digits read so far.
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
  // Nineteen digits reach at most 9999999999999999999, which still fits in 64 bits, so the loop
  // needs no overflow test. Twenty-digit numbers are refused even where they would fit.
  if (text.empty() || text.size() > 19) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

// The result has at least one field, even for an empty line, so callers may read f[0] without a
// check. A tab at the end adds an empty last field.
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
  // A leading separator or a colon would make the path absolute or name a drive, and joining it to
  // the game folder would no longer keep it inside.
  if (path[0] == '\\' || path[0] == '/' || path.find(':') != std::string::npos) return false;
  size_t start = 0;
  // The loop also runs with `start` equal to the size, so that a separator at the end is seen as
  // an empty part: "a\" reaches start 2 of 2 and is refused, while "a" leaves the loop after its
  // one part.
  while (start <= path.size()) {
    size_t end = path.find_first_of("\\/", start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  // Control characters include the tab and the line break that separate fields and lines in the
  // manifest. The unsigned type lets bytes from 0x80 up through.
  for (unsigned char c : path)
    if (c < 32) return false;
  return true;
}

// The fingerprint of bytes that arrive in pieces: words are taken across the pieces' edges, so
// the result is JournalFingerprint of all the bytes at once.
struct FingerprintStream {
  uint64_t hash = 0;
  // Holds the bytes left over when a piece ends inside a word; between calls there are at most
  // seven.
  uint8_t pending[8] = {};
  size_t pendingSize = 0;
};

void MixWord(FingerprintStream& s, const uint8_t* bytes) {
  uint64_t word = 0;
  // Building the word byte by byte from the top makes it little-endian on every machine, so a
  // fingerprint stored in a manifest means the same everywhere.
  for (int b = 7; b >= 0; --b) word = word << 8 | bytes[b];
  s.hash ^= word;
  s.hash *= 0x100000001b3ull;
  s.hash ^= s.hash >> 29;
}

FingerprintStream BeginFingerprint(uint64_t totalSize) {
  FingerprintStream s;
  // The total size is part of the starting value, so it must be known in advance and match the
  // number of bytes added later; otherwise the result differs from JournalFingerprint.
  s.hash = 0xcbf29ce484222325ull ^ totalSize;
  return s;
}

void AddToFingerprint(FingerprintStream& s, const uint8_t* data, size_t size) {
  // Completes a word begun by the previous piece before taking whole words. With pieces of 5 and
  // 11 bytes, the first leaves 5 pending; the second gives 3 to fill that word, then one full word
  // of 8, and nothing remains.
  size_t i = 0;
  while (s.pendingSize > 0 && s.pendingSize < 8 && i < size) s.pending[s.pendingSize++] = data[i++];
  if (s.pendingSize == 8) {
    MixWord(s, s.pending);
    s.pendingSize = 0;
  }
  for (; i + 8 <= size; i += 8) MixWord(s, data + i);
  for (; i < size; ++i) s.pending[s.pendingSize++] = data[i];
}

uint64_t EndFingerprint(FingerprintStream& s) {
  // The tail goes in byte by byte and without the shift, exactly as JournalFingerprint treats its
  // last bytes.
  for (size_t i = 0; i < s.pendingSize; ++i) {
    s.hash ^= s.pending[i];
    s.hash *= 0x100000001b3ull;
  }
  s.pendingSize = 0;
  return s.hash;
}

// The fingerprint of a place's current content, read a piece at a time, each piece also written
// to `copy` when given (the journal's data file): one pass over the bytes, and never more than a
// piece in memory. False when the place cannot be read (a missing whole file gives true with
// `exists` false) or the copy cannot be written.
bool FingerprintPlace(const std::string& path, const JournalEntry& entry, FileHandle* copy, uint64_t& fingerprint,
                      bool& exists, uint64_t& copied) {
  exists = FileExists(path);
  copied = 0;
  uint64_t start = entry.offset, size = entry.size;
  if (entry.wholeFile) {
    start = 0;
    if (!exists) {
      // An absent file gets the fingerprint of no bytes, which an empty file has as well. Callers
      // therefore have to compare `exists` too when they tell the two apart.
      fingerprint = JournalFingerprint(nullptr, 0);
      return true;
    }
    if (!FileSizeOf(path, size)) return false;
  } else if (!exists) {
    // A range needs its file: unlike a missing whole file, this is a failure.
    return false;
  }
  FileHandle* file = OpenFile(path, FILE_READ);
  if (!file) return false;
  bool ok = SeekTo(file, start);
  // An empty file gives an empty buffer, and the loop below is then not entered.
  std::vector<uint8_t> piece(static_cast<size_t>(std::min<uint64_t>(size, STREAM_CHUNK)));
  FingerprintStream stream = BeginFingerprint(size);
  while (ok && copied < size) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(size - copied, piece.size()));
    // A short read counts as a failure, which happens when the range reaches past the end of the
    // file. `copied` then keeps the bytes of the complete pieces, and the loop ends because `ok`
    // is false.
    ok = ReadSome(file, piece.data(), want) == want;
    if (ok && copy) ok = WriteSome(copy, piece.data(), want) == want;
    if (ok) AddToFingerprint(stream, piece.data(), want);
    copied += ok ? want : 0;
  }
  // A whole file must end where its size said (it did not grow while it was read).
  uint8_t extra = 0;
  if (ok && entry.wholeFile) ok = ReadSome(file, &extra, 1) == 0;
  CloseFile(file);
  fingerprint = EndFingerprint(stream);
  return ok;
}

bool FingerprintPlace(const std::string& path, const JournalEntry& entry, uint64_t& fingerprint, bool& exists) {
  uint64_t copied = 0;
  return FingerprintPlace(path, entry, nullptr, fingerprint, exists, copied);
}

uint64_t Fingerprint(const std::vector<uint8_t>& bytes) { return JournalFingerprint(bytes.data(), bytes.size()); }

// Deletes the files by their known names and then the folder, ignoring each result;
// DeleteExportJournal looks afterwards whether the folder is gone.
void RemoveJournalFolder(const std::string& folder) {
  DeleteFileAt(Join(folder, PROGRESS_NAME));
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
  // A name is joined to the journal root later, so one that could lead elsewhere or into a
  // subfolder is skipped, while the other names remain usable.
  while (std::getline(in, line))
    if (SafeRelativePath(line) && line.find_first_of("\\/") == std::string::npos) names.push_back(line);
  return names;
}

bool AddToIndex(const std::string& root, const std::string& name) {
  std::string text;
  // A name already listed is dropped and added again at the end, which keeps the newest journal
  // last. Pruning and undoing rely on that order.
  for (const std::string& known : ReadIndex(root))
    if (known != name) text += known + "\n";
  text += name + "\n";
  return ReplaceFileSafely(Join(root, INDEX_NAME), text.data(), text.size());
}

// "first-last,first-last,..." one pair per entry, in order.
bool ParseSteps(const std::string& text, std::vector<JournalEntry>& entries) {
  size_t start = 0;
  for (JournalEntry& e : entries) {
    if (start > text.size()) return false;  // fewer pairs than entries
    // The last pair has no comma after it, so the end of the text takes its place.
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string pair = text.substr(start, comma - start);
    const size_t dash = pair.find('-');
    uint64_t first = 0, last = 0;
    if (dash == std::string::npos || !ParseDecimal(pair.substr(0, dash), first) ||
        !ParseDecimal(pair.substr(dash + 1), last) || first > last || last > STEP_LIMIT)
      return false;
    e.firstStep = static_cast<int>(first);
    e.lastStep = static_cast<int>(last);
    start = comma + 1;
  }
  // Checks that no pairs are left over. For two entries "1-2,17-17" has 9 characters: `start`
  // becomes 4 after the comma and 10 after the last pair, which is size + 1. A third pair or a
  // comma at the end would leave it smaller.
  return start == text.size() + 1;
}

bool RemoveFromIndex(const std::string& root, const std::string& name) {
  std::string text;
  for (const std::string& known : ReadIndex(root))
    if (known != name) text += known + "\n";
  return ReplaceFileSafely(Join(root, INDEX_NAME), text.data(), text.size());
}

// Appends one line to the progress file and makes it reach the disk before the export goes on.
bool AppendProgress(const ExportJournal& journal, const std::string& line) {
  const std::string path = Join(journal.folder, PROGRESS_NAME);
  uint64_t size = 0;
  // The size is 0 when the file is not there yet, so the same seek serves a new file and one that
  // is continued.
  FileHandle* file = FileSizeOf(path, size) ? OpenFile(path, FILE_READ_WRITE) : OpenFile(path, FILE_CREATE);
  if (!file) return false;
  // The flush counts towards success: a "begun" line still in a buffer when the machine stops
  // would hide that the step had started to write.
  const bool ok = SeekTo(file, size) && WriteSome(file, line.data(), line.size()) == line.size() && FlushFile(file);
  CloseFile(file);
  return ok;
}

bool StepHasPlaces(const ExportJournal& journal, int step) {
  // An entry counts for each step between its first and last, even one that leaves it alone: a
  // place of steps 3 to 9 makes step 5 count as well.
  for (const JournalEntry& entry : journal.entries)
    if (entry.firstStep <= step && step <= entry.lastStep) return true;
  return false;
}

std::string AfterText(const JournalEntry& e) {
  // "-" stands for a result not known, "absent" for a whole file that is not there.
  return e.afterKnown ? (e.wholeFile && !e.afterExists ? "absent" : Hex(e.after)) : "-";
}

// Reads what an unfinished export's progress file says (complete lines only: a kill may have torn
// the last one) into the journal.
void ApplyProgress(const std::string& text, ExportJournal& journal) {
  size_t start = 0;
  // Text after the last line break is not looked at, as the search for the next break ends the
  // loop.
  for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
    const std::vector<std::string> f = SplitTabs(text.substr(start, end - start));
    uint64_t number = 0;
    if (f[0] == "begun" && f.size() == 2 && ParseDecimal(f[1], number) && number <= STEP_LIMIT) {
      journal.lastStepBegun = std::max(journal.lastStepBegun, static_cast<int>(number));
    } else if (f[0] == "after" && f.size() == 3 && ParseDecimal(f[1], number) && number < journal.entries.size()) {
      // The number is a position in the manifest's entry list, so the manifest must be parsed
      // first and its entries must keep their order.
      JournalEntry& e = journal.entries[static_cast<size_t>(number)];
      if (f[2] == "absent" && e.wholeFile) {
        e.afterExists = false;
        e.after = JournalFingerprint(nullptr, 0);
      } else if (ParseHex(f[2], e.after)) {
        e.afterExists = true;
      } else {
        return;
      }
      e.afterKnown = true;
    } else if (!(f[0] == "done" && f.size() == 2)) {
      return;  // not a line of ours: trust nothing after it
    }
  }
  // A place counts as half-written when a step that may touch it has begun and no result was
  // recorded. With step 5 begun last, a place of steps 5 to 9 is in progress, and one that starts
  // at step 6 is not.
  for (JournalEntry& e : journal.entries)
    e.inProgress = !e.afterKnown && e.firstStep <= journal.lastStepBegun;
}

bool RestoreEntry(const std::string& path, const ExportJournal& journal, const JournalEntry& entry) {
  // A file the export created is put back by deleting it, and finding it already gone is a
  // success. The read-only mark is cleared first because it can block the deletion.
  if (entry.wholeFile && !entry.existed) return !FileExists(path) || (ClearReadOnly(path), DeleteFileAt(path));
  // The manifest's offsets come from outside: the data file must hold them before anything is
  // allocated for them.
  const std::string dataPath = Join(journal.folder, DATA_NAME);
  uint64_t dataFileSize = 0;
  // The offset is tested before the subtraction, which therefore cannot wrap; adding offset and
  // size instead could overflow with numbers from a damaged manifest.
  if (entry.dataSize > 0 && (!FileSizeOf(dataPath, dataFileSize) || entry.dataOffset > dataFileSize ||
                             entry.dataSize > dataFileSize - entry.dataOffset))
    return false;
  std::vector<uint8_t> original(static_cast<size_t>(entry.dataSize));
  if (!original.empty() && !ReadFileRange(dataPath, entry.dataOffset, original.data(), original.size())) return false;
  if (Fingerprint(original) != entry.before) return false;  // the journal itself was damaged
  // A whole file is replaced, whatever its size is now; a range is written into the existing file,
  // and the rest of that file stays as it is.
  if (entry.wholeFile) return ReplaceFileSafely(path, original.data(), original.size());
  if (original.size() != entry.size) return false;
  return PatchFileRange(path, entry.offset, original.data(), original.size());
}

}  // namespace

// FNV-1a over 8-byte little-endian words (the tail byte by byte): the journal fingerprints every
// byte an export touches twice, and a word at a time keeps that well below the cost of the writes.
uint64_t JournalFingerprint(const uint8_t* data, size_t size) {
  // Has to give the same result as the FingerprintStream functions, so a change here belongs there
  // too. Fingerprints are stored in manifests: after a change the originals of existing journals
  // would no longer match, and RestoreEntry would refuse them.
  uint64_t hash = 0xcbf29ce484222325ull ^ size;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word = 0;
    for (int b = 7; b >= 0; --b) word = word << 8 | data[i + static_cast<size_t>(b)];
    hash ^= word;
    hash *= 0x100000001b3ull;
    // A multiplication carries bits upwards only; the shift brings the high ones back down, so
    // that they affect the low half of the hash.
    hash ^= hash >> 29;
  }
  for (; i < size; ++i) {
    hash ^= data[i];
    hash *= 0x100000001b3ull;
  }
  return hash;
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
  // The stamp becomes a folder name, hence no colons. It is exact to the second, and
  // WriteExportJournal adds a number when two exports share one.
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
  // The first journal of a second keeps the plain stamp, the next ones get "-2", "-3" and so on up
  // to "-999". A file of that name blocks it just as a folder does.
  for (int n = 2; FolderExists(Join(root, journal.name)) || FileExists(Join(root, journal.name)); ++n) {
    if (n > 999) return false;
    journal.name = stamp + "-" + std::to_string(n);
  }
  journal.folder = Join(root, journal.name);
  if (!CreateFolderAt(journal.folder)) return false;

  // The originals go straight from the game's files into the data file, fingerprinted on the way.
  FileHandle* data = OpenFile(Join(journal.folder, DATA_NAME), FILE_CREATE);
  bool ok = data != nullptr;
  uint64_t dataSize = 0;
  // Stops at the first place that cannot be saved, since an export without the original of a place
  // could not be undone completely.
  for (size_t i = 0; ok && i < footprint.size(); ++i) {
    const FootprintEntry& place = footprint[i];
    JournalEntry entry;
    entry.relativePath = RelativeTo(gameFolder, place.path);
    entry.wholeFile = place.wholeFile;
    entry.offset = place.offset;
    entry.size = place.size;
    entry.firstStep = std::clamp(place.step, 0, STEP_LIMIT);
    // The lower bound is the clamped first step, so first never exceeds last, a rule ParseSteps
    // enforces when the manifest is read back.
    entry.lastStep = std::clamp(LastStepOf(place), entry.firstStep, STEP_LIMIT);
    bool exists = false;
    uint64_t copied = 0;
    // A place outside the game folder has an empty relative path and fails the whole journal.
    ok = !entry.relativePath.empty() && FingerprintPlace(place.path, entry, data, entry.before, exists, copied);
    entry.existed = exists;
    // The originals lie one after another in the data file: places of 4 and 10 bytes get offsets 0
    // and 4, and the next would start at 14. An absent file adds nothing.
    entry.dataOffset = dataSize;
    entry.dataSize = copied;
    dataSize += copied;
    journal.entries.push_back(entry);
  }
  // The flush stands before `ok` so that it is tried even after a failure.
  if (data) ok = FlushFile(data) && ok;
  if (data) CloseFile(data);
  // The originals first, then the manifest that makes them a journal.
  if (!ok || !WriteManifest(journal) || !AddToIndex(root, journal.name)) {
    RemoveJournalFolder(journal.folder);
    return false;
  }
  return true;
}

bool FinishExportJournal(ExportJournal& journal, bool succeeded) {
  for (JournalEntry& entry : journal.entries) {
    bool exists = false;
    // Each place is read again, also after a failed export, and the result replaces what
    // EndJournalStep noted. A place that cannot be read is recorded as unknown.
    entry.afterKnown = FingerprintPlace(Join(journal.gameFolder, entry.relativePath), entry, entry.after, exists);
    entry.afterExists = exists;
    if (!entry.afterKnown) entry.after = 0;
    entry.inProgress = false;
  }
  journal.finished = true;
  journal.succeeded = succeeded;
  if (WriteManifest(journal)) return true;
  // Goes back to unfinished so that the object agrees with the manifest on disk, which still says
  // so. A later load then takes its results from the progress file.
  journal.finished = false;
  return false;
}

// Must be called before the step's first write: after a break, the "begun" line is what marks the
// places of the step as possibly half-written. A step without places writes no line and succeeds.
bool BeginJournalStep(ExportJournal& journal, int step) {
  if (!StepHasPlaces(journal, step)) return true;
  journal.lastStepBegun = std::max(journal.lastStepBegun, step);
  return AppendProgress(journal, "begun\t" + std::to_string(step) + "\n");
}

bool EndJournalStep(ExportJournal& journal, int step) {
  if (!StepHasPlaces(journal, step)) return true;
  std::string lines;
  for (size_t i = 0; i < journal.entries.size(); ++i) {
    JournalEntry& entry = journal.entries[i];
    // A place that a later step will write again gets no result yet: one of steps 3 to 9 stays
    // open until step 9 ends.
    if (entry.lastStep != step) continue;
    bool exists = false;
    // An unreadable place is passed over and stays without a result, which a restore treats as
    // still in progress.
    if (!FingerprintPlace(Join(journal.gameFolder, entry.relativePath), entry, entry.after, exists)) continue;
    entry.afterKnown = true;
    entry.afterExists = exists;
    lines += "after\t" + std::to_string(i) + "\t" + AfterText(entry) + "\n";
  }
  return AppendProgress(journal, lines + "done\t" + std::to_string(step) + "\n");
}

bool DeleteExportJournal(const ExportJournal& journal) {
  // With an empty folder the file names would be joined to a bare separator and point at the root
  // of the drive.
  if (journal.folder.empty()) return false;
  const std::string root = JournalRoot(journal.gameFolder);
  // The name leaves the index first, so an interruption leaves a folder that is no longer listed
  // instead of a listed journal without its files.
  const bool listed = RemoveFromIndex(root, journal.name);
  RemoveJournalFolder(journal.folder);
  return listed && !FolderExists(journal.folder);
}

uint64_t JournalSizeOnDisk(const ExportJournal& journal) {
  uint64_t total = 0;
  for (const char* name : {MANIFEST_NAME, DATA_NAME, PROGRESS_NAME}) {
    uint64_t size = 0;
    if (FileSizeOf(Join(journal.folder, name), size)) total += size;
  }
  return total;
}

std::vector<std::string> PruneExportJournals(const std::string& gameFolder, size_t keep) {
  std::vector<std::string> removed;
  // The list runs from oldest to newest. With 5 journals and `keep` 3, i + 3 < 5 holds for 0 and
  // 1, the two oldest; written as a sum, the test does not wrap when there are fewer journals than
  // `keep`. Unfinished ones count in the number but stay.
  const std::vector<ExportJournal> journals = ListExportJournals(gameFolder);
  // An export that stopped before its end is never pruned: it is the way back from a broken state.
  for (size_t i = 0; i + keep < journals.size(); ++i)
    if (journals[i].finished && DeleteExportJournal(journals[i])) removed.push_back(journals[i].name);
  return removed;
}

std::vector<size_t> NewerJournalsToUndo(const std::vector<ExportJournal>& journals, size_t chosen) {
  std::vector<size_t> newer;
  // Runs from the newest down to the one after `chosen`: with 5 journals and chosen 1 it visits 4,
  // 3 and 2. This order matters, because each journal's originals are the state its predecessor
  // left.
  for (size_t i = journals.size(); i-- > chosen + 1;)
    if (!journals[i].restored && JournalShowsChanges(journals[i])) newer.push_back(i);
  return newer;
}

std::string FirstLinkedPlace(const std::string& gameFolder, const std::vector<FootprintEntry>& footprint) {
  for (const FootprintEntry& place : footprint)
    if (PathCrossesLink(gameFolder, place.path)) return place.path;
  return {};
}

bool JournalShowsChanges(const ExportJournal& journal) {
  for (const JournalEntry& entry : journal.entries) {
    // An unknown result counts as a change, so an interrupted export is not passed over as
    // harmless.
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
    // The order of the fields here is the one ParseJournalManifest reads by position, so both must
    // be changed together.
    const std::string after = AfterText(e);
    const std::string data = std::to_string(e.dataOffset) + "\t" + std::to_string(e.dataSize);
    if (e.wholeFile)
      text += "file\t" + std::string(e.existed ? Hex(e.before) : "absent") + "\t" + after + "\t" + data + "\t" +
              e.relativePath + "\n";
    else
      text += "range\t" + std::to_string(e.offset) + "\t" + std::to_string(e.size) + "\t" + Hex(e.before) + "\t" +
              after + "\t" + data + "\t" + e.relativePath + "\n";
  }
  std::string steps;
  for (const JournalEntry& e : journal.entries)
    steps += (steps.empty() ? "" : ",") + std::to_string(e.firstStep) + "-" + std::to_string(e.lastStep);
  // The steps follow the entries because the parser assigns them to entries it already has. With
  // no entries the line is left out, as ParseSteps would refuse an empty one.
  if (!journal.entries.empty()) text += "steps\t" + steps + "\n";
  // Closes the list of places. The parser rejects a text without this line and accepts no further
  // places after it, so a cut manifest is not taken for a shorter journal.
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
      // The limit is 16 MiB for one range, and the saved bytes must be exactly as many as the
      // range has, since they are written back over it.
      if (!ParseDecimal(f[1], e.offset) || !ParseDecimal(f[2], e.size) || e.size == 0 || e.size > (1u << 24) ||
          !ParseHex(f[3], e.before) || !ParseDecimal(f[5], e.dataOffset) || !ParseDecimal(f[6], e.dataSize) ||
          e.dataSize != e.size || !SafeRelativePath(f[7]))
        return false;
      // "-" leaves the result unknown, the state of each entry before the export has finished.
      if (f[4] != "-") {
        if (!ParseHex(f[4], e.after)) return false;
        e.afterKnown = true;
      }
      e.relativePath = f[7];
      journal.entries.push_back(e);
    } else if (f[0] == "file" && f.size() == 6 && !ready) {
      JournalEntry e;
      e.wholeFile = true;
      // "absent" in place of the first fingerprint means the export created the file. Such an
      // entry gets the fingerprint of no bytes and may not claim any saved data.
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
    } else if (f[0] == "steps" && f.size() == 2 && !ready) {
      if (!ParseSteps(f[1], journal.entries)) return false;
    } else if (f[0] == "ready" && f.size() == 1) {
      ready = true;
    } else if (f[0] == "finished" && f.size() == 2 && ready && (f[1] == "ok" || f[1] == "failed")) {
      journal.finished = true;
      journal.succeeded = f[1] == "ok";
    } else if (f[0] == "restored" && f.size() == 1 && ready) {
      journal.restored = true;
    } else {
      // One line that is not understood rejects the whole manifest; a restore based on part of it
      // could leave places out without notice. The caller must not use the journal after false.
      return false;
    }
  }
  return ready;
}

bool LoadExportJournal(const std::string& folder, ExportJournal& journal) {
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  const std::string manifest = Join(folder, MANIFEST_NAME);
  // The size is checked before the file is read into memory.
  if (!FileSizeOf(manifest, size) || size > MANIFEST_LIMIT || !ReadWholeFile(manifest, bytes)) return false;
  journal = ExportJournal{};
  if (!ParseJournalManifest(std::string(bytes.begin(), bytes.end()), journal)) return false;
  journal.folder = folder;
  // Folder and name come from where the journal was found, as the manifest does not carry them.
  const size_t slash = folder.find_last_of("\\/");
  journal.name = slash == std::string::npos ? folder : folder.substr(slash + 1);
  const std::string progress = Join(folder, PROGRESS_NAME);
  // A finished manifest already has the final results, so the progress file is left unread. A
  // missing progress file does not fail the load: no step is then known to have begun.
  if (!journal.finished && FileSizeOf(progress, size) && size <= MANIFEST_LIMIT && ReadWholeFile(progress, bytes))
    ApplyProgress(std::string(bytes.begin(), bytes.end()), journal);
  return true;
}

std::vector<ExportJournal> ListExportJournals(const std::string& gameFolder) {
  std::vector<ExportJournal> journals;
  const std::string root = JournalRoot(gameFolder);
  // Names without a loadable journal are skipped, so a position in this list need not be the
  // position in the index.
  for (const std::string& name : ReadIndex(root)) {
    ExportJournal journal;
    if (LoadExportJournal(Join(root, name), journal)) journals.push_back(journal);
  }
  return journals;
}

RestoreEntryState ClassifyJournalEntry(const std::string& gameFolder, const ExportJournal&,
                                       const JournalEntry& entry) {
  bool exists = false;
  uint64_t now = 0;
  // A place that cannot be read is reported as changed, which leads to a question before anything
  // is overwritten.
  if (!FingerprintPlace(Join(gameFolder, entry.relativePath), entry, now, exists)) return RESTORE_CHANGED_SINCE;
  auto holds = [&](bool existsThen, uint64_t fingerprint) {
    // For a whole file existence has to agree first, and the fingerprint matters just when the
    // file is there.
    return entry.wholeFile ? exists == existsThen && (!exists || now == fingerprint) : now == fingerprint;
  };
  // Tested before the result of the export, so a place that has its original content needs no
  // work, whatever was recorded for it.
  if (holds(entry.existed, entry.before)) return RESTORE_ALREADY_ORIGINAL;
  // With A before and B after the export, B now is the export's own and C is a later change. With
  // A both before and after, C is not the export's and is left alone.
  if (entry.afterKnown) {
    if (holds(entry.afterExists, entry.after)) return RESTORE_EXPORTED;
    // The export left this place as it found it: what is there now came from elsewhere.
    const bool leftAlone = entry.wholeFile ? entry.afterExists == entry.existed && (!entry.existed || entry.after == entry.before)
                                           : entry.after == entry.before;
    return leftAlone ? RESTORE_NOT_EXPORTS : RESTORE_CHANGED_SINCE;
  }
  // An interrupted export: the step in progress was writing this place, and nothing else could.
  return entry.inProgress ? RESTORE_EXPORTED : RESTORE_CHANGED_SINCE;
}

namespace {

// One file of a journal as a restore finds it.
struct FileToRestore {
  std::string relativePath;
  std::vector<const JournalEntry*> entries;  // the places to put back
  bool changedSince = false;
  bool whole = false;
  int64_t growth = 0;  // bytes the file takes more once restored (negative: it frees them)
  bool inUse = false;  // another program holds it open: it can be neither read nor replaced
};

// Gathers the places to put back by file, so that each file is asked about and reported once. The
// entries are pointers into `journal.entries`, which must not change while the list is in use.
std::vector<FileToRestore> FilesToRestore(const std::string& gameFolder, const ExportJournal& journal) {
  std::vector<FileToRestore> files;
  for (const JournalEntry& entry : journal.entries) {
    auto file = std::find_if(files.begin(), files.end(),
                             [&](const FileToRestore& f) { return f.relativePath == entry.relativePath; });
    if (file == files.end()) {
      files.push_back(FileToRestore{entry.relativePath, {}, false, entry.wholeFile, 0});
      file = files.end() - 1;
    }
    const RestoreEntryState state = ClassifyJournalEntry(gameFolder, journal, entry);
    if (state == RESTORE_ALREADY_ORIGINAL || state == RESTORE_NOT_EXPORTS) continue;
    // A file held open elsewhere cannot be fingerprinted and looks changed; the mark keeps the
    // user from being asked about it.
    if (state == RESTORE_CHANGED_SINCE && FileIsInUse(Join(gameFolder, entry.relativePath))) file->inUse = true;
    file->changedSince = file->changedSince || state == RESTORE_CHANGED_SINCE;
    file->entries.push_back(&entry);
    if (entry.wholeFile) {
      uint64_t now = 0;
      const bool exists = FileSizeOf(Join(gameFolder, entry.relativePath), now);
      // Size after the restore minus size now: an original of 100 bytes over a file of 130 gives
      // -30, a created file of 50 bytes gives -50, and a lost file of 100 gives +100.
      file->growth = static_cast<int64_t>(entry.existed ? entry.dataSize : 0) - static_cast<int64_t>(exists ? now : 0);
    }
  }
  // Files whose places all needed nothing still have an empty list here; RoomNeeded takes the
  // first entry of a whole file and depends on their removal.
  files.erase(std::remove_if(files.begin(), files.end(), [](const FileToRestore& f) { return f.entries.empty(); }),
              files.end());
  // Whole files first (a range restore needs its file at the size it had), those that free room
  // before those that take it, so that the restore needs little more room than the export took.
  std::stable_sort(files.begin(), files.end(), [](const FileToRestore& a, const FileToRestore& b) {
    if (a.whole != b.whole) return a.whole;
    return a.growth < b.growth;
  });
  return files;
}

// The most free room the restore needs at any moment, in its order: each whole file is written
// beside the old one before it takes its place.
uint64_t RoomNeeded(const std::vector<FileToRestore>& files) {
  int64_t freed = 0, needed = 0;
  for (const FileToRestore& file : files) {
    if (!file.whole) continue;
    const JournalEntry& entry = *file.entries.front();
    const int64_t written = entry.existed ? static_cast<int64_t>(entry.dataSize) : 0;
    // Files of 100 bytes (growth -30) and 200 bytes (growth +50) need 100 first, then 200 - 30 =
    // 170 while the second is written beside its old copy, so the answer is 170. Ranges are
    // written in place and are not counted.
    needed = std::max(needed, written - freed);
    freed -= file.growth;
  }
  return static_cast<uint64_t>(std::max<int64_t>(needed, 0));
}

}  // namespace

bool RestoreExportJournal(const std::string& gameFolder, ExportJournal& journal, RestoreConfirm confirm,
                          void* context, RestoreReport& report) {
  report = RestoreReport{};
  // Done before the free room is measured, so that the room these leftovers took is available.
  RemoveDeadRunTemporaries(gameFolder, GAME_FOLDER_LEVELS);  // what killed runs left half-written
  RemoveDeadRunTemporaries(JournalRoot(gameFolder), GAME_FOLDER_LEVELS);
  // All places are classified before the first write, so the decisions rest on the state the
  // restore found.
  const std::vector<FileToRestore> files = FilesToRestore(gameFolder, journal);
  // A full disk is found before the first file, not half-way.
  uint64_t room = 0;
  const uint64_t needed = RoomNeeded(files);
  // When the free room cannot be found out, the restore goes ahead. When it is too small, all
  // files are reported as failed and none has been touched; `roomNeeded` tells the reason.
  if (needed > 0 && FreeSpaceOf(gameFolder, room) && room < needed) {
    report.roomNeeded = needed;
    for (const FileToRestore& file : files) report.failed.push_back(file.relativePath);
    return false;
  }
  for (const FileToRestore& file : files) {
    const std::string path = Join(gameFolder, file.relativePath);
    if (file.inUse) {  // neither asked about nor touched: tried again once it is let go
      report.failed.push_back(file.relativePath);
      report.inUse.push_back(file.relativePath);
      continue;
    }
    if (PathCrossesLink(gameFolder, path)) {
      report.failed.push_back(file.relativePath);
      report.linked.push_back(file.relativePath);
      continue;
    }
    // Without a `confirm` function a changed file counts as refused, so nothing is overwritten
    // unasked.
    if (file.changedSince && !(confirm && confirm(context, file.relativePath))) {
      report.refused.push_back(file.relativePath);
      continue;
    }
    bool ok = true;
    // RestoreEntry stands before `ok`, so the remaining places of a file are still put back after
    // one has failed.
    for (const JournalEntry* entry : file.entries) ok = RestoreEntry(path, journal, *entry) && ok;
    // Ranges put back into a save-state file that was written since: the rest of the file is not
    // the export's, so the trailer must be made to match the whole. (An export writes a save-state
    // file only while its trailer matches, so a trailer that no longer does is never the original's.)
    if (ok && !file.whole && IsSaveStateFileName(file.relativePath) && !VerifyFileChecksum(path)) {
      ok = UpdateFileChecksum(path);
      if (ok) report.trailerRewritten.push_back(file.relativePath);
    }
    (ok ? report.restored : report.failed).push_back(file.relativePath);
    if (!ok && FileIsInUse(path)) report.inUse.push_back(file.relativePath);
  }
  // The journal stays open while a file has failed or was refused, and the restore can be run
  // again: places already put back are then recognised and skipped.
  if (report.failed.empty() && report.refused.empty() && !journal.restored) {
    journal.restored = true;
    WriteManifest(journal);
  }
  // Refused files do not make this false, so a caller that needs everything restored must look at
  // `report.refused` too.
  return report.failed.empty();
}

std::vector<std::string> ListOldBackups(const std::string& gameFolder) {
  static const char* const FOLDERS[] = {"", "BITMAPS", "LDATA", "ZRVJAMS\\main", "ZRVJAMSH\\main",
                                        "ZRVJAMS\\Liveries", "ZRVJAMSH\\Liveries"};
  std::vector<std::string> found;
  for (const char* folder : FOLDERS) {
    const std::string full = *folder ? Join(gameFolder, folder) : TrimSeparators(gameFolder);
    if (!FolderExists(full)) continue;
    // The names are returned relative to the game folder, the form RestoreOldBackup expects.
    for (const std::string& name : ListFiles(full, "*.old"))
      found.push_back(*folder ? std::string(folder) + "\\" + name : name);
  }
  return found;
}

std::string OldBackupTarget(const std::string& relativeOldPath) {
  const std::string suffix = AnsiString(147);
  if (!SafeRelativePath(relativeOldPath) || relativeOldPath.size() <= suffix.size()) return {};
  std::string lowered = relativeOldPath.substr(relativeOldPath.size() - suffix.size());
  // Only the end of the path is lowered, so the suffix in the string table has to be in lower case
  // to match. The returned target keeps its own letter case.
  for (char& c : lowered) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (lowered != suffix) return {};
  return relativeOldPath.substr(0, relativeOldPath.size() - suffix.size());
}

bool RestoreOldBackup(const std::string& gameFolder, const std::string& relativeOldPath) {
  const std::string target = OldBackupTarget(relativeOldPath);
  if (target.empty()) return false;
  const std::string targetPath = Join(gameFolder, target), oldPath = Join(gameFolder, relativeOldPath);
  // Both ends are checked: a link could lead the write to another place or bring in content from
  // one.
  if (PathCrossesLink(gameFolder, targetPath) || PathCrossesLink(gameFolder, oldPath)) return false;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(oldPath, bytes)) return false;
  // The backup is copied over its target and stays where it is, so it can be used again.
  return ReplaceFileSafely(targetPath, bytes.data(), bytes.size());
}
