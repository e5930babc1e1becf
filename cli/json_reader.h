#pragma once
// A small reader of JSON text, for the files velarik-cli's "set" commands take: objects, arrays,
// strings (UTF-8, with the usual escapes), integers, true, false and null. Numbers with a fraction
// or an exponent are refused, as are nesting deeper than JSON_MAX_DEPTH and anything after the
// value. Input is outside bytes: every step checks what is left.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int JSON_MAX_DEPTH = 32;

enum JsonKind { JSON_NULL, JSON_BOOL, JSON_NUMBER, JSON_STRING, JSON_ARRAY, JSON_OBJECT };

struct JsonValue {
  JsonKind kind = JSON_NULL;
  bool flag = false;
  int64_t number = 0;
  std::string text;                                       // JSON_STRING
  std::vector<JsonValue> items;  // JSON_ARRAY: the elements; JSON_OBJECT: the fields' values, in order
  std::vector<std::string> keys;  // JSON_OBJECT: the key of each item
};

// Parses the whole text; false with a short English reason in `problem`.
bool ParseJson(std::string_view text, JsonValue& out, std::string& problem);

// The field of an object with that key (the last one when repeated), or null.
const JsonValue* JsonField(const JsonValue& object, std::string_view key);
