#pragma once
// Settings (INI) files with the behaviour of the Windows profile functions (GetPrivateProfileString,
// GetPrivateProfileInt, WritePrivateProfileString), in portable code so that both builds read and
// write the settings file byte for byte alike. A file is parsed once and looked up in memory until
// it changes on disk (its size, time or identity); every write goes to disk at once. Names and
// values are Windows-1252; section and key names are
// compared without regard to case; lines end in CR LF.
#include <string>

// The value of `key` in `section`, or `defaultValue` when the file, the section or the key is
// missing. Spaces around the value are trimmed and one pair of matching quotes around it removed.
std::string ReadProfileString(const std::string& path, const std::string& section, const std::string& key,
                              const std::string& defaultValue);

// The value read as GetPrivateProfileInt reads it: leading spaces, an optional sign, decimal digits
// up to the first other character; a value that is not a number gives 0, a missing key the default.
int ReadProfileInt(const std::string& path, const std::string& section, const std::string& key,
                   int defaultValue);

// <windows.h> maps WriteProfileString to the win.ini function; Win32 files include <windows.h>
// before this header, and the name means ours from here on.
#ifdef WriteProfileString
#undef WriteProfileString
#endif

// Sets `key` in `section` to `value` (creating the section at the end and the file when missing)
// and writes the file at once, through a temporary file that replaces the old one when complete.
bool WriteProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value);
