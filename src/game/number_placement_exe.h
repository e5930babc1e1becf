#pragma once
// The number placement the game executable holds: two records per team (24 bytes of destinations,
// 96 of sources) at offsets that depend on the build.
#include "document/app_state.h"

// ReadNumberPlacement: team `team`'s placement replaced by the executable's values, each limited
// as the cars page keeps them (negative values read as 0). Only while the executable is recognised
// (exeStatus >= 0). The records are staged in scratchTeams; a failed open, seek or short read (an
// executable shorter than the tables) changes nothing.
bool ReadNumberPlacement(AppState& app, int team);
// WriteNumberPlacement: the executable's values of team `team` replaced by the team's, each as an
// i32. Nothing is written when the executable is not recognised or a table would reach past its
// end (the file keeps its size).
bool WriteNumberPlacement(const AppState& app, int team);
