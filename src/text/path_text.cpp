#include "text/path_text.h"

#include <algorithm>

#include "text/text_encoding.h"

namespace {

constexpr size_t ESCAPE_LENGTH = 5;  // 0x81 and four hexadecimal digits

bool NeedsEscape(char16_t unit, char& byte) {
  if (unit == 0x81) return true;  // the escape byte itself
  if (unit >= 0xD800 && unit < 0xE000) return true;
  return !Cp1252ByteOf(unit, byte);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;  // lower case is not the form written: read literally
}

// The unit of an escape at `i`; false when the bytes there are no escape the form writes.
bool ReadEscape(std::string_view path, size_t i, char16_t& unit) {
  if (path[i] != PATH_ESCAPE || path.size() - i < ESCAPE_LENGTH) return false;
  unsigned value = 0;
  for (size_t k = 1; k < ESCAPE_LENGTH; ++k) {
    const int digit = HexValue(path[i + k]);
    if (digit < 0) return false;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  char byte;
  unit = static_cast<char16_t>(value);
  return NeedsEscape(unit, byte);
}

void AppendEscape(std::string& out, char16_t unit) {
  static const char DIGITS[] = "0123456789ABCDEF";
  out += PATH_ESCAPE;
  for (int shift = 12; shift >= 0; shift -= 4) out += DIGITS[(unit >> shift) & 0xF];
}

}  // namespace

std::string Utf16ToPath(std::u16string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char16_t unit : name) {
    char byte = 0;
    if (NeedsEscape(unit, byte))
      AppendEscape(out, unit);
    else
      out += byte;
  }
  return out;
}

std::u16string PathToUtf16(std::string_view path) {
  std::u16string out;
  out.reserve(path.size());
  for (size_t i = 0; i < path.size();) {
    char16_t unit;
    if (ReadEscape(path, i, unit)) {
      out += unit;
      i += ESCAPE_LENGTH;
    } else {
      out += Cp1252ToUtf16(path.substr(i, 1));
      ++i;
    }
  }
  return out;
}

std::string Utf8ToPath(std::string_view name) { return Utf16ToPath(Utf8ToUtf16(name)); }

std::string PathToUtf8(std::string_view path) {
  // Names in plain ASCII, nearly all of them, are their own UTF-8 (and hold no escape).
  if (std::all_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(path);
  return Utf16ToUtf8(PathToUtf16(path));
}
