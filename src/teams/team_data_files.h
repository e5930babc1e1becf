#pragma once
// Team data files: the program's own team data text file (".TXT", format version 213), which it
// writes and reads, and the files of other tools that it reads: the keyed ".PER" text file and the
// ".ZRU" data files of the predecessor game and its editor. Each reader replaces the names,
// numbers and figures of all eleven teams at once, or nothing.
#include <string>

#include "document/app_state.h"

constexpr int TEAM_TEXT_FORMAT_VERSION = 213;
constexpr int TEAM_FILE_ENGINE_POWER_LIMIT = 1579;  // what the ".PER" reader lets in
// The program's own text file is read back with the limit its writer and the pages allow.
constexpr int TEAM_TEXT_ENGINE_POWER_LIMIT = 1598;

// Writes the eleven teams' names, numbers and figures as a team data text file, complete or not at
// all (a temporary file beside it replaces it when written and flushed). False when the file cannot
// be written, or when a name holds a comma (TeamNameWithComma): the file could not give it back.
bool SaveTeamTextFile(const TeamRecord* teams, const std::string& path);
// The whole text of that file.
std::string TeamTextFileBytes(const TeamRecord* teams);
// The first team, engine or driver name holding a comma, described for a message ("le nom de
// pilote «Smith, J» de l'équipe ...", Windows-1252); empty when every name can be written.
std::string TeamNameWithComma(const TeamRecord* teams);

// Reads a team data file chosen by its extension (TXT, PER or ZRU, case ignored) into the car
// set's eleven teams, staging them in scratchTeams: on failure the teams are left as they were.
bool LoadTeamDataFile(AppState& app, const std::string& path);

// The readers, each over eleven records that hold the current values on entry (fields that a file
// leaves alone keep them). They may leave the records half-read on failure; LoadTeamDataFile
// gives them the staging copy.
bool ReadTeamTextFile(const std::string& path, TeamRecord* teams);
bool ReadPerFile(const std::string& path, TeamRecord* teams);
bool ReadZruFile(const std::string& path, TeamRecord* teams);

// Predecessor-scale figures to this game's scale (the input is a signed 16-bit value; negative
// inputs count as 0).
int ConvertOldPerformance(int oldPerformance);
int ConvertOldAbility(int oldAbility);
