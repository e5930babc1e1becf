// The pit-lane order read from the game moves the garages of both sheets, so the Software and the
// Hardware pictures keep matching the order.
#include <gtest/gtest.h>

#include "graphics/conversion.h"
#include "graphics/packed_dib.h"
#include "livery/livery_graphic.h"
#include "livery/pit_stands.h"
#include "livery_fixture.h"

namespace {

// Returns the pixels of one garage strip, so the same garage can be compared at two places in
// different sheets.
std::vector<uint8_t> StripOf(const std::vector<uint8_t>& sheet, GraphicsVariant v, int s) {
  std::vector<uint8_t> strip(DibSize(256, 16, v));
  EXPECT_TRUE(ExtractPitStrip(sheet.data(), v, s, strip.data()));
  return Pixels(strip);
}

// Loads the sheet through its slot, so the tests see what is stored for the variant and not a
// buffer that the move changed. An empty slot counts as a failure here, even if the fetch itself
// succeeds.
std::vector<uint8_t> Fetched(AppState& app, GraphicsVariant v) {
  std::vector<uint8_t> sheet(DibSize(256, 176, v));
  bool hasImage = false;
  EXPECT_TRUE(FetchPitStandImage(app, sheet.data(), v, false, false, nullptr, nullptr, hasImage) && hasImage);
  return sheet;
}

}  // namespace

TEST_F(LiveryTest, TheGamesPitOrderMovesTheStripsOfBothSheets) {
  UseStandin();
  for (GraphicsVariant v : {VARIANT_SOFTWARE, VARIANT_HARDWARE})
    ASSERT_TRUE(SetSlotSource(PitStandSlotRef(app, v), SLOT_GAME));
  // Both sheets are fetched before the move, while the slots still refer to the game; afterwards
  // the old arrangement can no longer be fetched.
  const std::vector<uint8_t> software = Fetched(app, VARIANT_SOFTWARE), hardware = Fetched(app, VARIANT_HARDWARE);
  uint16_t oldPositions[TEAM_COUNT], newPositions[TEAM_COUNT];
  for (int t = 0; t < TEAM_COUNT; ++t) {
    oldPositions[t] = static_cast<uint16_t>(t);
    // A rotation by three gives every team a new position and uses each position once: team 0 goes
    // to 3, and team 9 goes to (9 + 3) % 11 = 1.
    newPositions[t] = static_cast<uint16_t>((t + 3) % TEAM_COUNT);
  }
  ASSERT_TRUE(MoveEveryPitStandSheet(app, oldPositions, newPositions));
  const std::vector<uint8_t> movedSoftware = Fetched(app, VARIANT_SOFTWARE), movedHardware = Fetched(app, VARIANT_HARDWARE);
  for (int t = 0; t < TEAM_COUNT; ++t) {
    // The strip is worked out from the position, and the same pair of strips must hold for both
    // variants, since they share one pit order.
    const int from = PitStripOfPosition(oldPositions[t]), to = PitStripOfPosition(newPositions[t]);
    EXPECT_EQ(StripOf(movedSoftware, VARIANT_SOFTWARE, to), StripOf(software, VARIANT_SOFTWARE, from)) << t;
    EXPECT_EQ(StripOf(movedHardware, VARIANT_HARDWARE, to), StripOf(hardware, VARIANT_HARDWARE, from)) << t;
  }
  // Rearranged sheets differ from the game's, so both slots must now point at saved files.
  EXPECT_EQ(app.pitStands[VARIANT_SOFTWARE].state, SLOT_FILE);
  EXPECT_EQ(app.pitStands[VARIANT_HARDWARE].state, SLOT_FILE);
}

TEST_F(LiveryTest, AConvertedSheetFollowsItsMovedPartnerAndAnEmptyOneStaysEmpty) {
  UseStandin();
  ASSERT_TRUE(SetSlotSource(PitStandSlotRef(app, VARIANT_HARDWARE), SLOT_GAME));
  // The Software sheet has no source of its own here. It is derived from the Hardware sheet, which
  // is why that slot is set first.
  ASSERT_TRUE(SetSlotSource(PitStandSlotRef(app, VARIANT_SOFTWARE), SLOT_CONVERTED));
  uint16_t oldPositions[TEAM_COUNT], newPositions[TEAM_COUNT];
  for (int t = 0; t < TEAM_COUNT; ++t) {
    oldPositions[t] = static_cast<uint16_t>(t);
    // The order is reversed: team 0 goes to position 10 and team 10 to position 0, while team 5
    // stays where it is.
    newPositions[t] = static_cast<uint16_t>(TEAM_COUNT - 1 - t);
  }
  ASSERT_TRUE(MoveEveryPitStandSheet(app, oldPositions, newPositions));
  const std::vector<uint8_t> hardware = Fetched(app, VARIANT_HARDWARE);
  std::vector<uint8_t> expected(DibSize(256, 176, VARIANT_SOFTWARE));
  // The expected picture is converted directly from the moved Hardware sheet. If the Software
  // sheet were also moved after being converted, its strips would be shifted twice and this
  // comparison would fail.
  ASSERT_TRUE(HardwareToSoftware(hardware.data(), 256, 176, expected.data(), false));
  // The slot must stay a conversion. As a file it would stop following later changes to the
  // Hardware sheet.
  EXPECT_EQ(app.pitStands[VARIANT_SOFTWARE].state, SLOT_CONVERTED);
  EXPECT_EQ(Pixels(Fetched(app, VARIANT_SOFTWARE)), Pixels(expected)) << "made again from the moved Hardware sheet";
  // With its source gone, the Hardware slot has no strips to move. The call still succeeds and
  // must not create a sheet for it.
  EmptySlot(PitStandSlotRef(app, VARIANT_HARDWARE));
  EXPECT_TRUE(MoveEveryPitStandSheet(app, oldPositions, newPositions));
  EXPECT_EQ(app.pitStands[VARIANT_HARDWARE].state, SLOT_EMPTY);
}
