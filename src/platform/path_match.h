#pragma once
// Pieces of the Windows file-name rules that both file-system implementations share.
#include <string>
#include <string_view>

// The Windows wildcard test for a file name (not a path), case ignored in Windows-1252: '*' any
// run of characters, '?' any one character; a pattern ending in ".*" also matches a name without
// a dot ("*.*" therefore matches every name) and one ending in a single "." matches only names
// without a dot ("*.").
bool MatchesWildcard(std::string_view name, std::string_view pattern);

