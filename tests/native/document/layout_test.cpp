/*
 * Recomputes bitmap sizes and field offsets independently and compares them with the constants and
 * structs of the document, so that a changed layout fails here.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "document/app_state.h"

namespace {

constexpr size_t DIB_HEADER = 40;
constexpr size_t PALETTE = 256 * 4;

constexpr size_t DibSize(size_t width, size_t height, size_t bytesPerPixel, bool palette) {
  // Rows are padded to a multiple of 4 bytes: 5 bytes become 8, while 256 * 3 = 768 stays as it
  // is.
  const size_t row = (width * bytesPerPixel + 3) / 4 * 4;
  return DIB_HEADER + (palette ? PALETTE : 0) + row * height;
}

}  // namespace

TEST(CarSetLayout, HelmetSheetsAndWorkAreaFillTheHelmetBuffer) {
  const size_t software = DibSize(256, 330, 1, true);
  const size_t hardware = DibSize(256, 330, 3, false);
  EXPECT_EQ(software, HELMET_SOFTWARE_DIB_SIZE);
  EXPECT_EQ(hardware, HELMET_HARDWARE_DIB_SIZE);
  // With the numbers: 85544 + 253480 + 253480 = 592504 bytes, with no gap between the three parts.
  EXPECT_EQ(software + hardware + hardware, HELMET_IMAGES_SIZE);  // Software, Hardware, work area
}

TEST(CarSetLayout, FixedCapacitiesHoldTheirTexts) {
  EXPECT_EQ(sizeof(DriverBlock), 34u);
  EXPECT_EQ(sizeof(TeamRecord{}.teamName), 13u);
  EXPECT_EQ(sizeof(TeamRecord{}.carPath[0]), 260u);
  EXPECT_EQ(sizeof(TyreSet{}.name), 32u);
  EXPECT_EQ(sizeof(SeasonSettings{}.levelName[0]), 32u);
  EXPECT_EQ(static_cast<size_t>(INFO_TEXT_CAPACITY), 20001u);
}

TEST(CarSetLayout, SlotPairsHoldBothPathsThenBothStates) {
  // Two paths of 260 bytes put the states 520 bytes after the first path, so padding or a field in
  // between would show.
  EXPECT_EQ(offsetof(TeamRecord, carState), offsetof(TeamRecord, carPath) + 2 * PATH_CAPACITY);
  EXPECT_EQ(offsetof(TeamRecord, cockpitState), offsetof(TeamRecord, cockpitPath) + 2 * PATH_CAPACITY);
  EXPECT_EQ(offsetof(TeamRecord, pitCrewState), offsetof(TeamRecord, pitCrewPath) + 2 * PATH_CAPACITY);
  EXPECT_EQ(offsetof(TyreSet, textureState), offsetof(TyreSet, texturePath) + 2 * PATH_CAPACITY);
}
