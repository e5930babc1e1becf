#pragma once
// The scramble constants of the configured game, as the shell settles them at start-up and after
// the configuration dialog: kept in the settings file or learned from the game's files, then used
// for every Software JAM of that game. When no constants explain the files, the user is told once
// per game folder and run; the program goes on with the files that read.
#include <windows.h>

void SettleGameJamScramble(HWND owner);

// Test seam: forget which folders the message was shown for.
void ResetJamScrambleMessageForTesting();
