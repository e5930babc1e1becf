#pragma once
// The start-up preparation of the game's crew textures (results not shown).
#include <cstdint>

// Prepares the crew textures once when the game is recognised; `work` is the shared image buffer.
bool PrepareCrewTexturesAtStartUp(uint8_t* work);
