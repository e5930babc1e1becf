#pragma once
// Resource, control, command and string numbers, by name. Each area of the program keeps its own
// numbers in a file of its own below; this header gathers them for code and for velarik.rc.
#include "resources/ids_shell.h"
#include "resources/ids_progress.h"
#include "resources/ids_info.h"
#include "resources/ids_pages.h"
#include "resources/ids_game.h"
#include "resources/ids_dialogs.h"
#include "resources/ids_platform.h"
#include "resources/ids_graphics.h"
#include "resources/ids_teams.h"
