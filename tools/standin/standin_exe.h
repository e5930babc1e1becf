#pragma once
// The pieces of the stand-in executable, for standin_exe.cpp.
#include <cstdint>
#include <vector>

namespace standin {

// The season's team and driver tables at the build's offsets.
void PutTeamTables(std::vector<uint8_t>& image, int build);
// The settings held only in the executable, with the defaults the editor knows: season (power
// mode, points), car-number placement, damage, driver aids, internal cameras.
void PutExeSettings(std::vector<uint8_t>& image, int build);
// The small Windows program that starts the image, in the Windows build; empty elsewhere. False
// when the program should be there but cannot be had.
bool GameProgramImage(std::vector<uint8_t>& image);

}  // namespace standin
