#pragma once
// Conversions at the boundary between the program's 8-bit texts (Windows-1252 fields and paths,
// UTF-8 string table) and the Unicode window functions.
#include <string>
#include <string_view>

#include "text/text_encoding.h"

inline std::wstring WideFromCp1252(std::string_view ansi) {
  const std::u16string w = Cp1252ToUtf16(ansi);
  return std::wstring(w.begin(), w.end());
}

inline std::string Cp1252FromWide(std::wstring_view text) {
  return Utf16ToCp1252(std::u16string(text.begin(), text.end()));
}

inline std::wstring WideFromUtf8(std::string_view utf8) {
  const std::u16string w = Utf8ToUtf16(utf8);
  return std::wstring(w.begin(), w.end());
}

inline std::string Utf8FromWide(std::wstring_view text) {
  return Utf16ToUtf8(std::u16string(text.begin(), text.end()));
}
