#pragma once
// Shared by the season tests: stand-in installations with their language files, and the places
// of the season settings in the game's files (kept here on their own, so a wrong offset in the
// program shows).
#include <cstdint>
#include <string>
#include <vector>

#include "../game/game_fixture.h"

namespace seasonplaces {
constexpr uint32_t POWER_FIRST[2] = {0x36C67, 0x37F1E};
constexpr uint32_t POWER_SECOND[2] = {0x36E29, 0x380E0};
constexpr uint32_t POINTS[2] = {0x73B456, 0x73C9EA};
constexpr uint32_t SPREAD[2] = {5792, 5988};
constexpr const char* LANGUAGE_FILES[8] = {"english.str", "fran\xC3\xA7" "ais.str", "italiano.str", "deutsch.str",
                                           "espa\xC3\xB1ol.str", "american_english.str", "Polski.str",
                                           "Portugu\xC3\xAAs.str"};  // UTF-8, as the host names them
}  // namespace seasonplaces

inline std::string LanguageFileOf(const std::string& folder, int language) {
  return folder + "/LDATA/" + seasonplaces::LANGUAGE_FILES[language];
}

// The texts of a language file after its 4-byte header, split at the NULs (a last piece without
// NUL is kept too).
inline std::vector<std::string> LanguageEntries(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> entries;
  std::string current;
  for (size_t i = 4; i < bytes.size(); ++i) {
    if (bytes[i] == 0) {
      entries.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(bytes[i]);
    }
  }
  if (!current.empty()) entries.push_back(current);
  return entries;
}

// Patches bytes of a file of the installation in place.
inline void PatchBytes(const std::string& path, size_t at, const std::vector<uint8_t>& values) {
  std::vector<uint8_t> bytes = ReadWholeFile(path);
  for (size_t i = 0; i < values.size(); ++i) bytes.at(at + i) = values[i];
  WriteWholeFile(path, bytes);
}
