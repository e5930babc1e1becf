#pragma once
// The scramble constants of one installed game. The built-in constants are tried first; when the
// game's Software JAM files do not read with them, the constants are learned from the files
// (jam_scramble_learn.h) and checked against several of them. The result is kept per game folder
// for the rest of the run, and every Software JAM read or write of that folder uses it; the shell
// also keeps it in the settings file (jam_scramble_settings.h) so that a start does not learn again.
#include <string>
#include <vector>

#include "graphics/jam_scramble.h"

struct GameJamScramble {
  JamScrambleKey key = JAM_SCRAMBLE_BUILT_IN;
  bool learned = false;          // the key was learned from the files (not the built-in one)
  bool explained = true;         // false: the folder has Software JAM files that no key explains
  std::string unexplainedPath;   // then the first of them
  int filesChecked = 0;          // Software JAM files the key was checked against
};

// Reads a few of the folder's Software JAM files and finds the key that explains them. Changes
// nothing, keeps nothing.
GameJamScramble LearnGameJamScramble(const std::string& gameFolder);

// True when `key` explains the first Software JAM file of the folder that the program can check
// (or when there is none to check): a key kept in the settings is tried this way before it is used.
bool GameJamScrambleHolds(const std::string& gameFolder, const JamScrambleKey& key);

// The key of the game in `gameFolder` for the rest of the run.
void UseGameJamScramble(const std::string& gameFolder, const GameJamScramble& scramble);
// The key in use for the folder; learned now (and kept) the first time a folder is asked for.
GameJamScramble GameJamScrambleFor(const std::string& gameFolder);
// Learns the folder's key again (its files may have been replaced): true when it changed.
bool RelearnGameJamScramble(const std::string& gameFolder);
// The key for a Software JAM file: that of the game whose Software texture folder holds the path,
// or the built-in one for a file outside any game.
JamScrambleKey JamScrambleKeyForPath(const std::string& path);
// RelearnGameJamScramble for the game whose Software texture folder holds the path; false for a
// file outside any game.
bool RelearnJamScrambleOfPath(const std::string& path);
// The keys of every game seen this run, then the built-in one, without repeats: a file the user
// chose from anywhere may have come from any of them.
std::vector<JamScrambleKey> KnownJamScrambleKeys();
// Forgets every folder's key (tests that rebuild a folder in one run).
void ForgetGameJamScrambles();
