#pragma once
// The internal camera editor's values without its window: nine in-car cameras of ten signed values
// each. The editor holds the three angles (values 3..5) in degrees, the executable in game units.
#include <cstdint>

#include "document/app_state.h"
#include "game/game_layout.h"

struct CameraSettings {
  int16_t values[CAMERA_COUNT][CAMERA_VALUE_COUNT];
};

constexpr int CAMERA_FIRST_ANGLE = 3;
constexpr int CAMERA_LAST_ANGLE = 5;
constexpr int CAMERA_ANGLE_LIMIT = 180;

enum CameraValueKind { CAMERA_COORDINATE = 0, CAMERA_ANGLE = 1, CAMERA_OTHER = 2 };

struct CameraValueRange {
  int minimum, maximum;
  int editLength;  // characters the edit takes
};

CameraValueKind CameraValueKindOf(int value);
CameraValueRange CameraRangeOf(int value);
inline bool IsCameraAngle(int value) { return value >= CAMERA_FIRST_ANGLE && value <= CAMERA_LAST_ANGLE; }

// The game's own cameras for a build (v1.00 places cameras 3 and 6 a little further back).
void SetDefaultCameras(CameraSettings& table, int32_t build);

// Degrees to game units and back, rounded half away from zero in single precision; degrees are
// clamped to -180..180.
int16_t CameraDegreesToUnits(int degrees);
int16_t CameraUnitsToDegrees(int16_t units);

// Reads the 180-byte table (angles converted to degrees) into `table`, or writes it (angles
// converted to game units). Only while exeStatus >= 0. A failed read leaves `table` as it was; a
// write fails when the file cannot be opened or is too short for the table, and then nothing is
// written.
bool TransferCameras(const AppState& app, CameraSettings& table, bool fromGame);
