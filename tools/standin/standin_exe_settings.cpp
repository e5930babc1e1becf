// The settings the stand-in executable holds besides the teams, with the values a fresh
// installation of the game has: they are the defaults the editor's own dialogs offer.
#include <cmath>

#include "standin_exe.h"
#include "standin_files.h"
#include "standin_layout.h"

namespace standin {

namespace {

// --- Season: the car's power (byte 0 at both places) and the points of places 1..22 ------------
constexpr uint8_t POWER_OF_THE_CAR = 0;
constexpr uint8_t POINTS[22] = {10, 6, 4, 3, 2, 1};

// --- Car-number placement per team: destinations (x, y for left, front, right), then the
// source rectangles (x, y, width, height for left, front, right) of car 0 and car 1 ------------
struct Placement {
  int32_t destinations[6];
  int32_t car0[12];
  int32_t car1[12];
};
constexpr Placement PLACEMENTS[11] = {
    {{165, 108, 94, 49, 77, 108}, {4, 82, 13, 16, 59, 0, 15, 10, 237, 84, 13, 16}, {5, 100, 13, 16, 192, 97, 15, 10, 237, 101, 13, 16}},
    {{227, 67, 151, 48, 18, 68}, {4, 84, 12, 15, 59, 0, 13, 10, 240, 83, 11, 14}, {5, 101, 12, 15, 192, 97, 13, 10, 240, 100, 11, 14}},
    {{243, 64, 143, 50, 3, 65}, {7, 84, 10, 8, 59, 0, 12, 8, 239, 84, 9, 14}, {7, 98, 10, 8, 192, 97, 12, 8, 239, 99, 9, 14}},
    {{171, 108, 126, 48, 73, 109}, {6, 85, 10, 12, 59, 0, 13, 9, 237, 84, 13, 16}, {5, 99, 10, 13, 192, 97, 13, 9, 237, 107, 13, 16}},
    {{238, 83, 114, 48, 3, 83}, {5, 83, 16, 12, 59, 0, 12, 13, 235, 85, 16, 13}, {4, 98, 16, 12, 192, 97, 12, 13, 235, 100, 16, 13}},
    {{237, 82, 118, 45, 3, 83}, {5, 83, 16, 13, 59, 0, 10, 14, 234, 84, 19, 13}, {5, 97, 16, 13, 192, 97, 10, 14, 234, 98, 19, 13}},
    {{236, 76, 115, 46, 5, 75}, {6, 84, 15, 11, 59, 0, 12, 13, 235, 84, 15, 12}, {6, 98, 15, 11, 192, 97, 12, 13, 235, 98, 15, 12}},
    {{229, 76, 122, 47, 2, 77}, {0, 80, 23, 17, 59, 0, 15, 13, 231, 83, 24, 17}, {0, 100, 23, 16, 192, 97, 15, 13, 231, 101, 24, 17}},
    {{241, 81, 109, 48, 3, 81}, {7, 83, 12, 14, 59, 0, 14, 11, 237, 85, 12, 13}, {7, 98, 12, 14, 192, 97, 14, 11, 237, 99, 12, 13}},
    {{46, 39, 137, 47, 197, 37}, {5, 84, 15, 10, 59, 0, 9, 12, 238, 84, 14, 11}, {6, 97, 15, 10, 192, 97, 9, 12, 237, 98, 14, 11}},
    {{235, 82, 144, 46, 4, 81}, {5, 84, 16, 11, 59, 0, 11, 13, 235, 84, 16, 12}, {5, 97, 16, 11, 192, 97, 11, 13, 235, 97, 16, 12}},
};

// --- Damage: 22 coefficients, then wall damage and rebound, car damage and rebound -------------
constexpr uint16_t DAMAGE_COEFFICIENTS[22] = {2, 130, 130, 66, 66, 136, 136, 68, 68, 8, 4,
                                              12, 34, 34, 17, 17, 256, 256, 256, 256, 4, 8};
constexpr uint16_t WALL_DAMAGE = 7424, WALL_REBOUND = 16, CAR_DAMAGE = 8192, CAR_REBOUND = 32;

// --- Driver aids per difficulty level (Débutant .. As), stored + 64 ------------------------------
constexpr uint16_t DRIVER_AIDS[5] = {0x33F, 0x33E, 0x23E, 0x232, 0x032};
constexpr uint16_t DRIVER_AIDS_BIAS = 64;

// --- Internal cameras: values 0..9 of cameras 1..9, angles (3..5) in degrees --------------------
constexpr int16_t CAMERAS[9][10] = {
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
// Build v1.00 places cameras 3 and 6 a little further back.
constexpr int16_t V100_REAR_CAMERA_DEPTH = -464;
constexpr float GAME_UNITS_PER_DEGREE = 182.0388889f;

int16_t AngleInGameUnits(int16_t degrees) {
  const float units = static_cast<float>(degrees) * GAME_UNITS_PER_DEGREE;
  const float rounded = std::floor(std::fabs(units) + 0.5f);
  return static_cast<int16_t>(units < 0 ? -rounded : rounded);
}

void PutSeason(std::vector<uint8_t>& image, int build) {
  for (uint32_t at : POWER_MODE_AT[build]) image.at(at) = POWER_OF_THE_CAR;
  PutBytes(image, POINTS_AT[build], POINTS, sizeof POINTS);
}

void PutPlacements(std::vector<uint8_t>& image, int build) {
  for (int t = 0; t < TEAMS; ++t) {
    const Placement& p = PLACEMENTS[t];
    for (int i = 0; i < 6; ++i)
      Put32(image, NUMBER_DESTINATIONS_AT[build] + 24 * t + 4 * i, static_cast<uint32_t>(p.destinations[i]));
    for (int i = 0; i < 12; ++i) {
      Put32(image, NUMBER_SOURCES_AT[build] + 96 * t + 4 * i, static_cast<uint32_t>(p.car0[i]));
      Put32(image, NUMBER_SOURCES_AT[build] + 96 * t + 48 + 4 * i, static_cast<uint32_t>(p.car1[i]));
    }
  }
}

void PutDamage(std::vector<uint8_t>& image, int build) {
  uint32_t at = DAMAGE_CHAIN_AT[build];
  for (int k = 0; k < 22; ++k) {
    at += DAMAGE_STEPS[k];
    Put16(image, at, DAMAGE_COEFFICIENTS[k]);
  }
  Put16(image, WALL_DAMAGE_AT[build], WALL_DAMAGE);
  Put16(image, WALL_REBOUND_AT[build], WALL_REBOUND);
  Put16(image, CAR_DAMAGE_AT[build], CAR_DAMAGE);
  Put16(image, CAR_REBOUND_AT[build], CAR_REBOUND);
}

void PutDriverAids(std::vector<uint8_t>& image, int build) {
  for (int level = 0; level < 5; ++level)
    Put16(image, DRIVER_AIDS_AT[build] + 2 * level, static_cast<uint16_t>(DRIVER_AIDS[level] + DRIVER_AIDS_BIAS));
}

void PutCameras(std::vector<uint8_t>& image, int build) {
  for (int camera = 0; camera < 9; ++camera) {
    for (int value = 0; value < 10; ++value) {
      int16_t v = CAMERAS[camera][value];
      if (build == 0 && value == 2 && (camera == 2 || camera == 5)) v = V100_REAR_CAMERA_DEPTH;
      if (value >= 3 && value <= 5) v = AngleInGameUnits(v);
      Put16(image, CAMERAS_AT[build] + 20 * camera + 2 * value, static_cast<uint16_t>(v));
    }
  }
}

}  // namespace

void PutExeSettings(std::vector<uint8_t>& image, int build) {
  PutSeason(image, build);
  PutPlacements(image, build);
  PutDamage(image, build);
  PutDriverAids(image, build);
  PutCameras(image, build);
}

}  // namespace standin
