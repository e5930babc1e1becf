#pragma once
// The number of kills a kill test spreads over its run: a sample by default, so the test command
// stays quick, and as many as tools/restore_sweep.sh asks for (VELARIK_KILL_SWEEP) in the full sweep.
#include <cstdlib>

inline int KillCount(int sample) {
  const char* asked = std::getenv("VELARIK_KILL_SWEEP");
  const int n = asked ? std::atoi(asked) : 0;
  return n > 0 ? n : sample;
}
