// The transfer dialog's selection rules: the item table, the opening selections of both roles,
// the data groups' tables and the names of the command line.
#include <gtest/gtest.h>

#include <set>

#include "transfer_fixture.h"

using TransferOptionsTest = TransferTest;

// A set collects the box numbers, and insert reports false for a repeated one, which names the
// duplicate at once.
TEST(TransferItemTable, EveryBoxOnceWithItsGroupAndNoneBeyondTheOptionBytes) {
  std::set<int> seen;
  int items = 0;
  for (const TransferBox& box : TransferBoxes()) {
    EXPECT_TRUE(seen.insert(box.box).second) << box.box;
    // The box number is the index into the option bytes, so a number at or above the size would
    // reach past the array.
    EXPECT_LT(box.box, static_cast<int>(TRANSFER_OPTIONS_SIZE));
    if (box.kind != TK_DATA) ++items;
  }
  // 11 teams x (2 cars + 2 cockpits + 2 crews + menu) + 2 helmets + 2 x 3 tyres + 2 stands.
  EXPECT_EQ(items, 11 * 7 + 2 + 6 + 2);
  // 87 items and the 11 data groups 800 to 810 make 98 distinct numbers.
  EXPECT_EQ(seen.size(), static_cast<size_t>(items + 11));
  struct Case {
    int box;
    uint16_t group;
    TransferKind kind;
    int index;
    GraphicsVariant variant;
  };
  // The numbers follow no single formula. A Hardware car is 200 + team and a Hardware cockpit 350
  // + team, while the Hardware crews (320 + team) lie below the Software crews, which start at
  // 370.
  const Case cases[] = {
      {100, TG_CARS_SOFTWARE, TK_CAR, 0, VARIANT_SOFTWARE},      {210, TG_CARS_HARDWARE, TK_CAR, 10, VARIANT_HARDWARE},
      {111, TG_HELMETS_SOFTWARE, TK_HELMETS, 0, VARIANT_SOFTWARE}, {213, TG_TYRES_HARDWARE, TK_TYRE_TEXTURE, 1, VARIANT_HARDWARE},
      {305, TG_COCKPITS_SOFTWARE, TK_COCKPIT, 5, VARIANT_SOFTWARE}, {360, TG_COCKPITS_HARDWARE, TK_COCKPIT, 10, VARIANT_HARDWARE},
      {370, TG_PIT_CREW_SOFTWARE, TK_PIT_CREW, 0, VARIANT_SOFTWARE}, {330, TG_PIT_CREW_HARDWARE, TK_PIT_CREW, 10, VARIANT_HARDWARE},
      {253, TG_DRIVER_MENUS, TK_DRIVER_MENU, 3, VARIANT_HARDWARE}, {214, TG_PIT_STAND_HARDWARE, TK_PIT_STAND, 0, VARIANT_HARDWARE},
      {313, TG_RAIN_TYRES, TK_RAIN_TYRE, 1, VARIANT_HARDWARE},    {810, TG_DATA, TK_DATA, 10, VARIANT_SOFTWARE},
  };
  for (const Case& c : cases) {
    const TransferBox* box = FindTransferBox(c.box);
    // Has to stop the test here, since the checks below dereference the pointer.
    ASSERT_NE(box, nullptr) << c.box;
    EXPECT_EQ(box->group, c.group) << c.box;
    EXPECT_EQ(box->kind, c.kind) << c.box;
    EXPECT_EQ(box->index, c.index) << c.box;
    // The variant given for the data case only fills the field; it is not compared.
    if (c.kind != TK_DATA) {
      EXPECT_EQ(box->variant, c.variant) << c.box;
    }
  }
  EXPECT_EQ(FindTransferBox(7000), nullptr);
  // 311 falls in the gap between the last Software cockpit, 310, and the first rain tyre, 312.
  EXPECT_EQ(FindTransferBox(311), nullptr);
}

TEST(TransferItemTable, DataGroupsSelectTheirTables) {
  uint8_t options[TRANSFER_OPTIONS_SIZE] = {};
  EXPECT_EQ(SelectedGameTables(options), 0u);
  // One group can stand for several tables: these two boxes together give four table bits.
  options[800] = options[804] = 1;
  EXPECT_EQ(SelectedGameTables(options), GT_TEAM_NAMES | GT_ENGINE_NAMES | GT_DRIVER_PERFORMANCE | GT_DRIVER_ABILITY);
  for (int box = 800; box <= 810; ++box) options[box] = 1;
  EXPECT_EQ(SelectedGameTables(options), GT_ALL & ~GameTableSet{0x0040}) << "bit 0x0040 names no table";
  EXPECT_EQ(DataGroupTables(801), GT_ENGINE_POWER | GT_FAILURE);
  // Number placement (809) and the season (810) have transfer operations of their own, so
  // selecting them adds no table bit.
  EXPECT_EQ(DataGroupTables(809), 0u);
  EXPECT_EQ(DataGroupTables(810), 0u);
}

TEST_F(TransferOptionsTest, ExportPreselectsWhatHasContentAndLeavesGameSlotsOut) {
  // Left uninitialised, so SetExportOptions has to write each byte the checks read.
  uint8_t options[TRANSFER_OPTIONS_SIZE];
  SetExportOptions(app, options);
  EXPECT_EQ(CountSelectedItems(options), 0) << "a new car set has no graphics";
  for (int box = 800; box <= 810; ++box) EXPECT_EQ(options[box], box == 809 ? 0 : 1) << box;
  // Data groups count here but not in CountSelectedItems, which gave 0 with ten of them selected.
  EXPECT_TRUE(AnythingSelected(options));
  EXPECT_TRUE(PlacementTeams(app).empty()) << "a new car set's zeros are no placement";
  app.teams[6].numberPlacementSet = 1;
  SetExportOptions(app, options);
  EXPECT_EQ(options[809], 1) << "preselected once a team's placement is set";
  EXPECT_EQ(PlacementTeams(app), std::vector<int>{6});
  app.teams[6].numberPlacementSet = 0;

  // The state index is the variant: team 3's carState[1] leads to box 203, while 103, its Software
  // car, stays clear.
  app.teams[3].carState[1] = SLOT_FILE;
  app.teams[4].cockpitState[0] = SLOT_GAME;
  app.helmetsPresent[1] = 1;
  app.tyres[1].rainState = SLOT_CARSET;
  SetExportOptions(app, options);
  EXPECT_EQ(options[203], 1);
  EXPECT_EQ(options[304], 1) << "the byte follows the content; the dialog unchecks game slots";
  EXPECT_EQ(options[211], 1);
  EXPECT_EQ(options[313], 1);
  EXPECT_EQ(options[103], 0);
  EXPECT_EQ(CountSelectedItems(options), 4);
  // `true` is the export role. Only team 4's cockpit, a game slot, is dropped, so the count goes
  // from 4 to 3.
  LimitToEnabled(app, true, options);
  EXPECT_EQ(options[304], 0);
  EXPECT_EQ(CountSelectedItems(options), 3);
}

TEST_F(TransferOptionsTest, ImportSelectsEverythingButGameSlots) {
  uint8_t options[TRANSFER_OPTIONS_SIZE];
  SetImportOptions(options);
  EXPECT_EQ(CountSelectedItems(options), 11 * 7 + 10);
  app.teams[0].carState[0] = SLOT_GAME;
  // `false` is the import role, where a slot that already refers to the game is cleared as well.
  LimitToEnabled(app, false, options);
  EXPECT_EQ(options[100], 0);
  EXPECT_EQ(options[111], 1) << "helmets have no slot and stay";
}

TEST(TransferItemNames, NamesSelectTheirBoxes) {
  struct Case {
    const char* text;
    std::vector<int> boxes;
  };
  // A range includes both ends, and a name without a variant selects both: "car:10" gives 110 and
  // 210. A menu or a rain tyre has a single box.
  const Case cases[] = {
      {"teams", {800, 801, 802, 806, 807, 808}},
      {"drivers,season", {803, 804, 805, 810}},
      {"car:0-1:software", {100, 101}},
      {"car:10", {110, 210}},
      {"menu:3", {253}},
      {"helmets:hardware", {211}},
      {"tyre:1,rain:0", {113, 213, 312}},
      {"stand:software,number-placement", {114, 809}},
      {"crew:2:hardware,cockpit:all:software", {322, 300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310}},
  };
  for (const Case& c : cases) {
    uint8_t options[TRANSFER_OPTIONS_SIZE];
    std::string error;
    ASSERT_TRUE(ParseTransferItems(c.text, options, error)) << c.text << ": " << error;
    std::set<int> selected;
    for (const TransferBox& box : TransferBoxes())
      if (options[box.box]) selected.insert(box.box);
    // The whole table was scanned, so an extra box fails as surely as a missing one. Sets make the
    // order irrelevant; the last case lists 322 before 300.
    EXPECT_EQ(selected, std::set<int>(c.boxes.begin(), c.boxes.end())) << c.text;
  }
  // In turn: a team past 10, a reversed range, an unknown name, a part too many, an empty text, an
  // empty item between commas and a negative index.
  for (const char* bad : {"car:11", "car:3-1", "wheels", "car:1:both:x", "", "teams,,season", "menu:-1"}) {
    uint8_t options[TRANSFER_OPTIONS_SIZE];
    std::string error;
    EXPECT_FALSE(ParseTransferItems(bad, options, error)) << bad;
  }
  // The reverse direction: the name made for each box must parse back to that box alone.
  for (const TransferBox& box : TransferBoxes()) {
    uint8_t options[TRANSFER_OPTIONS_SIZE];
    std::string error;
    ASSERT_TRUE(ParseTransferItems(TransferBoxName(box), options, error)) << TransferBoxName(box);
    EXPECT_EQ(options[box.box], 1) << TransferBoxName(box);
    int selected = 0;
    // Selected bytes are 1, so the sum is the number of boxes. A name without its variant, such as
    // "car:10", would give 2.
    for (const TransferBox& other : TransferBoxes()) selected += options[other.box];
    EXPECT_EQ(selected, 1) << TransferBoxName(box) << " names one box";
  }
}
