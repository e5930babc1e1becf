// Rounding of single-precision results, halves away from zero.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/rounding.h"

TEST(PerformanceRounding, HalvesGoAwayFromZero) {
  struct Case {
    float value;
    int32_t expected;
  } cases[] = {
      {0.0f, 0},       {0.5f, 1},      {-0.5f, -1},       {1.5f, 2},    {2.5f, 3},  {-2.5f, -3},
      {-49.5f, -50},   {50.5f, 51},    {1.49f, 1},        {-1.49f, -1}, {-0.2f, 0}, {1597.6f, 1598},
      // Just below one half: adding 0.5 in single precision would round this up to 1.
      {0.49999997f, 0}, {-0.49999997f, 0},
      {8388607.5f, 8388608},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundHalfAway(c.value), c.expected) << c.value;
}

TEST(PerformanceRounding, OutOfRangeValuesSaturate) {
  EXPECT_EQ(RoundHalfAway(1e10f), INT32_MAX);
  EXPECT_EQ(RoundHalfAway(-1e10f), INT32_MIN + 1);
  EXPECT_EQ(RoundHalfAway(std::nanf("")), 0);
}
