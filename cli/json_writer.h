#pragma once
// A small writer of one JSON object, for the --json output of velarik-cli. Text values are UTF-8.
#include <string>
#include <string_view>

std::string JsonQuote(std::string_view utf8);

struct JsonWriter {
  std::string out;
  bool needComma = false;

  JsonWriter& BeginObject(std::string_view key = {});  // key empty inside arrays and at the top
  JsonWriter& EndObject();
  JsonWriter& BeginArray(std::string_view key = {});
  JsonWriter& EndArray();
  JsonWriter& Value(std::string_view key, std::string_view utf8);
  JsonWriter& Value(std::string_view key, const char* utf8) { return Value(key, std::string_view(utf8)); }
  JsonWriter& Value(std::string_view key, long long number);
  JsonWriter& Value(std::string_view key, int number) { return Value(key, static_cast<long long>(number)); }
  JsonWriter& Value(std::string_view key, unsigned number) { return Value(key, static_cast<long long>(number)); }
  JsonWriter& Value(std::string_view key, bool flag);
  JsonWriter& Number(long long number);      // an element of an array
  JsonWriter& String(std::string_view utf8);  // an element of an array

 private:
  void Key(std::string_view key);
};
