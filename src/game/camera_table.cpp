/*
 * Supplies the default cameras and value ranges, and moves the camera table between the editor and
 * the game's executable. The executable holds 16-bit little-endian numbers, camera after camera,
 * with angles in game units, while the editor's table has them in whole degrees. TransferCameras
 * converts in both directions through a byte buffer.
 */
#include "game/camera_table.h"

#include "game/exe_access.h"
#include "game/game_status.h"
#include "platform/rounding.h"

namespace {

// One row per camera; values 3 to 5 are already in degrees, so SetDefaultCameras copies them
// without conversion.
constexpr int16_t DEFAULT_CAMERAS[CAMERA_COUNT][CAMERA_VALUE_COUNT] = {
    {0, 36, 192, -180, 0, 0, -32768, 1280, 0, 0},
    {80, 64, -184, 0, 0, 0, 3840, 1280, 0, 256},
    {144, 68, -456, 0, 0, 0, 0, -1, 0, 256},
    {80, 20, -192, -180, 0, 0, 26866, 1280, 256, 0},
    {-80, 20, -192, -180, 0, 0, -26610, 1280, 1, 0},
    {-144, 68, -456, 0, 0, 0, 0, -1, 0, 1},
    {-80, 64, -184, 0, 0, 0, -3840, 1280, 0, 1},
    {0, 36, 320, 0, 0, 0, 0, 72, 0, 0},
    {80, -64, 244, 0, 0, 0, 0, 72, 0, 256},
};
constexpr int16_t V100_REAR_CAMERA_DEPTH = -464;
// Counted from 0, so these are the cameras shown as 3 and 6. Their value 2 changes from -456 to
// -464 for v1.00.
constexpr int REAR_CAMERAS[] = {2, 5};

// Chosen so that 180 degrees gives 32767, the largest value an int16_t holds.
constexpr float UNITS_PER_DEGREE = 182.0388889f;
constexpr float DEGREES_PER_UNIT = 0.0054933317053442f;
constexpr size_t CAMERA_TABLE_SIZE = 2 * CAMERA_COUNT * CAMERA_VALUE_COUNT;

int ClampInt(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

}  // namespace

CameraValueKind CameraValueKindOf(int value) {
  if (value < CAMERA_FIRST_ANGLE) return CAMERA_COORDINATE;
  return value <= CAMERA_LAST_ANGLE ? CAMERA_ANGLE : CAMERA_OTHER;
}

// The edit length counts the minus sign: "-180" takes four characters and "-32768" six.
CameraValueRange CameraRangeOf(int value) {
  if (IsCameraAngle(value)) return {-CAMERA_ANGLE_LIMIT, CAMERA_ANGLE_LIMIT, 4};
  return {-32768, 32767, 6};
}

void SetDefaultCameras(CameraSettings& table, int32_t build) {
  for (int camera = 0; camera < CAMERA_COUNT; ++camera)
    for (int value = 0; value < CAMERA_VALUE_COUNT; ++value) table.values[camera][value] = DEFAULT_CAMERAS[camera][value];
  if (build == EXE_V100)
    for (int camera : REAR_CAMERAS) table.values[camera][2] = V100_REAR_CAMERA_DEPTH;
}

int16_t CameraDegreesToUnits(int degrees) {
  // Clamping comes before scaling, since 181 degrees would give about 32949 and no longer fit 16
  // bits.
  const int clamped = ClampInt(degrees, -CAMERA_ANGLE_LIMIT, CAMERA_ANGLE_LIMIT);
  return static_cast<int16_t>(RoundHalfAway(static_cast<float>(clamped) * UNITS_PER_DEGREE));
}

// Whole degrees survive the way there and back: 1 becomes 182 units and then 1 again. Units need
// not: 100 reads as 1 degree and would be written back as 182.
int16_t CameraUnitsToDegrees(int16_t units) {
  const int degrees = RoundHalfAway(static_cast<float>(units) * DEGREES_PER_UNIT);
  return static_cast<int16_t>(ClampInt(degrees, -CAMERA_ANGLE_LIMIT, CAMERA_ANGLE_LIMIT));
}

bool TransferCameras(const AppState& app, CameraSettings& table, bool fromGame) {
  if (app.exeStatus < 0) return false;
  uint8_t raw[CAMERA_TABLE_SIZE];
  if (fromGame) {
    // The table is first touched after this read has succeeded.
    if (!ReadGameExe(app, EXE_CAMERAS, raw, sizeof raw)) return false;
    for (int camera = 0; camera < CAMERA_COUNT; ++camera) {
      for (int value = 0; value < CAMERA_VALUE_COUNT; ++value) {
        // Two bytes per value: value 3 of camera index 2 lies at 2 * (10 * 2 + 3) = 46.
        const size_t at = 2 * (CAMERA_VALUE_COUNT * camera + value);
        // Low byte first; the cast restores the sign, so bytes 0x4C 0xFF give -180.
        const int16_t stored = static_cast<int16_t>(raw[at] | raw[at + 1] << 8);
        table.values[camera][value] = IsCameraAngle(value) ? CameraUnitsToDegrees(stored) : stored;
      }
    }
    return true;
  }
  for (int camera = 0; camera < CAMERA_COUNT; ++camera) {
    for (int value = 0; value < CAMERA_VALUE_COUNT; ++value) {
      const int16_t shown = table.values[camera][value];
      // Unsigned, so that the shift below yields the plain high byte for negative values too.
      const uint16_t stored = static_cast<uint16_t>(IsCameraAngle(value) ? CameraDegreesToUnits(shown) : shown);
      const size_t at = 2 * (CAMERA_VALUE_COUNT * camera + value);
      raw[at] = static_cast<uint8_t>(stored);
      raw[at + 1] = static_cast<uint8_t>(stored >> 8);
    }
  }
  // The converted values exist only in the buffer, so the caller's table stays in degrees.
  return PatchGameExe(app, EXE_CAMERAS, raw, sizeof raw);
}
