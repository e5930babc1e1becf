#include "shell/crew_start_up.h"

// Not built yet: nothing to do.
bool PrepareCrewTexturesAtStartUp(uint8_t*) { return false; }
