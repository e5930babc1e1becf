// The list of stand-in writers: each standin_*.cpp adds itself at start-up, main.cpp runs them.
#include <algorithm>
#include <vector>

#include "standin.h"
#include "standin_registry.h"

namespace {

std::vector<StandinWriter>& Registry() {
  static std::vector<StandinWriter> writers;
  return writers;
}

}  // namespace

bool RegisterStandinWriter(const StandinWriter& writer) {
  Registry().push_back(writer);
  return true;
}

std::vector<StandinWriter> StandinWritersInOrder() {
  std::vector<StandinWriter> writers = Registry();
  // Equal orders keep their registration order, which the linker decides: ties are not promised.
  std::stable_sort(writers.begin(), writers.end(),
                   [](const StandinWriter& a, const StandinWriter& b) { return a.order < b.order; });
  return writers;
}
