#pragma once
// Resources of velarik-standin.exe (Windows build): the game program it writes at the start of
// every ZRV.EXE.
#define STANDIN_GAME_PROGRAM_RESOURCE 100
