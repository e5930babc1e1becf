// The damage editor's car picture: every region is there, and the highlights colour the regions
// their table names.
#include <gtest/gtest.h>

#include <set>

#include "game/damage_picture.h"

namespace {

TEST(DamagePicture, HoldsEveryRegionBottomUp) {
  const std::vector<uint8_t> picture = BuildDamagePicture();
  ASSERT_EQ(picture.size(), static_cast<size_t>(DAMAGE_PICTURE_WIDTH) * DAMAGE_PICTURE_HEIGHT);
  std::set<int> regions;
  for (uint8_t p : picture)
    if (p >= DAMAGE_MARKER_FIRST && p < DAMAGE_MARKER_FIRST + DAMAGE_REGION_COUNT) regions.insert(p - DAMAGE_MARKER_FIRST);
  EXPECT_EQ(regions.size(), static_cast<size_t>(DAMAGE_REGION_COUNT));
  // The nose is near the top of the picture as seen, so in the last rows stored; the rear wing's
  // top in the first ones.
  auto regionAt = [&](int x, int yFromTop) {
    return picture[static_cast<size_t>(DAMAGE_PICTURE_HEIGHT - 1 - yFromTop) * DAMAGE_PICTURE_WIDTH + x] - DAMAGE_MARKER_FIRST;
  };
  EXPECT_EQ(regionAt(60, 50), 0);
  EXPECT_EQ(regionAt(112, 15), 3);   // the right of the picture is the car's right
  EXPECT_EQ(regionAt(60, 285), 19);
}

TEST(DamagePicture, HighlightsFollowTheirTable) {
  uint8_t colours[DAMAGE_REGION_COUNT];
  DamageHighlightColours(11, colours);
  const uint8_t part11[DAMAGE_REGION_COUNT] = {51, 51, 51, 51, 51, 51, 51, 51, 51, 52, 52, 78,
                                               77, 76, 77, 76, 77, 77, 77, 76, 51, 51, 52};
  for (int r = 0; r < DAMAGE_REGION_COUNT; ++r) EXPECT_EQ(colours[r], part11[r]) << r;
  DamageHighlightColours(DAMAGE_HIGHLIGHT_WHEELS, colours);
  const uint8_t wheels[DAMAGE_REGION_COUNT] = {51, 51, 51, 52, 52, 77, 78, 77, 78, 51, 51, 52,
                                               77, 78, 77, 78, 51, 52, 52, 51, 51, 51, 52};
  for (int r = 0; r < DAMAGE_REGION_COUNT; ++r) EXPECT_EQ(colours[r], wheels[r]) << r;
  DamageHighlightColours(DAMAGE_HIGHLIGHT_NONE, colours);
  for (uint8_t c : colours) EXPECT_EQ(c, DAMAGE_COLOUR_PLAIN);
  for (int h = 0; h < DAMAGE_REGION_COUNT - 1; ++h) {
    DamageHighlightColours(h, colours);
    EXPECT_EQ(colours[h], 78) << h;  // every part lights itself
  }

  const std::vector<uint8_t> picture = BuildDamagePicture();
  std::vector<uint8_t> shown;
  ColourDamagePicture(picture, 5, shown);
  ASSERT_EQ(shown.size(), picture.size());
  for (size_t i = 0; i < picture.size(); ++i) {
    const int region = picture[i] - DAMAGE_MARKER_FIRST;
    if (region == 5) EXPECT_EQ(shown[i], 78);
    else if (region == 6) EXPECT_EQ(shown[i], 75);
    else if (region < 0 || region >= DAMAGE_REGION_COUNT) EXPECT_EQ(shown[i], picture[i]);
  }
}

}  // namespace
