// The season's team and driver tables inside the stand-in executable.
#include <cstring>

#include "standin_exe.h"
#include "standin_files.h"
#include "standin_layout.h"
#include "standin_season.h"

namespace standin {

namespace {

// Cars are numbered in team pairs: car / 2 is the team and car % 2 the driver within it, so car 7
// is drivers[1] of team 3, counting from 0.
const SeasonDriver& DriverOfCar(int car) { return SeasonTeams()[car / 2].drivers[car % 2]; }

void PutNames(std::vector<uint8_t>& image, int build) {
  for (int c = 0; c < CARS; ++c)
    PutText(image, DRIVER_NAMES_AT[build] + c * DRIVER_NAME_SIZE, DriverOfCar(c).name, DRIVER_NAME_SIZE);
  for (int t = 0; t < TEAMS; ++t) {
    PutText(image, TEAM_NAMES_AT[build] + t * TEAM_NAME_SIZE, SeasonTeams()[t].name, TEAM_NAME_SIZE);
    PutText(image, ENGINE_NAMES_AT[build] + t * TEAM_NAME_SIZE, SeasonTeams()[t].engine, TEAM_NAME_SIZE);
  }
}

void PutCarTables(std::vector<uint8_t>& image, int build) {
  for (int c = 0; c < CARS; ++c) {
    const SeasonDriver& driver = DriverOfCar(c);
    image.at(CAR_NUMBERS_AT[build] + c) = driver.number;
    // The game's own car code: the car's number 1..22, with the top bit for an "S" driver.
    image.at(DRIVER_CODES_AT[build] + c) = static_cast<uint8_t>(c + 1 + (driver.sFlag ? 128 : 0));
    // A car's entry is 4 bytes, qualifying first and race 2 bytes later, so car 3 has its values
    // at offsets 12 and 14. The ability table has the same layout.
    Put16(image, PERFORMANCE_AT[build] + 4 * c, driver.performanceQualifying);
    Put16(image, PERFORMANCE_AT[build] + 4 * c + 2, driver.performanceRace);
    Put16(image, ABILITY_AT[build] + 4 * c, static_cast<uint16_t>(driver.abilityQualifying));
    Put16(image, ABILITY_AT[build] + 4 * c + 2, static_cast<uint16_t>(driver.abilityRace));
  }
}

void PutTeamFigures(std::vector<uint8_t>& image, int build) {
  for (int t = 0; t < TEAMS; ++t) {
    const SeasonTeam& team = SeasonTeams()[t];
    // Both powers are stored with POWER_BIAS added, so a reader has to subtract it again.
    Put16(image, POWER_QUALIFYING_AT[build] + 2 * t, static_cast<uint16_t>(team.powerQualifying + POWER_BIAS));
    Put16(image, POWER_RACE_AT[build] + 2 * t, static_cast<uint16_t>(team.powerRace + POWER_BIAS));
    Put16(image, FAILURE_AT[build] + 2 * t, team.failureProbability);
    Put32(image, TYRES_AT[build] + 4 * t, team.tyreMaker ? TYRES_SECOND_MAKER : TYRES_FIRST_MAKER);
    PutBytes(image, CREW_COLOURS_AT[build] + 16 * t, team.crewColours, 16);
  }
  // One byte per team in a single table, hence outside the loop.
  PutBytes(image, PIT_ORDER_AT[build], SeasonPitOrder(), TEAMS);
}

}  // namespace

// The image must already have its full length: these writes replace bytes and never extend it, and
// one past the end throws std::out_of_range. BuildImage therefore shortens the image for the
// "short" fault only afterwards.
void PutTeamTables(std::vector<uint8_t>& image, int build) {
  PutNames(image, build);
  PutCarTables(image, build);
  PutTeamFigures(image, build);
}

}  // namespace standin
