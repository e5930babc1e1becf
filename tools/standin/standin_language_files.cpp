// The game's eight language files LDATA\*.str: a 4-byte header, then NUL-terminated texts of the
// game's menus; entry 260 is the name under which the game lists the opposition level.
//
//   --ldata-short N     language N (0..7) holds only 200 entries, too few for a level name
//   --ldata-missing N   language N has no file
//   --ldata none        no LDATA folder at all
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "standin.h"
#include "standin_files.h"

namespace standin {

namespace {

constexpr int LANGUAGES = 8;
constexpr int ENTRIES = 300;
constexpr int SHORT_ENTRIES = 200;
constexpr int LEVEL_ENTRY = 260;
constexpr uint8_t HEADER[LANGUAGES][4] = {{'S', 'T', 'R', 0}, {'S', 'T', 'R', 1}, {'S', 'T', 'R', 2}, {'S', 'T', 'R', 3},
                                          {'S', 'T', 'R', 4}, {'S', 'T', 'R', 5}, {'S', 'T', 'R', 6}, {'S', 'T', 'R', 7}};

// Windows-1252 names, as the game's folder holds them.
constexpr const char* FILE_NAMES[LANGUAGES] = {"english.str", "fran\xE7" "ais.str", "italiano.str", "deutsch.str",
                                               "espa\xF1ol.str", "american_english.str", "Polski.str",
                                               "Portugu\xEAs.str"};

// A handful of the game's menu words per language; entries cycle through them with a number.
constexpr const char* WORDS[LANGUAGES][6] = {
    {"Race", "Qualifying", "Practice", "Pit lane", "Options", "Championship"},
    {"Course", "Qualifications", "Essais libres", "Voie des stands", "Options", "Championnat"},
    {"Gara", "Qualifiche", "Prove libere", "Corsia box", "Opzioni", "Campionato"},
    {"Rennen", "Qualifikation", "Training", "Boxengasse", "Optionen", "Meisterschaft"},
    {"Carrera", "Clasificaci\xF3n", "Entrenamientos", "Calle de boxes", "Opciones", "Campeonato"},
    {"Race", "Qualifying", "Practice", "Pit road", "Options", "Championship"},
    {"Wy\x9Cig", "Kwalifikacje", "Trening", "Aleja serwisowa", "Opcje", "Mistrzostwa"},
    {"Corrida", "Qualifica\xE7\xE3o", "Treinos", "Via das boxes", "Op\xE7\xF5" "es", "Campeonato"},
};
// The level the game lists at entry 260, before any editor renamed it.
constexpr const char* LEVEL_NAMES[LANGUAGES] = {"Zarvora Levels", "Niveaux Zarvora", "Livelli del Zarvora",
                                                "Leistungsstufen von Zarvora", "Niveles de Zarvora", "Zarvora Levels",
                                                "Poziomy z Zarvora", "N\xEDveis de Zarvora"};

struct LanguageOptions {
  bool none = false;
  std::set<int> shortFiles, missing;
};

bool ParseLanguage(const std::string& value, std::set<int>& into) {
  char* end = nullptr;
  const long n = std::strtol(value.c_str(), &end, 10);
  if (value.empty() || *end != '\0' || n < 0 || n >= LANGUAGES) return false;
  into.insert(static_cast<int>(n));
  return true;
}

bool ReadLanguageOptions(const StandinOptions& options, LanguageOptions& out, std::string& error) {
  for (size_t i = 0; i + 1 < options.extra.size(); i += 2) {
    const std::string& name = options.extra[i];
    const std::string& value = options.extra[i + 1];
    bool ok = true;
    if (name == "--ldata-short") ok = ParseLanguage(value, out.shortFiles);
    else if (name == "--ldata-missing") ok = ParseLanguage(value, out.missing);
    else if (name == "--ldata") {
      ok = value == "none" || value == "all";
      out.none = value == "none";
    }
    if (!ok) {
      error = name + " does not take '" + value + "'";
      return false;
    }
  }
  return true;
}

std::vector<uint8_t> BuildLanguageFile(int language, int entries) {
  std::vector<uint8_t> bytes(HEADER[language], HEADER[language] + 4);
  for (int e = 0; e < entries; ++e) {
    std::string text;
    if (e == LEVEL_ENTRY) text = LEVEL_NAMES[language];
    else text = std::string(WORDS[language][e % 6]) + " " + std::to_string(e);
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
  }
  return bytes;
}

bool WriteLanguageFiles(const StandinOptions& options, std::string& error) {
  LanguageOptions chosen;
  if (!ReadLanguageOptions(options, chosen, error)) return false;
  if (chosen.none) return true;
  const std::string folder = PathIn(options, "LDATA");
  if (!FolderExists(folder) && !CreateFolderAt(folder)) {
    error = "cannot create " + folder;
    return false;
  }
  for (int language = 0; language < LANGUAGES; ++language) {
    const std::string name = std::string("LDATA\\") + FILE_NAMES[language];
    if (chosen.missing.count(language)) {
      if (!RemoveInstallationFile(options, name, error)) return false;
      continue;
    }
    const int entries = chosen.shortFiles.count(language) ? SHORT_ENTRIES : ENTRIES;
    if (!WriteInstallationFile(options, name, BuildLanguageFile(language, entries), error)) return false;
  }
  return true;
}

}  // namespace

}  // namespace standin

VELARIK_STANDIN_WRITER("ldata", 40, standin::WriteLanguageFiles);
