#pragma once
// This run's working folder: a folder of its own, named from the time of day, that no other run
// shares, marked with the run's mark (run_mark.h) so that the folders of runs that ended without
// removing theirs (a crash, a killed process) can be cleared away by the next start.
#include <string>
#include <vector>

#include "platform/file_system.h"

// The marker file inside a working folder: RunMarkText of the run that made it.
constexpr const char* WORK_FOLDER_MARK = "velarik.run";
// In the system's temporary folder, which every program shares, the program's folders carry this
// before the eight digits, so that no other program's folder is ever taken for one of ours.
constexpr const char* TEMP_WORK_FOLDER_PREFIX = "velarik-cli-";

// Creates a new folder in `baseFolder` named `namePrefix` + WorkFolderName(time); when a folder or
// file of that name exists, the next value (the digits read as a hexadecimal number, plus one) is
// tried, and so on. The folder gets this run's marker. Gives the full path; false when no folder
// could be made.
bool CreateRunWorkFolder(const std::string& baseFolder, TimeOfDay time, std::string& folder,
                         const std::string& namePrefix = "");

// Removes the working folders in `baseFolder` (`namePrefix` and eight hexadecimal digits) that no
// living run owns: those marked by a run that has ended, and those without a valid marker (from
// an earlier version, or a run killed before it marked its folder) that are older than every
// living run that marked a folder there, and than this run.
void RemoveLeftoverWorkFolders(const std::string& baseFolder, const std::string& namePrefix = "");

// The first of `candidates` (folders, in order of preference; empty ones skipped) where a working
// folder can be made: leftovers there are removed first, then this run's folder is created (with
// TEMP_WORK_FOLDER_PREFIX in the system's temporary folder). False when none takes it.
bool CreateRunWorkFolderIn(const std::vector<std::string>& candidates, TimeOfDay time, std::string& folder);
