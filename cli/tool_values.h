#pragma once
// The values of the damage, driver-aids and camera editors from the JSON file "set" takes (shaped
// as "get --json" prints them). A value outside the editor's range, or a missing one, refuses the
// whole file: false, with the reason in `problem`, and the block is then partly filled.
#include <string>

#include "game/camera_table.h"
#include "game/damage_table.h"
#include "game/driver_aids_table.h"
#include "json_reader.h"

// The keys of the four collision values, after the coefficients.
constexpr const char* DAMAGE_COLLISION_KEYS[4] = {"wallDamage", "wallRebound", "carDamage", "carRebound"};

bool DamageFromJson(const JsonValue& root, DamageSettings& block, std::string& problem);
bool AidsFromJson(const JsonValue& root, DriverAidLevels& levels, std::string& problem);
bool CamerasFromJson(const JsonValue& root, CameraSettings& table, std::string& problem);
