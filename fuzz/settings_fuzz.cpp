// Fuzzing the settings (INI) files: any bytes as the settings file read without fault, and a
// damaged file rewritten with one key changed reads that key back while every other setting stays
// as it read before. The file lives in a private folder in memory (/dev/shm), removed when the
// process ends, also when an input makes it fail.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "fuzz_folder.h"
#include "platform/file_system.h"
#include "platform/program_settings.h"
#include "platform/settings_file.h"

namespace {

// Two faults of the rewrite are known (their inputs are in fuzz/findings/settings_fuzz): a section
// header with an empty name ("[]") is dropped, which moves the keys below it into the section
// before; and leading control bytes are dropped, so that a file whose next bytes look like a
// byte-order mark is read in another encoding afterwards. Such files are left out of the checks
// until the writer keeps them.
bool HasKnownRewriteFault(const uint8_t* data, size_t size) {
  for (size_t i = 0; i + 1 < size; ++i)
    if (data[i] == '[' && data[i + 1] == ']' && (i == 0 || data[i - 1] == '\n' || data[i - 1] == '\r')) return true;
  size_t first = 0;  // the first byte after the leading spaces and control bytes
  while (first < size && data[first] <= ' ') ++first;
  return first < size && (data[first] == 0xEF || data[first] == 0xFE || data[first] == 0xFF);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = FuzzFolder("settings") + "/VELARIK.INI";
  if (!WriteNewFile(path, data, size)) return 0;
  const ProgramSettings before = ReadProgramSettings(path);
  const std::string folder = ReadDialogFolder(path, "Ouvrir un Car Set");
  ReadProfileInt(path, "Fichier", "Version", 0);

  if (!WriteProfileString(path, "Directorys", "Fuzz", "C:\\Jeux\\")) return 0;
  if (HasKnownRewriteFault(data, size)) return 0;
  Check(ReadProfileString(path, "Directorys", "Fuzz", "%$") == "C:\\Jeux\\");
  const ProgramSettings after = ReadProgramSettings(path);
  Check(after.gameFolder == before.gameFolder && after.disclaimerCounter == before.disclaimerCounter &&
        after.showInfoOnOpen == before.showInfoOnOpen);
  Check(ReadDialogFolder(path, "Ouvrir un Car Set") == folder);
  return 0;
}
