#pragma once
// Whether another program holds a file open so that it cannot be replaced (Windows: opened without
// sharing; POSIX systems never refuse a replacement for that reason, and say false).
#include <string>

bool FileIsInUse(const std::string& path);
