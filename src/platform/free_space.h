#pragma once
// The room left on the drive of a folder, so that a restore can say what it needs before it
// starts instead of stopping half-way on a full disk.
#include <cstdint>
#include <string>

// Bytes that this process may still write on the drive of `folder`; false when unknown.
bool FreeSpaceOf(const std::string& folder, uint64_t& bytes);
