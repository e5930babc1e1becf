#pragma once
// Windows-1252 is the 8-bit encoding of every text inside car sets, game files and the settings
// file; the sources and the command line speak UTF-8, the Win32 GUI UTF-16.
#include <string>
#include <string_view>

// Characters that Windows-1252 cannot hold become '?'.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view ansi);
std::u16string Cp1252ToUtf16(std::string_view ansi);
std::string Utf16ToCp1252(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);

// The Windows-1252 byte of one character, when the encoding holds it.
bool Cp1252ByteOf(char32_t codePoint, char& byte);

// Case folding of Windows-1252 text as the game's case-insensitive file names need it
// (ASCII and the accented Latin-1 letters).
char Cp1252ToUpper(char c);
char Cp1252ToLower(char c);
std::string Cp1252Upper(std::string_view ansi);
