#pragma once
// The switch shared by the wide (AVX-512) paths of the Software JAM code: the table mapping of
// sheet rows and the key stream of the scrambling. Each wide path is taken only on x86-64 when the
// processor offers what it needs; otherwise, and whenever the switch is off, a plain path does the
// same work and gives the same bytes.
#include <cstdint>

// True when the wide paths may be taken (the default); tests switch them off to check the plain
// paths on any machine.
bool JamWidePathsAllowed();
void AllowJamWidePaths(bool allowed);
