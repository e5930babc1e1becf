#pragma once
// Team data files: the program's own team data text file (".TXT", format version 213), which it
// writes and reads, and the files of other tools that it reads: the keyed ".PER" text file and the
// ".ZRU" data files of the predecessor game and its editor. Each reader replaces the names,
// numbers and figures of all eleven teams at once, or nothing.
#include <string>

#include "document/app_state.h"

constexpr int TEAM_TEXT_FORMAT_VERSION = 213;
constexpr int TEAM_FILE_ENGINE_POWER_LIMIT = 1579;  // what the readers of text files let in

// Writes the eleven teams' names, numbers and figures as a team data text file; false only when
// the file cannot be created.
bool SaveTeamTextFile(const TeamRecord* teams, const std::string& path);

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
