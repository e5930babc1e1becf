#pragma once
// The wide form the Win32 calls take of a path in the program's 8-bit form (text/path_text.h):
// its escapes decoded, and the long "\\?\" form from the length where the system needs it. For
// the Win32 implementation files of the platform layer.
#include <string>

std::wstring WidePath(const std::string& path);
