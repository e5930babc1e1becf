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
