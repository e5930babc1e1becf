#pragma once
// The preparation of the game's crew textures, as the shell runs it at start-up and the pit crew
// page at each of its creations: UpdateCrewTextures with the progress window counting down, the
// main window disabled meanwhile. Results are not shown; textures the program has no mask for are
// told to the user once per run.
#include <cstdint>

// Runs the preparation while the executable is recognised; `work` is the shared image buffer.
bool PrepareCrewTexturesAtStartUp(uint8_t* work);
// The same for the pit crew page's creation.
bool PrepareCrewTexturesForPage(uint8_t* work);

// Test seam: forget that the message about unknown textures was shown in this run.
void ResetCrewTexturesMessageForTesting();
