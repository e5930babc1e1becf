// The verdicts of the installation diagnosis: what each feature needs, and whether it is there.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "graphics/jam_names.h"
#include "resources/ids_install.h"
#include "resources/string_table.h"
#include "text/text_encoding.h"
#include "transfer/installation_doctor_parts.h"

namespace {

// A run of ids of one kind, both ends included. The ids are those CheckInstallationFiles gives:
// the JAM id, the language number, or 0 for the archive.
struct Need {
  DoctorFileKind kind;
  int first, last;  // ids
};

// These ranges only select from the files that were checked. An id that CheckInstallationFiles
// passed over has no entry in the report and so raises no problem here.
const std::vector<Need> CARS_SW{{DOCTOR_JAM_SOFTWARE, 0, 10}}, CARS_HW{{DOCTOR_JAM_HARDWARE, 0, 10}};
const std::vector<Need> HELMETS_SW{{DOCTOR_JAM_SOFTWARE, 11, 12}}, HELMETS_HW{{DOCTOR_JAM_HARDWARE, 11, 12}};
const std::vector<Need> CREW_SW{{DOCTOR_JAM_SOFTWARE, 13, 34}}, CREW_HW{{DOCTOR_JAM_HARDWARE, 13, 34}};
const std::vector<Need> COCKPITS_SW{{DOCTOR_JAM_SOFTWARE, 35, 45}}, COCKPITS_HW{{DOCTOR_JAM_HARDWARE, 35, 45}};
const std::vector<Need> STANDS_SW{{DOCTOR_JAM_SOFTWARE, 59, 59}}, STANDS_HW{{DOCTOR_JAM_HARDWARE, 59, 59}};
const std::vector<Need> TYRES_SW{{DOCTOR_JAM_SOFTWARE, 50, 53}};
// The first four bitmaps are the ones CheckTyreBitmap holds to the texture size; RAIN takes the
// rest, held to the tread picture size.
const std::vector<Need> TYRES_HW{{DOCTOR_BITMAP, JAM_ID_TECHJAM_FIRST, JAM_ID_TECHJAM_FIRST + 3}};
const std::vector<Need> RAIN{{DOCTOR_BITMAP, JAM_ID_TECHJAM_FIRST + 4, JAM_ID_TECHJAM_LAST}};
const std::vector<Need> CREW_CACHES{{DOCTOR_JAM_SOFTWARE, 46, 49}};
const std::vector<Need> GENERIC_CREW{{DOCTOR_JAM_SOFTWARE, 100, 110}};
const std::vector<Need> ARCHIVE{{DOCTOR_ARCHIVE, 0, 0}};
// CheckInstallationFiles numbers the languages from 0 to LANGUAGE_COUNT - 1; a language numbered 8
// or more would be judged by no feature until this range grows.
const std::vector<Need> LANGUAGES{{DOCTOR_LANGUAGE, 0, 7}};

// Only text for the report is converted. Folders are compared in Writable before conversion, in
// the encoding the paths came in.
std::string Shown(const std::string& path) { return Cp1252ToUtf8(path); }

bool Matches(const DoctorFile& f, const std::vector<Need>& needs) {
  for (const Need& n : needs)
    if (f.kind == n.kind && f.id >= n.first && f.id <= n.last) return true;
  return false;
}

// Has to cut a path just as the ParentOf behind UnwritableGameFolders does, since Writable looks
// for the very same string. "D:\Game\a.jam" gives "D:\Game", without the separator.
std::string ParentOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

// Holds the report by reference, so the report must outlive it. Its methods change only the
// feature they are handed, and several can be run on one feature to gather its needs.
struct Judge {
  const DoctorReport& r;

  DoctorFeature Feature(const char* key, unsigned label) const {
    DoctorFeature f;
    f.key = key;
    f.label = label;
    return f;
  }
  // The first problem wins: a feature says one thing the user can act on.
  static bool Fail(DoctorFeature& f, DoctorVerdict v, unsigned reason, const std::string& detail) {
    // A failure still replaces a warning; otherwise what came first stays. Warning then failure
    // ends as the failure, failure then warning stays the failure, and of two warnings the first
    // is kept. Checks that only warn can therefore run before or after those that fail.
    if (f.verdict != DOCTOR_OK && !(f.verdict == DOCTOR_WARNING && v == DOCTOR_FAILED)) return false;
    f.verdict = v;
    f.reason = reason;
    f.detail = detail;
    return true;
  }

  // `missingIsFine`: files the feature passes over when they are not there.
  void Files(DoctorFeature& f, const std::vector<Need>& needs, bool writes, bool missingIsFine = false) const {
    // The tests go from the broadest problem to the narrowest: missing, unreadable, wrong size. A
    // missing file has neither of the other two set, so testing those first would give the wrong
    // reason.
    for (const DoctorFile& file : r.files) {
      if (!Matches(file, needs) || (missingIsFine && !file.present)) continue;
      // While the scrambling is unexplained, an unreadable Software JAM is put down to that, and
      // the detail names the path found by the scramble diagnosis instead of this file.
      const bool software = file.kind == DOCTOR_JAM_SOFTWARE;
      if (!file.present) Fail(f, DOCTOR_FAILED, IDS_DOCTOR_MISSING, Shown(file.path));
      else if (software && !file.readable && !r.scramble.explained)
        Fail(f, DOCTOR_FAILED, IDS_DOCTOR_UNEXPLAINED, Shown(r.scramble.unexplainedPath));
      else if (!file.readable) Fail(f, DOCTOR_FAILED, IDS_DOCTOR_UNREADABLE, Shown(file.path));
      else if (!file.rightSize) Fail(f, DOCTOR_FAILED, IDS_DOCTOR_WRONG_SIZE, Shown(file.path));
      // A missing file needs no folder test: it has either failed the feature above already or
      // been passed over.
      if (writes && file.present) Writable(f, ParentOf(file.path));
    }
  }
  void Writable(DoctorFeature& f, const std::string& folder) const {
    // An exact string comparison: another case or a trailing separator would count as a different
    // folder.
    if (std::find(r.unwritableFolders.begin(), r.unwritableFolders.end(), folder) != r.unwritableFolders.end())
      Fail(f, DOCTOR_FAILED, IDS_DOCTOR_UNWRITABLE, Shown(folder));
  }
  void Exe(DoctorFeature& f, GameTableSet tables, bool writes) const {
    // Without an executable there are no tables worth judging, so nothing more is looked at.
    if (r.exeStatus < 0) {
      Fail(f, DOCTOR_FAILED, IDS_DOCTOR_NO_EXE, Shown(r.gameFolder));
      return;
    }
    std::string unlike;
    // `tables` is a set of bits. All tables that look wrong are gathered into one detail, because
    // Fail would keep only the first if they were reported one by one. With 0 no table is looked
    // at and only the executable's presence counts, and its folder if `writes` is set.
    for (const TableIdentity& t : r.exeTables)
      if ((t.table & tables) && !t.looksRight)
        unlike += (unlike.empty() ? "" : std::string(StringText(IDS_TABLE_NAME_SEPARATOR))) + std::string(StringText(t.label));
    if (!unlike.empty()) Fail(f, DOCTOR_FAILED, IDS_DOCTOR_TABLES_UNLIKE, unlike);
    if (writes) Writable(f, r.gameFolder);
  }
  void Save(DoctorFeature& f) const {
    // Only a warning, so a feature without the save-state file is not failed for it.
    if (r.saveStatus < 0) Fail(f, DOCTOR_WARNING, IDS_DOCTOR_NO_SAVE, Shown(r.gameFolder));
  }
  void Treads(DoctorFeature& f) const {
    // CheckTread sets rightSize only for a file it could read, so this one test also covers
    // missing and unreadable treads. One warning is enough, hence the return at the first.
    for (const DoctorFile& file : r.files)
      if (file.kind == DOCTOR_TREAD && !file.rightSize) {
        Fail(f, DOCTOR_WARNING, IDS_DOCTOR_NO_TREADS, Shown(file.path));
        return;
      }
  }

  // The lists are judged in the order given, so when several have a problem the detail names a
  // file of the earliest list.
  DoctorFeature Group(const char* key, unsigned label, std::initializer_list<const std::vector<Need>*> needs,
                      bool writes) const {
    DoctorFeature f = Feature(key, label);
    for (const std::vector<Need>* n : needs) Files(f, *n, writes);
    return f;
  }
};

std::string JamNames(const std::vector<int>& ids) {
  std::string names;
  for (int id : ids) names += (names.empty() ? "" : ", ") + Cp1252ToUtf8(JamBaseName(id));
  return names;
}

}  // namespace

std::vector<DoctorFeature> JudgeFeatures(const DoctorReport& report) {
  const Judge j{report};
  std::vector<DoctorFeature> out;
  // What the import is judged by. The language files, the crew caches and the generic crew are
  // left out, so a problem there does not show against it.
  const std::vector<std::vector<Need>> everyGraphic{CARS_SW, CARS_HW, HELMETS_SW, HELMETS_HW, CREW_SW, CREW_HW,
                                                    COCKPITS_SW, COCKPITS_HW, STANDS_SW, STANDS_HW, TYRES_SW,
                                                    TYRES_HW, RAIN, ARCHIVE};
  DoctorFeature import = j.Feature("import", IDS_DOCTOR_IMPORT);
  // The import passes false for `writes` throughout: a game folder that takes no new file does not
  // fail it.
  j.Exe(import, GT_ALL, false);
  for (const std::vector<Need>& needs : everyGraphic) j.Files(import, needs, false);
  out.push_back(import);

  DoctorFeature data = j.Feature("export data", IDS_DOCTOR_EXPORT_DATA);
  j.Exe(data, GT_ALL, true);
  j.Save(data);
  out.push_back(data);
  // The export of each graphics group: its files there, readable, in folders that take new files.
  struct GroupExport {
    const char* key;
    unsigned label;
    const std::vector<Need>* needs;
  };
  const GroupExport exports[] = {
      {"export cars software", IDS_DOCTOR_EXPORT_CARS_SOFTWARE, &CARS_SW},
      {"export cars hardware", IDS_DOCTOR_EXPORT_CARS_HARDWARE, &CARS_HW},
      {"export helmets software", IDS_DOCTOR_EXPORT_HELMETS_SOFTWARE, &HELMETS_SW},
      {"export helmets hardware", IDS_DOCTOR_EXPORT_HELMETS_HARDWARE, &HELMETS_HW},
      {"export cockpits software", IDS_DOCTOR_EXPORT_COCKPITS_SOFTWARE, &COCKPITS_SW},
      {"export cockpits hardware", IDS_DOCTOR_EXPORT_COCKPITS_HARDWARE, &COCKPITS_HW},
      {"export crew software", IDS_DOCTOR_EXPORT_CREW_SOFTWARE, &CREW_SW},
      {"export crew hardware", IDS_DOCTOR_EXPORT_CREW_HARDWARE, &CREW_HW},
      {"export stands software", IDS_DOCTOR_EXPORT_STANDS_SOFTWARE, &STANDS_SW},
      {"export stands hardware", IDS_DOCTOR_EXPORT_STANDS_HARDWARE, &STANDS_HW},
      {"export tyres software", IDS_DOCTOR_EXPORT_TYRES_SOFTWARE, &TYRES_SW},
      {"export tyres hardware", IDS_DOCTOR_EXPORT_TYRES_HARDWARE, &TYRES_HW},
  };
  for (const GroupExport& e : exports) out.push_back(j.Group(e.key, e.label, {e.needs}, true));
  DoctorFeature rain = j.Group("export rain tyres", IDS_DOCTOR_EXPORT_RAIN, {&RAIN}, true);
  j.Treads(rain);
  out.push_back(rain);
  out.push_back(j.Group("export driver menus", IDS_DOCTOR_EXPORT_MENUS, {&ARCHIVE}, true));
  DoctorFeature season = j.Group("export season", IDS_DOCTOR_EXPORT_SEASON, {&LANGUAGES}, true);
  // No table bits: the season needs the executable to be there and its folder to take new files,
  // whatever its tables look like.
  j.Exe(season, 0, true);
  j.Save(season);
  out.push_back(season);

  // Each page's game buttons read and write what its groups do, and some of the executable.
  DoctorFeature teams = j.Feature("page teams", IDS_DOCTOR_PAGE_TEAMS);
  j.Exe(teams, GT_TEAMS_PAGE, true);
  j.Save(teams);
  out.push_back(teams);
  out.push_back(j.Group("page cars", IDS_DOCTOR_PAGE_CARS, {&CARS_SW, &CARS_HW}, true));
  out.push_back(j.Group("page helmets", IDS_DOCTOR_PAGE_HELMETS, {&HELMETS_SW, &HELMETS_HW}, true));
  out.push_back(j.Group("page cockpits", IDS_DOCTOR_PAGE_COCKPITS, {&COCKPITS_SW, &COCKPITS_HW}, true));
  DoctorFeature stands = j.Group("page stands", IDS_DOCTOR_PAGE_STANDS, {&STANDS_SW, &STANDS_HW}, true);
  j.Exe(stands, GT_PIT_ORDER, true);
  out.push_back(stands);
  DoctorFeature crew = j.Group("page crew", IDS_DOCTOR_PAGE_CREW, {&CREW_SW, &CREW_HW}, true);
  // The caches must be present and sound, but this call does not ask whether their folder can be
  // written.
  j.Files(crew, CREW_CACHES, false);
  j.Exe(crew, GT_PIT_CREW_COLOURS, true);
  out.push_back(crew);
  DoctorFeature tyres = j.Group("page tyres", IDS_DOCTOR_PAGE_TYRES, {&TYRES_SW, &TYRES_HW, &RAIN}, true);
  j.Treads(tyres);
  out.push_back(tyres);
  out.push_back(j.Group("page driver menu", IDS_DOCTOR_PAGE_MENUS, {&ARCHIVE}, true));
  DoctorFeature misc = j.Group("page misc", IDS_DOCTOR_PAGE_MISC, {&LANGUAGES}, true);
  j.Exe(misc, 0, true);
  j.Save(misc);
  out.push_back(misc);

  // A missing texture is passed over by the preparation, as the game does without it.
  DoctorFeature preparation = j.Feature("crew preparation", IDS_DOCTOR_CREW_PREPARATION);
  // Writing, with missing files passed over: a texture that is there must still be readable, of
  // the right size and in a folder that takes new files.
  j.Files(preparation, GENERIC_CREW, true, true);
  if (!report.crewWithoutMask.empty())
    Judge::Fail(preparation, DOCTOR_WARNING, IDS_DOCTOR_NO_MASK, JamNames(report.crewWithoutMask));
  out.push_back(preparation);
  out.push_back(j.Group("menu archive", IDS_DOCTOR_ARCHIVE, {&ARCHIVE}, true));
  // The needs of "export season" without the writing, so an unwritable folder fails that one and
  // not this.
  DoctorFeature seasonData = j.Group("season", IDS_DOCTOR_SEASON, {&LANGUAGES}, false);
  j.Exe(seasonData, 0, false);
  j.Save(seasonData);
  out.push_back(seasonData);

  DoctorFeature restore = j.Feature("restore", IDS_DOCTOR_RESTORE);
  // The first unreadable journal gives the detail; later ones change nothing.
  for (const DoctorJournal& journal : report.journals)
    if (!journal.readable) Judge::Fail(restore, DOCTOR_WARNING, IDS_DOCTOR_JOURNAL_UNREADABLE, journal.name);
  out.push_back(restore);

  DoctorFeature disk = j.Feature("disk space", IDS_DOCTOR_DISK);
  // A negative count means that the system did not say, and then nothing is held against the disk.
  // Exactly enough passes: with 1000 bytes needed, 1000 free is fine and 999 fails with "999 <
  // 1000".
  if (report.freeBytes >= 0 && static_cast<uint64_t>(report.freeBytes) < report.neededBytes)
    Judge::Fail(disk, DOCTOR_FAILED, IDS_DOCTOR_NO_SPACE, std::to_string(report.freeBytes) + " < " + std::to_string(report.neededBytes));
  out.push_back(disk);
  return out;
}
