#pragma once
// This run's working folder: a folder of its own, named from the time of day, that no other run
// shares, marked with the run's process so that the folders of runs that ended without removing
// theirs (a crash, a killed process) can be cleared away by the next start.
#include <string>
#include <vector>

#include "platform/file_system.h"

// The marker file inside a working folder: "<kind> <process number>" (ProcessNumberKind).
constexpr const char* WORK_FOLDER_MARK = "velarik.run";

// Creates a new folder in `baseFolder` named WorkFolderName(time); when a folder or file of that
// name exists, the next value (the name read as a hexadecimal number, plus one) is tried, and so
// on. The folder gets this run's marker. Gives the full path; false when no folder could be made.
bool CreateRunWorkFolder(const std::string& baseFolder, TimeOfDay time, std::string& folder);

// Removes the working folders in `baseFolder` (eight hexadecimal digits, with a marker of this
// kind of system) whose process no longer runs. Folders without a marker, with another kind's
// marker or of a running process are left alone.
void RemoveLeftoverWorkFolders(const std::string& baseFolder);

// The first of `candidates` (folders, in order of preference; empty ones skipped) where a working
// folder can be made: leftovers there are removed first, then this run's folder is created.
// False when none takes it.
bool CreateRunWorkFolderIn(const std::vector<std::string>& candidates, TimeOfDay time, std::string& folder);
