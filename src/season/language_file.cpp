#include "season/language_file.h"

#include <cstring>
#include <utility>

bool FindLevelNameEntry(const uint8_t* bytes, size_t size, LanguageEntry& entry) {
  if (!bytes || size < LANGUAGE_FILE_HEADER_SIZE) return false;
  size_t at = LANGUAGE_FILE_HEADER_SIZE;
  for (int skipped = 0; skipped < LEVEL_NAME_ENTRY; ++skipped) {
    const void* nul = std::memchr(bytes + at, 0, size - at);
    if (!nul) return false;
    at = static_cast<size_t>(static_cast<const uint8_t*>(nul) - bytes) + 1;
  }
  // A file that ends right after the 260th NUL has no entry 260. One whose last text has no NUL
  // of its own still has it: the entry then runs to the end of the file.
  if (at == size) return false;
  const void* end = std::memchr(bytes + at, 0, size - at);
  entry.offset = at;
  entry.length = (end ? static_cast<size_t>(static_cast<const uint8_t*>(end) - bytes) : size) - at;
  return true;
}

bool ReadLevelNameText(const uint8_t* bytes, size_t size, size_t maximum, std::string& text) {
  LanguageEntry entry{};
  if (!FindLevelNameEntry(bytes, size, entry)) return false;
  const size_t length = entry.length < maximum ? entry.length : maximum;
  text.assign(reinterpret_cast<const char*>(bytes + entry.offset), length);
  return true;
}

bool ReplaceLevelNameText(const std::vector<uint8_t>& bytes, std::string_view text, std::vector<uint8_t>& out) {
  LanguageEntry entry{};
  if (!FindLevelNameEntry(bytes.data(), bytes.size(), entry)) return false;
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  // Built aside first: `out` may be `bytes` itself.
  std::vector<uint8_t> replaced;
  replaced.reserve(bytes.size() - entry.length + text.size());
  replaced.insert(replaced.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(entry.offset));
  replaced.insert(replaced.end(), text.begin(), text.end());
  replaced.insert(replaced.end(), bytes.begin() + static_cast<std::ptrdiff_t>(entry.offset + entry.length), bytes.end());
  out = std::move(replaced);
  return true;
}
