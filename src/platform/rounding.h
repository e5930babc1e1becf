#pragma once
// Rounding of single-precision results to whole numbers, as the editors store them: the magnitude
// is rounded (a fraction of one half or more goes up) and the sign restored, so -2.5 gives -3 and
// 2.5 gives 3. The camera editor's angle conversions and the performance page's quick edits share it.
#include <cmath>
#include <cstdint>

inline int32_t RoundHalfAway(float value) {
  if (std::isnan(value)) return 0;
  const float magnitude = std::fabs(value);
  // Values this large have no fraction left; saturate instead of overflowing the conversion.
  if (magnitude >= 2147483648.0f) return value < 0 ? INT32_MIN + 1 : INT32_MAX;
  const float whole = std::floor(magnitude);
  // The fraction is exact in single precision: magnitude and its floor share the exponent range.
  const int32_t rounded = static_cast<int32_t>(whole) + (magnitude - whole >= 0.5f ? 1 : 0);
  return value < 0 ? -rounded : rounded;
}
