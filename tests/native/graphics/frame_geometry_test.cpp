// Where the dotted frame of an image part lands on a stretched preview.
#include <gtest/gtest.h>

#include "graphics/frame_geometry.h"

TEST(ImageFrame, ScaledRoundedAndKeptInsideThePreview) {
  struct Case {
    FrameBox preview;
    int x, y, w, h, iw, ih;
    FrameBox expected;
  };
  const Case cases[] = {
      // Helmet option 1 on a 256 x 330 sheet shown 1:1 at (10, 20).
      {{10, 20, 266, 350}, 1, 3, 253, 176, 256, 330, {11, 22, 266, 200}},
      // Half size: x 2 -> 1, the right edge + 2 then clamped to the preview.
      {{0, 0, 128, 165}, 2, 4, 166, 248, 256, 330, {1, 1, 86, 127}},
      // A part at the top-left corner: the top would be above the preview.
      {{5, 5, 261, 389}, 0, 0, 256, 128, 256, 384, {5, 5, 261, 134}},
      // Rounding to nearest: 1.5 scale, x 3 -> 4.5 -> 5 (halves away from zero).
      {{0, 0, 384, 300}, 3, 1, 1, 1, 256, 200, {5, 1, 8, 4}},
  };
  for (const Case& c : cases) {
    const FrameBox f = ImageFrame(c.preview, c.x, c.y, c.w, c.h, c.iw, c.ih);
    EXPECT_EQ(f.left, c.expected.left);
    EXPECT_EQ(f.top, c.expected.top);
    EXPECT_EQ(f.right, c.expected.right);
    EXPECT_EQ(f.bottom, c.expected.bottom);
  }
}

TEST(ImageFrame, KeptInsideABand) {
  // The cars page keeps the frame inside the band of the side (here rows 128..256 of 384, shown 1:1).
  const FrameBox preview{0, 0, 256, 384};
  const FrameBox f = ImageFrameWithin(preview, 10, 128, 20, 200, 256, 384, 128, 256);
  EXPECT_EQ(f.top, 128);
  EXPECT_EQ(f.bottom, 256);
  EXPECT_EQ(f.left, 10);
  EXPECT_EQ(f.right, 32);
}
