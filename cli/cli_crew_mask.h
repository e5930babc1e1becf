#pragma once
// velarik-cli crew mask export|import: the crew masks the user brings for the game's textures.
#include "cli_command.h"

int RunCrewMask(const CliArgs& args);
