#include "platform/link_check.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

bool PathCrossesLink(const std::string& root, const std::string& path) {
  std::string base = root;
  while (base.size() > 1 && IsSeparator(base.back())) base.pop_back();
  if (path.size() <= base.size() + 1 || path.compare(0, base.size(), base) != 0 || !IsSeparator(path[base.size()]))
    return false;
  // Every prefix that ends at a separator or at the end, below the root.
  for (size_t at = base.size() + 1; at <= path.size(); ++at) {
    if (at != path.size() && !IsSeparator(path[at])) continue;
    if (IsSeparator(path[at - 1])) continue;  // doubled separator
    if (IsLinkOrReparsePoint(path.substr(0, at))) return true;
  }
  return false;
}
