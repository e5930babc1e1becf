#pragma once
// The clock of the Windows tests that print figures: the performance counter, in milliseconds.
#include <windows.h>

inline LARGE_INTEGER Now() {
  LARGE_INTEGER at;
  QueryPerformanceCounter(&at);
  return at;
}

inline double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

inline double MillisecondsSince(LARGE_INTEGER from) { return Milliseconds(from, Now()); }
