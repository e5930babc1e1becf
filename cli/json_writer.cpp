/*
 * Builds JSON text by appending to one string, with needComma as the only state. Key writes the
 * separator and the optional name ahead of each value; opening a container clears the flag and
 * closing one sets it, so nesting needs no stack. Callers must pair the Begin and End calls
 * themselves, as nothing checks it.
 */
#include "json_writer.h"

#include <cstdio>

std::string JsonQuote(std::string_view utf8) {
  std::string out = "\"";
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

void JsonWriter::Key(std::string_view key) {
  if (needComma) out += ',';
  needComma = true;
  // An empty key means no name at all, as array elements need.
  if (!key.empty()) out += JsonQuote(key) + ':';
}

JsonWriter& JsonWriter::BeginObject(std::string_view key) {
  Key(key);
  out += '{';
  needComma = false;
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  out += '}';
  needComma = true;
  return *this;
}

JsonWriter& JsonWriter::BeginArray(std::string_view key) {
  Key(key);
  out += '[';
  needComma = false;
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  out += ']';
  needComma = true;
  return *this;
}

JsonWriter& JsonWriter::Value(std::string_view key, std::string_view utf8) {
  Key(key);
  out += JsonQuote(utf8);
  return *this;
}

JsonWriter& JsonWriter::Value(std::string_view key, long long number) {
  Key(key);
  out += std::to_string(number);
  return *this;
}

JsonWriter& JsonWriter::Value(std::string_view key, bool flag) {
  Key(key);
  out += flag ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Number(long long number) { return Value({}, number); }
JsonWriter& JsonWriter::String(std::string_view utf8) { return Value({}, utf8); }
