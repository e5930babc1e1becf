/*
 * Answers false without looking at the path, even a missing one.
 */
#include "platform/file_in_use.h"

bool FileIsInUse(const std::string&) { return false; }
