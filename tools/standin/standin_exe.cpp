// ZRV.EXE of the stand-in installation: the build signature at the chosen build's offset and
// every table the editor reads from the executable, in a file as long as the real one would be.
// In the Windows build the file starts with a small real Windows program, which the loader runs
// while ignoring everything after its image.
#include <string>

#include "standin.h"
#include "standin_exe.h"
#include "standin_files.h"
#include "standin_layout.h"

namespace standin {

namespace {

constexpr const char* EXE_NAME = "ZRV.EXE";
constexpr uint32_t EXE_FILLER_SEED[BUILDS] = {0x5A525630, 0x5A525631};
// "short": the file stops in the middle of the driver names, so the tables below that point are
// there and those above it are not (nor is the signature).
constexpr uint32_t SHORT_EXE_DRIVER_NAMES_KEPT = 5 * DRIVER_NAME_SIZE;

// The lowest offset of any table: a program image must end before it.
constexpr uint32_t FIRST_TABLE_AT[BUILDS] = {POWER_MODE_AT[0][0], POWER_MODE_AT[1][0]};

bool BuildImage(const StandinOptions& options, std::vector<uint8_t>& image, std::string& error) {
  const int build = options.build;
  image.assign(EXE_SIZE[build], 0);
  FillPseudoRandom(image, EXE_FILLER_SEED[build]);
  std::vector<uint8_t> program;
  if (!GameProgramImage(program)) {
    error = "the game program is missing from velarik-standin";
    return false;
  }
  if (program.size() > FIRST_TABLE_AT[build]) {
    error = "the game program (" + std::to_string(program.size()) + " bytes) overlaps the tables";
    return false;
  }
  if (!program.empty()) PutBytes(image, 0, program.data(), program.size());
  // "foreign": the signature of the game, but not its tables (the filler stays where they would be).
  if (options.exeFault != "foreign") PutTeamTables(image, build);
  PutExeSettings(image, build);
  if (options.exeFault != "unknown") PutBytes(image, SIGNATURE_AT[build], SIGNATURE, SIGNATURE_SIZE);
  if (options.exeFault == "short") image.resize(DRIVER_NAMES_AT[build] + SHORT_EXE_DRIVER_NAMES_KEPT);
  return true;
}

bool WriteExe(const StandinOptions& options, std::string& error) {
  if (options.exeFault == "missing") return RemoveInstallationFile(options, EXE_NAME, error);
  std::vector<uint8_t> image;
  return BuildImage(options, image, error) && WriteInstallationFile(options, EXE_NAME, image, error);
}

}  // namespace

}  // namespace standin

VELARIK_STANDIN_WRITER("exe", 10, standin::WriteExe);
