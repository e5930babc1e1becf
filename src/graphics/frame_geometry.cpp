// The frame of a part of a stretched image.
#include "graphics/frame_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds first (halves away from zero, 10.5 gives 11), then clamps. The limits may come in either
// order; std::clamp needs the lower one first.
int Placed(double value, int lo, int hi) {
  const long rounded = std::lround(value);
  return static_cast<int>(std::clamp<long>(rounded, std::min(lo, hi), std::max(lo, hi)));
}

}  // namespace

FrameBox ImageFrameWithin(const FrameBox& preview, int x, int y, int w, int h, int imageWidth,
                           int imageHeight, int limitTop, int limitBottom) {
  // Guards the two divisions below; the vertical limits are not applied to this result.
  if (imageWidth <= 0 || imageHeight <= 0) return preview;
  const double sx = static_cast<double>(preview.right - preview.left) / imageWidth;
  const double sy = static_cast<double>(preview.bottom - preview.top) / imageHeight;
  FrameBox frame;
  // With a preview of 0..128 both ways over a 256 x 256 image the scales are 0.5, so the part (10,
  // 10, 20, 20) gives left 5, top 4, right 17 and bottom 16.
  frame.left = Placed(preview.left + x * sx, preview.left, preview.right);
  frame.top = Placed(preview.top + y * sy - 1, limitTop, limitBottom);
  frame.right = Placed(preview.left + (x + w) * sx + 2, preview.left, preview.right);
  frame.bottom = Placed(preview.top + (y + h) * sy + 1, limitTop, limitBottom);
  return frame;
}
