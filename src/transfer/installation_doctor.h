#pragma once
// The diagnosis of an installation: everything the program reads or writes in the game folder,
// checked, and one verdict per feature (the import, the export of each group, each page's game
// buttons, the crew preparation, the menu archive, the season, the restore), so that the user
// learns what works on the game they have before trying it. Reads only: the one thing written is
// an empty probe file per folder, removed at once, to learn whether the folder takes new files.
#include <cstdint>
#include <string>
#include <vector>

#include "game/game_status.h"
#include "game/table_identity.h"
#include "graphics/jam_scramble_game.h"
#include "livery/crew_textures.h"

enum DoctorVerdict : int { DOCTOR_OK, DOCTOR_WARNING, DOCTOR_FAILED };

// The kinds of files, as the JSON names them.
enum DoctorFileKind : int {
  DOCTOR_JAM_SOFTWARE,
  DOCTOR_JAM_HARDWARE,
  DOCTOR_BITMAP,     // the Hardware tyre bitmaps
  DOCTOR_TREAD,      // the rain tyres' tread files (the program writes them whole: may be missing)
  DOCTOR_LANGUAGE,   // LDATA\*.str
  DOCTOR_ARCHIVE,    // the menu-graphics archive
};

struct DoctorFile {
  DoctorFileKind kind = DOCTOR_JAM_SOFTWARE;
  int id = 0;            // JamId, tread or language number
  std::string path;
  bool present = false;
  bool readable = false;   // read and decoded as the program reads it
  bool rightSize = false;  // the rows and images (JAM), the picture's size (bitmap), the length
  uint64_t size = 0;
};

struct DoctorJournal {
  std::string name;
  uint64_t bytes = 0;
  bool readable = false;
};

struct DoctorFeature {
  const char* key = "";   // "import", "export cars software", ...: stable, for the JSON
  unsigned label = 0;     // the feature's name for the user
  DoctorVerdict verdict = DOCTOR_OK;
  unsigned reason = 0;    // why not OK (a string with one %s), 0 when OK
  std::string detail;     // fills the reason's %s: a file, a table, a folder
};

struct DoctorReport {
  std::string gameFolder;
  GameExeStatus exeStatus = EXE_NOT_FOUND;
  uint64_t exeSize = 0;
  std::vector<TableIdentity> exeTables;
  SaveGameStatus saveStatus = SAVE_MISSING;
  std::vector<TableIdentity> saveTables;
  GameJamScramble scramble;
  std::vector<DoctorFile> files;
  std::vector<CrewTextureStatus> crewTextures;
  std::vector<int> crewWithoutMask;  // readable textures no mask fits (JamIds)
  int64_t freeBytes = -1;            // -1: unknown
  uint64_t neededBytes = 0;          // what a full export may need: journal copies and temporary files
  std::vector<std::string> unwritableFolders;
  std::vector<DoctorJournal> journals;
  std::vector<DoctorFeature> features;
  bool everythingNeeded = false;     // every feature OK or only warned about
};

DoctorReport DiagnoseInstallation(const std::string& gameFolder);

// The report as lines of text for the user (UTF-8): the verdicts first, then the findings.
std::vector<std::string> DoctorReportLines(const DoctorReport& report);
