/*
 * Pins down how text goes into and comes out of fixed-size character fields that may have no
 * terminator, and how a value is put into a format string without printf.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/app_state.h"
#include "document/bounded_text.h"

// The capacity counts the terminator, so 259 characters is the longest text that fits whole. A
// longer one returns false but still leaves its first 259 characters, terminated.
TEST(BoundedText, PathOf259CharactersFitsAnd260IsCut) {
  // Four guard bytes follow the field to expose an overrun.
  char field[PATH_CAPACITY + 4];
  std::memset(field, 'X', sizeof field);
  EXPECT_TRUE(CopyBoundedText(field, PATH_CAPACITY, std::string(259, 'a')));
  EXPECT_EQ(std::strlen(field), 259u);
  EXPECT_FALSE(CopyBoundedText(field, PATH_CAPACITY, std::string(300, 'b')));
  EXPECT_EQ(std::string(field), std::string(259, 'b'));
  // Nothing past the field was touched.
  EXPECT_EQ(std::string(field + PATH_CAPACITY, 4), "XXXX");
}

TEST(BoundedText, ShorterTextZeroFillsTheRestOfTheField) {
  char field[13];
  std::memset(field, 'X', sizeof field);
  EXPECT_TRUE(CopyBoundedText(field, "Moteur"));
  for (size_t i = 6; i < sizeof field; ++i) EXPECT_EQ(field[i], '\0') << i;
}

TEST(BoundedText, ZeroCapacityWritesNothing) {
  char c = 'X';
  EXPECT_FALSE(CopyBoundedText(&c, 0, "a"));
  EXPECT_EQ(c, 'X');
}

// A full field has no terminator, so the capacity must end the scan.
TEST(BoundedText, LengthNeverReadsPastTheField) {
  char full[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(BoundedTextLength(full, 4), 4u);
  char shorter[4] = {'a', '\0', 'c', 'd'};
  EXPECT_EQ(BoundedTextLength(shorter, 4), 1u);
}

// %s and %d both take the value as text, and a %% pair is passed over unchanged.
TEST(BoundedText, FillPlaceholderReplacesTheFirstPlaceholderOnly) {
  struct Case {
    const char* format;
    const char* value;
    const char* expected;
  };
  const Case cases[] = {
      {"%s Levels", "1998", "1998 Levels"},
      {"Niveaux %s", "Velarik-fr", "Niveaux Velarik-fr"},
      {"Pneu %d", "2", "Pneu 2"},
      {"%s et %s", "a", "a et %s"},
      {"100%% %s", "x", "100%% x"},
      {"sans", "x", "sans"},
      {"fin %", "x", "fin %"},
  };
  for (const Case& c : cases) EXPECT_EQ(FillPlaceholder(c.format, c.value), c.expected) << c.format;
}
