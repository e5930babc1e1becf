/*
 * Turns check-box numbers, names and the car set's state into a selection of one byte per box,
 * which tells an import or export what to move. ITEM_RUNS is expanded once into the list that
 * TransferBoxes shares, and the selection rules walk that list. SetImportOptions and
 * SetExportOptions fill an opening selection, LimitToEnabled strips the boxes a role does not
 * allow, and the counting functions read the result. For the command line, ParseTransferItems
 * tries each name as a data group first and as a graphics item next, setting the same bytes.
 * Callers supply arrays of TRANSFER_OPTIONS_SIZE bytes.
 */
#include "transfer/transfer_options.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "resources/ids_transfer.h"

namespace {

// A run of consecutive check-box numbers that share group, kind and variant. Box firstBox + i
// stands for index i, so the numbers within a run must stay gapless: IDC_TRANSFER_CAR_SOFTWARE + 3
// is the Software car of team 3.
struct ItemRun {
  int firstBox;
  int count;
  uint16_t group;
  TransferKind kind;
  GraphicsVariant variant;
};

// The box numbers index the option arrays directly, so each must stay below TRANSFER_OPTIONS_SIZE.
// Driver menus and rain tyres have a single run each, marked Hardware; SelectItemName ignores that
// mark for them.
constexpr ItemRun ITEM_RUNS[] = {
    {IDC_TRANSFER_CAR_SOFTWARE, TEAM_COUNT, TG_CARS_SOFTWARE, TK_CAR, VARIANT_SOFTWARE},
    {IDC_TRANSFER_CAR_HARDWARE, TEAM_COUNT, TG_CARS_HARDWARE, TK_CAR, VARIANT_HARDWARE},
    {IDC_TRANSFER_HELMETS_SOFTWARE, 1, TG_HELMETS_SOFTWARE, TK_HELMETS, VARIANT_SOFTWARE},
    {IDC_TRANSFER_HELMETS_HARDWARE, 1, TG_HELMETS_HARDWARE, TK_HELMETS, VARIANT_HARDWARE},
    {IDC_TRANSFER_TYRE_SOFTWARE, TYRE_SET_COUNT, TG_TYRES_SOFTWARE, TK_TYRE_TEXTURE, VARIANT_SOFTWARE},
    {IDC_TRANSFER_TYRE_HARDWARE, TYRE_SET_COUNT, TG_TYRES_HARDWARE, TK_TYRE_TEXTURE, VARIANT_HARDWARE},
    {IDC_TRANSFER_COCKPIT_SOFTWARE, TEAM_COUNT, TG_COCKPITS_SOFTWARE, TK_COCKPIT, VARIANT_SOFTWARE},
    {IDC_TRANSFER_COCKPIT_HARDWARE, TEAM_COUNT, TG_COCKPITS_HARDWARE, TK_COCKPIT, VARIANT_HARDWARE},
    {IDC_TRANSFER_PIT_CREW_SOFTWARE, TEAM_COUNT, TG_PIT_CREW_SOFTWARE, TK_PIT_CREW, VARIANT_SOFTWARE},
    {IDC_TRANSFER_PIT_CREW_HARDWARE, TEAM_COUNT, TG_PIT_CREW_HARDWARE, TK_PIT_CREW, VARIANT_HARDWARE},
    {IDC_TRANSFER_DRIVER_MENU, TEAM_COUNT, TG_DRIVER_MENUS, TK_DRIVER_MENU, VARIANT_HARDWARE},
    {DATA_GROUP_FIRST, DATA_GROUP_LAST - DATA_GROUP_FIRST + 1, TG_DATA, TK_DATA, VARIANT_SOFTWARE},
    {IDC_TRANSFER_PIT_STAND_SOFTWARE, 1, TG_PIT_STAND_SOFTWARE, TK_PIT_STAND, VARIANT_SOFTWARE},
    {IDC_TRANSFER_PIT_STAND_HARDWARE, 1, TG_PIT_STAND_HARDWARE, TK_PIT_STAND, VARIANT_HARDWARE},
    {IDC_TRANSFER_RAIN_TYRE, TYRE_SET_COUNT, TG_RAIN_TYRES, TK_RAIN_TYRE, VARIANT_HARDWARE},
};

std::vector<TransferBox> BuildBoxes() {
  std::vector<TransferBox> boxes;
  for (const ItemRun& run : ITEM_RUNS)
    for (int i = 0; i < run.count; ++i)
      boxes.push_back(TransferBox{run.firstBox + i, run.group, run.kind, i, run.variant});
  return boxes;
}

// Ties a data box to its command-line name and its tables. SelectDataName matches the name
// exactly, and the help text and TransferBoxName print it, so a renaming shows in all three.
struct DataGroupName {
  int box;
  const char* name;
  GameTableSet tables;
};

constexpr DataGroupName DATA_GROUPS[] = {
    {800, "team-names", GT_TEAM_NAMES | GT_ENGINE_NAMES},
    {801, "car-performance", GT_ENGINE_POWER | GT_FAILURE},
    {802, "car-numbers", GT_CAR_NUMBERS},
    {803, "driver-names", GT_DRIVER_NAMES},
    {804, "driver-performance", GT_DRIVER_PERFORMANCE | GT_DRIVER_ABILITY},
    {805, "driver-codes", GT_DRIVER_CODES},
    {806, "tyres", GT_TYRES},
    {807, "crew-colours", GT_PIT_CREW_COLOURS},
    {808, "pit-order", GT_PIT_ORDER},
    {809, "number-placement", 0},
    {810, "season", 0},
};

struct KindName {
  TransferKind kind;
  const char* name;
  int count;  // indexes 0..count-1
};

// The counts bound the indexes the parser accepts and must match the runs of the same kind in
// ITEM_RUNS. TK_DATA is absent, so data groups cannot be chosen in the kind:index form.
constexpr KindName KIND_NAMES[] = {
    {TK_CAR, "car", TEAM_COUNT},           {TK_COCKPIT, "cockpit", TEAM_COUNT},
    {TK_PIT_CREW, "crew", TEAM_COUNT},     {TK_DRIVER_MENU, "menu", TEAM_COUNT},
    {TK_HELMETS, "helmets", 1},            {TK_TYRE_TEXTURE, "tyre", TYRE_SET_COUNT},
    {TK_RAIN_TYRE, "rain", TYRE_SET_COUNT}, {TK_PIT_STAND, "stand", 1},
};

const KindName* FindKind(const std::string& name) {
  for (const KindName& kind : KIND_NAMES)
    if (name == kind.name) return &kind;
  return nullptr;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline yields no part after a trailing separator, so the empty one is added by hand: "teams,"
  // gives "teams" and "", and ParseTransferItems then reports the empty name. Empty text gives no
  // parts.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

// Accepts plain decimal digits below `limit`. Three digits at most keep the number within 999, so
// atoi cannot overflow. `value` is also written when the number is too large, so use it only after
// a true result.
bool ParseIndex(const std::string& text, int limit, int& value) {
  if (text.empty() || text.size() > 3) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  value = std::atoi(text.c_str());
  return value < limit;
}

// "3", "0-10", "all" -> first and last index.
bool ParseIndexes(const std::string& text, int count, int& first, int& last) {
  if (text.empty() || text == "all") {
    first = 0;
    last = count - 1;
    return true;
  }
  // "0-10" splits at position 1 into "0" and "10", which passes for a count of 11. An open range
  // such as "3-" fails on its empty part, and a reversed one such as "5-2" fails on the final
  // comparison.
  const size_t dash = text.find('-');
  if (dash == std::string::npos) {
    if (!ParseIndex(text, count, first)) return false;
    last = first;
    return true;
  }
  return ParseIndex(text.substr(0, dash), count, first) && ParseIndex(text.substr(dash + 1), count, last) &&
         first <= last;
}

// Sets bytes only when the name matches, so a false result leaves `options` untouched for
// SelectItemName to try.
bool SelectDataName(const std::string& name, uint8_t* options) {
  for (const DataGroupName& group : DATA_GROUPS)
    if (name == group.name) {
      options[group.box] = 1;
      return true;
    }
  // Together the two lists cover boxes 800 to 808. Number placement and season need their own name
  // or "data".
  static const int TEAMS[] = {800, 801, 802, 806, 807, 808};
  static const int DRIVERS[] = {803, 804, 805};
  if (name == "teams") {
    for (int box : TEAMS) options[box] = 1;
    return true;
  }
  if (name == "drivers") {
    for (int box : DRIVERS) options[box] = 1;
    return true;
  }
  if (name == "data") {
    for (int box = DATA_GROUP_FIRST; box <= DATA_GROUP_LAST; ++box) options[box] = 1;
    return true;
  }
  return false;
}

bool SelectItemName(const std::string& item, uint8_t* options) {
  const std::vector<std::string> parts = Split(item, ':');
  if (parts.empty() || parts.size() > 3) return false;
  const KindName* kind = FindKind(parts[0]);
  if (!kind) return false;
  // Missing indexes mean all and a missing variant means both. An empty index part also means all,
  // as in "car::software", but an empty variant part is refused below.
  std::string indexes = parts.size() >= 2 ? parts[1] : "all";
  std::string variant = parts.size() == 3 ? parts[2] : "both";
  // "helmets:hardware": a kind without indexes may name its variant second.
  if (parts.size() == 2 && (parts[1] == "software" || parts[1] == "hardware" || parts[1] == "both")) {
    variant = parts[1];
    indexes = "all";
  }
  int first = 0, last = 0;
  if (!ParseIndexes(indexes, kind->count, first, last)) return false;
  if (variant != "software" && variant != "hardware" && variant != "both") return false;
  bool any = false;
  for (const TransferBox& box : TransferBoxes()) {
    if (box.kind != kind->kind || box.index < first || box.index > last) continue;
    // Driver menus and rain tyres have one box per index, so the variant does not filter them:
    // "menu:3:software" still selects menu 3.
    const bool single = box.kind == TK_DRIVER_MENU || box.kind == TK_RAIN_TYRE;
    if (!single && variant == "software" && box.variant != VARIANT_SOFTWARE) continue;
    if (!single && variant == "hardware" && box.variant != VARIANT_HARDWARE) continue;
    options[box.box] = 1;
    any = true;
  }
  return any;
}

}  // namespace

// The list is built on first use and not changed afterwards, so references to it and pointers from
// FindTransferBox stay valid while the program runs.
const std::vector<TransferBox>& TransferBoxes() {
  static const std::vector<TransferBox> boxes = BuildBoxes();
  return boxes;
}

std::vector<TransferBox> TransferItemBoxes() {
  std::vector<TransferBox> items;
  for (const TransferBox& box : TransferBoxes())
    if (box.kind != TK_DATA) items.push_back(box);
  return items;
}

const TransferBox* FindTransferBox(int number) {
  for (const TransferBox& box : TransferBoxes())
    if (box.box == number) return &box;
  return nullptr;
}

// Returns 0 for an unknown number as well as for a group without tables, so the result does not
// tell the two apart.
GameTableSet DataGroupTables(int box) {
  for (const DataGroupName& group : DATA_GROUPS)
    if (group.box == box) return group.tables;
  return 0;
}

GameTableSet SelectedGameTables(const uint8_t* options) {
  GameTableSet set = 0;
  // Merges the table bits of the selected groups: boxes 800 and 806 together give GT_TEAM_NAMES |
  // GT_ENGINE_NAMES | GT_TYRES.
  for (int box = DATA_GROUP_FIRST; box < DATA_GROUP_NUMBER_PLACEMENT; ++box)
    if (options[box]) set |= DataGroupTables(box);
  return set;
}

const std::vector<QuickBox>& QuickBoxes() {
  // The group bit links a quick box to the TransferBox entries that carry the same bit. Helmets,
  // tyres, rain tyres and pit stands have no quick box.
  static const std::vector<QuickBox> boxes = {
      {7000, TG_CARS_HARDWARE},     {7001, TG_CARS_SOFTWARE},     {7002, TG_COCKPITS_HARDWARE},
      {7003, TG_COCKPITS_SOFTWARE}, {7004, TG_PIT_CREW_HARDWARE}, {7005, TG_PIT_CREW_SOFTWARE},
      {7006, TG_DRIVER_MENUS},      {7007, TG_DATA},
  };
  return boxes;
}

SlotRef TransferBoxSlot(AppState& app, const TransferBox& box) {
  switch (box.kind) {
    case TK_CAR: return CarSlotRef(app, box.index, box.variant);
    case TK_COCKPIT: return CockpitSlotRef(app, box.index, box.variant);
    case TK_PIT_CREW: return PitCrewSlotRef(app, box.index, box.variant);
    case TK_DRIVER_MENU: return DriverMenuSlotRef(app, box.index);
    case TK_PIT_STAND: return PitStandSlotRef(app, box.variant);
    case TK_TYRE_TEXTURE: return TyreTextureSlotRef(app, box.index, box.variant);
    case TK_RAIN_TYRE: return RainTyreSlotRef(app, box.index);
    // These kinds have no slot and fall through to the empty SlotRef, so callers must test `state`
    // before reading through it.
    case TK_HELMETS:
    case TK_DATA: break;
  }
  return SlotRef{};
}

// Data groups count as filled without a look at the car set, and helmets have one flag per variant
// instead of a slot. A slot without a state pointer counts as empty.
bool TransferBoxHasContent(AppState& app, const TransferBox& box) {
  if (box.kind == TK_DATA) return true;
  if (box.kind == TK_HELMETS) return app.helmetsPresent[box.variant] != 0;
  const SlotRef slot = TransferBoxSlot(app, box);
  return slot.state && *slot.state != SLOT_EMPTY;
}

bool TransferBoxIsGameSlot(AppState& app, const TransferBox& box) {
  if (box.kind == TK_DATA || box.kind == TK_HELMETS) return false;
  const SlotRef slot = TransferBoxSlot(app, box);
  return slot.state && *slot.state == SLOT_GAME;
}

// An empty slot can be imported into, whereas ExportBoxEnabled also asks for content.
bool ImportBoxEnabled(AppState& app, const TransferBox& box) { return !TransferBoxIsGameSlot(app, box); }

bool ExportBoxEnabled(AppState& app, const TransferBox& box) {
  // Both tests are needed, because a slot in state SLOT_GAME counts as content too.
  return TransferBoxHasContent(app, box) && !TransferBoxIsGameSlot(app, box);
}

void SetImportOptions(uint8_t* options) {
  std::memset(options, 0, TRANSFER_OPTIONS_SIZE);
  for (const TransferBox& box : TransferBoxes()) options[box.box] = 1;
}

void SetExportOptions(AppState& app, uint8_t* options) {
  std::memset(options, 0, TRANSFER_OPTIONS_SIZE);
  for (const TransferBox& box : TransferBoxes())
    options[box.box] = TransferBoxHasContent(app, box) ? 1 : 0;
  // The loop has just switched this box on, as data groups count as content, so the placement rule
  // must come after it.
  options[DATA_GROUP_NUMBER_PLACEMENT] = PlacementTeams(app).empty() ? 0 : 1;
}

std::vector<int> PlacementTeams(const AppState& app) {
  std::vector<int> teams;
  for (int t = 0; t < TEAM_COUNT; ++t)
    if (app.teams[t].numberPlacementSet != 0) teams.push_back(t);
  return teams;
}

// A selection of data groups alone gives 0 here while AnythingSelected returns true, so 0 does not
// mean that there is nothing to do.
int CountSelectedItems(const uint8_t* options) {
  int count = 0;
  for (const TransferBox& box : TransferBoxes())
    if (box.kind != TK_DATA && options[box.box]) ++count;
  return count;
}

bool AnythingSelected(const uint8_t* options) {
  for (const TransferBox& box : TransferBoxes())
    if (options[box.box]) return true;
  return false;
}

// Clears bytes but sets none, so it can only narrow a selection. Data groups pass unchanged in
// both roles.
void LimitToEnabled(AppState& app, bool exportRole, uint8_t* options) {
  for (const TransferBox& box : TransferBoxes()) {
    const bool enabled = exportRole ? ExportBoxEnabled(app, box) : ImportBoxEnabled(app, box);
    if (!enabled) options[box.box] = 0;
  }
}

bool ParseTransferItems(const std::string& text, uint8_t* options, std::string& error) {
  // Earlier choices are dropped, then the names add up; naming a box twice does no harm. On
  // failure the names before the bad one stay selected, so the bytes must not be used: "teams,foo"
  // leaves the six team groups on.
  std::memset(options, 0, TRANSFER_OPTIONS_SIZE);
  if (text.empty()) {
    error = "(empty name)";
    return false;
  }
  for (const std::string& name : Split(text, ',')) {
    if (SelectDataName(name, options) || SelectItemName(name, options)) continue;
    error = name.empty() ? std::string("(empty name)") : name;
    return false;
  }
  return true;
}

std::string TransferItemsHelp() {
  std::string help =
      "ITEMS: comma-separated names.\n"
      "  data groups: data (all), teams, drivers,";
  // The data names follow DATA_GROUPS, but the kinds and index ranges below are fixed text and
  // must be updated by hand along with KIND_NAMES.
  for (const DataGroupName& group : DATA_GROUPS) help += std::string(" ") + group.name;
  help +=
      "\n  graphics: KIND[:INDEXES][:VARIANT] with KIND car, cockpit, crew, menu (teams 0-10),\n"
      "    tyre, rain (tyre sets 0-1), helmets, stand; INDEXES N, N-M or all (default);\n"
      "    VARIANT software, hardware or both (default). Example: teams,drivers,season,car:0-10:software,menu:3\n";
  return help;
}

std::string TransferBoxName(const TransferBox& box) {
  if (box.kind == TK_DATA) {
    for (const DataGroupName& group : DATA_GROUPS)
      if (group.box == box.box) return group.name;
    return "data";
  }
  std::string name;
  for (const KindName& kind : KIND_NAMES)
    if (kind.kind == box.kind) name = kind.name;
  // Leaves out the parts that tell nothing for the kind, and ParseTransferItems reads the name
  // back to the same box: team 3's Software car gives "car:3:software", its driver menu "menu:3",
  // the Software helmets "helmets:software".
  if (box.kind != TK_HELMETS && box.kind != TK_PIT_STAND) name += ":" + std::to_string(box.index);
  if (box.kind != TK_DRIVER_MENU && box.kind != TK_RAIN_TYRE)
    name += box.variant == VARIANT_SOFTWARE ? ":software" : ":hardware";
  return name;
}
