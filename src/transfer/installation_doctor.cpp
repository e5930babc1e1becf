// The installation diagnosis: the findings gathered, then the verdicts.
#include "transfer/installation_doctor.h"

#include <algorithm>
#include <cstdio>

#include "game/game_exe.h"
#include "graphics/jam_names.h"
#include "platform/file_system.h"
#include "resources/ids_install.h"
#include "resources/string_table.h"
#include "text/display_format.h"
#include "text/text_encoding.h"
#include "transfer/installation_doctor_parts.h"

namespace {

// What a full export may need beyond what is there: the journal keeps a copy of every file it
// rewrites, and each rewrite goes through a temporary file beside the file (the largest at most
// at once).
uint64_t NeededForFullExport(const std::vector<DoctorFile>& files) {
  // Files of 300, 500 and 200 bytes need 1000 for the journal's copies plus 500 for the largest
  // temporary file, 1500 in all. A missing file has nothing to copy and adds nothing.
  uint64_t total = 0, largest = 0;
  for (const DoctorFile& f : files) {
    if (!f.present) continue;
    total += f.size;
    largest = std::max(largest, f.size);
  }
  return total + largest;
}

std::vector<int> CrewWithoutMask(const std::vector<CrewTextureStatus>& textures) {
  std::vector<int> ids;
  // Only the unknown state counts: a missing texture has no picture to fit a mask to and is left
  // out here, though the report still gives it a line.
  for (const CrewTextureStatus& t : textures)
    if (t.state == CREW_TEXTURE_UNKNOWN) ids.push_back(t.jamId);
  return ids;
}

}  // namespace

// Fills the report from the top down, and the order matters: the table checks take the status
// found just before them, and several later findings are worked out from the file list.
DoctorReport DiagnoseInstallation(const std::string& gameFolder) {
  DoctorReport r;
  r.gameFolder = gameFolder;
  r.exeStatus = IdentifyGameExe(gameFolder);
  FileSizeOf(GameExePath(gameFolder), r.exeSize);
  r.exeTables = CheckExeTableIdentity(gameFolder, r.exeStatus);
  r.saveStatus = CheckSaveGameFile(gameFolder);
  r.saveTables = CheckSaveTableIdentity(gameFolder, r.saveStatus);
  r.scramble = GameJamScrambleFor(gameFolder);
  r.files = CheckInstallationFiles(gameFolder);
  r.crewTextures = ScanCrewTextures(gameFolder);
  r.crewWithoutMask = CrewWithoutMask(r.crewTextures);
  r.freeBytes = FreeBytesOnDisk(gameFolder);
  // Derived from the file list, so it must follow the file check; before it the list is empty and
  // the need would come out as 0.
  r.neededBytes = NeededForFullExport(r.files);
  r.unwritableFolders = UnwritableGameFolders(gameFolder, r.files);
  r.journals = DiagnoseJournals(gameFolder);
  // The verdicts are drawn from the report as filled so far. A finding gathered after this call
  // would be judged at its default, such as -1 for the free space, so new checks belong above it.
  r.features = JudgeFeatures(r);
  // Warnings do not count against the installation; a single failed feature does.
  r.everythingNeeded = std::none_of(r.features.begin(), r.features.end(),
                                    [](const DoctorFeature& f) { return f.verdict == DOCTOR_FAILED; });
  return r;
}

// --- the report as text ----------------------------------------------------------------------

namespace {

// The string with its %s filled in turn.
std::string Fill(unsigned id, std::initializer_list<FormatArg> parts) { return FormatDisplayText(StringText(id), parts); }

std::string Text(unsigned id) { return std::string(StringText(id)); }
// The report is UTF-8 while names and paths from the game folder are in the Windows code page, so
// an accented folder name would be garbled without this step.
std::string Utf8(const std::string& ansi) { return Cp1252ToUtf8(ansi); }

// Padded to eight digits, so 31 gives 0x0000001F; with the prefix and the terminator that takes 11
// of the 12 bytes.
std::string Hex(uint32_t v) {
  char text[12];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(v));
  return text;
}

unsigned VerdictWord(DoctorVerdict v) {
  return v == DOCTOR_OK ? IDS_DOCTOR_VERDICT_OK : v == DOCTOR_WARNING ? IDS_DOCTOR_VERDICT_WARNING : IDS_DOCTOR_VERDICT_FAILED;
}

// The order of the tests matters, because a missing file also has its other flags at false and
// must be called missing. Wrong size is what remains, so call this only for a file that failed one
// of the three checks.
std::string FileProblem(const DoctorFile& f) {
  if (!f.present) return Fill(IDS_DOCTOR_MISSING, {Utf8(f.path)});
  if (!f.readable) return Fill(IDS_DOCTOR_UNREADABLE, {Utf8(f.path)});
  return Fill(IDS_DOCTOR_WRONG_SIZE, {Utf8(f.path)});
}

unsigned CrewWord(CrewTextureState s) {
  switch (s) {
    case CREW_TEXTURE_PREPARED: return IDS_DOCTOR_CREW_PREPARED;
    case CREW_TEXTURE_UNPREPARED: return IDS_DOCTOR_CREW_KNOWN;
    case CREW_TEXTURE_UNKNOWN: return IDS_DOCTOR_CREW_NO_MASK;
    default: return IDS_DOCTOR_CREW_MISSING;
  }
}

// `file` is the string number of the name of the file holding the tables, not a path. A table that
// looks right is settled first; `readable` then only separates the two kinds of failure.
void TableLines(std::vector<std::string>& lines, const std::vector<TableIdentity>& tables, unsigned file) {
  for (const TableIdentity& t : tables)
    lines.push_back(Fill(IDS_DOCTOR_LINE_TABLE, {Text(t.label), Text(file),
                                                 Text(t.looksRight ? IDS_DOCTOR_TABLE_LIKE
                                                                   : t.readable ? IDS_DOCTOR_TABLE_UNLIKE
                                                                                : IDS_DOCTOR_TABLE_UNREADABLE)}));
}

}  // namespace

std::vector<std::string> DoctorReportLines(const DoctorReport& r) {
  std::vector<std::string> lines;
  lines.push_back(Fill(IDS_DOCTOR_LINE_FOLDER, {Utf8(r.gameFolder)}));
  // The reason is formatted only for a verdict other than OK, since an OK feature carries reason
  // 0, which names no string.
  for (const DoctorFeature& f : r.features)
    lines.push_back(f.verdict == DOCTOR_OK
                        ? Fill(IDS_DOCTOR_LINE_VERDICT, {Text(VerdictWord(f.verdict)), Text(f.label)})
                        : Fill(IDS_DOCTOR_LINE_VERDICT_REASON,
                               {Text(VerdictWord(f.verdict)), Text(f.label), Fill(f.reason, {f.detail})}));
  // A status of zero or more names a known build, and only then are the name and size shown.
  if (r.exeStatus >= 0)
    lines.push_back(Fill(IDS_DOCTOR_LINE_EXE, {GameBuildDisplayName(r.exeStatus), std::to_string(r.exeSize)}));
  else
    lines.push_back(Text(IDS_DOCTOR_LINE_NO_EXE));
  TableLines(lines, r.exeTables, IDS_DOCTOR_EXE_TABLES);
  // Damaged is the one negative status with its own wording; the other negative ones read as
  // missing.
  lines.push_back(Fill(IDS_DOCTOR_LINE_SAVE, {Text(r.saveStatus >= 0 ? IDS_DOCTOR_SAVE_VALID
                                                   : r.saveStatus == SAVE_DAMAGED ? IDS_DOCTOR_SAVE_DAMAGED
                                                                                  : IDS_DOCTOR_SAVE_MISSING)}));
  TableLines(lines, r.saveTables, IDS_DOCTOR_SAVE_TABLES);
  lines.push_back(Fill(IDS_DOCTOR_LINE_SCRAMBLE,
                       {Hex(r.scramble.key.start), Hex(r.scramble.key.multiplier),
                        Text(r.scramble.learned ? IDS_DOCTOR_SCRAMBLE_LEARNED : IDS_DOCTOR_SCRAMBLE_BUILT_IN)}));
  if (!r.scramble.explained) lines.push_back(Fill(IDS_DOCTOR_UNEXPLAINED, {Utf8(r.scramble.unexplainedPath)}));
  // A file is good only when it passes all three checks. With 60 files, one missing and one of the
  // wrong size, the line says 58 and 60.
  const size_t good = static_cast<size_t>(std::count_if(r.files.begin(), r.files.end(), [](const DoctorFile& f) {
    return f.present && f.readable && f.rightSize;
  }));
  lines.push_back(Fill(IDS_DOCTOR_LINE_FILES, {std::to_string(good), std::to_string(r.files.size())}));
  // The exact opposite of the count's test above: change both together, or the number of lines
  // listed no longer matches the difference between the two totals.
  for (const DoctorFile& f : r.files)
    if (!(f.present && f.readable && f.rightSize)) lines.push_back(Fill(IDS_DOCTOR_LINE_FILE, {FileProblem(f)}));
  // Unlike the files, every texture gets a line, prepared ones included.
  for (const CrewTextureStatus& t : r.crewTextures)
    lines.push_back(Fill(IDS_DOCTOR_LINE_CREW, {Utf8(JamBaseName(t.jamId)), Text(CrewWord(t.state))}));
  // A negative value means the free space could not be learned; the space needed is still given,
  // without a figure to compare it with.
  lines.push_back(r.freeBytes >= 0
                      ? Fill(IDS_DOCTOR_LINE_DISK, {std::to_string(r.freeBytes), std::to_string(r.neededBytes)})
                      : Fill(IDS_DOCTOR_LINE_DISK_UNKNOWN, {std::to_string(r.neededBytes)}));
  // This line and the loop below exclude each other, as an empty list gives the loop nothing to
  // do. The journals follow the same pattern.
  if (r.unwritableFolders.empty()) lines.push_back(Text(IDS_DOCTOR_LINE_WRITABLE));
  for (const std::string& folder : r.unwritableFolders) lines.push_back(Fill(IDS_DOCTOR_LINE_UNWRITABLE, {Utf8(folder)}));
  if (r.journals.empty()) lines.push_back(Text(IDS_DOCTOR_LINE_NO_JOURNAL));
  for (const DoctorJournal& j : r.journals)
    lines.push_back(Fill(j.readable ? IDS_DOCTOR_LINE_JOURNAL : IDS_DOCTOR_LINE_JOURNAL_UNREADABLE,
                         {Utf8(j.name), std::to_string(j.bytes)}));
  return lines;
}
