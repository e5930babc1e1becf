// The level-name entry of the game's language files: finding, reading and replacing it in bytes
// from outside. A replaced file must keep its header and every byte around the entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "season/language_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LanguageEntry entry{};
  const bool found = FindLevelNameEntry(data, size, entry);
  std::string text;
  if (ReadLevelNameText(data, size, 31, text) != found || text.size() > 31) std::abort();
  if (!found) return 0;
  // The entry ends in its NUL, or with the file.
  const size_t end = entry.offset + entry.length;
  if (entry.offset >= size || end > size || (end < size && data[end] != 0)) std::abort();
  const std::vector<uint8_t> bytes(data, data + size);
  std::vector<uint8_t> out;
  const std::string name = "Velarik Levels";
  if (!ReplaceLevelNameText(bytes, name, out)) std::abort();
  if (out.size() != size - entry.length + name.size()) std::abort();
  if (std::memcmp(out.data(), data, entry.offset) != 0) std::abort();
  if (std::memcmp(out.data() + entry.offset + name.size(), data + entry.offset + entry.length,
                  size - entry.offset - entry.length) != 0)
    std::abort();
  std::string again;
  if (!ReadLevelNameText(out.data(), out.size(), 31, again) || again != name) std::abort();
  return 0;
}
