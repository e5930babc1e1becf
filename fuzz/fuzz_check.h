#pragma once
// A broken invariant ends the run at once, as a crash the fuzzer records with its input.
inline void Check(bool condition) {
  if (!condition) __builtin_trap();
}
