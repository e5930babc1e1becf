#pragma once
// Pieces the team data readers share.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "document/app_state.h"

// The leading number of a text as the C library's atoi reads it (spaces, a sign, digits up to the
// first other character; none gives 0), saturating instead of overflowing.
long long LeadingNumber(std::string_view text);

// Clamps and stores a figure read from outside into its field's range.
uint16_t ClampUnsigned(long long value, int ceiling);
int16_t ClampAbility(long long value);

// The value split at commas, empty items skipped (so ",," separates like ",").
std::vector<std::string> SplitItems(std::string_view value);

// The predecessor files' zero-number flag: every car number equal to 1 becomes 0.
void ApplyZeroNumberFlag(TeamRecord* teams);
