// Loading: every check with its message, the fill-ins of format 100 and of revisions before 3,
// outside input that is refused or cut, and a failed load that changes nothing at all.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "carset_file/carset_team_stream.h"
#include "carset_test_fixture.h"
#include "document/bounded_text.h"
#include "document/carset_ids.h"
#include "document/carset_image.h"
#include "document/number_placement.h"
#include "document/season_defaults.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds car set files byte by byte and loads them, so that the loader meets input SaveCarSet
// would not write. HandItems1To12 and AppendItems13To16 produce the team-data stream, HandFile
// puts it behind a header with its directory entry, and a test writes the result to disk and calls
// LoadCarSet. ExpectHandTeams recomputes the generator's rules on the loaded records, so the two
// have to change together. Other tests save a document, patch the bytes and load them again. After
// a patch the trailer is renewed with RefinishFile, unless the trailer check itself is under test,
// because a stale trailer alone gets the file refused.
void AppendU16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

// Team 0's values that the tests push out of range.
struct HandTeam0 {
  // The defaults are what the rules for the other teams give at t = 0 (power 700 + 0, first car
  // number 2 * 0 + 1, pit position 10 - 0), so a test that changes one member leaves the rest of
  // the stream regular.
  std::string name = "Team0";
  uint16_t power = 700;
  uint16_t performance = 20000;
  uint8_t carNumber = 1;
  uint8_t tyreMaker = 0;
  uint8_t pitPosition = 10;
};

// Items 1..12 of the team-data stream written by hand, each field a simple rule of t and d.
Bytes HandItems1To12(const HandTeam0& team0 = {}) {
  // The stream has no tags: a field is known only by its position. Each loop therefore writes one
  // item for all teams before the next item starts, and swapping two loops would shift what the
  // loader reads from there on.
  Bytes b;
  for (int t = 0; t < TEAM_COUNT; ++t) {
    AppendText(b, t == 0 ? team0.name : "Team" + std::to_string(t));
    AppendText(b, "Eng" + std::to_string(t));
  }
  for (int t = 0; t < TEAM_COUNT; ++t) {
    AppendU16(b, t == 0 ? team0.power : static_cast<uint16_t>(700 + t));
    AppendU16(b, static_cast<uint16_t>(600 + t));
  }
  for (int t = 0; t < TEAM_COUNT; ++t) AppendU16(b, static_cast<uint16_t>(1000 + t));
  for (int t = 0; t < TEAM_COUNT; ++t) b.push_back(t == 0 ? team0.tyreMaker : t % 2);
  for (int t = 0; t < TEAM_COUNT; ++t)
    for (int d = 0; d < 2; ++d) AppendText(b, "Driver " + std::to_string(t) + "." + std::to_string(d));
  for (int t = 0; t < TEAM_COUNT; ++t) {
    // Team 3 gets 7 and 8, so the 22 numbers all differ and a swap of teams or cars shows. Only
    // the first car of team 0 can be overridden.
    b.push_back(t == 0 ? team0.carNumber : static_cast<uint8_t>(2 * t + 1));
    b.push_back(static_cast<uint8_t>(2 * t + 2));
  }
  for (int t = 0; t < TEAM_COUNT; ++t)
    for (int d = 0; d < 2; ++d) b.push_back(static_cast<uint8_t>(d));
  for (int t = 0; t < TEAM_COUNT; ++t)
    for (int d = 0; d < 2; ++d) {
      AppendU16(b, t == 0 && d == 0 ? team0.performance : static_cast<uint16_t>(20000 + 2 * t + d));
      AppendU16(b, static_cast<uint16_t>(21000 + 2 * t + d));
    }
  for (int t = 0; t < TEAM_COUNT; ++t)
    for (int d = 0; d < 2; ++d) {
      // Abilities are signed. The cast keeps the two's complement bits, so team 1 writes 0xFFFF
      // and ExpectHandTeams wants -1 back.
      AppendU16(b, static_cast<uint16_t>(-t));
      AppendU16(b, static_cast<uint16_t>(t * d));
    }
  // Colours 11 to 15 get values of their own here (110 + t to 150 + t), so the fill-in of format
  // 100 is visible when it replaces them.
  for (int t = 0; t < TEAM_COUNT; ++t)
    for (int k = 0; k < 16; ++k) b.push_back(static_cast<uint8_t>(k * 10 + t));
  for (int t = 0; t < TEAM_COUNT; ++t) b.push_back(t == 0 ? team0.pitPosition : static_cast<uint8_t>(10 - t));
  AppendText(b, "Wet A");
  AppendText(b, "Dry B");
  return b;
}

// Items 13..16 of format 110 (placement for team 2 only, points, names 0..4, spread, power mode).
void AppendItems13To16(Bytes& b, const std::string& englishName) {
  for (int t = 0; t < TEAM_COUNT; ++t) {
    // One flag byte per team, and the 30 values follow only a flag of 1. Teams 0 and 1 give one
    // byte each, team 2 gives 1 + 60, teams 3 to 10 one each: 71 bytes in all. A reader that took
    // the values of an unflagged team would lose its place.
    b.push_back(t == 2 ? 1 : 0);
    if (t == 2)
      for (int i = 0; i < 30; ++i) AppendU16(b, static_cast<uint16_t>(i + 1));
  }
  for (int p = 0; p < 22; ++p) b.push_back(static_cast<uint8_t>(22 - p));
  AppendText(b, englishName);
  for (const char* name : {"Niveaux 1998", "Livelli del 1998", "Leistungsstufen von 1998", "Niveles de 1998"})
    AppendText(b, name);
  // Opposition spread, then power mode. A stream of revision 3 carries level names 5 to 7 after
  // these two bytes, so a caller that wants that revision appends them itself.
  b.push_back(2);
  b.push_back(0);
}

// A file of `version` with an optional Software car of team 2 and the given team-data stream.
Bytes HandFile(uint16_t version, uint8_t revision, const Bytes& stream, bool withCar = false) {
  Bytes file = HandHeader(version, revision);
  if (withCar) {
    // The car section starts where the header ends, and the directory entry at 25 takes its count
    // byte and its 32-bit offset. The offset counts from the start of the file, so it is taken
    // before anything is appended.
    const size_t s = file.size();
    SetDirectory(file, 25, 1, static_cast<uint32_t>(s));
    // The car table is 220 bytes for 22 slots. Zeroed states load as SLOT_EMPTY, so only team 2's
    // Software car has to be filled in.
    file.resize(s + 220, 0);
    file[s + 2] = SLOT_FILE;
    // Block offsets begin 44 bytes into the table, four bytes each, so index 2 lies at 44 + 8. It
    // points just past the table, where the block is appended next.
    PutU32At(file, s + 44 + 8, static_cast<uint32_t>(s + 220));
    // A block is a flag byte, a 32-bit length and the data. The flag is 0 here because the pixels
    // follow uncompressed.
    file.push_back(0);
    const size_t size = file.size();
    file.resize(size + 4);
    PutU32At(file, size, 98304);
    const Bytes car = PixelsOf(SectionTestImage(SECTION_CARS, VARIANT_SOFTWARE, 1));
    file.insert(file.end(), car.begin(), car.end());
  }
  // The stream's offset is known only now, since the optional car section lies in front of it.
  // FinishFile comes last: the trailer covers the directory, so a later change to an entry would
  // make the file count as corrupt.
  SetDirectory(file, 20, 1, static_cast<uint32_t>(file.size()));
  file.insert(file.end(), stream.begin(), stream.end());
  FinishFile(file);
  return file;
}

void ExpectHandTeams(const AppState& app) {
  // Starts at team 1 because tests give team 0 values that are cut or limited. Pit-crew colours
  // and number placement are left to the tests, as they depend on the format and revision loaded.
  for (int t = 1; t < TEAM_COUNT; ++t) {
    const TeamRecord& r = app.teams[t];
    EXPECT_EQ(std::string(r.teamName), "Team" + std::to_string(t));
    EXPECT_EQ(std::string(r.engineName), "Eng" + std::to_string(t));
    EXPECT_EQ(r.enginePowerQualifying, 700 + t);
    EXPECT_EQ(r.enginePowerRace, 600 + t);
    EXPECT_EQ(r.failureProbability, 1000 + t);
    EXPECT_EQ(r.tyreMaker, t % 2);
    EXPECT_EQ(r.carNumber[0], 2 * t + 1);
    EXPECT_EQ(r.carNumber[1], 2 * t + 2);
    EXPECT_EQ(r.pitPosition, 10 - t);
    for (int d = 0; d < 2; ++d) {
      EXPECT_EQ(std::string(r.driver[d].name), "Driver " + std::to_string(t) + "." + std::to_string(d));
      EXPECT_EQ(r.driver[d].sFlag, d);
      EXPECT_EQ(r.driver[d].performanceQualifying, 20000 + 2 * t + d);
      EXPECT_EQ(r.driver[d].performanceRace, 21000 + 2 * t + d);
      EXPECT_EQ(r.driver[d].abilityQualifying, -t);
      EXPECT_EQ(r.driver[d].abilityRace, t * d);
    }
  }
  EXPECT_STREQ(app.tyres[0].name, "Wet A");
  EXPECT_STREQ(app.tyres[1].name, "Dry B");
}

bool PlacementIsZero(const TeamRecord& r) {
  // Value-initialised, so both arrays are zero and the comparison covers their full size, not just
  // the first entry.
  TeamRecord zero{};
  return std::memcmp(r.numberPlace, zero.numberPlace, sizeof zero.numberPlace) == 0 &&
         std::memcmp(r.numberSource, zero.numberSource, sizeof zero.numberSource) == 0;
}

TEST_F(CarSetTest, FormatHundredLoadsWithItsFillInsAndSavesAsTheNewFormat) {
  const std::string path = Path("OLD.ZRV");
  WriteWholeFile(path, HandFile(100, 0, HandItems1To12(), true));
  // Set beforehand so that the check for 0 below proves the load clears the flag.
  app.documentModified = 1;
  ASSERT_TRUE(LoadCarSet(app, path)) << app.pendingMessage;
  EXPECT_EQ(app.pendingMessage, 0u);
  EXPECT_EQ(app.documentVersion, 100u);
  EXPECT_EQ(app.documentModified, 0u);
  ExpectHandTeams(app);
  // The file says SLOT_FILE for this slot, but in the document the picture now comes from the car
  // set itself, hence SLOT_CARSET.
  EXPECT_EQ(app.teams[2].carState[0], SLOT_CARSET);
  EXPECT_EQ(app.teams[2].carState[1], SLOT_EMPTY);

  // The team with a car takes the default placement; the others have none.
  TeamRecord defaults{};
  SetDefaultNumberPlacement(defaults, 2);
  EXPECT_EQ(std::memcmp(app.teams[2].numberPlace, defaults.numberPlace, sizeof defaults.numberPlace), 0);
  EXPECT_EQ(std::memcmp(app.teams[2].numberSource, defaults.numberSource, sizeof defaults.numberSource), 0);
  for (int t = 0; t < TEAM_COUNT; ++t)
    if (t != 2) {
      EXPECT_TRUE(PlacementIsZero(app.teams[t])) << t;
    }
  // Pit-crew colours 11, 12, 13, 15 := colour 4, 14 := colour 10.
  for (int t = 0; t < TEAM_COUNT; ++t) {
    const uint8_t* c = app.teams[t].pitCrewColours;
    // Colours 0 to 10 keep the file's values. For team 3 the stream holds 113 for colour 11, but
    // the load has to give 43, a copy of colour 4, and colour 14 becomes 103, a copy of colour 10.
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) EXPECT_EQ(c[k], k * 10 + t);
    for (int k : {11, 12, 13, 15}) EXPECT_EQ(c[k], 40 + t) << t << " " << k;
    EXPECT_EQ(c[14], 100 + t);
  }
  // A stream of format 100 ends after item 12 and brings no season data, so the whole struct has
  // to equal the defaults. The comparison is by bytes and therefore relies on SetDefaultSeason
  // filling the whole of the local variable.
  SeasonSettings season;
  SetDefaultSeason(season);
  EXPECT_EQ(std::memcmp(app.season, &season, sizeof season), 0);

  const std::string saved = Path("NEW.ZRV");
  ASSERT_EQ(SaveCarSet(app, saved), CARSET_SAVED);
  const Bytes file = ReadWholeFile(saved);
  // The version is the 16-bit value after the seven letters of the magic, and the revision is the
  // byte behind it. The save writes 110 and 3 although the document was loaded as format 100.
  EXPECT_EQ(GetU16(file.data() + 7), 110);
  EXPECT_EQ(file[9], 3);
  // A second document makes sure that the filled-in values come from the saved file and are not
  // left over from the first load.
  AllocatedApp reloaded;
  NewCarSet(reloaded.app);
  ASSERT_TRUE(LoadCarSet(reloaded.app, saved));
  EXPECT_EQ(reloaded.app.documentVersion, 110u);
  EXPECT_EQ(std::memcmp(reloaded.app.season, &season, sizeof season), 0);
  EXPECT_STREQ(reloaded.app.season->levelName[0], "Velarik-fr Levels");
  EXPECT_EQ(std::memcmp(reloaded.app.teams[2].numberSource, defaults.numberSource, sizeof defaults.numberSource), 0);
  Bytes car(SectionDibSize(SectionLayout(SECTION_CARS), VARIANT_SOFTWARE));
  ASSERT_EQ(ReadCarSetImage(saved, 110, SECTION_CARS, 2, VARIANT_SOFTWARE, CARSET_READ, car.data()),
            CARSET_IMAGE_STORED);
  EXPECT_EQ(PixelsOf(car), PixelsOf(SectionTestImage(SECTION_CARS, VARIANT_SOFTWARE, 1)));
}

TEST_F(CarSetTest, FormatHundredIgnoresPitStandsAndRainTyres) {
  Bytes file = HandHeader(100, 0);
  SetDirectory(file, 65, 1, 200);  // pit stands: state 1 with a block that is not there
  SetDirectory(file, 70, 1, 200);
  // Both directory entries point at this one table of 20 bytes behind the 200-byte header. Its
  // first state claims a picture while the block offset stays 0, so a loader that looked at either
  // section in format 100 would not leave the slot empty.
  file.resize(220, 0);
  file[200] = SLOT_FILE;
  SetDirectory(file, 20, 1, static_cast<uint32_t>(file.size()));
  const Bytes stream = HandItems1To12();
  file.insert(file.end(), stream.begin(), stream.end());
  FinishFile(file);
  const std::string path = Path("OLD.ZRV");
  WriteWholeFile(path, file);
  ASSERT_TRUE(LoadCarSet(app, path)) << app.pendingMessage;
  EXPECT_EQ(app.pitStands[0].state, SLOT_EMPTY);
  EXPECT_EQ(app.tyres[0].rainState, SLOT_EMPTY);
  EXPECT_EQ(ReadCarSetImage(path, 100, SECTION_PIT_STANDS, 0, VARIANT_SOFTWARE, CARSET_PROBE, nullptr),
            CARSET_IMAGE_ABSENT);
}

TEST_F(CarSetTest, RevisionTwoTakesLevelNamesFiveToSevenFromTheEnglishName) {
  Bytes stream = HandItems1To12();
  AppendItems13To16(stream, "1998 Levels");
  const std::string path = Path("REV2.ZRV");
  WriteWholeFile(path, HandFile(110, 2, stream));
  ASSERT_TRUE(LoadCarSet(app, path)) << app.pendingMessage;
  ExpectHandTeams(app);
  const SeasonSettings& s = *app.season;
  EXPECT_STREQ(s.levelName[0], "1998 Levels");
  EXPECT_STREQ(s.levelName[4], "Niveles de 1998");
  // The stream ends before names 5 to 7. Name 5 takes the English name as it is, while 6 and 7 are
  // their own phrases around the text found in it: "1998 Levels" gives "1998" and so "Poziomy z
  // 1998".
  EXPECT_STREQ(s.levelName[5], "1998 Levels");
  EXPECT_STREQ(s.levelName[6], "Poziomy z 1998");
  // The accented letter is the single byte 0xED, as the names are 8-bit text. The escape ends
  // there because v is not a hex digit.
  EXPECT_STREQ(s.levelName[7], "N\xEDveis de 1998");
  EXPECT_EQ(s.oppositionSpread, 2);
  EXPECT_EQ(s.powerDependsOnCar, 0);
  for (int p = 0; p < 22; ++p) EXPECT_EQ(s.points[p], 22 - p);
  // Reads the 30 values as one flat run from the first element, in the order the stream has them,
  // so a transposed table would fail.
  for (int i = 0; i < 30; ++i) EXPECT_EQ((&app.teams[2].numberPlace[0][0])[i], i + 1) << i;
  EXPECT_TRUE(PlacementIsZero(app.teams[3]));

  // Saved as revision 3, the derived names are stored in the file, and the reload has to find them
  // there.
  ASSERT_EQ(SaveCarSet(app, Path("REV3.ZRV")), CARSET_SAVED);
  AllocatedApp reloaded;
  NewCarSet(reloaded.app);
  ASSERT_TRUE(LoadCarSet(reloaded.app, Path("REV3.ZRV")));
  EXPECT_EQ(ReadWholeFile(Path("REV3.ZRV"))[9], 3);
  EXPECT_STREQ(reloaded.app.season->levelName[6], "Poziomy z 1998");
}

TEST(CarSetLevelNames, TextOfTheLateNames) {
  struct Case {
    const char* english;
    const char* text;
  };
  // Leading zeros are not part of the text: "0070 Levels" gives "70". In "007 Levels" only a lone
  // 7 is left, which is not accepted, so the result is the same fallback as for a name without
  // digits or an empty one.
  const Case cases[] = {
      {"1998 Levels", "1998"},       {"F1 2001 Levels", "2001"},  // the first run ends at 2: too early
      {"abc12 Levels", "12"},        {"12345 Levels", "1234"},    // at most four characters
      {"0070 Levels", "70"},         {"007 Levels", "Velarik-fr"},
      {"Velarik-fr Levels", "Velarik-fr"}, {"", "Velarik-fr"},
  };
  for (const Case& c : cases) EXPECT_EQ(LateLevelNameText(c.english), c.text) << c.english;
}

TEST_F(CarSetTest, OverLongStringsAreCutToTheirFieldAndTheStreamStaysInStep) {
  HandTeam0 team0;
  team0.name = "ABCDEFGHIJKLMNOPQRST";  // 20 characters for a field of 12
  const std::string path = Path("LONG.ZRV");
  WriteWholeFile(path, HandFile(100, 0, HandItems1To12(team0)));
  ASSERT_TRUE(LoadCarSet(app, path)) << app.pendingMessage;
  // The field keeps 12 characters and a terminating zero. The reader still has to step over all 20
  // in the stream: if it stopped at 12, the engine name would start at "MNOPQRST" and the later
  // items would be out of step too.
  EXPECT_STREQ(app.teams[0].teamName, "ABCDEFGHIJKL");
  EXPECT_EQ(app.teams[0].teamName[12], '\0');
  EXPECT_STREQ(app.teams[0].engineName, "Eng0");
  ExpectHandTeams(app);
}

TEST_F(CarSetTest, ValuesOutsideTheirRangesAreLimited) {
  HandTeam0 team0;
  team0.power = 2000;
  team0.performance = 40000;
  team0.carNumber = 150;
  team0.tyreMaker = 7;
  team0.pitPosition = 20;
  const std::string path = Path("RANGE.ZRV");
  WriteWholeFile(path, HandFile(100, 0, HandItems1To12(team0)));
  ASSERT_TRUE(LoadCarSet(app, path)) << app.pendingMessage;
  // Each value is set to the nearest limit and the load goes on. 40000 fits the stream's unsigned
  // 16 bits but not the limit of 32767, and tyre maker 7 becomes 1, the higher of the two makers.
  EXPECT_EQ(app.teams[0].enginePowerQualifying, 1598);
  EXPECT_EQ(app.teams[0].driver[0].performanceQualifying, 32767);
  EXPECT_EQ(app.teams[0].carNumber[0], 99);
  EXPECT_EQ(app.teams[0].tyreMaker, 1);
  EXPECT_EQ(app.teams[0].pitPosition, 10);
}

TEST_F(CarSetTest, RoundTripOfEveryTeamField) {
  for (int t = 0; t < TEAM_COUNT; ++t) {
    TeamRecord& r = app.teams[t];
    // Whole fields are compared below: the texts go in with the rest of each field zeroed.
    char text[64];
    // "T00-abcdefgh" is exactly 12 characters, the longest team name the field takes, so the round
    // trip also covers a full field.
    std::snprintf(text, sizeof text, "T%02d-%s", t, "abcdefgh");
    CopyBoundedText(r.teamName, text);
    std::snprintf(text, sizeof text, "E%d", t * 7);
    CopyBoundedText(r.engineName, text);
    r.enginePowerQualifying = static_cast<uint16_t>(800 + t);
    // The values stay inside the loader's limits and touch several of them: 1598 for power, 99 and
    // 0 for car numbers, 32767 for failure and ability, 0 and 10 for the pit position. A value
    // beyond a limit would be changed on loading and break the comparison.
    r.enginePowerRace = static_cast<uint16_t>(1598 - t);
    r.failureProbability = static_cast<uint16_t>(32767 - t);
    r.tyreMaker = t % 2;
    r.carNumber[0] = static_cast<uint16_t>(99 - t);
    r.carNumber[1] = static_cast<uint16_t>(t);
    r.pitPosition = static_cast<uint16_t>((t + 3) % 11);
    for (int k = 0; k < 16; ++k) r.pitCrewColours[k] = static_cast<uint8_t>(255 - k - t);
    for (int d = 0; d < 2; ++d) {
      std::snprintf(text, sizeof text, "Pilote %d/%d \xE9t\xE9 quelque", t, d);
      CopyBoundedText(r.driver[d].name, text);
      r.driver[d].performanceQualifying = static_cast<uint16_t>(100 * t + d);
      r.driver[d].performanceRace = static_cast<uint16_t>(200 * t + d);
      r.driver[d].abilityQualifying = static_cast<int16_t>(-1000 * t - d);
      r.driver[d].abilityRace = static_cast<int16_t>(32767 - t);
      r.driver[d].sFlag = static_cast<uint16_t>(d);
    }
  }
  // A SLOT_GAME picture is fetched through the image source passed to the save, so this slot needs
  // the Source below.
  ASSERT_TRUE(SetSlotSource(CarSlotRef(app, 5, VARIANT_HARDWARE), SLOT_GAME));
  SetDefaultNumberPlacement(app.teams[5], 8);
  for (int t = 0; t < TEAM_COUNT; ++t) app.teams[t].numberPlacementSet = t == 5 ? 1 : 0;  // stored for team 5 only
  app.season->points[21] = 127;
  app.season->oppositionSpread = 0;
  CopyBoundedText(app.season->levelName[7], "Seven");
  CopyBoundedText(app.tyres[1].name, "Michelin");
  app.hasInfoText = 1;
  std::memset(app.infoText, 'x', 20000);

  struct Source {
    // A static member function without state converts to the plain function pointer that
    // CarSetImageSource holds. The context pointer is null because nothing has to be carried.
    static bool Fetch(void*, AppState&, CarSetSection section, int, GraphicsVariant variant, uint8_t* image) {
      const Bytes picture = SectionTestImage(section, variant, 1);
      std::memcpy(image, picture.data(), picture.size());
      return true;
    }
  };
  const CarSetImageSource source{nullptr, Source::Fetch};
  const std::string path = Path("ROUND.ZRV");
  ASSERT_EQ(SaveCarSet(app, path, nullptr, &source), CARSET_SAVED);
  AllocatedApp other;
  NewCarSet(other.app);
  ASSERT_TRUE(LoadCarSet(other.app, path));
  EXPECT_EQ(other.app.teams[5].carState[1], SLOT_CARSET);
  for (int t = 0; t < TEAM_COUNT; ++t) {
    // Slots differ (states normalised, paths empty) but everything else is the same record.
    for (TeamRecord* r : {&app.teams[t], &other.app.teams[t]}) {
      std::memset(r->carPath, 0, sizeof r->carPath);
      std::memset(r->carState, 0, sizeof r->carState);
    }
    // Compares whole records, bytes behind the text terminators included. A new field in
    // TeamRecord is therefore covered too, and fails here if the save or the load leaves it out.
    EXPECT_EQ(std::memcmp(&app.teams[t], &other.app.teams[t], sizeof(TeamRecord)), 0) << "team " << t;
  }
  EXPECT_EQ(std::memcmp(app.season, other.app.season, sizeof(SeasonSettings)), 0);
  EXPECT_STREQ(other.app.tyres[1].name, "Michelin");
  EXPECT_EQ(other.app.hasInfoText, 1);
  EXPECT_EQ(std::strlen(other.app.infoText), 20000u);
}

TEST_F(CarSetTest, AFileWithoutInformationTextEmptiesTheText) {
  app.hasInfoText = 1;
  std::strcpy(app.infoText, "Texte");
  ASSERT_EQ(SaveCarSet(app, Path("TEXT.ZRV")), CARSET_SAVED);
  // Only the flag is cleared and the buffer still holds "Texte", so the file without a text shows
  // that the save goes by the flag.
  app.hasInfoText = 0;
  ASSERT_EQ(SaveCarSet(app, Path("NOTEXT.ZRV")), CARSET_SAVED);
  ASSERT_TRUE(LoadCarSet(app, Path("TEXT.ZRV")));
  EXPECT_STREQ(app.infoText, "Texte");
  ASSERT_TRUE(LoadCarSet(app, Path("NOTEXT.ZRV")));
  EXPECT_EQ(app.hasInfoText, 0);
  EXPECT_STREQ(app.infoText, "");
  // Looks at the whole buffer, because an empty string alone would also pass with the old
  // characters left behind the first zero.
  for (int i = 0; i < INFO_TEXT_CAPACITY; ++i) ASSERT_EQ(app.infoText[i], 0) << i;
}

TEST_F(CarSetTest, InformationTextLongerThanTheFileOrTheFieldIsCut) {
  Bytes file = HandHeader(110, 3);
  Bytes stream = HandItems1To12();
  AppendItems13To16(stream, "x");
  // Revision 3 expects eight level names. Five are already in the stream and the last three come
  // here, after the spread and power mode bytes.
  for (int i = 5; i < 8; ++i) AppendText(stream, "n");
  SetDirectory(file, 20, 1, 200);
  file.insert(file.end(), stream.begin(), stream.end());
  SetDirectory(file, 45, 1, static_cast<uint32_t>(file.size()));
  file.push_back(1);
  const size_t lengthAt = file.size();
  file.resize(lengthAt + 4);
  PutU32At(file, lengthAt, 25000);
  file.insert(file.end(), 25000, 'y');
  FinishFile(file);
  WriteWholeFile(Path("BIG.ZRV"), file);
  ASSERT_TRUE(LoadCarSet(app, Path("BIG.ZRV"))) << app.pendingMessage;
  EXPECT_EQ(std::strlen(app.infoText), 20000u);
  EXPECT_EQ(app.infoText[20000], '\0');

  PutU32At(file, lengthAt, 0x7FFFFFFF);  // says more than the file holds
  // Drops the old trailer and all but 300 of the letters before a new trailer is added. The length
  // claims about 2 billion bytes, yet exactly 300 are taken: the text ends where the trailer
  // begins.
  file.resize(lengthAt + 4 + 300);
  FinishFile(file);
  WriteWholeFile(Path("LIE.ZRV"), file);
  ASSERT_TRUE(LoadCarSet(app, Path("LIE.ZRV"))) << app.pendingMessage;
  EXPECT_EQ(std::strlen(app.infoText), 300u);
}

TEST_F(CarSetTest, WithoutTeamDataTheTeamRecordsKeepTheirContent) {
  std::strcpy(app.teams[3].teamName, "Kept");
  // A bare header has no section entries set. The load succeeds and still takes over the version,
  // but leaves the team records alone.
  Bytes file = HandHeader(110, 3);
  FinishFile(file);
  WriteWholeFile(Path("BARE.ZRV"), file);
  ASSERT_TRUE(LoadCarSet(app, Path("BARE.ZRV"))) << app.pendingMessage;
  EXPECT_STREQ(app.teams[3].teamName, "Kept");
  EXPECT_EQ(app.documentVersion, 110u);
}

TEST_F(CarSetTest, ACountByteThatLiesOnlySaysWhetherTheSectionExists) {
  LoadSlotFromTestBitmap(*this, CarSlotRef(app, 0, VARIANT_SOFTWARE), 1);
  const Bytes second = LoadSlotFromTestBitmap(*this, CarSlotRef(app, 1, VARIANT_HARDWARE), 2);
  const std::string path = Path("COUNT.ZRV");
  ASSERT_EQ(SaveCarSet(app, path), CARSET_SAVED);
  Bytes file = ReadWholeFile(path);
  ASSERT_EQ(file[25], 2);
  // Two pictures are stored. A loader that used the byte as a number would miss the second one at
  // 1 and run past the real entries at 200. Any value but 0 has to give the same result.
  for (uint8_t lie : {1, 200}) {
    file[25] = lie;
    RefinishFile(file);
    WriteWholeFile(path, file);
    AllocatedApp other;
    NewCarSet(other.app);
    ASSERT_TRUE(LoadCarSet(other.app, path)) << int(lie);
    EXPECT_EQ(other.app.teams[0].carState[0], SLOT_CARSET);
    EXPECT_EQ(other.app.teams[1].carState[1], SLOT_CARSET);
    Bytes out(SectionDibSize(SectionLayout(SECTION_CARS), VARIANT_HARDWARE));
    ASSERT_EQ(ReadCarSetImage(path, 110, SECTION_CARS, 1, VARIANT_HARDWARE, CARSET_READ, out.data()),
              CARSET_IMAGE_STORED);
    EXPECT_EQ(PixelsOf(out), PixelsOf(second));
  }
  file[25] = 0;  // absent, whatever the states say
  RefinishFile(file);
  WriteWholeFile(path, file);
  ASSERT_TRUE(LoadCarSet(app, path));
  EXPECT_EQ(app.teams[0].carState[0], SLOT_EMPTY);
  EXPECT_EQ(app.teams[1].carState[1], SLOT_EMPTY);
}

// Every refusal, with its message, and a document that stays exactly as it was.
TEST_F(CarSetTest, RefusedFilesChangeNothing) {
  LoadSlotFromTestBitmap(*this, CarSlotRef(app, 0, VARIANT_SOFTWARE), 1);
  app.hasInfoText = 1;
  std::strcpy(app.infoText, "Avant");
  const std::string good = Path("GOOD.ZRV");
  ASSERT_EQ(SaveCarSet(app, good), CARSET_SAVED);
  // Loading the file back ties the document to it. The unsaved name and the modified flag set next
  // would be lost if a refused load reset or replaced anything.
  ASSERT_TRUE(LoadCarSet(app, good));
  std::strcpy(app.teams[1].teamName, "Unsaved");
  app.documentModified = 1;
  const Bytes valid = ReadWholeFile(good);
  const size_t teamData = GetU32(valid.data() + 21);
  const DocumentSnapshot before = SnapshotDocument(app);

  struct Case {
    const char* what;
    Bytes bytes;
    unsigned message;
    bool write = true;
  };
  // With refinish the trailer matches the patched bytes, so the refusal comes from the check the
  // case is about. Without it the trailer check itself is tested.
  auto patched = [&](auto change, bool refinish) {
    Bytes b = valid;
    change(b);
    if (refinish) RefinishFile(b);
    return b;
  };
  auto header = [](uint16_t version) {
    Bytes b = HandHeader(version, 3);
    FinishFile(b);
    return b;
  };
  // Some cases need extra patches to reach their check. "Team data cut short" also clears the text
  // entry, so that a stale text offset is not what gets refused. The helmets case sets the count
  // byte, as an absent section is not looked at. "Cars past the end" adds a 220-byte table to
  // 0x7FFFFFF0, which exceeds a signed 32-bit value, and "cars table over the trailer" starts that
  // table only 100 bytes before the end.
  std::vector<Case> cases = {
      {"missing file", {}, IDS_CARSET_CANNOT_OPEN, false},
      {"empty file", {}, IDS_CARSET_NOT_VELARIK},
      {"short file", {'V', 'e', 'l', 'a', 'r'}, IDS_CARSET_NOT_VELARIK},
      {"wrong magic", patched([](Bytes& b) { b[6] = 'x'; }, true), IDS_CARSET_NOT_VELARIK},
      {"magic without version", {'V', 'e', 'l', 'a', 'r', 'i', 'k', 110}, IDS_CARSET_NOT_VELARIK},
      {"version 99", header(99), IDS_CARSET_NOT_VELARIK},
      {"version 105", header(105), IDS_CARSET_NOT_VELARIK},
      {"version 111", header(111), IDS_CARSET_NEWER},
      {"version 300", header(300), IDS_CARSET_NEWER},
      {"header without trailer", HandHeader(110, 3), IDS_CARSET_CORRUPT},
      {"cut short", Bytes(valid.begin(), valid.end() - 100), IDS_CARSET_CORRUPT},
      {"trailer changed", patched([](Bytes& b) { b.back() ^= 1; }, false), IDS_CARSET_CORRUPT},
      {"directory changed", patched([](Bytes& b) { b[26] ^= 1; }, false), IDS_CARSET_CORRUPT},
      {"team data past the end", patched([](Bytes& b) { PutU32At(b, 21, 0x00FFFFFF); }, true), IDS_CARSET_CORRUPT},
      {"team data in the header", patched([](Bytes& b) { PutU32At(b, 21, 10); }, true), IDS_CARSET_CORRUPT},
      {"team data at the trailer", patched([&](Bytes& b) { PutU32At(b, 21, uint32_t(b.size() - 8)); }, true),
       IDS_CARSET_CORRUPT},
      {"team data cut short",
       patched([&](Bytes& b) { b.erase(b.begin() + teamData + 500, b.end() - 8); PutU32At(b, 46, 0); b[45] = 0; },
               true),
       IDS_CARSET_CORRUPT},
      {"cars past the end", patched([](Bytes& b) { PutU32At(b, 26, 0x7FFFFFF0); }, true), IDS_CARSET_CORRUPT},
      {"cars inside the header", patched([](Bytes& b) { PutU32At(b, 26, 0); }, true), IDS_CARSET_CORRUPT},
      {"cars table over the trailer", patched([&](Bytes& b) { PutU32At(b, 26, uint32_t(b.size() - 100)); }, true),
       IDS_CARSET_CORRUPT},
      {"helmets past the end", patched([](Bytes& b) { b[30] = 1; PutU32At(b, 31, 0x10000000); }, true),
       IDS_CARSET_CORRUPT},
      {"text past the end", patched([](Bytes& b) { PutU32At(b, 46, 0xFFFFFFFF); }, true), IDS_CARSET_CORRUPT},
  };
  for (const Case& c : cases) {
    const std::string path = Path("BAD.ZRV");
    // The same path serves all cases, so the previous file has to go first. Otherwise "missing
    // file", which writes nothing, could find one.
    DeleteFileAt(path);
    if (c.write) WriteWholeFile(path, c.bytes);
    EXPECT_FALSE(LoadCarSet(app, path)) << c.what;
    EXPECT_EQ(app.pendingMessage, c.message) << c.what;
    EXPECT_TRUE(SameDocument(SnapshotDocument(app), before)) << c.what;
  }
  // The document is still usable after the refusals, and a successful load resets the message left
  // by the last of them.
  EXPECT_TRUE(LoadCarSet(app, good));
  EXPECT_EQ(app.pendingMessage, 0u);
}

TEST_F(CarSetTest, AnOpenedFileNameTooLongForTheDocumentIsRefused) {
  const DocumentSnapshot before = SnapshotDocument(app);
  EXPECT_FALSE(LoadCarSet(app, Path(std::string(280, 'a'))));
  // A name that does not fit the document gets the same message as a file that cannot be opened,
  // and the document keeps its old path.
  EXPECT_EQ(app.pendingMessage, IDS_CARSET_CANNOT_OPEN);
  EXPECT_TRUE(SameDocument(SnapshotDocument(app), before));
}

}  // namespace
