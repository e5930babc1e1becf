// The identity checks of the game's team and driver tables.
#include "game/table_identity.h"

#include <cstdint>

#include "game/game_exe.h"
#include "game/game_layout.h"
#include "platform/file_system.h"
#include "resources/ids_install.h"

namespace {

// Reads each team and driver table listed in RULES from the executable or the save-state file and
// tests whether its bytes have the form expected there. The two list functions walk RULES and hand
// each row to Check, which picks the offset for the build, reads the bytes and calls the row's
// predicate. The predicates run only on a completely read table, and they rely on the row's size
// to match their field width. ExeTablesUnlikeTheGame folds the executable's results into a bit
// set. Nothing is kept between calls, so each call reads the tables again.
constexpr int CARS = 22;
constexpr int TEAMS = 11;
constexpr size_t DRIVER_NAME_FIELD = 24;
constexpr size_t TEAM_NAME_FIELD = 13;
// Each of these entries allows one extra value of its own: 160 passes at entry 11 but not at entry
// 12.
constexpr uint8_t PIT_COLOUR_SPECIAL[5] = {160, 176, 208, 224, 240};  // entries 11..15

uint16_t U16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
// The high half is widened before the shift; as a plain int, a half of 0x8000 or more would be
// shifted into the sign bit.
uint32_t U32(const uint8_t* at) { return U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16; }

// Text of printable Windows-1252 characters ended by a NUL inside each field.
bool NamesLookRight(const std::vector<uint8_t>& b, size_t field) {
  // The block must be a whole number of fields, or the last field would be read past the end;
  // RULES builds the sizes as count times field, such as 22 * 24 = 528.
  for (size_t start = 0; start < b.size(); start += field) {
    bool ended = false;
    for (size_t i = 0; i < field && !ended; ++i) {
      const uint8_t c = b[start + i];
      // The scan of a field stops at its NUL, so bytes left over behind it are not judged, and an
      // empty name passes.
      if (c == 0) ended = true;
      else if (c < 0x20 || c == 0x7F) return false;
    }
    // A 24-byte field therefore holds at most 23 characters.
    if (!ended) return false;
  }
  return true;
}

// Both limits are inclusive, and one word outside them fails the table.
bool WordsWithin(const std::vector<uint8_t>& b, uint16_t low, uint16_t high) {
  for (size_t i = 0; i + 1 < b.size(); i += 2)
    if (U16(&b[i]) < low || U16(&b[i]) > high) return false;
  return true;
}

bool CarNumbersLookRight(const std::vector<uint8_t>& b) {
  // Only the upper limit is tested, so 0 passes.
  for (uint8_t n : b)
    if (n > CAR_NUMBER_LIMIT) return false;
  return true;
}

// The code's low seven bits are a car's number 1..22; the top bit is the "S" flag.
bool DriverCodesLookRight(const std::vector<uint8_t>& b) {
  // The mask drops the flag before the range test: 0x81 counts as 1 and passes, while 0x80 counts
  // as 0 and 0x17 as 23, and both fail.
  for (uint8_t c : b)
    if ((c & 0x7F) < 1 || (c & 0x7F) > CARS) return false;
  return true;
}

bool TyresLookRight(const std::vector<uint8_t>& b) {
  for (size_t i = 0; i + 3 < b.size(); i += 4)
    if (U32(&b[i]) != TYRE_WORD_MAKER_0 && U32(&b[i]) != TYRE_WORD_MAKER_1) return false;
  return true;
}

bool PitColoursLookRight(const std::vector<uint8_t>& b) {
  for (size_t i = 0; i < b.size(); ++i) {
    // Each team has a run of 16 bytes, so byte 27 is entry 11 of the second team.
    const size_t entry = i % 16;
    const uint8_t v = b[i];
    const bool inRange = v >= PIT_CREW_COLOUR_MIN && v <= PIT_CREW_COLOUR_MAX;
    // The test for entry 11 must come first: entry is unsigned, and subtracting 11 from a smaller
    // one would wrap to a huge index.
    if (!inRange && !(entry >= 11 && v == PIT_COLOUR_SPECIAL[entry - 11])) return false;
  }
  return true;
}

bool PitOrderLooksRight(const std::vector<uint8_t>& b) {
  uint8_t order[TEAM_COUNT];
  // Needs TEAM_COUNT bytes in b, which is the size its row in RULES asks for.
  for (int i = 0; i < TEAM_COUNT; ++i) order[i] = b[static_cast<size_t>(i)];
  return ValidatePitOrder(order);
}

struct TableRule {
  GameTableSet table;
  const char* name;
  unsigned label;
  BuildOffsets exe;
  BuildOffsets save;  // {0, 0}: no save-state table
  // Bytes to read, and the exact length the predicate receives.
  size_t size;
  bool (*looksRight)(const std::vector<uint8_t>&);
};

// The predicate pointer takes only the bytes, so small wrappers like this one bind the field width
// or the limits.
bool DriverNames(const std::vector<uint8_t>& b) { return NamesLookRight(b, DRIVER_NAME_FIELD); }
bool TeamNames(const std::vector<uint8_t>& b) { return NamesLookRight(b, TEAM_NAME_FIELD); }
// Stored power words carry a bias, so a word below the bias fails just as one above the limit
// does.
bool Power(const std::vector<uint8_t>& b) { return WordsWithin(b, ENGINE_POWER_BIAS, ENGINE_POWER_BIAS + ENGINE_POWER_LIMIT); }
bool Performance(const std::vector<uint8_t>& b) { return WordsWithin(b, 0, PERFORMANCE_LIMIT); }
// Abilities are read into signed fields as they are: any value is the game's.
bool Ability(const std::vector<uint8_t>&) { return true; }

// The order of the rows is the order of the results. Engine power has two rows with the same GT_
// bit, so that bit alone does not tell which of the two tables a result is about.
const TableRule RULES[] = {
    {GT_DRIVER_NAMES, "driver names", IDS_TABLE_DRIVER_NAMES, EXE_DRIVER_NAMES, SAVE_DRIVER_NAMES, CARS * DRIVER_NAME_FIELD, DriverNames},
    {GT_TEAM_NAMES, "team names", IDS_TABLE_TEAM_NAMES, EXE_TEAM_NAMES, SAVE_TEAM_NAMES, TEAMS * TEAM_NAME_FIELD, TeamNames},
    {GT_ENGINE_NAMES, "engine names", IDS_TABLE_ENGINE_NAMES, EXE_ENGINE_NAMES, SAVE_ENGINE_NAMES, TEAMS * TEAM_NAME_FIELD, TeamNames},
    {GT_CAR_NUMBERS, "car numbers", IDS_TABLE_CAR_NUMBERS, EXE_CAR_NUMBERS, SAVE_CAR_NUMBERS, CARS, CarNumbersLookRight},
    {GT_DRIVER_CODES, "driver codes", IDS_TABLE_DRIVER_CODES, EXE_DRIVER_CODES, SAVE_DRIVER_CODES, CARS, DriverCodesLookRight},
    {GT_ENGINE_POWER, "engine power (qualifying)", IDS_TABLE_POWER_QUALIFYING, EXE_POWER_QUALIFYING, {{0, 0}}, TEAMS * 2, Power},
    {GT_ENGINE_POWER, "engine power (race)", IDS_TABLE_POWER_RACE, EXE_POWER_RACE, {{0, 0}}, TEAMS * 2, Power},
    {GT_DRIVER_PERFORMANCE, "driver performance", IDS_TABLE_PERFORMANCE, EXE_PERFORMANCE, {{0, 0}}, CARS * 4, Performance},
    {GT_DRIVER_ABILITY, "driver ability", IDS_TABLE_ABILITY, EXE_ABILITY, {{0, 0}}, CARS * 4, Ability},
    {GT_FAILURE, "failure probability", IDS_TABLE_FAILURE, EXE_FAILURE, {{0, 0}}, TEAMS * 2, Performance},
    {GT_TYRES, "tyres", IDS_TABLE_TYRES, EXE_TYRES, SAVE_TYRES, TEAMS * 4, TyresLookRight},
    {GT_PIT_CREW_COLOURS, "pit-crew colours", IDS_TABLE_PIT_CREW_COLOURS, EXE_PIT_CREW_COLOURS, {{0, 0}}, TEAMS * 16, PitColoursLookRight},
    {GT_PIT_ORDER, "pit-lane order", IDS_TABLE_PIT_ORDER, EXE_PIT_ORDER, {{0, 0}}, TEAM_COUNT, PitOrderLooksRight},
};

TableIdentity Check(const std::string& path, const TableRule& rule, bool save, int index) {
  TableIdentity t;
  t.table = rule.table;
  t.name = rule.name;
  t.label = rule.label;
  t.inSaveFile = save;
  // The low bit selects one of the two builds' offsets and keeps the index inside the pair; the
  // callers have already turned negative statuses away.
  t.offset = (save ? rule.save : rule.exe).offset[index & 1];
  std::vector<uint8_t> bytes(rule.size);
  t.readable = ReadFileRange(path, t.offset, bytes.data(), bytes.size());
  // An unread table is never judged: it comes back with both flags false, which callers must tell
  // apart from a table that was read and looks wrong.
  t.looksRight = t.readable && rule.looksRight(bytes);
  return t;
}

}  // namespace

std::vector<TableIdentity> CheckExeTableIdentity(const std::string& gameFolder, GameExeStatus build) {
  std::vector<TableIdentity> tables;
  // A negative status names no build to take offsets from, so the list is empty.
  if (build < 0) return tables;
  const std::string path = GameExePath(gameFolder);
  for (const TableRule& rule : RULES) tables.push_back(Check(path, rule, false, build));
  return tables;
}

std::vector<TableIdentity> CheckSaveTableIdentity(const std::string& gameFolder, SaveGameStatus layout) {
  std::vector<TableIdentity> tables;
  if (layout < 0) return tables;
  const std::string path = GameSavePath(gameFolder);
  // The first offset alone decides whether a table has a save-state copy, so a row needs a nonzero
  // first offset to be checked for either layout.
  for (const TableRule& rule : RULES)
    if (rule.save.offset[0] != 0) tables.push_back(Check(path, rule, true, layout));
  return tables;
}

GameTableSet ExeTablesUnlikeTheGame(const std::string& gameFolder, GameExeStatus build, GameTableSet set) {
  // Stays 0 for a negative build as well, because the list is then empty; 0 alone does not prove
  // that tables were examined.
  GameTableSet unlike = 0;
  for (const TableIdentity& t : CheckExeTableIdentity(gameFolder, build))
    if ((t.table & set) && t.readable && !t.looksRight) unlike |= t.table;
  return unlike;
}
