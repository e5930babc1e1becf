#pragma once
// A fresh car set, written over the blocks that AppState owns.
#include "document/app_state.h"

// Default figures of a fresh car set's teams and drivers.
constexpr uint16_t DEFAULT_ENGINE_POWER_QUALIFYING = 770;
constexpr uint16_t DEFAULT_ENGINE_POWER_RACE = 760;
constexpr uint16_t DEFAULT_FAILURE_PROBABILITY = 4000;
constexpr uint16_t DEFAULT_PERFORMANCE_QUALIFYING = 16100;
constexpr uint16_t DEFAULT_PERFORMANCE_RACE = 16000;
constexpr int16_t DEFAULT_ABILITY_QUALIFYING = 128;
constexpr int16_t DEFAULT_ABILITY_RACE = 192;
constexpr uint8_t DEFAULT_PIT_CREW_COLOURS[16] = {3, 14, 24, 48, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr uint16_t UNLUCKY_RACE_NUMBER = 13;  // no car of a fresh car set carries it

// Makes the document a fresh, untitled, unchanged car set. Every block must be allocated
// (AllocateAppState). The selected team, the game statuses, the game, settings and working-folder
// paths and the window handles are left as they are; the caller refreshes the windows.
void NewCarSet(AppState& app);
