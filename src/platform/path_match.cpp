/*
 * Compares a file name with a wildcard pattern, first as written and then, for names without a
 * dot, with a final ".*" or "." taken off the pattern.
 */
#include "platform/path_match.h"

#include <cstdio>

#include "text/text_encoding.h"

namespace {

bool SameLetter(char a, char b) { return Cp1252ToUpper(a) == Cp1252ToUpper(b); }

// Plain '*' and '?' matching; the star is retried at each later position (iterative, so long
// names cannot blow the stack).
bool Glob(std::string_view name, std::string_view pattern) {
  size_t n = 0, p = 0;
  size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && SameLetter(pattern[p], name[n])))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // After a mismatch the last star takes one more character: for "aab" against "*ab" it first
      // takes nothing, then "a".
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  if (Glob(name, pattern)) return true;
  const bool nameHasDot = name.find('.') != std::string_view::npos;
  if (nameHasDot) return false;
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*")
    return Glob(name, pattern.substr(0, pattern.size() - 2));
  // With "*." the name "README" is tested against "*" and matches; "A.TXT" was turned away above.
  if (!pattern.empty() && pattern.back() == '.') return Glob(name, pattern.substr(0, pattern.size() - 1));
  return false;
}
