// Fuzzing the export journal beyond its manifest: a journal folder (manifest and data file) read
// with LoadExportJournal, each place classified, and the game put back with RestoreExportJournal,
// which reads the data file at the offsets the manifest gives. Byte 0 says whether places changed
// since the export are restored anyway; bytes 1-2 the manifest's length; then the manifest, and
// the rest is the data file. The game folder holds the same few files for every input, one of them
// a symbolic link to a file outside it.
// Invariants: nothing outside the game folder changes (not through the link either); no file is
// left in the game folder that neither was there nor is a place of the journal; a journal of one
// place that restored it finds it original afterwards.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "fuzz_folder.h"
#include "platform/file_system.h"
#include "text/text_encoding.h"
#include "transfer/export_journal.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

struct GameFile {
  const char* path;
  size_t size;
};
// The game folder of every input (contents from Pattern), and the file the link points to.
const GameFile GAME_FILES[] = {{"ZRV.EXE", 4096}, {"F1GSTATE.SAV", 600}, {"LDATA/english.str", 120}, {"BITMAPS/made.bin", 64}};
constexpr const char* LINK_NAME = "LINKED.DAT";
constexpr size_t OUTSIDE_SIZE = 256;

std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8));
  return bytes;
}

struct Folders {
  std::string root, game, journal, outside;
};

const Folders& TheFolders() {
  static const Folders folders = [] {
    const std::string& root = FuzzFolder("journal-restore");
    return Folders{root, root + "/game", root + "/game.journal/2027-01-02_10-00-00", root + "/outside"};
  }();
  return folders;
}

void MakeGameFolder(const Folders& f) {
  ClearFuzzFolder(f.root);
  std::filesystem::create_directories(f.game + "/LDATA");
  std::filesystem::create_directories(f.game + "/BITMAPS");
  std::filesystem::create_directories(f.journal);
  std::filesystem::create_directories(f.outside);
  uint8_t seed = 1;
  for (const GameFile& file : GAME_FILES) {
    const std::vector<uint8_t> bytes = Pattern(file.size, seed++);
    Check(PutFile(f.game + "/" + file.path, bytes.data(), bytes.size()));
  }
  const std::vector<uint8_t> outside = Pattern(OUTSIDE_SIZE, 99);
  Check(PutFile(f.outside + "/victim.bin", outside.data(), outside.size()));
  Check(::symlink("../outside/victim.bin", (f.game + "/" + LINK_NAME).c_str()) == 0);
}

// A path in the program's form (Windows-1252, either separator) as it compares without case.
std::string Normalised(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return Cp1252Upper(path);
}

// Every file and link below `folder`, relative and normalised.
std::set<std::string> FilesBelow(const std::string& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    if (!it->is_directory()) names.insert(Normalised(Utf8ToCp1252(std::filesystem::relative(it->path(), folder).string())));
  return names;
}

bool ConfirmAll(void*, const std::string&) { return true; }

void CheckRestore(const Folders& f, ExportJournal& journal, bool confirm) {
  const std::set<std::string> before = FilesBelow(f.game);
  std::set<std::string> places;
  for (const JournalEntry& entry : journal.entries) {
    places.insert(Normalised(entry.relativePath));
    ClassifyJournalEntry(f.game, journal, entry);
  }
  RestoreReport report;
  RestoreExportJournal(f.game, journal, confirm ? ConfirmAll : nullptr, nullptr, report);

  std::vector<uint8_t> outside;
  Check(ReadWholeFile(f.outside + "/victim.bin", outside) && outside == Pattern(OUTSIDE_SIZE, 99));
  Check(FilesBelow(f.outside).size() == 1);
  for (const std::string& name : FilesBelow(f.game)) Check(before.count(name) || places.count(name));
  if (journal.entries.size() == 1 && report.restored.size() == 1)
    Check(ClassifyJournalEntry(f.game, journal, journal.entries[0]) == RESTORE_ALREADY_ORIGINAL);
}

// --- Seeds: journals of the game folder above, made with the program's own manifest writer ------

void WriteSeed(const std::string& folder, const char* name, const ExportJournal& journal,
               const std::vector<uint8_t>& data) {
  const std::string manifest = JournalManifestText(journal);
  std::vector<uint8_t> seed = {1, static_cast<uint8_t>(manifest.size()), static_cast<uint8_t>(manifest.size() >> 8)};
  seed.insert(seed.end(), manifest.begin(), manifest.end());
  seed.insert(seed.end(), data.begin(), data.end());
  std::ofstream(folder + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(seed.data()),
                                                               static_cast<std::streamsize>(seed.size()));
}

uint64_t Fingerprint(const std::vector<uint8_t>& bytes) { return JournalFingerprint(bytes.data(), bytes.size()); }

void WriteSeeds(const std::string& folder) {
  ExportJournal journal;
  journal.gameFolder = "C:\\Jeux\\ZRV";
  journal.finished = journal.succeeded = true;
  const std::vector<uint8_t> exe = Pattern(4096, 1), str = Pattern(120, 3), made = Pattern(64, 4);
  const std::vector<uint8_t> original = {'O', 'R', 'I', 'G', 'I', 'N', 'A', 'L'};

  JournalEntry range;
  range.relativePath = "ZRV.EXE";
  range.offset = 100;
  range.size = range.dataSize = original.size();
  range.before = Fingerprint(original);
  range.afterKnown = true;
  range.after = Fingerprint(std::vector<uint8_t>(exe.begin() + 100, exe.begin() + 108));
  journal.entries = {range};
  WriteSeed(folder, "range_exported.bin", journal, original);

  JournalEntry whole;
  whole.relativePath = "LDATA\\ENGLISH.STR";
  whole.wholeFile = true;
  whole.before = Fingerprint(original);
  whole.afterKnown = true;
  whole.after = Fingerprint(str);
  whole.dataOffset = 0;
  whole.dataSize = original.size();
  JournalEntry created;
  created.relativePath = "BITMAPS\\made.bin";
  created.wholeFile = true;
  created.existed = false;
  created.before = Fingerprint({});
  created.afterKnown = true;
  created.after = Fingerprint(made);
  journal.entries = {whole, created, range};
  WriteSeed(folder, "files_and_range.bin", journal, original);

  JournalEntry linked = range;
  linked.relativePath = LINK_NAME;
  linked.offset = 0;
  const std::vector<uint8_t> outside = Pattern(OUTSIDE_SIZE, 99);
  linked.after = Fingerprint(std::vector<uint8_t>(outside.begin(), outside.begin() + 8));
  JournalEntry linkedWhole = whole;
  linkedWhole.relativePath = LINK_NAME;
  linkedWhole.after = Fingerprint(outside);
  journal.entries = {linked};
  WriteSeed(folder, "range_through_link.bin", journal, original);
  journal.entries = {linkedWhole};
  WriteSeed(folder, "file_through_link.bin", journal, original);
}

}  // namespace

// VELARIK_WRITE_SEEDS=FOLDER writes the seeds into FOLDER and ends.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* folder = std::getenv("VELARIK_WRITE_SEEDS")) {
    WriteSeeds(folder);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const bool confirm = data[0] & 1;
  const size_t manifestSize = std::min<size_t>(data[1] | data[2] << 8, size - 3);
  const Folders& f = TheFolders();
  MakeGameFolder(f);
  Check(PutFile(f.journal + "/journal.txt", data + 3, manifestSize));
  Check(PutFile(f.journal + "/originals.bin", data + 3 + manifestSize, size - 3 - manifestSize));
  ExportJournal journal;
  if (!LoadExportJournal(f.journal, journal)) return 0;
  CheckRestore(f, journal, confirm);
  return 0;
}
