/*
 * Pins text lookup by number: UTF-8 and Windows-1252 forms of the same text, and an empty result
 * for an unknown number.
 */
#include <gtest/gtest.h>

#include "resources/string_table.h"

TEST(StringTable, TextsAreUtf8AndAnsiFormIsWindows1252) {
  EXPECT_EQ(StringText(1054), "Nom équipe");
  EXPECT_EQ(AnsiString(1054), "Nom \xE9quipe");
  EXPECT_EQ(StringText(1000), "Echec lors de la création de la bar d'outils!\n(COMCTL32.DLL)");
}

TEST(StringTable, UnknownNumberGivesEmptyText) {
  EXPECT_FALSE(HasString(1));
  EXPECT_TRUE(StringText(1).empty());
  EXPECT_TRUE(HasString(101));
}
