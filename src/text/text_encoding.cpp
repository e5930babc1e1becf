/*
 * Converts text between Windows-1252, UTF-8 and UTF-16, one code point at a time: the input is
 * decoded to a code point, which is then appended in the other encoding. NextUtf8 and NextUtf16
 * advance the caller's index themselves, by at least one position even on bad input, so the loops
 * that use them have no increment and still end. No conversion reports failure: what cannot be
 * decoded becomes U+FFFD, and what has no Windows-1252 byte becomes '?'. Nothing is kept between
 * calls.
 */
#include "text/text_encoding.h"

#include <cstdint>

namespace {

// Code points of bytes 0x80..0x9F; the rest of Windows-1252 equals Latin-1. Zero marks the five
// bytes that have no character (they map to themselves as C1 controls, as Windows does).
constexpr char16_t HIGH_CONTROLS[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t ByteToCodePoint(unsigned char b) {
  if (b >= 0x80 && b < 0xA0) return HIGH_CONTROLS[b - 0x80];
  return b;
}

char CodePointToByte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  // The search finds the undefined bytes too, because the table holds them as themselves: U+20AC
  // is at index 0 and gives 0x80, U+0081 is at index 1 and gives 0x81. U+FFFD is not in the table,
  // so malformed input ends as '?'.
  for (int i = 0; i < 32; ++i)
    if (HIGH_CONTROLS[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}

// Decodes one UTF-8 sequence at `i`; a malformed or cut sequence decodes as U+FFFD, one byte at a time.
// Overlong forms, surrogates and values past U+10FFFF are malformed too: an overlong slash or backslash
// must never turn into a path separator on the way to Windows-1252.
char32_t NextUtf8(std::string_view s, size_t& i) {
  const unsigned char b0 = static_cast<unsigned char>(s[i]);
  const int extra = b0 < 0x80 ? 0
                    : (b0 & 0xE0) == 0xC0 ? 1
                    : (b0 & 0xF0) == 0xE0 ? 2
                    : (b0 & 0xF8) == 0xF0 ? 3
                                          : -1;
  if (extra == 0) {
    ++i;
    return b0;
  }
  // The sequence ends at index i + extra, so that index must exist: E2 82 at the end of a text
  // would need i + 2 and counts as cut. Just the lead byte is consumed, and the next call judges
  // 82 by itself.
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or three
  // continuation bytes.
  char32_t cp = b0 & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  constexpr char32_t LOWEST[4] = {0, 0x80, 0x800, 0x10000};
  // C0 AF would give 0x2F, a slash, but a two-byte form must reach at least 0x80, so it is
  // refused.
  if (cp < LOWEST[extra] || (cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    // U+1F600 leaves 0xF600 here: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200,
    // give DE00.
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (cp >> 10));
    out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
  }
}

// A lone surrogate decodes as U+FFFD, so that the UTF-8 written from it stays valid.
char32_t NextUtf16(std::u16string_view s, size_t& i) {
  char32_t c = s[i++];
  if (c >= 0xD800 && c < 0xDC00 && i < s.size() && s[i] >= 0xDC00 && s[i] < 0xE000)
    return 0x10000 + ((c - 0xD800) << 10) + (s[i++] - 0xDC00);
  if (c >= 0xD800 && c < 0xE000) return 0xFFFD;
  return c;
}

}  // namespace

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) out += CodePointToByte(NextUtf8(utf8, i));
  return out;
}

std::string Cp1252ToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size() + ansi.size() / 4);
  for (char c : ansi) AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::u16string Cp1252ToUtf16(std::string_view ansi) {
  std::u16string out;
  out.reserve(ansi.size());
  for (char c : ansi) out += static_cast<char16_t>(ByteToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf16ToCp1252(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) out += CodePointToByte(NextUtf16(text, i));
  return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) AppendUtf16(out, NextUtf8(utf8, i));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) AppendUtf8(out, NextUtf16(text, i));
  return out;
}

bool Cp1252ByteOf(char32_t codePoint, char& byte) {
  // A '?' from the lookup is ambiguous: it is a real match only when '?' itself was asked for. On
  // false, `byte` still holds '?'.
  byte = CodePointToByte(codePoint);
  return byte != '?' || codePoint == '?';
}

char Cp1252ToUpper(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  // 0xF7 is the division sign and has no capital. 0xDF (ß) lies below the range and stays as it
  // is.
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
  if (b == 0x9A || b == 0x9C || b == 0x9E) return static_cast<char>(b - 16);  // š œ ž
  if (b == 0xFF) return static_cast<char>(0x9F);                              // ÿ
  return c;
}

char Cp1252ToLower(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
  if (b == 0x8A || b == 0x8C || b == 0x8E) return static_cast<char>(b + 16);
  if (b == 0x9F) return static_cast<char>(0xFF);
  return c;
}

std::string Cp1252Upper(std::string_view ansi) {
  std::string out(ansi);
  for (char& c : out) c = Cp1252ToUpper(c);
  return out;
}
