#pragma once
// The game's language files ("LDATA\*.str"): a 4-byte header the program leaves alone, then
// NUL-terminated texts one after the other. The game lists the program's opposition level under
// the text of entry 260 (the one that starts after the 260th NUL counted from offset 4); the
// program reads and replaces only that entry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t LANGUAGE_FILE_HEADER_SIZE = 4;
constexpr int LEVEL_NAME_ENTRY = 260;

struct LanguageEntry {
  size_t offset;  // of the entry's first byte
  size_t length;  // without its terminating NUL
};

// Finds the level-name entry of a language file's bytes. False when the file has no header or
// fewer than 261 entries (the last one may lack its NUL: it then ends with the file).
bool FindLevelNameEntry(const uint8_t* bytes, size_t size, LanguageEntry& entry);

// The entry's text, cut to `maximum` characters; false as FindLevelNameEntry.
bool ReadLevelNameText(const uint8_t* bytes, size_t size, size_t maximum, std::string& text);

// The bytes of the file with the entry's text replaced by `text` (Windows-1252, without NUL; any
// NUL in it ends it), the rest moved by the difference in length; false as FindLevelNameEntry.
bool ReplaceLevelNameText(const std::vector<uint8_t>& bytes, std::string_view text, std::vector<uint8_t>& out);
