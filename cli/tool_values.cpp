/*
 * Turns a parsed JSON tree into the 16-bit tables of three editors, checking each number as a
 * 64-bit value before it is narrowed. Each public function looks up its keys under the root, stops
 * at the first bad value and names its place in `problem`. Damage and aids share the helpers for
 * flat arrays and single numbers; cameras walk their nested arrays directly, because the range
 * there depends on the position. Keys that are not asked for are ignored.
 */
#include "tool_values.h"

#include <cstdint>

namespace {

// The array must have exactly `count` items, and a null one is refused like a wrong kind. On
// failure `out` keeps the numbers read before the bad one, so callers use it only after true.
bool ReadNumbers(const JsonValue* array, size_t count, int64_t low, int64_t high, int64_t* out, std::string& problem,
                 const std::string& what) {
  if (!array || array->kind != JSON_ARRAY || array->items.size() != count) {
    problem = what + ": an array of " + std::to_string(count) + " numbers expected";
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    const JsonValue& item = array->items[i];
    if (item.kind != JSON_NUMBER || item.number < low || item.number > high) {
      problem = what + "[" + std::to_string(i) + "]: a whole number " + std::to_string(low) + ".." +
                std::to_string(high) + " expected";
      return false;
    }
    out[i] = item.number;
  }
  return true;
}

bool ReadNumber(const JsonValue& object, const char* key, int64_t low, int64_t high, int64_t& out, std::string& problem) {
  const JsonValue* value = JsonField(object, key);
  if (!value || value->kind != JSON_NUMBER || value->number < low || value->number > high) {
    problem = std::string(key) + ": a whole number " + std::to_string(low) + ".." + std::to_string(high) + " expected";
    return false;
  }
  out = value->number;
  return true;
}

}  // namespace

bool DamageFromJson(const JsonValue& root, DamageSettings& block, std::string& problem) {
  int64_t numbers[DAMAGE_COEFFICIENT_COUNT];
  if (!ReadNumbers(JsonField(root, "coefficients"), DAMAGE_COEFFICIENT_COUNT, 0, 65535, numbers, problem, "coefficients"))
    return false;
  // The coefficients are copied only once all of them have passed, so a bad one leaves the block
  // untouched.
  for (int k = 0; k < DAMAGE_COEFFICIENT_COUNT; ++k) block.values[k] = static_cast<uint16_t>(numbers[k]);
  for (int i = 0; i < 4; ++i) {
    int64_t value = 0;
    // Key i fills slot DAMAGE_WALL_DAMAGE + i, so the key list and the slots must keep the same
    // order: i = 2 reads "carDamage" into the third collision slot.
    if (!ReadNumber(root, DAMAGE_COLLISION_KEYS[i], 0, DamageValueMaximum(DAMAGE_WALL_DAMAGE + i), value, problem))
      return false;
    block.values[DAMAGE_WALL_DAMAGE + i] = static_cast<uint16_t>(value);
  }
  return true;
}

bool AidsFromJson(const JsonValue& root, DriverAidLevels& levels, std::string& problem) {
  int64_t words[DRIVER_AID_LEVELS];
  if (!ReadNumbers(JsonField(root, "levels"), DRIVER_AID_LEVELS, 0, DRIVER_AID_ALL_BITS, words, problem, "levels"))
    return false;
  for (int level = 0; level < DRIVER_AID_LEVELS; ++level) {
    // The editor's boxes can only make words of the eight aid bits.
    if (words[level] & ~static_cast<int64_t>(DRIVER_AID_ALL_BITS)) {
      // The range check alone lets some wrong words through: with the mask 0x33F (831), 64 is in
      // range but sets bit 6, which the mask lacks.
      problem = "levels[" + std::to_string(level) + "]: only the bits of the eight aids (0x33F) may be set";
      return false;
    }
    levels.words[level] = static_cast<uint16_t>(words[level]);
  }
  return true;
}

bool CamerasFromJson(const JsonValue& root, CameraSettings& table, std::string& problem) {
  const JsonValue* cameras = JsonField(root, "cameras");
  if (!cameras || cameras->kind != JSON_ARRAY || cameras->items.size() != CAMERA_COUNT) {
    problem = "cameras: an array of 9 cameras expected";
    return false;
  }
  for (int camera = 0; camera < CAMERA_COUNT; ++camera) {
    const JsonValue& values = cameras->items[static_cast<size_t>(camera)];
    if (values.kind != JSON_ARRAY || values.items.size() != CAMERA_VALUE_COUNT) {
      problem = "cameras[" + std::to_string(camera) + "]: an array of 10 numbers expected";
      return false;
    }
    for (int value = 0; value < CAMERA_VALUE_COUNT; ++value) {
      const JsonValue& item = values.items[static_cast<size_t>(value)];
      // The range belongs to the value's position and is the same for every camera.
      const CameraValueRange range = CameraRangeOf(value);
      if (item.kind != JSON_NUMBER || item.number < range.minimum || item.number > range.maximum) {
        problem = "cameras[" + std::to_string(camera) + "][" + std::to_string(value) + "]: a whole number " +
                  std::to_string(range.minimum) + ".." + std::to_string(range.maximum) + " expected";
        return false;
      }
      table.values[camera][value] = static_cast<int16_t>(item.number);
    }
  }
  return true;
}

