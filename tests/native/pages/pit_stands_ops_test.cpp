// The pit-stands and cockpits pages' operations: the pit-lane order in the executable, the strips
// of the sheet following the teams, and the cockpit conversions with their template.
#include <gtest/gtest.h>

#include <set>

#include "game/game_layout.h"
#include "graphics/bitmap_file.h"
#include "graphics/game_palette.h"
#include "graphics/jam_file.h"
#include "livery/cockpits.h"
#include "livery/livery_graphic.h"
#include "livery/pit_stands.h"
#include "livery_fixture.h"
#include "platform/work_files.h"

namespace {

// Indexed by team, with positions counted from 0: team 0 stands at position 1 and team 1 at
// position 0. The executable's table is the inverse, indexed by position.
constexpr uint16_t SEASON_POSITIONS[TEAM_COUNT] = {1, 0, 3, 2, 4, 5, 7, 6, 8, 10, 9};

// Cuts one 256 x 16 strip out of a sheet and returns its pixels, so strips can be compared on
// their own.
std::vector<uint8_t> Strip(const std::vector<uint8_t>& sheet, GraphicsVariant v, int s) {
  std::vector<uint8_t> strip(DibSize(256, 16, v));
  EXPECT_TRUE(ExtractPitStrip(sheet.data(), v, s, strip.data()));
  return Pixels(strip);
}

}  // namespace

TEST(PitStrips, DefaultPositionsGiveTheAlphabeticalStrips) {
  AppState app{};
  TeamRecord teams[TEAM_COUNT] = {};
  for (int t = 0; t < TEAM_COUNT; ++t) teams[t].pitPosition = static_cast<uint16_t>(t);
  app.teams = teams;
  // Strip numbers are not team or position numbers: with team t at position t, team 0 owns strip
  // 10 and team 7 owns strip 0.
  EXPECT_EQ(PitStripOfTeam(app, 0), 10);
  EXPECT_EQ(PitStripOfTeam(app, 7), 0);
  // Eleven strips of 16 rows fill the 176 rows, so row 175 falls in strip 175 / 16 = 10. Row 176
  // is the first one outside and gives -1.
  EXPECT_EQ(PitStripAt(0, 0, 176), 0);
  EXPECT_EQ(PitStripAt(175, 0, 176), 10);
  EXPECT_EQ(PitStripAt(176, 0, 176), -1);
}

TEST_F(LiveryTest, PitOrderIsReadFromAndWrittenToTheExecutable) {
  UseStandin("--jams none --build 0");
  ASSERT_TRUE(ReadPitOrder(app));
  for (int t = 0; t < TEAM_COUNT; ++t) EXPECT_EQ(app.teams[t].pitPosition, SEASON_POSITIONS[t]) << t;
  for (int t = 0; t < TEAM_COUNT; ++t) app.teams[t].pitPosition = static_cast<uint16_t>(10 - t);
  ASSERT_TRUE(WritePitOrder(app));
  uint8_t table[TEAM_COUNT];
  ASSERT_TRUE(ReadFileRange(ExePath(), EXE_PIT_ORDER.offset[0], table, sizeof table));
  // The table holds team numbers counted from 1. Team t was put at position 10 - t, so position p
  // belongs to team 10 - p and is stored as 11 - p: position 0 holds 11.
  for (int p = 0; p < TEAM_COUNT; ++p) EXPECT_EQ(table[p], 11 - p);

  // A repeated byte reads as 1..11: every team back at the position of its index.
  const uint8_t repeated[TEAM_COUNT] = {3, 3, 1, 2, 4, 5, 6, 7, 8, 9, 10};
  ASSERT_TRUE(PatchFileRange(ExePath(), EXE_PIT_ORDER.offset[0], repeated, sizeof repeated));
  ASSERT_TRUE(ReadPitOrder(app));
  for (int t = 0; t < TEAM_COUNT; ++t) EXPECT_EQ(app.teams[t].pitPosition, t);

  // Positions that are not a permutation are refused before anything is written.
  const std::vector<uint8_t> before = ReadWholeFile(ExePath());
  // The positions are 0 to 10 in order at this point, so team 4 now shares position 5 with team 5
  // and position 4 is empty.
  app.teams[4].pitPosition = 5;
  EXPECT_FALSE(WritePitOrder(app));
  EXPECT_EQ(app.pendingMessage, 1059u);
  EXPECT_EQ(ReadWholeFile(ExePath()), before);
}

TEST_F(LiveryTest, MovingATeamFromTheTopToTheBottomShiftsTheStripsInTheShownVariantOnly) {
  UseStandin();
  std::vector<uint8_t> sheet(LiveryDibSize(GRAPHIC_PIT_STAND, VARIANT_HARDWARE));
  std::vector<uint8_t> soft(LiveryDibSize(GRAPHIC_PIT_STAND, VARIANT_SOFTWARE));
  // Both variants are imported first, so both slots start as SLOT_GAME and a change to either of
  // them can be seen.
  ASSERT_TRUE(ImportLiveryFromGame(app, GRAPHIC_PIT_STAND, 0, VARIANT_HARDWARE, sheet.data()));
  ASSERT_TRUE(ImportLiveryFromGame(app, GRAPHIC_PIT_STAND, 0, VARIANT_SOFTWARE, soft.data()));
  // The strips are moved inside the buffer, so the old arrangement has to be kept for the
  // comparison.
  const std::vector<uint8_t> original = sheet;
  uint16_t oldPositions[TEAM_COUNT], newPositions[TEAM_COUNT];
  // Team 0 at position 0 goes to the exit (10); the others move up by one.
  for (int t = 0; t < TEAM_COUNT; ++t) {
    oldPositions[t] = static_cast<uint16_t>(t);
    newPositions[t] = static_cast<uint16_t>(t == 0 ? 10 : t - 1);
  }
  ASSERT_TRUE(MovePitStandStrips(app, VARIANT_HARDWARE, sheet.data(), oldPositions, newPositions));
  // Each team's picture must travel with it. Positions are turned into strips on both sides,
  // because the two are numbered differently.
  for (int t = 0; t < TEAM_COUNT; ++t)
    EXPECT_EQ(Strip(sheet, VARIANT_HARDWARE, PitStripOfPosition(newPositions[t])),
              Strip(original, VARIANT_HARDWARE, PitStripOfPosition(oldPositions[t])))
        << t;
  // The moved sheet no longer equals the game's, so its slot becomes a file. The Software slot
  // still refers to the game, which shows it was left alone.
  EXPECT_EQ(app.pitStands[VARIANT_HARDWARE].state, SLOT_FILE);
  EXPECT_EQ(app.pitStands[VARIANT_SOFTWARE].state, SLOT_GAME);
  bool hasImage = false;
  std::vector<uint8_t> fetched(sheet.size());
  // Fetching through the slot proves that the moved sheet was saved and not just changed in the
  // caller's buffer.
  ASSERT_TRUE(FetchPitStandImage(app, fetched.data(), VARIANT_HARDWARE, false, false, nullptr, nullptr, hasImage));
  EXPECT_EQ(Pixels(fetched), Pixels(sheet));
}

TEST_F(LiveryTest, SoftwareCockpitToHardwareUsesTheTemplateColoursAndBack) {
  UseStandin();
  // The template is a cache kept with the settings file, wherever that went.
  std::strncpy(app.settingsPath, Path("Velarik.ini").c_str(), PATH_CAPACITY - 1);
  // The conversion below creates this file, so the settings path must be set before it runs.
  const std::string templ = Path("HCOCKPIT.DAT");
  std::vector<uint8_t> strip(LiveryDibSize(GRAPHIC_COCKPIT, VARIANT_SOFTWARE));
  std::vector<uint8_t> full(LiveryDibSize(GRAPHIC_COCKPIT, VARIANT_HARDWARE));
  ASSERT_TRUE(ImportLiveryFromGame(app, GRAPHIC_COCKPIT, 4, VARIANT_SOFTWARE, strip.data()));
  ASSERT_TRUE(ConvertCockpitImage(app, full.data(), strip.data(), VARIANT_SOFTWARE, 4));
  EXPECT_EQ(app.teams[4].cockpitState[VARIANT_HARDWARE], SLOT_CONVERTED);

  // The template: 256 x 192, 8-bit, only 252 and 254.
  std::vector<uint8_t> t(DibSize(256, 192, VARIANT_SOFTWARE));
  ASSERT_TRUE(LoadBitmapFile(templ, 256, 192, VARIANT_SOFTWARE, t.data()));
  const std::vector<uint8_t> templatePixels = Pixels(t);
  const std::set<uint8_t> values(templatePixels.begin(), templatePixels.end());
  // The two values serve as markers for the 192 rows below the strip (64 + 192 = 256). Each is
  // replaced by a colour taken from the team's own strip.
  EXPECT_EQ(values, (std::set<uint8_t>{252, 254}));

  // Rows 0-63 are the strip's colours; rows 64-255 hold only the colours at (1, 1) and (90, 63).
  const uint8_t* s = DibPixels(strip.data());
  // Both images are stored bottom-up, so y counted from the top becomes 63 - y or 255 - y. Rows of
  // 256 and 768 bytes need no padding.
  auto softAt = [&](int x, int y) { return s[256 * (63 - y) + x]; };
  auto hardAt = [&](int x, int y) { return DibPixels(full.data()) + 768 * (255 - y) + 3 * x; };
  for (int y : {0, 30, 63})
    for (int x : {0, 100, 255}) {
      const uint8_t v = softAt(x, y);
      EXPECT_EQ(hardAt(x, y)[2], PaletteRed(v));
      EXPECT_EQ(hardAt(x, y)[1], PaletteGreen(v));
      EXPECT_EQ(hardAt(x, y)[0], PaletteBlue(v));
    }
  // The colours depend on the strip, so they are looked up from its pixels. If both pixels have
  // the same index, the set holds a single colour.
  const std::set<uint32_t> allowed = {GAME_PALETTE[softAt(1, 1)], GAME_PALETTE[softAt(90, 63)]};
  for (int y = 64; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const uint8_t* p = hardAt(x, y);
      ASSERT_TRUE(allowed.count(static_cast<uint32_t>(p[2] << 16 | p[1] << 8 | p[0]))) << x << "," << y;
    }

  // Hardware to Software keeps rows 0-63 and never gives index 0.
  std::vector<uint8_t> hardware(full.size()), back(strip.size());
  // Team 8 is used here because team 4's Hardware slot is now a conversion itself.
  ASSERT_TRUE(ImportLiveryFromGame(app, GRAPHIC_COCKPIT, 8, VARIANT_HARDWARE, hardware.data()));
  ASSERT_TRUE(ConvertCockpitImage(app, back.data(), hardware.data(), VARIANT_HARDWARE, 8));
  EXPECT_TRUE(DibMatches(back.data(), 256, 64, VARIANT_SOFTWARE));
  // Index 0 is the transparent one, and a cockpit must not get holes from the colour matching.
  for (uint8_t v : Pixels(back)) ASSERT_NE(v, 0);
  EXPECT_EQ(app.teams[8].cockpitState[VARIANT_SOFTWARE], SLOT_CONVERTED);
}
