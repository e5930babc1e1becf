/*
 * Keeps the image kinds in a function-local static list, so that registrations run by other files'
 * static initialisers find it built, whatever their order.
 */
#include "cli_image_kinds.h"

namespace {

std::vector<CliImageKind>& Registry() {
  static std::vector<CliImageKind> kinds;
  return kinds;
}

}  // namespace

bool RegisterCliImageKind(const CliImageKind& kind) {
  Registry().push_back(kind);
  return true;
}

const std::vector<CliImageKind>& CliImageKinds() { return Registry(); }

const CliImageKind* FindCliImageKind(const std::string& name) {
  for (const CliImageKind& kind : Registry())
    if (name == kind.name) return &kind;
  return nullptr;
}
