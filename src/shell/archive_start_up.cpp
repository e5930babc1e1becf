#include "shell/archive_start_up.h"

// Not built yet: nothing to do.
bool ExpandArchiveAtStartUp(uint8_t*) { return false; }
