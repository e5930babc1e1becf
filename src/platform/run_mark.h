#pragma once
// What tells one run of the program from every other: its process number together with the
// moment the system started that process. Process numbers come back (under Wine a fresh server
// gives the first program number 32 every time), the pair does not, so a file or folder marked
// with a dead run's pair is known to be left over even when a living run has the same number.
//
// Temporary files carry their run's mark in the name, "<prefix>-<process>-<start>-<n>.tmp"
// (hexadecimal), so a killed run's files can be told from a living one's and removed.
#include <cstdint>
#include <string>

struct RunMark {
  uint32_t process = 0;
  uint64_t started = 0;  // the system's own stamp of the process's start; 0 when unknown
};

// This run's mark (taken once).
const RunMark& CurrentRunMark();
// Whether the run of this mark still lives. A process that cannot be asked its start, or a mark
// without one, is taken for living while a process of that number runs: a file of a living run
// must never be removed.
bool RunIsLiving(const RunMark& mark);
// When this run began, in seconds since 1970 (taken when the program was loaded).
int64_t CurrentRunBeganAt();

// "<kind> <process> <start>" (ProcessNumberKind, decimal numbers), and back. The earlier form
// without the start reads with `started` 0; a text of another kind of system reads as false.
std::string RunMarkText(const RunMark& mark);
bool ReadRunMarkText(const std::string& text, RunMark& mark);

// A temporary file's name: at most three characters of `prefix`, then the mark and `sequence`.
std::string TemporaryFileName(const std::string& prefix, const RunMark& mark, unsigned sequence);
// The mark in such a name; false for any other name.
bool ReadTemporaryFileName(const std::string& name, RunMark& mark);

// Removes the temporary files of dead runs in `folder` and in the folders down to `levelsBelow`
// under it (symbolic links and reparse points are not entered). Files of living runs and files of
// any other name are left alone. Called at start-up, before an export and at restore (the game
// folder and the journals, GAME_FOLDER_LEVELS deep), and before a car set is saved (its folder).
constexpr int GAME_FOLDER_LEVELS = 3;  // the game's deepest folders: ZRVJAMS\Liveries, ...
void RemoveDeadRunTemporaries(const std::string& folder, int levelsBelow = 0);
