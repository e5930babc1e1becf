// The driver menu page's operations: LoadTeamMenu from every source with its messages and fallback,
// the car-set save of menu sheets, the export of a team's sheet, the display sheet and the drivers'
// animation counters.
#include <cstring>

#include "carset_file/carset_load.h"
#include "carset_file/carset_save.h"
#include "livery/driver_menu.h"
#include "menuarchive/archive_fixture.h"

namespace {

struct MenuApp {
  GameApp game;
  ArchiveGame archive;
  // The fill value makes an untouched buffer recognisable: a load that should leave the sheet
  // alone must leave these bytes.
  std::vector<uint8_t> sheet = std::vector<uint8_t>(MENU_SHEET_SIZE, 0x55);
  std::vector<std::pair<unsigned, uint16_t>> messages;  // message, the team's state meanwhile
  int team = 0;
  // Called from inside LoadTeamMenu, so it sees the team's state at the moment the message is up,
  // which may differ from the state before and after. It looks the team up through the team field,
  // which Load sets before it starts.
  MenuMessageSink sink{this, [](void* c, unsigned id) {
                         auto* m = static_cast<MenuApp*>(c);
                         m->messages.push_back({id, m->game.app.teams[m->team].driverMenuState});
                       }};
  MenuApp() {
    game.UseGame(archive.game);
    std::strcpy(game.app.workFolder, archive.work.c_str());
  }
  AppState& App() { return game.app; }
  // With errors false the sink is null, and failures then show no message.
  bool Load(int t, bool fallback, bool errors) {
    team = t;
    return LoadTeamMenu(App(), sheet.data(), archive.Buffers(), t, fallback, errors ? &sink : nullptr);
  }
  // Reads a team's sheet straight from the archive, bypassing LoadTeamMenu, as the reference for
  // its results. The archive must be expanded before a sheet can be read, hence the order of the
  // two calls.
  std::vector<uint8_t> GameSheet(int t) {
    std::vector<uint8_t> s(MENU_SHEET_SIZE);
    EXPECT_TRUE(EnsureMenuArchive(App(), archive.Buffers()));
    EXPECT_TRUE(ReadTeamSheet(archive.game, s.data(), archive.Buffers(), t));
    return s;
  }
};

}  // namespace

TEST(DriverMenuFetch, EachStateHasItsSource) {
  MenuApp m;
  const std::vector<uint8_t> untouched = m.sheet;
  EXPECT_TRUE(m.Load(0, false, true)) << "an empty slot succeeds";
  EXPECT_TRUE(m.sheet == untouched);

  // No call has expanded the archive yet, so this load has to do it itself. Calling GameSheet
  // first would hide a load that forgets to.
  m.App().teams[4].driverMenuState = SLOT_GAME;
  ASSERT_TRUE(m.Load(4, false, true));
  const std::vector<uint8_t> game = m.GameSheet(4);
  EXPECT_TRUE(m.sheet == game) << "the game's sheet, the archive expanded on the way";

  const std::string bitmap = m.archive.root + "/menu4.bmp";
  ASSERT_TRUE(SaveSheetBitmap(bitmap, game.data()));
  ASSERT_TRUE(SetSlotSource(DriverMenuSlotRef(m.App(), 7), SLOT_FILE, bitmap));
  // The buffer still holds the expected sheet from the load of team 4. Cleared, it can match again
  // only if the bitmap is really read.
  std::fill(m.sheet.begin(), m.sheet.end(), 0);
  ASSERT_TRUE(m.Load(7, false, true));
  EXPECT_TRUE(m.sheet == game);
  EXPECT_TRUE(m.messages.empty());
}

TEST(DriverMenuFetch, FailuresShowTheirMessageAndFallBack) {
  MenuApp m;
  struct Case {
    uint16_t state;
    const char* path;
    unsigned message;
  };
  // With the archive gone the game source cannot deliver a sheet. The other two cases fail for
  // their own reasons: a path that does not exist, and a car-set source in a document that has no
  // file.
  std::filesystem::remove(ArchiveOf(m.archive.game));
  for (Case c : {Case{SLOT_FILE, "/nowhere/menu.bmp", 1021}, Case{SLOT_GAME, "", 1081}, Case{SLOT_CARSET, "", 1060}}) {
    m.messages.clear();
    TeamRecord& team = m.App().teams[2];
    team.driverMenuState = c.state;
    std::strcpy(team.driverMenuPath, c.path);
    // The three loads run from the mildest to the one with lasting effect: silent, then with a
    // message, then with fallback. The last one empties the slot, so it has to come after the
    // checks that the state is kept.
    EXPECT_FALSE(m.Load(2, false, false)) << c.message;
    EXPECT_TRUE(m.messages.empty());
    EXPECT_EQ(team.driverMenuState, c.state) << "without fallback nothing changes";
    EXPECT_FALSE(m.Load(2, false, true));
    ASSERT_EQ(m.messages.size(), 1u);
    EXPECT_EQ(m.messages[0].first, c.message);
    EXPECT_EQ(m.messages[0].second, SLOT_EMPTY) << "the team reads empty while the message is up";
    EXPECT_EQ(team.driverMenuState, c.state) << "and its state comes back afterwards";
    m.messages.clear();
    EXPECT_TRUE(m.Load(2, true, true)) << "with fallback the fetch ends in success";
    EXPECT_EQ(team.driverMenuState, SLOT_EMPTY) << "untitled document: nothing to fall back to";
    EXPECT_EQ(m.messages.size(), 1u);
  }
}

TEST(DriverMenuFetch, TheCarSetSaveStoresMenuSheetsAndTheLoadReadsThemBack) {
  MenuApp m;
  const std::vector<uint8_t> game3 = m.GameSheet(3);
  const std::string bitmap = m.archive.root + "/menu.bmp";
  ASSERT_TRUE(SaveSheetBitmap(bitmap, game3.data()));
  m.App().teams[1].driverMenuState = SLOT_GAME;
  ASSERT_TRUE(SetSlotSource(DriverMenuSlotRef(m.App(), 6), SLOT_FILE, bitmap));
  const std::string carset = m.archive.root + "/set.ZRV";
  // Saving changes the document too. Both slots now take their sheet from the car set, and the
  // path of the bitmap is cleared because it is no longer the source.
  ASSERT_EQ(SaveCarSet(m.App(), carset), CARSET_SAVED);
  EXPECT_EQ(m.App().teams[1].driverMenuState, SLOT_CARSET);
  EXPECT_EQ(m.App().teams[6].driverMenuState, SLOT_CARSET);
  EXPECT_EQ(m.App().teams[6].driverMenuPath[0], '\0');
  ASSERT_TRUE(LoadCarSet(m.App(), carset));
  EXPECT_EQ(m.App().teams[6].driverMenuState, SLOT_CARSET);
  EXPECT_EQ(m.App().teams[0].driverMenuState, SLOT_EMPTY);
  // The car-set file keeps Hardware pixels in 5-6-5 bits: the archive's pictures (multiples of 8)
  // come back exactly, the blank sheet's green marks as 252.
  auto AsStored = [](std::vector<uint8_t> s) {
    // Pixels start after the 40-byte header and take three bytes, blue, green, red, so i + 1 is
    // the green byte. Six bits of green survive storage, so the mask clears the low two: 255
    // becomes 252.
    for (size_t i = 40; i < s.size(); i += 3) s[i + 1] &= 0xFC;
    return s;
  };
  ASSERT_TRUE(m.Load(6, false, true));
  EXPECT_TRUE(m.sheet == AsStored(game3));
  ASSERT_TRUE(m.Load(1, false, true));
  EXPECT_TRUE(m.sheet == AsStored(m.GameSheet(1)));
}

TEST(DriverMenuFetch, TheExportWritesATeamsSheetIntoTheArchive) {
  MenuApp m;
  const std::vector<uint8_t> game8 = m.GameSheet(8);
  const std::string bitmap = m.archive.root + "/menu.bmp";
  ASSERT_TRUE(SaveSheetBitmap(bitmap, game8.data()));
  ASSERT_TRUE(SetSlotSource(DriverMenuSlotRef(m.App(), 0), SLOT_FILE, bitmap));
  std::vector<uint8_t> work(MENU_SHEET_SIZE);
  // Writes the sheet from slot 0's bitmap, which holds team 8's picture, into team 0's place in
  // the archive. Reading team 0 back must then give team 8's sheet.
  ASSERT_TRUE(ExportTeamMenuToGame(m.App(), 0, work.data(), m.archive.Buffers(), nullptr));
  EXPECT_TRUE(m.GameSheet(0) == game8);
  // Without its bitmap the slot has nothing to export. The export fails and, unlike a load with
  // fallback, leaves the slot's state as it was.
  std::filesystem::remove(bitmap);
  EXPECT_FALSE(ExportTeamMenuToGame(m.App(), 0, work.data(), m.archive.Buffers(), nullptr));
  EXPECT_EQ(m.App().teams[0].driverMenuState, SLOT_FILE) << "the export repairs nothing";
}

TEST(DriverMenuDisplay, OverlayCellsAndTheFaceColour) {
  MenuApp m;
  std::vector<uint8_t> sheet = m.GameSheet(0);
  // PrepareSheetDisplay changes the sheet in place, so the stored pixels are kept here for the
  // comparison.
  const std::vector<uint8_t> stored = sheet;
  // The blue value of 1 is chosen for the lower limit: less one or less two it must stop at 0 and
  // not wrap round to 255.
  const ColourRef face = MakeColourRef(0xF0, 0xE0, 0x01);
  PrepareSheetDisplay(sheet.data(), face);
  // Cell 4 (portrait 1, overlay 1 of the first driver): the portrait's corner where the overlay is
  // key colour, the overlay elsewhere.
  const SheetPoint portrait = SHEET_PLACES[35], overlay = SHEET_PLACES[39];
  // The cells are 42 pixels wide and 43 apart, so cell 4 starts at 427 + 172 = 599.
  const int cellX = 427 + 43 * 4;
  int fromOverlay = 0, fromPortrait = 0;
  for (int y = 0; y < 42; ++y)
    for (int x = 0; x < 42; ++x) {
      const uint8_t* cell = SheetPixel(sheet.data(), cellX + x, 499 + y);
      const uint8_t* o = SheetPixel(stored.data(), overlay.x + x, overlay.y + y);
      const uint8_t* p = SheetPixel(stored.data(), portrait.x + 86 + x, 456 + y);
      const bool key = o[0] == 248 && o[1] == 0 && o[2] == 248;
      ASSERT_EQ(std::memcmp(cell, key ? p : o, 3), 0) << x << "," << y;
      (key ? fromPortrait : fromOverlay) += 1;
    }
  // Both kinds of pixel must occur, or the loop above would have tested only one half of the rule.
  EXPECT_GT(fromOverlay, 0);
  EXPECT_GT(fromPortrait, 0);
  // Key colour: a quarter of the face less one in the overlays' rows, the face less two above.
  const uint8_t* low = SheetPixel(sheet.data(), 70, 640);
  EXPECT_EQ(low[0], 0);     // blue 1 >> 2 = 0
  EXPECT_EQ(low[1], 0x37);  // green 0xE0 >> 2 = 0x38, less one
  EXPECT_EQ(low[2], 0x3B);  // red 0xF0 >> 2 = 0x3C, less one
  const SheetRegion logo = LogoFrameRegion(0);
  const uint8_t* high = SheetPixel(sheet.data(), logo.x, logo.y);  // the logo's corner is key colour
  EXPECT_EQ(high[0], 0);
  EXPECT_EQ(high[1], 0xDE);
  EXPECT_EQ(high[2], 0xEE);
}

TEST(DriverMenuAnimation, PressesAndTicksBetweenTheTwoRests) {
  struct FrameCase {
    int driver, counter;
    DriverFrame frame;
  };
  // Each case gives driver, counter and the expected portrait, overlay and cell. The second
  // driver's values are the first's plus 2, 3 and 6. The cell is three times the portrait plus the
  // overlay's place among the driver's three: portrait 3 with overlay 5 gives 9 + 2 = 11.
  for (FrameCase c : {FrameCase{0, 8, {0, 0, 0}}, {0, 1, {0, 1, 1}}, {0, 2, {1, 2, 5}}, {0, 7, {1, 1, 4}},
                      {1, 8, {2, 3, 6}}, {1, 2, {3, 5, 11}}, {1, 6, {3, 5, 11}}, {1, 3, {3, 4, 10}}}) {
    const DriverFrame f = FrameOfDriver(c.driver, c.counter);
    EXPECT_EQ(f.portrait, c.frame.portrait) << c.driver << "/" << c.counter;
    EXPECT_EQ(f.overlay, c.frame.overlay) << c.driver << "/" << c.counter;
    EXPECT_EQ(f.cell, c.frame.cell) << c.driver << "/" << c.counter;
  }
  // A press starts an animation from a rest and two ticks finish it at the other rest. TickDriver
  // returns true once the counter is at a rest, which tells the caller that no further tick is
  // needed.
  int counter = DRIVER_REST_A;
  ASSERT_TRUE(PressDriver(counter));
  EXPECT_EQ(counter, 0);
  EXPECT_FALSE(PressDriver(counter)) << "a press during the animation changes nothing";
  EXPECT_FALSE(TickDriver(counter));
  EXPECT_TRUE(TickDriver(counter));
  EXPECT_EQ(counter, DRIVER_REST_B);
  ASSERT_TRUE(PressDriver(counter));
  EXPECT_EQ(counter, 6);
  EXPECT_FALSE(TickDriver(counter));
  EXPECT_TRUE(TickDriver(counter));
  EXPECT_EQ(counter, DRIVER_REST_A);
  EXPECT_TRUE(TickDriver(counter)) << "a late tick at a rest";
  EXPECT_EQ(counter, DRIVER_REST_A);
}
