// The learned scramble constants kept in the settings file.
#include "graphics/jam_scramble_settings.h"

#include <cstdio>
#include <cstdlib>

#include "platform/settings_file.h"
#include "resources/ids_install.h"
#include "resources/ids_platform.h"
#include "resources/string_table.h"

namespace {

std::string Section() { return AnsiString(IDS_SETTINGS_CONFIGURATION); }

bool ParseHexWord(const std::string& text, uint32_t& value) {
  if (text.empty() || text.size() > 8) return false;
  char* end = nullptr;
  const unsigned long n = std::strtoul(text.c_str(), &end, 16);
  if (*end != '\0') return false;
  value = static_cast<uint32_t>(n);
  return true;
}

std::string HexWord(uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
  return text;
}

// Folders compare as the game's file system names them: without regard to case or slashes.
bool SameFolder(std::string a, std::string b) {
  for (std::string* s : {&a, &b}) {
    for (char& c : *s) c = c == '/' ? '\\' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    while (s->size() > 1 && s->back() == '\\') s->pop_back();
  }
  return a == b;
}

}  // namespace

bool ReadKeptJamScramble(const std::string& settingsPath, const std::string& gameFolder, JamScrambleKey& key) {
  if (settingsPath.empty() || gameFolder.empty()) return false;
  const std::string folder = ReadProfileString(settingsPath, Section(), AnsiString(IDS_SETTINGS_KEY_JAM_FOLDER), "");
  JamScrambleKey kept;
  if (folder.empty() || !SameFolder(folder, gameFolder) ||
      !ParseHexWord(ReadProfileString(settingsPath, Section(), AnsiString(IDS_SETTINGS_KEY_JAM_START), ""), kept.start) ||
      !ParseHexWord(ReadProfileString(settingsPath, Section(), AnsiString(IDS_SETTINGS_KEY_JAM_MULTIPLIER), ""), kept.multiplier))
    return false;
  key = kept;
  return true;
}

bool KeepJamScramble(const std::string& settingsPath, const std::string& gameFolder, const JamScrambleKey& key) {
  return WriteProfileString(settingsPath, Section(), AnsiString(IDS_SETTINGS_KEY_JAM_FOLDER), gameFolder) &&
         WriteProfileString(settingsPath, Section(), AnsiString(IDS_SETTINGS_KEY_JAM_START), HexWord(key.start)) &&
         WriteProfileString(settingsPath, Section(), AnsiString(IDS_SETTINGS_KEY_JAM_MULTIPLIER), HexWord(key.multiplier));
}

GameJamScramble ResolveGameJamScramble(const std::string& settingsPath, const std::string& gameFolder) {
  GameJamScramble scramble;
  JamScrambleKey kept;
  if (ReadKeptJamScramble(settingsPath, gameFolder, kept) && GameJamScrambleHolds(gameFolder, kept)) {
    scramble.key = kept;
    scramble.learned = !(kept == JAM_SCRAMBLE_BUILT_IN);
  } else {
    scramble = LearnGameJamScramble(gameFolder);
    // Failed writes are ignored: the constants are learned again at the next start.
    if (scramble.learned && !settingsPath.empty()) KeepJamScramble(settingsPath, gameFolder, scramble.key);
  }
  UseGameJamScramble(gameFolder, scramble);
  return scramble;
}
