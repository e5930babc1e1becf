// F1GSTATE.SAV of the stand-in installation: a save-state file of the chosen layout holding the
// game's copy of the names, numbers, driver codes and tyre makers, the opposition spread, and a
// checksum trailer; or one of its faults.
#include <string>

#include "standin.h"
#include "standin_files.h"
#include "standin_layout.h"
#include "standin_season.h"

namespace standin {

namespace {

constexpr const char* SAVE_NAME = "F1GSTATE.SAV";
constexpr uint32_t SAVE_FILLER_SEED[BUILDS] = {0x46314730, 0x46314731};
// The game's own state is mostly small counters and flags.
constexpr uint8_t SAVE_FILLER_MASK = 0x3F;
constexpr uint8_t SPREAD_PROGRAM_LEVELS = 1;
// "damaged" flips bits of the stored rotating checksum, so the trailer no longer matches.
constexpr uint8_t DAMAGE_PATTERN = 0x5A;

const SeasonDriver& DriverOfCar(int car) { return SeasonTeams()[car / 2].drivers[car % 2]; }

void PutSaveTables(std::vector<uint8_t>& save, int layout) {
  for (int c = 0; c < CARS; ++c) {
    const SeasonDriver& driver = DriverOfCar(c);
    save.at(SAVE_DRIVER_CODES_AT[layout] + c) = static_cast<uint8_t>(c + 1 + (driver.sFlag ? 128 : 0));
    save.at(SAVE_CAR_NUMBERS_AT[layout] + c) = driver.number;
    PutText(save, SAVE_DRIVER_NAMES_AT[layout] + c * DRIVER_NAME_SIZE, driver.name, DRIVER_NAME_SIZE);
  }
  for (int t = 0; t < TEAMS; ++t) {
    const SeasonTeam& team = SeasonTeams()[t];
    Put32(save, SAVE_TYRES_AT[layout] + 4 * t, team.tyreMaker ? TYRES_SECOND_MAKER : TYRES_FIRST_MAKER);
    PutText(save, SAVE_TEAM_NAMES_AT[layout] + t * TEAM_NAME_SIZE, team.name, TEAM_NAME_SIZE);
    PutText(save, SAVE_ENGINE_NAMES_AT[layout] + t * TEAM_NAME_SIZE, team.engine, TEAM_NAME_SIZE);
  }
  save.at(SAVE_SPREAD_AT[layout]) = SPREAD_PROGRAM_LEVELS;
}

std::vector<uint8_t> BuildSave(const StandinOptions& options) {
  const int layout = options.saveLayout;
  std::vector<uint8_t> save(SAVE_SIZE[layout]);
  FillPseudoRandom(save, SAVE_FILLER_SEED[layout], SAVE_FILLER_MASK);
  PutSaveTables(save, layout);
  // "wrong-size": one byte too many before a trailer that is correct for it.
  if (options.saveFault == "wrong-size") save.insert(save.end() - 4, 0);
  SealWithChecksum(save);
  if (options.saveFault == "damaged") save.back() ^= DAMAGE_PATTERN;
  return save;
}

bool WriteSave(const StandinOptions& options, std::string& error) {
  if (options.saveFault == "missing") return RemoveInstallationFile(options, SAVE_NAME, error);
  return WriteInstallationFile(options, SAVE_NAME, BuildSave(options), error);
}

}  // namespace

}  // namespace standin

VELARIK_STANDIN_WRITER("save", 20, standin::WriteSave);
