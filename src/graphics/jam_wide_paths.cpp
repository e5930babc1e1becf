// The switch of the wide Software JAM paths.
#include "graphics/jam_wide_paths.h"

#include <atomic>

namespace {

std::atomic<bool> allowed{true};

}  // namespace

bool JamWidePathsAllowed() { return allowed.load(std::memory_order_relaxed); }

void AllowJamWidePaths(bool on) { allowed.store(on, std::memory_order_relaxed); }
