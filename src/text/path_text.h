#pragma once
// Paths in the program's 8-bit form. A path is Windows-1252 text like every other text of the
// program, except that it must also carry names Windows-1252 cannot hold (a user folder named
// "Łódź", "Ελληνικά" or "Русский"). Such a character is written as the byte 0x81 followed by the
// four upper-case hexadecimal digits of its UTF-16 code unit ("Ł" is 0x81 "0141"). 0x81 has no
// character in Windows-1252, so no ordinary name is changed by the form, the game's own paths stay
// plain Windows-1252, and a path read back from the settings file or a car set is the same name.
//
// Only units that need it are escaped (and U+0081 itself), and only those are read back from an
// escape: an escape can never smuggle a separator or a character Windows-1252 holds.
#include <string>
#include <string_view>

constexpr char PATH_ESCAPE = '\x81';

// Every UTF-16 name, lone surrogates included, goes to the 8-bit form and back unchanged.
std::string Utf16ToPath(std::u16string_view name);
std::u16string PathToUtf16(std::string_view path);
// UTF-8 names (the command line, POSIX file names). A lone surrogate has no UTF-8 form: it
// becomes U+FFFD on the way to UTF-8.
std::string Utf8ToPath(std::string_view name);
std::string PathToUtf8(std::string_view path);

// The number of characters a path holds (an escape counts as one).
size_t PathCharacterCount(std::string_view path);
