#pragma once
// Numbers of what makes the program fit the installation the user has: the learned scramble
// constants, the crew masks brought from files, the installation diagnosis and the checks before
// the executable is patched. Plain #defines: velarik.rc may read this file too.

// Settings file keys (section "Configuration").
#define IDS_SETTINGS_KEY_JAM_FOLDER 48000      // "JamFolder"
#define IDS_SETTINGS_KEY_JAM_START 48001       // "JamStart"
#define IDS_SETTINGS_KEY_JAM_MULTIPLIER 48002  // "JamMultiplier"

// No scramble constants explain the game's Software JAM files (%s: one of them).
#define IDS_JAM_SCRAMBLE_UNEXPLAINED 48010

// Before an export patches ZRV.EXE: its tables (%s: their names) do not look like the game's.
#define IDS_EXE_TABLES_UNLIKE_REFUSED 48020   // the command line refuses (without --force)
#define IDS_EXE_TABLES_UNLIKE_ASK 48021       // the GUI asks
#define IDS_TABLE_NAME_SEPARATOR 48022        // ", "

// The team and driver tables, for the user.
#define IDS_TABLE_DRIVER_NAMES 48030
#define IDS_TABLE_TEAM_NAMES 48031
#define IDS_TABLE_ENGINE_NAMES 48032
#define IDS_TABLE_CAR_NUMBERS 48033
#define IDS_TABLE_DRIVER_CODES 48034
#define IDS_TABLE_POWER_QUALIFYING 48035
#define IDS_TABLE_POWER_RACE 48036
#define IDS_TABLE_PERFORMANCE 48037
#define IDS_TABLE_ABILITY 48038
#define IDS_TABLE_FAILURE 48039
#define IDS_TABLE_TYRES 48040
#define IDS_TABLE_PIT_CREW_COLOURS 48041
#define IDS_TABLE_PIT_ORDER 48042
