#pragma once
// The transfer dialog's selection: one option byte per check-box number (1 = selected), the item
// boxes with their groups and car-set fields, the data groups, and the rules that fill the bytes
// for the import and the export. Portable: the dialog, the workers and the command line share it.
#include <cstdint>
#include <string>
#include <vector>

#include "document/app_state.h"
#include "document/slots.h"
#include "game/game_tables.h"

// Group bits of the item table.
constexpr uint16_t TG_CARS_SOFTWARE = 0x0001;
constexpr uint16_t TG_CARS_HARDWARE = 0x0002;
constexpr uint16_t TG_HELMETS_SOFTWARE = 0x0004;
constexpr uint16_t TG_HELMETS_HARDWARE = 0x0008;
constexpr uint16_t TG_TYRES_SOFTWARE = 0x0010;
constexpr uint16_t TG_TYRES_HARDWARE = 0x0020;
constexpr uint16_t TG_COCKPITS_SOFTWARE = 0x0040;
constexpr uint16_t TG_COCKPITS_HARDWARE = 0x0080;
constexpr uint16_t TG_PIT_CREW_SOFTWARE = 0x0100;
constexpr uint16_t TG_PIT_CREW_HARDWARE = 0x0200;
constexpr uint16_t TG_DRIVER_MENUS = 0x0400;
constexpr uint16_t TG_DATA = 0x0800;
constexpr uint16_t TG_PIT_STAND_SOFTWARE = 0x1000;
constexpr uint16_t TG_PIT_STAND_HARDWARE = 0x2000;
constexpr uint16_t TG_RAIN_TYRES = 0x4000;
constexpr uint16_t TG_ALL = 32767;

// What an item box moves.
enum TransferKind : int {
  TK_CAR,
  TK_HELMETS,
  TK_TYRE_TEXTURE,
  TK_COCKPIT,
  TK_PIT_CREW,
  TK_DRIVER_MENU,
  TK_PIT_STAND,
  TK_RAIN_TYRE,
  TK_DATA,
};

struct TransferBox {
  int box;          // check-box number
  uint16_t group;   // TG_ bit
  TransferKind kind;
  int index;        // team, tyre set, or 0
  GraphicsVariant variant;
};

// Every item box and data-group box, in box-number order within each run of the item table.
const std::vector<TransferBox>& TransferBoxes();
// The item boxes only (no data groups).
std::vector<TransferBox> TransferItemBoxes();
// The box, or null when the number is no box of the dialog.
const TransferBox* FindTransferBox(int box);

// The data-group boxes 800..810 in the order of the dialog, and the tables each selects (809 and
// 810 select none: the number placement and the season settings are moved apart).
constexpr int DATA_GROUP_FIRST = 800;
constexpr int DATA_GROUP_LAST = 810;
constexpr int DATA_GROUP_NUMBER_PLACEMENT = 809;
constexpr int DATA_GROUP_SEASON = 810;
GameTableSet DataGroupTables(int box);
// The GameTableSet of the selected boxes 800..808 (empty when none is selected).
GameTableSet SelectedGameTables(const uint8_t* options);

// The quick boxes 7000..7007 and their groups.
struct QuickBox {
  int box;
  uint16_t group;
};
const std::vector<QuickBox>& QuickBoxes();

// The slot of an item box (null members for helmets and data groups).
SlotRef TransferBoxSlot(AppState& app, const TransferBox& box);
// The item's car-set field holds something: a non-empty slot, or the helmet flag set.
bool TransferBoxHasContent(AppState& app, const TransferBox& box);
// The item's slot is SLOT_GAME (never for helmets and data groups).
bool TransferBoxIsGameSlot(AppState& app, const TransferBox& box);

// The opening selection of the import: every item and data group selected.
void SetImportOptions(uint8_t* options);
// The opening selection of the export: an item exactly when it has content and its slot is not
// SLOT_GAME (the game already holds it); every data group.
// The number placement ("Position numéro voitures") is preselected only when some team's placement
// was set (PlacementTeams); an export writes the placement of those teams only.
void SetExportOptions(AppState& app, uint8_t* options);
// The teams (0..10) whose number placement came from the game, a car-set file or the user.
std::vector<int> PlacementTeams(const AppState& app);
// The same rules without the data groups, as the dialog preselects only enabled boxes.
bool ExportBoxEnabled(AppState& app, const TransferBox& box);
bool ImportBoxEnabled(AppState& app, const TransferBox& box);

inline bool Selected(const uint8_t* options, int box) {
  return box >= 0 && box < static_cast<int>(TRANSFER_OPTIONS_SIZE) && options[box] != 0;
}
// Selected item boxes (the progress total; data groups do not count).
int CountSelectedItems(const uint8_t* options);
// Any item or data group selected.
bool AnythingSelected(const uint8_t* options);
// Keeps only boxes that are enabled in the role: a selection made by hand (the command line)
// cannot select what the dialog would have disabled.
void LimitToEnabled(AppState& app, bool exportRole, uint8_t* options);

// --- Selections by name (the command line) ------------------------------------------------------

// "teams,drivers,season,car:0-10:software,menu:3" -> option bytes. Names: the data groups
// (team-names, car-performance, car-numbers, number-placement, tyres, driver-names,
// driver-performance, driver-codes, crew-colours, pit-order, season; "data" for all of them,
// "teams" for team-names + car-performance + car-numbers + tyres + crew-colours + pit-order,
// "drivers" for the three driver groups) and the items kind[:indexes][:variant] with kind car,
// cockpit, crew, menu, helmets, tyre, rain, stand, indexes "3", "0-10" or "all", variant
// software, hardware or both (the default). Unknown names fail with the name in `error`.
bool ParseTransferItems(const std::string& text, uint8_t* options, std::string& error);
// The help text listing those names.
std::string TransferItemsHelp();
// A short name of a box for listings ("car:3:software", "team-names").
std::string TransferBoxName(const TransferBox& box);
