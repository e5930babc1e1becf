/*
 * Converts between the raw byte tables of the game's files and the array of TeamRecord. Each table
 * has a decoder and an encoder, listed with its offsets and byte size in ExeGameTables or
 * SaveGameTables, so code that walks a list can move a table without knowing its format. Where a
 * table is in both lists it uses the same pair of functions, so a change of format affects the
 * executable and the save-state file alike. Decoders take the bytes of one whole table and fill
 * only the fields that belong to it.
 */
#include "game/game_table_codecs.h"

#include <algorithm>
#include <cstring>

#include "graphics/byte_cursor.h"

namespace {

// These sizes have to agree with the spacing in the files: 22 x 24 = 528 is exactly the step from
// SAVE_DRIVER_NAMES to SAVE_TEAM_NAMES, 87320 to 87848 in layout 0.
constexpr size_t DRIVER_NAMES_SIZE = CAR_COUNT * DRIVER_NAME_CAPACITY;
constexpr size_t TEAM_NAMES_SIZE = TEAM_COUNT * TEAM_NAME_CAPACITY;
constexpr size_t PIT_CREW_COLOURS_SIZE = TEAM_COUNT * 16;

// Cars are counted through the teams, two to each: car 5 is teams[2].driver[1]. The per-car tables
// below rely on this order.
DriverBlock& DriverOf(TeamRecord* teams, int car) { return teams[car / 2].driver[car % 2]; }
const DriverBlock& DriverOf(const TeamRecord* teams, int car) { return teams[car / 2].driver[car % 2]; }

// --- Names: fixed fields, the last byte forced to NUL when read -------------------------------

void DecodeDriverNames(const uint8_t* bytes, TeamRecord* teams) {
  for (int c = 0; c < CAR_COUNT; ++c) {
    char* name = DriverOf(teams, c).name;
    std::memcpy(name, bytes + c * DRIVER_NAME_CAPACITY, DRIVER_NAME_CAPACITY);
    // A name that fills its whole field has no terminator in the file; it loses its last character
    // here, so that the text can be used as a C string.
    name[DRIVER_NAME_CAPACITY - 1] = '\0';
  }
}

bool EncodeDriverNames(const TeamRecord* teams, uint8_t* bytes) {
  // The full field is copied, including what stands behind the NUL, so the encoded table has no
  // gaps left over from the caller's buffer.
  for (int c = 0; c < CAR_COUNT; ++c)
    std::memcpy(bytes + c * DRIVER_NAME_CAPACITY, DriverOf(teams, c).name, DRIVER_NAME_CAPACITY);
  return true;
}

// Team and engine names share this field width, which is why both go by TEAM_NAME_CAPACITY.
void DecodeName13(const uint8_t* bytes, char* field) {
  std::memcpy(field, bytes, TEAM_NAME_CAPACITY);
  field[TEAM_NAME_CAPACITY - 1] = '\0';
}

void DecodeTeamNames(const uint8_t* bytes, TeamRecord* teams) {
  for (int t = 0; t < TEAM_COUNT; ++t) DecodeName13(bytes + t * TEAM_NAME_CAPACITY, teams[t].teamName);
}

void DecodeEngineNames(const uint8_t* bytes, TeamRecord* teams) {
  for (int t = 0; t < TEAM_COUNT; ++t) DecodeName13(bytes + t * TEAM_NAME_CAPACITY, teams[t].engineName);
}

bool EncodeTeamNames(const TeamRecord* teams, uint8_t* bytes) {
  for (int t = 0; t < TEAM_COUNT; ++t)
    std::memcpy(bytes + t * TEAM_NAME_CAPACITY, teams[t].teamName, TEAM_NAME_CAPACITY);
  return true;
}

bool EncodeEngineNames(const TeamRecord* teams, uint8_t* bytes) {
  for (int t = 0; t < TEAM_COUNT; ++t)
    std::memcpy(bytes + t * TEAM_NAME_CAPACITY, teams[t].engineName, TEAM_NAME_CAPACITY);
  return true;
}

// --- Car numbers and driver codes, one byte per car --------------------------------------------

void DecodeCarNumbers(const uint8_t* bytes, TeamRecord* teams) {
  for (int c = 0; c < CAR_COUNT; ++c)
    teams[c / 2].carNumber[c % 2] = std::min<uint16_t>(bytes[c], CAR_NUMBER_LIMIT);
}

bool EncodeCarNumbers(const TeamRecord* teams, uint8_t* bytes) {
  // The limit is applied again because the number may have changed since it was read, and before
  // the cast because narrowing first would turn 300 into 44.
  for (int c = 0; c < CAR_COUNT; ++c)
    bytes[c] = static_cast<uint8_t>(std::min<uint16_t>(teams[c / 2].carNumber[c % 2], CAR_NUMBER_LIMIT));
  return true;
}

// The game numbers its cars 1..22 in the low seven bits and marks an "S" driver with the top bit.
constexpr uint8_t DRIVER_CODE_S_FLAG = 128;

void DecodeDriverCodes(const uint8_t* bytes, TeamRecord* teams) {
  // Only the flag is kept, not the car number in the low bits. The comparison is strict, so 129
  // (car 1 with the flag) sets it, while a bare 128, which carries no car number, does not.
  for (int c = 0; c < CAR_COUNT; ++c) DriverOf(teams, c).sFlag = bytes[c] > DRIVER_CODE_S_FLAG ? 1 : 0;
}

bool EncodeDriverCodes(const TeamRecord* teams, uint8_t* bytes) {
  // The low bits come from the car's place in the table, not from what was read: car 0 gives 1 or,
  // with the flag, 129, and car 21 gives 22 or 150.
  for (int c = 0; c < CAR_COUNT; ++c)
    bytes[c] = static_cast<uint8_t>(c + 1 + (DriverOf(teams, c).sFlag ? DRIVER_CODE_S_FLAG : 0));
  return true;
}

// --- Engine figures, one u16 per team ------------------------------------------------------------

uint16_t DecodePower(uint16_t raw) {
  // Raising the raw word to the bias first keeps the subtraction from going below zero: anything
  // under the bias reads as 0 instead of wrapping to a huge power.
  const uint16_t bhp = static_cast<uint16_t>(std::max(raw, ENGINE_POWER_BIAS) - ENGINE_POWER_BIAS);
  return std::min(bhp, ENGINE_POWER_LIMIT);
}

// Inverse of DecodePower within the limits. A raw word below the bias was read as 0 and so goes
// back as the bias itself.
uint16_t EncodePower(uint16_t bhp) {
  return static_cast<uint16_t>(std::min(bhp, ENGINE_POWER_LIMIT) + ENGINE_POWER_BIAS);
}

// The member pointer chooses between the qualifying and the race figure, so both tables share one
// loop and one conversion.
void DecodePowerTable(const uint8_t* bytes, TeamRecord* teams, uint16_t TeamRecord::*field) {
  ByteCursor cursor = MakeCursor(bytes, TEAM_COUNT * 2);
  for (int t = 0; t < TEAM_COUNT; ++t) teams[t].*field = DecodePower(ReadU16(cursor));
}

void EncodePowerTable(const TeamRecord* teams, uint8_t* bytes, uint16_t TeamRecord::*field) {
  for (int t = 0; t < TEAM_COUNT; ++t) PutU16(bytes + 2 * t, EncodePower(teams[t].*field));
}

void DecodePowerQualifying(const uint8_t* b, TeamRecord* t) { DecodePowerTable(b, t, &TeamRecord::enginePowerQualifying); }
void DecodePowerRace(const uint8_t* b, TeamRecord* t) { DecodePowerTable(b, t, &TeamRecord::enginePowerRace); }
bool EncodePowerQualifying(const TeamRecord* t, uint8_t* b) {
  EncodePowerTable(t, b, &TeamRecord::enginePowerQualifying);
  return true;
}
bool EncodePowerRace(const TeamRecord* t, uint8_t* b) {
  EncodePowerTable(t, b, &TeamRecord::enginePowerRace);
  return true;
}

void DecodeFailure(const uint8_t* bytes, TeamRecord* teams) {
  ByteCursor cursor = MakeCursor(bytes, TEAM_COUNT * 2);
  // Each read moves the cursor on by one word, so the teams have to be visited in file order.
  for (int t = 0; t < TEAM_COUNT; ++t) teams[t].failureProbability = std::min(ReadU16(cursor), PERFORMANCE_LIMIT);
}

bool EncodeFailure(const TeamRecord* teams, uint8_t* bytes) {
  // Written without a limit, unlike the reading side: whoever sets the value keeps it within
  // PERFORMANCE_LIMIT.
  for (int t = 0; t < TEAM_COUNT; ++t) PutU16(bytes + 2 * t, teams[t].failureProbability);
  return true;
}

// --- Driver figures: per car a qualifying and a race u16 ----------------------------------------

void DecodePerformance(const uint8_t* bytes, TeamRecord* teams) {
  ByteCursor cursor = MakeCursor(bytes, CAR_COUNT * 4);
  for (int c = 0; c < CAR_COUNT; ++c) {
    DriverBlock& driver = DriverOf(teams, c);
    // The two reads depend on their order: the qualifying word stands at 4 * c and the race word
    // at 4 * c + 2, as EncodePerformance lays them out.
    driver.performanceQualifying = std::min(ReadU16(cursor), PERFORMANCE_LIMIT);
    driver.performanceRace = std::min(ReadU16(cursor), PERFORMANCE_LIMIT);
  }
}

bool EncodePerformance(const TeamRecord* teams, uint8_t* bytes) {
  for (int c = 0; c < CAR_COUNT; ++c) {
    PutU16(bytes + 4 * c, DriverOf(teams, c).performanceQualifying);
    PutU16(bytes + 4 * c + 2, DriverOf(teams, c).performanceRace);
  }
  return true;
}

// Abilities are signed in the car set: a raw word above 32767 reads as a negative value and is
// written back as the same word.
void DecodeAbility(const uint8_t* bytes, TeamRecord* teams) {
  ByteCursor cursor = MakeCursor(bytes, CAR_COUNT * 4);
  for (int c = 0; c < CAR_COUNT; ++c) {
    DriverBlock& driver = DriverOf(teams, c);
    driver.abilityQualifying = ReadI16(cursor);
    driver.abilityRace = ReadI16(cursor);
  }
}

bool EncodeAbility(const TeamRecord* teams, uint8_t* bytes) {
  for (int c = 0; c < CAR_COUNT; ++c) {
    // The cast keeps the bit pattern, so -1 is stored as 0xFFFF and ReadI16 returns it as -1.
    PutU16(bytes + 4 * c, static_cast<uint16_t>(DriverOf(teams, c).abilityQualifying));
    PutU16(bytes + 4 * c + 2, static_cast<uint16_t>(DriverOf(teams, c).abilityRace));
  }
  return true;
}

// --- Tyres: one word per team, two 16-bit tyre numbers side by side ------------------------------

void DecodeTyres(const uint8_t* bytes, TeamRecord* teams) {
  ByteCursor cursor = MakeCursor(bytes, TEAM_COUNT * 4);
  // Any word other than TYRE_WORD_MAKER_1 counts as maker 0, so an unknown one becomes
  // TYRE_WORD_MAKER_0 when the table is written again.
  for (int t = 0; t < TEAM_COUNT; ++t) teams[t].tyreMaker = ReadU32(cursor) == TYRE_WORD_MAKER_1 ? 1 : 0;
}

bool EncodeTyres(const TeamRecord* teams, uint8_t* bytes) {
  for (int t = 0; t < TEAM_COUNT; ++t)
    PutU32(bytes + 4 * t, teams[t].tyreMaker ? TYRE_WORD_MAKER_1 : TYRE_WORD_MAKER_0);
  return true;
}

// --- Pit-crew colours and the pit lane ---------------------------------------------------------

void DecodeColourTable(const uint8_t* bytes, TeamRecord* teams) {
  for (int t = 0; t < TEAM_COUNT; ++t) DecodePitCrewColours(bytes + 16 * t, teams[t].pitCrewColours);
}

bool EncodeColourTable(const TeamRecord* teams, uint8_t* bytes) {
  // The 16 bytes go out without conversion, so pitCrewColours has to hold them in the file's own
  // form.
  for (int t = 0; t < TEAM_COUNT; ++t) std::memcpy(bytes + 16 * t, teams[t].pitCrewColours, 16);
  return true;
}

void DecodePitOrder(const uint8_t* bytes, TeamRecord* teams) {
  // The input is const, so the order is validated in a local copy, and that same copy is then
  // applied to the teams.
  uint8_t order[TEAM_COUNT];
  std::memcpy(order, bytes, TEAM_COUNT);
  ValidatePitOrder(order);
  ApplyPitOrder(order, teams);
}

// The other encoders here return true in every case; this one passes on the result of
// EncodePitOrder, so it is the reason a caller has to look at the return value.
bool EncodePitOrderTable(const TeamRecord* teams, uint8_t* bytes) { return EncodePitOrder(teams, bytes); }

}  // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. GT_ENGINE_POWER stands in two entries, qualifying and race: a search by id has to go on
// after the first match. Each size has to equal the bytes its decoder reads and its encoder
// writes.
const std::vector<GameTable>& ExeGameTables() {
  static const std::vector<GameTable> tables = {
      {GT_DRIVER_NAMES, EXE_DRIVER_NAMES, DRIVER_NAMES_SIZE, DecodeDriverNames, EncodeDriverNames},
      {GT_TEAM_NAMES, EXE_TEAM_NAMES, TEAM_NAMES_SIZE, DecodeTeamNames, EncodeTeamNames},
      {GT_ENGINE_NAMES, EXE_ENGINE_NAMES, TEAM_NAMES_SIZE, DecodeEngineNames, EncodeEngineNames},
      {GT_CAR_NUMBERS, EXE_CAR_NUMBERS, CAR_COUNT, DecodeCarNumbers, EncodeCarNumbers},
      {GT_DRIVER_CODES, EXE_DRIVER_CODES, CAR_COUNT, DecodeDriverCodes, EncodeDriverCodes},
      {GT_ENGINE_POWER, EXE_POWER_QUALIFYING, TEAM_COUNT * 2, DecodePowerQualifying, EncodePowerQualifying},
      {GT_ENGINE_POWER, EXE_POWER_RACE, TEAM_COUNT * 2, DecodePowerRace, EncodePowerRace},
      {GT_DRIVER_PERFORMANCE, EXE_PERFORMANCE, CAR_COUNT * 4, DecodePerformance, EncodePerformance},
      {GT_DRIVER_ABILITY, EXE_ABILITY, CAR_COUNT * 4, DecodeAbility, EncodeAbility},
      {GT_FAILURE, EXE_FAILURE, TEAM_COUNT * 2, DecodeFailure, EncodeFailure},
      {GT_TYRES, EXE_TYRES, TEAM_COUNT * 4, DecodeTyres, EncodeTyres},
      {GT_PIT_CREW_COLOURS, EXE_PIT_CREW_COLOURS, PIT_CREW_COLOURS_SIZE, DecodeColourTable, EncodeColourTable},
      {GT_PIT_ORDER, EXE_PIT_ORDER, TEAM_COUNT, DecodePitOrder, EncodePitOrderTable},
  };
  return tables;
}

// Six of the executable's tables are in the save-state file as well; power, performance, ability,
// failure, pit-crew colours and pit order are listed for the executable only. The offset pairs
// here are indexed by layout, so saveStatus picks from them, not exeStatus.
const std::vector<GameTable>& SaveGameTables() {
  static const std::vector<GameTable> tables = {
      {GT_DRIVER_NAMES, SAVE_DRIVER_NAMES, DRIVER_NAMES_SIZE, DecodeDriverNames, EncodeDriverNames},
      {GT_TEAM_NAMES, SAVE_TEAM_NAMES, TEAM_NAMES_SIZE, DecodeTeamNames, EncodeTeamNames},
      {GT_ENGINE_NAMES, SAVE_ENGINE_NAMES, TEAM_NAMES_SIZE, DecodeEngineNames, EncodeEngineNames},
      {GT_CAR_NUMBERS, SAVE_CAR_NUMBERS, CAR_COUNT, DecodeCarNumbers, EncodeCarNumbers},
      {GT_DRIVER_CODES, SAVE_DRIVER_CODES, CAR_COUNT, DecodeDriverCodes, EncodeDriverCodes},
      {GT_TYRES, SAVE_TYRES, TEAM_COUNT * 4, DecodeTyres, EncodeTyres},
  };
  return tables;
}
