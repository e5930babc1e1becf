// Settings of the stand-in game that differ from the game's own defaults, so that a test can tell
// the values read from the game from the editors' built-in defaults; they differ between the two
// builds and layouts too, so a read at the other build's offsets shows.
//
//   --settings distinct   power mode, points, spread, damage, driver aids and cameras changed
//   --settings defaults   as the game is installed (the default)
#include <cmath>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "standin.h"
#include "standin_files.h"
#include "standin_layout.h"

namespace standin {

namespace {

constexpr uint8_t FIXED_POWER = 0xFF;
constexpr uint16_t AIDS[BUILDS][5] = {{0x13F, 0x03E, 0x23C, 0x202, 0x010}, {0x33D, 0x13A, 0x03E, 0x222, 0x000}};
constexpr uint16_t AIDS_BIAS = 64;
constexpr uint8_t SPREAD[BUILDS] = {0, 2};

bool WantsDistinct(const StandinOptions& options, std::string& error, bool& distinct) {
  distinct = false;
  for (size_t i = 0; i + 1 < options.extra.size(); i += 2) {
    if (options.extra[i] != "--settings") continue;
    if (options.extra[i + 1] != "distinct" && options.extra[i + 1] != "defaults") {
      error = "--settings does not take '" + options.extra[i + 1] + "'";
      return false;
    }
    distinct = options.extra[i + 1] == "distinct";
  }
  return true;
}

int16_t Units(int degrees) {
  const float units = static_cast<float>(degrees) * 182.0388889f;
  const float rounded = std::floor(std::fabs(units) + 0.5f);
  return static_cast<int16_t>(units < 0 ? -rounded : rounded);
}

// The value the distinct cameras hold (angles in degrees).
int16_t CameraValue(int build, int camera, int value) {
  if (value >= 3 && value <= 5) return static_cast<int16_t>(20 * camera - 80 + 7 * (value - 3) + build);
  if (value < 3) return static_cast<int16_t>(1000 * build + 10 * camera + value - 500);
  return static_cast<int16_t>(100 * camera + value - build);
}

void PatchExe(std::vector<uint8_t>& exe, int build) {
  for (uint32_t at : POWER_MODE_AT[build]) exe.at(at) = FIXED_POWER;
  for (int p = 0; p < 22; ++p) exe.at(POINTS_AT[build] + p) = static_cast<uint8_t>(p < 10 ? (build ? 50 : 40) - p : 0);
  uint32_t at = DAMAGE_CHAIN_AT[build];
  for (int k = 0; k < 22; ++k) {
    at += DAMAGE_STEPS[k];
    Put16(exe, at, static_cast<uint16_t>(1000 + 37 * k + 100 * build));
  }
  Put16(exe, WALL_DAMAGE_AT[build], static_cast<uint16_t>(5000 + build));
  Put16(exe, WALL_REBOUND_AT[build], static_cast<uint16_t>(40 + build));
  Put16(exe, CAR_DAMAGE_AT[build], static_cast<uint16_t>(6000 + build));
  Put16(exe, CAR_REBOUND_AT[build], static_cast<uint16_t>(50 + build));
  for (int level = 0; level < 5; ++level)
    Put16(exe, DRIVER_AIDS_AT[build] + 2 * level, static_cast<uint16_t>(AIDS[build][level] + AIDS_BIAS));
  for (int camera = 0; camera < 9; ++camera) {
    for (int value = 0; value < 10; ++value) {
      int16_t v = CameraValue(build, camera, value);
      if (value >= 3 && value <= 5) v = Units(v);
      Put16(exe, CAMERAS_AT[build] + 20 * camera + 2 * value, static_cast<uint16_t>(v));
    }
  }
}

bool WriteDistinctSettings(const StandinOptions& options, std::string& error) {
  bool distinct = false;
  if (!WantsDistinct(options, error, distinct)) return false;
  if (!distinct) return true;
  std::vector<uint8_t> bytes;
  if (options.exeFault.empty() && ReadWholeFile(PathIn(options, "ZRV.EXE"), bytes)) {
    PatchExe(bytes, options.build);
    if (!WriteInstallationFile(options, "ZRV.EXE", bytes, error)) return false;
  }
  if (options.saveFault.empty() && ReadWholeFile(PathIn(options, "F1GSTATE.SAV"), bytes) &&
      bytes.size() == SAVE_SIZE[options.saveLayout]) {
    bytes.at(SAVE_SPREAD_AT[options.saveLayout]) = SPREAD[options.saveLayout];
    SealWithChecksum(bytes);
    if (!WriteInstallationFile(options, "F1GSTATE.SAV", bytes, error)) return false;
  }
  return true;
}

}  // namespace

}  // namespace standin

VELARIK_STANDIN_WRITER("settings", 30, standin::WriteDistinctSettings);
