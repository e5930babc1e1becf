#pragma once
// The learned scramble constants in the settings file, with the game folder they belong to, so that
// a start does not learn them again and they move with the settings. Section "Configuration", keys
// "JamFolder", "JamStart", "JamMultiplier" (the two numbers as eight hexadecimal digits). The
// built-in constants are never written: a folder that reads with them needs nothing kept.
#include <string>

#include "graphics/jam_scramble_game.h"

// True with `key` when the settings file holds constants for `gameFolder`.
bool ReadKeptJamScramble(const std::string& settingsPath, const std::string& gameFolder, JamScrambleKey& key);
bool KeepJamScramble(const std::string& settingsPath, const std::string& gameFolder, const JamScrambleKey& key);

// The constants of the game in `gameFolder`, made the ones every Software JAM read and write of it
// uses: those kept in the settings when they still explain the game's files, otherwise learned now
// (and kept when they are not the built-in ones). An empty `settingsPath` keeps nothing.
GameJamScramble ResolveGameJamScramble(const std::string& settingsPath, const std::string& gameFolder);
