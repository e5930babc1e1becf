#pragma once
// Car-set files for velarik-cli's commands: a car set loaded into a fully allocated program state,
// and written back. The commands work on the state; only these two functions touch the file.
#include <string>

#include "document/app_state.h"

// Allocates the program state's blocks, makes a fresh car set and loads the file (a path as
// the command line gives it, UTF-8) into it.
// False with the reason (UTF-8) in `problem` when the file cannot be loaded.
bool CliLoadCarSet(AppState& app, const std::string& path, std::string& problem);
// Writes the car set in `app` to the file. False with the reason in `problem`.
bool CliSaveCarSet(AppState& app, const std::string& path, std::string& problem);
// Gives the state a working folder of this run's own, marked as the run's (beside the program, or
// in the system's temporary folder when the program's folder takes no new folder). The caller
// removes it with RemoveWorkFolder(app.workFolder). False when no folder could be made.
bool CliUseRunWorkFolder(AppState& app);
// Frees what CliLoadCarSet allocated.
void CliReleaseCarSet(AppState& app);
