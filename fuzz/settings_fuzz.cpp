// Fuzzing the settings (INI) files: any bytes as the settings file read without fault, and a
// damaged file rewritten with one key changed reads that key back while every other setting stays
// as it read before ("[]" lines and a first line that would read as a byte-order mark included).
// The file lives in a private folder in memory (/dev/shm), removed when the process ends, also when
// an input makes it fail.
#include <cstdint>
#include <string>

#include "fuzz_folder.h"
#include "platform/file_system.h"
#include "platform/program_settings.h"
#include "platform/settings_file.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = FuzzFolder("settings") + "/VELARIK.INI";
  if (!WriteNewFile(path, data, size)) return 0;
  const ProgramSettings before = ReadProgramSettings(path);
  const std::string folder = ReadDialogFolder(path, "Ouvrir un Car Set");
  ReadProfileInt(path, "Fichier", "Version", 0);

  if (!WriteProfileString(path, "Directorys", "Fuzz", "C:\\Jeux\\")) return 0;
  Check(ReadProfileString(path, "Directorys", "Fuzz", "%$") == "C:\\Jeux\\");
  const ProgramSettings after = ReadProgramSettings(path);
  Check(after.gameFolder == before.gameFolder && after.disclaimerCounter == before.disclaimerCounter &&
        after.showInfoOnOpen == before.showInfoOnOpen);
  Check(ReadDialogFolder(path, "Ouvrir un Car Set") == folder);
  return 0;
}
