#pragma once
// The program's string table, shared by the dialogs (through velarik.rc) and the portable code.
// Texts are UTF-8 here; AnsiString gives the Windows-1252 form that files and fields hold.
#include <string>
#include <string_view>

// The text of string resource `id`, or an empty view when the table has no such string.
std::string_view StringText(unsigned id);

// StringText converted to Windows-1252 (the encoding of car-set fields, game files and settings).
std::string AnsiString(unsigned id);

// True when the table holds string `id`.
bool HasString(unsigned id);
