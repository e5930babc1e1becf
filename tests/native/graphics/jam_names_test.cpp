// The game's graphics file names and paths.
#include <gtest/gtest.h>

#include "graphics/jam_names.h"

// Pins down the table that maps a JamId to a path, a base name and a sheet shape. JamPath joins
// the game folder, a directory chosen by the variant and the base name, and gives an empty string
// for an id without a JAM file. JamKnownShape depends on id and variant together.
TEST(JamNames, PathsOfBothVariants) {
  EXPECT_EQ(JamPath("C:\\Jeux\\Zarvora", 0, VARIANT_SOFTWARE), "C:\\Jeux\\Zarvora\\ZRVJAMS\\Liveries\\WILLIA98.JAM");
  EXPECT_EQ(JamPath("C:\\Jeux\\Zarvora", 10, VARIANT_HARDWARE), "C:\\Jeux\\Zarvora\\ZRVJAMSH\\Liveries\\MINARD98.JAM");
  EXPECT_EQ(JamPath("D:", 59, VARIANT_HARDWARE), "D:\\ZRVJAMSH\\GenJam\\Podgen04.JAM");
  EXPECT_EQ(JamPath("D:", 27, VARIANT_SOFTWARE), "D:\\ZRVJAMS\\main\\JM-ARRO1.JAM");
  EXPECT_EQ(JamPath("D:", 110, VARIANT_SOFTWARE), "D:\\ZRVJAMS\\main\\PITPROP2.JAM");
  EXPECT_EQ(JamPath("D:", 36, VARIANT_HARDWARE), "D:\\ZRVJAMSH\\Liveries\\Pa_ferra.JAM");
}

TEST(JamNames, IdsWithoutANameAndTheTyreBitmaps) {
  for (int id : {-1, 54, 58, 60, 99, 111, 549, 558})
    EXPECT_EQ(JamPath("D:", id, VARIANT_SOFTWARE), "") << id;
  EXPECT_EQ(JamPath("D:", 550, VARIANT_HARDWARE), "") << "a bitmap, not a JAM file";
  EXPECT_EQ(TechJamBitmapPath("D:\\G", 550), "D:\\G\\ZRVJAMSH\\TechJam\\Whblur0.bmp");
  // 550 and 557 are the two ends of the tyre bitmap range.
  EXPECT_EQ(TechJamBitmapPath("D:\\G", 557), "D:\\G\\ZRVJAMSH\\TechJam\\treadbs2_art.bmp");
  EXPECT_EQ(TechJamBitmapPath("D:\\G", 53), "");
  // 46 and 100 have names that differ in letter case alone, and each keeps its exact spelling.
  EXPECT_EQ(JamBaseName(46), "main\\Pc-extr1");
  EXPECT_EQ(JamBaseName(100), "main\\PC-EXTR1");
}

TEST(JamNames, ShapesThePagesUse) {
  struct Case { int id; GraphicsVariant v; bool known; int rows, images; };
  const Case cases[] = {
      {0, VARIANT_SOFTWARE, true, 384, 3},   {10, VARIANT_HARDWARE, true, 384, 3},
      {11, VARIANT_HARDWARE, true, 180, 12}, {12, VARIANT_SOFTWARE, true, 150, 10},
      {13, VARIANT_SOFTWARE, true, 254, 1},  {27, VARIANT_HARDWARE, true, 255, 1},
      {28, VARIANT_SOFTWARE, true, 255, 1},  {29, VARIANT_SOFTWARE, true, 254, 1},
      {35, VARIANT_SOFTWARE, true, 64, 1},   {45, VARIANT_HARDWARE, true, 256, 1},
      {46, VARIANT_SOFTWARE, true, 189, 3},  {46, VARIANT_HARDWARE, false, 0, 0},
      {49, VARIANT_SOFTWARE, true, 254, 1},  {50, VARIANT_SOFTWARE, true, 256, 1},
      {53, VARIANT_HARDWARE, false, 0, 0},   {59, VARIANT_HARDWARE, true, 176, 11},
      {100, VARIANT_SOFTWARE, true, 189, 3}, {103, VARIANT_SOFTWARE, true, 156, 2},
      {110, VARIANT_SOFTWARE, true, 168, 2}, {110, VARIANT_HARDWARE, false, 0, 0},
      {54, VARIANT_SOFTWARE, false, 0, 0},
  };
  for (const Case& c : cases) {
    JamShape shape;
    EXPECT_EQ(JamKnownShape(c.id, c.v, shape), c.known) << c.id;
    // The shape is compared for known cases alone; the 0, 0 in the other rows of the table are
    // fillers that no check reads.
    if (c.known) {
      EXPECT_EQ(shape.rows, c.rows) << c.id;
      EXPECT_EQ(shape.images, c.images) << c.id;
    }
  }
  EXPECT_TRUE(IsWheelJam(50));
  // 53 counts as a wheel although its Hardware shape is unknown, so neither answer can be derived
  // from the other.
  EXPECT_TRUE(IsWheelJam(53));
  EXPECT_FALSE(IsWheelJam(54));
}
