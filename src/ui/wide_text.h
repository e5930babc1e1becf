#pragma once
// Conversions at the boundary between the program's 8-bit texts (Windows-1252 fields and paths,
// UTF-8 string table) and the Unicode window functions.
#include <string>
#include <string_view>

#include "text/path_text.h"
#include "text/text_encoding.h"

// Texts and paths alike: a path's escaped names (text/path_text.h) show as the characters they
// stand for, and a text never holds such an escape (0x81 is no Windows-1252 character).
inline std::wstring WideFromCp1252(std::string_view ansi) {
  const std::u16string w = PathToUtf16(ansi);
  return std::wstring(w.begin(), w.end());
}

// A path the user chose (a file dialog, a dropped file, the command line), in the program's path
// form: every name, Windows-1252 or not, comes through unchanged.
inline std::string PathFromWide(std::wstring_view path) {
  return Utf16ToPath(std::u16string(path.begin(), path.end()));
}

// The name of the index-th dropped file, however long. (DragQueryFileW is declared by <shellapi.h>,
// which the pages that take drops include.)
template <typename Drop>
std::wstring DroppedFileName(Drop drop, unsigned index) {
  const unsigned length = DragQueryFileW(drop, index, nullptr, 0);
  std::wstring name(length, L'\0');
  if (length == 0 || DragQueryFileW(drop, index, name.data(), length + 1) != length) return {};
  return name;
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
