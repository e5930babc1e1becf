/*
 * Converts team records, tyre-set names and season settings to and from the packed team-data
 * stream of a car-set file. The stream has no field tags, so the sequence of calls is the format:
 * WriteTeams and ReadTeams, like WriteSeason and ReadSeason, must stay in step field by field.
 * Values out of range are limited on reading instead of refused. ApplyFormatFillIns is called
 * after decoding and supplies what older formats do not store.
 */
#include "carset_file/carset_team_stream.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "document/bounded_text.h"
#include "document/carset_ids.h"
#include "document/number_placement.h"
#include "document/season_defaults.h"
#include "graphics/byte_cursor.h"
#include "resources/string_table.h"

namespace {

// Ranges of the fields as the pages keep them.
constexpr uint16_t MAX_ENGINE_POWER = 1598;
constexpr uint16_t MAX_FIGURE = 32767;  // failure probability, performances
constexpr uint16_t MAX_CAR_NUMBER = 99;
constexpr uint16_t MAX_FLAG = 1;        // sFlag, tyre maker, power mode
// Positions count from 0, so the last one is TEAM_COUNT - 1.
constexpr uint16_t MAX_PIT_POSITION = TEAM_COUNT - 1;
constexpr uint8_t MAX_POINTS = 127;
constexpr uint16_t MAX_SPREAD = 2;
constexpr int EARLY_LEVEL_NAMES = 5;    // level names 0..4 come with the season block

// Pit-crew colours a format-100 file took from others (their body parts came later).
constexpr int CREW_COLOUR_SOURCE_A = 4;
constexpr int CREW_COLOURS_FROM_A[] = {11, 12, 13, 15};
constexpr int CREW_COLOUR_SOURCE_B = 10;
constexpr int CREW_COLOUR_FROM_B = 14;

// The pairs make 6 values and the quadruples 24; 30 values of 2 bytes are 60 bytes.
constexpr size_t PLACEMENT_BYTES = 60;  // 3 pairs and 2 x 3 quadruples of u16
// Team and engine name per team, then driver, tyre-set and level names. A new text in the stream
// must be counted here, or TEAM_STREAM_READ_LIMIT becomes too small.
constexpr size_t STRING_COUNT = 2 * TEAM_COUNT + CAR_COUNT + TYRE_SET_COUNT + LANGUAGE_COUNT;
// Per team: engine powers 4, failure probability 2, tyre maker 1, car numbers 2, crew colours 16,
// pit position 1, placement flag 1 and the placement. Per car: sFlag 1, performances 4, abilities
// 4. The final 2 are the spread and the power mode.
constexpr size_t FIXED_BYTES = TEAM_COUNT * (4 + 2 + 1 + 2 + 16 + 1 + 1 + PLACEMENT_BYTES) +
                               CAR_COUNT * (1 + 4 + 4) + POINTS_PLACES + 2;

// --- Writing -----------------------------------------------------------------------------------

struct StreamWriter {
  std::vector<uint8_t> bytes;
  void Byte(unsigned value) { bytes.push_back(static_cast<uint8_t>(value)); }
  // Low byte first: 1598 is 0x063E and is written as 3E 06.
  void U16(unsigned value) {
    Byte(value & 0xFF);
    Byte((value >> 8) & 0xFF);
  }
  // Writes one length byte and then the characters without a NUL. The length has to fit that byte,
  // so a field's capacity may be at most 256.
  void Text(const char* field, size_t capacity) {
    // At most what the field holds besides its NUL, even for a field that lost its NUL.
    const size_t length = std::min(BoundedTextLength(field, capacity), capacity - 1);
    Byte(static_cast<unsigned>(length));
    bytes.insert(bytes.end(), field, field + length);
  }
  // Takes the capacity from the array type, so a call cannot pass a wrong one.
  template <size_t N>
  void Text(const char (&field)[N]) {
    Text(field, N);
  }
};

bool HasCarGraphic(const TeamRecord& team) {
  return team.carState[0] != SLOT_EMPTY || team.carState[1] != SLOT_EMPTY;
}

// Writes all the pairs before the quadruples, 60 bytes in total; ReadPlacement relies on this
// order.
void WritePlacement(StreamWriter& w, const TeamRecord& team) {
  for (const auto& side : team.numberPlace)
    for (uint16_t value : side) w.U16(value);
  for (const auto& car : team.numberSource)
    for (const auto& rect : car)
      for (uint16_t value : rect) w.U16(value);
}

// The layout goes by field, not by team: one field is written for all teams before the next
// begins. Merging these loops would change the file format.
void WriteTeams(StreamWriter& w, const TeamRecord* teams) {
  for (int t = 0; t < TEAM_COUNT; ++t) {
    w.Text(teams[t].teamName);
    w.Text(teams[t].engineName);
  }
  for (int t = 0; t < TEAM_COUNT; ++t) {
    w.U16(teams[t].enginePowerQualifying);
    w.U16(teams[t].enginePowerRace);
  }
  for (int t = 0; t < TEAM_COUNT; ++t) w.U16(teams[t].failureProbability);
  for (int t = 0; t < TEAM_COUNT; ++t) w.Byte(teams[t].tyreMaker);
  for (int t = 0; t < TEAM_COUNT; ++t)
    for (const DriverBlock& d : teams[t].driver) w.Text(d.name);
  for (int t = 0; t < TEAM_COUNT; ++t) {
    w.Byte(teams[t].carNumber[0]);
    w.Byte(teams[t].carNumber[1]);
  }
  for (int t = 0; t < TEAM_COUNT; ++t)
    for (const DriverBlock& d : teams[t].driver) w.Byte(d.sFlag);
  for (int t = 0; t < TEAM_COUNT; ++t)
    for (const DriverBlock& d : teams[t].driver) {
      w.U16(d.performanceQualifying);
      w.U16(d.performanceRace);
    }
  for (int t = 0; t < TEAM_COUNT; ++t)
    for (const DriverBlock& d : teams[t].driver) {
      // The cast keeps the bit pattern of a negative ability: -5 becomes 0xFFFB, which ReadI16
      // turns back into -5.
      w.U16(static_cast<uint16_t>(d.abilityQualifying));
      w.U16(static_cast<uint16_t>(d.abilityRace));
    }
  for (int t = 0; t < TEAM_COUNT; ++t)
    w.bytes.insert(w.bytes.end(), teams[t].pitCrewColours, teams[t].pitCrewColours + 16);
  for (int t = 0; t < TEAM_COUNT; ++t) w.Byte(teams[t].pitPosition);
}

void WriteSeason(StreamWriter& w, const TeamRecord* teams, const SeasonSettings& season) {
  for (int t = 0; t < TEAM_COUNT; ++t) {
    // A placement never set is not stored, so a reopened car set does not take its zeros for one.
    const bool placed = HasCarGraphic(teams[t]) && teams[t].numberPlacementSet != 0;
    // The flag decides whether 60 placement bytes follow, so the length of the stream varies from
    // car set to car set.
    w.Byte(placed ? 1 : 0);
    if (placed) WritePlacement(w, teams[t]);
  }
  w.bytes.insert(w.bytes.end(), season.points, season.points + POINTS_PLACES);
  for (int i = 0; i < EARLY_LEVEL_NAMES; ++i) w.Text(season.levelName[i]);
  w.Byte(season.oppositionSpread);
  w.Byte(season.powerDependsOnCar);
  // The later names come last, so a stream without them has the same layout up to this point.
  for (int i = EARLY_LEVEL_NAMES; i < LANGUAGE_COUNT; ++i) w.Text(season.levelName[i]);
}

// --- Reading -----------------------------------------------------------------------------------

void ReadText(ByteCursor& c, char* field, size_t capacity) {
  // The full stored length is consumed even when the text is cut to the field's capacity,
  // otherwise the next field would be read from the middle of this one. If the stream ends too
  // early, the field keeps its former content.
  const uint8_t length = ReadU8(c);
  const uint8_t* text = CursorTake(c, length);
  if (!text) return;
  CopyBoundedText(field, capacity, std::string_view(reinterpret_cast<const char*>(text), length));
}
template <size_t N>
void ReadText(ByteCursor& c, char (&field)[N]) {
  ReadText(c, field, N);
}

// An excessive value is lowered to the limit, so a stored engine power of 2000 is loaded as 1598.
uint16_t ReadLimited(ByteCursor& c, uint16_t limit) { return std::min(ReadU16(c), limit); }
// Takes a single byte from the stream although the field is wider, matching the writer's Byte
// calls: a stored car number of 200 becomes 99.
uint16_t ReadByteLimited(ByteCursor& c, uint16_t limit) {
  return std::min<uint16_t>(ReadU8(c), limit);
}

void ReadPlacement(ByteCursor& c, TeamRecord& team) {
  for (auto& side : team.numberPlace)
    for (uint16_t& value : side) value = ReadU16(c);
  for (auto& car : team.numberSource)
    for (auto& rect : car)
      for (uint16_t& value : rect) value = ReadU16(c);
  // The limits are applied once the whole placement is in, not value by value.
  LimitNumberPlacement(team);
}

void ReadTeams(ByteCursor& c, TeamRecord* teams) {
  for (int t = 0; t < TEAM_COUNT; ++t) {
    ReadText(c, teams[t].teamName);
    ReadText(c, teams[t].engineName);
  }
  for (int t = 0; t < TEAM_COUNT; ++t) {
    teams[t].enginePowerQualifying = ReadLimited(c, MAX_ENGINE_POWER);
    teams[t].enginePowerRace = ReadLimited(c, MAX_ENGINE_POWER);
  }
  for (int t = 0; t < TEAM_COUNT; ++t) teams[t].failureProbability = ReadLimited(c, MAX_FIGURE);
  for (int t = 0; t < TEAM_COUNT; ++t) teams[t].tyreMaker = ReadByteLimited(c, MAX_FLAG);
  for (int t = 0; t < TEAM_COUNT; ++t)
    for (DriverBlock& d : teams[t].driver) ReadText(c, d.name);
  for (int t = 0; t < TEAM_COUNT; ++t) {
    teams[t].carNumber[0] = ReadByteLimited(c, MAX_CAR_NUMBER);
    teams[t].carNumber[1] = ReadByteLimited(c, MAX_CAR_NUMBER);
  }
  for (int t = 0; t < TEAM_COUNT; ++t)
    for (DriverBlock& d : teams[t].driver) d.sFlag = ReadByteLimited(c, MAX_FLAG);
  for (int t = 0; t < TEAM_COUNT; ++t)
    for (DriverBlock& d : teams[t].driver) {
      d.performanceQualifying = ReadLimited(c, MAX_FIGURE);
      d.performanceRace = ReadLimited(c, MAX_FIGURE);
    }
  for (int t = 0; t < TEAM_COUNT; ++t)
    for (DriverBlock& d : teams[t].driver) {
      // Abilities are signed and, unlike the figures above, are taken without a limit.
      d.abilityQualifying = ReadI16(c);
      d.abilityRace = ReadI16(c);
    }
  for (int t = 0; t < TEAM_COUNT; ++t) {
    // The colours are raw bytes without a length. The check skips the copy when the stream has too
    // few bytes left.
    const uint8_t* colours = CursorTake(c, sizeof teams[t].pitCrewColours);
    if (colours) std::memcpy(teams[t].pitCrewColours, colours, sizeof teams[t].pitCrewColours);
  }
  for (int t = 0; t < TEAM_COUNT; ++t) teams[t].pitPosition = ReadByteLimited(c, MAX_PIT_POSITION);
}

void ReadSeason(ByteCursor& c, const CarSetFeatures& features, TeamRecord* teams,
                SeasonSettings& season) {
  for (int t = 0; t < TEAM_COUNT; ++t) {
    // Any value other than 0 announces a placement.
    if (ReadU8(c) != 0) {
      ReadPlacement(c, teams[t]);
      teams[t].numberPlacementSet = 1;
    } else {
      // The record may still carry the placement of the document it was staged from, so an absent
      // one is cleared explicitly.
      ClearNumberPlacement(teams[t]);
      teams[t].numberPlacementSet = 0;
    }
  }
  for (uint8_t& points : season.points) points = std::min(ReadU8(c), MAX_POINTS);
  for (int i = 0; i < EARLY_LEVEL_NAMES; ++i) ReadText(c, season.levelName[i]);
  season.oppositionSpread = ReadByteLimited(c, MAX_SPREAD);
  season.powerDependsOnCar = ReadByteLimited(c, MAX_FLAG);
  // When the format lacks these names they are left alone here, and ApplyFormatFillIns sets them
  // afterwards.
  if (features.lateLevelNames)
    for (int i = EARLY_LEVEL_NAMES; i < LANGUAGE_COUNT; ++i) ReadText(c, season.levelName[i]);
}

// Works on plain char, so negative values are simply not digits; std::isdigit would need a cast to
// unsigned char first.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// A text takes at most 1 length byte and 255 characters, hence 256 each. A buffer of this size
// holds the longest stream the decoder can consume.
const size_t TEAM_STREAM_READ_LIMIT = FIXED_BYTES + STRING_COUNT * 256;

std::vector<uint8_t> EncodeTeamStream(const TeamRecord* teams, const TyreSet* tyres,
                                      const SeasonSettings& season) {
  StreamWriter w;
  WriteTeams(w, teams);
  for (int k = 0; k < TYRE_SET_COUNT; ++k) w.Text(tyres[k].name);
  WriteSeason(w, teams, season);
  // A member of a local object is not moved implicitly on return, so without std::move the whole
  // stream would be copied.
  return std::move(w.bytes);
}

// Writes into the records while it reads and reports a short stream at the end, so after false
// they may be partly overwritten; the caller must pass copies it can discard. Without the
// numberPlacement feature the stream ends after the tyre names and season is not touched.
bool DecodeTeamStream(const uint8_t* bytes, size_t size, const CarSetFeatures& features,
                      TeamRecord* teams, TyreSet* tyres, SeasonSettings& season) {
  ByteCursor c = MakeCursor(bytes, size);
  ReadTeams(c, teams);
  for (int k = 0; k < TYRE_SET_COUNT; ++k) ReadText(c, tyres[k].name);
  if (features.numberPlacement) ReadSeason(c, features, teams, season);
  return !c.failed;
}

// Looks for the first run of digits that ends at position 4 or later and returns its number as
// text. In "Lv7 1234" the 7 ends at position 3 and is passed over, so the result is "1234". A name
// without such a run gives the text from the string table.
std::string LateLevelNameText(const char* englishName) {
  const size_t length = BoundedTextLength(englishName, LEVEL_NAME_CAPACITY);
  size_t at = 0;
  while (at < length) {
    if (!IsDigit(englishName[at])) {
      ++at;
      continue;
    }
    const size_t start = at;
    while (at < length && IsDigit(englishName[at])) ++at;
    if (at < 4) continue;  // the run must end at position 4 or later
    unsigned number = 0;
    // Uses at most the first four digits, so "Level 12345" gives "1234" and a long run cannot
    // overflow. Leading zeros vanish: "Level 007" gives "7".
    for (size_t i = start; i < at && i < start + 4; ++i) number = number * 10 + (englishName[i] - '0');
    return std::to_string(number);
  }
  return AnsiString(IDS_CARSET_LEVEL_NAME_TEXT);
}

void ApplyFormatFillIns(const CarSetFeatures& features, bool isFormat100, bool teamsRead,
                        TeamRecord* teams, SeasonSettings& season) {
  if (isFormat100) {
    // Without team data in the file, the records are still the caller's own and must not be given
    // defaults.
    if (teamsRead) {
      for (int t = 0; t < TEAM_COUNT; ++t) {
        SetDefaultNumberPlacement(teams[t], t);
        teams[t].numberPlacementSet = 1;  // the game's own default: a placement the file implies
        uint8_t* colours = teams[t].pitCrewColours;
        // Colour 4 is copied to 11, 12, 13 and 15, and colour 10 to 14; the sources themselves
        // stay unchanged.
        for (int k : CREW_COLOURS_FROM_A) colours[k] = colours[CREW_COLOUR_SOURCE_A];
        colours[CREW_COLOUR_FROM_B] = colours[CREW_COLOUR_SOURCE_B];
      }
    }
    // Format 100 gets a complete default season, so the level-name step below is not needed and is
    // skipped.
    SetDefaultSeason(season);
    return;
  }
  if (!features.lateLevelNames) {
    // The first level name must already be decoded, since the text for the later languages is
    // derived from it.
    const std::string text = LateLevelNameText(season.levelName[0]);
    for (int i = EARLY_LEVEL_NAMES; i < LANGUAGE_COUNT; ++i)
      CopyBoundedText(season.levelName[i], DefaultLevelName(i, text));
  }
}
