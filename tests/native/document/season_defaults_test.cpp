/*
 * Checks the values SetDefaultSeason writes over a filled struct, and how DefaultLevelName joins a
 * name with the words of each tested language and limits its length.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/season_defaults.h"

TEST(SeasonDefaults, EveryFieldTakesItsDefault) {
  SeasonSettings season;
  // Filler other than zero makes a skipped field or an uncleared string tail visible.
  std::memset(&season, 0xEE, sizeof season);
  SetDefaultSeason(season);
  const uint8_t points[POINTS_PLACES] = {10, 6, 4, 3, 2, 1};
  EXPECT_EQ(std::memcmp(season.points, points, sizeof points), 0);
  EXPECT_EQ(season.oppositionSpread, 1);
  EXPECT_EQ(season.powerDependsOnCar, 1);
  // The whole program name, in Windows-1252 (the Portuguese name has an i with an acute accent).
  const char* names[LANGUAGE_COUNT] = {
      "Velarik-fr Levels",      "Niveaux Velarik-fr",
      "Livelli del Velarik-fr", "Leistungsstufen von Velarik-fr",
      "Niveles de Velarik-fr",  "Velarik-fr Levels",
      "Poziomy z Velarik-fr",   "N\xEDveis de Velarik-fr",
  };
  for (int i = 0; i < LANGUAGE_COUNT; ++i) {
    EXPECT_STREQ(season.levelName[i], names[i]) << "language " << i;
    const size_t n = std::strlen(names[i]);
    // Starts at the terminator and goes to the end of the field, so no filler may remain behind a
    // short name.
    for (size_t j = n; j < LEVEL_NAME_CAPACITY; ++j)
      EXPECT_EQ(season.levelName[i][j], '\0') << "language " << i << " byte " << j;
  }
}

TEST(SeasonDefaults, LevelNameIsCutTo31Characters) {
  // The German words take 20 characters, so 11 of the 40 x's fit into 31.
  const std::string name = DefaultLevelName(3, std::string(40, 'x'));
  EXPECT_EQ(name.size(), 31u);
  EXPECT_EQ(name.substr(0, 20), "Leistungsstufen von ");
}

TEST(SeasonDefaults, LevelNameFromAYear) {
  // The language decides the order: the year follows the words in language 6 and precedes them in
  // language 0.
  EXPECT_EQ(DefaultLevelName(6, "1998"), "Poziomy z 1998");
  EXPECT_EQ(DefaultLevelName(0, "1998"), "1998 Levels");
}
