#pragma once
// The start-up expansion of the game's menu-graphics archive (results not shown).
#include <cstdint>

// Expands the archive once when the game is recognised; `work` is the shared image buffer.
bool ExpandArchiveAtStartUp(uint8_t* work);
