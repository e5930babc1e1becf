/*
 * Builds the season block of a fresh car set by zeroing it and then filling in the points, the two
 * options and one level name per language.
 */
#include "document/season_defaults.h"

#include <cstring>

#include "document/bounded_text.h"
#include "document/document_ids.h"
#include "resources/string_table.h"

std::string DefaultLevelName(int language, std::string_view ansiText) {
  std::string name = FillPlaceholder(AnsiString(IDS_LEVEL_NAME_FORMAT_FIRST + language), ansiText);
  // One place stays free for the terminator. Windows-1252 uses one byte per character, so the cut
  // cannot split one.
  if (name.size() > LEVEL_NAME_CAPACITY - 1) name.resize(LEVEL_NAME_CAPACITY - 1);
  return name;
}

void SetDefaultSeason(SeasonSettings& season) {
  std::memset(&season, 0, sizeof season);
  std::memcpy(season.points, DEFAULT_SEASON_POINTS, sizeof season.points);
  season.oppositionSpread = DEFAULT_OPPOSITION_SPREAD;
  season.powerDependsOnCar = DEFAULT_POWER_DEPENDS_ON_CAR;
  const std::string programName = AnsiString(IDS_PROGRAM_NAME);
  for (int i = 0; i < LANGUAGE_COUNT; ++i)
    CopyBoundedText(season.levelName[i], DefaultLevelName(i, programName));
}
