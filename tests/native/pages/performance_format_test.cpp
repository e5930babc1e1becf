// The display formats of the page templates, filled without handing them to printf.
#include <gtest/gtest.h>

#include "text/display_format.h"

TEST(PerformanceFormat, TemplateFormatsFillAsThePagesShowThem) {
  EXPECT_EQ(FormatDisplayText("+%.2f%", {1.25}), "+1.25%");
  EXPECT_EQ(FormatDisplayText("~ %d%", {40}), "~ 40%");
  EXPECT_EQ(FormatDisplayText("%d.", {3}), "3.");
  EXPECT_EQ(FormatDisplayText("[%.2d] - %s", {5, "Ferrari"}), "[05] - Ferrari");
  EXPECT_EQ(FormatDisplayText("[%.2d] %s", {123, "Bob"}), "[123] Bob");
  EXPECT_EQ(FormatDisplayText("[%.2d]", {0}), "[00]");
  EXPECT_EQ(FormatDisplayText("%d BHP", {1598}), "1598 BHP");
  EXPECT_EQ(FormatDisplayText(" %s - %s", {"A", "B"}), " A - B");
}

TEST(PerformanceFormat, TranslatedFormatsCannotMisuseTheArguments) {
  EXPECT_EQ(FormatDisplayText("100%%", {}), "100%");
  EXPECT_EQ(FormatDisplayText("%n%p%x", {1}), "%n%p%x");  // not conversions: printed as they stand
  EXPECT_EQ(FormatDisplayText("%s and %s", {"one"}), "one and ");  // a missing argument prints nothing
  EXPECT_EQ(FormatDisplayText("%d", {"text"}), "0");
  EXPECT_EQ(FormatDisplayText("%s", {42}), "42");
  EXPECT_EQ(FormatDisplayText("%.2f", {3}), "3.00");
  EXPECT_EQ(FormatDisplayText("%5s|%-4s|", {"ab", "c"}), "   ab|c   |");
  EXPECT_EQ(FormatDisplayText("%.2d", {-3}), "-03");
  EXPECT_EQ(FormatDisplayText("%", {1}), "%");
}

TEST(PerformanceFormat, TextPassesThroughByteForByte) {
  // Windows-1252 "é" in a name stays one byte.
  EXPECT_EQ(FormatDisplayText("%s", {"Nom \xE9quipe"}), "Nom \xE9quipe");
}
