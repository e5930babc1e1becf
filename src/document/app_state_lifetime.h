#pragma once
// The long-lived blocks of AppState: allocated once at start-up, freed once at exit.
#include <string>

#include "document/app_state.h"
#include "platform/file_system.h"

// Number of blocks AllocateAppState allocates, in this order: workFolder, settingsPath,
// gameFolder, documentPath, infoText, imageWork, helmetImages, teams, tyres, pitStands, season.
constexpr int APP_STATE_BLOCK_COUNT = 11;

// Allocates every block zero-filled, in the order above, and fills workFolder and settingsPath
// from the program file's path and the time of day (BuildPaths). `app` must hold no blocks (a
// fresh or freed AppState). False as soon as one allocation fails, or when a built path does not
// fit its 259 characters (a cut path would name the wrong settings file or working folder); what
// was allocated stays in `app` for FreeAppState.
bool AllocateAppState(AppState& app, const std::string& programFilePath, TimeOfDay time);

// Frees every block AllocateAppState allocated (those that exist) and nulls their pointers, so a
// second call does nothing.
void FreeAppState(AppState& app);

// Test seam: the `allocation`-th block allocation from now (1 = the next one) fails, once.
// 0 turns the failure off. Only tests call this.
void SetAllocationFailureForTesting(int allocation);
